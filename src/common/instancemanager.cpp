// Registries of the live instances of a few kinds of game components.
#include "common/instancemanager.h"

#include <algorithm>

// Keeps, for each kind, a list of untyped pointers packed at the front of a fixed-size array.
// Adding writes at the count, searching reads by rank below it, and deleting blanks the matching
// slots and then closes the gaps. The pointers are only stored and compared, so flushing or
// destroying the manager does not destroy the instances.
CInstanceManager::CInstanceManager() = default;

CInstanceManager::~CInstanceManager()
{
    Flush();
}

bool CInstanceManager::IsKnownKind(ManagedClassType kind)
{
    // Kinds come from callers as plain numbers: a negative one is no index either.
    return kind >= 0 && kind < CLASS_MAX;
}

bool CInstanceManager::AddInstance(ManagedClassType kind, void* instance, int capacity)
{
    if (!IsKnownKind(kind))
        return false;

    Registry& registry = m_registries[kind];
    if (!registry.allocated)
    {
        // A negative capacity becomes 0, which gives a list that exists but refuses every
        // instance.
        registry.capacity = std::max(capacity, 0);
        registry.entries.assign(registry.capacity, nullptr);
        registry.count = 0;
        registry.allocated = true;
    }
    if (registry.count >= registry.capacity)
        return false;

    registry.entries[registry.count++] = instance;
    return true;
}

void* CInstanceManager::SearchInstance(ManagedClassType kind, int rank)
{
    if (!IsKnownKind(kind))
        return nullptr;
    const Registry& registry = m_registries[kind];
    if (rank < 0 || rank >= registry.count)
        return nullptr;
    return registry.entries[rank];
}

bool CInstanceManager::DeleteInstance(ManagedClassType kind, void* instance)
{
    if (!IsKnownKind(kind))
        return false;
    Registry& registry = m_registries[kind];
    for (int i = 0; i < registry.count; ++i)
    {
        if (registry.entries[i] == instance)
            registry.entries[i] = nullptr;
    }
    Compress(kind);
    return true;
}

// Slides the non-null entries down in order: A, null, C with count 3 becomes A, C, null with count
// 2.
void CInstanceManager::Compress(ManagedClassType kind)
{
    Registry& registry = m_registries[kind];
    auto used = registry.entries.begin() + registry.count;
    auto end = std::remove(registry.entries.begin(), used, nullptr);
    std::fill(end, used, nullptr);
    registry.count = static_cast<int>(end - registry.entries.begin());
}

void CInstanceManager::Flush(ManagedClassType kind)
{
    if (!IsKnownKind(kind))
        return;
    // A fresh registry also clears the allocated mark, so the next registration sets a new
    // capacity.
    m_registries[kind] = Registry();
}

void CInstanceManager::Flush()
{
    for (int kind = 0; kind < CLASS_MAX; ++kind)
        Flush(static_cast<ManagedClassType>(kind));
}
