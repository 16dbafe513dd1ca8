// The clipboard of the text editor, and conversions between UTF-8, UTF-16 and UTF-32.
#include "common/clipboard.h"
#include "common/clipboard_x11.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

//! The largest Unicode scalar value
const uint32_t MAX_CODE_POINT = 0x10FFFF;
//! What a byte of UTF-8 that cannot start a character decodes to
const uint32_t REPLACEMENT_CHARACTER = 0xFFFD;

bool IsHighSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

//! Appends the UTF-8 bytes of a code point; values above the Unicode range are dropped
void AppendUtf8(std::vector<char>& out, uint32_t cp)
{
    if (cp < 0x80)
    {
        out.push_back(static_cast<char>(cp));
    }
    else if (cp < 0x800)
    {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    else if (cp < 0x10000)
    {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    else if (cp <= MAX_CODE_POINT)
    {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

//! A malloc'ed copy of \a units with a terminator; the size out counts the terminator's bytes
template<typename Unit>
Unit* CopyOut(const std::vector<Unit>& units, std::size_t* size)
{
    std::size_t bytes = (units.size() + 1) * sizeof(Unit);
    Unit* result = static_cast<Unit*>(std::malloc(bytes));
    if (result == nullptr)
        return nullptr;
    if (!units.empty())
        std::memcpy(result, units.data(), units.size() * sizeof(Unit));
    result[units.size()] = 0;
    if (size != nullptr)
        *size = bytes;
    return result;
}

//! Characters before the terminator, stepped by \a decode
template<typename Unit>
int CountCharacters(const Unit* s, uint32_t (*decode)(const Unit*, const Unit**))
{
    int count = 0;
    while (*s != 0)
    {
        decode(s, &s);
        ++count;
    }
    return count;
}

//! Character \a n (from 0), stepped by \a decode, or null when the string is shorter
template<typename Unit>
const Unit* CharacterAtOffset(const Unit* s, int n, uint32_t (*decode)(const Unit*, const Unit**))
{
    if (n < 0)
        return nullptr;
    for (int i = 0; i < n && *s != 0; ++i)
        decode(s, &s);
    return *s != 0 ? s : nullptr;
}

//! The in-process clipboard, while no window of a display is attached: UTF-16 text with
//! carriage return and line feed line ends, as a system clipboard holds it. Empty with no text on it.
std::vector<uint16_t> g_clipboard;
bool g_clipboardHasText = false;

//! \a text without carriage returns, whether they stood before a line feed or alone
void RemoveCarriageReturns(char* text)
{
    char* write = text;
    for (const char* read = text; *read != '\0'; ++read)
    {
        if (*read != '\r')
            *write++ = *read;
    }
    *write = '\0';
}

} // namespace

uint32_t UTF8DecodeChar(const char* s, const char** next)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
    unsigned char lead = p[0];
    int length;
    uint32_t cp;
    if (lead < 0x80)      { length = 1; cp = lead; }
    else if (lead < 0xC0) { length = 0; cp = 0; }
    else if (lead < 0xE0) { length = 2; cp = lead & 0x1F; }
    else if (lead < 0xF0) { length = 3; cp = lead & 0x0F; }
    else if (lead < 0xF8) { length = 4; cp = lead & 0x07; }
    else                  { length = 0; cp = 0; }

    if (length == 0)
    {
        // A stray continuation byte or a byte that never starts a character: take it alone.
        *next = s + 1;
        return REPLACEMENT_CHARACTER;
    }
    int i = 1;
    for (; i < length; ++i)
    {
        if ((p[i] & 0xC0) != 0x80)
            break;   // cut off (the terminator included): the sequence ends here
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    *next = s + i;
    return i == length ? cp : REPLACEMENT_CHARACTER;
}

int UTF8CharacterCount(const char* s)
{
    return CountCharacters(s, UTF8DecodeChar);
}

const char* UTF8CharacterAtOffset(const char* s, int n)
{
    return CharacterAtOffset(s, n, UTF8DecodeChar);
}

uint32_t UTF16DecodeChar(const uint16_t* s, const uint16_t** next)
{
    uint32_t u0 = s[0];
    if (IsHighSurrogate(u0) && IsLowSurrogate(s[1]))
    {
        *next = s + 2;
        return (((u0 & 0x3FF) << 10) | (s[1] & 0x3FF)) + 0x10000;
    }
    *next = s + 1;
    return u0;
}

int UTF16CharacterCount(const uint16_t* s)
{
    return CountCharacters(s, UTF16DecodeChar);
}

const uint16_t* UTF16CharacterAtOffset(const uint16_t* s, int n)
{
    return CharacterAtOffset(s, n, UTF16DecodeChar);
}

char* UTF16toUTF8(const uint16_t* s, std::size_t* size)
{
    std::vector<char> out;
    while (*s != 0)
        AppendUtf8(out, UTF16DecodeChar(s, &s));
    return CopyOut(out, size);
}

uint16_t* UTF8toUTF16(const char* s, std::size_t* size)
{
    std::vector<uint16_t> out;
    while (*s != '\0')
    {
        uint32_t cp = UTF8DecodeChar(s, &s);
        if (cp <= 0xFFFF)
        {
            out.push_back(static_cast<uint16_t>(cp));
        }
        else if (cp <= MAX_CODE_POINT)
        {
            cp -= 0x10000;
            out.push_back(static_cast<uint16_t>(0xD800 | (cp >> 10)));
            out.push_back(static_cast<uint16_t>(0xDC00 | (cp & 0x3FF)));
        }
    }
    return CopyOut(out, size);
}

char* UTF32toUTF8(const uint32_t* s, std::size_t* size)
{
    std::vector<char> out;
    for (; *s != 0; ++s)
        AppendUtf8(out, *s);
    return CopyOut(out, size);
}

uint32_t* UTF8toUTF32(const char* s, std::size_t* size)
{
    std::vector<uint32_t> out;
    while (*s != '\0')
        out.push_back(UTF8DecodeChar(s, &s));
    return CopyOut(out, size);
}

std::size_t utf32len(const uint32_t* s)
{
    std::size_t length = 0;
    while (s[length] != 0)
        ++length;
    return length;
}


char* widgetGetClipboardText()
{
    char* text = nullptr;
    if (ClipboardX11::IsAttached())
    {
        std::string selection;
        if (!ClipboardX11::GetText(selection))
            return nullptr;
        text = static_cast<char*>(std::malloc(selection.size() + 1));
        if (text == nullptr)
            return nullptr;
        std::memcpy(text, selection.c_str(), selection.size() + 1);
    }
    else
    {
        if (!g_clipboardHasText)
            return nullptr;
        std::vector<uint16_t> units = g_clipboard;
        units.push_back(0);
        text = UTF16toUTF8(units.data(), nullptr);
        if (text == nullptr)
            return nullptr;
    }
    RemoveCarriageReturns(text);
    return text;
}

bool widgetSetClipboardText(const char* text)
{
    if (text == nullptr)
        return false;
    if (ClipboardX11::IsAttached())
    {
        // Programs on X11 write lines with line feeds alone.
        std::string lines;
        for (const char* p = text; *p != '\0'; ++p)
        {
            if (*p != '\r')
                lines += *p;
        }
        return ClipboardX11::SetText(lines);
    }

    std::vector<char> withReturns;
    for (const char* p = text; *p != '\0'; ++p)
    {
        if (*p == '\n')
            withReturns.push_back('\r');
        withReturns.push_back(*p);
    }
    withReturns.push_back('\0');

    std::size_t size = 0;
    uint16_t* units = UTF8toUTF16(withReturns.data(), &size);
    if (units == nullptr)
        return false;
    g_clipboard.assign(units, units + size / sizeof(uint16_t) - 1);
    g_clipboardHasText = true;
    std::free(units);
    return true;
}
