// The scalar kinds of variables: integer, float, boolean and string.
#include "Tesk/TeskVar.h"

#include "Tesk/TeskErrors.h"

#include <climits>
#include <cmath>
#include <cstdio>

namespace
{
// Implements the arithmetic, comparison and text output of the integer, float, boolean and string
// variables. A binary operation reads both operands through the getter of the receiver's kind,
// then stores the result in the receiver, so the receiver decides how the operands are converted.
// The comparisons only return a truth and leave the receiver as it was. A state kept beside the
// value marks it as undefined or not a number, and the text getters then give a word instead of
// the value. Copy casts its source unchecked, so both variables must be of the same kind.
TeskString StateText(int state)
{
    TeskString text;
    text.LoadString(state == TeskNotANumber ? TX_NAN : TX_UNDEF);
    return text;
}

// Room for the text of any integer: a sign and ten digits.
constexpr int kDigitsRoom = 11;

// The text of an integer variable's value as "%d" writes it, written to end just before end:
// its first character. Null where the variable's text is a word instead (the name of the
// constant it was set from, undefined, not a number).
const char* Digits(TeskVarInt* var, char* end)
{
    // The name counts even when the value is defined: a variable set from a named constant shows
    // that name, not its digits.
    if (!var->GetConstantName().IsEmpty() || var->GetInit() == TeskUndefined || var->GetInit() == TeskNotANumber)
        return nullptr;
    int32_t value = var->GetValInt();
    // The digits from the last one; the magnitude is unsigned, so that the smallest integer has
    // one too.
    char* first = end;
    // Negating after the cast avoids signed overflow: -2147483648 becomes 2147483648 here, which
    // no int32_t can hold.
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    // The body runs before the test, so that zero still gets its one digit. For -120 it writes 0,
    // 2 and 1 from right to left, and the sign goes in front afterwards.
    do
    {
        *--first = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--first = '-';
    // No terminating zero is written. Callers must take the length as end minus this pointer.
    return first;
}

// The characters of a value's text for a concatenation: an integer's digits are written into
// the room before digitsEnd, without a text of their own; another value's text is kept in text.
const char* PieceOf(TeskVar* var, TeskString& text, char* digitsEnd, int& length)
{
    // The returned pointer leads either into the caller's digit room or into the caller's text, so
    // both must outlive its use.
    if (var->GetKind() == TeskVarKind::Int)
        if (const char* first = Digits(static_cast<TeskVarInt*>(var), digitsEnd))
        {
            length = static_cast<int>(digitsEnd - first);
            return first;
        }
    // The text goes into the caller's string because a local one would be gone when the pointer is
    // used.
    text = var->GetValString();
    length = text.GetLength();
    return text.CStr();
}

// Integer arithmetic wraps around: computed on unsigned values, where overflow is defined.
int32_t Wrap(uint32_t value)
{
    // 2147483647 plus 1 arrives as 2147483648 and comes back as -2147483648.
    return static_cast<int32_t>(value);
}
} // namespace

// Integer ---------------------------------------------------------------------------------

void TeskVarInt::Copy(TeskVar* other, bool withName)
{
    TeskVarInt* p = static_cast<TeskVarInt*>(other);
    CopyBase(other, withName);
    m_val = p->m_val;
    m_defnum = p->m_defnum;
}

void TeskVarInt::SetValInt(int32_t value, const char* constantName)
{
    Store(value);
    // Skips the string assignment in the plain case, where no name is given and none is there to
    // replace.
    if (constantName != nullptr || !m_defnum.IsEmpty())
        m_defnum = constantName;
}

void TeskVarInt::SetValFloat(float value)
{
    Store(TeskFloatToInt(value));
}

TeskString TeskVarInt::GetValString()
{
    // Exactly enough for "-2147483648", which has 11 characters. There is no room for a
    // terminating zero, so the string is built from a pointer and a length.
    char buffer[kDigitsRoom];
    char* end = buffer + sizeof(buffer);
    if (const char* first = Digits(this, end))
        return TeskString(first, static_cast<int>(end - first));
    // Comes before the state word, so a variable with a constant's name shows the name whatever
    // its state.
    if (!m_defnum.IsEmpty())
        return m_defnum;
    return StateText(m_binit);
}

int TeskVarInt::Operate(int op, TeskVar* left, TeskVar* right)
{
    // The result is worked out in a local and stored only when the code is 0, so a failed
    // operation leaves the variable unchanged. Both operands are read before the store, so either
    // may be this variable itself.
    int32_t value = m_val;
    int err = TeskIntOperate(op, left->GetValInt(), right->GetValInt(), value);
    if (err == 0)
        Store(value);
    return err;
}

int TeskVarInt::Add(TeskVar* left, TeskVar* right) { return Operate(ID_ADD, left, right); }
void TeskVarInt::Sub(TeskVar* left, TeskVar* right) { Operate(ID_SUB, left, right); }
void TeskVarInt::Mul(TeskVar* left, TeskVar* right) { Operate(ID_MUL, left, right); }
int TeskVarInt::Div(TeskVar* left, TeskVar* right) { return Operate(ID_DIV, left, right); }
int TeskVarInt::Modulo(TeskVar* left, TeskVar* right) { return Operate(ID_MODULO, left, right); }
void TeskVarInt::Power(TeskVar* left, TeskVar* right) { Operate(ID_POWER, left, right); }

// The comparisons use only left and right; the object they are called on just selects comparison
// as signed integers.
bool TeskVarInt::Lo(TeskVar* left, TeskVar* right) { return left->GetValInt() < right->GetValInt(); }
bool TeskVarInt::Hi(TeskVar* left, TeskVar* right) { return left->GetValInt() > right->GetValInt(); }
bool TeskVarInt::Ls(TeskVar* left, TeskVar* right) { return left->GetValInt() <= right->GetValInt(); }
bool TeskVarInt::Hs(TeskVar* left, TeskVar* right) { return left->GetValInt() >= right->GetValInt(); }
bool TeskVarInt::Eq(TeskVar* left, TeskVar* right) { return left->GetValInt() == right->GetValInt(); }
bool TeskVarInt::Ne(TeskVar* left, TeskVar* right) { return left->GetValInt() != right->GetValInt(); }

void TeskVarInt::And(TeskVar* left, TeskVar* right) { Operate(ID_AND, left, right); }
void TeskVarInt::Or(TeskVar* left, TeskVar* right) { Operate(ID_OR, left, right); }
void TeskVarInt::XOr(TeskVar* left, TeskVar* right) { Operate(ID_XOR, left, right); }
void TeskVarInt::ASR(TeskVar* left, TeskVar* right) { Operate(ID_ASR, left, right); }
void TeskVarInt::SR(TeskVar* left, TeskVar* right) { Operate(ID_SR, left, right); }
void TeskVarInt::SL(TeskVar* left, TeskVar* right) { Operate(ID_SL, left, right); }

// The smallest integer has no positive counterpart and stays as it is: -2147483648 negates to
// itself.
void TeskVarInt::Neg() { m_val = Wrap(0u - static_cast<uint32_t>(m_val)); }
void TeskVarInt::Not() { m_val = ~m_val; }

void TeskVarInt::Inc()
{
    m_val = Wrap(static_cast<uint32_t>(m_val) + 1u);
    // The value has moved away from the constant, and with the name still set the text would go on
    // showing the constant.
    m_defnum.Empty();
}

void TeskVarInt::Dec()
{
    m_val = Wrap(static_cast<uint32_t>(m_val) - 1u);
    m_defnum.Empty();
}

// Float -----------------------------------------------------------------------------------

TeskVar* TeskVarFloat::CloneValue() const
{
    // Allocated with new and handed over: the caller owns the copy.
    TeskVarFloat* copy = new TeskVarFloat(*this, CopyOfValue());
    copy->m_val = m_val;
    return copy;
}

// Sets value and state together, so a result stored in an undefined variable makes it defined.
void TeskVarFloat::Store(float value)
{
    m_val = value;
    m_binit = TeskDefined;
}

void TeskVarFloat::Copy(TeskVar* other, bool withName)
{
    CopyBase(other, withName);
    m_val = static_cast<TeskVarFloat*>(other)->m_val;
}

// A float holds whole numbers exactly only up to 16777216, so 16777217 is stored as 16777216. The
// constant's name is not kept.
void TeskVarFloat::SetValInt(int32_t value, const char*) { Store(static_cast<float>(value)); }
void TeskVarFloat::SetValFloat(float value) { Store(value); }

TeskString TeskVarFloat::GetValString()
{
    if (m_binit == TeskUndefined || m_binit == TeskNotANumber)
        return StateText(m_binit);
    // The largest float has 39 digits before the point. With sign, point, two decimals and the
    // final zero that makes 44 characters.
    char buffer[64];
    // The text is rounded to two decimals, so 0.004 gives "0.00" and cannot be read back as the
    // same value.
    std::snprintf(buffer, sizeof(buffer), "%.2f", static_cast<double>(m_val));
    return TeskString(buffer);
}

int TeskVarFloat::Add(TeskVar* left, TeskVar* right)
{
    Store(left->GetValFloat() + right->GetValFloat());
    return 0;
}
void TeskVarFloat::Sub(TeskVar* left, TeskVar* right) { Store(left->GetValFloat() - right->GetValFloat()); }
void TeskVarFloat::Mul(TeskVar* left, TeskVar* right) { Store(left->GetValFloat() * right->GetValFloat()); }

int TeskVarFloat::Div(TeskVar* left, TeskVar* right)
{
    float r = right->GetValFloat();
    // Tested before anything is stored, so the variable keeps its value on this error. Negative
    // zero compares equal to 0.0f and is caught too.
    if (r == 0.0f)
        return TeskErrZeroDiv;
    Store(left->GetValFloat() / r);
    return 0;
}

int TeskVarFloat::Modulo(TeskVar* left, TeskVar* right)
{
    float r = right->GetValFloat();
    if (r == 0.0f)
        return TeskErrZeroDiv;
    // The result of fmod takes the sign of the left operand: -7.5 modulo 2 is -1.5.
    Store(std::fmod(left->GetValFloat(), r));
    return 0;
}

void TeskVarFloat::Power(TeskVar* left, TeskVar* right)
{
    // Computed in double and rounded to float once, at the end.
    Store(static_cast<float>(std::pow(static_cast<double>(left->GetValFloat()), static_cast<double>(right->GetValFloat()))));
}

bool TeskVarFloat::Lo(TeskVar* left, TeskVar* right) { return left->GetValFloat() < right->GetValFloat(); }
bool TeskVarFloat::Hi(TeskVar* left, TeskVar* right) { return left->GetValFloat() > right->GetValFloat(); }
bool TeskVarFloat::Ls(TeskVar* left, TeskVar* right) { return left->GetValFloat() <= right->GetValFloat(); }
bool TeskVarFloat::Hs(TeskVar* left, TeskVar* right) { return left->GetValFloat() >= right->GetValFloat(); }
// Exact, with no tolerance: 1.001 and 1.002 both print as "1.00" but are not equal.
bool TeskVarFloat::Eq(TeskVar* left, TeskVar* right) { return left->GetValFloat() == right->GetValFloat(); }
bool TeskVarFloat::Ne(TeskVar* left, TeskVar* right) { return left->GetValFloat() != right->GetValFloat(); }

void TeskVarFloat::Neg() { m_val = -m_val; }
// From 16777216 on, adding 1 is lost in rounding and the value stays the same.
void TeskVarFloat::Inc() { m_val += 1.0f; }
void TeskVarFloat::Dec() { m_val -= 1.0f; }

// Boolean ---------------------------------------------------------------------------------

TeskVar* TeskVarBoolean::CloneValue() const
{
    TeskVarBoolean* copy = new TeskVarBoolean(*this, CopyOfValue());
    copy->m_val = m_val;
    return copy;
}

void TeskVarBoolean::Copy(TeskVar* other, bool withName)
{
    CopyBase(other, withName);
    m_val = static_cast<TeskVarBoolean*>(other)->m_val;
}

void TeskVarBoolean::SetValInt(int32_t value, const char*)
{
    m_val = value != 0;
    m_binit = TeskDefined;
}

void TeskVarBoolean::SetValFloat(float value)
{
    // Compared as a float, not cut to an integer first, so 0.5 counts as true.
    m_val = value != 0.0f;
    m_binit = TeskDefined;
}

TeskString TeskVarBoolean::GetValString()
{
    if (m_binit == TeskUndefined || m_binit == TeskNotANumber)
        return StateText(m_binit);
    TeskString text;
    text.LoadString(m_val ? ID_TRUE : ID_FALSE);
    return text;
}

void TeskVarBoolean::And(TeskVar* left, TeskVar* right)
{
    // The right operand is not read when the left one is zero.
    m_val = left->GetValInt() != 0 && right->GetValInt() != 0;
    m_binit = TeskDefined;
}

void TeskVarBoolean::Or(TeskVar* left, TeskVar* right)
{
    m_val = left->GetValInt() != 0 || right->GetValInt() != 0;
    m_binit = TeskDefined;
}

void TeskVarBoolean::XOr(TeskVar* left, TeskVar* right)
{
    // Each side is reduced to a truth first. With 2 and 1 both are true and the result is false,
    // where comparing the numbers directly would give true.
    m_val = (left->GetValInt() != 0) != (right->GetValInt() != 0);
    m_binit = TeskDefined;
}

void TeskVarBoolean::Not() { m_val = !m_val; }
bool TeskVarBoolean::Eq(TeskVar* left, TeskVar* right) { return left->GetValInt() == right->GetValInt(); }
bool TeskVarBoolean::Ne(TeskVar* left, TeskVar* right) { return left->GetValInt() != right->GetValInt(); }

// String ----------------------------------------------------------------------------------

TeskVar* TeskVarString::CloneValue() const
{
    TeskVarString* copy = new TeskVarString(*this, CopyOfValue());
    copy->m_val = m_val;
    return copy;
}

void TeskVarString::Copy(TeskVar* other, bool withName)
{
    CopyBase(other, withName);
    m_val = static_cast<TeskVarString*>(other)->m_val;
}

void TeskVarString::SetValString(const char* text)
{
    m_val = text;
    m_binit = TeskDefined;
}

TeskString TeskVarString::GetValString()
{
    // With no defined text to show, the word for the state takes its place.
    if (const TeskString* text = DefinedText())
        return *text;
    return StateText(m_binit);
}

int TeskVarString::Add(TeskVar* left, TeskVar* right)
{
    // These strings and the digit rooms below hold the characters that first and second point to,
    // so they must live until the result is built.
    TeskString leftText, rightText;
    char leftDigits[kDigitsRoom], rightDigits[kDigitsRoom];
    int leftLength = 0, rightLength = 0;
    // The end of the room is passed because digits are written backwards: 42 fills the last two of
    // the 11 places, and first points to the 4.
    const char* first = PieceOf(left, leftText, leftDigits + kDigitsRoom, leftLength);
    const char* second = PieceOf(right, rightText, rightDigits + kDigitsRoom, rightLength);
    // Added in 64 bits so that the sum of two lengths cannot overflow. A result of exactly the
    // maximum length is allowed; a longer one leaves the variable unchanged.
    if (static_cast<int64_t>(leftLength) + rightLength > TeskMaxStringLength)
        return TeskErrOutArray;
    // A text joined to nothing is shared as it is.
    if (rightLength == 0 && first == leftText.CStr())
        m_val = std::move(leftText);
    else if (leftLength == 0 && second == rightText.CStr())
        m_val = std::move(rightText);
    else
        m_val = TeskString::Join(first, leftLength, second, rightLength);
    // Set only after the new text is in place. Digits joined to an empty text have no string to
    // hand over, so they go through Join as well.
    m_binit = TeskDefined;
    return 0;
}

namespace
{
// The texts of two values compared, as strcmp compares them.
int CompareTexts(TeskVar* left, TeskVar* right)
{
    // The references below may lead into these rooms, so the rooms must last until the comparison
    // is done.
    TeskString leftRoom, rightRoom;
    const TeskString& a = TeskTextOf(left, leftRoom);
    const TeskString& b = TeskTextOf(right, rightRoom);
    // Both sides can be the very same string, as when a variable is compared with itself; then no
    // characters need comparing.
    return &a == &b ? 0 : a.Compare(b);
}
} // namespace

// The order is that of characters, not of numbers: the text "10" comes before "9" because '1' is
// less than '9'.
bool TeskVarString::Lo(TeskVar* left, TeskVar* right) { return CompareTexts(left, right) < 0; }
bool TeskVarString::Hi(TeskVar* left, TeskVar* right) { return CompareTexts(left, right) > 0; }
bool TeskVarString::Ls(TeskVar* left, TeskVar* right) { return CompareTexts(left, right) <= 0; }
bool TeskVarString::Hs(TeskVar* left, TeskVar* right) { return CompareTexts(left, right) >= 0; }
bool TeskVarString::Eq(TeskVar* left, TeskVar* right) { return CompareTexts(left, right) == 0; }
bool TeskVarString::Ne(TeskVar* left, TeskVar* right) { return CompareTexts(left, right) != 0; }
