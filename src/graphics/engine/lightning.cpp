// Lightning: the storm's timing, the choice of what a strike hits, and the bolt.
#include "graphics/engine/lightning.h"

#include "app/app.h"
#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/pyro_kinds.h"
#include "graphics/engine/terrain.h"
#include "object/auto/autopara.h"
#include "object/object.h"
#include "level/robotmain.h"
#include "sound/sound.h"

#include "math/func.h"
#include "math/geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Gfx
{

namespace
{

//! The two phases: waiting for the next strike, and the flash of a bolt
const int PHASE_WAIT = 0;
const int PHASE_FLASH = 1;
//! Strikes fall within this square around the centre of the map
const float STRIKE_AREA = 3000.0f;
//! A conductor takes the strikes of what stands this near it
const float CONDUCTOR_RANGE = 200.0f;
//! The thunder
const Sound SOUND_THUNDER = static_cast<Sound>(76);
//! Rise of the first step of a bolt, and how much each further step rises more
const float STEP_HEIGHT = 8.0f;
const float STEP_GROWTH = 0.2f;
//! The strip of "effect00.png" a bolt is drawn with
const float TEX_U_LOW = 129.0f / 512.0f;
const float TEX_U_HIGH = 191.0f / 512.0f;
const float TEX_V_LOW = 33.0f / 256.0f;
const float TEX_V_HIGH = 34.0f / 256.0f;

//! A time of a scene or a saved game, at least the minimum: a smaller one would make the waits
//! too short or divide by zero, and one that is not a finite number would stop the storm for good
float TimeAtLeast(float value, float minimum)
{
    return std::isfinite(value) && value > minimum ? value : minimum;
}

} // namespace

CLightning::CLightning(CEngine* engine) : m_engine(engine)
{
    Flush();
}

CLightning::~CLightning() = default;

void CLightning::Flush()
{
    m_lightningExist = false;
    m_phase = PHASE_WAIT;
    m_speed = 0.0f;
    m_progress = 0.0f;
    for (int i = 0; i < LIGHTNING_POINT_COUNT; ++i)
    {
        m_shift[i] = Math::Point(0.0f, 0.0f);
        m_width[i] = 1.0f;
    }
}

bool CLightning::EventProcess(const Event& event)
{
    if (event.type == EVENT_FRAME)
        return EventFrame(event);
    return true;
}

bool CLightning::Create(float sleep, float delay, float magnetic)
{
    m_delay = TimeAtLeast(delay, 0.0f);
    m_magnetic = magnetic;
    m_sleep = TimeAtLeast(sleep, 1.0f);
    m_speed = 1.0f / m_sleep;
    m_progress = 0.0f;
    m_phase = PHASE_WAIT;
    m_lightningExist = true;

    BindServices();
    return false;
}

void CLightning::BindServices()
{
    if (m_terrain == nullptr)
        m_terrain = CRobotMain::GetInstancePointer()->GetTerrain();
    if (m_camera == nullptr)
        m_camera = CRobotMain::GetInstancePointer()->GetCamera();
    if (m_sound == nullptr)
        m_sound = CApplication::GetInstancePointer()->GetSound();
}

bool CLightning::GetStatus(float& sleep, float& delay, float& magnetic, float& progress)
{
    if (!m_lightningExist)
        return false;
    sleep = m_sleep;
    delay = m_delay;
    magnetic = m_magnetic;
    progress = m_progress;
    return true;
}

bool CLightning::SetStatus(float sleep, float delay, float magnetic, float progress)
{
    // A saved game may hold any values: a sleep below 1 (0 by default) would make the first wait
    // infinitely short, a negative delay the later ones, and a progress that is not a number
    // would never reach the strike.
    m_sleep = TimeAtLeast(sleep, 1.0f);
    m_delay = TimeAtLeast(delay, 0.0f);
    m_magnetic = magnetic;
    m_progress = std::isfinite(progress) ? Math::Clamp(progress, 0.0f, 1.0f) : 0.0f;
    m_phase = PHASE_WAIT;
    m_speed = 1.0f / m_sleep;
    m_lightningExist = true;

    BindServices();
    return true;
}

void CLightning::StartWait()
{
    m_phase = PHASE_WAIT;
    m_progress = 0.0f;
    m_speed = 1.0f / (1.0f + Math::Rand() * m_delay);
}

bool CLightning::EventFrame(const Event& event)
{
    if (!m_lightningExist)
        return true;
    if (m_engine->GetPause() || CRobotMain::GetInstancePointer()->GetMovieLock())
        return true;

    m_progress += event.rTime * m_speed;

    if (m_phase == PHASE_WAIT)
    {
        if (m_progress >= 1.0f)
            Strike();
        return true;
    }

    if (m_progress >= 1.0f)
    {
        StartWait();
        return true;
    }

    // The bolt flickers: each point wanders within a band that widens upward.
    for (int i = 0; i < LIGHTNING_POINT_COUNT; ++i)
    {
        float max = 5.0f + 0.4f * (i + 1);
        m_shift[i].x = Math::Clamp(m_shift[i].x + (Math::Rand() - 0.5f) * max * 2.0f, -max, max);
        m_shift[i].y = Math::Clamp(m_shift[i].y + (Math::Rand() - 0.5f) * max * 2.0f, -max, max);
        m_width[i] = Math::Clamp(m_width[i] + (Math::Rand() - 0.5f) * 2.0f, 1.0f, 6.0f);
    }
    // It ends in a point on the ground.
    m_shift[0] = Math::Point(0.0f, 0.0f);
    m_width[0] = 0.0f;
    return true;
}

void CLightning::Strike()
{
    float x = (Math::Rand() - 0.5f) * STRIKE_AREA;  // x drawn first, then z
    float z = (Math::Rand() - 0.5f) * STRIKE_AREA;
    m_pos = Math::Vector(x, 0.0f, z);

    CObject* object = SearchObject(m_pos);
    if (object != nullptr)
        m_pos = object->GetPosition(0);
    if (m_terrain != nullptr)
        m_terrain->AdjustToFloor(m_pos, true, false);
    if (object != nullptr)
    {
        // Conductors take the strike high up, at the tip of their mast; the captor stores it.
        ObjectType type = object->GetType();
        if (type == OBJECT_SPACESHIP)
        {
            m_pos.y += 120.0f;
        }
        else if (type == OBJECT_POWERCAPTOR)
        {
            m_pos.y += 67.0f;
            CAutoPara* captor = dynamic_cast<CAutoPara*>(object->GetAuto());
            if (captor != nullptr)
                captor->StartLightning();
        }
        else
        {
            object->ExploObject(EXPLO_BANG, 1.0f, 1.0f);
        }
    }

    Math::Vector eye = m_engine->GetEyePt();
    if (Math::Distance(eye, m_pos) < m_engine->GetDeepView(0))
    {
        if (m_sound != nullptr)
            m_sound->Play(SOUND_THUNDER, eye + (m_pos - eye) / 5.0f, 1.0f, 1.0f, false);
        if (m_camera != nullptr)
            m_camera->StartOver(CAM_OVER_LIGHTNING, m_pos, 1.0f);
        m_phase = PHASE_FLASH;
        m_progress = 0.0f;
        m_speed = 1.0f;
        return;
    }

    // Nobody sees or hears it: the next strike waits as after a flash, instead of falling in
    // the next frame and every frame after.
    StartWait();
}

CObject* CLightning::SearchObject(Math::Vector pos)
{
    // In one walk: the conductors in registry order, and the nearest object that catches
    // strikes at that distance (buildings the farthest, robots half as far, cells only close by;
    // other objects are never hit).
    std::vector<CObject*> conductors;
    CObject* best = nullptr;
    float nearest = 100000.0f;
    for (int rank = 0;; ++rank)
    {
        CObject* object = SearchObjectRank(rank);
        if (object == nullptr)
            break;
        if (!object->GetActif() || object->GetTruck() != nullptr)
            continue;
        if (object->GetType() == OBJECT_SPACESHIP || object->GetType() == OBJECT_POWERCAPTOR)
            conductors.push_back(object);

        ObjectType type = object->GetType();
        float range;
        if (IsStrikeBuildingKind(type))
            range = m_magnetic;
        else if (type == OBJECT_TITANIUM || type == OBJECT_POWERCELL || type == OBJECT_NUCLEARCELL)
            range = m_magnetic * 0.3f;
        else if (IsPlayerRobotKind(type))
            range = m_magnetic * 0.5f;
        else
            continue;

        float dist = Math::DistanceProjected(pos, object->GetPosition(0));
        if (dist > range)
            continue;
        if (dist < nearest)
        {
            nearest = dist;
            best = object;
        }
    }
    if (best == nullptr)
        return nullptr;

    // A conductor close to it takes the strike instead, the last one registered first.
    Math::Vector target = best->GetPosition(0);
    for (size_t i = conductors.size(); i-- > 0;)
    {
        if (Math::DistanceProjected(target, conductors[i]->GetPosition(0)) <= CONDUCTOR_RANGE)
            return conductors[i];
    }
    return best;
}

void CLightning::Draw()
{
    if (!m_lightningExist || m_phase != PHASE_FLASH)
        return;

    CDevice* device = m_engine->GetDevice();
    device->SetTransform(TRANSFORM_WORLD, Math::Matrix());
    m_engine->SetTexture("effect00.png", 0);
    m_engine->SetState(ENGINE_STATE_TEX_BLACK_CLEAR, Color(1.0f, 1.0f, 1.0f, 1.0f));

    Math::Vector eye = m_engine->GetEyePt();
    Math::Vector normal = m_pos - eye;
    normal.Normalize();
    // Square to the line from the eye and level: for a step that points at the eye.
    Math::Vector level(eye.z - m_pos.z, 0.0f, -(eye.x - m_pos.x));
    level.Normalize();

    Math::Vector points[LIGHTNING_POINT_COUNT];
    float height = 0.0f;
    for (int i = 0; i < LIGHTNING_POINT_COUNT; ++i)
    {
        if (i > 0)
            height += STEP_HEIGHT + STEP_GROWTH * (i - 1);
        points[i] = m_pos + Math::Vector(m_shift[i].x, height, m_shift[i].y);
    }

    // The bolt always faces the camera: the width of each step runs square both to the step and
    // to the line from the eye. A width held level would vanish wherever the bolt zigzags
    // sideways, breaking it into pieces. The corners go the way of the front faces seen from the
    // eye (culling drops the others).
    for (int i = 0; i + 1 < LIGHTNING_POINT_COUNT; ++i)
    {
        Math::Vector across = Math::CrossProduct(points[i + 1] - points[i], eye - points[i]);
        if (across.Length() < Math::TOLERANCE)
            across = level;
        else
            across.Normalize();
        Vertex quad[4] = {
            { points[i] - across * m_width[i], normal, Math::Point(TEX_U_LOW, TEX_V_LOW) },
            { points[i] + across * m_width[i], normal, Math::Point(TEX_U_HIGH, TEX_V_LOW) },
            { points[i + 1] - across * m_width[i + 1], normal, Math::Point(TEX_U_LOW, TEX_V_HIGH) },
            { points[i + 1] + across * m_width[i + 1], normal, Math::Point(TEX_U_HIGH, TEX_V_HIGH) },
        };
        device->DrawPrimitive(PRIMITIVE_TRIANGLE_STRIP, quad, 4, Color(1.0f, 1.0f, 1.0f, 1.0f));
        m_engine->AddStatisticTriangle(2);
    }
}

} // namespace Gfx
