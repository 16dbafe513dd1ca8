// The language's own string, string array and the table of its words by numeric id.
#include "Tesk/TeskString.h"

#include <algorithm>
#include <cstring>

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

TeskString::TeskString(const char* text)
{
    if (text != nullptr)
        m_text = text;
}

TeskString TeskString::Left(int count) const
{
    TeskString result;
    count = std::min({count, GetLength(), kMaxPieceLength});
    if (count > 0)
        result.m_text = m_text.substr(0, static_cast<size_t>(count));
    return result;
}

TeskString TeskString::Right(int count) const
{
    TeskString result;
    count = std::min(count, GetLength());
    if (count <= 0)
        return result;
    result.m_text = m_text.substr(static_cast<size_t>(GetLength() - count),
                                  static_cast<size_t>(std::min(count, kMaxPieceLength)));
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
        result.m_text = m_text.substr(static_cast<size_t>(start), static_cast<size_t>(count));
    return result;
}

int TeskString::Find(char c) const
{
    size_t pos = m_text.find(c);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int TeskString::Find(const char* pattern) const
{
    size_t pos = m_text.find(pattern != nullptr ? pattern : "");
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int TeskString::ReverseFind(char c) const
{
    size_t pos = m_text.rfind(c);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int TeskString::ReverseFind(const char* pattern) const
{
    size_t pos = m_text.rfind(pattern != nullptr ? pattern : "");
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

void TeskString::MakeUpper()
{
    for (size_t i = 0; i < m_text.size() && i < static_cast<size_t>(kMaxPieceLength); ++i)
        if (m_text[i] >= 'a' && m_text[i] <= 'z')
            m_text[i] = static_cast<char>(m_text[i] - 'a' + 'A');
}

void TeskString::MakeLower()
{
    for (size_t i = 0; i < m_text.size() && i < static_cast<size_t>(kMaxPieceLength); ++i)
        if (m_text[i] >= 'A' && m_text[i] <= 'Z')
            m_text[i] = static_cast<char>(m_text[i] - 'A' + 'a');
}

TeskString& TeskString::operator=(const char* text)
{
    if (text == nullptr || *text == 0)
        Empty();
    else
        m_text = text;
    return *this;
}

TeskString& TeskString::operator=(char c)
{
    m_text.assign(1, c);
    return *this;
}

TeskString& TeskString::operator+(const TeskString& other)
{
    m_text += other.m_text;
    return *this;
}

TeskString& TeskString::operator+=(const TeskString& other)
{
    m_text += other.m_text;
    return *this;
}

TeskString& TeskString::operator+=(char c)
{
    m_text += c;
    return *this;
}

int TeskString::Compare(const char* other) const
{
    return std::strcmp(m_text.c_str(), other != nullptr ? other : "");
}

bool TeskString::LoadString(int id)
{
    const char* text = TeskTextOfId(id);
    if (text == nullptr)
    {
        Empty();
        return false;
    }
    m_text = text;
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
