// What the grabber arm and the astronaut's hand share: the items they take, the power-cell slots
// they serve, where cargo hangs, and how it is hung, plugged in and set down.
#pragma once

#include "math/vector.h"
#include "object/models/moving_model.h"
#include "object/object_type.h"
#include "sound/sound.h"

class CObject;

namespace Gfx
{
class CTerrain;
} // namespace Gfx

namespace Cargo
{

//! Heard when a cell goes into a slot, and when one is taken out
const Sound SOUND_CELL_IN = static_cast<Sound>(61);
const Sound SOUND_CELL_OUT = static_cast<Sound>(62);

//! A power cell or a nuclear cell: their moves in and out of a slot are heard
inline bool IsCell(ObjectType type)
{
    return type == OBJECT_POWERCELL || type == OBJECT_NUCLEARCELL;
}

//! Items an arm or a hand can take: the ores, metal, cells, organic matter, black box, explosive
//! and keys; with \a scraps also the scrap, which only the grabbers' arms take
bool IsTakeable(ObjectType type, bool scraps);
//! A takeable item lying free to be taken: carried by nobody, locked by no task, and of its full
//! size (neither growing nor vanishing)
bool CanBeTaken(CObject* item, bool scraps);

//! The objects with a power-cell slot that an arm or a hand serves: the defense tower, the
//! research centre, the power plant, the auto-lab, the nuclear plant and the robots that run on
//! a cell
bool IsSlotHolder(ObjectType type);

//! False when the holder's cell may not be touched: it is locked, or growing or vanishing (its
//! part-0 Y scale is not 1). An empty slot may be served.
bool IsSlotServable(CObject* holder);

//! Where the holder's power cell sits, in world coordinates
Math::Vector SlotPosition(CObject* holder);

//! Where cargo hangs on a carrier of the type: the astronaut's and the technician's hand, the
//! subber's gripper, under the wasp, and the grabbers' claw for every other type
Models::CarryPoint CarryPointOf(ObjectType carrierType);

//! \a cargo hangs at the carrier's carry point and becomes its cargo
void Hang(CObject* cargo, CObject* carrier);

//! \a cell becomes the holder's power cell, seated in its slot
void Plug(CObject* cell, CObject* holder);

//! The carrier's cargo is released onto the ground under the point \a local of the cargo's own
//! frame, turned to the Y angle \a angleY and, with \a flat, laid on the slope of the ground;
//! false when the carrier carries nothing
bool SetDown(CObject* carrier, Gfx::CTerrain* terrain, const Math::Vector& local, float angleY, bool flat);

//! True when no crash sphere of an active object other than \a self that nobody carries comes
//! within \a margin of the point, counting the sphere's radius and one unit more
bool IsFreePlace(const Math::Vector& point, CObject* self, float margin);

} // namespace Cargo
