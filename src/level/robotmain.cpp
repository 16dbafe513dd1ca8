// The mission controller: construction, phases, the scene's globals, locks and the player's settings.
#include "level/robotmain.h"

#include "app/app.h"
#include "common/instancemanager.h"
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
#include "object/object.h"
#include "object/objectmanager.h"
#include "ui/interface.h"
#include "sound/sound.h"

#include <cmath>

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


bool CRobotMain::GetGlint()
{
    return m_glint;
}

void CRobotMain::SetGlint(bool glint)
{
    m_glint = glint;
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


void CRobotMain::DisplayError(Error err, CObject* object, float time)
{
    if (err == ERR_OK)
        return;
    std::string text;
    GetResource(RESTEXT_ERROR, err, text);
    DisplayText(text, object, time);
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
