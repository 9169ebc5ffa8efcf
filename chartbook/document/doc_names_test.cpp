/*
 * Checks the two steps a typed name goes through: dobtipnam forces the extension and reports a
 * change, then dos_docname_ok decides whether the result is a plain file name.
 */
#include "chartbook/document/doc_names.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/text.h"

namespace chartbook {
namespace {

TEST(NameRule, ForcesTheExtension) {
    struct Case { const char* typed; const char* tip; const char* result; int changed; };
    const Case cases[] = {
        {"report", "CDR", "REPORT.CDR", 1},
        {"REPORT.CDR", "CDR", "REPORT.CDR", 0},
        {"notes.txt", "CDR", "NOTES.CDR", 1},
        {"abcdefghijk", "CDR", "ABCDEFGH.CDR", 1},
        {"A.B.CDR", "CDR", "A.CDR", 1},
        {"", "CDR", ".CDR", 1},
        {"sales", "dat", "SALES.DAT", 1},
        {"данные", "DAT", "ДАННЫЕ.DAT", 1},
    };
    for (const Case& c : cases) {
        char named[16];
        // The rule counts bytes, so the text is converted first: the Cyrillic name takes 12 bytes
        // in UTF-8 but 6 in CP866, and fits the 8 characters kept.
        std::snprintf(named, sizeof named, "%s", pc::utf8_to_cp866(c.typed).c_str());
        char result[13];
        int changed = -1;
        dobtipnam(c.tip, named, &changed, result);
        EXPECT_EQ(pc::cp866_to_utf8(result), c.result) << c.typed;
        EXPECT_EQ(changed, c.changed) << c.typed;
    }
}

TEST(NameRule, RefusesNamesThatAreNotPlainDocuments) {
    for (const char* good : {"REPORT.CDR", "A.DAT", "X_1-2.ASG", "NOEXT"}) EXPECT_TRUE(dos_docname_ok(good)) << good;
    // ".CDR" is what the name rule makes of an empty name; it is refused because nothing stands
    // before the point.
    for (const char* bad : {".CDR", "C:X.CDR", "..\\X.CDR", "A/B.CDR", "*.CDR", "A?.CDR", "A B.CDR", "PRN.CDR",
                            "CON.DAT", "LPT1.SRS", "NUL", "ABCDEFGHI.CDR", "A.CDRX", "A.B.C", ""})
        EXPECT_FALSE(dos_docname_ok(bad)) << bad;
}

}  // namespace
}  // namespace chartbook
