// Values: integer arithmetic with wrap-around and its edge quotients, shifts, float
// conversions, renderings, unique numbers and the shared array bodies.
#include "Tesk/TeskErrors.h"
#include "Tesk/TeskVar.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace
{
// Makes an unnamed integer variable that already has a value and hands its ownership to the
// caller; the operations under test get raw pointers, so the result must be kept alive during the
// call.
std::unique_ptr<TeskVar> Int(int32_t value)
{
    std::unique_ptr<TeskVar> v(TeskVar::Create("", TeskTypInt, nullptr));
    v->SetValInt(value);
    return v;
}

std::unique_ptr<TeskVar> Float(float value)
{
    std::unique_ptr<TeskVar> v(TeskVar::Create("", TeskTypFloat, nullptr));
    v->SetValFloat(value);
    return v;
}

enum class Op { Add, Sub, Mul, Div, Mod, Pow, SL, SR, ASR };

// One operation with its operands. For the operations other than Div and Mod, error has to be 0,
// as the test does not read their return value.
struct IntCase
{
    const char* name; // what the case pins
    int32_t left;     // left operand
    Op op;            // the operation
    int32_t right;    // right operand
    int32_t result;   // expected value
    int error;        // expected error code of Div and Modulo
};

//! Test listings show a case by its name, not as the bytes of the record
void PrintTo(const IntCase& c, std::ostream* os)
{
    *os << c.name;
}

// Shift counts use their low five bits: 33 acts as 1 and gives 5 * 2 = 10, and -1 acts as 31. SR
// clears the sign bit before it shifts: -8 becomes 2147483640, then 1073741820. A count of 32
// therefore still clears the sign of -1, while a count of exactly 0 returns the value untouched.
// The smallest integer divided by -1 has no positive counterpart in 32 bits and wraps to itself.
const IntCase kIntCases[] = {
    {"Quotient", 7, Op::Div, 2, 3, 0},
    {"QuotientTowardZero", -7, Op::Div, 2, -3, 0},
    {"RemainderHasTheLeftSign", -7, Op::Mod, 2, -1, 0},
    {"Power", 2, Op::Pow, 10, 1024, 0},
    {"PowerBeyondTheRange", 2, Op::Pow, 40, INT32_MIN, 0},
    {"SmallestByMinusOne", INT32_MIN, Op::Div, -1, INT32_MIN, 0},
    {"SmallestModuloMinusOne", INT32_MIN, Op::Mod, -1, 0, 0},
    {"DivisionByZeroWritesNothing", 5, Op::Div, 0, 99, TeskErrZeroDiv},
    {"ModuloByZeroWritesNothing", 5, Op::Mod, 0, 99, TeskErrZeroDiv},
    {"AdditionWraps", INT32_MAX, Op::Add, 1, INT32_MIN, 0},
    {"SubtractionWraps", INT32_MIN, Op::Sub, 1, INT32_MAX, 0},
    {"MultiplicationWraps", 65536, Op::Mul, 65536, 0, 0},
    {"ArithmeticShiftKeepsTheSign", -8, Op::ASR, 1, -4, 0},
    {"UnsignedShiftClearsTheSignFirst", -8, Op::SR, 1, 1073741820, 0},
    {"UnsignedShiftByZeroIsArithmetic", -1, Op::SR, 0, -1, 0},
    {"ShiftCountOf33ShiftsByOne", 5, Op::SL, 33, 10, 0},
    {"ShiftCountOfMinusOneShiftsBy31", 1, Op::SL, -1, INT32_MIN, 0},
    {"ArithmeticShiftOfANegativeBy32", -5, Op::ASR, 32, -5, 0},
    {"UnsignedShiftBy32ClearsOnlyTheSign", -1, Op::SR, 32, INT32_MAX, 0},
};

class TeskIntegerOps : public ::testing::TestWithParam<IntCase>
{
};

TEST_P(TeskIntegerOps, GiveTheWrappedResult)
{
    const IntCase& c = GetParam();
    auto left = Int(c.left);
    auto right = Int(c.right);
    // The 99 is a marker. The rows that divide by zero expect it back, which shows that a failed
    // Div or Modulo leaves the result as it was.
    auto result = Int(99);
    int error = 0;
    // There is no default: an operation added to Op without a case here would leave the result at
    // 99, and a row expecting another value would fail.
    switch (c.op)
    {
    case Op::Add: result->Add(left.get(), right.get()); break;
    case Op::Sub: result->Sub(left.get(), right.get()); break;
    case Op::Mul: result->Mul(left.get(), right.get()); break;
    case Op::Div: error = result->Div(left.get(), right.get()); break;
    case Op::Mod: error = result->Modulo(left.get(), right.get()); break;
    case Op::Pow: result->Power(left.get(), right.get()); break;
    case Op::SL: result->SL(left.get(), right.get()); break;
    case Op::SR: result->SR(left.get(), right.get()); break;
    case Op::ASR: result->ASR(left.get(), right.get()); break;
    }
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(result->GetValInt(), c.result);
}

INSTANTIATE_TEST_SUITE_P(Cases, TeskIntegerOps, ::testing::ValuesIn(kIntCases),
                         [](const ::testing::TestParamInfo<IntCase>& info) { return std::string(info.param.name); });
} // namespace

// INT32_MIN stands for everything that does not fit, including not-a-number and both infinities'
// range. It is also the honest result of -2147483648.0, so a caller cannot tell failure from that
// value.
TEST(TeskValues, FloatToIntegerIsTruncatedAndOutOfRangeGivesTheSmallestInteger)
{
    EXPECT_EQ(TeskFloatToInt(3.7), 3);
    EXPECT_EQ(TeskFloatToInt(-3.7), -3);
    EXPECT_EQ(TeskFloatToInt(2147483647.0), INT32_MAX);
    // One above the largest integer: the upper limit is exact because the argument is a double,
    // which holds both neighbours.
    EXPECT_EQ(TeskFloatToInt(2147483648.0), INT32_MIN);
    EXPECT_EQ(TeskFloatToInt(-2147483648.0), INT32_MIN);
    EXPECT_EQ(TeskFloatToInt(-1e30), INT32_MIN);
    EXPECT_EQ(TeskFloatToInt(std::nan("")), INT32_MIN);
    EXPECT_EQ(TeskFloatToInt(INFINITY), INT32_MIN);
    // The same rule must hold in both directions: reading a float variable as an integer, and
    // storing a float in an integer variable.
    auto f = Float(1e20f);
    EXPECT_EQ(f->GetValInt(), INT32_MIN);
    auto i = Int(0);
    i->SetValFloat(-1e20f);
    EXPECT_EQ(i->GetValInt(), INT32_MIN);
}

TEST(TeskValues, FloatDivisionByZeroOfEitherSign)
{
    auto five = Float(5.0f);
    auto result = Float(1.0f);
    // The temporary divisor lives until the whole expression ends, so the raw pointer passed to
    // Div stays valid during the call.
    EXPECT_EQ(result->Div(five.get(), Float(0.0f).get()), TeskErrZeroDiv);
    EXPECT_EQ(result->Div(five.get(), Float(-0.0f).get()), TeskErrZeroDiv);
    // Both refused divisions left the starting value of 1 in place.
    EXPECT_EQ(result->GetValFloat(), 1.0f);
    // The float remainder is 7 - 2 * 2.5 = 2, rendered with two decimals.
    EXPECT_EQ(result->Modulo(Float(7.0f).get(), Float(2.5f).get()), 0);
    EXPECT_EQ(result->GetValString(), "2.00");
}

// The order of the steps on i matters: the rendering depends first on a stored name, then on the
// state, then on the number.
TEST(TeskValues, RenderingsByStateAndKind)
{
    std::unique_ptr<TeskVar> i(TeskVar::Create("", TeskTypInt, nullptr));
    EXPECT_EQ(i->GetValString(), "undefined");
    i->SetInit(TeskNotANumber);
    EXPECT_EQ(i->GetValString(), "not a number");
    // The second argument is a name that is shown instead of the number 6000.
    i->SetValInt(6000, "TeskErrZeroDiv");
    EXPECT_EQ(i->GetValString(), "TeskErrZeroDiv");
    i->SetInit(TeskUndefined);
    // Setting the state back to undefined does not remove the name, so the name still wins over
    // the word "undefined".
    EXPECT_EQ(i->GetValString(), "TeskErrZeroDiv");
    EXPECT_EQ(Float(2.5f)->GetValString(), "2.50");
    std::unique_ptr<TeskVar> b(TeskVar::Create("", TeskTypBoolean, nullptr));
    // A boolean keeps truth, not the number: 7 is stored as 1.
    b->SetValInt(7);
    EXPECT_EQ(b->GetValString(), "true");
    EXPECT_EQ(b->GetValInt(), 1);
    std::unique_ptr<TeskVar> p(TeskVar::Create("", TeskTypNullPointer, nullptr));
    EXPECT_EQ(p->GetValString(), "Null pointer");
    // Asking for a short gives a variable that reports the integer type.
    std::unique_ptr<TeskVar> shortVar(TeskVar::Create("", TeskTypShort, nullptr));
    EXPECT_EQ(shortVar->GetType(), TeskTypInt);
}

TEST(TeskValues, IntegerTextIsTheDecimalOfEveryValue)
{
    // Every length of digits, both signs, and the ends of the range, whose magnitude the
    // type itself cannot hold.
    const struct
    {
        int32_t value;
        const char* text;
    } cases[] = {
        {0, "0"}, {7, "7"}, {-7, "-7"}, {10, "10"}, {-10, "-10"}, {99, "99"}, {100, "100"},
        {-100000, "-100000"}, {999999999, "999999999"}, {1000000000, "1000000000"},
        {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"}, {INT32_MIN + 1, "-2147483647"},
    };
    for (const auto& c : cases)
    {
        EXPECT_STREQ(Int(c.value)->GetValString().CStr(), c.text) << c.value;
        // The length is checked besides the characters, since a wrong stored length would not show
        // in a comparison that stops at the terminating zero.
        EXPECT_EQ(Int(c.value)->GetValString().GetLength(), static_cast<int>(std::strlen(c.text))) << c.value;
    }
}

TEST(TeskValues, ConcatenationJoinsTheTextsOfBothValues)
{
    // The return type is the unique_ptr, so each variable made here lives as long as the local
    // that receives it.
    auto text = [](const char* chars) {
        std::unique_ptr<TeskVar> v(TeskVar::Create("", TeskTypString, nullptr));
        v->SetValString(chars);
        return v;
    };
    auto ab = text("ab"), cd = text("cd"), empty = text(""), k = text("k");
    std::unique_ptr<TeskVar> undefinedText(TeskVar::Create("", TeskTypString, nullptr));
    std::unique_ptr<TeskVar> undefinedInt(TeskVar::Create("", TeskTypInt, nullptr));
    // The variable holds 3, but its state decides the rendering, so "not a number" is what gets
    // joined.
    auto nanInt = Int(3);
    nanInt->SetInit(TeskNotANumber);
    auto named = Int(0);
    named->SetValInt(6000, "TeskErrZeroDiv");
    auto minusSeven = Int(-7), smallest = Int(INT32_MIN), zero = Int(0), twelve = Int(12), half = Float(2.5f);
    std::unique_ptr<TeskVar> yes(TeskVar::Create("", TeskTypBoolean, nullptr));
    yes->SetValInt(1);
    // The rows hold raw pointers to the variables above, which must outlive the table.
    const struct
    {
        TeskVar* left;
        TeskVar* right;
        const char* text;
    } cases[] = {
        {ab.get(), cd.get(), "abcd"},
        {empty.get(), cd.get(), "cd"},
        {ab.get(), empty.get(), "ab"},
        {empty.get(), empty.get(), ""},
        {k.get(), minusSeven.get(), "k-7"},
        {smallest.get(), k.get(), "-2147483648k"},
        {empty.get(), zero.get(), "0"},
        {zero.get(), empty.get(), "0"},
        {twelve.get(), minusSeven.get(), "12-7"},
        {k.get(), named.get(), "kTeskErrZeroDiv"},
        {k.get(), undefinedInt.get(), "kundefined"},
        {nanInt.get(), k.get(), "not a numberk"},
        {k.get(), undefinedText.get(), "kundefined"},
        {k.get(), half.get(), "k2.50"},
        {yes.get(), k.get(), "truek"},
    };
    for (const auto& c : cases)
    {
        // The result held a text before: the concatenation replaces it.
        auto result = text("old");
        // The string type of the result makes Add join texts even when both operands are integers:
        // 12 and -7 give "12-7", not 5.
        EXPECT_EQ(result->Add(c.left, c.right), 0) << c.text;
        EXPECT_STREQ(result->GetValString().CStr(), c.text);
        EXPECT_EQ(result->GetValString().GetLength(), static_cast<int>(std::strlen(c.text))) << c.text;
        // The result counts as defined even where an operand was undefined, because the word
        // "undefined" has become ordinary text in it.
        EXPECT_EQ(result->GetInit(), TeskDefined) << c.text;
    }
    // The operands keep their texts.
    EXPECT_STREQ(ab->GetValString().CStr(), "ab");
    EXPECT_STREQ(k->GetValString().CStr(), "k");
}

TEST(TeskValues, StringsCompareByTheirTextsAsStrcmpOrdersThem)
{
    auto text = [](const char* chars) {
        std::unique_ptr<TeskVar> v(TeskVar::Create("", TeskTypString, nullptr));
        v->SetValString(chars);
        return v;
    };
    std::unique_ptr<TeskVar> undefinedText(TeskVar::Create("", TeskTypString, nullptr));
    auto abc = text("abc"), abd = text("abd"), ab = text("ab"), upper = text("B"), empty = text("");
    // The partners for the special rows: the literal word that an undefined string must equal, and
    // the text that the integer 7 must equal.
    auto undefinedWord = text("undefined"), seven = text("7");
    auto sevenInt = Int(7);
    // Each case with the sign of left against right.
    const struct
    {
        TeskVar* left;
        TeskVar* right;
        int order;
    } cases[] = {
        {abc.get(), abd.get(), -1}, {abd.get(), abc.get(), 1}, {abc.get(), abc.get(), 0},
        {ab.get(), abc.get(), -1},  {upper.get(), abc.get(), -1}, {empty.get(), ab.get(), -1},
        {empty.get(), empty.get(), 0},
        // An undefined string compares by its state's word, a number by its text.
        {undefinedText.get(), undefinedWord.get(), 0}, {undefinedText.get(), abc.get(), 1},
        {seven.get(), sevenInt.get(), 0},
    };
    for (const auto& c : cases)
    {
        // The object the comparisons are called on supplies its string type; its own empty text is
        // not one of the operands.
        auto s = text("");
        std::string how = c.left->GetValString().CStr() + std::string(" ? ") + c.right->GetValString().CStr();
        // The six relations must agree on one order. For "ab" against "abc", order is -1, so Lo,
        // Ls and Ne hold while Hi, Hs and Eq do not.
        EXPECT_EQ(s->Lo(c.left, c.right), c.order < 0) << how;
        EXPECT_EQ(s->Hi(c.left, c.right), c.order > 0) << how;
        EXPECT_EQ(s->Ls(c.left, c.right), c.order <= 0) << how;
        EXPECT_EQ(s->Hs(c.left, c.right), c.order >= 0) << how;
        EXPECT_EQ(s->Eq(c.left, c.right), c.order == 0) << how;
        EXPECT_EQ(s->Ne(c.left, c.right), c.order != 0) << how;
    }
}

// Exact numbers are not expected, since the counter is shared and earlier tests may have drawn
// from it; the lower bound and the growth hold in any test order.
TEST(TeskValues, UniqueNumbersNeverFallBelowTenThousandNorRepeat)
{
    int32_t first = TeskVar::NextUniqNum();
    int32_t second = TeskVar::NextUniqNum();
    EXPECT_GE(first, 10000);
    EXPECT_GT(second, first);
}

TEST(TeskValues, ArrayBodiesAreSharedAndGrowUpToTenThousandElements)
{
    TeskTypResult type(TeskTypArrayPointer, TeskTypResult(TeskTypInt));
    std::unique_ptr<TeskVar> a(TeskVar::Create("a", type));
    std::unique_ptr<TeskVar> b(TeskVar::Create("b", type));
    // With false as second argument, GetItem just looks and returns null for a missing element;
    // with true it creates the element.
    EXPECT_EQ(a->GetItem(0, false), nullptr);
    TeskVar* e5 = a->GetItem(5, true);
    ASSERT_NE(e5, nullptr);
    e5->SetValInt(7);
    // Creating element 5 also made the ones below it reachable, as undefined values; element 6
    // does not exist yet.
    EXPECT_EQ(a->GetItem(4, false)->GetInit(), TeskUndefined);
    EXPECT_EQ(a->GetItem(6, false), nullptr);
    EXPECT_EQ(a->GetItem(-1, true), nullptr);
    // Indexes run from 0 to 9999, so 10000 is refused even when creation is allowed.
    EXPECT_EQ(a->GetItem(10000, true), nullptr);
    EXPECT_NE(a->GetItem(9999, true), nullptr);
    // Only the reference is taken over, not the elements: both variables now use one body with a
    // use count of 2, and the 8 written through b is read through a.
    b->SetPointer(a.get());
    EXPECT_EQ(b->GetPointer(), a->GetPointer());
    EXPECT_EQ(a->GetPointer()->GetUseCount(), 2);
    b->GetItem(5, false)->SetValInt(8);
    EXPECT_EQ(a->GetItem(5, false)->GetValInt(), 8);
    // The number is noted while the body is alive, so that it can be looked up after the last
    // holder is gone.
    int32_t ident = a->GetPointer()->GetIdent();
    EXPECT_EQ(TeskVarClass::Find(ident), a->GetPointer());
    // The body survives its first variable, because b still counts as a user. Once b goes too, the
    // body is destroyed and Find no longer knows its number.
    a.reset();
    EXPECT_EQ(b->GetItem(5, false)->GetValInt(), 8);
    b.reset();
    EXPECT_EQ(TeskVarClass::Find(ident), nullptr);
}

TEST(TeskValues, FixedLimitsAndBodiesMadeForParameters)
{
    TeskTypResult type(TeskTypArrayPointer, TeskTypResult(TeskTypInt));
    // The limit is a count of elements: with 3, index 2 is the last that can be created.
    int limits[] = {3};
    type.SetArray(limits);
    std::unique_ptr<TeskVar> a(TeskVar::Create("a", type));
    EXPECT_NE(a->GetItem(2, true), nullptr);
    EXPECT_EQ(a->GetItem(3, true), nullptr);
    // A variable of the body type has its body from creation, without a GetItem call that creates
    // elements first.
    TeskTypResult body(TeskTypArrayBody, TeskTypResult(TeskTypArrayPointer, TeskTypResult(TeskTypFloat)));
    std::unique_ptr<TeskVar> m(TeskVar::Create("m", body));
    ASSERT_NE(m->GetItemList(), nullptr);
    EXPECT_EQ(m->GetItemList()->GetType(), TeskTypArrayPointer);
}
