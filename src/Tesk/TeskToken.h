// Tokens of a program text: the tokenizer, keyword ids and the named constants.
#pragma once

#include "Tesk/TeskString.h"

#include <cstddef>
#include <cstdint>

// Token types.
enum TeskTokenType
{
    TokenTypNone = 0,    // end of the text (also the empty first token of a chain)
    TokenTypKeyWord = 1, // a keyword; GetType() answers its id
    TokenTypNum = 2,     // a number
    TokenTypString = 3,  // a string literal
    TokenTypVar = 4,     // an identifier
    TokenTypDef = 5,     // a named constant; the key is its value
};

// Keyword ids: the ids of the words of the language (see TeskTextOfId).
enum TeskKeywordId
{
    ID_IF = 2000, ID_ELSE, ID_WHILE, ID_DO, ID_FOR, ID_BREAK, ID_CONTINUE, ID_SWITCH, ID_CASE,
    ID_DEFAULT, ID_TRY, ID_THROW, ID_CATCH, ID_FINALLY, ID_TXT_AND, ID_TXT_OR, ID_TXT_NOT, ID_RETURN,
    ID_CLASS, ID_EXTENDS, ID_SYNCHO, ID_NEW, ID_PUBLIC, ID_EXTERN, ID_FINAL, ID_STATIC, ID_PROTECTED,
    ID_PRIVATE, ID_DEBUGDD, ID_INT, ID_FLOAT, ID_BOOLEAN, ID_STRING, ID_VOID, ID_BOOL,
    ID_TRUE = 2200, ID_FALSE, ID_NULL, ID_NAN,
    ID_OPENPAR = 2300, ID_CLOSEPAR, ID_OPBLK, ID_CLBLK, ID_SEP, ID_COMMA, ID_DOTS, ID_DOT, ID_OPBRK,
    ID_CLBRK, ID_DBLDOTS, ID_LOGIC, ID_ADD, ID_SUB, ID_MUL, ID_DIV, ID_ASS, ID_ASSADD, ID_ASSSUB,
    ID_ASSMUL, ID_ASSDIV, ID_ASSOR, ID_ASSAND, ID_ASSXOR, ID_ASSSL, ID_ASSSR, ID_ASSASR, ID_SL, ID_SR,
    ID_ASR, ID_INC, ID_DEC, ID_LO, ID_HI, ID_LS, ID_HS, ID_EQ, ID_NE, ID_AND, ID_XOR, ID_OR,
    ID_LOG_AND, ID_LOG_OR, ID_LOG_NOT, ID_NOT, ID_MODULO, ID_POWER, ID_ASSMODULO,
    TX_UNDEF = 4000, TX_NAN,
};
static_assert(ID_BOOL == 2034 && ID_NAN == 2203 && ID_ASSMODULO == 2347, "keyword ids follow the word table");

class TeskToken
{
public:
    TeskToken();
    explicit TeskToken(const TeskToken* other);
    TeskToken(const TeskToken& other);
    TeskToken(const TeskString& text, const TeskString& sep, int start = 0, int end = 0);
    TeskToken(const char* text, const char* sep = nullptr);
    ~TeskToken();
    TeskToken& operator=(const TeskToken& other);
    // A text of thousands of tokens is read at every compile: their memory is the values'.
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);

    int GetType() const { return m_type == TokenTypKeyWord ? m_key : m_type; }
    int GetIdKey() const { return m_key; }
    const TeskString& GetString() const { return m_text; }
    void SetString(const char* text) { m_text = text; }
    const TeskString& GetSep() const { return m_sep; }
    int GetStart() const { return m_start; }
    int GetEnd() const { return m_end; }
    void SetPos(int start, int end);
    TeskToken* GetNext() { return m_next; }
    TeskToken* GetPrev() { return m_prev; }
    void AddNext(TeskToken* token);

    static TeskToken* CompileTokens(const char* text, int& error);
    static void Delete(TeskToken* token) { delete token; }
    static bool DefineNum(const char* name, int32_t value);
    static int GetKeyWords(const char* text);
    static void Free();

private:
    static TeskToken* NextToken(const char* text, int& pos, bool first);
    static bool FindDefine(const char* name, int32_t& value);

    TeskToken* m_next = nullptr; // the following token of the chain (owned)
    TeskToken* m_prev = nullptr; // the preceding token of the chain
    int m_type = TokenTypVar;    // a TeskTokenType
    int m_key = -1;              // keyword id, named constant's value, or -1
    TeskString m_text;           // the token as read
    TeskString m_sep;            // blanks and comments after the token, as written
    int m_start = 0;             // offset of the token's first character in the source
    int m_end = 0;               // offset just past the token's last character
};

// When the token (keyword id for a keyword) is of type t1 or t2, advances it and answers true.
// Inline, as the tests of a compile's every token are.
inline bool IsOfType(TeskToken*& token, int t1, int t2 = -1)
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

// IsOfTypeList takes at most this many types besides the closing 0.
constexpr int kMaxTypeList = 20;

// The same against a list of types ended by 0.
template <typename... Types>
inline bool IsOfTypeList(TeskToken*& token, int t1, Types... rest)
{
    static_assert(sizeof...(Types) <= kMaxTypeList, "too many types");
    const int types[] = {t1, static_cast<int>(rest)...};
    if (token == nullptr)
        return false;
    int type = token->GetType();
    for (int t : types)
    {
        if (t == 0)
            return false;
        if (t == type)
        {
            token = token->GetNext();
            return true;
        }
    }
    return false;
}
