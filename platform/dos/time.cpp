// DOS dates and times: the machine clock as DOS reports it, and the packed
// forms of file times.
#include <ctime>

#include "platform/clock.h"
#include "platform/dos/dos_internal.h"

namespace pc {

namespace dos {
// Seconds added to the machine clock; 0 means DOS time is the clock's own local time.
int64_t g_clock_offset = 0;
}

namespace {

// The year has seven bits counted from 1980, so years outside 1980 to 2107 become the first or
// last date that fits instead of wrapping. Seconds are stored halved: 59 is kept as 29 and reads
// back as 58.
void pack(const std::tm& tm, uint16_t* date, uint16_t* time) {
    int year = tm.tm_year + 1900;
    if (year < 1980) {
        *date = (1 << 5) | 1;
        *time = 0;
        return;
    }
    if (year > 2107) {
        *date = uint16_t((127 << 9) | (12 << 5) | 31);
        *time = uint16_t((23 << 11) | (59 << 5) | 29);
        return;
    }
    *date = uint16_t(((year - 1980) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
    *time = uint16_t((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
}

}  // namespace

std::tm dos_local_now() {
    if (dos::g_clock_offset == 0) return clock::local_now();
    time_t t = time_t(clock::unix_now() + dos::g_clock_offset);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

void dos_now_packed(uint16_t* date, uint16_t* time) { pack(dos_local_now(), date, time); }

void unix_to_dos_time(int64_t unix_seconds, uint16_t* date, uint16_t* time) {
    time_t t = time_t(unix_seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    pack(tm, date, time);
}

int64_t dos_time_to_unix(uint16_t date, uint16_t time) {
    std::tm tm{};
    // tm_year counts from 1900 and tm_mon from 0, so date 0021h gives year 80, month 0, day 1: 1
    // January 1980.
    tm.tm_year = 80 + (date >> 9);
    tm.tm_mon = ((date >> 5) & 15) - 1;
    tm.tm_mday = date & 31;
    tm.tm_hour = time >> 11;
    tm.tm_min = (time >> 5) & 63;
    tm.tm_sec = (time & 31) * 2;
    // The packed form does not record daylight saving time, so mktime is left to work it out.
    tm.tm_isdst = -1;
    return int64_t(mktime(&tm));
}

}  // namespace pc
