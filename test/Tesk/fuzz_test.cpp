// Random token soups and random bytes: the tokenizer and the compiler never crash or hang,
// what fails to compile gives a compile error, and what compiles runs to an end or an error
// within its steps, or is still running without one (an endless loop).
#include "tesk_host.h"
#include "tesk_programs.h"

#include "Tesk/TeskErrors.h"
#include "Tesk/TeskString.h"
#include "Tesk/TeskToken.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace
{
// Soups per test: enough to reach every statement and expression compiler many times, few
// enough to run in seconds under the sanitizers.
constexpr int kSoups = 4000;
// Longest soup, in tokens.
constexpr int kMaxTokens = 60;
// Longest soup of phrases: longer ones seldom close their blocks.
constexpr int kMaxPhrases = 10;
// A compiled soup runs at most this many run steps.
constexpr int kRunSteps = 300;

std::vector<std::string> Vocabulary()
{
    std::vector<std::string> words;
    for (int base : {2000, 2200, 2300})
        for (int id = base; TeskTextOfId(id) != nullptr; ++id)
            words.emplace_back(TeskTextOfId(id));
    for (const char* w : {"a", "b", "x", "main", "print", "waitn", "fail", "f", "0", "1", "7", "1.5", "0x1F",
                          "1e5", "\"s\"", "\"\"", "TeskErrZeroDiv", "int", "(", ")", "{", "}", ";", ";", "[", "]"})
        words.emplace_back(w);
    return words;
}

// Pieces of statements that often make a whole one together: a soup of them compiles often
// enough to run, into loops, failures and errors of every kind.
std::vector<std::string> Phrases()
{
    return {"a++;", "a = a * 2;", "b[a] = a;", "print(a);", "print(b[1]);", "while (a < 9) {", "while (true) {",
            "do {", "} while (a < 5);", "}", "}", "if (a > 2) {", "} else {", "for (int i = 0; i < 3; i++) {",
            "break;", "continue;", "return;", "waitn(1);", "fail(7);", "throw 7;", "a = a / (a - 3);",
            "a = a % (2 - a);", "try {", "} catch (7) {", "} catch (TeskErrZeroDiv) {", "} finally {",
            "int c = a;", "string s = \"x\" + a;", "switch (a) { case 1: a++; default: a--; }", "b = null;",
            "int d[] = (a, a);", "a = -a;", "a = 1 << a;"};
}

std::string Soup(std::mt19937& random, const std::vector<std::string>& words, int maxLength = kMaxTokens)
{
    std::uniform_int_distribution<int> length(1, maxLength);
    std::uniform_int_distribution<size_t> pick(0, words.size() - 1);
    std::string text;
    for (int i = length(random); i > 0; --i)
        text += words[pick(random)] + " ";
    return text;
}

bool IsCompileError(int code)
{
    return code >= TeskErrOpenPar && code <= TeskErrNoPublic;
}

// The soup either fails to compile with a compile error, or runs to its end (with no error, a
// run-time error or the code it throws), or is still running without an error when its run
// steps are used up (an endless loop). Answers whether it compiled.
bool CompileAndMaybeRun(const std::string& text)
{
    TeskRunResult r = TeskTestHost::Run(text, 5, nullptr, kRunSteps);
    if (!r.compiled)
    {
        // An uninitialised variable is found while compiling, with the code of the run.
        EXPECT_TRUE(IsCompileError(r.error) || r.error == TeskErrNotInit) << text << " gave " << r.error;
        return false;
    }
    if (r.finished)
    {
        // The soups throw none of the language's own codes.
        bool runError = r.error >= TeskErrZeroDiv && r.error <= TeskErrDeletedPtr;
        bool thrown = r.error > 0 && (r.error < TeskErrOpenPar || r.error > 6999);
        EXPECT_TRUE(r.error == 0 || runError || thrown) << text << " gave " << r.error;
    }
    else
    {
        EXPECT_EQ(r.error, 0) << text;
        EXPECT_EQ(r.runSteps, kRunSteps) << text;
    }
    return true;
}

// A random integer expression over extreme operands and every integer operator.
std::string IntExpression(std::mt19937& random, int depth)
{
    static const char* const kOperands[] = {"0", "1", "-1", "2", "31", "32", "33", "7", "2147483647",
                                            "(-2147483647 - 1)", "65536", "i", "j"};
    static const char* const kOperators[] = {"+", "-", "*", "/", "%", "<<", ">>", ">>>", "&", "|", "^", "**"};
    std::uniform_int_distribution<int> choice(0, 9);
    int c = choice(random);
    if (depth <= 0 || c < 3)
        return kOperands[std::uniform_int_distribution<size_t>(0, std::size(kOperands) - 1)(random)];
    if (c == 3)
        return "-(" + IntExpression(random, depth - 1) + ")";
    if (c == 4)
        return "~(" + IntExpression(random, depth - 1) + ")";
    const char* op = kOperators[std::uniform_int_distribution<size_t>(0, std::size(kOperators) - 1)(random)];
    return "(" + IntExpression(random, depth - 1) + " " + op + " " + IntExpression(random, depth - 1) + ")";
}
} // namespace

TEST(TeskFuzz, IntegerArithmeticOnExtremeValuesIsDefined)
{
    TeskTestHost host;
    std::mt19937 random(1234);
    for (int i = 0; i < kSoups / 4; ++i)
    {
        std::string e = IntExpression(random, 4);
        // Integer targets keep integer arithmetic for "/" and "%" through compound assignment.
        std::string source = Main("int i = -2147483647 - 1; int j = -1; int r = " + e + "; print(r); r /= j; r %= j;"
                                  "r <<= " + e + "; r >>>= j; print(r);");
        TeskRunResult r = TeskTestHost::Run(source, 1000000);
        ASSERT_TRUE(r.compiled) << source;
        EXPECT_TRUE(r.error == 0 || r.error == TeskErrZeroDiv) << source << " gave " << r.error;
    }
}

TEST(TeskFuzz, TokenSoupsAsWholeTexts)
{
    TeskTestHost host;
    std::mt19937 random(20261221);
    std::vector<std::string> words = Vocabulary();
    for (int i = 0; i < kSoups; ++i)
        CompileAndMaybeRun(Soup(random, words));
}

TEST(TeskFuzz, TokenSoupsAsFunctionBodies)
{
    TeskTestHost host;
    std::mt19937 random(42);
    std::vector<std::string> words = Vocabulary();
    for (int i = 0; i < kSoups; ++i)
        CompileAndMaybeRun("extern void main() { int a = 1; int b[] = (1, 2); " + Soup(random, words) + " }");
}

TEST(TeskFuzz, SoupsOfPhrasesAsFunctionBodies)
{
    TeskTestHost host;
    std::mt19937 random(99);
    std::vector<std::string> phrases = Phrases();
    int compiled = 0;
    for (int i = 0; i < kSoups; ++i)
        if (CompileAndMaybeRun("extern void main() { int a = 1; int b[] = (1, 2); " + Soup(random, phrases, kMaxPhrases) + " }"))
            compiled++;
    // Enough of them compile that the runs are tried at all.
    EXPECT_GT(compiled, kSoups / 20);
}

TEST(TeskFuzz, RandomBytesTokenize)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(1, 255);
    std::uniform_int_distribution<int> length(0, 200);
    for (int i = 0; i < kSoups; ++i)
    {
        std::string text;
        for (int n = length(random); n > 0; --n)
            text += static_cast<char>(byte(random));
        int error = -1;
        TeskToken* chain = TeskToken::CompileTokens(text.c_str(), error);
        EXPECT_EQ(error, 0);
        int previousEnd = 0;
        for (TeskToken* p = chain; p != nullptr; p = p->GetNext())
        {
            EXPECT_LE(previousEnd, p->GetStart());
            EXPECT_LE(p->GetStart(), p->GetEnd());
            EXPECT_LE(p->GetEnd(), static_cast<int>(text.size()));
            previousEnd = p->GetEnd();
        }
        TeskToken::Delete(chain);
    }
}
