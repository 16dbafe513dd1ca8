// The variable base class: its factories, list handling, unique numbers and value copying.
#include "Tesk/TeskVar.h"

#include "Tesk/TeskAssert.h"
#include "Tesk/TeskClass.h"
#include "Tesk/TeskSharedState.h"

#include <climits>
#include <cmath>

namespace
{
// Unique numbers start here: below it lie the field numbers of classes (1..8999).
constexpr int32_t kFirstUniqNum = 10000;

} // namespace

int32_t TeskFloatToInt(double value)
{
    // The cast is undefined for values an int32_t cannot hold, so they are caught first. The upper
    // bound is 2^31 itself, which a double holds exactly: 2147483647.5 passes and truncates to
    // 2147483647, while 2147483648.0 gives INT32_MIN.
    if (std::isnan(value) || value >= 2147483648.0 || value < -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

TeskVar* TeskVar::CreateCopyOfModel(TeskVar* model)
{
    // Mode 2 reports an instance as held by value, so Create makes a bare TeskVarClass. With the
    // plain type it would wrap the instance in a new reference, and Copy would then run on the
    // wrong kind of object.
    TeskVar* copy = Create(model->GetVarName(), model->GetTypResult(2));
    copy->Copy(model, true);
    return copy;
}

TeskToken* TeskVar::GetToken()
{
    if (m_nameToken == nullptr)
        m_nameToken = new TeskToken(m_name, TeskString(), m_start, m_end);
    return m_nameToken;
}

void TeskVar::SetVarName(const TeskVarName& name)
{
    m_name = name.text;
    m_start = name.start;
    m_end = name.end;
    // GetName and GetVarName read the token once it exists, so a rename that left it alone would
    // not show.
    if (m_nameToken != nullptr)
    {
        m_nameToken->SetString(name.text);
        m_nameToken->SetPos(name.start, name.end);
    }
}

// Freed values ---------------------------------------------------------------------------------

TeskVarPool::FreeBlock* TeskVarPool::s_free[TeskVarPool::kClasses] = {};

void TeskVar::DeleteRest()
{
    // Lists (an array's elements, a frame's variables) can be long: delete them without
    // recursion.
    TeskVar* p = m_next;
    m_next = nullptr;
    while (p != nullptr)
    {
        TeskVar* next = p->m_next;
        // The destructor deletes whatever still hangs on m_next. Without this cut, deleting p
        // would take the rest of the list with it and leave next dangling.
        p->m_next = nullptr;
        delete p;
        p = next;
    }
}

TeskVar* TeskVar::Create(const TeskToken* name, const TeskTypResult& type)
{
    return Create(TeskVarName(name), type);
}

// The object made does not always have the type asked for: a class gives a reference holding a new
// instance, and an array body gives an array variable holding the body. The result is null for a
// class type without a class, so callers that may pass one must check.
TeskVar* TeskVar::Create(const TeskVarName& name, const TeskTypResult& type)
{
    switch (type.GetType())
    {
    case TeskTypShort:
    case TeskTypInt:
        return new TeskVarInt(name);
    case TeskTypFloat:
        return new TeskVarFloat(name);
    case TeskTypBoolean:
        return new TeskVarBoolean(name);
    case TeskTypString:
        return new TeskVarString(name);
    case TeskTypArrayPointer:
        return new TeskVarArray(name, type);
    case TeskTypArrayBody:
    {
        TeskVarClass* body = new TeskVarClass(name, type);
        TeskVarArray* array = new TeskVarArray(name, type);
        array->SetPointer(body);
        // A body of arrays gets its element 0 made level by level.
        TeskVar* p = array;
        TeskTypResult t = type;
        // For a body of bodies of integers this runs twice: it makes item 0 of the outer body,
        // then item 0 of that one, which is an integer.
        while (t.Eq(TeskTypArrayBody))
        {
            // The element type lies inside t's own chain; this works because the assignment copies
            // it whole before freeing the old chain.
            t = t.GetTypElem();
            p = p->GetItem(0, true);
        }
        return array;
    }
    case TeskTypPointer:
    case TeskTypNullPointer:
        return new TeskVarPointer(name, type);
    case TeskTypClass:
    {
        TeskClass* pClass = type.GetClass();
        if (pClass == nullptr)
            return nullptr;
        // A descriptor built from a class already has TeskTypIntrinsic here. This catches one
        // whose id was set later, as SetType does no such conversion.
        if (pClass->IsIntrinsic())
            return new TeskVarClass(name, TeskTypResult(TeskTypIntrinsic, pClass));
        // A class instance is always reached through a reference.
        TeskVar* pointer = new TeskVarPointer(name, type);
        // The same descriptor serves both objects: the reference's constructor changes its own
        // type to TeskTypPointer, while the instance is given TeskTypClass.
        pointer->SetPointer(new TeskVarClass(name, type));
        return pointer;
    }
    case TeskTypIntrinsic:
        return type.GetClass() != nullptr ? new TeskVarClass(name, type) : nullptr;
    default:
        TESK_ASSERT(false && "no variable kind for this type");
        return nullptr;
    }
}

TeskVar* TeskVar::Create(const char* name, const TeskTypResult& type)
{
    return Create(TeskVarName(TeskString(name)), type);
}

TeskVar* TeskVar::Create(const TeskToken* name, int type)
{
    return Create(name, TeskTypResult(type));
}

TeskVar* TeskVar::Create(const char* name, int type, TeskClass* pClass)
{
    return Create(TeskVarName(TeskString(name)), type, pClass);
}

TeskVar* TeskVar::Create(const TeskVarName& name, int type, TeskClass* pClass)
{
    // An instance cannot be made without its class, but a reference can, so TeskTypPointer with a
    // null class passes.
    if ((type == TeskTypClass || type == TeskTypIntrinsic) && pClass == nullptr)
        return nullptr;
    TeskVar* var = Create(name, TeskTypResult(type, pClass));
    if (var != nullptr && type == TeskTypPointer)
        var->SetClass(pClass);
    return var;
}

TeskVar* TeskVar::Create(const char* name, TeskClass* pClass)
{
    return Create(name, TeskTypClass, pClass);
}

// Takes the name and type but not the value, state or unique number, unlike CreateCopy. Mode 2
// again keeps an instance from being wrapped in a reference.
TeskVar* TeskVar::Create(const TeskVar* model)
{
    return Create(model->GetVarName(), model->GetTypResult(2));
}

// Ignored rather than asserted, so an identity can be set on a variable without asking its kind;
// instances and references override it.
void TeskVar::SetIdent(int32_t) {}

TeskVar* TeskVar::GetItem(const char*)
{
    TESK_ASSERT(false && "GetItem by name on a kind without fields");
    return nullptr;
}

TeskVar* TeskVar::GetItemRef(int, const TeskString&, const TeskClass*)
{
    TESK_ASSERT(false && "GetItemRef on a kind without fields");
    return nullptr;
}

TeskVar* TeskVar::GetItem(int, bool)
{
    TESK_ASSERT(false && "GetItem by index on a kind without elements");
    return nullptr;
}

TeskVar* TeskVar::GetItemList()
{
    TESK_ASSERT(false && "GetItemList on a kind without fields");
    return nullptr;
}

// The value operations of the base: the compiler's type checks keep them unreachable.
#define TESK_NO_VALUE_OPERATION() TESK_ASSERT(false && "value operation on a kind that has none")

void TeskVar::SetValInt(int32_t, const char*) { TESK_NO_VALUE_OPERATION(); }
void TeskVar::SetValFloat(float) { TESK_NO_VALUE_OPERATION(); }
void TeskVar::SetValString(const char*) { TESK_NO_VALUE_OPERATION(); }
int32_t TeskVar::GetValInt()
{
    // The zero, false and null results of these stubs matter only where TESK_ASSERT lets execution
    // continue.
    TESK_NO_VALUE_OPERATION();
    return 0;
}
float TeskVar::GetValFloat()
{
    TESK_NO_VALUE_OPERATION();
    return 0.0f;
}
void TeskVar::SetClass(TeskClass*) { TESK_NO_VALUE_OPERATION(); }
TeskClass* TeskVar::GetClass()
{
    // A valid answer, unlike the stubs around it: null means the variable has no class, and
    // callers test for it.
    return nullptr;
}
void TeskVar::SetPointer(TeskVar*) { TESK_NO_VALUE_OPERATION(); }
TeskVarClass* TeskVar::GetPointer()
{
    TESK_NO_VALUE_OPERATION();
    return nullptr;
}
int TeskVar::Add(TeskVar*, TeskVar*)
{
    TESK_NO_VALUE_OPERATION();
    return 0;
}
void TeskVar::Sub(TeskVar*, TeskVar*) { TESK_NO_VALUE_OPERATION(); }
void TeskVar::Mul(TeskVar*, TeskVar*) { TESK_NO_VALUE_OPERATION(); }
int TeskVar::Div(TeskVar*, TeskVar*)
{
    TESK_NO_VALUE_OPERATION();
    return 0;
}
int TeskVar::Modulo(TeskVar*, TeskVar*)
{
    TESK_NO_VALUE_OPERATION();
    return 0;
}
void TeskVar::Power(TeskVar*, TeskVar*) { TESK_NO_VALUE_OPERATION(); }
bool TeskVar::Lo(TeskVar*, TeskVar*)
{
    TESK_NO_VALUE_OPERATION();
    return false;
}
bool TeskVar::Hi(TeskVar*, TeskVar*)
{
    TESK_NO_VALUE_OPERATION();
    return false;
}
bool TeskVar::Ls(TeskVar*, TeskVar*)
{
    TESK_NO_VALUE_OPERATION();
    return false;
}
bool TeskVar::Hs(TeskVar*, TeskVar*)
{
    TESK_NO_VALUE_OPERATION();
    return false;
}
bool TeskVar::Eq(TeskVar*, TeskVar*)
{
    TESK_NO_VALUE_OPERATION();
    return false;
}
bool TeskVar::Ne(TeskVar*, TeskVar*)
{
    TESK_NO_VALUE_OPERATION();
    return false;
}
void TeskVar::And(TeskVar*, TeskVar*) { TESK_NO_VALUE_OPERATION(); }
void TeskVar::Or(TeskVar*, TeskVar*) { TESK_NO_VALUE_OPERATION(); }
void TeskVar::XOr(TeskVar*, TeskVar*) { TESK_NO_VALUE_OPERATION(); }
void TeskVar::ASR(TeskVar*, TeskVar*) { TESK_NO_VALUE_OPERATION(); }
void TeskVar::SR(TeskVar*, TeskVar*) { TESK_NO_VALUE_OPERATION(); }
void TeskVar::SL(TeskVar*, TeskVar*) { TESK_NO_VALUE_OPERATION(); }
void TeskVar::Neg() { TESK_NO_VALUE_OPERATION(); }
void TeskVar::Not() { TESK_NO_VALUE_OPERATION(); }
void TeskVar::Inc() { TESK_NO_VALUE_OPERATION(); }
void TeskVar::Dec() { TESK_NO_VALUE_OPERATION(); }
// Does nothing instead of asserting, so it can be called on scalars and arrays; instances and
// references override it.
void TeskVar::Maj(void*, bool) {}

TeskTypResult TeskVar::GetTypResult(int mode) const
{
    // Copies the whole descriptor and then replaces the id, so the class and element chain
    // survive. An instance comes out as TeskTypPointer in mode 1 and as TeskTypIntrinsic in mode
    // 2; other types are unchanged.
    TeskTypResult result(m_type);
    result.SetType(GetType(mode));
    return result;
}

void TeskVar::SetInitWalk(int state)
{
    // The type is tested before GetPointer is called, as the base version of GetPointer asserts on
    // kinds that hold no target.
    if (state == TeskDefinedWithInstances && m_type.Eq(TeskTypPointer) && GetPointer() == nullptr &&
        GetClass() != nullptr)
    {
        // An empty reference gets an instance of its class; that one is only made defined, so
        // that a class with a field of its own type does not nest without end.
        TeskVarClass* instance = new TeskVarClass(GetVarName(), TeskTypResult(TeskTypClass, GetClass()));
        instance->SetInit(TeskDefined);
        SetPointer(instance);
    }
    // The state with instances is a request to this walk and is stored as plain TeskDefined.
    m_binit = state == TeskDefinedWithInstances ? TeskDefined : state;
    if (!m_type.Eq(TeskTypClass))
        return;
    // Inherited fields live in separate parent parts, so each level is visited. The cast relies on
    // TeskTypClass being the type of TeskVarClass objects alone; references turn theirs into
    // TeskTypPointer.
    for (TeskVarClass* part = static_cast<TeskVarClass*>(this); part != nullptr; part = part->GetParentPart())
        for (TeskVar* field = part->GetItemList(); field != nullptr; field = field->GetNext())
        {
            field->SetInit(state);
            // The owner is the part of this level, not the whole instance, so GetStaticVar looks
            // in the class that holds the field.
            field->m_owner = part;
        }
}

void TeskVar::SetName(const char* name)
{
    // The source positions stay as they were; SetVarName is the one that replaces them too.
    m_name = name;
    if (m_nameToken != nullptr)
        m_nameToken->SetString(name);
}

void TeskVar::SetName(const TeskString& name)
{
    m_name = name;
    if (m_nameToken != nullptr)
        m_nameToken->SetString(name);
}

void TeskVar::AddNext(TeskVar* var)
{
    // Walks to the end on every call, so the cost grows with the list. The list owns var from here
    // on, and var must not be in it already, or the chain would become a loop.
    TeskVar* p = this;
    while (p->m_next != nullptr)
        p = p->m_next;
    p->m_next = var;
}

void TeskVar::SetVal(TeskVar* other)
{
    // The source's type picks the setter, and this variable's own override converts: an integer
    // stored into a float arrives through SetValInt.
    switch (other->GetType())
    {
    case TeskTypBoolean:
        SetValInt(other->GetValInt());
        break;
    case TeskTypInt:
        SetValInt(other->GetValInt(), static_cast<TeskVarInt*>(other)->GetConstantName());
        break;
    case TeskTypFloat:
        SetValFloat(other->GetValFloat());
        break;
    case TeskTypString:
        TeskSetValText(this, other->GetValString());
        break;
    case TeskTypPointer:
    case TeskTypNullPointer:
    case TeskTypArrayPointer:
        // An instance held by value takes the value of the instance the reference designates.
        if (m_type.Eq(TeskTypClass))
        {
            // An empty reference leaves the fields as they were.
            if (other->GetPointer() != nullptr)
                Copy(other->GetPointer(), false);
            break;
        }
        // Shares the target instead of copying it: afterwards both variables refer to the same
        // instance or array body.
        SetPointer(other->GetPointer());
        break;
    case TeskTypClass:
        Copy(other, false);
        break;
    default:
        TESK_ASSERT(false && "SetVal from a kind without a value");
    }
    // Must come last, because setters may mark the variable defined, as SetText does. A value
    // taken from an undefined variable has to end up undefined.
    m_binit = other->m_binit;
}

int32_t TeskVar::NextUniqNum()
{
    // A saved state may have raised the counter to the largest number: it starts again low
    // rather than overflow.
    int32_t& counter = TeskShared().identCounter;
    // From 0 the increment gives 1, which is below the start, so the first number is 10000 and the
    // next 10001. At INT32_MAX the first test short-circuits, so the increment that would overflow
    // is not run.
    if (counter >= INT32_MAX || ++counter < kFirstUniqNum)
        counter = kFirstUniqNum;
    return counter;
}

void TeskVar::RaiseUniqNum(int32_t used)
{
    // The counter is raised but not lowered: at 10005, a used number of 20000 makes the next one
    // 20001, while 300 changes nothing.
    int32_t& counter = TeskShared().identCounter;
    if (used > counter)
        counter = used;
}

void TeskVar::SetUserPtr(void* user)
{
    m_userPtr = user;
    // The instance a reference designates is bound as well, so the pointer is found through other
    // references to it.
    if (m_type.Eq(TeskTypPointer) && GetPointer() != nullptr)
        GetPointer()->SetUserPtr(user);
}

bool TeskVar::IsElemOfClass(const char* name)
{
    int type = GetType();
    if (type != TeskTypPointer && type != TeskTypClass)
        return false;
    // Climbs from the variable's class through its parents, so the name of an ancestor also
    // answers true.
    for (TeskClass* pClass = GetClass(); pClass != nullptr; pClass = pClass->GetParent())
        if (pClass->GetName() == name)
            return true;
    return false;
}

TeskVar* TeskVar::GetStaticVar()
{
    // A static field is kept in the class, and the field in an instance stands for it. Without an
    // owner or a class, or when the class has no item of that name, the variable answers for
    // itself.
    if (!m_bStatic || m_owner == nullptr || m_owner->GetClass() == nullptr)
        return this;
    TeskVar* shared = m_owner->GetClass()->GetItem(GetName());
    return shared != nullptr ? shared : this;
}

void TeskVar::CopyBase(TeskVar* other, bool withName)
{
    if (withName)
        SetVarName(other->GetVarName());
    m_type = other->m_type;
    m_binit = other->m_binit;
    m_userPtr = other->m_userPtr;
    // A number already given is kept, since compiled code finds the variable by it; a new
    // variable, still at 0, takes the other's.
    if (m_uniqNum == 0)
        m_uniqNum = other->m_uniqNum;
    // The copy belongs to no instance until SetOwner or the walk of SetInit gives it one.
    m_owner = nullptr;
}
