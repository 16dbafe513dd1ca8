// The language's own string, string array and the table of its words by numeric id.
#include "Tesk/TeskString.h"

#include "Tesk/TeskVar.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

namespace
{
// Left, Right and the case changes work on at most this many characters: the length of the
// editor's and the game's text buffers that these strings were made for.
constexpr int kMaxPieceLength = 1999;

struct IdText
{
    int id;           // numeric id of the word
    const char* text; // the word as written in programs
};

// Every word of the language by id; nothing else has a text.
const IdText kIdTexts[] = {
    {2000, "if"}, {2001, "else"}, {2002, "while"}, {2003, "do"}, {2004, "for"}, {2005, "break"},
    {2006, "continue"}, {2007, "switch"}, {2008, "case"}, {2009, "default"}, {2010, "try"},
    {2011, "throw"}, {2012, "catch"}, {2013, "finally"}, {2014, "and"}, {2015, "or"}, {2016, "not"},
    {2017, "return"}, {2018, "class"}, {2019, "extends"}, {2020, "synchronized"}, {2021, "new"},
    {2022, "public"}, {2023, "extern"}, {2024, "final"}, {2025, "static"}, {2026, "protected"},
    {2027, "private"}, {2028, "STARTDEBUGDD"}, {2029, "int"}, {2030, "float"}, {2031, "boolean"},
    {2032, "string"}, {2033, "void"}, {2034, "bool"},
    {2200, "true"}, {2201, "false"}, {2202, "null"}, {2203, "nan"},
    {2300, "("}, {2301, ")"}, {2302, "{"}, {2303, "}"}, {2304, ";"}, {2305, ","}, {2306, ":"},
    {2307, "."}, {2308, "["}, {2309, "]"}, {2310, "::"}, {2311, "?"},
    {2312, "+"}, {2313, "-"}, {2314, "*"}, {2315, "/"}, {2316, "="},
    {2317, "+="}, {2318, "-="}, {2319, "*="}, {2320, "/="}, {2321, "|="}, {2322, "&="}, {2323, "^="},
    {2324, "<<="}, {2325, ">>>="}, {2326, ">>="},
    {2327, "<<"}, {2328, ">>>"}, {2329, ">>"}, {2330, "++"}, {2331, "--"},
    {2332, "<"}, {2333, ">"}, {2334, "<="}, {2335, ">="}, {2336, "=="}, {2337, "!="},
    {2338, "&"}, {2339, "^"}, {2340, "|"}, {2341, "&&"}, {2342, "||"}, {2343, "!"}, {2344, "~"},
    {2345, "%"}, {2346, "**"}, {2347, "%="},
    {4000, "undefined"}, {4001, "not a number"},
};
static_assert(sizeof(kIdTexts) / sizeof(kIdTexts[0]) == 89, "the id table holds 89 words");
} // namespace

const char* TeskTextOfId(int id)
{
    for (const IdText& entry : kIdTexts)
        if (entry.id == id)
            return entry.text;
    return nullptr;
}

// Buffers ------------------------------------------------------------------------------------

// Texts are made and freed several times per step, as values are: their buffers come from the
// values' memory, which keeps freed blocks for reuse.
size_t TeskString::BufferSize(int capacity)
{
    return offsetof(Rep, text) + static_cast<size_t>(capacity) + 1;
}

TeskString::Rep* TeskString::Allocate(int capacity)
{
    Rep* rep = static_cast<Rep*>(TeskVarPool::Take(BufferSize(capacity)));
    rep->refs = 1;
    rep->length = 0;
    rep->capacity = capacity;
    rep->text[0] = 0;
    return rep;
}

void TeskString::Free(Rep* rep)
{
    TeskVarPool::Give(rep, BufferSize(rep->capacity));
}

void TeskString::Assign(const char* text, int length)
{
    if (m_rep != nullptr && m_rep->refs == 1 && m_rep->capacity >= length)
    {
        std::memmove(m_rep->text, text, static_cast<size_t>(length));
    }
    else
    {
        Rep* rep = Allocate(length);
        std::memcpy(rep->text, text, static_cast<size_t>(length));
        Release();
        m_rep = rep;
    }
    m_rep->length = length;
    m_rep->text[length] = 0;
}

void TeskString::Unshare(int capacity)
{
    if (m_rep != nullptr && m_rep->refs == 1 && m_rep->capacity >= capacity)
        return;
    int length = GetLength();
    // Room grows by half again, so that a text built a character at a time is copied a few
    // times, not once per character.
    int room = std::max(capacity, length + length / 2);
    Rep* rep = Allocate(room);
    if (length > 0)
        std::memcpy(rep->text, m_rep->text, static_cast<size_t>(length) + 1);
    rep->length = length;
    Release();
    m_rep = rep;
}

void TeskString::Append(const char* text, int length)
{
    if (length <= 0)
        return;
    int old = GetLength();
    if (m_rep == nullptr)
    {
        Assign(text, length);
        return;
    }
    // The text may be this string's own characters.
    if (m_rep->refs == 1 && m_rep->capacity >= old + length)
        std::memmove(m_rep->text + old, text, static_cast<size_t>(length));
    else
    {
        Rep* rep = Allocate(std::max(old + length, old + old / 2));
        std::memcpy(rep->text, m_rep->text, static_cast<size_t>(old));
        std::memcpy(rep->text + old, text, static_cast<size_t>(length));
        Release();
        m_rep = rep;
    }
    m_rep->length = old + length;
    m_rep->text[old + length] = 0;
}

// Operations -------------------------------------------------------------------------------

TeskString::TeskString(const char* text)
{
    if (text != nullptr && *text != 0)
        Assign(text, static_cast<int>(std::strlen(text)));
}

TeskString TeskString::Join(const char* first, int firstLength, const char* second, int secondLength)
{
    TeskString result;
    int length = firstLength + secondLength;
    if (length <= 0)
        return result;
    result.m_rep = Allocate(length);
    std::memcpy(result.m_rep->text, first, static_cast<size_t>(firstLength));
    std::memcpy(result.m_rep->text + firstLength, second, static_cast<size_t>(secondLength));
    result.m_rep->length = length;
    result.m_rep->text[length] = 0;
    return result;
}

TeskString TeskString::Left(int count) const
{
    TeskString result;
    count = std::min({count, GetLength(), kMaxPieceLength});
    if (count > 0)
        result.Assign(CStr(), count);
    return result;
}

TeskString TeskString::Right(int count) const
{
    TeskString result;
    count = std::min(count, GetLength());
    if (count <= 0)
        return result;
    result.Assign(CStr() + (GetLength() - count), std::min(count, kMaxPieceLength));
    return result;
}

TeskString TeskString::Mid(int start, int count) const
{
    TeskString result;
    // A negative start would read before the text: it counts from the first character.
    start = std::max(start, 0);
    if (start >= GetLength())
        return result;
    int rest = GetLength() - start;
    if (count < 0 || count > rest)
        count = rest;
    if (count > 0)
        result.Assign(CStr() + start, count);
    return result;
}

int TeskString::Find(char c) const
{
    // The zero byte ends the text: it is not one of its characters.
    if (c == 0)
        return -1;
    const char* found = std::strchr(CStr(), c);
    return found == nullptr ? -1 : static_cast<int>(found - CStr());
}

int TeskString::Find(const char* pattern) const
{
    const char* found = std::strstr(CStr(), pattern != nullptr ? pattern : "");
    return found == nullptr ? -1 : static_cast<int>(found - CStr());
}

int TeskString::ReverseFind(char c) const
{
    if (c == 0)
        return -1;
    const char* found = std::strrchr(CStr(), c);
    return found == nullptr ? -1 : static_cast<int>(found - CStr());
}

int TeskString::ReverseFind(const char* pattern) const
{
    if (pattern == nullptr)
        pattern = "";
    int length = GetLength();
    int n = static_cast<int>(std::strlen(pattern));
    for (int i = length - n; i >= 0; --i)
        if (std::memcmp(CStr() + i, pattern, static_cast<size_t>(n)) == 0)
            return i;
    return -1;
}

void TeskString::ChangeCase(char first, char last, int shift)
{
    // Only the letters of the range change; a shared buffer is copied before the first one.
    int n = std::min(GetLength(), kMaxPieceLength);
    bool own = false;
    for (int i = 0; i < n; ++i)
        if (m_rep->text[i] >= first && m_rep->text[i] <= last)
        {
            if (!own)
                Unshare(GetLength());
            own = true;
            m_rep->text[i] = static_cast<char>(m_rep->text[i] + shift);
        }
}

void TeskString::MakeUpper()
{
    ChangeCase('a', 'z', 'A' - 'a');
}

void TeskString::MakeLower()
{
    ChangeCase('A', 'Z', 'a' - 'A');
}

TeskString& TeskString::operator=(const char* text)
{
    if (text == nullptr || *text == 0)
        Empty();
    else
        Assign(text, static_cast<int>(std::strlen(text)));
    return *this;
}

TeskString& TeskString::operator=(char c)
{
    // The zero character is the end of a text: it leaves the string empty.
    if (c == 0)
        Empty();
    else
        Assign(&c, 1);
    return *this;
}

TeskString& TeskString::operator+(const TeskString& other)
{
    return *this += other;
}

TeskString& TeskString::operator+=(const TeskString& other)
{
    if (m_rep == nullptr)
        return *this = other;
    Append(other.CStr(), other.GetLength());
    return *this;
}

TeskString& TeskString::operator+=(char c)
{
    if (c != 0)
        Append(&c, 1);
    return *this;
}

int TeskString::Compare(const char* other) const
{
    return std::strcmp(CStr(), other != nullptr ? other : "");
}

bool TeskString::LoadString(int id)
{
    const char* text = TeskTextOfId(id);
    if (text == nullptr)
    {
        Empty();
        return false;
    }
    *this = text;
    return true;
}

TeskString operator+(const TeskString& left, const char* right)
{
    TeskString result(left);
    result += TeskString(right);
    return result;
}

void TeskStringArray::SetSize(int size)
{
    if (size <= 0)
    {
        std::vector<TeskString>().swap(m_items);
        return;
    }
    if (static_cast<size_t>(size) > m_items.capacity())
    {
        // Grow by an eighth of the size, between 4 and 1024 elements, as the game's lists expect.
        size_t grow = std::min<size_t>(std::max<size_t>(m_items.size() / 8, 4), 1024);
        m_items.reserve(std::max(static_cast<size_t>(size), m_items.capacity() + grow));
    }
    m_items.resize(static_cast<size_t>(size));
}
