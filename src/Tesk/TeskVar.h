// Variables: the value base class, its factories, the scalar kinds and the shared kinds
// (array bodies and instances, references, arrays).
#pragma once

#include "Tesk/TeskAssert.h"
#include "Tesk/TeskErrors.h"
#include "Tesk/TeskString.h"
#include "Tesk/TeskToken.h"
#include "Tesk/TeskTypResult.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <new>
#include <utility>
#include <vector>

class TeskClass;
class TeskInstr;
class TeskStateFile;
class TeskVarClass;

// Defined states of a variable.
enum TeskInitState
{
    TeskUndefined = 0,
    TeskDefined = 1,
    TeskDefinedWithInstances = 2, // defined, and every empty reference gets an instance
    TeskNotANumber = 999,
};

// Protection levels of fields.
enum TeskProtection
{
    TeskPublic = 0,
    TeskReadOnly = 1, // only the game's own classes give it
    TeskProtected = 2,
    TeskPrivate = 3,
};

// User pointers of instances: none bound yet, and the bound game object was deleted.
void* const TeskUserNone = reinterpret_cast<void*>(static_cast<intptr_t>(-2));
void* const TeskUserDeleted = reinterpret_cast<void*>(static_cast<intptr_t>(-1));

// An array index above this is refused: arrays hold at most 10000 elements.
constexpr int TeskMaxArraySize = 9999;
// The longest string, in bytes: a program that keeps doubling a text stops here with an error
// instead of taking all the memory; texts of a few hundred thousand characters still work.
constexpr int TeskMaxStringLength = 1 << 20;

// Float to integer as the processor does it, without undefined behaviour: truncation toward
// zero, and the smallest integer for not-a-number and values outside the integer range.
int32_t TeskFloatToInt(double value);

// The name of a variable and the characters of the source it stands for (0 and 0 when it was
// made from no token): what a variable keeps of the token it is made from.
struct TeskVarName
{
    TeskVarName(const TeskToken* token)
        : text(token != nullptr ? token->GetString() : TeskString()), start(token != nullptr ? token->GetStart() : 0),
          end(token != nullptr ? token->GetEnd() : 0)
    {
    }
    TeskVarName(const TeskString& name, int first = 0, int last = 0) : text(name), start(first), end(last) {}
    // No name: the values computed while a program runs.
    TeskVarName() : start(0), end(0) {}

    TeskString text; // the name, empty for an unnamed value
    int start;       // offset of the name's first character in the source
    int end;         // offset just past its last character
};

// The names of the variables a method call and a destructor give their object: made once, as
// each call copies them.
inline const TeskString& TeskThisName()
{
    static const TeskString name("this");
    return name;
}
inline const TeskString& TeskSuperName()
{
    static const TeskString name("super");
    return name;
}

// The kind of a variable's object, for the code that handles the scalar kinds without asking
// them through their virtual operations.
enum class TeskVarKind : uint8_t
{
    Other,
    Int,
    Float,
    Boolean,
    String,
};

// The integer operators (keyword ids: arithmetic, bitwise and shifts) on two values, with
// wrap-around arithmetic and shift counts of five bits: 0 with the result, TeskErrZeroDiv
// (result unchanged) for a division or remainder by zero, -1 for an operator that is none of
// them. Integers compute this way as variables and when an expression works on them directly.
inline int TeskIntOperate(int op, int32_t a, int32_t b, int32_t& result);
// Whether the operator (keyword id) compares, and then whether it holds for the two integers.
inline bool TeskIntCompare(int op, int32_t a, int32_t b, bool& holds)
{
    switch (op)
    {
    case ID_LO: holds = a < b; return true;
    case ID_HI: holds = a > b; return true;
    case ID_LS: holds = a <= b; return true;
    case ID_HS: holds = a >= b; return true;
    case ID_EQ: holds = a == b; return true;
    case ID_NE: holds = a != b; return true;
    default: return false;
    }
}

// The memory of values: values are made and deleted several times per step, so freed blocks
// are kept for reuse, by size in steps of kGrain bytes up to kClasses steps (every kind of
// value fits, and the fields of an instance of up to seven, see TeskFieldLayout). The blocks
// stay with the library until the process ends.
class TeskVarPool
{
public:
    static void* Take(size_t size)
    {
        size_t c = Class(size);
        if (!TeskKeepsFreedMemory || c >= kClasses)
            return ::operator new(size);
        if (FreeBlock* block = s_free[c])
        {
            s_free[c] = block->next;
            return block;
        }
        return ::operator new(c * kGrain);
    }
    static void Give(void* memory, size_t size)
    {
        size_t c = Class(size);
        if (memory == nullptr)
            return;
        if (!TeskKeepsFreedMemory || c >= kClasses)
        {
            ::operator delete(memory);
            return;
        }
        FreeBlock* block = static_cast<FreeBlock*>(memory);
        block->next = s_free[c];
        s_free[c] = block;
    }

private:
    static constexpr size_t kGrain = 16;
    static constexpr size_t kClasses = 64;

    struct FreeBlock
    {
        FreeBlock* next; // the next free block of the same size
    };

    static size_t Class(size_t size) { return (size + kGrain - 1) / kGrain; }

    static FreeBlock* s_free[kClasses]; // the free blocks of each size
};

class TeskVar
{
public:
    virtual ~TeskVar()
    {
        delete m_nameToken;
        if (m_next != nullptr)
            DeleteRest();
    }

    static void* operator new(size_t size) { return TeskVarPool::Take(size); }
    static void operator delete(void* block, size_t size) { TeskVarPool::Give(block, size); }

    static TeskVar* Create(const TeskToken* name, const TeskTypResult& type);
    static TeskVar* Create(const TeskVarName& name, const TeskTypResult& type);
    static TeskVar* Create(const char* name, const TeskTypResult& type);
    static TeskVar* Create(const TeskToken* name, int type);
    static TeskVar* Create(const char* name, int type, TeskClass* pClass);
    static TeskVar* Create(const TeskVarName& name, int type, TeskClass* pClass);
    static TeskVar* Create(const char* name, TeskClass* pClass);
    static TeskVar* Create(const TeskVar* model);
    // A new variable made from the model's type and name and filled with Copy, name included.
    // Values are copied several times per step: integers without a call.
    static inline TeskVar* CreateCopy(TeskVar* model);

    virtual void SetIdent(int32_t ident);
    virtual void ConstructorSet() {}
    virtual TeskVar* GetItem(const char* name);
    // The field of this number and name declared by the class owner (any class when null): a
    // class declared again numbers its fields anew, and a parent may then number a field as
    // its child does, so the number alone no longer tells the field code was compiled for.
    virtual TeskVar* GetItemRef(int ident, const TeskString& name, const TeskClass* owner);
    virtual TeskVar* GetItem(int index, bool grow);
    virtual TeskVar* GetItemList();
    virtual void Copy(TeskVar* other, bool withName = true) = 0;

    virtual void SetValInt(int32_t value, const char* constantName = nullptr);
    virtual void SetValFloat(float value);
    virtual void SetValString(const char* text);
    virtual int32_t GetValInt();
    virtual float GetValFloat();
    virtual TeskString GetValString() = 0;

    virtual void SetClass(TeskClass* pClass);
    virtual TeskClass* GetClass();
    virtual void SetPointer(TeskVar* target);
    virtual TeskVarClass* GetPointer();

    // 0, or the error that stops the operation (a text past the longest string).
    virtual int Add(TeskVar* left, TeskVar* right);
    virtual void Sub(TeskVar* left, TeskVar* right);
    virtual void Mul(TeskVar* left, TeskVar* right);
    virtual int Div(TeskVar* left, TeskVar* right);
    virtual int Modulo(TeskVar* left, TeskVar* right);
    virtual void Power(TeskVar* left, TeskVar* right);
    virtual bool Lo(TeskVar* left, TeskVar* right);
    virtual bool Hi(TeskVar* left, TeskVar* right);
    virtual bool Ls(TeskVar* left, TeskVar* right);
    virtual bool Hs(TeskVar* left, TeskVar* right);
    virtual bool Eq(TeskVar* left, TeskVar* right);
    virtual bool Ne(TeskVar* left, TeskVar* right);
    virtual void And(TeskVar* left, TeskVar* right);
    virtual void Or(TeskVar* left, TeskVar* right);
    virtual void XOr(TeskVar* left, TeskVar* right);
    virtual void ASR(TeskVar* left, TeskVar* right);
    virtual void SR(TeskVar* left, TeskVar* right);
    virtual void SL(TeskVar* left, TeskVar* right);
    virtual void Neg();
    virtual void Not();
    virtual void Inc();
    virtual void Dec();
    // The header record of a saved state (the base writes it), then the value record.
    virtual bool Save0State(TeskStateFile& file);
    virtual bool Save1State(TeskStateFile& file) = 0;
    virtual void Maj(void* user, bool flag);

    int GetType(int mode = 0) const
    {
        int type = m_type.GetType();
        if (type == TeskTypClass && mode == 1)
            return TeskTypPointer;
        if (type == TeskTypClass && mode == 2)
            return TeskTypIntrinsic;
        return type;
    }
    TeskTypResult GetTypResult(int mode = 0) const;
    // The type as it is, without a copy.
    const TeskTypResult& GetTypeRef() const { return m_type; }
    void SetType(const TeskTypResult& type) { m_type = type; }
    int GetInit() const { return m_type.Eq(TeskTypClass) ? static_cast<int>(TeskDefined) : m_binit; }
    // Inline for the usual case, a variable that is not an instance made defined or undefined.
    void SetInit(int state)
    {
        if (state != TeskDefinedWithInstances && !m_type.Eq(TeskTypClass))
            m_binit = state;
        else
            SetInitWalk(state);
    }
    // The defined state as a saved state gives it, without the walk of SetInit.
    void SetDefinedState(int state) { m_binit = state; }
    // The defined state as it is kept: GetInit of every variable but an instance.
    int GetDefinedState() const { return m_binit; }
    const TeskString& GetName() const { return m_nameToken != nullptr ? m_nameToken->GetString() : m_name; }
    void SetName(const char* name);
    void SetName(const TeskString& name);
    // The name as a token, made when first asked for; from then on its text and positions are
    // the variable's.
    TeskToken* GetToken();
    TeskVarName GetVarName() const
    {
        return m_nameToken != nullptr ? TeskVarName(m_nameToken) : TeskVarName(m_name, m_start, m_end);
    }
    TeskVar* GetNext() { return m_next; }
    void AddNext(TeskVar* var);
    void SetNextRaw(TeskVar* next) { m_next = next; }
    void SetVal(TeskVar* other);
    void SetStatic(bool isStatic) { m_bStatic = isStatic; }
    bool IsStatic() const { return m_bStatic; }
    void SetPrivate(int level) { m_private = level; }
    int GetPrivate() const { return m_private; }
    bool IsPrivate(int level) const { return m_private >= level; }
    void SetUniqNum(int32_t n)
    {
        TESK_ASSERT(n != 0);
        m_uniqNum = n;
    }
    int32_t GetUniqNum() const { return m_uniqNum; }
    TeskVarKind GetKind() const { return m_kind; }
    static int32_t NextUniqNum();
    // Identity numbers read back or set by the game keep the counter above them, so that no
    // later instance gets one of them again.
    static void RaiseUniqNum(int32_t used);
    void SetUserPtr(void* user);
    void* GetUserPtr() const { return m_userPtr; }
    bool IsElemOfClass(const char* name);
    TeskVar* GetStaticVar();
    void SetOwner(TeskVarClass* owner) { m_owner = owner; }
    // Reads a variable list of a saved state into a new list (deleting what list held).
    static bool RestoreState(FILE* file, TeskVar*& list);
    void SetInitExpr(TeskInstr* expr) { m_initExpr = expr; }
    TeskInstr* GetInitExpr() { return m_initExpr; }
    void SetLimExpr(TeskInstr* expr) { m_limExpr = expr; }
    TeskInstr* GetLimExpr() { return m_limExpr; }

    // An unnamed value of a type (Create for a type without a class), in one call for the
    // scalar kinds that expressions make at every step.
    static TeskVar* CreateValue(int type);
    // A variable of a type without a class: in one call for the scalar kinds.
    static TeskVar* CreateNamed(const TeskVarName& name, const TeskTypResult& type);

protected:
    TeskVar(const TeskVarName& name, const TeskTypResult& type)
        : m_name(name.text), m_start(name.start), m_end(name.end), m_type(type)
    {
    }
    // The same, named after a token without a name made for it first.
    TeskVar(const TeskToken& name, const TeskTypResult& type)
        : m_name(name.GetString()), m_start(name.GetStart()), m_end(name.GetEnd()), m_type(type)
    {
    }
    // What Create and Copy with the name give a new variable of the other's kind: its name,
    // type, defined state, user pointer and unique number (the value is the kind's to copy).
    struct CopyOfValue {};
    TeskVar(const TeskVar& other, CopyOfValue tag) : TeskVar(other, tag, other.GetName()) {}
    // The same under another name; the positions stay the other's.
    TeskVar(const TeskVar& other, CopyOfValue, const TeskString& name)
        : m_name(name), m_start(other.m_nameToken != nullptr ? other.m_nameToken->GetStart() : other.m_start),
          m_end(other.m_nameToken != nullptr ? other.m_nameToken->GetEnd() : other.m_end), m_type(other.m_type),
          m_binit(other.m_binit), m_userPtr(other.m_userPtr), m_uniqNum(other.m_uniqNum)
    {
    }
    // A field made from the model of its layout (TeskFieldLayout): all of the model but the
    // links, which the layout sets, in one go.
    struct CopyOfModel {};
    TeskVar(const TeskVar& model, CopyOfModel)
        : m_name(model.m_name), m_start(model.m_start), m_end(model.m_end), m_type(model.m_type),
          m_binit(model.m_binit), m_userPtr(model.m_userPtr), m_bStatic(model.m_bStatic), m_private(model.m_private),
          m_uniqNum(model.m_uniqNum), m_kind(model.m_kind)
    {
    }
    // Becomes what that constructor makes of the model, its links and value left (TakeValue of
    // its kind).
    void TakeModel(const TeskVar& model)
    {
        if (m_nameToken != nullptr)
        {
            delete m_nameToken;
            m_nameToken = nullptr;
        }
        // Mostly the model's characters already.
        if (!m_name.Shares(model.m_name))
            m_name = model.m_name;
        TakeStateButName(model);
        m_bStatic = model.m_bStatic;
        m_private = model.m_private;
        m_initExpr = nullptr;
        m_limExpr = nullptr;
    }
    // What a copy of the other takes of it but its value and name: the name's positions, type,
    // defined state, user pointer and unique number.
    void TakeStateButName(const TeskVar& other)
    {
        m_start = other.m_nameToken != nullptr ? other.m_nameToken->GetStart() : other.m_start;
        m_end = other.m_nameToken != nullptr ? other.m_nameToken->GetEnd() : other.m_end;
        m_type = other.m_type;
        m_binit = other.m_binit;
        m_userPtr = other.m_userPtr;
        m_uniqNum = other.m_uniqNum;
    }
    // The kinds that copies are made of at every step (scalars, references) copy themselves
    // in one go, as Create and Copy with the name would; the others answer null.
    virtual TeskVar* CloneValue() const { return nullptr; }
    void CopyBase(TeskVar* other, bool withName);
    void SetVarName(const TeskVarName& name);
    // SetInit past its usual case: the instance an empty reference gets, the fields of an instance.
    void SetInitWalk(int state);
    // CreateCopy for the kinds without a copy of their own in one go.
    static TeskVar* CreateCopyOfModel(TeskVar* model);
    // Deletes the variables after this one in its list.
    void DeleteRest();

    // Values are made and copied several times per step: of the token they are named after they
    // keep its text and position, and make a token only for whoever asks for one.
    TeskString m_name;                // the name
    int m_start = 0;                  // position of the name in the source
    int m_end = 0;
    TeskToken* m_nameToken = nullptr; // the name as a token, once asked for (owned)
    TeskVar* m_next = nullptr;        // the next variable of a list (owned)
    TeskTypResult m_type;             // the type
    int m_binit = TeskUndefined;      // a TeskInitState
    TeskVarClass* m_owner = nullptr;  // the instance a field belongs to
    void* m_userPtr = nullptr;        // the game object bound to the value
    bool m_bStatic = false;           // a static field
    int m_private = TeskPublic;       // a TeskProtection
    TeskInstr* m_initExpr = nullptr;  // initialiser of a field (not owned)
    TeskInstr* m_limExpr = nullptr;   // array-limit expressions of a field (not owned)
    int32_t m_uniqNum = 0;            // the number by which compiled code finds the variable
    TeskVarKind m_kind = TeskVarKind::Other; // the kind of the object

    friend class TeskVarClass;
    friend class TeskFieldLayout;
};

class TeskVarInt final : public TeskVar
{
public:
    TeskVarInt(const TeskVarName& name) : TeskVar(name, TeskTypResult(TeskTypInt)) { m_kind = TeskVarKind::Int; }
    // A parameter at every call: named after its token.
    explicit TeskVarInt(const TeskToken& name) : TeskVar(name, TeskTypResult(TeskTypInt)) { m_kind = TeskVarKind::Int; }
    TeskVarInt(const TeskVarInt& other, CopyOfValue tag)
        : TeskVar(other, tag), m_val(other.m_val), m_defnum(other.m_defnum)
    {
        m_kind = TeskVarKind::Int;
    }
    TeskVarInt(const TeskVarInt& model, CopyOfModel tag) : TeskVar(model, tag), m_val(model.m_val) {}
    void TakeValue(const TeskVarInt& model)
    {
        m_val = model.m_val;
        m_defnum = model.m_defnum;
    }
    TeskVar* CloneValue() const override { return new TeskVarInt(*this, CopyOfValue()); }
    void Copy(TeskVar* other, bool withName = true) override;
    void SetValInt(int32_t value, const char* constantName = nullptr) override;
    void SetValFloat(float value) override;
    int32_t GetValInt() override { return m_val; }
    float GetValFloat() override { return static_cast<float>(m_val); }
    TeskString GetValString() override;
    const TeskString& GetConstantName() const { return m_defnum; }
    bool Save0State(TeskStateFile& file) override;
    bool Save1State(TeskStateFile& file) override;

    int Add(TeskVar* left, TeskVar* right) override;
    void Sub(TeskVar* left, TeskVar* right) override;
    void Mul(TeskVar* left, TeskVar* right) override;
    int Div(TeskVar* left, TeskVar* right) override;
    int Modulo(TeskVar* left, TeskVar* right) override;
    void Power(TeskVar* left, TeskVar* right) override;
    bool Lo(TeskVar* left, TeskVar* right) override;
    bool Hi(TeskVar* left, TeskVar* right) override;
    bool Ls(TeskVar* left, TeskVar* right) override;
    bool Hs(TeskVar* left, TeskVar* right) override;
    bool Eq(TeskVar* left, TeskVar* right) override;
    bool Ne(TeskVar* left, TeskVar* right) override;
    void And(TeskVar* left, TeskVar* right) override;
    void Or(TeskVar* left, TeskVar* right) override;
    void XOr(TeskVar* left, TeskVar* right) override;
    void ASR(TeskVar* left, TeskVar* right) override;
    void SR(TeskVar* left, TeskVar* right) override;
    void SL(TeskVar* left, TeskVar* right) override;
    void Neg() override;
    void Not() override;
    void Inc() override;
    void Dec() override;

    // The integer operator on the two values' integers: 0, or the error (the value unchanged).
    int Operate(int op, TeskVar* left, TeskVar* right);
    // The value as an operation stores it: defined, the name of a constant kept.
    void Store(int32_t value)
    {
        m_val = value;
        m_binit = TeskDefined;
    }
    // What SetVal from an unnamed integer without a constant name leaves: its value and state.
    void StoreResult(int32_t value, int state)
    {
        m_val = value;
        m_defnum.Empty();
        m_binit = state;
    }
    // The value, state and constant name it had, put back.
    void RestoreValue(int32_t value, int state, const TeskString& constantName)
    {
        m_val = value;
        m_binit = state;
        m_defnum = constantName;
    }
    // Becomes what CreateCopy(other) makes, in place, where this is a plain value (no name
    // token, list, owner or field settings): false, unchanged, where it is more.
    bool BecomeCopyOf(const TeskVarInt& other)
    {
        if (m_nameToken != nullptr || m_next != nullptr || m_owner != nullptr || m_bStatic || m_private != TeskPublic ||
            m_initExpr != nullptr || m_limExpr != nullptr)
            return false;
        m_name = other.GetName();
        TakeStateButName(other);
        m_val = other.m_val;
        m_defnum = other.m_defnum;
        return true;
    }

private:
    int32_t m_val = 0;   // the value
    TeskString m_defnum; // name of the named constant it was set from, usually empty
};

inline TeskVar* TeskVar::CreateCopy(TeskVar* model)
{
    if (model->GetKind() == TeskVarKind::Int)
        return new TeskVarInt(*static_cast<TeskVarInt*>(model), CopyOfValue());
    if (TeskVar* copy = model->CloneValue())
        return copy;
    return CreateCopyOfModel(model);
}

class TeskVarFloat final : public TeskVar
{
public:
    TeskVarFloat(const TeskVarName& name) : TeskVar(name, TeskTypResult(TeskTypFloat)) { m_kind = TeskVarKind::Float; }
    TeskVarFloat(const TeskVarFloat& other, CopyOfValue tag) : TeskVar(other, tag) { m_kind = TeskVarKind::Float; }
    TeskVarFloat(const TeskVarFloat& model, CopyOfModel tag) : TeskVar(model, tag), m_val(model.m_val) {}
    void TakeValue(const TeskVarFloat& model)
    {
        m_val = model.m_val;
    }
    // What SetVal from a float leaves: its value and state.
    void StoreResult(float value, int state)
    {
        m_val = value;
        m_binit = state;
    }
    TeskVar* CloneValue() const override;
    void Copy(TeskVar* other, bool withName = true) override;
    void SetValInt(int32_t value, const char* constantName = nullptr) override;
    void SetValFloat(float value) override;
    int32_t GetValInt() override { return TeskFloatToInt(m_val); }
    float GetValFloat() override { return m_val; }
    TeskString GetValString() override;
    bool Save1State(TeskStateFile& file) override;

    int Add(TeskVar* left, TeskVar* right) override;
    void Sub(TeskVar* left, TeskVar* right) override;
    void Mul(TeskVar* left, TeskVar* right) override;
    int Div(TeskVar* left, TeskVar* right) override;
    int Modulo(TeskVar* left, TeskVar* right) override;
    void Power(TeskVar* left, TeskVar* right) override;
    bool Lo(TeskVar* left, TeskVar* right) override;
    bool Hi(TeskVar* left, TeskVar* right) override;
    bool Ls(TeskVar* left, TeskVar* right) override;
    bool Hs(TeskVar* left, TeskVar* right) override;
    bool Eq(TeskVar* left, TeskVar* right) override;
    bool Ne(TeskVar* left, TeskVar* right) override;
    void Neg() override;
    void Inc() override;
    void Dec() override;

private:
    void Store(float value);

    float m_val = 0.0f; // the value
};

class TeskVarBoolean final : public TeskVar
{
public:
    TeskVarBoolean(const TeskVarName& name) : TeskVar(name, TeskTypResult(TeskTypBoolean)) { m_kind = TeskVarKind::Boolean; }
    // An unnamed value, defined: the truth of a comparison.
    explicit TeskVarBoolean(bool value) : TeskVar(TeskVarName(), TeskTypResult(TeskTypBoolean)), m_val(value)
    {
        m_kind = TeskVarKind::Boolean;
        m_binit = TeskDefined;
    }
    TeskVarBoolean(const TeskVarBoolean& other, CopyOfValue tag) : TeskVar(other, tag) { m_kind = TeskVarKind::Boolean; }
    TeskVarBoolean(const TeskVarBoolean& model, CopyOfModel tag) : TeskVar(model, tag), m_val(model.m_val) {}
    void TakeValue(const TeskVarBoolean& model)
    {
        m_val = model.m_val;
    }
    // What SetVal from a truth leaves: its value and state.
    void StoreResult(bool value, int state)
    {
        m_val = value;
        m_binit = state;
    }
    TeskVar* CloneValue() const override;
    void Copy(TeskVar* other, bool withName = true) override;
    void SetValInt(int32_t value, const char* constantName = nullptr) override;
    void SetValFloat(float value) override;
    int32_t GetValInt() override { return m_val ? 1 : 0; }
    float GetValFloat() override { return m_val ? 1.0f : 0.0f; }
    TeskString GetValString() override;
    bool Save1State(TeskStateFile& file) override;

    void And(TeskVar* left, TeskVar* right) override;
    void Or(TeskVar* left, TeskVar* right) override;
    void XOr(TeskVar* left, TeskVar* right) override;
    void Not() override;
    bool Eq(TeskVar* left, TeskVar* right) override;
    bool Ne(TeskVar* left, TeskVar* right) override;

private:
    bool m_val = false; // the value
};

class TeskVarString final : public TeskVar
{
public:
    TeskVarString(const TeskVarName& name) : TeskVar(name, TeskTypResult(TeskTypString)) { m_kind = TeskVarKind::String; }
    TeskVarString(const TeskVarString& other, CopyOfValue tag) : TeskVar(other, tag) { m_kind = TeskVarKind::String; }
    TeskVarString(const TeskVarString& model, CopyOfModel tag) : TeskVar(model, tag), m_val(model.m_val) {}
    void TakeValue(const TeskVarString& model)
    {
        m_val = model.m_val;
    }
    TeskVar* CloneValue() const override;
    void Copy(TeskVar* other, bool withName = true) override;
    void SetValString(const char* text) override;
    // SetValString for a text at hand: the value shares its characters.
    void SetText(TeskString text)
    {
        m_val = std::move(text);
        m_binit = TeskDefined;
    }
    TeskString GetValString() override;
    // The value that GetValString gives, in place; null where the text is the state's word.
    const TeskString* DefinedText() const
    {
        return m_binit == TeskUndefined || m_binit == TeskNotANumber ? nullptr : &m_val;
    }
    bool Save1State(TeskStateFile& file) override;

    int Add(TeskVar* left, TeskVar* right) override;
    bool Lo(TeskVar* left, TeskVar* right) override;
    bool Hi(TeskVar* left, TeskVar* right) override;
    bool Ls(TeskVar* left, TeskVar* right) override;
    bool Hs(TeskVar* left, TeskVar* right) override;
    bool Eq(TeskVar* left, TeskVar* right) override;
    bool Ne(TeskVar* left, TeskVar* right) override;

private:
    TeskString m_val; // the value
};

// What GetValString gives, read in place from a defined string, otherwise made into room.
inline const TeskString& TeskTextOf(TeskVar* var, TeskString& room)
{
    if (var->GetKind() == TeskVarKind::String)
        if (const TeskString* text = static_cast<TeskVarString*>(var)->DefinedText())
            return *text;
    room = var->GetValString();
    return room;
}

// SetValString for a text at hand: a string variable shares the characters instead of copying them.
inline void TeskSetValText(TeskVar* var, TeskString text)
{
    if (var->GetKind() == TeskVarKind::String)
        static_cast<TeskVarString*>(var)->SetText(std::move(text));
    else
        var->SetValString(text);
}

// The fields of a class laid out once, for a class whose own fields are all numbers, truths
// and strings: an instance gets them in one block of slots of one size, copied from the
// layout's models, and deletes them in place by their kinds. An instance keeps the layout it
// was made with (counted): a plan checks that layout once instead of each field at every call.
class TeskFieldLayout
{
public:
    // Room of one field of a scalar kind.
    static constexpr size_t kSlot = std::max({sizeof(TeskVarInt), sizeof(TeskVarFloat), sizeof(TeskVarBoolean),
                                              sizeof(TeskVarString)});
    // The layout of the class's own fields, counted once for the caller; null where one of
    // them is of another kind or has dimensions.
    static TeskFieldLayout* Make(TeskClass* pClass);
    void Hold() { m_refs++; }
    void Drop()
    {
        if (--m_refs == 0)
            delete this;
    }
    int Count() const { return static_cast<int>(m_models.size()); }
    // Tells layouts apart that took the same address one after the other.
    uint32_t Serial() const { return m_serial; }
    // A field not static has an initialiser, which every instance runs.
    bool Initialises() const { return m_initialises; }
    // The field of that place in a block of the layout.
    static TeskVar* Slot(TeskVar* block, int place)
    {
        return reinterpret_cast<TeskVar*>(reinterpret_cast<char*>(block) + static_cast<size_t>(place) * kSlot);
    }
    // The fields of an instance owned by owner, linked, in a block of their own (null: none).
    TeskVar* MakeFields(TeskVarClass* owner);
    // Deletes the fields of a block that MakeFields made, in place. Where the values' memory
    // keeps freed blocks, the layout keeps the block as it is instead, and the next instance
    // gives its fields the models' state again (fewer stores than making them).
    void DeleteFields(TeskVar* block);

private:
    // Blocks kept, at most: enough for the instances a loop makes and drops at each
    // iteration, few enough that the values they may still hold matter little.
    static constexpr size_t kSpare = 16;

    TeskFieldLayout() = default;
    ~TeskFieldLayout();
    void Destroy(TeskVar* block) const;

    std::vector<TeskVar*> m_models; // the fields as an instance gets them, by place (owned)
    std::vector<TeskVar*> m_spare;  // blocks of deleted instances, to be made models again
    bool m_initialises = false;
    int m_refs = 1;
    uint32_t m_serial = 0; // see Serial
};

// An instance of a class, or the body of an array: shared by the references to it.
class TeskVarClass : public TeskVar
{
public:
    TeskVarClass(const TeskVarName& name, const TeskTypResult& type);
    ~TeskVarClass() override;

    void Copy(TeskVar* other, bool withName = true) override;
    TeskString GetValString() override;
    TeskClass* GetClass() override { return m_pClass; }
    void SetClass(TeskClass* pClass) override;
    TeskVarClass* GetPointer() override { return this; }
    void SetIdent(int32_t ident) override;
    int32_t GetIdent() const { return m_ident; }
    void ConstructorSet() override { m_bConstructor = true; }
    bool IsConstructed() const { return m_bConstructor; }
    TeskVar* GetItem(const char* name) override;
    TeskVar* GetItemRef(int ident, const TeskString& name, const TeskClass* owner) override;
    TeskVar* GetItem(int index, bool grow) override;
    // GetItem of an element already reached (an array body), inline; null for the others.
    TeskVar* ReachedItem(int index) const
    {
        int limit = m_type.GetLimite();
        return index >= 0 && static_cast<size_t>(index) < m_items.size() && (limit < 0 || index < limit)
                   ? m_items[static_cast<size_t>(index)]
                   : nullptr;
    }
    // GetItem growing the body, with before the elements it had where it grew (SIZE_MAX where
    // it did not); DropItemsFrom deletes those from count on, as they were before (elements are
    // only ever appended).
    inline TeskVar* GrowItem(int index, size_t& before);
    void DropItemsFrom(size_t count);
    TeskVar* GetItemList() override { return m_pVar; }
    void SetItemList(TeskVar* list);
    TeskVarClass* GetParentPart() { return m_pParent; }
    void SetParentPart(TeskVarClass* part);
    bool IsParentPart() const { return m_bParentPart; }
    bool Eq(TeskVar* left, TeskVar* right) override;
    bool Ne(TeskVar* left, TeskVar* right) override;
    bool Save1State(TeskStateFile& file) override;
    void Maj(void* user, bool flag) override;

    void IncrementUse() { m_cptUse++; }
    void DecrementUse();
    int GetUseCount() const { return m_cptUse; }
    static TeskVarClass* Find(int32_t ident);
    static TeskVarClass* GetFirst();
    TeskVarClass* GetNextInstance() { return m_exNext; }
    // An instance of the class whose own fields are left to the caller (a saved state fills
    // them); the parent parts are made as usual.
    static TeskVarClass* MakeEmpty(const TeskVarName& name, const TeskTypResult& type);
    // The layout the fields were made by, where they are in one block (see TeskFieldLayout).
    const TeskFieldLayout* GetLayout() const { return m_layout; }
    // GetItemList without the virtual call.
    TeskVar* GetFields() const { return m_pVar; }

private:
    struct NoFields {};
    TeskVarClass(const TeskVarName& name, const TeskTypResult& type, NoFields);
    void Link();
    void MakeParentPart(const TeskTypResult& type);
    void BuildFields();
    // Deletes the fields or elements, leaving none.
    void FreeFields();
    // GetItem; before, where given, receives the elements there were where it grew the body.
    TeskVar* ItemAt(int index, bool grow, size_t* before);
    // GrowItem past its usual case.
    TeskVar* GrowItemAt(int index, size_t& before);
    // The last release: the destructor method, then the deletion.
    void Release();
    void AppendFields(TeskString& text);

    TeskVarClass* m_exNext = nullptr; // next instance of the class-wide list
    TeskVarClass* m_exPrev = nullptr; // previous instance of the class-wide list
    TeskClass* m_pClass = nullptr;    // the class; null for an array body
    TeskVarClass* m_pParent = nullptr; // the part holding the inherited fields (owned)
    TeskVar* m_pVar = nullptr;        // fields of this level, or the elements of a body (owned)
    std::vector<TeskVar*> m_items;    // the elements of m_pVar by index, as far as reached
    TeskFieldLayout* m_layout = nullptr; // the layout whose block m_pVar is, or null (counted)
    int m_cptUse = 0;                 // number of references to this instance
    int32_t m_ident = 0;              // identity number, 0 for an intrinsic instance
    bool m_bConstructor = false;      // a constructor has run on the instance
    bool m_bParentPart = false;       // the inherited part of another instance, owned by it
};

// Inline: every read and store through a field finds the field so.
inline TeskVar* TeskVarClass::GetItemRef(int ident, const TeskString& name, const TeskClass* owner)
{
    for (TeskVarClass* part = this; part != nullptr; part = part->m_pParent)
    {
        if (owner != nullptr && part->m_pClass != owner)
            continue;
        for (TeskVar* p = part->m_pVar; p != nullptr; p = p->GetNext())
            if (p->GetUniqNum() == ident && p->GetName() == name)
                return p;
    }
    return nullptr;
}

// A reference to an instance, or the null literal.
class TeskVarPointer : public TeskVar
{
public:
    // Made for every declaration and every "new": inline.
    TeskVarPointer(const TeskVarName& name, const TeskTypResult& type) : TeskVar(name, type), m_pClass(type.GetClass())
    {
        int id = type.GetType();
        TESK_ASSERT(id == TeskTypPointer || id == TeskTypNullPointer || id == TeskTypClass || id == TeskTypIntrinsic);
        if (id != TeskTypNullPointer)
            m_type.SetType(TeskTypPointer);
    }
    TeskVarPointer(const TeskVarPointer& other, CopyOfValue tag);
    // CreateCopy of the other and SetName, SetUniqNum in one go: the reference a method call's
    // frame gives its object.
    TeskVarPointer(const TeskVarPointer& other, const TeskString& name, int32_t ident);
    ~TeskVarPointer() override;
    TeskVar* CloneValue() const override;

    void Copy(TeskVar* other, bool withName = true) override;
    TeskString GetValString() override;
    void SetPointer(TeskVar* target) override;
    // SetPointer of an empty reference of the instance's class to an instance just made, which
    // nothing refers to yet ("new"): the same result without its tests.
    void HoldNew(TeskVarClass* instance);
    TeskVarClass* GetPointer() override { return m_pVarClass; }
    int32_t GetIdent() const { return m_pVarClass != nullptr ? m_pVarClass->GetIdent() : 0; }
    TeskClass* GetClass() override;
    void SetClass(TeskClass* pClass) override;
    void SetIdent(int32_t ident) override;
    void ConstructorSet() override
    {
        if (m_pVarClass != nullptr)
            m_pVarClass->ConstructorSet();
    }
    TeskVar* GetItem(const char* name) override;
    TeskVar* GetItemRef(int ident, const TeskString& name, const TeskClass* owner) override;
    TeskVar* GetItemList() override;
    bool Eq(TeskVar* left, TeskVar* right) override;
    bool Ne(TeskVar* left, TeskVar* right) override;
    bool Save1State(TeskStateFile& file) override;
    void Maj(void* user, bool flag) override;

private:
    TeskVarClass* m_pVarClass = nullptr; // the target (a counted reference)
    TeskClass* m_pClass = nullptr;       // the class (not owned)
};

// An array variable: a reference to an array body.
class TeskVarArray : public TeskVar
{
public:
    TeskVarArray(const TeskVarName& name, const TeskTypResult& type);
    ~TeskVarArray() override;

    void Copy(TeskVar* other, bool withName = true) override;
    TeskString GetValString() override;
    void SetPointer(TeskVar* target) override;
    TeskVarClass* GetPointer() override { return m_pInstance; }
    TeskVar* GetItemList() override;
    TeskVar* GetItem(int index, bool grow) override;
    bool Save1State(TeskStateFile& file) override;

private:
    TeskVarClass* m_pInstance = nullptr; // the body (a counted reference)
};

[[gnu::always_inline]] inline TeskVar* TeskVar::CreateNamed(const TeskVarName& name, const TeskTypResult& type)
{
    switch (type.GetType())
    {
    case TeskTypInt: return new TeskVarInt(name);
    case TeskTypFloat: return new TeskVarFloat(name);
    case TeskTypBoolean: return new TeskVarBoolean(name);
    case TeskTypString: return new TeskVarString(name);
    default: return Create(name, type);
    }
}

// Inline: a loop filling an array in order grows it at every store.
inline TeskVar* TeskVarClass::GrowItem(int index, size_t& before)
{
    // The usual growth, of a loop filling the array in order: one element just past the last,
    // at the end of the list.
    size_t reached = m_items.size();
    int limit = m_type.GetLimite();
    if (reached > 0 && static_cast<size_t>(index) == reached && index <= TeskMaxArraySize &&
        (limit < 0 || index < limit) && m_items.back()->GetNext() == nullptr)
    {
        TeskVar* item = CreateNamed(TeskVarName(), m_type.GetTypElem());
        m_items.back()->SetNextRaw(item);
        m_items.push_back(item);
        before = reached;
        return item;
    }
    return GrowItemAt(index, before);
}

inline TeskVar* TeskVar::CreateValue(int type)
{
    switch (type)
    {
    case TeskTypInt: return new TeskVarInt(TeskVarName());
    case TeskTypFloat: return new TeskVarFloat(TeskVarName());
    case TeskTypBoolean: return new TeskVarBoolean(TeskVarName());
    case TeskTypString: return new TeskVarString(TeskVarName());
    default: return Create(TeskVarName(), TeskTypResult(type));
    }
}

inline int TeskIntOperate(int op, int32_t a, int32_t b, int32_t& result)
{
    uint32_t ua = static_cast<uint32_t>(a);
    uint32_t ub = static_cast<uint32_t>(b);
    switch (op)
    {
    case ID_ADD: result = static_cast<int32_t>(ua + ub); return 0;
    case ID_SUB: result = static_cast<int32_t>(ua - ub); return 0;
    case ID_MUL: result = static_cast<int32_t>(ua * ub); return 0;
    case ID_DIV:
        if (b == 0)
            return TeskErrZeroDiv;
        // The one quotient outside the range wraps to itself, as the processor would have it.
        result = a == INT32_MIN && b == -1 ? INT32_MIN : a / b;
        return 0;
    case ID_MODULO:
        if (b == 0)
            return TeskErrZeroDiv;
        result = b == -1 ? 0 : a % b;
        return 0;
    case ID_POWER: result = TeskFloatToInt(std::pow(static_cast<double>(a), static_cast<double>(b))); return 0;
    case ID_AND: result = a & b; return 0;
    case ID_OR: result = a | b; return 0;
    case ID_XOR: result = a ^ b; return 0;
    case ID_ASR: result = a >> (b & 31); return 0;
    case ID_SR:
        // A positive count clears the sign bit first.
        result = b <= 0 ? a >> (b & 31) : static_cast<int32_t>((ua & 0x7FFFFFFFu) >> (b & 31));
        return 0;
    case ID_SL: result = static_cast<int32_t>(ua << (b & 31)); return 0;
    default: return -1;
    }
}
