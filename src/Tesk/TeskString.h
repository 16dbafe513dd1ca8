// The language's own string, string array and the table of its words by numeric id.
#pragma once

#include <cstddef>
#include <vector>

class TeskString
{
public:
    TeskString() = default;
    TeskString(const char* text);
    // The first length characters of text (none of them the zero byte).
    TeskString(const char* text, int length)
    {
        if (length > 0)
            Assign(text, length);
    }
    // Copies share the characters until one of them changes: names and values are copied from
    // variable to variable at every step, and most copies are never changed.
    TeskString(const TeskString& other) : m_rep(other.m_rep)
    {
        if (m_rep != nullptr)
            m_rep->refs++;
    }
    TeskString(TeskString&& other) noexcept : m_rep(other.m_rep) { other.m_rep = nullptr; }
    TeskString& operator=(const TeskString& other)
    {
        if (other.m_rep != nullptr)
            other.m_rep->refs++;
        Release();
        m_rep = other.m_rep;
        return *this;
    }
    TeskString& operator=(TeskString&& other) noexcept
    {
        if (this != &other)
        {
            Release();
            m_rep = other.m_rep;
            other.m_rep = nullptr;
        }
        return *this;
    }
    ~TeskString() { Release(); }

    int GetLength() const { return m_rep != nullptr ? m_rep->length : 0; }
    // The characters of first followed by those of second (none of them the zero byte).
    static TeskString Join(const char* first, int firstLength, const char* second, int secondLength);
    TeskString Left(int count) const;
    TeskString Right(int count) const;
    TeskString Mid(int start, int count = -1) const;
    int Find(char c) const;
    int Find(const char* pattern) const;
    int ReverseFind(char c) const;
    int ReverseFind(const char* pattern) const;
    void MakeUpper();
    void MakeLower();

    TeskString& operator=(const char* text);
    TeskString& operator=(char c);
    TeskString& operator+(const TeskString& other);
    TeskString& operator+=(const TeskString& other);
    TeskString& operator+=(char c);

    bool operator==(const TeskString& other) const { return m_rep == other.m_rep || Compare(other) == 0; }
    bool operator==(const char* other) const { return Compare(other) == 0; }
    bool operator!=(const TeskString& other) const { return !(*this == other); }
    bool operator!=(const char* other) const { return Compare(other) != 0; }
    bool operator<(const TeskString& other) const { return Compare(other) < 0; }
    bool operator<(const char* other) const { return Compare(other) < 0; }
    bool operator<=(const TeskString& other) const { return Compare(other) <= 0; }
    bool operator<=(const char* other) const { return Compare(other) <= 0; }
    bool operator>(const TeskString& other) const { return Compare(other) > 0; }
    bool operator>(const char* other) const { return Compare(other) > 0; }
    bool operator>=(const TeskString& other) const { return Compare(other) >= 0; }
    bool operator>=(const char* other) const { return Compare(other) >= 0; }
    int Compare(const char* other) const;

    bool IsEmpty() const { return m_rep == nullptr; }
    // Whether the two hold the same characters' buffer (or are both empty).
    bool Shares(const TeskString& other) const { return m_rep == other.m_rep; }
    void Empty()
    {
        Release();
        m_rep = nullptr;
    }
    operator const char*() const { return CStr(); }
    const char* CStr() const { return m_rep != nullptr ? m_rep->text : ""; }

    bool LoadString(int id);

private:
    // The characters of one or more strings: a count of the strings sharing them, the length,
    // the room allocated, then the characters and their terminating zero byte.
    struct Rep
    {
        int refs;     // strings holding this buffer
        int length;   // characters before the zero byte
        int capacity; // characters the buffer holds, without the zero byte
        char text[1]; // the characters (allocated with the room)
    };

    // The bytes of a buffer with room for capacity characters.
    static size_t BufferSize(int capacity);
    static Rep* Allocate(int capacity);
    void Release()
    {
        if (m_rep != nullptr && --m_rep->refs == 0)
            Free(m_rep);
    }
    static void Free(Rep* rep);
    // Adds shift to every character from first to last, within the first 1999 characters.
    void ChangeCase(char first, char last, int shift);
    // Sets the text to length characters (length > 0).
    void Assign(const char* text, int length);
    // Appends length characters, in place when this string is the only holder and has room.
    void Append(const char* text, int length);
    // A buffer of its own for a change, with room for at least capacity characters.
    void Unshare(int capacity);

    Rep* m_rep = nullptr; // null for the empty string: an empty string keeps no buffer
};

TeskString operator+(const TeskString& left, const char* right);

class TeskStringArray
{
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    void SetSize(int size);
    void Add(const TeskString& text) { m_items.push_back(text); }
    TeskString& operator[](int i) { return m_items[static_cast<size_t>(i)]; }
    const TeskString& operator[](int i) const { return m_items[static_cast<size_t>(i)]; }
    TeskString& ElementAt(int i) { return m_items[static_cast<size_t>(i)]; }

private:
    // The elements in use; the vector's own capacity is the allocated count.
    std::vector<TeskString> m_items;
};

// The text of a word of the language (keywords, constants, operators, state words), or null.
const char* TeskTextOfId(int id);
