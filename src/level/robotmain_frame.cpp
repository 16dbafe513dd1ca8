// The mission controller: the frame of a running scene and its music.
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
#include "sound/sound.h"

bool CRobotMain::EventFrame(const Event& event)
{
    m_time += event.rTime;
    if (!m_movieLock)
        m_gameTime += event.rTime;  // a movie is no time of play

    // Lightning runs with the storms of the scenes.
    m_engine->GetWater()->EventProcess(event);
    m_engine->GetCloud()->EventProcess(event);
    m_engine->GetLightning()->EventProcess(event);
    m_engine->GetPlanet()->EventProcess(event);

    FrameObjects(event);
    FrameShowLimit(event.rTime);
    Gfx::FrameAllPyros(event);
    // In fog the colours laid over the view take the tint of the fog around the eye.
    if (m_engine->GetFog())
        m_camera->SetOverBaseColor(m_engine->GetParticle()->GetFogColor(m_engine->GetEyePt()));
    m_camera->EventProcess(event);
    HiliteFrame(event.rTime);
    if (m_camera->GetType() == Gfx::CAM_TYPE_VISIT)
        FrameVisit(event.rTime);

    // The helper robot, the end of the mission and the countdowns follow here with their
    // subsystems.
    return true;
}

void CRobotMain::StartPauseMusic(PauseType pause)
{
    // The scene file names the pause music; until scenes are read none is named and nothing plays.
    if (m_sound == nullptr)
        return;
    if (pause == PAUSE_SATCOM && !m_satcomMusic.empty())
        m_sound->PlayPauseMusic(m_satcomMusic, m_satcomMusicRepeat);
    else if (pause == PAUSE_TESK_EDITOR && !m_editorMusic.empty())
        m_sound->PlayPauseMusic(m_editorMusic, m_editorMusicRepeat);
}

void CRobotMain::FrameObjects(const Event& event)
{
    CObjectManager* objects = CObjectManager::GetInstancePointer();
    objects->BeginFrameLoop();
    // Carriers move first, so what they carry follows them in the same frame.
    ForEachObject([&event](CObject* object) {
        if (object->GetTruck() == nullptr && !object->GetDeletePending())
            object->EventProcess(event);
    });
    ForEachObject([&event](CObject* object) {
        if (object->GetTruck() != nullptr && !object->GetDeletePending())
            object->EventProcess(event);
    });
    objects->EndFrameLoop();
}

