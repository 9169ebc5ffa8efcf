// DOS names: components, wildcard forms and paths against current folders.
#include "platform/dos/dos_internal.h"
#include "platform/dos/dos_test_fixture.h"

namespace pc::dos {
namespace {

// For refused names only a non-zero result is required, so the table does not fix which error is
// returned.
TEST(DosNames, ComponentsAreCheckedAndUpperCased) {
    struct Case {
        const char* in;
        bool wild;
        const char* out;  // nullptr: refused
    } cases[] = {
        {"readme.txt", false, "README.TXT"},
        {"Name", false, "NAME"},
        {"name.", false, "NAME"},
        {"abcdefgh.ext", false, "ABCDEFGH.EXT"},
        {"abcdefghi.txt", false, nullptr},  // name part over 8
        {"a.text", false, nullptr},         // extension over 3
        {".txt", false, nullptr},
        {"a.b.c", false, nullptr},
        {"a b.txt", false, nullptr},
        {"a+b", false, nullptr},
        {"a\"b", false, nullptr},
        {"*.txt", false, nullptr},  // wildcards only where a search allows them
        {"*.txt", true, "*.TXT"},
        {"a?c.*", true, "A?C.*"},
        {"!#$%&'()", false, "!#$%&'()"},
        {"\xA0\xA1.\xAF", false, "\x80\x81.\x8F"},  // Cyrillic lower case
    };
    for (const Case& c : cases) {
        std::string out;
        int err = normalize_component(c.in, c.wild, &out);
        // The output is compared only for accepted names, since a refused one leaves it empty.
        if (c.out) {
            EXPECT_EQ(err, 0) << c.in;
            EXPECT_EQ(out, c.out) << c.in;
        } else {
            EXPECT_NE(err, 0) << c.in;
        }
    }
}

// Pattern and name are both put into the 11-character form and compared place by place. "*"
// becomes eight '?' and three spaces, so it matches MAKEFILE but fails on the first T of
// README.TXT's extension.
TEST(DosNames, WildcardsMatchNameAndExtensionApart) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.*", "README.TXT", true},
        {"*.*", "MAKEFILE", true},
        {"*", "MAKEFILE", true},
        {"*", "README.TXT", false},  // no extension in the pattern: none in the name
        {"*.", "MAKEFILE", true},
        {"*.TXT", "README.TXT", true},
        {"*.TXT", "README.TX", false},
        {"R*.T*", "README.TXT", true},
        {"A*B.TXT", "AXXX.TXT", true},  // what follows '*' in a part does not count
        {"A?.TXT", "A.TXT", true},      // '?' matches the padding too
        {"A?.TXT", "ABC.TXT", false},
        {"????????.???", "ABCDEFGH.ABC", true},
        {"*.*", ".", true},
        {"*.*", "..", true},
        {"*.CDR", "FRAME.CDR", true},
        {"*.CDR", "FRAME.CD", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fcb_match(fcb_form(c.pattern), fcb_form(c.name)), c.match) << c.pattern << " vs " << c.name;
}

// The last two cases begin with a device name but are ordinary files, because the whole base name
// is compared.
TEST(DosNames, DeviceNamesAnyExtension) {
    EXPECT_EQ(device_of("PRN"), Device::prn);
    EXPECT_EQ(device_of("lpt1.txt"), Device::prn);
    EXPECT_EQ(device_of("CON"), Device::con);
    EXPECT_EQ(device_of("nul.dat"), Device::nul);
    EXPECT_EQ(device_of("AUX"), Device::aux);
    EXPECT_EQ(device_of("PRNX"), Device::none);
    EXPECT_EQ(device_of("CONFIG.SYS"), Device::none);
}

using DosPaths = pc::testing::DosTest;

// Both drives show the same host folder but keep separate current folders, so the same relative
// name can resolve differently on each.
TEST_F(DosPaths, ResolveAgainstCurrentDriveAndFolder) {
    std::filesystem::create_directories(host("DOCS/OLD"));
    pc::mount(3, pc::make_host_folder_fs(dir));  // D: on the same folder
    // The table below depends on these two calls: C: ends up in DOCS and stays the current drive,
    // while D: ends up in DOCS\OLD.
    ASSERT_EQ(pc::chdir("docs"), 0);
    ASSERT_EQ(pc::chdir("D:\\DOCS\\OLD"), 0);  // D:'s folder, not the current drive

    struct Case {
        const char* in;
        int drive;
        const char* path;
    } cases[] = {
        {"a.txt", 2, "DOCS\\A.TXT"},
        {"\\a.txt", 2, "A.TXT"},
        {"..\\a.txt", 2, "A.TXT"},
        {"old/./x", 2, "DOCS\\OLD\\X"},
        {"d:y.dat", 3, "DOCS\\OLD\\Y.DAT"},
        {"D:..\\Z", 3, "DOCS\\Z"},
        {"c:\\", 2, ""},
    };
    // For "D:..\Z" the parts start as DOCS and OLD, ".." takes OLD away and Z is added, which
    // gives "DOCS\Z" on drive 3.
    for (const Case& c : cases) {
        DosPath p;
        ASSERT_EQ(resolve_path(c.in, kPathFolder, &p), 0) << c.in;
        EXPECT_EQ(p.drive, c.drive) << c.in;
        EXPECT_EQ(p.path, c.path) << c.in;
    }
    DosPath p;
    // The leading separator starts from an empty list of parts, so ".." has nothing to remove.
    EXPECT_EQ(resolve_path("\\..", 0, &p), doserr::kPathNotFound);  // above the root
    EXPECT_EQ(resolve_path("Q:\\A", 0, &p), doserr::kPathNotFound);  // no such drive
    EXPECT_EQ(resolve_path("A\\\\B", 0, &p), doserr::kPathNotFound);
    EXPECT_EQ(resolve_path("DIR\\", 0, &p), doserr::kPathNotFound);  // a trailing '\' only for folders
    // The device is recognised inside a folder, and the parent is still filled in so that a caller
    // can check that the folder exists.
    ASSERT_EQ(resolve_path("C:\\DOCS\\PRN.TXT", 0, &p), 0);
    EXPECT_EQ(p.device, Device::prn);
    EXPECT_EQ(p.parent, "DOCS");

    char cwd[80];
    ASSERT_NE(pc::getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_STREQ(cwd, "C:\\DOCS");
    // The text has 7 characters and needs an eighth byte for its terminator.
    EXPECT_EQ(pc::getcwd(cwd, 7), nullptr);  // too small for "C:\DOCS"
    char full[80];
    // From DOCS the name goes up to the root, down into DOCS again and past ".", so the result is
    // the same folder in upper case.
    ASSERT_NE(pc::_fullpath(full, "..\\docs\\.\\x.txt", sizeof full), nullptr);
    EXPECT_STREQ(full, "C:\\DOCS\\X.TXT");
    EXPECT_EQ(pc::_fullpath(full, "a b", sizeof full), nullptr);
    char sub[64];
    // getcurdir counts A: as 1, so 4 is D: and 10 is the unmounted J:. The result has neither the
    // drive nor a leading separator.
    ASSERT_EQ(pc::getcurdir(4, sub), 0);
    EXPECT_STREQ(sub, "DOCS\\OLD");
    EXPECT_EQ(pc::getcurdir(10, sub), -1);
    EXPECT_EQ(pc::doserrno(), doserr::kInvalidDrive);
}

// Drives come first, then folders. Once D: is current, the relative names below go to D:, and
// host() still sees the results because both drives share one folder.
TEST_F(DosPaths, DrivesAndFolderErrors) {
    EXPECT_EQ(pc::getdisk(), 2);
    // The return value is the number of drives and says nothing about success, so only getdisk
    // shows whether the switch took place.
    EXPECT_EQ(pc::setdisk(3), 26);  // not mounted: stays on C:
    EXPECT_EQ(pc::getdisk(), 2);
    pc::mount(3, pc::make_host_folder_fs(dir));
    pc::setdisk(3);
    EXPECT_EQ(pc::getdisk(), 3);

    EXPECT_EQ(pc::chdir("NOWHERE"), -1);
    EXPECT_EQ(pc::doserrno(), doserr::kPathNotFound);
    put("FILE.TXT", "x");
    EXPECT_EQ(pc::chdir("FILE.TXT"), -1);  // not a folder
    ASSERT_EQ(pc::mkdir("SUB"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(host("SUB")));
    // The name is upper-cased to SUB, which exists already, and that is reported as "access
    // denied".
    EXPECT_EQ(pc::mkdir("sub"), -1);
    EXPECT_EQ(pc::doserrno(), doserr::kAccessDenied);
    ASSERT_EQ(pc::chdir("SUB"), 0);
    // The folder is named from the root because it is itself the current one, and that is also why
    // it cannot be removed. After the step up to its parent the same removal succeeds.
    EXPECT_EQ(pc::rmdir("\\SUB"), -1);
    EXPECT_EQ(pc::doserrno(), doserr::kCurrentDirectory);
    ASSERT_EQ(pc::chdir(".."), 0);
    EXPECT_EQ(pc::rmdir("SUB"), 0);
    EXPECT_FALSE(std::filesystem::exists(host("SUB")));
}

}  // namespace
}  // namespace pc::dos
