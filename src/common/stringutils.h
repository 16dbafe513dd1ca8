// String helpers: replacing, printf-style formatting, UTF-8 and 16-bit character conversions.
#pragma once

#include "common/logger.h"

#include <sstream>
#include <string>

namespace StrUtils
{

//! Every occurrence of \a oldStr replaced once, left to right; inserted text is not searched again
std::string Replace(const std::string& str, const std::string& oldStr, const std::string& newStr);

//! The value written with default stream formatting; \a ok tells whether the stream stayed good
template<class T>
std::string ToString(T value, bool* ok = nullptr)
{
    std::ostringstream s;
    s << value;
    if (ok != nullptr)
        *ok = !s.fail();
    return s.str();
}

//! printf-style formatting into a string of any length
std::string Format(const char* format, ...) MORVANE_PRINTF(1, 2);

//! Appends \a value as printf's "%d" writes it
void AppendInt(std::string& text, int value);
//! Appends \a value as printf's "%.<precision>f" writes it in the "C" locale: the exact decimal of
//! the binary value rounded to \a precision places, half to even, and "nan", "-nan", "inf" or
//! "-inf" for values that are no finite number. A saved game writes thousands of values; each
//! formatted print parsed its format again.
void AppendFixed(std::string& text, double value, int precision);
//! Appends \a value as printf's "%.<precision>g" writes it in the "C" locale
void AppendGeneral(std::string& text, double value, int precision);
//! The same after \a key, as a saved line writes a value: " id=", " energy=" and the like
void AppendInt(std::string& text, const char* key, int value);
void AppendFixed(std::string& text, const char* key, double value, int precision);
void AppendGeneral(std::string& text, const char* key, double value, int precision);
//! Appends \a key and x;y;z, each as AppendFixed with \a precision
void AppendFixed3(std::string& text, const char* key, double x, double y, double z, int precision);

//! UTF-8 of a 16-bit character: 1 to 3 bytes
std::string UnicodeCharToUtf8(unsigned int ch);
//! UTF-8 of every 16-bit unit (a surrogate pair gives two three-byte sequences)
std::string UnicodeStringToUtf8(const std::u16string& str);
//! The 16-bit character of the bytes of one UTF-8 character; 0 when malformed
char16_t Utf8CharToUnicode(const std::string& ch);
//! The 16-bit characters of a UTF-8 string; a malformed or cut-off character becomes 0
std::u16string Utf8StringToUnicode(const std::string& str);

//! Bytes of the UTF-8 character at \a pos: 0 at or past the end, never more than the bytes
//! left, and 1 for a byte that cannot start a character (so every walk makes progress)
int Utf8CharSizeAt(const std::string& str, unsigned int pos);
//! Number of characters, counted by the steps of Utf8CharSizeAt
int Utf8StringLength(const std::string& str);
//! The longest start of the text of at most maxBytes bytes that ends between two characters,
//! so that a fixed room never holds half a character
std::string Utf8Truncate(const std::string& str, std::size_t maxBytes);

} // namespace StrUtils
