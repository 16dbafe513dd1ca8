// What the grabber arm and the astronaut's hand share.
#include "object/task/cargo.h"

#include "common/instancemanager.h"
#include "graphics/engine/terrain.h"
#include "math/matrix.h"
#include "object/models/creature_models.h"
#include "object/models/vehicle_models.h"
#include "object/object.h"

namespace Cargo
{

// Decides what may be picked up and moves items between ground, carrier and slot. The link is kept
// on both sides: the item's truck names its carrier, while the carrier's fret or power names the
// item, so Hang and Plug set both and SetDown clears both. The predicates change nothing and are
// meant to be asked before a move, since Hang and Plug check nothing themselves.
bool IsTakeable(ObjectType type, bool scraps)
{
    if (type >= OBJECT_TYPE30 && type <= OBJECT_TNT)
        return true;
    if (type >= OBJECT_KEYA && type <= OBJECT_KEYD)
        return true;
    return scraps && type >= OBJECT_SCRAP1 && type <= OBJECT_SCRAP5;
}

// The scale is compared exactly, so an item at 0.99 is still refused. The item must not be null.
bool CanBeTaken(CObject* item, bool scraps)
{
    return IsTakeable(item->GetType(), scraps) && item->GetTruck() == nullptr && !item->GetLock() &&
           item->GetZoomY(0) == 1.0f;
}

// In the practice and tool range the last digit decides: 123 leaves 3 and passes, 124 leaves 4 and
// fails.
bool IsSlotHolder(ObjectType type)
{
    switch (type)
    {
    case OBJECT_DEFENSETOWER:
    case OBJECT_RESEARCHCENTER:
    case OBJECT_POWERPLANT:
    case OBJECT_AUTOLAB:
    case OBJECT_NUCLEARPLANT:
    case OBJECT_SUBBER:
    case OBJECT_TARGETBOT:
        return true;
    default:
        break;
    }
    // The practice bots 100-103 and the tool robots of every drive, 110-143
    if (type >= OBJECT_PRACTICEBOT && type <= OBJECT_LEGGEDSNIFFER)
        return type % 10 <= 3;
    // The heavy robots 200-203
    return type >= OBJECT_THUMPER && type <= OBJECT_SHIELDER;
}

bool IsSlotServable(CObject* holder)
{
    CObject* cell = holder->GetPower();
    return cell == nullptr || (!cell->GetLock() && cell->GetZoomY(0) == 1.0f);
}

// Transforms the same model point that Plug uses as the cell's local position, so both agree on
// where the slot is.
Math::Vector SlotPosition(CObject* holder)
{
    return Math::Transform(*holder->GetWorldMatrix(0), holder->GetCharacter()->cellPosition);
}

Models::CarryPoint CarryPointOf(ObjectType carrierType)
{
    switch (carrierType)
    {
    case OBJECT_ME:
    case OBJECT_TECH:
        return *Models::HumanModel(carrierType, 0, 0, 0).cargo;
    case OBJECT_ALIENWASP:
        return *Models::FindCreatureModel(OBJECT_ALIENWASP)->cargo;
    case OBJECT_SUBBER:
        return *Models::FindVehicleModel(OBJECT_SUBBER)->cargo;
    default:
        return *Models::FindVehicleModel(OBJECT_WHEELEDGRABBER)->cargo;
    }
}

void Hang(CObject* cargo, CObject* carrier)
{
    Models::CarryPoint point = CarryPointOf(carrier->GetType());
    cargo->SetTruck(carrier);
    cargo->SetTruckPart(point.part);
    cargo->SetPosition(0, point.position);
    // Without an angle in the carry point, the cargo keeps the one it had.
    if (point.angle)
        cargo->SetAngle(0, *point.angle);
    carrier->SetFret(cargo);
}

void Plug(CObject* cell, CObject* holder)
{
    // The cell hangs on part 0 of the holder, so the position and zero angle below are relative to
    // that part.
    cell->SetTruck(holder);
    cell->SetTruckPart(0);
    cell->SetPosition(0, holder->GetCharacter()->cellPosition);
    cell->SetAngle(0, Math::Vector(0.0f, 0.0f, 0.0f));
    holder->SetPower(cell);
}

bool SetDown(CObject* carrier, Gfx::CTerrain* terrain, const Math::Vector& local, float angleY, bool flat)
{
    CObject* cargo = carrier->GetFret();
    if (cargo == nullptr)
        return false;

    // Taken while the cargo still hangs, because its matrix is what places the local point in the
    // world.
    Math::Vector pos = Math::Transform(*cargo->GetWorldMatrix(0), local);
    terrain->AdjustToFloor(pos);
    // Released first: part 0 of a carried object is relative to its carrier.
    cargo->SetTruck(nullptr);
    carrier->SetFret(nullptr);
    cargo->SetPosition(0, pos);
    cargo->SetAngle(0, Math::Vector(0.0f, angleY, 0.0f));
    if (flat)
        cargo->FloorAdjust();
    return true;
}

bool IsFreePlace(const Math::Vector& point, CObject* self, float margin)
{
    CInstanceManager* instances = CInstanceManager::GetInstancePointer();
    for (int rank = 0;; ++rank)
    {
        CObject* other = static_cast<CObject*>(instances->SearchInstance(CLASS_OBJECT, rank));
        if (other == nullptr)
            return true;
        if (other == self || !other->GetActif() || other->GetTruck() != nullptr)
            continue;
        Math::Vector centre;
        float radius = 0.0f;
        for (int i = 0; other->GetCrashSphere(i, centre, radius); ++i)
        {
            // With radius 3 and margin 2, a point 5.5 from the centre leaves 1.5 and is refused;
            // at 6 it leaves exactly 2 and passes.
            if (Math::Distance(point, centre) - (radius + 1.0f) < margin)
                return false;
        }
    }
}

} // namespace Cargo
