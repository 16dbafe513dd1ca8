// The families of object kinds that the camera and the effects tell apart by number ranges, and
// the walk over the registered objects.
#pragma once

#include "common/instancemanager.h"
#include "object/object_type.h"

#include "math/func.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

class CObject;

namespace Gfx
{

//! A random number in [0, 1): a pick from a range never passes its last entry
inline float RandomUnder1()
{
    return std::min(Math::Rand(), 0.99999994f);  // the largest float below 1
}

//! A random index of a table of count entries
inline int RandomIndex(int count)
{
    return std::min(static_cast<int>(RandomUnder1() * count), count - 1);
}

//! The rank-th registered game object, in registry order; null past the last
inline CObject* SearchObjectRank(int rank)
{
    return static_cast<CObject*>(CInstanceManager::GetInstancePointer()->SearchInstance(CLASS_OBJECT, rank));
}

//! The kind lies in one of the inclusive ranges
inline bool IsKindIn(ObjectType type, std::initializer_list<std::pair<int, int>> ranges)
{
    int t = static_cast<int>(type);
    for (const auto& range : ranges)
    {
        if (t >= range.first && t <= range.second)
            return true;
    }
    return false;
}

//! The robots the player builds, the target robot (211) among them
inline bool IsRobotKind(ObjectType type)
{
    return IsKindIn(type, { { 100, 103 }, { 110, 113 }, { 120, 123 }, { 130, 133 }, { 140, 143 }, { 200, 203 },
                            { 210, 212 } });
}

//! The robots without the target robot
inline bool IsPlayerRobotKind(ObjectType type)
{
    return IsRobotKind(type) && type != OBJECT_TARGETBOT;
}

//! The wheeled robots
inline bool IsWheeledRobot(ObjectType type)
{
    return IsKindIn(type, { { 100, 100 }, { 110, 110 }, { 120, 120 }, { 130, 130 }, { 140, 140 } });
}

//! The buildings that stand on a levelled ground (derrick to power captor, vault to destroyer)
inline bool IsBuildingKind(ObjectType type)
{
    return IsKindIn(type, { { 4, 9 }, { 11, 19 }, { 22, 24 } });
}

//! The buildings a lightning strike or a falling bomb can hit: the space ship and the buildings
//! without the start and goal areas
inline bool IsStrikeBuildingKind(ObjectType type)
{
    return IsKindIn(type, { { 3, 9 }, { 11, 15 }, { 18, 19 }, { 22, 24 } });
}

} // namespace Gfx
