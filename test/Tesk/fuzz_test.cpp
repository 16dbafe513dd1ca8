// Random token soups and random bytes: the tokenizer and the compiler never crash or hang,
// and what compiles runs to an end or an error within its steps.
#include "tesk_host.h"
#include "tesk_programs.h"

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

std::string Soup(std::mt19937& random, const std::vector<std::string>& words)
{
    std::uniform_int_distribution<int> length(1, kMaxTokens);
    std::uniform_int_distribution<size_t> pick(0, words.size() - 1);
    std::string text;
    for (int i = length(random); i > 0; --i)
        text += words[pick(random)] + " ";
    return text;
}

void CompileAndMaybeRun(const std::string& text)
{
    TeskTestHost::Run(text, 5, nullptr, kRunSteps);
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
