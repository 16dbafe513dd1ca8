// Character, time-text and file-name helpers of the common code.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>

//! Size of the buffer of a time text: "03.15.14 02:05 pm" and its terminator
const std::size_t TIME_TEXT_SIZE = 18;

//! The byte unchanged: texts are UTF-8, so there is no single-byte accent to strip
char GetNoAccent(char c);
//! The upper-case form of an ASCII letter; every other byte unchanged
char GetToUpper(char c);
//! The lower-case form of an ASCII letter; every other byte unchanged
char GetToLower(char c);

//! Local time as "MM.DD.YY hh:mm am" (12-hour clock) into \a buffer of \a size bytes;
//! an empty text when the time cannot be converted
void TimeToAscii(time_t time, char* buffer, std::size_t size);
//! Local time as the ten digits YYMMDDhhmm (24-hour clock), for names of saved games
void TimeToAsciiClean(time_t time, char* buffer, std::size_t size);

//! Appends \a ext to \a name when the name has no "." yet
void AddExt(std::string& name, const std::string& ext);

//! Terrain texture lists of user levels are not copied: always false
bool CopyFileListToTemp(const std::string& name, const int* list, int count);
