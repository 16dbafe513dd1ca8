// Counting the objects of a scene's goals and music rules.
#include "level/missiongoal.h"
#include "level/robotmain_walk.h"

namespace
{

//! Energy the goals read of a nuclear cell: its level times this, so that scenes name it on the
//! same scale as ten ordinary cells would give
const float NUCLEAR_ENERGY_SCALE = 100.0f;
//! Energy of an object without a power cell
const float NO_CELL_ENERGY = -1.0f;

//! The kind an object counts as: every scrap counts as the first
ObjectType CountedType(ObjectType type)
{
    if (type >= OBJECT_SCRAP2 && type <= OBJECT_SCRAP5)
        return OBJECT_SCRAP1;
    return type;
}

bool SameKind(const ObjectCountRule& rule, ObjectType type)
{
    if (rule.tool != 0)
    {
        return CObject::GetToolFromObject(type) == rule.tool &&
               (rule.drive == 0 || CObject::GetDriveFromObject(type) == rule.drive);
    }
    if (rule.drive != 0)
        return CObject::GetDriveFromObject(type) == rule.drive;
    return CountedType(type) == rule.type;
}

float CellEnergy(CObject* object)
{
    CObject* cell = object->GetPower();
    if (cell == nullptr)
        return NO_CELL_ENERGY;
    const float energy = cell->GetEnergy();
    return cell->GetType() == OBJECT_NUCLEARCELL ? energy * NUCLEAR_ENERGY_SCALE : energy;
}

} // namespace

int CountRuleObjects(const ObjectCountRule& rule)
{
    int count = 0;
    ForEachObject([&](CObject* object) {
        if (object->GetLock() || object->GetRuin() || !object->GetEnable() || object->GetDeletePending())
            return;
        if (!SameKind(rule, object->GetType()))
            return;
        const float energy = CellEnergy(object);
        if (energy < rule.powerMin || energy > rule.powerMax)
            return;
        // What is carried stands where its carrier stands.
        CObject* place = object->GetTruck() != nullptr ? object->GetTruck() : object;
        if (Math::DistanceProjected(place->GetPosition(0), rule.pos) <= rule.dist)
            ++count;
    });
    return count;
}
