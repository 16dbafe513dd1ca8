// Type ids and the type descriptor of every Tesk value.
#include "Tesk/TeskTypResult.h"

#include "Tesk/TeskAssert.h"
#include "Tesk/TeskClass.h"

// Handles the element chains of type descriptors: an array type owns its element type, so a
// two-dimensional array is two array levels followed by the element. Copying clones the chain
// level by level and deletion runs down it, while class pointers are shared. SetArray writes
// declared sizes along the chain. Compare tests ids and classes, while SameKind folds related ids
// together through KindOf and ignores classes.
void TeskTypResult::TakeIntrinsic()
{
    if (m_class->IsIntrinsic())
        m_type = TeskTypIntrinsic;
}

TeskTypResult::TeskTypResult(int type, const char* className) : TeskTypResult(type, TeskClass::Find(className)) {}

TeskTypResult::TeskTypResult(int type, const TeskTypResult& elem) : m_type(type)
{
    if (type == TeskTypArrayPointer || type == TeskTypArrayBody)
        m_next = new TeskTypResult(elem);
}

void TeskTypResult::CopyElem(const TeskTypResult& other)
{
    m_next = new TeskTypResult(*other.m_next);
}

TeskTypResult& TeskTypResult::Assign(const TeskTypResult& other)
{
    if (this == &other)
        return *this;
    // The other may be part of this one's own element chain: copy it whole first.
    TeskTypResult copy(other);
    // The copy is complete, so the old chain can go even when other was a link of it. Clearing the
    // copy's pointer afterwards keeps its destructor from freeing the chain taken over here.
    delete m_next;
    m_next = copy.m_next;
    copy.m_next = nullptr;
    m_type = copy.m_type;
    m_class = copy.m_class;
    m_limite = copy.m_limite;
    return *this;
}

void TeskTypResult::FreeElem()
{
    delete m_next;
}

namespace
{
// The kind of value a type id stands for.
int KindOf(int type)
{
    switch (type)
    {
    case TeskTypShort:
        return TeskTypInt; // made as an integer
    case TeskTypNullPointer:
        return TeskTypPointer;
    case TeskTypIntrinsic:
        return TeskTypClass; // an instance held by value is a class instance
    case TeskTypArrayBody:
        return TeskTypArrayPointer;
    default:
        return type;
    }
}
} // namespace

bool TeskTypResult::SameKind(const TeskTypResult& other) const
{
    const TeskTypResult* a = this;
    const TeskTypResult* b = &other;
    while (true)
    {
        if (a->m_type != b->m_type && KindOf(a->m_type) != KindOf(b->m_type))
            return false;
        // When one chain ends, the types match only if the other ends at the same level.
        if (a->m_next == nullptr || b->m_next == nullptr)
            return a->m_next == b->m_next;
        a = a->m_next;
        b = b->m_next;
    }
}

void TeskTypResult::SetArray(const int* sizes)
{
    TeskTypResult* p = this;
    while (p != nullptr && (p->m_type == TeskTypArrayPointer || p->m_type == TeskTypArrayBody))
    {
        // Each array level consumes one entry, outermost first, so sizes needs an entry per level.
        // The sizes {3, 0} on a two-dimensional array give the limits 3 and -1.
        p->m_limite = *sizes > 0 ? *sizes : -1;
        ++sizes;
        p = p->m_next;
    }
}

bool TeskTypResult::Compare(const TeskTypResult& other) const
{
    const TeskTypResult* a = this;
    const TeskTypResult* b = &other;
    // Limits are not looked at: arrays of 3 and of 5 integers compare equal.
    while (a->m_type == TeskTypArrayPointer && b->m_type == TeskTypArrayPointer)
    {
        a = a->m_next;
        b = b->m_next;
        if (a == nullptr || b == nullptr)
            return a == b;
    }
    if (a->m_type != b->m_type)
        return false;
    if (a->m_type == TeskTypPointer || a->m_type == TeskTypClass || a->m_type == TeskTypIntrinsic)
        return a->m_class == b->m_class;
    return true;
}
