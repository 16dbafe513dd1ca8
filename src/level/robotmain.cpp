// The mission controller: construction, phases, the scene's globals, locks and the player's settings.
#include "level/robotmain.h"
#include "level/robotmain_walk.h"

#include "Tesk/TeskProgram.h"
#include "script/scriptruntime.h"
#include "app/app.h"
#include "app/gamedata.h"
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
#include "level/mainmovie.h"
#include "level/player_name.h"
#include "object/motion/motionhuman.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "screen/displayinfo.h"
#include "screen/maindialog.h"
#include "screen/mainmap.h"
#include "screen/mainshort.h"
#include "sound/sound.h"
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/interface.h"

#include <boost/filesystem/operations.hpp>

#include <algorithm>
#include <cmath>

int g_id = 0;
float g_unit = 4.0f;
int g_build = 0;
int g_researchDone = 0;
int g_researchEnable = 0;
std::string g_filesDir;

float GetUnitScale()
{
    return std::isfinite(g_unit) && g_unit > 0.0f ? g_unit : 4.0f;
}

namespace
{

//! The unit scale of a new scene
const float DEFAULT_UNIT = 4.0f;
//! Seconds of play after which leaving a mission counts a try: a look at the mission is none
const float TRY_MIN_TIME = 10.0f;
//! The win scene rank that closes the campaign: its text comes from the help folder
const int WIN_TERMINATE_RANK = 904;
//! Seconds the texts of the ending scenes stay
const float ENDING_TEXT_TIME = 1000.0f;
//! Where the controller's own messages stand: no place to visit, the general view
const Math::Vector NO_GOAL(0.0f, 0.0f, 0.0f);
const float MESSAGE_HEIGHT = 15.0f;
const float MESSAGE_DIST = 60.0f;

//! The text sizes of the editor's slider
const float FONT_SIZE_MIN = 9.0f;
const float FONT_SIZE_MAX = 21.0f;
//! The smallest program editor that still shows its buttons, as the editor itself allows
const Math::Point EDITOR_MIN_DIM(0.49f, 0.5f);
//! The smallest file dialog that still shows its list and buttons
const Math::Point IO_MIN_DIM(0.3f, 0.3f);

//! Forgets every instance a scene registered: the kinds 0 to 3
void FlushSceneRegistries()
{
    CInstanceManager* instances = CInstanceManager::GetInstancePointer();
    for (int kind = 0; kind < CLASS_MAX; ++kind)
        instances->Flush(static_cast<ManagedClassType>(kind));
    CObjectManager::GetInstancePointer()->Flush();
}

//! A settings value that is a number keeps it within its range; NaN and infinities keep the
//! default (they would break the window's layout)
float Clamped(float value, float fallback, float low, float high)
{
    if (!std::isfinite(value))
        return fallback;
    return std::clamp(value, low, high);
}

//! A window's size between its minimum and the screen, its place so that it stays on screen
void ClampWindow(Math::Point& pos, Math::Point& dim, Math::Point defaultPos, Math::Point defaultDim,
                 Math::Point minDim)
{
    dim.x = Clamped(dim.x, defaultDim.x, minDim.x, 1.0f);
    dim.y = Clamped(dim.y, defaultDim.y, minDim.y, 1.0f);
    pos.x = Clamped(pos.x, defaultPos.x, 0.0f, 1.0f - dim.x);
    pos.y = Clamped(pos.y, defaultPos.y, 0.0f, 1.0f - dim.y);
}

} // namespace

// Construction ---------------------------------------------------------------------------------

CRobotMain::CRobotMain(CApplication* app, bool loadProfile)
    : m_app(app),
      m_eventQueue(app->GetEventQueue()),
      m_sound(app->GetSound()),
      m_engine(Gfx::CEngine::GetInstancePointer())
{
    for (InputBinding& binding : m_inputBindings)
        binding = InputBinding();

    // The owned components, in the order they depend on each other; the engine draws the
    // interface and the ground of the scene.
    m_interface = new Ui::CInterface();
    m_terrain = new Gfx::CTerrain();
    m_camera = new Gfx::CCamera();
    m_displayText = new Ui::CDisplayText(m_interface, m_sound);
    m_movie = new CMainMovie();
    m_dialog = new Ui::CMainDialog(this);
    m_short = new Ui::CMainShort();
    m_map = new Ui::CMainMap();
    m_engine->SetTerrain(m_terrain);

    m_engine->SetMovieLock(false);
    m_movie->Flush();
    SetDefaultInputBindings();
    // Help-key marks of the resource texts name the keys bound here.
    SetInputBindingReader([this](InputSlot slot) { return GetInputBinding(slot); });
    FlushDisplayInfo();
    ResetColorPairs();

    if (loadProfile)
        ReadEditSettings();

    m_short->FlushShortcuts();
    m_engine->SetTracePrecision(1.0f);
    g_id = 0;
    g_build = 0;
    g_researchDone = 0;
    g_researchEnable = 0;
    g_unit = DEFAULT_UNIT;

    // The settings name the savegame folder, where the last player and its research are
    // looked for.
    if (loadProfile)
        m_dialog->SetupRecall();
    if (loadProfile)
        ReadLastGamer();
    SetGlobalGamerName(m_gamerName);
    ReadFreeParam();

    g_filesDir = m_dialog->GetFilesDir();

    InitTesk();
}

CRobotMain::~CRobotMain()
{
    SetInputBindingReader(nullptr);

    // Objects and effect sequences first: releasing them asks the camera, the terrain and the
    // interface, which must still exist.
    DeleteAllObjects();

    // The help browser holds a window of the interface: it goes before the interface, without
    // closing it properly (that would ask the camera, the pause and the lights).
    delete m_displayInfo;
    m_displayInfo = nullptr;
    delete m_displayText;
    m_displayText = nullptr;
    delete m_interface;
    m_interface = nullptr;
    if (Gfx::CEngine::IsCreated())
        Gfx::CEngine::GetInstancePointer()->SetTerrain(nullptr);  // no frame may reach a freed terrain
    delete m_terrain;
    m_terrain = nullptr;
    delete m_camera;
    m_camera = nullptr;
    delete m_movie;
    m_movie = nullptr;
    delete m_dialog;
    m_dialog = nullptr;
    delete m_short;
    m_short = nullptr;
    delete m_map;
    m_map = nullptr;

    // No program is left to run: the game's names, then the language's registries go.
    FreeScriptRuntime();
    TeskProgram::Free();
}

void CRobotMain::ReadEditSettings()
{
    CProfile* profile = CProfile::GetInstancePointer();
    const Math::Point windowPos = m_windowPos;
    const Math::Point windowDim = m_windowDim;
    const Math::Point ioPos = m_ioPos;
    const Math::Point ioDim = m_ioDim;

    // A missing key keeps its default.
    float fontSize = m_fontSize;
    profile->GetLocalProfileFloat("Edit", "FontSize", fontSize);
    m_fontSize = Clamped(fontSize, m_fontSize, FONT_SIZE_MIN, FONT_SIZE_MAX);
    profile->GetLocalProfileFloat("Edit", "WindowPosX", m_windowPos.x);
    profile->GetLocalProfileFloat("Edit", "WindowPosY", m_windowPos.y);
    profile->GetLocalProfileFloat("Edit", "WindowDimX", m_windowDim.x);
    profile->GetLocalProfileFloat("Edit", "WindowDimY", m_windowDim.y);
    ClampWindow(m_windowPos, m_windowDim, windowPos, windowDim, EDITOR_MIN_DIM);

    int ioPublic = 0;
    if (profile->GetLocalProfileInt("Edit", "IOPublic", ioPublic))
        m_ioPublic = ioPublic != 0;
    profile->GetLocalProfileFloat("Edit", "IOPosX", m_ioPos.x);
    profile->GetLocalProfileFloat("Edit", "IOPosY", m_ioPos.y);
    profile->GetLocalProfileFloat("Edit", "IODimX", m_ioDim.x);
    profile->GetLocalProfileFloat("Edit", "IODimY", m_ioDim.y);
    ClampWindow(m_ioPos, m_ioDim, ioPos, ioDim, IO_MIN_DIM);
}

void CRobotMain::ReadLastGamer()
{
    std::string name;
    if (!CProfile::GetInstancePointer()->GetLocalProfileString("Gamer", "LastName", name) || name.empty())
        return;
    // The name becomes part of every path of the player's files: it must be a player's name,
    // and the player must still exist.
    boost::system::error_code error;
    const std::string folder = m_dialog->GetSavegameDir() + "/" + name;
    if (!IsValidPlayerName(name) || !boost::filesystem::is_directory(folder, error))
    {
        GetLogger()->Error("Last player '%.40s' is not a player: the game starts without one\n", name.c_str());
        return;
    }
    m_gamerName = name;
}

void CRobotMain::CreateIni()
{
    m_dialog->SetupMemorize();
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

// Phases ---------------------------------------------------------------------------------------

void CRobotMain::LoadSceneOnStart(const std::string& name, int rank)
{
    m_exitAfterMission = true;
    m_dialog->SetSceneName(name.c_str());
    m_dialog->SetSceneRank(rank);
    ChangePhase(PHASE_LOADING);
}

void CRobotMain::ChangePhase(Phase phase)
{
    if (m_phase == PHASE_SIMULATION)
    {
        SaveAllScript();
        if (m_sound != nullptr)
            m_sound->StopMusic(0.0f);
        m_camera->SetControllingObject(nullptr);
        if (m_gameTime > TRY_MIN_TIME)
        {
            const int rank = m_dialog->GetSceneRank();
            m_dialog->SetGamerInfoTry(rank, m_dialog->GetGamerInfoTry(rank) + 1);
            m_dialog->WriteGamerInfo();
        }
    }
    if (phase == PHASE_WIN)
    {
        m_dialog->SetGamerInfoPassed(m_dialog->GetSceneRank(), true);
        m_dialog->NextMission();
        m_dialog->WriteGamerInfo();
    }

    // An open help browser gives back what it took before its window goes with the interface.
    if (m_displayInfo != nullptr)
    {
        m_displayInfo->StopDisplayInfo();
        delete m_displayInfo;
        m_displayInfo = nullptr;
    }

    m_app->SetLowCPU(true);
    DeleteAllObjects();

    m_phase = phase;
    m_winCountdown = 0.0f;
    m_lostCountdown = 0.0f;
    m_savedMessageFrames = 0;
    FlushEndMission();  // the goals and music rules of the scene left go with it
    FlushAudioChange();
    m_beginSatcom = false;
    m_movieLock = false;
    m_satcomLock = false;
    m_editLock = false;
    m_editFull = false;  // goes with the edit lock: the camera of the next game gets its events
    m_freePhoto = false;
    m_resetRequest = false;
    m_suspended = false;  // a menu left without resuming would keep the next game from pointing
    m_engine->SetMovieLock(false);
    ChangePause(PAUSE_NONE);
    FlushDisplayInfo();

    ClearWorld();

    // The cheat console's field and the speed button stand hidden in every phase.
    Ui::CEdit* console = m_interface->CreateEdit(Math::Point(0.078125f, 0.9416667f), Math::Point(0.3125f, 0.0375f),
                                                 0, EVENT_CMD);
    if (console == nullptr)
        return;
    console->ClearState(Ui::STATE_VISIBLE);
    m_cmdEdit = false;
    Ui::CButton* speed = m_interface->CreateButton(Math::Point(0.00625f, 0.8875f), Math::Point(0.046875f, 0.0416667f),
                                                   0, EVENT_SPEED);
    if (speed == nullptr)
        return;
    speed->SetState(Ui::STATE_SIMPLE);
    speed->ClearState(Ui::STATE_VISIBLE);

    m_dialog->ChangePhase(phase);

    if (phase != PHASE_PERSO)
    {
        m_engine->SetDrawWorld(true);
        m_engine->SetDrawFront(false);
        m_fixScene = false;

        if (phase == PHASE_MAINMENU)
            m_engine->DeleteTexture("generic.png");

        if (phase == PHASE_SIMULATION)
        {
            m_engine->DeleteTexture("interface.png");
            m_app->SetLowCPU(false);
            const bool loading = m_dialog->GetSceneRead()[0] != '\0';
            m_map->CreateMap();
            m_time = 0.0f;  // the clocks of the scene about to be built
            m_gameTime = 0.0f;
            m_checkEndTime = 0.0f;
            CreateScene(m_dialog->GetSceneSoluce(), false, false);
            // The scene's own picture takes the terrain's place, once the scene is read.
            if (m_mapImage && !m_mapFilename.empty())
                m_map->SetFixImage(m_mapFilename.c_str());
            m_app->ResetTimeAfterLoading();

            // The landing of a space ship starts the music itself, unless a saved game puts
            // the ship down already landed.
            const bool shipStarts = m_shipExists && !loading;
            // Instructions that name no page open nothing.
            if (m_immediatSatcom && !loading && GetDisplayInfoName(SATCOM_INSTRUCTIONS)[0] != '\0')
                StartDisplayInfo(SATCOM_INSTRUCTIONS, false);
            if (!shipStarts)
            {
                if (m_sound != nullptr)
                    m_sound->StopMusic(0.0f);
                StartMusic();
            }
        }

        if (phase == PHASE_WIN || phase == PHASE_LOST)
            CreateEndingScene(phase);
    }

    m_app->SetMouseMode(m_phase == PHASE_LOADING ? MOUSE_MODE_NONE : MOUSE_MODE_ENGINE);
    m_engine->LoadAllTextures();
}

void CRobotMain::CreateEndingScene(Phase phase)
{
    if (m_sound != nullptr)
        m_sound->StopAll();

    const int rank = phase == PHASE_WIN ? m_endingWinRank : m_endingLostRank;
    if (rank == -1)
    {
        ChangePhase(PHASE_RETURN);  // the mission names no ending: back to its list
        return;
    }

    m_winTerminate = phase == PHASE_WIN && rank == WIN_TERMINATE_RANK;
    m_dialog->SetSceneName(phase == PHASE_WIN ? "win" : "lost");
    m_dialog->SetSceneRank(rank);
    CreateScene(false, true, false);

    m_interface->CreateButton(Math::Point(0.0578125f, 0.0770833f), Math::Point(0.1f, 0.1333333f), 16,
                              EVENT_BUTTON_OK);
    if (m_winTerminate)
    {
        Ui::CEdit* text = m_interface->CreateEdit(Math::Point(0.1640625f, 0.0204167f), Math::Point(0.75f, 0.2f), 0,
                                                  EVENT_EDIT0);
        if (text != nullptr)
        {
            text->SetGenericMode(true);
            text->SetFontType(Gfx::FONT_SANS);
            text->SetEditCap(false);
            text->SetHighlightCap(false);
            text->ReadText(GetGameData()->GetFilePath(DIR_HELP, "win.txt"));
        }
    }
    else
    {
        DisplayError(phase == PHASE_WIN ? INFO_MISSION_WON : INFO_MISSION_LOST, NO_GOAL, MESSAGE_HEIGHT, MESSAGE_DIST,
                     ENDING_TEXT_TIME);
    }
    StartMusic();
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
    SetSpeed(1.0f);
    m_terrain->SetWind(Math::Vector(0.0f, 0.0f, 0.0f));
    m_terrain->FlushBuildingLevel();
    m_terrain->FlushFlyingLimit();
    m_engine->GetLightManager()->FlushLights();
    m_engine->GetParticle()->FlushParticle();
    m_engine->GetWater()->Flush();
    m_engine->GetCloud()->Flush();
    m_engine->GetLightning()->Flush();
    m_engine->GetPlanet()->Flush();
    m_camera->FlushEffect();
    m_camera->FlushOver();
    m_displayText->ClearText();  // the lines of the last phase go with their controls
    m_interface->Flush();
    HiliteClear();
    FlushNewScriptName();
    if (m_sound != nullptr)
        m_sound->SetListener(Math::Vector(0.0f, 0.0f, 0.0f), Math::Vector(0.0f, 0.0f, 1.0f));
    m_camera->SetType(Gfx::CAM_TYPE_DIALOG);
    m_movie->Flush();
    m_movieInfoIndex = -1;
    m_cameraPan = 0.0f;
    m_cameraZoom = 0.0f;
    m_shortCut = true;
    FlushSceneRegistries();
}

Phase CRobotMain::GetPhase() const
{
    return m_phase;
}

void CRobotMain::ScenePerso()
{
    DeleteAllObjects();
    m_terrain->FlushRelief();
    m_engine->DeleteAllObjects();
    if (Gfx::CModelManager::IsCreated())
        Gfx::CModelManager::GetInstance().DeleteAllModelCopies();
    m_terrain->FlushBuildingLevel();
    m_terrain->FlushFlyingLimit();
    m_engine->GetLightManager()->FlushLights();
    m_engine->GetParticle()->FlushParticle();
    FlushSceneRegistries();

    m_dialog->SetSceneName("perso");
    m_dialog->SetSceneRank(0);
    CreateScene(false, true, false);

    m_engine->SetDrawWorld(false);  // the figure alone, in front of the page
    m_engine->SetDrawFront(true);
    CObject* human = SearchHuman();
    if (human != nullptr)
    {
        human->SetDrawFront(true);
        if (auto* motion = dynamic_cast<CMotionHuman*>(human->GetMotion()))
            motion->StartDisplayPerso();
    }
}

// Restart of a mission -------------------------------------------------------------------------

void CRobotMain::ResetObject()
{
    m_resetRequest = true;
}

bool CRobotMain::GetResetRequest()
{
    return m_resetRequest;
}

void CRobotMain::EventObject(const Event& event)
{
    if (m_freePhoto)
        return;  // the photo mode holds the world still

    m_resetRequest = false;
    ForEachObjectEvent(event);
    if (m_resetRequest)
        ResetCreate();
}

void CRobotMain::ResetCreate()
{
    SaveAllScript();
    Gfx::CParticle* particle = m_engine->GetParticle();
    // Shots in flight would hit the objects made again.
    for (Gfx::ParticleType shot : { Gfx::PARTI_18, Gfx::PARTI_19, Gfx::PARTI_20, Gfx::PARTI_21 })
        particle->DeleteParticle(shot);
    DeselectAll();
    DeleteAllObjects();
    particle->FlushParticle();
    m_terrain->FlushBuildingLevel();
    FlushSceneRegistries();
    m_camera->SetType(Gfx::CAM_TYPE_DIALOG);

    CreateScene(m_dialog->GetSceneSoluce(), false, true);

    if (!GetNiceReset())
        return;
    ForEachObject([](CObject* object) {
        if (object->GetResetCap() != RESET_NONE)
            Gfx::StartPyro(Gfx::PT_RESET, object, 1.0f);
    });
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
    // Ids start again with the next scene: the ids kept would name its objects, and so would
    // the shortcut bar's buttons and the mini-map's marks.
    m_controllerId = -1;
    m_selectObjectId = -1;
    m_selectBeforeId = -1;
    m_visitObjectId = -1;
    m_visitArrowId = -1;
    m_visitLast = EVENT_NULL;
    m_short->FlushShortcuts();
    m_map->FlushObject();
}

void CRobotMain::InitEye()
{
    if (m_phase == PHASE_SIMULATION)
        m_camera->Init(Math::Vector(0.0f, 10.0f, 0.0f), Math::Vector(10.0f, 5.0f, 0.0f), 0.0f);
}

// Plain accessors ------------------------------------------------------------------------------

float CRobotMain::GetGameTime() { return m_gameTime; }
bool CRobotMain::GetFixScene() { return m_fixScene; }
const char* CRobotMain::GetTitle() { return m_title.c_str(); }
const char* CRobotMain::GetResume() { return m_resume.c_str(); }
void CRobotMain::SetScriptName(const std::string& name) { m_scriptName = name; }
const char* CRobotMain::GetScriptName() { return m_scriptName.c_str(); }
void CRobotMain::SetScriptFile(const std::string& name) { m_scriptFile = name; }
const char* CRobotMain::GetScriptFile() { return m_scriptFile.c_str(); }
bool CRobotMain::GetRetroMode() { return m_retroMode; }
void CRobotMain::SetRetroMode(bool retroMode) { m_retroMode = retroMode; }
void CRobotMain::SetTrainerPilot(bool trainerPilot) { m_trainerPilot = trainerPilot; }
bool CRobotMain::GetTrainerPilot() { return m_trainerPilot; }
bool CRobotMain::GetShowSoluce() { return m_showSoluce; }
bool CRobotMain::GetShowAll() { return m_showAll; }
bool CRobotMain::GetFreePhoto() { return m_freePhoto; }
int CRobotMain::GetMainMovie() { return m_movie->GetType(); }
void CRobotMain::SetTracePrecision(float factor) { m_engine->SetTracePrecision(factor); }
float CRobotMain::GetTracePrecision() { return m_engine->GetTracePrecision(); }
void CRobotMain::SetEndingWinRank(int rank) { m_endingWinRank = rank; }
void CRobotMain::SetEndingLostRank(int rank) { m_endingLostRank = rank; }
void CRobotMain::SetShowMap(bool showMap) { m_showMap = showMap; }
bool CRobotMain::GetShowMap() { return m_showMap; }

bool CRobotMain::GetRadar()
{
    if (m_cheatRadar)
        return true;
    bool radar = false;
    ForEachObject([&radar](CObject* object) {
        if (object->GetType() == OBJECT_RADARSTATION && !object->GetLock())
            radar = true;
    });
    return radar;
}

CObject* CRobotMain::SearchById(int id)
{
    if (id == -1)
        return nullptr;
    return CObjectManager::GetInstancePointer()->SearchInstance(id);
}

CObject* CRobotMain::GetSelectObject()
{
    CObject* object = SearchById(m_selectObjectId);
    return object != nullptr ? object : SearchHuman();
}

void CRobotMain::SetSelectObject(CObject* object)
{
    m_selectObjectId = object != nullptr ? object->GetID() : -1;
}

CObject* CRobotMain::GetControllerObject()
{
    return SearchById(m_controllerId);
}

void CRobotMain::SetControllerObject(CObject* object)
{
    m_controllerId = object != nullptr ? object->GetID() : -1;
}

// The player's settings, kept by the main dialog -----------------------------------------------

bool CRobotMain::GetGlint() { return m_dialog->GetGlint(); }
bool CRobotMain::GetSoluce4() { return m_dialog->GetSoluce4(); }
bool CRobotMain::GetMovies() { return m_dialog->GetMovies(); }
bool CRobotMain::GetNiceReset() { return m_dialog->GetNiceReset(); }
bool CRobotMain::GetHimselfDamage() { return m_dialog->GetHimselfDamage(); }
const std::string& CRobotMain::GetSavegameDir() { return m_dialog->GetSavegameDir(); }
const std::string& CRobotMain::GetPublicDir() { return m_dialog->GetPublicDir(); }
const std::string& CRobotMain::GetFilesDir() { return m_dialog->GetFilesDir(); }
int CRobotMain::GetGamerFace() { return m_dialog->GetGamerFace(); }
int CRobotMain::GetGamerGlasses() { return m_dialog->GetGamerGlasses(); }
bool CRobotMain::GetGamerOnlyHead() { return m_dialog->GetGamerOnlyHead(); }
float CRobotMain::GetPersoAngle() { return m_dialog->GetPersoAngle(); }

// The player -----------------------------------------------------------------------------------

void CRobotMain::SetGamerName(const char* name)
{
    const std::string wanted = name != nullptr ? name : "";
    if (!wanted.empty() && !IsValidPlayerName(wanted))
        GetLogger()->Error("'%.40s' is not a player's name\n", wanted.c_str());
    m_gamerName = IsValidPlayerName(wanted) ? wanted : "";
    SetGlobalGamerName(m_gamerName);
    ReadFreeParam();
}

const char* CRobotMain::GetGamerName()
{
    return m_gamerName.c_str();
}

std::string CRobotMain::GetGamerDir()
{
    if (!IsValidPlayerName(m_gamerName))
        return "";
    return m_dialog->GetSavegameDir() + "/" + m_gamerName;
}

// Editor geometry ------------------------------------------------------------------------------

void CRobotMain::SetFontSize(float size)
{
    m_fontSize = size;
    CProfile::GetInstancePointer()->SetLocalProfileFloat("Edit", "FontSize", size);
}

float CRobotMain::GetFontSize()
{
    return m_fontSize;
}

void CRobotMain::SetWindowPos(Math::Point pos)
{
    m_windowPos = pos;
    CProfile::GetInstancePointer()->SetLocalProfileFloat("Edit", "WindowPosX", pos.x);
    CProfile::GetInstancePointer()->SetLocalProfileFloat("Edit", "WindowPosY", pos.y);
}

Math::Point CRobotMain::GetWindowPos()
{
    return m_windowPos;
}

void CRobotMain::SetWindowDim(Math::Point dim)
{
    m_windowDim = dim;
    CProfile::GetInstancePointer()->SetLocalProfileFloat("Edit", "WindowDimX", dim.x);
    CProfile::GetInstancePointer()->SetLocalProfileFloat("Edit", "WindowDimY", dim.y);
}

Math::Point CRobotMain::GetWindowDim()
{
    return m_windowDim;
}

void CRobotMain::SetIOPublic(bool mode)
{
    m_ioPublic = mode;
    CProfile::GetInstancePointer()->SetLocalProfileInt("Edit", "IOPublic", mode ? 1 : 0);
}

bool CRobotMain::GetIOPublic()
{
    return m_ioPublic;
}

void CRobotMain::SetIOPos(Math::Point pos)
{
    m_ioPos = pos;
    CProfile::GetInstancePointer()->SetLocalProfileFloat("Edit", "IOPosX", pos.x);
    CProfile::GetInstancePointer()->SetLocalProfileFloat("Edit", "IOPosY", pos.y);
}

Math::Point CRobotMain::GetIOPos()
{
    return m_ioPos;
}

void CRobotMain::SetIODim(Math::Point dim)
{
    m_ioDim = dim;
    CProfile::GetInstancePointer()->SetLocalProfileFloat("Edit", "IODimX", dim.x);
    CProfile::GetInstancePointer()->SetLocalProfileFloat("Edit", "IODimY", dim.y);
}

Math::Point CRobotMain::GetIODim()
{
    return m_ioDim;
}

void CRobotMain::SetFriendAim(bool friendAim) { m_friendAim = friendAim; }
bool CRobotMain::GetFriendAim() { return m_friendAim; }

// Messages -------------------------------------------------------------------------------------

void CRobotMain::DisplayError(Error err, Math::Vector goal, float height, float dist, float time)
{
    m_displayText->DisplayError(err, goal, height, dist, time);
}

void CRobotMain::DisplayError(Error err, CObject* object, float time)
{
    m_displayText->DisplayError(err, object, time);
}

void CRobotMain::DisplayText(const std::string& text, CObject* object, float time, Ui::TextType type)
{
    m_displayText->DisplayText(text.c_str(), object, time, type);
}
