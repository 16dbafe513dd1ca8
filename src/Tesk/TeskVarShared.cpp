// Shared values: array bodies and instances with their use counts, references and arrays.
#include "Tesk/TeskVar.h"

#include "Tesk/TeskAssert.h"

namespace
{
TeskVarClass* g_instances = nullptr; // head of the class-wide list of instances and bodies
} // namespace

// Instances and array bodies -----------------------------------------------------------------

TeskVarClass::TeskVarClass(const TeskToken* name, const TeskTypResult& type) : TeskVar(name, type)
{
    int id = type.GetType();
    TESK_ASSERT(id == TeskTypArrayPointer || id == TeskTypArrayBody || id == TeskTypPointer ||
                id == TeskTypClass || id == TeskTypIntrinsic);
    m_userPtr = TeskUserNone;
    m_type.SetType(id == TeskTypArrayPointer || id == TeskTypArrayBody ? TeskTypArrayBody : TeskTypClass);
    if (id != TeskTypIntrinsic)
        m_ident = NextUniqNum();
    m_exNext = g_instances;
    if (g_instances != nullptr)
        g_instances->m_exPrev = this;
    g_instances = this;
    // Parent parts and the fields of a class are built from the class registry.
}

TeskVarClass::~TeskVarClass()
{
    TESK_ASSERT(m_cptUse == 0);
    delete m_pParent;
    if (m_exPrev != nullptr)
        m_exPrev->m_exNext = m_exNext;
    else
        g_instances = m_exNext;
    if (m_exNext != nullptr)
        m_exNext->m_exPrev = m_exPrev;
    delete m_pVar;
}

void TeskVarClass::Copy(TeskVar* other, bool withName)
{
    TeskVarClass* source = other->GetPointer();
    TESK_ASSERT(source != nullptr && source->m_type.Eq(TeskTypClass));
    CopyBase(source, withName);
    m_pClass = source->m_pClass;
    m_ident = source->m_ident;
    delete m_pVar;
    m_pVar = nullptr;
    TeskVar* last = nullptr;
    for (TeskVar* p = source->m_pVar; p != nullptr; p = p->GetNext())
    {
        TeskVar* copy = Create(p);
        copy->Copy(p, true);
        if (last == nullptr)
            m_pVar = copy;
        else
            last->SetNextRaw(copy);
        last = copy;
    }
}

TeskString TeskVarClass::GetValString()
{
    // Array body; instances of classes render with their class.
    TeskString text("( ");
    for (TeskVar* p = m_pVar; p != nullptr; p = p->GetNext())
    {
        text += p->GetValString();
        if (p->GetNext() != nullptr)
            text += TeskString(", ");
    }
    text += TeskString(" )");
    return text;
}

TeskVar* TeskVarClass::GetItem(int index, bool grow)
{
    if (index < 0 || index > TeskMaxArraySize)
        return nullptr;
    if (m_type.GetLimite() >= 0 && index >= m_type.GetLimite())
        return nullptr;
    if (m_pVar == nullptr)
    {
        if (!grow)
            return nullptr;
        m_pVar = Create("", m_type.GetTypElem());
    }
    TeskVar* p = m_pVar;
    while (index-- > 0)
    {
        if (p->GetNext() == nullptr)
        {
            if (!grow)
                return nullptr;
            p->SetNextRaw(Create("", m_type.GetTypElem()));
        }
        p = p->GetNext();
    }
    return p;
}

void TeskVarClass::SetItemList(TeskVar* list)
{
    delete m_pVar;
    m_pVar = list;
}

bool TeskVarClass::Eq(TeskVar* left, TeskVar* right)
{
    TeskVar* l = left->GetItemList();
    TeskVar* r = right->GetItemList();
    while (l != nullptr && r != nullptr)
    {
        if (l->Ne(l, r))
            return false;
        l = l->GetNext();
        r = r->GetNext();
    }
    return l == r;
}

bool TeskVarClass::Ne(TeskVar* left, TeskVar* right)
{
    return !Eq(left, right);
}

void TeskVarClass::DecrementUse()
{
    if (--m_cptUse > 0)
        return;
    // The destructor call of class instances comes with the class registry.
    delete this;
}

TeskVarClass* TeskVarClass::Find(int32_t ident)
{
    for (TeskVarClass* p = g_instances; p != nullptr; p = p->m_exNext)
        if (p->m_ident == ident)
            return p;
    return nullptr;
}

// References ---------------------------------------------------------------------------------

TeskVarPointer::TeskVarPointer(const TeskToken* name, const TeskTypResult& type) : TeskVar(name, type)
{
    int id = type.GetType();
    TESK_ASSERT(id == TeskTypPointer || id == TeskTypNullPointer || id == TeskTypClass || id == TeskTypIntrinsic);
    if (id != TeskTypNullPointer)
        m_type.SetType(TeskTypPointer);
    m_pClass = type.GetClass();
}

TeskVarPointer::~TeskVarPointer()
{
    if (m_pVarClass != nullptr)
        m_pVarClass->DecrementUse();
}

void TeskVarPointer::Copy(TeskVar* other, bool withName)
{
    TESK_ASSERT(other->GetType() == TeskTypPointer || other->GetType() == TeskTypNullPointer);
    TeskVarPointer* source = static_cast<TeskVarPointer*>(other);
    CopyBase(other, withName);
    TeskVarClass* target = source->m_pVarClass;
    if (target != nullptr)
        target->IncrementUse();
    if (m_pVarClass != nullptr)
        m_pVarClass->DecrementUse();
    m_pVarClass = target;
    m_pClass = source->m_pClass;
}

TeskString TeskVarPointer::GetValString()
{
    if (m_pVarClass == nullptr)
        return TeskString("Null pointer");
    TeskString text("Pointer to ");
    text += m_pVarClass->GetValString();
    return text;
}

void TeskVarPointer::SetPointer(TeskVar* target)
{
    m_binit = TeskDefined;
    if (target == m_pVarClass)
        return;
    TeskVarClass* instance = nullptr;
    if (target != nullptr)
    {
        instance = target->GetPointer();
        if (instance != nullptr)
        {
            TESK_ASSERT(instance->GetType() == TeskTypClass);
            instance->IncrementUse();
            m_pClass = instance->GetClass();
            m_userPtr = instance->GetUserPtr();
            m_type = TeskTypResult(TeskTypPointer, m_pClass);
        }
    }
    if (m_pVarClass != nullptr)
        m_pVarClass->DecrementUse();
    m_pVarClass = instance;
}

TeskClass* TeskVarPointer::GetClass()
{
    return m_pVarClass != nullptr ? m_pVarClass->GetClass() : m_pClass;
}

void TeskVarPointer::SetClass(TeskClass* pClass)
{
    m_pClass = pClass;
    m_type = TeskTypResult(m_type.GetType(), pClass);
}

void TeskVarPointer::SetIdent(int32_t ident)
{
    if (m_pVarClass != nullptr)
        m_pVarClass->SetIdent(ident);
}

void TeskVarPointer::ConstructorSet()
{
    if (m_pVarClass != nullptr)
        m_pVarClass->ConstructorSet();
}

TeskVar* TeskVarPointer::GetItemList()
{
    return m_pVarClass != nullptr ? m_pVarClass->GetItemList() : nullptr;
}

bool TeskVarPointer::Eq(TeskVar* left, TeskVar* right)
{
    TeskVarClass* l = left->GetPointer();
    TeskVarClass* r = right->GetPointer();
    if (l == r)
        return true;
    // A reference to an instance whose game object was deleted equals null.
    if (l == nullptr && r->GetUserPtr() == TeskUserDeleted)
        return true;
    if (r == nullptr && l->GetUserPtr() == TeskUserDeleted)
        return true;
    return false;
}

bool TeskVarPointer::Ne(TeskVar* left, TeskVar* right)
{
    return !Eq(left, right);
}

// Arrays -------------------------------------------------------------------------------------

TeskVarArray::TeskVarArray(const TeskToken* name, const TeskTypResult& type) : TeskVar(name, type)
{
    TESK_ASSERT(type.Eq(TeskTypArrayPointer) || type.Eq(TeskTypArrayBody));
    m_type.SetType(TeskTypArrayPointer);
}

TeskVarArray::~TeskVarArray()
{
    if (m_pInstance != nullptr)
        m_pInstance->DecrementUse();
}

void TeskVarArray::Copy(TeskVar* other, bool withName)
{
    TESK_ASSERT(other->GetType() == TeskTypArrayPointer);
    TeskVarArray* source = static_cast<TeskVarArray*>(other);
    CopyBase(other, withName);
    TeskVarClass* body = source->m_pInstance;
    if (body != nullptr)
        body->IncrementUse();
    if (m_pInstance != nullptr)
        m_pInstance->DecrementUse();
    m_pInstance = body;
}

TeskString TeskVarArray::GetValString()
{
    if (m_pInstance == nullptr)
        return TeskString("Null pointer");
    return m_pInstance->GetValString();
}

void TeskVarArray::SetPointer(TeskVar* target)
{
    m_binit = TeskDefined;
    if (target == m_pInstance)
        return;
    TeskVarClass* body = target != nullptr ? target->GetPointer() : nullptr;
    if (body != nullptr)
    {
        TESK_ASSERT(body->GetType() == TeskTypArrayBody || body->GetType() == TeskTypClass);
        body->IncrementUse();
    }
    if (m_pInstance != nullptr)
        m_pInstance->DecrementUse();
    m_pInstance = body;
}

TeskVar* TeskVarArray::GetItemList()
{
    return m_pInstance != nullptr ? m_pInstance->GetItemList() : nullptr;
}

TeskVar* TeskVarArray::GetItem(int index, bool grow)
{
    if (m_pInstance == nullptr)
    {
        if (!grow)
            return nullptr;
        // Writing into an array without a body gives it one of the array's type.
        TeskVarClass* body = new TeskVarClass(m_token, m_type);
        SetPointer(body);
    }
    return m_pInstance->GetItem(index, grow);
}
