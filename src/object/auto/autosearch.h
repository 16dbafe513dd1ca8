// The searches over all objects that buildings make: the pieces they work on and whatever
// stands where they work.
#pragma once

#include "math/vector.h"
#include "object/object_type.h"

#include <functional>

class CObject;

namespace AutoSearch
{

//! What may not stand where a building works: the robots, the astronaut, the alien queen and
//! the insects
bool IsMover(ObjectType type);

//! The first object of the registry, in registry order, that \a match accepts, leaving out
//! objects already deleted that wait for their memory to be freed; null when none
CObject* FindObject(const std::function<bool(CObject*)>& match);

//! Whether an object of a type that \a blocks accepts, and that nothing carries, has its first
//! crash sphere closer to \a center than \a reach beyond the sphere's radius
bool SomethingNear(const Math::Vector& center, float reach, bool (*blocks)(ObjectType));

} // namespace AutoSearch
