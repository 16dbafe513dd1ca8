// The motion of robots and vehicles: assembly from the anchor tables, the power cell they start
// with, and the pen settings.
#include "object/motion/motionvehicle.h"

#include "common/logger.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/modelmanager.h"
#include "object/models/vehicle_models.h"
#include "object/object.h"

CMotionVehicle::CMotionVehicle(CObject* object) : CMotion(object)
{
}

CMotionVehicle::~CMotionVehicle() = default;

void CMotionVehicle::DeleteObject(bool)
{
    // It holds no particle, light or sound channel of its own.
}

bool CMotionVehicle::EventProcess(const Event& event)
{
    CMotion::EventProcess(event);
    if (event.type == EVENT_FRAME)
        return EventFrame(event);
    return true;
}

// Assembly ----------------------------------------------------------------------------------------

namespace
{

//! Makes the engine object draw the model. The program makes the model manager before any
//! scene; without one (tests of other subsystems) the part stays without geometry, as it does
//! when its file cannot be loaded: the vehicle works all the same.
void LoadModel(const std::string& model, bool mirrored, bool copy, int rank)
{
    if (model.empty() || !Gfx::CModelManager::IsCreated())
        return;
    Gfx::CModelManager* models = Gfx::CModelManager::GetInstancePointer();
    if (copy)
        models->AddModelCopy(model, mirrored, rank);
    else
        models->AddModelReference(model, mirrored, rank);
}

} // namespace

void CMotionVehicle::CreatePart(const Models::ModelPart& part)
{
    int rank = m_engine->CreateObject();
    m_engine->SetObjectType(rank, part.parent < 0 ? Gfx::ENGINE_OBJECT_ROOT : Gfx::ENGINE_OBJECT_CHILD);
    m_object->SetObjectRank(part.part, rank);
    LoadModel(part.model, part.mirrored, part.copy, rank);
    if (part.parent < 0)
        return;
    m_object->SetObjectParent(part.part, part.parent);
    m_object->SetPosition(part.part, part.position);
    m_object->SetAngle(part.part, part.angle);
    m_object->SetZoom(part.part, part.zoom);
}

bool CMotionVehicle::Create(Math::Vector pos, float angle, ObjectType type, float power)
{
    const Models::VehicleModel* model = Models::FindVehicleModel(type);
    if (model == nullptr)
    {
        GetLogger()->Error("No vehicle is built of object type %d\n", static_cast<int>(type));
        return false;
    }

    m_object->SetType(type);
    const std::vector<Models::ModelPart> parts =
        Models::VehicleParts(*model, m_object->GetTrainer(), m_object->GetToy());
    CreatePart(parts.front());
    m_object->SetPosition(0, pos);
    m_object->SetAngleY(0, angle);

    const Models::CrashSphere& crash = model->crashSphere;
    m_object->CreateCrashSphere(crash.centre, crash.radius, crash.sound, crash.hardness);
    if (model->globalSphere)
        m_object->SetGlobalSphere(model->globalSphere->centre, model->globalSphere->radius);

    for (size_t i = 1; i < parts.size(); ++i)
    {
        CreatePart(parts[i]);
        // Only the practice bot and the drawing robot have a part 2 without a tool: their toy.
        if (parts[i].part == 2 && (type == OBJECT_PRACTICEBOT || type == OBJECT_SCRIBBLER))
            m_toyRest = parts[i].position;
    }

    m_object->CreateShadowCircle(model->shadow.radius, model->shadow.intensity, model->shadow.type);
    if (model->shadowLight)
        m_object->CreateShadowLight(model->shadowLight->height, model->shadowLight->color);

    CreatePhysics(type);
    m_object->SetFloorHeight(0.0f);

    if (power > 0.0f && model->carriesCell)
        CreatePowerCell(power);

    m_object->SetPosition(0, m_object->GetPosition(0));  // the shadow and the transforms follow
    m_engine->LoadAllTextures();
    return true;
}

void CMotionVehicle::CreatePowerCell(float power)
{
    CObject* cell = new CObject();
    if (!cell->IsRegistered())
    {
        // The registry is full: the vehicle goes without a cell rather than hold an object no
        // frame, save or scene deletion would ever reach.
        GetLogger()->Error("Too many objects: object type %d is built without its power cell\n",
                           static_cast<int>(m_object->GetType()));
        cell->DeleteObject(false);
        delete cell;
        return;
    }

    const Models::FollowingLight& light = Models::CARRIED_CELL_EFFECT_LIGHT;
    m_object->CreateEffectLight(light.height, light.color);

    // A power above 1 stands for a nuclear cell's charge in hundredths.
    const bool nuclear = power > 1.0f;
    cell->SetType(nuclear ? OBJECT_NUCLEARCELL : OBJECT_POWERCELL);
    int rank = m_engine->CreateObject();
    m_engine->SetObjectType(rank, Gfx::ENGINE_OBJECT_FIXED);
    cell->SetObjectRank(0, rank);
    // Its own copy of the model, since its gauge shows its own charge.
    LoadModel(nuclear ? Models::CARRIED_NUCLEAR_CELL_MODEL : Models::CARRIED_CELL_MODEL, false, true, rank);
    const Models::ShadowCircle& shadow = Models::CARRIED_CELL_SHADOW;
    cell->CreateShadowCircle(shadow.radius, shadow.intensity, shadow.type);

    cell->SetPosition(0, m_object->GetCharacter()->cellPosition);
    const Models::CrashSphere& crash = Models::CARRIED_CELL_CRASH_SPHERE;
    cell->CreateCrashSphere(crash.centre, crash.radius, crash.sound, crash.hardness);
    cell->SetGlobalSphere(Models::CARRIED_CELL_GLOBAL_SPHERE.centre, Models::CARRIED_CELL_GLOBAL_SPHERE.radius);
    cell->SetTruck(m_object);
    m_object->SetPower(cell);
    cell->SetEnergy(nuclear ? power / 100.0f : power);
}

// Pen ---------------------------------------------------------------------------------------------

bool CMotionVehicle::GetTraceDown()
{
    return m_traceDown;
}

void CMotionVehicle::SetTraceDown(bool down)
{
    m_traceDown = down;
}

int CMotionVehicle::GetTraceColor()
{
    return m_traceColor;
}

void CMotionVehicle::SetTraceColor(int color)
{
    m_traceColor = color;
}

void CMotionVehicle::SetTraceWidth(float width)
{
    m_traceWidth = width;
}

float CMotionVehicle::GetTraceWidth()
{
    return m_traceWidth;
}
