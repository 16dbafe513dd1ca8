// The registry of live game objects by their id, and the factory.
#include "object/objectmanager.h"

#include "common/logger.h"
#include "object/auto/auto.h"
#include "object/object.h"
#include "object/object_family.h"

#include <algorithm>

// Keeps a map from id to object, and a separate list of released objects whose memory is still to
// be freed. CreateObject sorts the type into a family, runs that family's builder and hands back a
// built object or null. DeleteObject releases an object at once but puts off freeing it while its
// own event processing or a frame loop is under way. BeginFrameLoop and EndFrameLoop must be
// called in pairs, since the end of the outermost loop is what frees the waiting objects.
CObjectManager::CObjectManager() = default;

CObjectManager::~CObjectManager() = default;

// The object must not be null. Adding the same object twice under one id changes nothing and logs
// nothing.
bool CObjectManager::AddInstance(CObject* object)
{
    int id = object->GetID();
    auto found = m_table.find(id);
    if (found != m_table.end() && found->second != object)
        GetLogger()->Warn("Two objects have the id %d; the later one is found by it\n", id);
    m_table[id] = object;
    return true;
}

bool CObjectManager::DeleteInstance(CObject* object)
{
    // Compares pointers over the whole table instead of looking up the current id, which may
    // differ from the one the object was listed under. If A and B shared id 7 and B came later,
    // deleting A leaves B's entry alone.
    for (auto it = m_table.begin(); it != m_table.end();)
    {
        if (it->second == object)
            it = m_table.erase(it);
        else
            ++it;
    }
    // Without this, FreePendingObjects could later delete the same object a second time.
    m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), object), m_pending.end());
    return true;
}

CObject* CObjectManager::SearchInstance(int id)
{
    // Uses find because operator[] would insert a null entry for an unknown id.
    auto found = m_table.find(id);
    return found != m_table.end() ? found->second : nullptr;
}

void CObjectManager::Flush()
{
    // The pending list stays, so released objects are still freed later.
    m_table.clear();
}

// Call it once the object already has its new id: the old entry is found by pointer, and
// AddInstance reads the new id from the object.
void CObjectManager::ChangeID(CObject* object)
{
    for (auto it = m_table.begin(); it != m_table.end();)
    {
        if (it->second == object)
            it = m_table.erase(it);
        else
            ++it;
    }
    AddInstance(object);
}

namespace
{

using ObjectFamily::InRange;

bool IsVehicle(ObjectType type)
{
    return ObjectFamily::IsToolRobot(type) || InRange(type, OBJECT_THUMPER, OBJECT_SHIELDER) ||
           InRange(type, OBJECT_SUBBER, OBJECT_MISSIONCONTROLLER) || InRange(type, OBJECT_ME, OBJECT_TECH) ||
           type == OBJECT_APOLLOJEEP;
}

bool IsResource(ObjectType type)
{
    return InRange(type, OBJECT_TYPE30, OBJECT_TNT) || InRange(type, OBJECT_SCRAP1, OBJECT_SCRAP5) ||
           InRange(type, OBJECT_POWERSPOT, OBJECT_KEYDSPOT) || InRange(type, OBJECT_MINE, OBJECT_BAG) ||
           type == OBJECT_WAYPOINT || InRange(type, OBJECT_KEYA, OBJECT_KEYD) || type == OBJECT_ALIENEGG;
}

} // namespace

namespace
{

//! The builder that takes a type
enum class Family
{
    NONE, BUILDING, RESOURCE, PLANT, FLAG, BARRIER, INSECT, RUIN, TEEN, QUARTZ, ROOT, MUSHROOM, APOLLO, HOME, VEHICLE,
};

// The tests run from top to bottom and the first match decides the family.
Family GetFamily(ObjectType type)
{
    if (InRange(type, OBJECT_PORTICO, OBJECT_DESTROYER))
        return Family::BUILDING;
    if (IsResource(type))
        return Family::RESOURCE;
    if (InRange(type, OBJECT_GREENERY0, OBJECT_TREE5))
        return Family::PLANT;
    if (InRange(type, OBJECT_BLUEFLAG, OBJECT_VIOLETFLAG))
        return Family::FLAG;
    if (InRange(type, OBJECT_BARRIER0, OBJECT_BARRIER3))
        return Family::BARRIER;
    if (type == OBJECT_ALIENQUEEN || InRange(type, OBJECT_ALIENANT, OBJECT_ALIENWORM))
        return Family::INSECT;
    if (InRange(type, OBJECT_WRECKBOTW1, OBJECT_RUINHEADCAMP))
        return Family::RUIN;
    if (InRange(type, OBJECT_TEEN0, OBJECT_TEEN44))
        return Family::TEEN;
    if (InRange(type, OBJECT_QUARTZ0, OBJECT_QUARTZ3))
        return Family::QUARTZ;
    if (InRange(type, OBJECT_MEGASTALK0, OBJECT_MEGASTALK5))
        return Family::ROOT;
    if (InRange(type, OBJECT_MUSHROOM1, OBJECT_MUSHROOM2))
        return Family::MUSHROOM;
    if (type == OBJECT_APOLLOLEM || InRange(type, OBJECT_APOLLOFLAG, OBJECT_APOLLOANTENNA))
        return Family::APOLLO;
    if (type == OBJECT_HOME)
        return Family::HOME;
    if (IsVehicle(type))
        return Family::VEHICLE;
    return Family::NONE;
}

} // namespace

// Builders take only part of the arguments: zoom reaches only teens, trainer and toy only
// vehicles, option only teens and vehicles, and power only buildings, resources and vehicles.
CObject* CObjectManager::CreateObject(Math::Vector pos, float angle, ObjectType type, float power, float zoom,
                                      float height, bool trainer, bool toy, int option)
{
    Family family = GetFamily(type);
    // Leaves before anything is allocated, so there is nothing to clean up.
    if (family == Family::NONE)
        return nullptr;

    CObject* object = new CObject();
    bool built = false;
    switch (family)
    {
    case Family::BUILDING:
        built = object->CreateBuilding(pos, angle, height, type, power);
        // Init waits until the building is complete, and is skipped for one without an automaton.
        if (built && object->GetAuto() != nullptr)
            object->GetAuto()->Init();
        break;
    case Family::RESOURCE: built = object->CreateResource(pos, angle, type, power); break;
    case Family::PLANT: built = object->CreatePlant(pos, angle, height, type); break;
    case Family::FLAG: built = object->CreateFlag(pos, angle, type); break;
    case Family::BARRIER: built = object->CreateBarrier(pos, angle, height, type); break;
    case Family::INSECT: built = object->CreateInsect(pos, angle, type); break;
    case Family::RUIN: built = object->CreateRuin(pos, angle, height, type); break;
    case Family::TEEN:
        // Set before the builder runs, so the option is already in place during building.
        object->SetOption(option);
        built = object->CreateTeen(pos, angle, zoom, height, type);
        break;
    case Family::QUARTZ: built = object->CreateQuartz(pos, angle, height, type); break;
    case Family::ROOT: built = object->CreateRoot(pos, angle, height, type); break;
    case Family::MUSHROOM: built = object->CreateMushroom(pos, angle, height, type); break;
    case Family::APOLLO: built = object->CreateApollo(pos, angle, type); break;
    case Family::HOME: built = object->CreateHome(pos, angle, height, type); break;
    case Family::VEHICLE:
    {
        object->SetOption(option);
        // The astronaut and the technician are never practice versions.
        bool asTrainer = trainer && type != OBJECT_ME && type != OBJECT_TECH;
        built = object->CreateVehicle(pos, angle, type, power, asTrainer, toy);
        break;
    }
    // Cannot be reached after the early return; it completes the list of families.
    case Family::NONE:
        break;
    }

    if (!built)
    {
        // A half-built object is no use to any caller; a refused one would leak into the next
        // scene, since no loop over the objects finds it.
        if (!object->IsRegistered())
            GetLogger()->Error("Too many objects: an object of type %d was not created\n", static_cast<int>(type));
        object->DeleteObject(false);
        delete object;
        return nullptr;
    }
    return object;
}

void CObjectManager::DeleteObject(CObject* object)
{
    // An object already waiting must not enter the list twice, or it would be freed twice.
    if (object == nullptr || object->GetDeletePending())
        return;
    // The release happens now in either case; only the freeing of the memory may wait.
    object->DeleteObject(false);
    if (object->IsInEvent() || m_frameLoopDepth > 0)
    {
        // The mark lets the controller's loops skip the object while it is still in the instance
        // registry.
        object->SetDeletePending();
        m_pending.push_back(object);
        return;
    }
    delete object;
}

void CObjectManager::FreePendingObjects()
{
    if (m_frameLoopDepth > 0)
        return;
    // Collected first because each destructor changes m_pending, which would break a loop running
    // over it.
    std::vector<CObject*> ready;
    for (CObject* object : m_pending)
    {
        // An object still processing its event stays on the list for a later call.
        if (!object->IsInEvent())
            ready.push_back(object);
    }
    for (CObject* object : ready)
        delete object;  // its destructor takes it off the pending list
}

void CObjectManager::BeginFrameLoop()
{
    // A counter rather than a flag, so loops can nest: with two under way, the first end goes from
    // 2 to 1 and frees nothing, the second reaches 0 and frees.
    ++m_frameLoopDepth;
}

void CObjectManager::EndFrameLoop()
{
    // Keeps an unmatched end from taking the depth to -1, after which the next begin would give 0
    // and look like no loop at all.
    if (m_frameLoopDepth > 0)
        --m_frameLoopDepth;
    // Must follow the decrement, since FreePendingObjects returns at once while the depth is above
    // zero.
    FreePendingObjects();
}
