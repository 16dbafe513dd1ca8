// The mission controller: the frame of a running scene, in the order its parts depend on each
// other.
#include "level/robotmain.h"
#include "level/robotmain_walk.h"

#include "graphics/engine/camera.h"
#include "graphics/engine/cloud.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/lightning.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/planet.h"
#include "graphics/engine/pyro.h"
#include "graphics/engine/water.h"
#include "object/objectmanager.h"
#include "ui/interface.h"
#include "ui/map.h"
#include "ui/window.h"

#include <cmath>

namespace
{

//! Seconds of play before the reminder of the instructions: the scene's first frames have gone
const float HINT_DELAY = 0.1f;
//! Seconds between two checks of the goals and the music rules
const float CHECK_INTERVAL = 1.0f;

//! The lock indicator's place at the top left and its pulse (interface units)
const Math::Point LOCK_CENTRE(0.03125f, 0.95f);
const Math::Point LOCK_SIZE(0.05f, 0.0666667f);
const float LOCK_PULSE_DEPTH = 0.1f;
const float LOCK_PULSE_RATE = 6.0f;   // radians per second
//! Where the editor's indicator waits while the editor itself shows the lock
const Math::Point LOCK_HIDDEN_POS(-0.03125f, -0.0416667f);
const Math::Point LOCK_HIDDEN_SIZE(0.015625f, 0.0208333f);

//! The mini-map control of a game, or null
Ui::CMap* SearchMap(Ui::CInterface* interface)
{
    auto* window = dynamic_cast<Ui::CWindow*>(interface->SearchControl(EVENT_WINDOW1));
    if (window == nullptr)
        return nullptr;
    return dynamic_cast<Ui::CMap*>(window->SearchControl(EVENT_OBJECT_MAP));
}

} // namespace

bool CRobotMain::EventFrame(const Event& event)
{
    m_time += event.rTime;
    if (!m_movieLock)
        m_gameTime += event.rTime;  // a movie is no time of play

    // Locked instructions cannot be read: nothing reminds the player of them.
    if (!m_immediatSatcom && !m_lockedSatcom && !m_beginSatcom && m_gameTime > HINT_DELAY &&
        m_phase == PHASE_SIMULATION)
    {
        DisplayError(INFO_READ_SATCOM, Math::Vector(0.0f, 0.0f, 0.0f));
        m_beginSatcom = true;
    }

    m_engine->GetWater()->EventProcess(event);
    m_engine->GetCloud()->EventProcess(event);
    m_engine->GetLightning()->EventProcess(event);
    m_engine->GetPlanet()->EventProcess(event);

    Ui::CMap* map = SearchMap(m_interface);
    if (map != nullptr)
        map->FlushObject();

    int helperId = -1;
    if (!m_freePhoto)
    {
        helperId = FrameObjects(event, map);
        Gfx::FrameAllPyros(event);
    }

    if (m_phase == PHASE_SIMULATION)
    {
        if (!m_editFull)
        {
            // In fog the colours laid over the view take the tint of the fog around the eye, in
            // this frame's colour effects already.
            if (m_engine->GetFog())
                m_camera->SetOverBaseColor(m_engine->GetParticle()->GetFogColor(m_engine->GetEyePt()));
            m_camera->EventProcess(event);
        }
    }
    else if (m_phase == PHASE_WIN || m_phase == PHASE_LOST || m_phase == PHASE_PERSO)
    {
        m_camera->EventProcess(event);
    }

    // The helper robot looks at the camera's new place: it moves after it. It is looked up
    // again, since the other objects' frames and the effects may have deleted it.
    if (CObject* helper = SearchById(helperId))
    {
        if (!helper->GetDeletePending())
            helper->EventProcess(event);
    }

    HiliteFrame(event.rTime);
    FrameLockIndicators();

    if (m_camera->GetType() == Gfx::CAM_TYPE_VISIT)
        FrameVisit(event.rTime);
    FrameShowLimit(event.rTime);

    if (m_phase == PHASE_SIMULATION)
    {
        // A scene whose file could not be read is an empty world, not a mission won.
        if (!m_editLock && m_sceneFileRead && m_time - m_checkEndTime > CHECK_INTERVAL)
        {
            m_checkEndTime = m_time;
            CheckEndMission(true);
            UpdateAudio(true);
        }
        FrameCountdowns(event.rTime);
    }

    if (m_savedMessageFrames > 0)
    {
        --m_savedMessageFrames;
        if (m_savedMessageFrames == 0)
            DisplayError(INFO_MISSION_SAVED, Math::Vector(0.0f, 0.0f, 0.0f));
    }
    return true;
}

int CRobotMain::FrameObjects(const Event& event, Ui::CMap* map)
{
    // The walks go over the objects that stood at the start: one made during the frame gets its
    // first frame with the next one, and one taken up or set down meanwhile still gets exactly
    // one (the carried ones last, so they follow their carrier).
    m_frameIds.clear();
    ForEachObject([this](CObject* object) { m_frameIds.push_back(object->GetID()); });
    m_frameDone.assign(m_frameIds.size(), false);

    CObjectManager* objects = CObjectManager::GetInstancePointer();
    objects->BeginFrameLoop();
    int helperId = -1;
    for (std::size_t i = 0; i < m_frameIds.size(); ++i)
    {
        CObject* object = objects->SearchInstance(m_frameIds[i]);
        if (object == nullptr || object->GetDeletePending())
        {
            m_frameDone[i] = true;
            continue;
        }
        if (map != nullptr)
            map->UpdateObject(object);
        if (object->GetTruck() != nullptr)
            continue;
        m_frameDone[i] = true;
        if (object->GetType() == OBJECT_TOTO && helperId == -1)
            helperId = object->GetID();  // the scene's helper robot is its first
        else
            object->EventProcess(event);
    }
    for (std::size_t i = 0; i < m_frameIds.size(); ++i)
    {
        if (m_frameDone[i])
            continue;
        CObject* object = objects->SearchInstance(m_frameIds[i]);
        if (object != nullptr && !object->GetDeletePending())
            object->EventProcess(event);
    }
    objects->EndFrameLoop();
    return helperId;
}

void CRobotMain::FrameLockIndicators()
{
    const float zoom = 1.0f + LOCK_PULSE_DEPTH * std::sin(LOCK_PULSE_RATE * m_time);
    const Math::Point size(LOCK_SIZE.x * zoom, LOCK_SIZE.y * zoom);
    const Math::Point pulsePos(LOCK_CENTRE.x - size.x / 2.0f, LOCK_CENTRE.y - size.y / 2.0f);

    if (m_movieLock && !m_editLock)
    {
        if (Ui::CControl* control = m_interface->SearchControl(EVENT_OBJECT_MOVIELOCK))
        {
            control->SetPos(pulsePos);
            control->SetDim(size);
        }
    }

    const bool paused = CPauseManager::IsCreated() && CPauseManager::GetInstancePointer()->GetPause();
    if (m_editLock || paused)
    {
        if (Ui::CControl* control = m_interface->SearchControl(EVENT_OBJECT_EDITLOCK))
        {
            const bool hidden = m_editLock || m_editFull;
            control->SetPos(hidden ? LOCK_HIDDEN_POS : pulsePos);
            control->SetDim(hidden ? LOCK_HIDDEN_SIZE : size);
        }
    }
}

void CRobotMain::StartSavedMessage()
{
    m_savedMessageFrames = SAVED_MESSAGE_FRAMES;
}
