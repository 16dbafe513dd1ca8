// Tokens of a program text: the tokenizer, keyword ids and the named constants.
#include "Tesk/TeskToken.h"

#include "Tesk/TeskAssert.h"
#include "Tesk/TeskVar.h"

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace
{
// At most this many named constants: the game defines a few hundred, and programs' token
// keys index the value table.
constexpr int kMaxDefines = 1000;

// Characters that start an operator token and end a word.
constexpr char kOperatorChars[] = ",:()[]{}-+*/=;<>!~^|&%.";

// Slots of the keyword table: a power of two, at least twice the keywords, so that probes end
// soon.
constexpr unsigned kKeyWordSlots = 256;
// The named constants are told apart by length up to this many characters; longer names share
// the last length's mark.
constexpr size_t kLengthMarks = 64;

struct KeyWord
{
    const char* text = nullptr; // the word, null for a free slot
    int length = 0;             // its characters
    int id = -1;                // its keyword id
    TeskString shared;          // the word as tokens hold it: every token of the word shares it
};

struct Registry
{
    // Every word of a text is looked up in the keywords, and then in the named constants: by a
    // hash of the characters as they stand in the text, without a copy of them.
    KeyWord keyWords[kKeyWordSlots]; // open addressing by KeyWordHash, loaded on first use
    bool keyWordsLoaded = false;
    // The lengths of the keywords of each first character (bit n: n characters, the last bit
    // for longer ones): names and numbers are mostly told from keywords by this alone.
    uint16_t keyWordLengths[256] = {};
    std::unordered_map<std::string_view, int32_t> defines; // value of each named constant
    std::vector<std::unique_ptr<char[]>> defineNames;       // the characters the keys point at
    // Which lengths and first characters the constants' names have: most words of a text are
    // no constant, and one of these tells so without a hash.
    uint64_t defineLengths = 0;
    uint64_t defineFirsts[4] = {};
};

// Inline: every token asks for it.
[[gnu::always_inline]] inline Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

// What each character is to the tokenizer.
enum CharClass : uint8_t
{
    kOther = 0,
    kBlank = 1,    // ends a word, goes to the separator
    kOperator = 2, // starts an operator token, ends a word
};

// Made at compile time: a text may be read before the library's other statics are made.
struct CharClasses
{
    uint8_t of[256] = {};
    constexpr CharClasses()
    {
        for (char c : {' ', '\r', '\n', '\t'})
            of[static_cast<unsigned char>(c)] = kBlank;
        for (const char* c = kOperatorChars; *c != 0; ++c)
            of[static_cast<unsigned char>(*c)] = kOperator;
    }
};

constexpr CharClasses kClasses;

bool IsBlank(char c)
{
    return kClasses.of[static_cast<unsigned char>(c)] == kBlank;
}

// The zero byte is none: it ends the text.
bool IsOperatorChar(char c)
{
    return kClasses.of[static_cast<unsigned char>(c)] == kOperator;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

unsigned KeyWordHash(const char* text, size_t length)
{
    unsigned h = 2166136261u;
    for (size_t i = 0; i < length; ++i)
        h = (h ^ static_cast<unsigned char>(text[i])) * 16777619u;
    return h ^ (h >> 16);
}

uint16_t KeyWordLengthMark(size_t length)
{
    return static_cast<uint16_t>(1u << (length < 15 ? length : 15));
}

void LoadKeyWords()
{
    Registry& r = TheRegistry();
    if (r.keyWordsLoaded)
        return;
    r.keyWordsLoaded = true;
    // A text listed twice keeps its first id.
    for (int base : {2000, 2100, 2200, 2300})
        for (int id = base; TeskTextOfId(id) != nullptr; ++id)
        {
            const char* text = TeskTextOfId(id);
            size_t length = std::strlen(text);
            unsigned slot = KeyWordHash(text, length) & (kKeyWordSlots - 1);
            while (r.keyWords[slot].text != nullptr && std::strcmp(r.keyWords[slot].text, text) != 0)
                slot = (slot + 1) & (kKeyWordSlots - 1);
            KeyWord& k = r.keyWords[slot];
            if (k.text != nullptr)
                continue;
            k.text = text;
            k.length = static_cast<int>(length);
            k.id = id;
            k.shared = TeskString(text);
            r.keyWordLengths[static_cast<unsigned char>(text[0])] |= KeyWordLengthMark(length);
            // An operator is read as far as the longer text is a keyword: that stops at the
            // first character that is no operator character.
            if (IsOperatorChar(text[0]))
                for (const char* c = text; *c != 0; ++c)
                    TESK_ASSERT(IsOperatorChar(*c));
        }
}

// The keyword of these characters (at least one), or null; the keywords are loaded.
const KeyWord* FindKeyWord(const Registry& r, const char* text, size_t length)
{
    if ((r.keyWordLengths[static_cast<unsigned char>(text[0])] & KeyWordLengthMark(length)) == 0)
        return nullptr;
    for (unsigned slot = KeyWordHash(text, length) & (kKeyWordSlots - 1);; slot = (slot + 1) & (kKeyWordSlots - 1))
    {
        const KeyWord& k = r.keyWords[slot];
        if (k.text == nullptr)
            return nullptr;
        if (static_cast<size_t>(k.length) == length && std::memcmp(k.text, text, length) == 0)
            return &k;
    }
}

uint64_t LengthMark(size_t length)
{
    return uint64_t{1} << (length < kLengthMarks ? length : kLengthMarks - 1);
}

bool FindDefineOf(const Registry& r, const char* text, size_t length, int32_t& value)
{
    if ((r.defineLengths & LengthMark(length)) == 0)
        return false;
    unsigned char first = length > 0 ? static_cast<unsigned char>(text[0]) : 0;
    if ((r.defineFirsts[first >> 6] & (uint64_t{1} << (first & 63))) == 0)
        return false;
    auto found = r.defines.find(std::string_view(text, length));
    if (found == r.defines.end())
        return false;
    value = found->second;
    return true;
}

// The end of the separator that starts at text[pos]: blanks and comments.
int SkipSeparator(const char* text, int pos)
{
    while (true)
    {
        char c = text[pos];
        if (IsBlank(c))
        {
            pos++;
            continue;
        }
        if (c == '/' && text[pos + 1] == '/')
        {
            while (text[pos] != 0 && text[pos] != '\n')
                pos++;
            continue;
        }
        if (c == '/' && text[pos + 1] == '*')
        {
            // The opening star may close the comment too: "/*/" is a whole comment.
            pos += 1;
            while (text[pos] != 0 && !(text[pos] == '*' && text[pos + 1] == '/'))
                pos++;
            if (text[pos] != 0)
                pos += 2;
            continue;
        }
        return pos;
    }
}
} // namespace

TeskToken::TeskToken() = default;

void* TeskToken::operator new(size_t size)
{
    return TeskVarPool::Take(size);
}

void TeskToken::operator delete(void* block, size_t size)
{
    TeskVarPool::Give(block, size);
}

TeskToken::TeskToken(const TeskToken* other)
{
    if (other == nullptr)
    {
        m_type = TokenTypNone;
        m_key = 0;
        return;
    }
    m_type = other->m_type;
    m_key = other->m_key;
    m_text = other->m_text;
    m_sep = other->m_sep;
    m_start = other->m_start;
    m_end = other->m_end;
}

TeskToken::TeskToken(const TeskToken& other) : TeskToken(&other) {}

TeskToken::TeskToken(const TeskString& text, const TeskString& sep, int start, int end)
    : m_text(text), m_sep(sep), m_start(start), m_end(end)
{
}

TeskToken::TeskToken(const char* text, const char* sep) : m_text(text), m_sep(sep) {}

TeskToken::~TeskToken()
{
    // A chain can hold tens of thousands of tokens: delete it without recursion.
    TeskToken* p = m_next;
    m_next = nullptr;
    while (p != nullptr)
    {
        TeskToken* next = p->m_next;
        p->m_next = nullptr;
        delete p;
        p = next;
    }
}

TeskToken& TeskToken::operator=(const TeskToken& other)
{
    if (this == &other)
        return *this;
    delete m_next;
    m_next = nullptr;
    m_type = other.m_type;
    m_key = other.m_key;
    m_text = other.m_text;
    m_sep = other.m_sep;
    m_start = other.m_start;
    m_end = other.m_end;
    return *this;
}

void TeskToken::SetPos(int start, int end)
{
    m_start = start;
    m_end = end;
}

void TeskToken::AddNext(TeskToken* token)
{
    TeskToken* last = this;
    while (last->m_next != nullptr)
        last = last->m_next;
    TeskToken* copy = new TeskToken(*token);
    last->m_next = copy;
    copy->m_prev = last;
}

int TeskToken::GetKeyWords(const char* text)
{
    LoadKeyWords();
    size_t length = std::strlen(text);
    const KeyWord* k = length > 0 ? FindKeyWord(TheRegistry(), text, length) : nullptr;
    return k != nullptr ? k->id : -1;
}

bool TeskToken::FindDefine(const char* name, int32_t& value)
{
    return FindDefineOf(TheRegistry(), name, std::strlen(name), value);
}

bool TeskToken::DefineNum(const char* name, int32_t value)
{
    int32_t old;
    if (FindDefine(name, old))
        return false;
    Registry& r = TheRegistry();
    if (static_cast<int>(r.defines.size()) >= kMaxDefines)
        return false;
    size_t length = std::strlen(name);
    r.defineNames.emplace_back(new char[length + 1]);
    char* copy = r.defineNames.back().get();
    std::memcpy(copy, name, length + 1);
    r.defines.emplace(std::string_view(copy, length), value);
    r.defineLengths |= LengthMark(length);
    unsigned char first = length > 0 ? static_cast<unsigned char>(name[0]) : 0;
    r.defineFirsts[first >> 6] |= uint64_t{1} << (first & 63);
    return true;
}

void TeskToken::Free()
{
    Registry& r = TheRegistry();
    r.defines.clear();
    r.defineNames.clear();
    r.defineLengths = 0;
    for (uint64_t& firsts : r.defineFirsts)
        firsts = 0;
}

namespace
{
// The end of the word that starts at text[start] (not the zero byte, not a blank): a number,
// an operator (the longest that is a keyword, which goes to keyWord), or any other run of
// characters up to a blank or an operator character. Strings are read by ReadString.
int WordEnd(const Registry& r, const char* text, int start, const KeyWord*& keyWord)
{
    int pos = start + 1;
    char first = text[start];
    if (IsDigit(first))
    {
        bool hex = first == '0' && text[pos] == 'x';
        if (hex)
        {
            pos++;
            while (IsHexDigit(text[pos]))
                pos++;
            return pos;
        }
        bool dot = false;
        bool exponent = false;
        while (true)
        {
            char c = text[pos];
            if (IsDigit(c))
                pos++;
            else if (!dot && c == '.')
            {
                dot = true;
                pos++;
            }
            else if (!exponent && (c == 'e' || c == 'E'))
            {
                exponent = true;
                pos++;
                if (text[pos] == '+' || text[pos] == '-')
                    pos++;
            }
            else
                return pos;
        }
    }
    if (IsOperatorChar(first))
    {
        keyWord = FindKeyWord(r, text + start, 1);
        while (IsOperatorChar(text[pos]))
        {
            const KeyWord* longer = FindKeyWord(r, text + start, static_cast<size_t>(pos + 1 - start));
            if (longer == nullptr)
                break;
            keyWord = longer;
            pos++;
        }
        return pos;
    }
    while (text[pos] != 0 && !IsBlank(text[pos]) && !IsOperatorChar(text[pos]))
        pos++;
    return pos;
}

// A string literal from its opening quote at text[pos]: its characters with the escapes read,
// the closing quote included when there is one; pos goes past what was read.
TeskString ReadString(const char* text, int& pos)
{
    std::string word(1, text[pos++]);
    char c = text[pos++];
    while (c != 0 && c != '"' && c != '\r' && c != '\n' && c != '\t')
    {
        if (c == '\\')
        {
            c = text[pos++];
            if (c == 0)
                break; // a backslash that ends the text ends the string
            if (c == 'n')
                c = '\n';
            else if (c == 'r')
                c = '\r';
            else if (c == 't')
                c = '\t';
        }
        word += c;
        c = text[pos++];
    }
    if (c == '"')
    {
        word += c;
        c = text[pos++];
    }
    pos--; // the character that ended the string starts the separator
    return TeskString(word.data(), static_cast<int>(word.size()));
}

// The text of a word that is no keyword: the words of one character (the usual loop counters
// and small numbers) share theirs.
TeskString WordText(const char* text, int length)
{
    static TeskString oneCharacter[256];
    if (length != 1)
        return TeskString(text, length);
    TeskString& shared = oneCharacter[static_cast<unsigned char>(text[0])];
    if (shared.IsEmpty())
        shared = TeskString(text, 1);
    return shared;
}

// The separator of a token: most are one blank, which all tokens share.
TeskString SeparatorText(const char* text, int length)
{
    static const TeskString oneBlank(" ");
    if (length == 1 && text[0] == ' ')
        return oneBlank;
    return TeskString(text, length);
}
} // namespace

TeskToken* TeskToken::NextToken(const char* text, int& pos, bool first)
{
    if (text[pos] == 0)
        return nullptr;
    const Registry& r = TheRegistry();
    TeskToken* token = new TeskToken();
    const char* word = text + pos;
    int length = 0;
    const KeyWord* keyWord = nullptr;
    if (first)
        token->m_type = TokenTypNone;
    else if (text[pos] == '"')
    {
        token->m_text = ReadString(text, pos);
        token->m_type = TokenTypString;
        word = token->m_text.CStr();
        length = token->m_text.GetLength();
    }
    else
    {
        int end = WordEnd(r, text, pos, keyWord);
        length = end - pos;
        pos = end;
        if (!IsOperatorChar(word[0]))
            keyWord = FindKeyWord(r, word, static_cast<size_t>(length));
        if (keyWord != nullptr)
            token->m_text = keyWord->shared;
        else
            token->m_text = WordText(word, length);
        if (IsDigit(word[0]))
            token->m_type = TokenTypNum;
    }

    int sepEnd = SkipSeparator(text, pos);
    token->m_sep = SeparatorText(text + pos, sepEnd - pos);
    pos = sepEnd;

    // A string's text starts with its quote, which starts no keyword.
    token->m_key = keyWord != nullptr ? keyWord->id : -1;
    if (keyWord != nullptr)
        token->m_type = TokenTypKeyWord;
    else
    {
        int32_t value;
        if (FindDefineOf(r, word, static_cast<size_t>(length), value))
        {
            token->m_type = TokenTypDef;
            token->m_key = value;
        }
    }
    return token;
}

TeskToken* TeskToken::CompileTokens(const char* text, int& error)
{
    error = 0;
    if (text == nullptr || *text == 0)
        return nullptr;
    LoadKeyWords();
    int pos = 0;
    TeskToken* head = NextToken(text, pos, true);
    head->m_start = 0;
    head->m_end = head->m_text.GetLength();
    int running = pos;
    TeskToken* last = head;
    while (true)
    {
        int before = pos;
        TeskToken* token = NextToken(text, pos, false);
        if (token == nullptr)
            break;
        token->m_start = running;
        running += pos - before;
        token->m_end = running - token->m_sep.GetLength();
        last->m_next = token;
        token->m_prev = last;
        last = token;
    }
    // The closing token stands at the end of the text, where errors about a missing end go.
    TeskToken* closing = new TeskToken();
    closing->m_type = TokenTypNone;
    closing->m_start = running;
    closing->m_end = running;
    last->m_next = closing;
    closing->m_prev = last;
    return head;
}
