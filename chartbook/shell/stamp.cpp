// stamp.cpp - the identification stamp in the upper left corner of a page.
//
// The stamp shows the table file names, the frame file name, the date and
// time of a document or of now, or the user's own text, as the task field
// kod chooses. It is drawn in the current colour and the plot font, only
// where it fits left of the title's area and above the page.
#include "chartbook/shell/stamp.h"

#include <cstdio>
#include <cstring>

#include "chartbook/document/model.h"
#include "chartbook/engine/graphics_mode.h"
#include "chartbook/engine/page.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "platform/text.h"

namespace chartbook {

using namespace pc::literals;

namespace {

constexpr int kSampleChars = 13;

int tables_in_use() { return kf < 1 ? 1 : (kf > kTables ? kTables : kf); }

// The text that sizes the stamp.
void stamp_sample(char* sample, size_t size) {
    const char* s = "";
    switch (kod) {
    case 1:
        for (const char* n : {fname[0], fname[1], fname[2]})
            if (std::strlen(n) > std::strlen(s)) s = n;
        break;
    case 2: s = fnameavt; break;
    case 3: case 4: case 5: case 6: case 7: s = "00.00.00г"_cp; break;
    case 8: s = name[0]; break;
    default: break;
    }
    std::snprintf(sample, size, "%.*s", kSampleChars, s);
}

// One text line of the stamp when it fits left of ogxin and above ogyin.
void fitted_text(int x, int y, int room_y, int ogxin, int ogyin, const char* s) {
    if (y + room_y < ogyin && x + pc::textwidth(s) < ogxin) pc::outtextxy(x, y, s);
}

}  // namespace

void pind(int x, int y, int hbukw, int smbukw_, int sec, int min, int hour, int day, int month, int year) {
    char line[32];
    // Two-digit years are taken modulo 100, so 2026 shows as 26.
    std::snprintf(line, sizeof line, "%02d.%02d.%02dг"_cp, day, month, (year + 80) % 100);
    pc::outtextxy(x, y, line);
    std::snprintf(line, sizeof line, "%02d:%02d:%02d", hour, min, sec);
    pc::outtextxy(x, int(y + 1.2 * hbukw + smbukw_), line);
}

bool inffile(const char* file, int* sec, int* min, int* hour, int* day, int* month, int* year) {
    const int handle = pc::_open(file, pc::DOS_RDONLY);
    if (handle < 0) return false;
    uint16_t date = 0, time = 0;
    const bool got = pc::get_file_time(handle, &date, &time) == 0;
    pc::_close(handle);
    if (!got) return false;
    *sec = 2 * (time & 0x1F);
    *min = (time >> 5) & 0x3F;
    *hour = (time >> 11) & 0x1F;
    *day = date & 0x1F;
    *month = (date >> 5) & 0x0F;
    *year = (date >> 9) & 0x7F;
    return true;
}

void inftime(int* sec, int* min, int* hour, int* day, int* month, int* year) {
    pc::time t;
    pc::date d;
    pc::gettime(&t);
    pc::getdate(&d);
    *sec = t.ti_sec;
    *min = t.ti_min;
    *hour = t.ti_hour;
    *day = d.da_day;
    *month = d.da_mon;
    *year = d.da_year - 1980;
}

void pehidex(int ogxin, int ogyin, int ogstrin) {
    char sample[kSampleChars + 1];
    stamp_sample(sample, sizeof sample);
    changetextstyle(nfont, pc::HORIZ_DIR, kfont1);
    if (zp != 0) {
        int narrowed = 0;
        fumdlstr(sample, ogstrin, 1, &narrowed);
    }
    pc::settextjustify(pc::LEFT_TEXT, pc::BOTTOM_TEXT);
    const int dlstrdat = pc::textwidth(sample);
    const int w = pc::textwidth("M");
    const int h = int(pc::textheight("M") * kumh);
    const int x = int(0.2 * w);
    int y = int(1.2 * h);
    // The date and time take two lines left of and above the title's area.
    const bool two_lines = x + dlstrdat < ogxin && 2.5 * h < ogyin;
    int sec = 0, min = 0, hour = 0, day = 0, month = 0, year = 0;
    const auto file_time = [&](const char* file) {
        if (pc::access(file, 0) == 0 && inffile(file, &sec, &min, &hour, &day, &month, &year) && two_lines)
            pind(x, y, h, smbukw, sec, min, hour, day, month, year);
    };
    switch (kod) {
    case 1:
        for (int t = 0; t < tables_in_use(); ++t) {
            fitted_text(x, y, 1, ogxin, ogyin, fname[t]);
            y = int(y + 1.2 * h + smbukw);  // the next line, whether this one fitted or not
        }
        break;
    case 2: fitted_text(x, y, 2, ogxin, ogyin, fnameavt); break;
    case 3: file_time(fname[0]); break;
    case 4:
        if (kf >= 2) file_time(fname[1]);
        break;
    case 5:
        if (kf == 3) file_time(fname[2]);
        break;
    case 6: file_time(fnameavt); break;
    case 7:
        inftime(&sec, &min, &hour, &day, &month, &year);
        if (two_lines) pind(x, y, h, smbukw, sec, min, hour, day, month, year);
        break;
    case 8: fitted_text(x, y, 2, ogxin, ogyin, name[0]); break;
    default: break;
    }
}

}  // namespace chartbook
