// The language's strings and the tokenizer: pieces of strings, token chains with their types,
// keys, separators and exact positions, and the named constants.
#include "Tesk/TeskProgram.h"
#include "Tesk/TeskString.h"
#include "Tesk/TeskToken.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The chain of a text as "type:text" items; keywords show their id.
std::vector<std::string> Tokens(const char* text)
{
    // Starts at -1 so that the check for 0 shows that CompileTokens wrote the code itself.
    int error = -1;
    TeskToken* chain = TeskToken::CompileTokens(text, error);
    EXPECT_EQ(error, 0);
    std::vector<std::string> out;
    // The head of the chain stands before the first token of the text, so the walk begins at its
    // successor. An empty text has no chain at all, and the list then stays empty.
    for (TeskToken* p = chain != nullptr ? chain->GetNext() : nullptr; p != nullptr; p = p->GetNext())
        out.push_back(std::to_string(p->GetType()) + ":" + p->GetString().CStr());
    TeskToken::Delete(chain);
    return out;
}

// One row of the table. The last item of expected is "0:", the closing token with type 0 and no
// text, so a token too many or too few fails the comparison.
struct TokenCase
{
    const char* name;                  // what the case pins
    const char* text;                  // the source
    std::vector<std::string> expected; // the tokens after the first, closing token included
};

//! Test listings show a case by its name, not as the bytes of the record
void PrintTo(const TokenCase& c, std::ostream* os)
{
    *os << c.name;
}

// In the items, type 2 is a number, 3 a string, 4 a word and 0 the end; the numbers from 2000 on
// are keyword ids. "x=a>>>=2;" must give ">>>=" as one item, not ">>>" and "=". A string keeps its
// opening quote, and its closing quote if the text has one, while its escapes are already decoded:
// "\q" becomes a plain q.
const TokenCase kTokenCases[] = {
    {"LongestOperatorMatch", "x=a>>>=2;", {"4:x", "2316:=", "4:a", "2325:>>>=", "2:2", "2304:;", "0:"}},
    {"ShiftKeywordIds", ">> >>>", {"2329:>>", "2328:>>>", "0:"}},
    {"HexadecimalNumber", "0x1F", {"2:0x1F", "0:"}},
    {"CapitalXIsNoHexadecimalMark", "0X1F", {"2:0", "4:X1F", "0:"}},
    {"IncompleteExponentStaysInTheNumber", "1e+", {"2:1e+", "0:"}},
    {"ExponentWithSign", "1.5e-3", {"2:1.5e-3", "0:"}},
    {"SecondDotEndsANumber", "1.2.3", {"2:1.2", "2307:.", "2:3", "0:"}},
    {"LettersEndANumber", "12abc", {"2:12", "4:abc", "0:"}},
    {"ComparisonInsideAnExpression", "a>=b", {"4:a", "2335:>=", "4:b", "0:"}},
    {"EqualsThenGreater", "=>", {"2316:=", "2333:>", "0:"}},
    {"OddCharactersAreWords", "#abc a$b", {"4:#abc", "4:a$b", "0:"}},
    {"StringEndsAtALineEnd", "\"ab\ncd", {"3:\"ab", "4:cd", "0:"}},
    {"BackslashAtTheEndOfTheText", "\"ab\\", {"3:\"ab", "0:"}},
    {"EscapesAreDecoded", "\"a\\\"b\\\\c\\nd\\q\"", {"3:\"a\"b\\c\nd" "q\"", "0:"}},
    {"StarSlashAfterTheOpeningStarClosesTheComment", "a/*/b", {"4:a", "4:b", "0:"}},
    {"LineComment", "a // b\nc", {"4:a", "4:c", "0:"}},
    {"BlanksAndCommentsOnly", "  /* x */ // y", {"0:"}},
    {"TrueIsAKeyword", "true", {"2200:true", "0:"}},
    {"OperatorsSplitWhereTheLongerIsNoKeyword", "a+++b", {"4:a", "2330:++", "2312:+", "4:b", "0:"}},
    {"HexadecimalStopsAtItsDigits", "0x1Fg", {"2:0x1F", "4:g", "0:"}},
    {"ADotAfterTheExponent", "1e5.3", {"2:1e5.3", "0:"}},
    {"AnUnclosedCommentRunsToTheEnd", "a /* b", {"4:a", "0:"}},
    {"BytesAboveAsciiAreWordCharacters", "x\x80y+1", {"4:x\x80y", "2312:+", "2:1", "0:"}},
};

class TeskTokens : public ::testing::TestWithParam<TokenCase>
{
};

TEST_P(TeskTokens, SplitAsRead)
{
    EXPECT_EQ(Tokens(GetParam().text), GetParam().expected);
}

// The row's name becomes part of the test's name, so names must be unique and hold letters, digits
// or underscores; a duplicate or a blank makes the test framework refuse the suite.
INSTANTIATE_TEST_SUITE_P(Texts, TeskTokens, ::testing::ValuesIn(kTokenCases),
                         [](const ::testing::TestParamInfo<TokenCase>& info) { return std::string(info.param.name); });
} // namespace

// Positions count characters of the source, not of the decoded token: the string literal here
// takes six characters in the source, but its token text holds five, because backslash and t
// become one tab.
TEST(TeskTokenChain, PositionsPointAtTheSourceCharactersAfterEscapesAndComments)
{
    const std::string text = "/*c*/ s = \"a\\tb\" + x; // end";
    int error;
    TeskToken* chain = TeskToken::CompileTokens(text.c_str(), error);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->GetType(), 0);
    // What is skipped before the first real token belongs to the head of the chain, as its
    // separator.
    EXPECT_EQ(chain->GetSep(), "/*c*/ ");
    std::vector<std::string> slices;
    // Start is inclusive and end exclusive, so their difference is the length to cut out. The
    // closing token covers nothing and gives the empty slice at the end of the list.
    for (TeskToken* p = chain->GetNext(); p != nullptr; p = p->GetNext())
        slices.push_back(text.substr(static_cast<size_t>(p->GetStart()), static_cast<size_t>(p->GetEnd() - p->GetStart())));
    EXPECT_EQ(slices, (std::vector<std::string>{"s", "=", "\"a\\tb\"", "+", "x", ";", ""}));
    TeskToken* last = chain;
    while (last->GetNext() != nullptr)
        last = last->GetNext();
    // The closing token stands behind the trailing comment, at 28, the length of the text, and not
    // right after the semicolon at 21.
    EXPECT_EQ(last->GetStart(), static_cast<int>(text.size()));
    TeskToken::Delete(chain);
    // An empty text gives a null chain, unlike a text of blanks and comments, which still gets a
    // closing token. Code that walks a chain has to allow for both.
    EXPECT_EQ(TeskToken::CompileTokens("", error), nullptr);
}

// The constants live in one table for the whole process, so the test empties it before and after;
// names left behind would change the token types that other tests expect.
TEST(TeskTokenChain, NamedConstantsAreSharedAndKeywordsWin)
{
    TeskProgram::Free();
    EXPECT_TRUE(TeskProgram::DefineNum("Speed", 42));
    // A second definition is refused and does not overwrite: the token's key below is still 42,
    // not 7.
    EXPECT_FALSE(TeskProgram::DefineNum("Speed", 7));
    // Defining a keyword's name succeeds, but the tokenizer prefers the keyword, so "while" keeps
    // its id 2002 instead of becoming type 5.
    EXPECT_TRUE(TeskProgram::DefineNum("while", 3));
    EXPECT_EQ(Tokens("Speed while"), (std::vector<std::string>{"5:Speed", "2002:while", "0:"}));
    int error;
    TeskToken* chain = TeskToken::CompileTokens("Speed", error);
    EXPECT_EQ(chain->GetNext()->GetIdKey(), 42);
    TeskToken::Delete(chain);
    // Two names are in the table already, Speed and while. These 997 make 999, the next one fills
    // the thousandth place, and the one after it must be refused.
    for (int i = 0; i < 997; ++i)
        EXPECT_TRUE(TeskProgram::DefineNum(("c" + std::to_string(i)).c_str(), i));
    EXPECT_TRUE(TeskProgram::DefineNum("thousandth", 1));
    EXPECT_FALSE(TeskProgram::DefineNum("oneTooMany", 1));
    TeskProgram::Free();
    // With the table emptied, the same word is an ordinary name again: type 4 instead of 5.
    EXPECT_EQ(Tokens("Speed"), (std::vector<std::string>{"4:Speed", "0:"}));
}

// IsOfType and IsOfTypeList move the caller's pointer on when they match and leave it when they do
// not, so the order of the checks matters. Here p goes from "(" to x, then to the closing token
// and then to null.
TEST(TeskTokenChain, KeywordLookupAndTypeTests)
{
    EXPECT_EQ(TeskToken::GetKeyWords("switch"), 2007);
    EXPECT_EQ(TeskToken::GetKeyWords("Switch"), -1);
    int error;
    TeskToken* chain = TeskToken::CompileTokens("( x", error);
    TeskToken* p = chain->GetNext();
    EXPECT_FALSE(IsOfType(p, ID_CLOSEPAR));
    EXPECT_TRUE(IsOfType(p, ID_OPENPAR));
    // The trailing 0 ends the list of types; x matches by its second entry.
    EXPECT_TRUE(IsOfTypeList(p, ID_INT, TokenTypVar, 0));
    EXPECT_TRUE(IsOfType(p, 0));
    EXPECT_EQ(p, nullptr);
    // A null pointer also counts as type 0, so asking for the end of the text again after passing
    // it still succeeds.
    EXPECT_TRUE(IsOfType(p, 0));
    // The chain is released from its head, because p has run off its end.
    TeskToken::Delete(chain);
}

TEST(TeskStrings, PiecesStopAtTheirLimits)
{
    std::string long3000(3000, 'z');
    TeskString s(long3000.c_str());
    // Left gives at most 1999 characters, even though 5000 are asked for and 3000 are there.
    EXPECT_EQ(s.Left(5000).GetLength(), 1999);
    EXPECT_EQ(s.Left(0).GetLength(), 0);
    EXPECT_TRUE(s.Left(-3).IsEmpty());
    TeskString abc("abc");
    EXPECT_EQ(abc.Left(5), "abc");
    EXPECT_EQ(abc.Right(2), "bc");
    EXPECT_EQ(abc.Right(9), "abc");
    EXPECT_EQ(abc.Right(0), "");
    // The tail of a long text is its tail, not the empty string.
    TeskString tail = TeskString((long3000 + "end").c_str()).Right(3);
    EXPECT_EQ(tail, "end");
    TeskString abcdef("abcdef");
    // Without a count, Mid runs to the end of the text; a count that is too large is cut there,
    // and a start beyond the end gives an empty string.
    EXPECT_EQ(abcdef.Mid(2), "cdef");
    EXPECT_EQ(abcdef.Mid(2, 2), "cd");
    EXPECT_EQ(abcdef.Mid(2, 99), "cdef");
    EXPECT_EQ(abc.Mid(5), "");
    // A negative start counts from the first character instead of reading before the text.
    EXPECT_EQ(abcdef.Mid(-4, 2), "ab");
    EXPECT_EQ(abcdef.Mid(-1), "abcdef");
}

TEST(TeskStrings, SearchCaseAndComparison)
{
    TeskString s("abcabc");
    EXPECT_EQ(s.Find('c'), 2);
    EXPECT_EQ(s.Find("ca"), 2);
    EXPECT_EQ(s.Find("x"), -1);
    EXPECT_EQ(s.Find(""), 0);
    EXPECT_EQ(s.ReverseFind('a'), 3);
    // An empty search text is found at the end when searching backwards, which is index 6, the
    // length; searching forwards finds it at 0.
    EXPECT_EQ(s.ReverseFind(""), 6);
    // The two bytes above ASCII in the middle must come through both conversions unchanged; a
    // conversion that touched them would break the UTF-8 character.
    TeskString word("Mixed \xc3\xa9 Case");
    word.MakeUpper();
    EXPECT_EQ(word, "MIXED \xc3\xa9 CASE");
    word.MakeLower();
    EXPECT_EQ(word, "mixed \xc3\xa9 case");
    // The order is that of the character codes, not of a dictionary: B is 66 and a is 97.
    EXPECT_TRUE(TeskString("B") < TeskString("a"));
    EXPECT_TRUE(TeskString("abc") < "abd");
    // An empty string compares equal to a null pointer, yet converts to a valid empty text rather
    // than to null.
    EXPECT_TRUE(TeskString() == static_cast<const char*>(nullptr));
    EXPECT_STREQ(static_cast<const char*>(TeskString()), "");
    TeskString text;
    EXPECT_TRUE(text.LoadString(2203));
    EXPECT_EQ(text, "nan");
    // An unknown id returns false and also clears the string, which held "nan" until then.
    EXPECT_FALSE(text.LoadString(5000));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(TeskProgram::GetErrorText(6000), "Exception num\xc3\xa9ro 6000.");
}

// Copies share their characters until one changes: a change never reaches the other copies.
TEST(TeskStrings, ACopyThatChangesLeavesTheOthersAlone)
{
    struct Case
    {
        const char* name;
        void (*change)(TeskString&);
        const char* expected;
    };
    // Several rows aim at aliasing. "appendItself" reads the characters it is extending, and
    // "assignOwnText" assigns from a pointer into its own text, so the source must be read before
    // the old characters are given up. "plus" shows that the + operator changes its left operand:
    // s itself ends as "abcXYZ+".
    const Case cases[] = {
        {"upper", [](TeskString& s) { s.MakeUpper(); }, "ABCXYZ"},
        {"lower", [](TeskString& s) { s.MakeLower(); }, "abcxyz"},
        {"append", [](TeskString& s) { s += TeskString("!"); }, "abcXYZ!"},
        {"appendItself", [](TeskString& s) { s += s; }, "abcXYZabcXYZ"},
        {"appendCharacter", [](TeskString& s) { s += 'q'; }, "abcXYZq"},
        {"plus", [](TeskString& s) { s + TeskString("+"); }, "abcXYZ+"},
        {"assignText", [](TeskString& s) { s = "new"; }, "new"},
        {"assignOwnText", [](TeskString& s) { s = s.CStr() + 3; }, "XYZ"},
        {"assignCharacter", [](TeskString& s) { s = 'c'; }, "c"},
        {"empty", [](TeskString& s) { s.Empty(); }, ""},
        {"load", [](TeskString& s) { s.LoadString(2000); }, "if"},
    };
    for (const Case& c : cases)
    {
        TeskString original("abcXYZ");
        TeskString copy = original;
        // A third holder of the same text, so the change below meets characters that more than one
        // other string relies on.
        TeskString moved = TeskString(original);
        c.change(copy);
        EXPECT_EQ(copy, c.expected) << c.name;
        EXPECT_EQ(copy.GetLength(), static_cast<int>(std::string(c.expected).size())) << c.name;
        EXPECT_EQ(original, "abcXYZ") << c.name;
        EXPECT_EQ(moved, "abcXYZ") << c.name;
        // The only holder changes in place just as well.
        TeskString alone("abcXYZ");
        c.change(alone);
        EXPECT_EQ(alone, c.expected) << c.name;
    }
    // A text built a character at a time keeps every character.
    TeskString built;
    std::string expected;
    for (int i = 0; i < 1000; ++i)
    {
        // Holding a copy in every round makes each append meet shared characters. The copy must
        // keep its length i although built has grown to i + 1.
        TeskString before = built;
        built += static_cast<char>('a' + i % 26);
        expected += static_cast<char>('a' + i % 26);
        EXPECT_EQ(before.GetLength(), i);
    }
    EXPECT_EQ(std::string(built.CStr()), expected);
}

TEST(TeskStrings, ArraysGrowAndShrink)
{
    TeskStringArray array;
    array.Add("a");
    // Growing keeps the elements already there and fills the new places with empty strings.
    array.SetSize(3);
    EXPECT_EQ(array.GetSize(), 3);
    EXPECT_EQ(array[0], "a");
    EXPECT_TRUE(array[2].IsEmpty());
    array.SetSize(1);
    EXPECT_EQ(array.GetSize(), 1);
    array.SetSize(0);
    EXPECT_EQ(array.GetSize(), 0);
}
