// The language's own string, string array and the table of its words by numeric id.
#pragma once

#include <string>
#include <vector>

class TeskString
{
public:
    TeskString() = default;
    TeskString(const char* text);
    TeskString(const TeskString&) = default;
    TeskString& operator=(const TeskString&) = default;

    int GetLength() const { return static_cast<int>(m_text.size()); }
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

    bool operator==(const TeskString& other) const { return Compare(other) == 0; }
    bool operator==(const char* other) const { return Compare(other) == 0; }
    bool operator!=(const TeskString& other) const { return Compare(other) != 0; }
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

    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { std::string().swap(m_text); }
    operator const char*() const { return m_text.c_str(); }
    const char* CStr() const { return m_text.c_str(); }

    bool LoadString(int id);

private:
    // The characters; the zero byte after them is the string's own terminator.
    std::string m_text;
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
