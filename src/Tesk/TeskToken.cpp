// Tokens of a program text: the tokenizer, keyword ids and the named constants.
#include "Tesk/TeskToken.h"

#include <cstdarg>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
// At most this many named constants: the game defines a few hundred, and programs' token
// keys index the value table.
constexpr int kMaxDefines = 1000;
// IsOfTypeList accepts up to this many types.
constexpr int kMaxTypeList = 20;

// Characters that start an operator token and end a word.
const char kOperatorChars[] = ",:()[]{}-+*/=;<>!~^|&%.";

struct Registry
{
    // Every word of a text is looked up in both: by hash, not by a walk over the lists.
    std::unordered_map<std::string, int> keyWords;    // keyword id of each keyword text, loaded on first use
    std::unordered_map<std::string, int32_t> defines; // value of each named constant
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\r' || c == '\n' || c == '\t';
}

bool IsOperatorChar(char c)
{
    return c != 0 && std::strchr(kOperatorChars, c) != nullptr;
}

void LoadKeyWords()
{
    Registry& r = TheRegistry();
    if (!r.keyWords.empty())
        return;
    // A text listed twice keeps its first id.
    for (int base : {2000, 2100, 2200, 2300})
        for (int id = base; TeskTextOfId(id) != nullptr; ++id)
            r.keyWords.emplace(TeskTextOfId(id), id);
}
} // namespace

TeskToken::TeskToken() = default;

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
    const Registry& r = TheRegistry();
    auto found = r.keyWords.find(text);
    return found != r.keyWords.end() ? found->second : -1;
}

bool TeskToken::FindDefine(const char* name, int32_t& value)
{
    const Registry& r = TheRegistry();
    auto found = r.defines.find(name);
    if (found == r.defines.end())
        return false;
    value = found->second;
    return true;
}

bool TeskToken::DefineNum(const char* name, int32_t value)
{
    int32_t old;
    if (FindDefine(name, old))
        return false;
    Registry& r = TheRegistry();
    if (static_cast<int>(r.defines.size()) >= kMaxDefines)
        return false;
    r.defines.emplace(name, value);
    return true;
}

void TeskToken::Free()
{
    Registry& r = TheRegistry();
    r.defines.clear();
}

TeskToken* TeskToken::NextToken(const char* text, int& pos, bool first)
{
    if (text[pos] == 0)
        return nullptr;
    // The word and its separator are gathered in plain strings and made the token's once: a
    // text made a character at a time grew the language's string several times per token.
    std::string word;
    std::string sep;
    char c = text[pos++];
    if (!first)
    {
        word = c;
        c = text[pos++];
        if (word[0] == '"')
        {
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
        }
        else if (word[0] >= '0' && word[0] <= '9')
        {
            const char* digits = "0123456789";
            if (word == "0" && c == 'x')
            {
                word += c;
                c = text[pos++];
                digits = "0123456789ABCDEFabcdef";
            }
            bool decimal = digits[10] == 0;
            bool dot = false;
            bool exponent = false;
            while (true)
            {
                if (c != 0 && std::strchr(digits, c) != nullptr)
                {
                    word += c;
                    c = text[pos++];
                    continue;
                }
                if (!decimal)
                    break;
                if (!dot && c == '.')
                {
                    dot = true;
                    word += c;
                    c = text[pos++];
                    continue;
                }
                if (!exponent && (c == 'e' || c == 'E'))
                {
                    exponent = true;
                    word += c;
                    c = text[pos++];
                    if (c == '+' || c == '-')
                    {
                        word += c;
                        c = text[pos++];
                    }
                    continue;
                }
                break;
            }
        }
        else if (IsOperatorChar(word[0]))
        {
            while (c != 0)
            {
                word += c;
                if (GetKeyWords(word.c_str()) <= 0)
                {
                    word.pop_back();
                    break;
                }
                c = text[pos++];
            }
        }
        else
        {
            while (c != 0 && !IsBlank(c) && !IsOperatorChar(c))
            {
                word += c;
                c = text[pos++];
            }
        }
    }

    // The separator: blanks and comments, kept as written.
    while (true)
    {
        if (IsBlank(c))
        {
            sep += c;
            c = text[pos++];
            continue;
        }
        if (c == '/' && text[pos] == '/')
        {
            while (c != 0 && c != '\n')
            {
                sep += c;
                c = text[pos++];
            }
            continue;
        }
        if (c == '/' && text[pos] == '*')
        {
            sep += c;
            c = text[pos++];
            while (c != 0)
            {
                sep += c;
                if (c == '*' && text[pos] == '/')
                {
                    sep += '/';
                    pos++;
                    c = text[pos++];
                    break;
                }
                c = text[pos++];
            }
            continue;
        }
        break;
    }
    pos--; // the character that ended the separator starts the next token

    TeskToken* token = new TeskToken(TeskString(word.data(), static_cast<int>(word.size())),
                                     TeskString(sep.data(), static_cast<int>(sep.size())));
    const char first_char = word[0];
    if (first_char >= '0' && first_char <= '9')
        token->m_type = TokenTypNum;
    if (first_char == '"')
        token->m_type = TokenTypString;
    if (first)
        token->m_type = TokenTypNone;
    token->m_key = GetKeyWords(word.c_str());
    if (token->m_key > 0)
        token->m_type = TokenTypKeyWord;
    else
    {
        int32_t value;
        if (FindDefine(word.c_str(), value))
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

bool IsOfType(TeskToken*& token, int t1, int t2)
{
    if (token == nullptr)
        return t1 == 0 || t2 == 0;
    int type = token->GetType();
    if (type == t1 || type == t2)
    {
        token = token->GetNext();
        return true;
    }
    return false;
}

bool IsOfTypeList(TeskToken*& token, int t1, ...)
{
    int types[kMaxTypeList];
    int count = 0;
    va_list args;
    va_start(args, t1);
    int t = t1;
    while (t != 0 && count < kMaxTypeList)
    {
        types[count++] = t;
        t = va_arg(args, int);
    }
    va_end(args);
    int type = token == nullptr ? 0 : token->GetType();
    for (int i = 0; i < count; ++i)
        if (types[i] == type)
        {
            if (token != nullptr)
                token = token->GetNext();
            return true;
        }
    return false;
}
