// The families of object types that the game object, its brain, the registry and the controls
// over the view test alike.
#pragma once

#include "object/object_type.h"

namespace ObjectFamily
{

//! The type lies in first..last
inline bool InRange(ObjectType type, ObjectType first, ObjectType last)
{
    return type >= first && type <= last;
}

//! The robots that come in four drives (the last digit: wheeled, tracked, winged, legged):
//! practice robots, grabbers, shooters, orga shooters and sniffers, 100-103 to 140-143
inline bool IsToolRobot(ObjectType type)
{
    return InRange(type, OBJECT_PRACTICEBOT, OBJECT_LEGGEDSNIFFER) && type % 10 <= 3;
}

//! What holds energy and shows it on a gauge: power stations, power plants and both cells
inline bool IsEnergyHolder(ObjectType type)
{
    return type == OBJECT_POWERSTATION || type == OBJECT_POWERPLANT || type == OBJECT_POWERCELL ||
           type == OBJECT_NUCLEARCELL;
}

//! The astronaut and the technician
inline bool IsPerson(ObjectType type)
{
    return type == OBJECT_ME || type == OBJECT_TECH;
}

} // namespace ObjectFamily
