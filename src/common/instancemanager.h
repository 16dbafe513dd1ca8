// Registries of the live instances of a few kinds of game components.
#pragma once

#include "common/singleton.h"

#include <vector>

enum ManagedClassType
{
    CLASS_OBJECT = 0,   // game objects
    // 1 is unused
    CLASS_BRAIN = 2,    // brains of programmable objects
    CLASS_PYRO = 3,     // effect sequences
    CLASS_MAX = 4,      // number of kinds (the unused one included)
};

//! Each kind's list holds its instances in the order they registered; removing one closes the
//! gap, so the ranks of the later ones move down by one. Loops walk rank 0, 1, 2 ... until none.
class CInstanceManager : public CSingleton<CInstanceManager>
{
public:
    CInstanceManager();
    ~CInstanceManager() override;

    //! Registers \a instance at the end of its kind's list; false when the list is full or the
    //! kind is unknown. The first registration (after creation or a flush) fixes the capacity.
    bool AddInstance(ManagedClassType kind, void* instance, int capacity);
    //! The instance at \a rank (from 0), or none
    void* SearchInstance(ManagedClassType kind, int rank);
    //! Removes every registration of \a instance, keeping the order of the others
    bool DeleteInstance(ManagedClassType kind, void* instance);

    void Flush(ManagedClassType kind);
    void Flush();

private:
    void Compress(ManagedClassType kind);
    static bool IsKnownKind(ManagedClassType kind);

    struct Registry
    {
        int capacity = 0;                  // the most instances the list can hold
        int count = 0;                     // instances registered
        bool allocated = false;            // the entries exist (first registration done)
        std::vector<void*> entries;        // capacity slots; the first count are in use
    };

    Registry m_registries[CLASS_MAX];
};
