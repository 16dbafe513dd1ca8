// Shared values: array bodies and instances with their use counts, references and arrays.
#include "Tesk/TeskVar.h"

#include "Tesk/TeskAssert.h"
#include "Tesk/TeskClass.h"
#include "Tesk/TeskDeclInstr.h"
#include "Tesk/TeskSharedState.h"
#include "Tesk/TeskStack.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// The elements whose index room a body takes at once, at most.
constexpr int kReservedItems = 1024;

// Deletes the elements of a body, a list of mostly numbers and truths: those without the
// virtual call, one after the other.
void DeleteElements(TeskVar* list)
{
    while (list != nullptr)
    {
        TeskVar* next = list->GetNext();
        list->SetNextRaw(nullptr);
        switch (list->GetKind())
        {
        case TeskVarKind::Int: delete static_cast<TeskVarInt*>(list); break;
        case TeskVarKind::Float: delete static_cast<TeskVarFloat*>(list); break;
        case TeskVarKind::Boolean: delete static_cast<TeskVarBoolean*>(list); break;
        default: delete list; break;
        }
        list = next;
    }
}
TeskVarClass* g_instances = nullptr; // head of the class-wide list of instances and bodies

// Instances whose last reference went away, waiting for their destructor and deletion. A
// release can free a whole chain of instances (a long linked list, a destructor letting go of
// the next object): they are freed one after the other from here, never by recursion.
std::vector<TeskVarClass*> g_released;
bool g_releasing = false; // the list is being worked off

// The instances being rendered, outermost first: an instance met again on this path is part of
// a cycle and renders without its fields.
std::vector<TeskVarClass*> g_renderPath;
// Renderings nest no deeper than this, so that a very long chain of instances cannot exhaust
// the native stack; deeper instances render without their fields.
constexpr size_t kMaxRenderDepth = 1000;
// One rendering shows at most this many instances with their fields; the others render
// without them. Instances that share parts would otherwise be shown once per path to each
// part: a chain of 40 instances, each referring twice to the next, has 2^40 paths.
constexpr int kMaxRenderedInstances = 100000;
int g_renderedInstances = 0;
int g_renderNesting = 0; // renderings of bodies and instances in progress

// The outermost rendering of a body or an instance starts the count of instances shown.
struct RenderScope
{
    RenderScope()
    {
        if (g_renderNesting++ == 0)
            g_renderedInstances = 0;
    }
    ~RenderScope() { --g_renderNesting; }
};

// A field of a declaration that is no scalar: an array gets the limits its declaration computes
// (failed set when one of them fails), an instance its class.
TeskVar* MakeField(TeskVar* decl, TeskProgram* program, bool evaluate, bool& failed)
{
    TeskTypResult type = decl->GetTypResult(2);
    if (evaluate && decl->GetLimExpr() != nullptr)
    {
        std::vector<int> limits;
        for (TeskInstr* dim = decl->GetLimExpr(); dim != nullptr; dim = dim->GetNext3())
        {
            if (limits.size() >= static_cast<size_t>(TeskInstArray::kMaxDimensions))
                break;
            std::unique_ptr<TeskVar> value(TeskVar::CreateValue(TeskTypInt));
            if (!TeskEvaluateInto(dim, value.get(), program))
            {
                failed = true;
                break;
            }
            limits.push_back(value->GetInit() == TeskDefined ? value->GetValInt() : -1);
        }
        limits.push_back(0);
        type.SetArray(limits.data());
    }
    return TeskVar::Create(decl->GetToken(), type);
}
} // namespace

// Layouts of fields ----------------------------------------------------------------------------

TeskFieldLayout* TeskFieldLayout::Make(TeskClass* pClass)
{
    static uint32_t s_serials = 0;
    TeskFieldLayout* layout = new TeskFieldLayout();
    // Never 0, which no plan has met.
    layout->m_serial = ++s_serials != 0 ? s_serials : ++s_serials;
    for (TeskVar* decl = pClass->GetVar(); decl != nullptr; decl = decl->GetNext())
    {
        if (decl->GetLimExpr() != nullptr || !TeskIsScalarType(decl->GetType()))
        {
            layout->Drop();
            return nullptr;
        }
        // What BuildFields makes of the declaration.
        TeskVar* model = TeskVar::CreateNamed(decl->GetVarName(), decl->GetTypeRef());
        model->SetStatic(decl->IsStatic());
        model->SetPrivate(decl->GetPrivate());
        model->SetUniqNum(decl->GetUniqNum());
        layout->m_models.push_back(model);
        if (decl->GetInitExpr() != nullptr && !decl->IsStatic())
            layout->m_initialises = true;
    }
    return layout;
}

TeskFieldLayout::~TeskFieldLayout()
{
    for (TeskVar* block : m_spare)
        Destroy(block);
    for (TeskVar* model : m_models)
        delete model;
}

TeskVar* TeskFieldLayout::MakeFields(TeskVarClass* owner)
{
    size_t count = m_models.size();
    if (count == 0)
        return nullptr;
    if (!m_spare.empty())
    {
        TeskVar* block = m_spare.back();
        m_spare.pop_back();
        for (size_t i = 0; i < count; ++i)
        {
            TeskVar* model = m_models[i];
            TeskVar* var = Slot(block, static_cast<int>(i));
            var->TakeModel(*model);
            switch (model->GetKind())
            {
            case TeskVarKind::Int: static_cast<TeskVarInt*>(var)->TakeValue(*static_cast<TeskVarInt*>(model)); break;
            case TeskVarKind::Float: static_cast<TeskVarFloat*>(var)->TakeValue(*static_cast<TeskVarFloat*>(model)); break;
            case TeskVarKind::Boolean:
                static_cast<TeskVarBoolean*>(var)->TakeValue(*static_cast<TeskVarBoolean*>(model));
                break;
            default: static_cast<TeskVarString*>(var)->TakeValue(*static_cast<TeskVarString*>(model)); break;
            }
            var->m_owner = owner;
            var->m_next = i + 1 < count ? Slot(block, static_cast<int>(i + 1)) : nullptr;
        }
        return block;
    }
    TeskVar* block = static_cast<TeskVar*>(TeskVarPool::Take(count * kSlot));
    for (size_t i = 0; i < count; ++i)
    {
        TeskVar* model = m_models[i];
        void* slot = Slot(block, static_cast<int>(i));
        TeskVar* var = nullptr;
        switch (model->GetKind())
        {
        case TeskVarKind::Int: var = ::new (slot) TeskVarInt(*static_cast<TeskVarInt*>(model), TeskVar::CopyOfModel()); break;
        case TeskVarKind::Float:
            var = ::new (slot) TeskVarFloat(*static_cast<TeskVarFloat*>(model), TeskVar::CopyOfModel());
            break;
        case TeskVarKind::Boolean:
            var = ::new (slot) TeskVarBoolean(*static_cast<TeskVarBoolean*>(model), TeskVar::CopyOfModel());
            break;
        default:
            var = ::new (slot) TeskVarString(*static_cast<TeskVarString*>(model), TeskVar::CopyOfModel());
            break;
        }
        var->m_owner = owner;
        var->m_next = i + 1 < count ? Slot(block, static_cast<int>(i + 1)) : nullptr;
    }
    return block;
}

void TeskFieldLayout::DeleteFields(TeskVar* block)
{
    if (block == nullptr)
        return;
    if (TeskKeepsFreedMemory && m_spare.size() < kSpare)
        m_spare.push_back(block);
    else
        Destroy(block);
}

void TeskFieldLayout::Destroy(TeskVar* block) const
{
    int count = Count();
    for (int i = 0; i < count; ++i)
    {
        TeskVar* var = Slot(block, i);
        var->m_next = nullptr;
        switch (var->GetKind())
        {
        case TeskVarKind::Int: static_cast<TeskVarInt*>(var)->TeskVarInt::~TeskVarInt(); break;
        case TeskVarKind::Float: static_cast<TeskVarFloat*>(var)->TeskVarFloat::~TeskVarFloat(); break;
        case TeskVarKind::Boolean: static_cast<TeskVarBoolean*>(var)->TeskVarBoolean::~TeskVarBoolean(); break;
        default: static_cast<TeskVarString*>(var)->TeskVarString::~TeskVarString(); break;
        }
    }
    TeskVarPool::Give(block, static_cast<size_t>(count) * kSlot);
}

// Instances and array bodies -----------------------------------------------------------------

TeskVarClass::TeskVarClass(const TeskVarName& name, const TeskTypResult& type, NoFields) : TeskVar(name, type)
{
    int id = type.GetType();
    TESK_ASSERT(id == TeskTypArrayPointer || id == TeskTypArrayBody || id == TeskTypPointer ||
                id == TeskTypClass || id == TeskTypIntrinsic);
    m_userPtr = TeskUserNone;
    m_type.SetType(id == TeskTypArrayPointer || id == TeskTypArrayBody ? TeskTypArrayBody : TeskTypClass);
    if (id != TeskTypIntrinsic)
        m_ident = NextUniqNum();
    Link();
}

TeskVarClass::TeskVarClass(const TeskVarName& name, const TeskTypResult& type)
    : TeskVarClass(name, type, NoFields())
{
    if (m_type.Eq(TeskTypArrayBody))
        return;
    // Most classes have no parent: the part is made only for one.
    if (type.GetClass() != nullptr && type.GetClass()->GetParent() != nullptr)
        MakeParentPart(type);
    SetClass(type.GetClass());
}

TeskVarClass* TeskVarClass::MakeEmpty(const TeskVarName& name, const TeskTypResult& type)
{
    TeskVarClass* instance = new TeskVarClass(name, type, NoFields());
    if (instance->m_type.Eq(TeskTypClass))
    {
        instance->MakeParentPart(type);
        instance->m_pClass = type.GetClass();
    }
    return instance;
}

void TeskVarClass::Link()
{
    m_exNext = g_instances;
    if (g_instances != nullptr)
        g_instances->m_exPrev = this;
    g_instances = this;
}

void TeskVarClass::MakeParentPart(const TeskTypResult& type)
{
    TeskClass* pClass = type.GetClass();
    if (pClass == nullptr || pClass->GetParent() == nullptr)
        return;
    m_pParent = new TeskVarClass(GetVarName(), TeskTypResult(TeskTypClass, pClass->GetParent()));
    m_pParent->m_bParentPart = true;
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
    FreeFields();
}

void TeskVarClass::FreeFields()
{
    if (m_layout != nullptr)
    {
        m_layout->DeleteFields(m_pVar);
        m_layout->Drop();
        m_layout = nullptr;
    }
    else if (m_pClass == nullptr)
        DeleteElements(m_pVar);
    else
        delete m_pVar;
    m_pVar = nullptr;
    m_items.clear();
}

void TeskVarClass::SetClass(TeskClass* pClass)
{
    if (pClass == m_pClass)
        return;
    m_pClass = pClass;
    BuildFields();
}

void TeskVarClass::BuildFields()
{
    if (m_pVar != nullptr || m_layout != nullptr)
        FreeFields();
    if (m_pClass == nullptr)
        return;
    // Compile-time values and the instances of a saved state are not run: their fields stay
    // as the declarations make them.
    bool evaluate = TeskShared().placeholders == 0;
    bool failed = false;
    if (TeskFieldLayout* layout = m_pClass->FieldLayout())
    {
        layout->Hold();
        m_layout = layout;
        m_pVar = layout->MakeFields(this);
        if (!evaluate || !layout->Initialises())
            return;
        // The initialisers reach neither the instance nor its fields: they may run after all
        // fields are made.
        TeskVar* var = m_pVar;
        for (TeskVar* decl = m_pClass->GetVar(); decl != nullptr && var != nullptr && !failed;
             decl = decl->GetNext(), var = var->GetNext())
            if (decl->GetInitExpr() != nullptr && !decl->IsStatic())
                failed = !TeskEvaluateInto(decl->GetInitExpr(), var, m_pClass->GetProgram());
        return;
    }
    TeskVar* last = nullptr;
    for (TeskVar* decl = m_pClass->GetVar(); decl != nullptr; decl = decl->GetNext())
    {
        TeskVar* var = nullptr;
        // A scalar field, the usual one, is made in one go from its declaration.
        if (decl->GetLimExpr() == nullptr && TeskIsScalarType(decl->GetType()))
            var = CreateNamed(decl->GetVarName(), decl->GetTypeRef());
        else
            var = MakeField(decl, m_pClass->GetProgram(), evaluate && !failed, failed);
        var->SetStatic(decl->IsStatic());
        var->SetPrivate(decl->GetPrivate());
        // A static field keeps its value in the class; its initialiser ran once, there.
        if (evaluate && !failed && decl->GetInitExpr() != nullptr && !decl->IsStatic())
            failed = !TeskEvaluateInto(decl->GetInitExpr(), var, m_pClass->GetProgram());
        var->SetUniqNum(decl->GetUniqNum());
        var->m_owner = this;
        if (last == nullptr)
            m_pVar = var;
        else
            last->SetNextRaw(var);
        last = var;
    }
}

void TeskVarClass::SetIdent(int32_t ident)
{
    m_ident = ident;
    RaiseUniqNum(ident);
}

void TeskVarClass::SetParentPart(TeskVarClass* part)
{
    delete m_pParent;
    m_pParent = part;
    if (part != nullptr)
        part->m_bParentPart = true;
}

void TeskVarClass::Copy(TeskVar* other, bool withName)
{
    TeskVarClass* source = other->GetPointer();
    TESK_ASSERT(source != nullptr && source->m_type.Eq(TeskTypClass));
    TESK_ASSERT(source->m_pClass == nullptr || source->m_pClass->GetParent() == nullptr);
    CopyBase(source, withName);
    FreeFields();
    m_pClass = source->m_pClass;
    m_ident = source->m_ident;
    TeskVar* last = nullptr;
    for (TeskVar* p = source->m_pVar; p != nullptr; p = p->GetNext())
    {
        TeskVar* copy = Create(p);
        copy->Copy(p, true);
        copy->m_owner = this;
        if (last == nullptr)
            m_pVar = copy;
        else
            last->SetNextRaw(copy);
        last = copy;
    }
}

void TeskVarClass::AppendFields(TeskString& text)
{
    for (TeskVar* p = m_pVar; p != nullptr; p = p->GetNext())
    {
        text += p->GetName();
        text += '=';
        text += p->GetStaticVar()->GetValString();
        if (p->GetNext() != nullptr)
            text += TeskString(", ");
    }
}

TeskString TeskVarClass::GetValString()
{
    RenderScope scope;
    TeskString text;
    if (m_pClass == nullptr)
    {
        // An array body.
        text = "( ";
        for (TeskVar* p = m_pVar; p != nullptr; p = p->GetNext())
        {
            text += p->GetValString();
            if (p->GetNext() != nullptr)
                text += TeskString(", ");
        }
        text += TeskString(" )");
        return text;
    }
    text = m_pClass->GetName();
    bool onPath = std::find(g_renderPath.begin(), g_renderPath.end(), this) != g_renderPath.end();
    if (onPath || g_renderPath.size() >= kMaxRenderDepth || ++g_renderedInstances > kMaxRenderedInstances)
    {
        text += TeskString("( ... )");
        return text;
    }
    g_renderPath.push_back(this);
    text += TeskString("( ");
    AppendFields(text);
    for (TeskVarClass* part = m_pParent; part != nullptr; part = part->m_pParent)
    {
        text += TeskString(") extends ");
        if (part->m_pClass != nullptr)
            text += part->m_pClass->GetName();
        text += TeskString(" (");
        part->AppendFields(text);
    }
    text += TeskString(" )");
    g_renderPath.pop_back();
    return text;
}

TeskVar* TeskVarClass::GetItem(const char* name)
{
    for (TeskVarClass* part = this; part != nullptr; part = part->m_pParent)
        for (TeskVar* p = part->m_pVar; p != nullptr; p = p->GetNext())
            if (p->GetName() == name)
                return p;
    return nullptr;
}

TeskVar* TeskVarClass::GetItem(int index, bool grow)
{
    return ItemAt(index, grow, nullptr);
}

TeskVar* TeskVarClass::GrowItemAt(int index, size_t& before)
{
    before = SIZE_MAX;
    return ItemAt(index, true, &before);
}

TeskVar* TeskVarClass::ItemAt(int index, bool grow, size_t* before)
{
    if (index < 0 || index > TeskMaxArraySize)
        return nullptr;
    if (m_type.GetLimite() >= 0 && index >= m_type.GetLimite())
        return nullptr;
    if (m_pVar == nullptr)
    {
        if (!grow)
            return nullptr;
        if (before != nullptr)
            *before = 0;
        m_pVar = CreateNamed(TeskVarName(), m_type.GetTypElem());
    }
    // The index reaches elements in constant time; the list stays their owner. Elements are
    // only ever appended, here, and the index is dropped wherever the list is replaced.
    if (m_items.empty())
    {
        // Arrays are mostly filled in order up to their limit: the index grows in few steps.
        int limit = m_type.GetLimite();
        m_items.reserve(limit > 0 ? static_cast<size_t>(std::min(limit, kReservedItems)) : 16);
        m_items.push_back(m_pVar);
    }
    while (m_items.size() <= static_cast<size_t>(index))
    {
        TeskVar* last = m_items.back();
        if (last->GetNext() == nullptr)
        {
            if (!grow)
                return nullptr;
            if (before != nullptr && *before == SIZE_MAX)
                *before = m_items.size();
            last->SetNextRaw(CreateNamed(TeskVarName(), m_type.GetTypElem()));
        }
        m_items.push_back(last->GetNext());
    }
    return m_items[static_cast<size_t>(index)];
}

void TeskVarClass::DropItemsFrom(size_t count)
{
    if (m_pVar == nullptr || count >= m_items.size())
        return;
    if (count == 0)
    {
        SetItemList(nullptr);
        return;
    }
    TeskVar* last = m_items[count - 1];
    TeskVar* rest = last->GetNext();
    last->SetNextRaw(nullptr);
    DeleteElements(rest);
    m_items.resize(count);
}

void TeskVarClass::SetItemList(TeskVar* list)
{
    FreeFields();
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

void TeskVarClass::Maj(void* user, bool)
{
    // Most classes, the program's own, have nothing to refresh.
    if (m_pClass == nullptr || !m_pClass->Refreshes())
        return;
    void* p = m_userPtr != nullptr ? m_userPtr : user;
    if (p == TeskUserNone || p == TeskUserDeleted)
        return;
    m_pClass->Update(this, p);
}

void TeskVarClass::DecrementUse()
{
    if (--m_cptUse > 0)
        return;
    if (g_releasing)
    {
        g_released.push_back(this);
        return;
    }
    // The first instance released goes at once; those its release lets go follow by the list.
    g_releasing = true;
    Release();
    while (!g_released.empty())
    {
        TeskVarClass* instance = g_released.back();
        g_released.pop_back();
        instance->Release();
    }
    g_releasing = false;
}

void TeskVarClass::Release()
{
    if (m_cptUse > 0)
        return;
    if (m_bConstructor && m_pClass != nullptr && m_pClass->HasDestructor())
    {
        // The destructor runs once; "this" holds the instance during the call, and a reference
        // the destructor stores elsewhere keeps it alive.
        m_bConstructor = false;
        m_cptUse = 1;
        TeskClass* pClass = m_pClass;
        TeskVarClass* self = this;
        if (!pClass->RunDestructorPlan(this))
            TeskStack::RunNested(pClass->GetProgram(),
                                 [&](TeskStack*& stack) {
                                     // "this" of the run's first frame serves the destructor itself: the
                                     // run goes to its end and is never saved.
                                     TeskVar* thisVar = stack->GetVarList();
                                     if (thisVar == nullptr)
                                     {
                                         thisVar = new TeskVarPointer(TeskVarName(TeskThisName()),
                                                                      TeskTypResult(TeskTypPointer, pClass));
                                         thisVar->SetPointer(self);
                                         thisVar->SetUniqNum(-2);
                                         stack->AddVar(thisVar);
                                     }
                                     TeskStack* call = stack->AddStack();
                                     return pClass->CallDestructor(thisVar, call);
                                 },
                                 false, nullptr);
        if (--m_cptUse > 0)
            return;
    }
    delete this;
}

TeskVarClass* TeskVarClass::Find(int32_t ident)
{
    for (TeskVarClass* p = g_instances; p != nullptr; p = p->m_exNext)
        if (p->m_ident == ident && !p->m_bParentPart)
            return p;
    return nullptr;
}

TeskVarClass* TeskVarClass::GetFirst()
{
    return g_instances;
}

// References ---------------------------------------------------------------------------------

TeskVarPointer::TeskVarPointer(const TeskVarPointer& other, CopyOfValue tag)
    : TeskVar(other, tag), m_pVarClass(other.m_pVarClass), m_pClass(other.m_pClass)
{
    if (m_pVarClass != nullptr)
        m_pVarClass->IncrementUse();
}

TeskVarPointer::TeskVarPointer(const TeskVarPointer& other, const TeskString& name, int32_t ident)
    : TeskVar(other, CopyOfValue(), name), m_pVarClass(other.m_pVarClass), m_pClass(other.m_pClass)
{
    m_uniqNum = ident;
    if (m_pVarClass != nullptr)
        m_pVarClass->IncrementUse();
}

TeskVar* TeskVarPointer::CloneValue() const
{
    return new TeskVarPointer(*this, CopyOfValue());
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

void TeskVarPointer::HoldNew(TeskVarClass* instance)
{
    TESK_ASSERT(m_pVarClass == nullptr && instance->GetUseCount() == 0 && instance->GetClass() == m_pClass &&
                m_type.GetType() == TeskTypPointer);
    m_binit = TeskDefined;
    instance->IncrementUse();
    m_userPtr = instance->GetUserPtr();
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

TeskVar* TeskVarPointer::GetItemList()
{
    return m_pVarClass != nullptr ? m_pVarClass->GetItemList() : nullptr;
}

TeskVar* TeskVarPointer::GetItem(const char* name)
{
    if (m_pVarClass != nullptr)
        return m_pVarClass->GetItem(name);
    return m_pClass != nullptr ? m_pClass->GetItem(name) : nullptr;
}

TeskVar* TeskVarPointer::GetItemRef(int ident, const TeskString& name, const TeskClass* owner)
{
    if (m_pVarClass != nullptr)
        return m_pVarClass->GetItemRef(ident, name, owner);
    return m_pClass != nullptr ? m_pClass->GetItemRef(ident, name, owner) : nullptr;
}

void TeskVarPointer::Maj(void* user, bool flag)
{
    if (m_pVarClass != nullptr)
        m_pVarClass->TeskVarClass::Maj(user, flag);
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

TeskVarArray::TeskVarArray(const TeskVarName& name, const TeskTypResult& type) : TeskVar(name, type)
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
        TeskVarClass* body = new TeskVarClass(GetVarName(), m_type);
        SetPointer(body);
    }
    return m_pInstance->GetItem(index, grow);
}
