// The mission controller: the owner of a running game.
#pragma once

#include "app/pausemanager.h"
#include "common/color.h"
#include "common/error.h"
#include "common/event.h"
#include "common/singleton.h"
#include "graphics/engine/particle.h"
#include "math/point.h"
#include "math/vector.h"
#include "object/input_binding.h"
#include "object/object_type.h"

#include <cstdio>
#include <string>
#include <vector>

class CApplication;
class CEventQueue;
class CObject;
class CSoundInterface;

namespace Gfx
{
class CCamera;
class CEngine;
class CTerrain;
} // namespace Gfx
namespace Ui
{
class CInterface;
} // namespace Ui

//! The menu and game phases; the numbers are shared with the menus
enum Phase
{
    PHASE_MAINMENU = 0,
    PHASE_RETURN = 1,
    PHASE_NAME = 2,
    PHASE_PERSO = 3,
    PHASE_TRAINER = 4,
    PHASE_DEFI = 5,
    PHASE_MISSION = 6,
    PHASE_FREE = 7,
    PHASE_TEEN = 8,
    PHASE_USER = 9,
    PHASE_LOADING = 10,
    PHASE_SIMULATION = 11,
    // 12 has no page
    PHASE_SETUPd = 13,
    PHASE_SETUPg = 14,
    PHASE_SETUPp = 15,
    PHASE_SETUPc = 16,
    PHASE_SETUPs = 17,
    PHASE_SETUPds = 18,
    PHASE_SETUPgs = 19,
    PHASE_SETUPps = 20,
    PHASE_SETUPcs = 21,
    PHASE_SETUPss = 22,
    PHASE_WRITE = 23,
    PHASE_READ = 24,
    PHASE_WRITEs = 25,
    PHASE_READs = 26,
    PHASE_WIN = 27,
    PHASE_LOST = 28,
    PHASE_SPLASH1 = 29,
    PHASE_SPLASH2 = 30,
    PHASE_SPLASH3 = 31,
    PHASE_GENERIC = 32,
};

// Globals of the scene ---------------------------------------------------------------------------

//! The counter of object ids: the scene reader sets it to 0, each new object takes the next
extern int g_id;
//! The scene's unit scale: lengths programs and saves see are world lengths divided by it
extern float g_unit;
//! What may be built (BuildType bits)
extern int g_build;
//! What has been researched (ResearchType bits)
extern int g_researchDone;

//! What the player may build: the bits of g_build (scene word of each in a comment)
enum BuildType
{
    BUILD_FACTORY = 0x1,       //!< BotFactory
    BUILD_DERRICK = 0x2,       //!< Derrick
    BUILD_CONVERT = 0x4,       //!< Converter
    BUILD_RADAR = 0x8,         //!< RadarStation
    BUILD_ENERGY = 0x10,       //!< PowerPlant
    BUILD_NUCLEAR = 0x20,      //!< NuclearPlant
    BUILD_STATION = 0x40,      //!< PowerStation
    BUILD_REPAIR = 0x80,       //!< RepairCenter
    BUILD_TOWER = 0x100,       //!< DefenseTower
    BUILD_RESEARCH = 0x200,    //!< ResearchCenter
    BUILD_LABO = 0x400,        //!< AutoLab
    BUILD_PARA = 0x800,        //!< PowerCaptor
    BUILD_INFO = 0x1000,       //!< ExchangePost
    BUILD_DESTROYER = 0x2000,  //!< Destroyer
    BUILD_GFLAT = 0x10000,     //!< FlatGround: the astronaut may show flat ground
    BUILD_FLAG = 0x20000,      //!< Flag: the astronaut may plant flags
};

//! What has been researched: the bits of g_researchDone
enum ResearchType
{
    RESEARCH_TANK = 0x1,       //!< TRACKER
    RESEARCH_FLY = 0x2,        //!< WINGER: robots may fly
    RESEARCH_CANON = 0x4,      //!< SHOOTER
    RESEARCH_TOWER = 0x8,      //!< TOWER
    RESEARCH_ATOMIC = 0x10,    //!< ATOMIC
    RESEARCH_THUMP = 0x20,     //!< THUMPER
    RESEARCH_SHIELD = 0x40,    //!< SHIELDER
    RESEARCH_PHAZER = 0x80,    //!< PHAZER
    RESEARCH_iPAW = 0x100,     //!< iPAW
    RESEARCH_iGUN = 0x200,     //!< iGUN
    RESEARCH_RECYCLER = 0x400, //!< RECYCLER
    RESEARCH_SUBM = 0x800,     //!< SUBBER
    RESEARCH_SNIFFER = 0x1000, //!< SNIFFER
};

//! The unit scale to divide and multiply lengths by: g_unit, or its default 4 when the scene
//! gave none that is positive and finite (a scale of 0 would put inf and NaN into saved games
//! and programs)
float GetUnitScale();

//! The three joystick axes that drive a robot
enum JoyAxisSlot
{
    JOY_AXIS_SLOT_X = 0,
    JOY_AXIS_SLOT_Y = 1,
    JOY_AXIS_SLOT_Z = 2,
    JOY_AXIS_SLOT_MAX = 3,
};

//! The joystick axis bound to a motion axis
struct JoyAxisBinding
{
    int axis = 0;          // SDL axis number
    bool invert = false;   // the axis moves the other way
};

//! The interface, terrain, camera, menus and the scenes come with their own subsystems; what
//! exists now is what the application and the common services call.
class CRobotMain : public CSingleton<CRobotMain>
{
public:
    //! \a loadProfile: a settings file was read at start, so the saved settings apply
    CRobotMain(CApplication* app, bool loadProfile);
    ~CRobotMain() override;

    //! Stores the settings the controller owns and writes the settings file
    void CreateIni();
    //! The start into a scene of the command line: the loading phase of that scene
    void LoadSceneOnStart(const std::string& name, int rank);
    //! Leaves the current phase and enters the new one
    void ChangePhase(Phase phase);
    Phase GetPhase() const;

    //! Every queued event the engine let pass, and the frame event; the result is not examined
    bool ProcessEvent(Event& event);
    //! Forgets the held movement keys and joystick deflections
    void ResetKeyStates();

    //! Plays the mission's pause music of the information screen (PAUSE_SATCOM) or of the
    //! program editor (PAUSE_TESK_EDITOR) when the scene names one
    void StartPauseMusic(PauseType pause);

    //! The keys bound to an input
    const InputBinding& GetInputBinding(InputSlot slot);

    // Interface toolkit ---------------------------------------------------------------------

    //! Replaces both keys of an input; the key handling uses them from the next event on
    void SetInputBinding(InputSlot slot, InputBinding binding);
    //! The player's setting that lets sparkles play over hovered controls
    bool GetGlint();
    void SetGlint(bool glint);

    //! The interface container; null until the controller creates it
    Ui::CInterface* GetInterface() { return m_interface; }
    //! The terrain; null until the controller creates it
    Gfx::CTerrain* GetTerrain() { return m_terrain; }

    // Camera, effects and the locks they read ------------------------------------------------

    //! The camera; made with the controller
    Gfx::CCamera* GetCamera() { return m_camera; }
    //! A movie (scripted camera sequence) runs; the engine's movie lock follows
    void SetMovieLock(bool lock);
    bool GetMovieLock();
    //! The help browser is open (it sets the lock when it opens and clears it when it closes):
    //! a paused game still updates its particles then
    void SetInfoLock(bool lock);
    bool GetInfoLock();
    //! The program editor or the help browser is open (\a edit: the editor itself)
    void SetEditLock(bool lock, bool edit);
    bool GetEditLock();
    //! Shows the message of an error or information code tied to a world position (visited at
    //! \a height above it from \a dist away) for \a time seconds
    void DisplayError(Error err, Math::Vector goal, float height = 15.0f, float dist = 60.0f, float time = 10.0f);
    //! The player's friendly-fire setting: robot shots also damage the player's own soft objects.
    //! Kept here until the main dialog that owns the player's settings exists.
    void SetHimselfDamage(bool damage);
    bool GetHimselfDamage();

    // Game objects: what the objects ask of the controller -------------------------------------

    //! Shows the message of an error or information code at the object for \a time seconds
    void DisplayError(Error err, CObject* object, float time = 10.0f);
    //! Selects the object (the previous selection goes to its reselection list); false when
    //! the object cannot be selected now
    bool SelectObject(CObject* object, bool displayError = true);
    //! Deselects; the previous selection, else the astronaut, is selected again
    bool DeselectObject();
    //! Clears every object's selection; the object that was selected, or null
    CObject* DeselectAll();
    //! The selected object, or null
    CObject* GetSelect();
    //! The first astronaut, or null
    CObject* SearchHuman();

    //! A ring of particles of \a type around \a center in slot 0 to 4, linked to the object
    void SetShowLimit(int slot, Gfx::ParticleType type, CObject* object, Math::Vector center, float radius,
                      float duration);
    void AdjustShowLimit(int slot, Math::Vector center);
    //! Removes a slot's ring; its object is told
    void FlushShowLimit(int slot);
    //! The controller forgets a deleted object (its rings)
    void CutObjectLink(CObject* object);

    //! Writes the object's programs into the player's folder
    void SaveOneScript(CObject* object);
    //! Rebuilds the shortcut bar; false when there is none to show
    bool CreateShortcuts();
    void UpdateShortcuts();
    //! A fixed scene (the player-appearance screen) is shown
    bool GetFixScene();
    //! The camera movie that runs: 0 none, 1 the flight to the astronaut
    int GetMainMovie();
    //! The scene shows the robots' selection lights and has no program lists
    bool GetRetroMode();

    //! Writes one saved line of the object (type, id, parts, then its own keys) in the "C"
    //! numeric locale
    void IOWriteObject(FILE* file, CObject* object, const char* command);
    //! Recreates an object from a saved line; null when it cannot be made
    CObject* IOReadObject(const char* line, const char* path, int rank);
    //! Deletes every effect sequence, ring and object: the scene is left
    void DeleteAllObjects();

    // The numeric locale of scene, saved-game and appearance files ---------------------------

    //! Switches the numeric locale to "C", so numbers are read and written with a decimal
    //! point. Switches nest: only the outermost remembers the player's locale.
    void SetNumericLocale();
    //! Ends one switch; the end of the outermost puts the remembered locale back
    void RestoreNumericLocale();

    // The scene's word lists: words a program must use and words it may not -------------------

    //! The count of obligatory words
    int GetObligatoryToken();
    //! Obligatory word \a i, or "" outside the list
    const char* GetObligatoryToken(int i);
    //! The index of the obligatory word equal to \a token, or -1
    int IsObligatoryToken(const char* token);
    //! False when \a token is a prohibited word, true otherwise
    bool IsProhibitedToken(const char* token);
    //! Appends a word (cut to TOKEN_MAX_LENGTH bytes); false when the list is full
    bool AddObligatoryToken(const char* token);
    bool AddProhibitedToken(const char* token);
    //! Empties both lists: a new scene starts without words
    void FlushTokenLists();

    // The player's appearance: the astronaut's motion's block ---------------------------------

    //! The player's face (0 to 3) and glasses (0 none, 1 to 9), as the astronaut is built with
    //! them. Kept here until the main dialog that owns the player's profile exists; it will
    //! set them.
    void SetGamerFace(int face);
    int GetGamerFace();
    void SetGamerGlasses(int glasses);
    int GetGamerGlasses();
    //! The appearance screen shows the head alone
    void SetGamerOnlyHead(bool onlyHead);
    bool GetGamerOnlyHead();
    //! The turn of the figure on the appearance screen, radians
    void SetPersoAngle(float angle);
    float GetPersoAngle();
    // The brain, its panel and the displays: what a robot asks of the controller -------------

    //! Shows a message at the object for \a time seconds (the text of a program's error)
    void DisplayText(const std::string& text, CObject* object, float time = 10.0f);
    //! The aiming control sets it while the pointer is over a friendly object
    void SetFriendAim(bool friendAim);
    bool GetFriendAim();
    //! The scene lets the player drive practice robots by hand
    void SetTrainerPilot(bool trainerPilot);
    bool GetTrainerPilot();
    //! The scene's default name for a new program
    void SetScriptName(const std::string& name);
    const char* GetScriptName();
    //! The mini-map is shown: a robot's panel leaves it room
    void SetShowMap(bool showMap);
    bool GetShowMap();
    void SetRetroMode(bool retroMode);
    //! Where the program editor opens, interface units; the player's last place and size
    void SetWindowPos(Math::Point pos);
    Math::Point GetWindowPos();
    void SetWindowDim(Math::Point dim);
    Math::Point GetWindowDim();
    //! Asks for the mission's objects to be put back at their start after the current event
    void ResetObject();
    //! A reset was asked for and not yet carried out
    bool GetResetRequest();

    // Lights of the scene: the builders' block --------------------------------------------

    //! A spot light above \a pos, raised by the ground height there, shining down in \a color;
    //! its rank, or -1 and no light when dynamic lights are off
    int CreateSpot(Math::Vector pos, Gfx::Color color);

    // Drop zones of carried titanium: the tasks' block -----------------------------------------

    //! Shows in ring slot 1, for 10 s, the room a building would have where \a object lies: at
    //! most 30, clear of every other active object nobody carries (\a exclude, the one that set
    //! it down, left out), of buildings by 16 more, of the space ship by 80, and within the flat
    //! ground there; no ring when that room is below 2
    void ShowDropZone(CObject* object, CObject* exclude);
    //! Removes the rings of slots 1 and 2 that belong to \a object
    void HideDropZone(CObject* object);

    // Robot tasks: what the tasks ask of the controller -----------------------------------------

    //! The player's "NiceReset" setting: a robot sent back to its start spins into a column of
    //! light and glides there (on), or is put there at once (off). Kept here until the main
    //! dialog that owns the player's settings exists.
    void SetNiceReset(bool nice);
    bool GetNiceReset();

    // Programs of new robots: the factory's block ---------------------------------------------

    //! Names, for new robots of \a type (0: of every type), a program file they are given;
    //! false when all the entries are used
    bool AddNewScriptName(ObjectType type, const std::string& name);
    //! The \a rank-th (from 0) name, in the order given, for robots of \a type or of every
    //! type; empty when there are fewer
    std::string GetNewScriptName(ObjectType type, int rank);
    void FlushNewScriptName();

private:
    //! Every object gets an event other than the frame
    void ForEachObjectEvent(const Event& event);
    //! One frame of the objects: those that are not carried, then the carried ones
    void FrameObjects(const Event& event);
    //! Selects without the checks of SelectObject; the camera follows the object
    void SelectOneObject(CObject* object, bool displayError);
    //! The rings grow, turn and end
    void FrameShowLimit(float rTime);

    //! Every slot back to its default keys, every joystick axis to its default
    void SetDefaultInputBindings();
    //! The held keys and joystick axes into the event's motion vector
    void UpdateMotionInput(Event& event);
    //! The frame of the scene: water, clouds and planets move on
    bool EventFrame(const Event& event);
    //! Empties the scene the last phase left: engine objects, background, lights, effects,
    //! terrain relief and limits, the listener
    void ClearWorld();

    CApplication* m_app;              // the application (not owned)
    CEventQueue* m_eventQueue;        // the application's queue (not owned)
    CSoundInterface* m_sound;         // the application's sound (not owned); none in tests
    Gfx::CEngine* m_engine;           // the engine (not owned)
    Ui::CInterface* m_interface = nullptr;  // the controls of the screen, owned
    Gfx::CTerrain* m_terrain = nullptr;     // the ground of the scene, owned
    Gfx::CCamera* m_camera = nullptr;       // the camera, owned

    bool m_movieLock = false;         // a movie runs
    bool m_infoLock = false;          // the help browser is open
    bool m_editLock = false;          // the program editor or the help browser is open
    bool m_himselfDamage = true;      // robot shots damage the player's own soft objects
    int m_gamerFace = 0;              // the player's face, 0 to 3
    int m_gamerGlasses = 0;           // the player's glasses, 0 none
    bool m_gamerOnlyHead = false;     // the appearance screen shows the head alone
    float m_persoAngle = 0.0f;        // the appearance screen's turn of the figure, radians
    bool m_niceReset = true;          // resets are animated

    //! Rings of the show-limit slots: 0 the selected object's range, 1 and 2 drop zones and
    //! building sites
    static constexpr int SHOW_LIMIT_SLOTS = 5;
    //! Particles of one ring at most
    static constexpr int SHOW_LIMIT_PARTICLES = 200;
    struct ShowLimit
    {
        bool used = false;
        Math::Vector pos;            // centre
        float radius = 0.0f;
        int total = 0;               // particles of the ring
        int parti[SHOW_LIMIT_PARTICLES];  // handles; -1 none
        CObject* link = nullptr;     // the object told when the ring goes; not owned
        float duration = 0.0f;       // seconds
        float time = 0.0f;           // seconds shown
    };
    ShowLimit m_showLimit[SHOW_LIMIT_SLOTS];
    bool m_fixScene = false;          // the player-appearance screen is shown
    int m_mainMovie = 0;              // the camera movie that runs
    bool m_retroMode = false;         // the scene's retro flag

    bool m_friendAim = false;         // the pointer is over a friendly object in the aiming view
    bool m_trainerPilot = false;      // practice robots may be driven by hand
    std::string m_scriptName;         // default name of new programs
    bool m_showMap = true;            // the mini-map is shown
    bool m_resetRequest = false;      // the objects go back to their start after this event

    Phase m_phase = PHASE_NAME;       // the current phase
    bool m_exitAfterMission = false;  // the command line started a scene: quit when it ends
    std::string m_sceneName;          // scene family to load (the menus take it over later)
    int m_sceneRank = 0;              // scene number to load

    std::string m_satcomMusic;        // pause music of the information screen; none unless a scene names it
    bool m_satcomMusicRepeat = true;
    std::string m_editorMusic;        // pause music of the program editor; none unless a scene names it
    bool m_editorMusicRepeat = true;

    InputBinding m_inputBindings[INPUT_SLOT_MAX];          // keys of each input
    JoyAxisBinding m_joyAxisBindings[JOY_AXIS_SLOT_MAX];   // joystick axis of each motion axis
    float m_joystickDeadzone = 0.2f;  // share of the deflection that moves nothing
    Math::Vector m_keyMotion;         // -1, 0 or +1 per axis from the held movement keys
    Math::Vector m_joyMotion;         // -1 .. 1 per axis from the joystick

    std::string m_gamerName;          // the current player
    bool m_glint = true;              // sparkles over hovered controls (a game option, on by default)

    float m_fontSize = 9.0f;                            // text size of the editor and help windows
    Math::Point m_windowPos = Math::Point(0.15f, 0.17f); // program editor, interface units
    Math::Point m_windowDim = Math::Point(0.70f, 0.66f);
    bool m_ioPublic = false;                            // file dialog in the public program folder
    Math::Point m_ioPos = Math::Point(0.25f, 0.2239583f); // file dialog, interface units
    Math::Point m_ioDim = Math::Point(0.5f, 0.5520833f);

    std::string m_numericLocale;      // the player's numeric locale, remembered by the outermost switch
    int m_numericLocaleDepth = 0;     // switches to "C" not yet ended

    //! Words of each list at most, as scene files give them
    static constexpr int TOKEN_LIST_MAX = 100;
    //! Bytes of a word kept, as programs' identifiers run
    static constexpr int TOKEN_MAX_LENGTH = 19;
    //! One list of words with its count
    struct TokenList
    {
        char word[TOKEN_LIST_MAX][TOKEN_MAX_LENGTH + 1] = {};
        int count = 0;
    };
    TokenList m_obligatoryTokens;     // words every program of the scene must use
    TokenList m_prohibitedTokens;     // words no program of the scene may use

    //! Program files a scene gives new robots at most, as many as its "NewScript" lines may name
    static constexpr int NEW_SCRIPT_MAX = 20;
    struct NewScriptName
    {
        ObjectType type;              // the robots that get it; OBJECT_NULL every robot
        std::string name;             // the program file
    };
    std::vector<NewScriptName> m_newScriptNames;  // in the order the scene gave them
};

//! The numeric locale is "C" for the life of the guard (one nested switch of the controller)
class NumericLocaleScope
{
public:
    explicit NumericLocaleScope(CRobotMain* main) : m_main(main) { m_main->SetNumericLocale(); }
    ~NumericLocaleScope() { m_main->RestoreNumericLocale(); }
    NumericLocaleScope(const NumericLocaleScope&) = delete;
    NumericLocaleScope& operator=(const NumericLocaleScope&) = delete;

private:
    CRobotMain* m_main;
};
