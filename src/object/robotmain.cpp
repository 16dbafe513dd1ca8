// The mission controller.
#include "object/robotmain.h"

#include "app/app.h"
#include "common/logger.h"
#include "common/profile.h"
#include "common/restext.h"
#include "graphics/engine/camera.h"
#include "graphics/engine/cloud.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/lightmanager.h"
#include "graphics/engine/lightning.h"
#include "graphics/engine/modelmanager.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/planet.h"
#include "graphics/engine/pyro.h"
#include "graphics/engine/terrain.h"
#include "graphics/engine/water.h"
#include "ui/interface.h"
#include "sound/sound.h"

#include <SDL_keysym.h>

#include <algorithm>
#include <cmath>

namespace
{

//! Default keys of each input, in slot order; the free slots have none
const InputBinding DEFAULT_BINDINGS[INPUT_SLOT_MAX] = {
    { SDLK_LEFT, SDLK_a },         // INPUT_SLOT_LEFT
    { SDLK_RIGHT, SDLK_d },        // INPUT_SLOT_RIGHT
    { SDLK_UP, SDLK_w },           // INPUT_SLOT_UP
    { SDLK_DOWN, SDLK_s },         // INPUT_SLOT_DOWN
    { VIRTUAL_KMOD_SHIFT, KEY_INVALID },   // INPUT_SLOT_GUP
    { VIRTUAL_KMOD_CTRL, KEY_INVALID },    // INPUT_SLOT_GDOWN
    { SDLK_SPACE, KEY_INVALID },   // INPUT_SLOT_CAMERA
    { SDLK_KP0, KEY_INVALID },     // INPUT_SLOT_DESEL
    { SDLK_RETURN, SDLK_e },       // INPUT_SLOT_ACTION
    { SDLK_KP_PLUS, KEY_INVALID }, // INPUT_SLOT_NEAR
    { SDLK_KP_MINUS, KEY_INVALID },// INPUT_SLOT_AWAY
    { SDLK_TAB, KEY_INVALID },     // INPUT_SLOT_NEXT
    { SDLK_HOME, KEY_INVALID },    // INPUT_SLOT_HUMAN
    { SDLK_ESCAPE, KEY_INVALID },  // INPUT_SLOT_QUIT
    { SDLK_F1, KEY_INVALID },      // INPUT_SLOT_HELP
    { SDLK_F2, KEY_INVALID },      // INPUT_SLOT_PROG
    { SDLK_KP_PERIOD, KEY_INVALID },   // INPUT_SLOT_VISIT
    { SDLK_F4, KEY_INVALID },      // INPUT_SLOT_SPEED10
    { SDLK_F5, KEY_INVALID },      // INPUT_SLOT_SPEED15
    { SDLK_F6, KEY_INVALID },      // INPUT_SLOT_SPEED20
    { KEY_INVALID, KEY_INVALID },  // INPUT_SLOT_FREE20
    { KEY_INVALID, KEY_INVALID },  // INPUT_SLOT_FREE21
    { KEY_INVALID, KEY_INVALID },  // INPUT_SLOT_FREE22
    { SDLK_F3, KEY_INVALID },      // INPUT_SLOT_TESK
};
static_assert(sizeof(DEFAULT_BINDINGS) / sizeof(DEFAULT_BINDINGS[0]) == INPUT_SLOT_MAX, "a row per input slot");

//! The movement inputs: which component of the key motion each one sets, and to what
const struct
{
    InputSlot slot;
    int axis;       // 0 x, 1 y, 2 z
    float value;    // while the key is held
} MOTION_KEYS[] = {
    { INPUT_SLOT_UP, 1, 1.0f },
    { INPUT_SLOT_DOWN, 1, -1.0f },
    { INPUT_SLOT_LEFT, 0, -1.0f },
    { INPUT_SLOT_RIGHT, 0, 1.0f },
    { INPUT_SLOT_GUP, 2, 1.0f },
    { INPUT_SLOT_GDOWN, 2, -1.0f },
};

//! Full deflection of a joystick axis, as SDL reports it
const float JOYSTICK_AXIS_RANGE = 32768.0f;

float& Component(Math::Vector& vector, int axis)
{
    return axis == 0 ? vector.x : axis == 1 ? vector.y : vector.z;
}

bool Matches(const InputBinding& binding, int key)
{
    return static_cast<unsigned int>(key) == binding.primary ||
           static_cast<unsigned int>(key) == binding.secondary;
}

} // namespace

CRobotMain::CRobotMain(CApplication* app, bool loadProfile)
    : m_app(app),
      m_eventQueue(app->GetEventQueue()),
      m_sound(app->GetSound()),
      m_engine(Gfx::CEngine::GetInstancePointer())
{
    // The owned components that exist so far, in the controller's order; the engine draws
    // the interface and the ground of the scene.
    m_interface = new Ui::CInterface();
    m_terrain = new Gfx::CTerrain();
    m_engine->SetTerrain(m_terrain);
    m_camera = new Gfx::CCamera();
    m_engine->SetMovieLock(false);

    SetDefaultInputBindings();
    // Help-key marks of the resource texts name the keys bound here.
    SetInputBindingReader([this](InputSlot slot) { return GetInputBinding(slot); });

    CProfile* profile = CProfile::GetInstancePointer();
    if (loadProfile)
    {
        // A missing key keeps its default.
        profile->GetLocalProfileFloat("Edit", "FontSize", m_fontSize);
        profile->GetLocalProfileFloat("Edit", "WindowPosX", m_windowPos.x);
        profile->GetLocalProfileFloat("Edit", "WindowPosY", m_windowPos.y);
        profile->GetLocalProfileFloat("Edit", "WindowDimX", m_windowDim.x);
        profile->GetLocalProfileFloat("Edit", "WindowDimY", m_windowDim.y);

        int ioPublic = 0;
        if (profile->GetLocalProfileInt("Edit", "IOPublic", ioPublic))
            m_ioPublic = ioPublic != 0;
        profile->GetLocalProfileFloat("Edit", "IOPosX", m_ioPos.x);
        profile->GetLocalProfileFloat("Edit", "IOPosY", m_ioPos.y);
        profile->GetLocalProfileFloat("Edit", "IODimX", m_ioDim.x);
        profile->GetLocalProfileFloat("Edit", "IODimY", m_ioDim.y);

        profile->GetLocalProfileString("Gamer", "LastName", m_gamerName);
    }
    SetGlobalGamerName(m_gamerName);

    m_engine->SetTracePrecision(1.0f);

    // The interface, terrain, camera, menus and the language runtime are created here as
    // their subsystems arrive; so are the saved settings the menus apply.
}

CRobotMain::~CRobotMain()
{
    SetInputBindingReader(nullptr);

    delete m_interface;
    m_interface = nullptr;
    delete m_camera;
    m_camera = nullptr;
    if (Gfx::CEngine::IsCreated())
        Gfx::CEngine::GetInstancePointer()->SetTerrain(nullptr);  // no frame may reach a freed terrain
    delete m_terrain;
    m_terrain = nullptr;
}

void CRobotMain::CreateIni()
{
    // The menus store their own settings here once they exist.
    CProfile* profile = CProfile::GetInstancePointer();
    profile->SetLocalProfileFloat("Edit", "FontSize", m_fontSize);
    profile->SetLocalProfileFloat("Edit", "WindowPosX", m_windowPos.x);
    profile->SetLocalProfileFloat("Edit", "WindowPosY", m_windowPos.y);
    profile->SetLocalProfileFloat("Edit", "WindowDimX", m_windowDim.x);
    profile->SetLocalProfileFloat("Edit", "WindowDimY", m_windowDim.y);
    profile->SetLocalProfileInt("Edit", "IOPublic", m_ioPublic ? 1 : 0);
    profile->SetLocalProfileFloat("Edit", "IOPosX", m_ioPos.x);
    profile->SetLocalProfileFloat("Edit", "IOPosY", m_ioPos.y);
    profile->SetLocalProfileFloat("Edit", "IODimX", m_ioDim.x);
    profile->SetLocalProfileFloat("Edit", "IODimY", m_ioDim.y);
    profile->SaveCurrentDirectory();
}

void CRobotMain::LoadSceneOnStart(const std::string& name, int rank)
{
    m_exitAfterMission = true;
    // The menus take the scene over from here once they exist and build it in the loading phase.
    m_sceneName = name;
    m_sceneRank = rank;
    ChangePhase(PHASE_LOADING);
}

void CRobotMain::ChangePhase(Phase phase)
{
    // Leaving a game (saving programs and progress) comes with the scenes and the menus.

    m_app->SetLowCPU(true);

    m_phase = phase;
    SetMovieLock(false);

    ClearWorld();

    // The cheat console, the speed button and the page of the phase come with the controls
    // and the menus; so do the scenes of a game, a won and a lost mission.
    if (phase != PHASE_PERSO)
    {
        m_engine->SetDrawWorld(true);
        m_engine->SetDrawFront(false);

        if (phase == PHASE_MAINMENU)
            m_engine->DeleteTexture("generic.png");
        if (phase == PHASE_SIMULATION)
        {
            m_engine->DeleteTexture("interface.png");
            m_app->SetLowCPU(false);
        }
    }

    // The engine draws the cursor, except while a scene loads.
    m_app->SetMouseMode(phase == PHASE_LOADING ? MOUSE_MODE_NONE : MOUSE_MODE_ENGINE);

    m_engine->LoadAllTextures();
}

void CRobotMain::ClearWorld()
{
    const Gfx::Color black(0.0f, 0.0f, 0.0f, 0.0f);

    m_engine->SetRankView(0);
    m_terrain->FlushRelief();
    m_engine->DeleteAllObjects();
    if (Gfx::CModelManager::IsCreated())
        Gfx::CModelManager::GetInstance().DeleteAllModelCopies();
    m_engine->SetWaterAddColor(black);
    m_engine->SetBackground("", black, black, black, black, false);
    m_engine->SetBackForce(false);
    m_engine->SetForegroundName("");
    m_engine->SetOverColor(black, Gfx::ENGINE_STATE_COLOR_BLACK_CLEAR);
    m_engine->DeleteGroundMark(0);
    m_app->SetSimulationSpeed(1.0f);
    m_terrain->SetWind(Math::Vector(0.0f, 0.0f, 0.0f));
    m_terrain->FlushBuildingLevel();
    m_terrain->FlushFlyingLimit();
    m_engine->GetLightManager()->FlushLights();
    m_engine->GetParticle()->FlushParticle();
    m_engine->GetWater()->Flush();
    m_engine->GetCloud()->Flush();
    m_engine->GetLightning()->Flush();
    m_engine->GetPlanet()->Flush();
    Gfx::DeleteAllPyros();
    m_camera->FlushEffect();
    m_camera->FlushOver();
    if (m_sound != nullptr)
        m_sound->SetListener(Math::Vector(0.0f, 0.0f, 0.0f), Math::Vector(0.0f, 0.0f, 1.0f));
    // The interface and the object registry hold nothing yet.
}

Phase CRobotMain::GetPhase() const
{
    return m_phase;
}

bool CRobotMain::ProcessEvent(Event& event)
{
    UpdateMotionInput(event);

    if (event.type == EVENT_FRAME)
        return EventFrame(event);

    // The menus, the messages and the interface receive the event here in the order of the
    // phase once they exist; then the camera of a running game, then the objects.
    if (m_phase == PHASE_SIMULATION)
        m_camera->EventProcess(event);
    return true;
}

bool CRobotMain::EventFrame(const Event& event)
{
    // The movie, the menus, the messages and the interface see the frame first once they
    // exist; lightning runs with the storms of the scenes.
    m_engine->GetWater()->EventProcess(event);
    m_engine->GetCloud()->EventProcess(event);
    m_engine->GetLightning()->EventProcess(event);
    m_engine->GetPlanet()->EventProcess(event);

    // The objects follow here with their subsystem, before the effects that act on them.
    Gfx::FrameAllPyros(event);
    m_camera->EventProcess(event);

    // The helper robot, the end of the mission and the countdowns follow here with their
    // subsystems.
    return true;
}

void CRobotMain::UpdateMotionInput(Event& event)
{
    if (event.type == EVENT_KEY_DOWN || event.type == EVENT_KEY_UP)
    {
        for (const auto& motion : MOTION_KEYS)
        {
            if (Matches(m_inputBindings[motion.slot], event.key.key))
                Component(m_keyMotion, motion.axis) = event.type == EVENT_KEY_DOWN ? motion.value : 0.0f;
        }
    }
    else if (event.type == EVENT_JOY_AXIS)
    {
        for (int slot = 0; slot < JOY_AXIS_SLOT_MAX; ++slot)
        {
            const JoyAxisBinding& binding = m_joyAxisBindings[slot];
            if (binding.axis != event.joyAxis.axis)
                continue;

            float value = static_cast<float>(event.joyAxis.value) / JOYSTICK_AXIS_RANGE;
            if (std::fabs(value) <= m_joystickDeadzone)
                value = 0.0f;
            else if (value > 0.0f)
                value = (value - m_joystickDeadzone) / (1.0f - m_joystickDeadzone);
            else
                value = (value + m_joystickDeadzone) / (1.0f - m_joystickDeadzone);
            if (binding.invert)
                value = -value;
            Component(m_joyMotion, slot) = value;
        }
    }

    for (int axis = 0; axis < 3; ++axis)
    {
        Component(event.motionInput, axis) =
            std::clamp(Component(m_joyMotion, axis) + Component(m_keyMotion, axis), -1.0f, 1.0f);
    }
}

void CRobotMain::ResetKeyStates()
{
    m_keyMotion = Math::Vector();
    m_joyMotion = Math::Vector();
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

const InputBinding& CRobotMain::GetInputBinding(InputSlot slot)
{
    return m_inputBindings[slot];
}

// Interface toolkit ---------------------------------------------------------------------------

void CRobotMain::SetInputBinding(InputSlot slot, InputBinding binding)
{
    m_inputBindings[slot] = binding;
}

bool CRobotMain::GetGlint()
{
    return m_glint;
}

void CRobotMain::SetGlint(bool glint)
{
    m_glint = glint;
}

void CRobotMain::SetDefaultInputBindings()
{
    for (int slot = 0; slot < INPUT_SLOT_MAX; ++slot)
        m_inputBindings[slot] = DEFAULT_BINDINGS[slot];
    for (int slot = 0; slot < JOY_AXIS_SLOT_MAX; ++slot)
    {
        m_joyAxisBindings[slot].axis = slot;
        m_joyAxisBindings[slot].invert = false;
    }
}

// Camera, effects and locks ------------------------------------------------------------------

void CRobotMain::SetMovieLock(bool lock)
{
    // The shortcut bar, the mini-map and the mouse mode follow the lock with the displays.
    m_movieLock = lock;
    m_engine->SetMovieLock(lock);
}

bool CRobotMain::GetMovieLock()
{
    return m_movieLock;
}

void CRobotMain::SetInfoLock(bool lock)
{
    m_infoLock = lock;
}

bool CRobotMain::GetInfoLock()
{
    return m_infoLock;
}

void CRobotMain::SetEditLock(bool lock, bool /* edit */)
{
    // The editor's full-screen state and the interface's reaction come with the editor.
    m_editLock = lock;
}

bool CRobotMain::GetEditLock()
{
    return m_editLock;
}

void CRobotMain::SetHimselfDamage(bool damage)
{
    m_himselfDamage = damage;
}

bool CRobotMain::GetHimselfDamage()
{
    return m_himselfDamage;
}
