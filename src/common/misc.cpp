// Character, time-text and file-name helpers of the common code.
#include "common/misc.h"

#include <cstdio>

char GetNoAccent(char c)
{
    return c;
}

char GetToUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

char GetToLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

namespace
{

//! The local time of \a time, or false (and an empty text) when it has none
bool LocalTime(time_t time, std::tm& out, char* buffer, std::size_t size)
{
    if (size > 0)
        buffer[0] = '\0';
    return localtime_r(&time, &out) != nullptr && size > 0;
}

//! The year in two digits: years from 2000 count from 2000, earlier ones from 1900
int ShortYear(const std::tm& when)
{
    int year = (when.tm_year + 1900) % 100;
    return year < 0 ? year + 100 : year;
}

} // namespace

void TimeToAscii(time_t time, char* buffer, std::size_t size)
{
    std::tm when{};
    if (!LocalTime(time, when, buffer, size))
        return;
    int hour = when.tm_hour;
    const char* half = hour < 12 ? "am" : "pm";
    if (hour >= 12)
        hour -= 12;
    if (hour == 0)
        hour = 12;
    std::snprintf(buffer, size, "%.2d.%.2d.%.2d %.2d:%.2d %s",
                  when.tm_mon + 1, when.tm_mday, ShortYear(when), hour, when.tm_min, half);
}

void TimeToAsciiClean(time_t time, char* buffer, std::size_t size)
{
    std::tm when{};
    if (!LocalTime(time, when, buffer, size))
        return;
    std::snprintf(buffer, size, "%.2d%.2d%.2d%.2d%.2d",
                  ShortYear(when), when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min);
}

void AddExt(std::string& name, const std::string& ext)
{
    if (name.find('.') == std::string::npos)
        name += ext;
}

bool CopyFileListToTemp(const std::string& /*name*/, const int* /*list*/, int /*count*/)
{
    // The scene reader ignores the result; nothing is copied for texture lists.
    return false;
}
