// The game object as programs see it: the fields of its instance of the script class "object",
// refreshed whenever a program reads them.
#include "object/object.h"

#include "Tesk/TeskVar.h"
#include "math/const.h"
#include "level/robotmain.h"
#include "physics/physics.h"

#include <cmath>

namespace
{

float Degrees(float radians)
{
    return radians * 180.0f / Math::PI;
}

//! Fields of the class "object", in their declaration order
enum BotField
{
    FIELD_CATEGORY, FIELD_POSITION, FIELD_ORIENTATION, FIELD_PITCH, FIELD_ROLL, FIELD_ENERGY_LEVEL,
    FIELD_SHIELD_LEVEL, FIELD_TEMPERATURE, FIELD_ALTITUDE, FIELD_LIFE_TIME, FIELD_MATERIAL, FIELD_ENERGY_CELL,
    FIELD_LOAD, FIELD_ID, FIELD_COUNT
};

} // namespace

void uObject(TeskVar* botThis, void* user)
{
    CObject* object = static_cast<CObject*>(user);
    if (object == nullptr || botThis == nullptr)
        return;

    const float unit = GetUnitScale();
    CPhysics* physics = object->GetPhysics();

    // The controller declares the class with these fields; an instance of a class declared
    // otherwise is left as it is.
    TeskVar* fields[FIELD_COUNT];
    TeskVar* field = botThis->GetItemList();
    for (int i = 0; i < FIELD_COUNT; ++i, field = field->GetNext())
    {
        if (field == nullptr)
            return;
        fields[i] = field;
    }

    fields[FIELD_CATEGORY]->SetValInt(object->GetType(), object->GetName());

    // Programs see x, the ground's depth as y, and the height above the water as z.
    TeskVar* coordinate = fields[FIELD_POSITION]->GetItemList();
    Math::Vector pos = object->GetPosition(0);
    const float values[3] = { pos.x / unit, pos.z / unit, (pos.y - object->GetWaterLevel()) / unit };
    for (int i = 0; i < 3 && coordinate != nullptr; ++i, coordinate = coordinate->GetNext())
    {
        if (object->GetTruck() != nullptr)
            coordinate->SetInit(TeskNotANumber);  // a carried object has no position of its own
        else
            coordinate->SetValFloat(values[i]);
    }

    // 360 for +x, decreasing as the object turns toward +z
    float heading = Degrees(object->GetAngleY(0) + object->GetInclinaison().y);
    fields[FIELD_ORIENTATION]->SetValFloat(360.0f - (heading - std::trunc(heading / 360.0f) * 360.0f));
    fields[FIELD_PITCH]->SetValFloat(Degrees(object->GetAngleZ(0) + object->GetInclinaison().z));
    fields[FIELD_ROLL]->SetValFloat(Degrees(object->GetAngleX(0) + object->GetInclinaison().x));
    fields[FIELD_ENERGY_LEVEL]->SetValFloat(object->GetEnergy());
    fields[FIELD_SHIELD_LEVEL]->SetValFloat(object->GetShield());
    fields[FIELD_TEMPERATURE]->SetValFloat(physics != nullptr ? 1.0f - physics->GetReactorRange() : 0.0f);
    fields[FIELD_ALTITUDE]->SetValFloat(physics != nullptr ? physics->GetFloorHeight() / unit : 0.0f);
    fields[FIELD_LIFE_TIME]->SetValFloat(object->GetAbsTime());
    fields[FIELD_MATERIAL]->SetValInt(object->GetMaterial());
    CObject* power = object->GetPower();
    fields[FIELD_ENERGY_CELL]->SetPointer(power != nullptr ? power->GetBotVar() : nullptr);
    CObject* fret = object->GetFret();
    fields[FIELD_LOAD]->SetPointer(fret != nullptr ? fret->GetBotVar() : nullptr);
    fields[FIELD_ID]->SetValInt(object->GetID());
}
