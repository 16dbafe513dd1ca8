// The families of object types the physics treats alike, and the guarded ratio its formulas
// share. Internal to src/physics.
#pragma once

#include "object/object_type.h"

namespace PhysicsTypes
{

//! The astronaut and the technician
inline bool IsPerson(int type)
{
    return type == OBJECT_ME || type == OBJECT_TECH;
}

//! The queen, ant, spider, wasp and worm (not the egg)
inline bool IsInsect(int type)
{
    return type == OBJECT_ALIENQUEEN || (type >= OBJECT_ALIENANT && type <= OBJECT_ALIENWORM);
}

//! The four tool robots of one drive and tens digit 11..14
inline bool IsToolRobot(int type, int drive)
{
    return type >= 110 && type <= 143 && type % 10 == drive;
}

//! Wheeled robots and the practice bot
inline bool IsWheeled(int type)
{
    return type == OBJECT_PRACTICEBOT || IsToolRobot(type, 0);
}

//! Tracked tool robots (the tracked practice bot has no physics values)
inline bool IsTracked(int type)
{
    return IsToolRobot(type, 1);
}

//! Winged robots and the winged practice bot
inline bool IsWinged(int type)
{
    return type == OBJECT_WINGEDPRACTICEBOT || IsToolRobot(type, 2);
}

//! Legged tool robots (the legged practice bot has no physics values)
inline bool IsLegged(int type)
{
    return IsToolRobot(type, 3);
}

//! The thumper, the phazer shooter, the recycler and the shielder
inline bool IsHeavy(int type)
{
    return type >= OBJECT_THUMPER && type <= OBJECT_SHIELDER;
}

//! Robots and vehicles that collisions damage and water destroys: the four drives of the
//! practice and tool robots, the heavy robots, the subber, the scribbler and the jeep
inline bool IsVehicle(int type)
{
    bool drives = type >= OBJECT_PRACTICEBOT && type <= OBJECT_LEGGEDSNIFFER && type % 10 <= 3;
    return drives || IsHeavy(type) || type == OBJECT_SUBBER || type == OBJECT_SCRIBBLER || type == OBJECT_APOLLOJEEP;
}

//! Buildings that a hard collision damages
inline bool IsBuilding(int type)
{
    return (type >= OBJECT_DERRICK && type <= OBJECT_DEFENSETOWER) ||
           (type >= OBJECT_RESEARCHCENTER && type <= OBJECT_NUCLEARPLANT) || type == OBJECT_EXCHANGEPOST ||
           type == OBJECT_POWERCAPTOR || (type >= OBJECT_VAULT && type <= OBJECT_DESTROYER);
}

//! a / b, or 0 when b is 0: types without physics values have speeds and accelerations of 0,
//! and an estimate or a share of them must stay a number
inline float Ratio(float a, float b)
{
    return b == 0.0f ? 0.0f : a / b;
}

} // namespace PhysicsTypes
