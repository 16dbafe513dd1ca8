// The mission controller.
#include "object/robotmain.h"

#include "app/app.h"
#include "common/instancemanager.h"
#include "common/logger.h"
#include "common/profile.h"
#include "common/restext.h"
#include "common/stringutils.h"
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
#include "level/sceneline.h"
#include "level/scenenames.h"
#include "math/const.h"
#include "object/auto/auto.h"
#include "object/brain.h"
#include "object/object.h"
#include "object/object_build_light.h"
#include "object/object_family.h"
#include "object/objectmanager.h"
#include "object/task/buildsite.h"
#include "ui/interface.h"
#include "sound/sound.h"

#include <SDL_keysym.h>

#include <algorithm>
#include <clocale>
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
    DeleteAllObjects();  // before the engine objects they release
    CObjectManager::GetInstancePointer()->Flush();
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
    // The interface holds nothing yet.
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
    {
        m_camera->EventProcess(event);
        ForEachObjectEvent(event);
    }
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

    FrameObjects(event);
    FrameShowLimit(event.rTime);
    Gfx::FrameAllPyros(event);
    // In fog the colours laid over the view take the tint of the fog around the eye.
    if (m_engine->GetFog())
        m_camera->SetOverBaseColor(m_engine->GetParticle()->GetFogColor(m_engine->GetEyePt()));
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

void CRobotMain::DisplayError(Error err, Math::Vector goal, float height, float dist, float time)
{
    // As the message tied to an object: to the log until the message display exists.
    if (err == ERR_OK)
        return;
    std::string text;
    GetResource(RESTEXT_ERROR, err, text);
    GetLogger()->Info("Message at (%.1f, %.1f, %.1f), visited from %.0f at %.0f, %.0f s: %.200s\n", goal.x, goal.y,
                      goal.z, dist, height, time, text.c_str());
}

void CRobotMain::SetHimselfDamage(bool damage)
{
    m_himselfDamage = damage;
}

bool CRobotMain::GetHimselfDamage()
{
    return m_himselfDamage;
}

// Robot tasks: what the tasks ask of the controller -----------------------------------------------

void CRobotMain::SetNiceReset(bool nice)
{
    m_niceReset = nice;
}

bool CRobotMain::GetNiceReset()
{
    return m_niceReset;
}

// Game objects: what the objects ask of the controller ------------------------------------------

int g_id = 0;
float g_unit = 4.0f;
int g_build = 0;
int g_researchDone = 0;

float GetUnitScale()
{
    return std::isfinite(g_unit) && g_unit > 0.0f ? g_unit : 4.0f;
}

namespace
{

//! Every registered object, in registry order
template<typename F>
void ForEachObject(F f)
{
    CInstanceManager* instances = CInstanceManager::GetInstancePointer();
    for (int i = 0;; ++i)
    {
        CObject* object = static_cast<CObject*>(instances->SearchInstance(CLASS_OBJECT, i));
        if (object == nullptr)
            break;
        f(object);
    }
}

//! The robots, the astronaut and the jeep follow the camera type they ask for; other objects
//! are watched from behind
bool TakesOwnCamera(ObjectType type)
{
    return ObjectFamily::IsToolRobot(type) || ObjectFamily::InRange(type, OBJECT_THUMPER, OBJECT_SHIELDER) ||
           type == OBJECT_SUBBER || type == OBJECT_SCRIBBLER || type == OBJECT_ME || type == OBJECT_APOLLOJEEP;
}

const float RAD_TO_DEG = 180.0f / Math::PI;

//! Switches the numeric locale to "C" for the life of the guard: saved numbers always use a
//! decimal point
class NumericLocaleGuard
{
public:
    NumericLocaleGuard()
    {
        const char* current = std::setlocale(LC_NUMERIC, nullptr);
        if (current != nullptr)
            m_previous = current;
        std::setlocale(LC_NUMERIC, "C");
    }
    ~NumericLocaleGuard()
    {
        if (!m_previous.empty())
            std::setlocale(LC_NUMERIC, m_previous.c_str());
    }
    NumericLocaleGuard(const NumericLocaleGuard&) = delete;
    NumericLocaleGuard& operator=(const NumericLocaleGuard&) = delete;

private:
    std::string m_previous;
};

} // namespace

void CRobotMain::DisplayError(Error err, CObject* object, float time)
{
    if (err == ERR_OK)
        return;
    std::string text;
    GetResource(RESTEXT_ERROR, err, text);
    DisplayText(text, object, time);
}

bool CRobotMain::SelectObject(CObject* object, bool displayError)
{
    if (object == nullptr || !object->GetSelectable() || m_movieLock || m_editLock || m_engine->GetPause())
        return false;

    CObject* previous = DeselectAll();
    if (previous != nullptr && previous != object)
        object->AddDeselList(previous);
    SelectOneObject(object, displayError);
    UpdateShortcuts();
    return true;
}

void CRobotMain::SelectOneObject(CObject* object, bool displayError)
{
    object->SetSelect(true, displayError);
    m_camera->SetControllingObject(object);
    if (TakesOwnCamera(object->GetType()))
    {
        m_camera->SetType(object->GetCameraType());
        m_camera->SetDist(object->GetCameraDist());
    }
    else
    {
        m_camera->SetType(Gfx::CAM_TYPE_BACK);
    }
}

bool CRobotMain::DeselectObject()
{
    CObject* previous = DeselectAll();
    CObject* next = previous != nullptr ? previous->SubDeselList() : nullptr;
    if (next == nullptr)
        next = SearchHuman();
    if (next != nullptr)
        SelectOneObject(next, true);
    else
        m_camera->SetType(Gfx::CAM_TYPE_FREE);
    UpdateShortcuts();
    return true;
}

CObject* CRobotMain::DeselectAll()
{
    CObject* previous = nullptr;
    ForEachObject([&previous](CObject* object) {
        if (object->GetSelect(true))
        {
            previous = object;
            object->SetSelect(false, true);
        }
    });
    return previous;
}

CObject* CRobotMain::GetSelect()
{
    CObject* selected = nullptr;
    ForEachObject([&selected](CObject* object) {
        if (selected == nullptr && object->GetSelect(true))
            selected = object;
    });
    return selected;
}

CObject* CRobotMain::SearchHuman()
{
    CObject* human = nullptr;
    ForEachObject([&human](CObject* object) {
        if (human == nullptr && object->GetType() == OBJECT_ME)
            human = object;
    });
    return human;
}

void CRobotMain::SetShowLimit(int slot, Gfx::ParticleType type, CObject* object, Math::Vector center, float radius,
                              float duration)
{
    FlushShowLimit(slot);
    if (radius <= 0.0f)
        return;

    // Small rings are dense and fine, large ones sparse and coarse.
    float spacing = radius <= 50.0f ? 2.5f : 10.0f;
    float size = radius <= 50.0f ? 0.3f : 1.5f;

    ShowLimit& ring = m_showLimit[slot];
    ring.used = true;
    ring.pos = center;
    ring.radius = radius;
    ring.link = object;
    ring.duration = duration;
    ring.time = 0.0f;
    ring.total = std::min(static_cast<int>(2.0f * Math::PI * radius / spacing), SHOW_LIMIT_PARTICLES);
    for (int i = 0; i < ring.total; ++i)
    {
        ring.parti[i] = m_engine->GetParticle()->CreateParticle(center, Math::Vector(), Math::Point(size, size), type,
                                                                duration, 0.0f, 1.0f, 0);
    }
}

void CRobotMain::AdjustShowLimit(int slot, Math::Vector center)
{
    m_showLimit[slot].pos = center;
}

void CRobotMain::FlushShowLimit(int slot)
{
    ShowLimit& ring = m_showLimit[slot];
    CObject* link = ring.link;
    ring.link = nullptr;
    for (int i = 0; i < ring.total; ++i)
    {
        if (ring.parti[i] != -1)
            m_engine->GetParticle()->DeleteParticle(ring.parti[i]);
        ring.parti[i] = -1;
    }
    ring.total = 0;
    ring.used = false;
    if (link != nullptr)
        link->StopShowLimit();
}

void CRobotMain::FrameShowLimit(float rTime)
{
    if (m_engine->GetPause())
        return;
    for (int slot = 0; slot < SHOW_LIMIT_SLOTS; ++slot)
    {
        ShowLimit& ring = m_showLimit[slot];
        if (!ring.used)
            continue;
        ring.time += rTime;
        if (ring.time >= ring.duration)
        {
            FlushShowLimit(slot);
            continue;
        }

        // The ring grows out of its centre in the first second and shrinks back in the last.
        float factor = 1.0f;
        if (ring.time < 1.0f)
            factor = ring.time;
        else if (ring.time > ring.duration - 1.0f)
            factor = ring.duration - ring.time;
        float speed = std::max(0.4f - 0.001f * ring.radius, 0.1f);
        float angle = ring.time * speed;
        for (int i = 0; i < ring.total; ++i, angle += 2.0f * Math::PI / ring.total)
        {
            if (ring.parti[i] == -1)
                continue;
            Math::Vector pos(ring.pos.x + ring.radius * factor * std::cos(angle), 0.0f,
                             ring.pos.z + ring.radius * factor * std::sin(angle));
            m_terrain->AdjustToFloor(pos, true);
            pos.y += ring.radius <= 50.0f ? 0.5f : 2.0f;
            m_engine->GetParticle()->SetPosition(ring.parti[i], pos);
        }
    }
}

void CRobotMain::CutObjectLink(CObject* object)
{
    for (int slot = 0; slot < SHOW_LIMIT_SLOTS; ++slot)
    {
        if (m_showLimit[slot].used && m_showLimit[slot].link == object)
            FlushShowLimit(slot);
    }
}

void CRobotMain::SaveOneScript(CObject*)
{
    // The player's program files come with the scenes, which name the player's folder and the
    // objects' definition ranks; until then no object has a program to save.
}

bool CRobotMain::CreateShortcuts()
{
    return false;  // the shortcut bar comes with the in-game displays
}

void CRobotMain::UpdateShortcuts()
{
}

bool CRobotMain::GetFixScene()
{
    return m_fixScene;
}

int CRobotMain::GetMainMovie()
{
    return m_mainMovie;
}

bool CRobotMain::GetRetroMode()
{
    return m_retroMode;
}

// The brain, its panel and the displays -------------------------------------------------------

void CRobotMain::DisplayText(const std::string& text, CObject* object, float time)
{
    // The message display comes with the in-game displays; until then the message goes to the
    // log, where the player's messages of a test run can be read.
    GetLogger()->Info("Message for object %d, %.0f s: %.200s\n", object != nullptr ? object->GetID() : -1, time,
                      text.c_str());
}

void CRobotMain::SetFriendAim(bool friendAim)
{
    m_friendAim = friendAim;
}

bool CRobotMain::GetFriendAim()
{
    return m_friendAim;
}

void CRobotMain::SetTrainerPilot(bool trainerPilot)
{
    m_trainerPilot = trainerPilot;
}

bool CRobotMain::GetTrainerPilot()
{
    return m_trainerPilot;
}

void CRobotMain::SetScriptName(const std::string& name)
{
    m_scriptName = name;
}

const char* CRobotMain::GetScriptName()
{
    return m_scriptName.c_str();
}

void CRobotMain::SetShowMap(bool showMap)
{
    m_showMap = showMap;
}

bool CRobotMain::GetShowMap()
{
    return m_showMap;
}

void CRobotMain::SetRetroMode(bool retroMode)
{
    m_retroMode = retroMode;
}

void CRobotMain::SetWindowPos(Math::Point pos)
{
    m_windowPos = pos;
}

void CRobotMain::SetWindowDim(Math::Point dim)
{
    m_windowDim = dim;
}

Math::Point CRobotMain::GetWindowPos()
{
    return m_windowPos;
}

Math::Point CRobotMain::GetWindowDim()
{
    return m_windowDim;
}

void CRobotMain::ResetObject()
{
    // The scenes put the objects back at their start once they exist; the request waits here.
    m_resetRequest = true;
}

bool CRobotMain::GetResetRequest()
{
    return m_resetRequest;
}

void CRobotMain::ForEachObjectEvent(const Event& event)
{
    CObjectManager* objects = CObjectManager::GetInstancePointer();
    objects->BeginFrameLoop();
    ForEachObject([&event](CObject* object) {
        if (!object->GetDeletePending())
            object->EventProcess(event);
    });
    objects->EndFrameLoop();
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

void CRobotMain::IOWriteObject(FILE* file, CObject* object, const char* command)
{
    NumericLocaleGuard locale;
    const float unit = GetUnitScale();

    std::string line = command;
    line += StrUtils::Format(" type=%s", GetTypeObject(object->GetType()));
    line += StrUtils::Format(" id=%d", object->GetID());
    Math::Vector pos = object->GetPosition(0) / unit;
    line += StrUtils::Format(" pos=%.2f;%.2f;%.2f", pos.x, pos.y, pos.z);
    Math::Vector angle = object->GetAngle(0) * RAD_TO_DEG;
    line += StrUtils::Format(" angle=%.2f;%.2f;%.2f", angle.x, angle.y, angle.z);
    Math::Vector zoom = object->GetZoom(0);
    line += StrUtils::Format(" zoom=%.2f;%.2f;%.2f", zoom.x, zoom.y, zoom.z);

    for (int i = 1; i < OBJECT_MAX_PARTS; ++i)
    {
        if (object->GetObjectRank(i) == -1)
            continue;
        Math::Vector p = object->GetPosition(i);
        if (p.x != 0.0f || p.y != 0.0f || p.z != 0.0f)
            line += StrUtils::Format(" p%d=%.2f;%.2f;%.2f", i, p.x / unit, p.y / unit, p.z / unit);
        Math::Vector a = object->GetAngle(i);
        if (a.x != 0.0f || a.y != 0.0f || a.z != 0.0f)
            line += StrUtils::Format(" a%d=%.2f;%.2f;%.2f", i, a.x * RAD_TO_DEG, a.y * RAD_TO_DEG,
                                     a.z * RAD_TO_DEG);
        Math::Vector z = object->GetZoom(i);
        if (z.x != 1.0f || z.y != 1.0f || z.z != 1.0f)
            line += StrUtils::Format(" z%d=%.2f;%.2f;%.2f", i, z.x, z.y, z.z);
    }

    line += StrUtils::Format(" trainer=%d", object->GetTrainer() ? 1 : 0);
    line += StrUtils::Format(" ignoreBuildCheck=%d", object->GetIgnoreBuildCheck() ? 1 : 0);
    line += StrUtils::Format(" option=%d", object->GetOption());
    if (object->GetSelect(true))
        line += " select=1";

    object->Write(line);

    if (object->GetType() == OBJECT_SPACESHIP)
        line += " run=3";
    CBrain* brain = object->GetBrain();
    if (brain != nullptr && brain->IsProgram())
        line += StrUtils::Format(" run=%d", brain->GetProgram() + 1);

    line += "\n";
    std::fputs(line.c_str(), file);
}

CObject* CRobotMain::IOReadObject(const char* line, const char* /* path */, int rank)
{
    NumericLocaleGuard locale;
    const float unit = GetUnitScale();

    Math::Vector pos = OpFiniteDir(line, "pos") * unit;
    Math::Vector angle = OpFiniteDir(line, "angle") / RAD_TO_DEG;
    Math::Vector zoom = OpFiniteDir(line, "zoom", 1.0f);
    ObjectType type = OpTypeObject(line, "type", OBJECT_NULL);
    int id = OpInt(line, "id", 0);
    if (type == OBJECT_NULL)
        return nullptr;

    bool trainer = OpInt(line, "trainer", 0) != 0;
    bool toy = OpInt(line, "toy", 0) != 0;
    int option = OpInt(line, "option", 0);
    CObject* object = CObjectManager::GetInstancePointer()->CreateObject(pos, angle.y, type, 0.0f, 1.0f, 0.0f,
                                                                          trainer, toy, option);
    if (object == nullptr)
        return nullptr;

    object->SetDefRank(rank);
    object->SetPosition(0, pos);
    object->SetAngle(0, angle);
    object->SetIgnoreBuildCheck(OpInt(line, "ignoreBuildCheck", 0) != 0);
    object->SetID(id);
    if (g_id < id)
        g_id = id;

    if (zoom.x != 0.0f || zoom.y != 0.0f || zoom.z != 0.0f)
        object->SetZoom(0, zoom);

    for (int i = 1; i < OBJECT_MAX_PARTS; ++i)
    {
        if (object->GetObjectRank(i) == -1)
            continue;
        char key[8];
        std::snprintf(key, sizeof(key), "p%d", i);
        Math::Vector p = OpFiniteDir(line, key);
        if (p.x != 0.0f || p.y != 0.0f || p.z != 0.0f)
            object->SetPosition(i, p * unit);
        std::snprintf(key, sizeof(key), "a%d", i);
        Math::Vector a = OpFiniteDir(line, key);
        if (a.x != 0.0f || a.y != 0.0f || a.z != 0.0f)
            object->SetAngle(i, a / RAD_TO_DEG);
        std::snprintf(key, sizeof(key), "z%d", i);
        Math::Vector z = OpFiniteDir(line, key, 1.0f);
        if (z.x != 0.0f || z.y != 0.0f || z.z != 0.0f)
            object->SetZoom(i, z);
    }

    object->Read(line);

    int run = OpInt(line, "run", -1);
    if (run != -1 && object->GetAuto() != nullptr)
        object->GetAuto()->Start(run);
    return object;
}

void CRobotMain::DeleteAllObjects()
{
    Gfx::DeleteAllPyros();
    for (int slot = 0; slot < SHOW_LIMIT_SLOTS; ++slot)
        FlushShowLimit(slot);

    CInstanceManager* instances = CInstanceManager::GetInstancePointer();
    for (;;)
    {
        CObject* object = static_cast<CObject*>(instances->SearchInstance(CLASS_OBJECT, 0));
        if (object == nullptr)
            break;
        object->DeleteObject(true);
        delete object;
    }
}

// Lights of the scene: the builders' block -----------------------------------------------------

int CRobotMain::CreateSpot(Math::Vector pos, Gfx::Color color)
{
    if (!m_engine->GetLightMode())
        return -1;

    pos.y += m_terrain->GetFloorLevel(pos);
    Gfx::Color ambient(color.r * 0.1f, color.g * 0.1f, color.b * 0.1f, color.a * 0.1f);
    Gfx::Light light = DownwardSpot(ambient, color, pos, 1.0f, 2.0f);

    Gfx::CLightManager* lights = m_engine->GetLightManager();
    int rank = lights->CreateLight(Gfx::LIGHT_PRI_HIGH);  // a light of the scene
    lights->SetLight(rank, light);
    return rank;
}

// Drop zones of carried titanium: the tasks' block ---------------------------------------------

void CRobotMain::ShowDropZone(CObject* object, CObject* exclude)
{
    if (object == nullptr)
        return;

    // The ring slot of a drop zone, and the most room it shows
    const int slot = 1;
    const float maxRoom = 30.0f;
    // Less room than this is no room for any building
    const float minRoom = 2.0f;

    Math::Vector center = object->GetPosition(0);
    BuildSite::Survey survey = BuildSite::SurveySite(center, object, exclude);
    float room = std::min({ maxRoom, survey.obstacle.room, survey.building.room - BuildSite::BUILDING_MARGIN });
    if (room < minRoom)
        return;
    room = std::min(room, m_terrain->GetFlatZoneRadius(center, maxRoom));
    if (room < minRoom)
        return;
    SetShowLimit(slot, Gfx::PARTI_118, object, center, room, 10.0f);
}

void CRobotMain::HideDropZone(CObject* object)
{
    // Slot 1 shows a drop zone or a building site, slot 2 the obstacle of that site.
    for (int slot = 1; slot <= 2; ++slot)
    {
        if (m_showLimit[slot].used && m_showLimit[slot].link == object)
            FlushShowLimit(slot);
    }
}

// The player's appearance: the astronaut's motion's block -----------------------------------------

void CRobotMain::SetGamerFace(int face)
{
    m_gamerFace = face;
}

int CRobotMain::GetGamerFace()
{
    return m_gamerFace;
}

void CRobotMain::SetGamerGlasses(int glasses)
{
    m_gamerGlasses = glasses;
}

int CRobotMain::GetGamerGlasses()
{
    return m_gamerGlasses;
}

void CRobotMain::SetGamerOnlyHead(bool onlyHead)
{
    m_gamerOnlyHead = onlyHead;
}

bool CRobotMain::GetGamerOnlyHead()
{
    return m_gamerOnlyHead;
}

void CRobotMain::SetPersoAngle(float angle)
{
    m_persoAngle = angle;
}

float CRobotMain::GetPersoAngle()
{
    return m_persoAngle;
}
