// String helpers.
#include "common/stringutils.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace StrUtils
{

std::string Replace(const std::string& str, const std::string& oldStr, const std::string& newStr)
{
    std::string result = str;
    // An empty search text is found at every position, so the loop below would never end.
    if (oldStr.empty())
        return result;
    std::size_t pos = 0;
    while ((pos = result.find(oldStr, pos)) != std::string::npos)
    {
        result.replace(pos, oldStr.length(), newStr);
        // Stepping over the inserted text keeps it from being searched: replacing "a" by "ab" in
        // "aa" gives "abab", where searching from pos again would find the new "a" forever.
        pos += newStr.length();
    }
    return result;
}

namespace
{

//! First buffer size of Format: most texts fit and need one pass
const std::size_t FORMAT_BUFFER_SIZE = 1024;

std::string VFormat(const char* format, va_list args)
{
    // The first pass writes on the stack: a buffer made and cleared for every text was a large
    // part of writing and reading a saved game, one text per value.
    char first[FORMAT_BUFFER_SIZE];
    va_list firstArgs;
    // vsnprintf uses up the list it is given, so each pass works on a copy and args stays fresh
    // for the next one.
    va_copy(firstArgs, args);
    const int firstNeeded = std::vsnprintf(first, sizeof(first), format, firstArgs);
    va_end(firstArgs);
    // The count leaves out the closing zero, so it must be strictly smaller than the buffer: a
    // text of 1023 characters fits, one of 1024 takes the second pass.
    if (firstNeeded >= 0 && static_cast<std::size_t>(firstNeeded) < sizeof(first))
        return std::string(first, firstNeeded);

    // A known length gives the exact size, for example 1501 bytes for 1500 characters, and the
    // first turn of the loop then succeeds.
    std::vector<char> buffer(firstNeeded >= 0 ? static_cast<std::size_t>(firstNeeded) + 1 : sizeof(first) * 2);
    for (;;)
    {
        va_list copy;
        va_copy(copy, args);
        int needed = std::vsnprintf(buffer.data(), buffer.size(), format, copy);
        va_end(copy);
        if (needed >= 0 && static_cast<std::size_t>(needed) < buffer.size())
            return std::string(buffer.data(), needed);
        buffer.resize(needed >= 0 ? static_cast<std::size_t>(needed) + 1 : buffer.size() * 2);
    }
}

bool IsContinuation(unsigned char byte)
{
    // Continuation bytes have the top bits 10, which is the range 0x80 to 0xBF.
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string result = VFormat(format, args);
    va_end(args);
    return result;
}

void AppendInt(std::string& text, int value)
{
    // The longest 32-bit value, -2147483648, takes 11 characters, so the conversion cannot run out
    // of room and its error code is not tested.
    char digits[16];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof(digits), value);
    text.append(digits, end.ptr);
}

namespace
{

//! printf's words for what is no finite number; true when \a value is one of those
bool AppendNonFinite(std::string& text, double value)
{
    if (std::isfinite(value))
        return false;
    // The sign bit is read directly because a NaN compares false with everything, so "value < 0"
    // would lose the minus of "-nan".
    if (std::signbit(value))
        text += '-';
    text += std::isnan(value) ? "nan" : "inf";
    return true;
}

void AppendChars(std::string& text, double value, std::chars_format format, int precision)
{
    if (AppendNonFinite(text, value))
        return;
    // A sign, the 309 digits of the largest double, the point and the places of a saved value;
    // more places than these take the formatted print.
    char digits[400];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof(digits), value, format, precision);
    if (end.ec == std::errc())
    {
        text.append(digits, end.ptr);
        return;
    }
    // Reached when the digits do not fit: 1e308 with 100 places needs 309 + 1 + 100 = 410
    // characters. Nothing has been appended yet, so the text does not get the number twice.
    text += format == std::chars_format::fixed ? Format("%.*f", precision, value) : Format("%.*g", precision, value);
}

} // namespace

void AppendFixed(std::string& text, double value, int precision)
{
    AppendChars(text, value, std::chars_format::fixed, precision);
}

void AppendGeneral(std::string& text, double value, int precision)
{
    AppendChars(text, value, std::chars_format::general, precision);
}

void AppendInt(std::string& text, const char* key, int value)
{
    text += key;
    AppendInt(text, value);
}

void AppendFixed(std::string& text, const char* key, double value, int precision)
{
    text += key;
    AppendFixed(text, value, precision);
}

void AppendGeneral(std::string& text, const char* key, double value, int precision)
{
    text += key;
    AppendGeneral(text, value, precision);
}

// With the key " pos=", the values 1, 2.5 and -3 and precision 2, this appends "
// pos=1.00;2.50;-3.00". No separator follows the last value.
void AppendFixed3(std::string& text, const char* key, double x, double y, double z, int precision)
{
    text += key;
    AppendFixed(text, x, precision);
    text += ';';
    AppendFixed(text, y, precision);
    text += ';';
    AppendFixed(text, z, precision);
}

std::string UnicodeCharToUtf8(unsigned int ch)
{
    std::string result;
    if (ch < 0x80)
    {
        result += static_cast<char>(ch);
    }
    else if (ch < 0x800)
    {
        result += static_cast<char>(0xC0 | (ch >> 6));
        result += static_cast<char>(0x80 | (ch & 0x3F));
    }
    else
    {
        // Four, six and six bits go into the three bytes: 0x20AC becomes E2 82 AC. Bits above the
        // sixteenth are masked away, so ch has to fit in 16 bits.
        result += static_cast<char>(0xE0 | ((ch >> 12) & 0x0F));
        result += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        result += static_cast<char>(0x80 | (ch & 0x3F));
    }
    return result;
}

std::string UnicodeStringToUtf8(const std::u16string& str)
{
    std::string result;
    for (char16_t ch : str)
        result += UnicodeCharToUtf8(ch);
    return result;
}

// The string must hold exactly one character, as its size is checked against the lead byte. A zero
// byte also gives 0, so the result alone does not tell it from malformed input.
char16_t Utf8CharToUnicode(const std::string& ch)
{
    if (ch.empty())
        return 0;
    unsigned char b0 = static_cast<unsigned char>(ch[0]);
    for (std::size_t i = 1; i < ch.size(); ++i)
    {
        if (!IsContinuation(static_cast<unsigned char>(ch[i])))
            return 0;
    }
    if (b0 < 0x80 && ch.size() == 1)
        return b0;
    // Five bits come from the lead byte and six from the next: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
    if (b0 >= 0xC0 && b0 <= 0xDF && ch.size() == 2)
        return static_cast<char16_t>(((b0 & 0x1F) << 6) | (ch[1] & 0x3F));
    if (b0 >= 0xE0 && b0 <= 0xEF && ch.size() == 3)
        return static_cast<char16_t>(((b0 & 0x0F) << 12) | ((ch[1] & 0x3F) << 6) | (ch[2] & 0x3F));
    return 0;
}

std::u16string Utf8StringToUnicode(const std::string& str)
{
    std::u16string result;
    unsigned int pos = 0;
    while (pos < str.size())
    {
        // Inside the loop pos is below the size, so the step is at least 1 and the walk ends. Each
        // step adds one unit, which makes the result as long as Utf8StringLength counts.
        int size = Utf8CharSizeAt(str, pos);
        result += Utf8CharToUnicode(str.substr(pos, size));
        pos += size;
    }
    return result;
}

// The lead byte alone decides the size. The bytes after it are not examined here;
// Utf8CharToUnicode checks them.
int Utf8CharSizeAt(const std::string& str, unsigned int pos)
{
    if (pos >= str.size())
        return 0;
    unsigned char lead = static_cast<unsigned char>(str[pos]);
    int size = 1;                           // ASCII, a stray continuation byte, or 0xF8 to 0xFF
    if (lead >= 0xC0 && lead <= 0xDF)
        size = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        size = 3;
    else if (lead >= 0xF0 && lead <= 0xF7)
        size = 4;                           // beyond 16 bits: one character that converts to 0
    int left = static_cast<int>(str.size() - pos);
    // A character cut off by the end of the string gets only what is left: E2 82 at the end gives
    // 2, not 3.
    return size < left ? size : left;
}

int Utf8StringLength(const std::string& str)
{
    int count = 0;
    unsigned int pos = 0;
    while (pos < str.size())
    {
        pos += Utf8CharSizeAt(str, pos);
        ++count;
    }
    return count;
}

std::string Utf8Truncate(const std::string& str, std::size_t maxBytes)
{
    std::size_t end = 0;
    while (end < str.size())
    {
        std::size_t next = end + static_cast<std::size_t>(Utf8CharSizeAt(str, static_cast<unsigned int>(end)));
        // A character that would cross the limit is left out whole: "a" followed by C3 A9, with
        // maxBytes 2, stops at end = 1 because next would be 3.
        if (next > maxBytes)
            break;
        end = next;
    }
    return str.substr(0, end);
}

} // namespace StrUtils
