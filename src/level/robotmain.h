// The mission controller: the owner of a running game.
#pragma once

#include "app/pausemanager.h"
#include "common/color.h"
#include "common/error.h"
#include "common/event.h"
#include "common/singleton.h"
#include "level/missiongoal.h"
#include "level/phase.h"
#include "graphics/engine/particle.h"
#include "math/point.h"
#include "math/vector.h"
#include "object/input_binding.h"
#include "object/object_type.h"
#include "screen/displaytext.h"

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

class CApplication;
class CEventQueue;
struct SceneReading;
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
class CDisplayInfo;
class CInterface;
class CMap;
class CMainDialog;
class CMainMap;
class CMainShort;
} // namespace Ui
class CMainMovie;

// Globals of the scene ---------------------------------------------------------------------------

//! The counter of object ids: the scene reader sets it to 0, each new object takes the next
extern int g_id;
//! The scene's unit scale: lengths programs and saves see are world lengths divided by it
extern float g_unit;
//! What may be built (BuildType bits)
extern int g_build;
//! What has been researched (ResearchType bits)
extern int g_researchDone;
//! What the mission lets the player research (ResearchType bits)
extern int g_researchEnable;
//! The folder the programs' files stay in; the controller copies the main dialog's
extern std::string g_filesDir;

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

//! The information entries of a scene, opened in the help browser
enum SatcomEntry
{
    SATCOM_INSTRUCTIONS = 0,   //!< "Instructions"
    SATCOM_SATELLITE = 1,      //!< "Satellite"
    SATCOM_OBJECTS = 2,        //!< a fixed page of objects
    SATCOM_LOADING = 3,        //!< "Loading"
    SATCOM_HELP = 4,           //!< "HelpFile"
    SATCOM_SOLUCE = 5,         //!< "SoluceFile"
    SATCOM_MAX = 6,
};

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

/**
 * The one object that owns a running game: the phase, the owned components (interface,
 * terrain, camera, message lines, movie player, main dialog, shortcut bar, mini-map), the
 * scene's state between frames, the input bindings and the editor geometry. Every event reaches
 * the game through ProcessEvent.
 *
 * Its parts, each in a file of its own: construction, phases and the player's settings
 * (robotmain.cpp); events, bindings, pause and speed (robotmain_event.cpp); the frame of a
 * scene (robotmain_frame.cpp); the end of the mission (robotmain_endmission.cpp); its music
 * (robotmain_music.cpp); selection (robotmain_select.cpp); highlight and tooltips
 * (robotmain_hilite.cpp); the camera control (robotmain_camera.cpp); information windows and
 * locks (robotmain_info.cpp); visits (robotmain_visit.cpp); the cheat console
 * (robotmain_cheat.cpp); free ground (robotmain_space.cpp); rings and lights
 * (robotmain_limit.cpp); recoloured textures and decoration (robotmain_looks.cpp); objects'
 * saved lines (robotmain_save.cpp); saved games (robotmain_savegame.cpp); the scene's word
 * lists and the numeric locale (robotmain_scene.cpp); the programs of a mission and the
 * player's files (robotmain_program.cpp); the language's set-up (robotmain_tesk.cpp).
 */
class CRobotMain : public CSingleton<CRobotMain>
{
    //! The scene reader's tests read what a scene set
    friend struct SceneReaderAccess;

public:
    //! \a loadProfile: a settings file was read at start, so the saved settings apply
    CRobotMain(CApplication* app, bool loadProfile);
    ~CRobotMain() override;

    // Construction, phases and the scene's life --------------------------------------------------

    //! Stores the settings the controller owns and writes the settings file
    void CreateIni();
    //! The start into a scene of the command line: the loading phase of that scene, and the
    //! program ends with the mission
    void LoadSceneOnStart(const std::string& name, int rank);
    //! Leaves the current phase and enters the new one
    void ChangePhase(Phase phase);
    Phase GetPhase() const;
    //! The scene of the appearance page: the astronaut alone, drawn in front
    void ScenePerso();
    //! Asks for the mission's objects to be put back at their start after the current event
    void ResetObject();
    //! A reset was asked for and not yet carried out
    bool GetResetRequest();
    //! Builds the mission's objects again (the scene keeps its music, texts and goals)
    void ResetCreate();
    //! Every object gets an event other than the frame; then a restart asked for meanwhile
    void EventObject(const Event& event);
    //! Deletes every effect sequence, ring and object: the scene is left
    void DeleteAllObjects();
    //! Places the camera of a new scene; only in a game
    void InitEye();

    // Events, bindings, pause and speed (robotmain_event.cpp) ------------------------------------

    //! Every queued event the engine let pass, and the frame event; the result is not examined
    bool ProcessEvent(Event& event);
    //! Forgets the held movement keys and joystick deflections
    void ResetKeyStates();
    //! Every slot back to its default keys, every joystick axis to its default
    void SetDefaultInputBindings();
    //! Replaces both keys of an input; the key handling uses them from the next event on
    void SetInputBinding(InputSlot slot, InputBinding binding);
    //! The keys bound to an input
    const InputBinding& GetInputBinding(InputSlot slot);
    void SetJoyAxisBinding(JoyAxisSlot slot, JoyAxisBinding binding);
    const JoyAxisBinding& GetJoyAxisBinding(JoyAxisSlot slot);
    //! The share of a joystick's deflection that moves nothing, 0 to 1
    void SetJoystickDeadzone(float zone);
    float GetJoystickDeadzone();
    //! PAUSE_NONE ends the pause, another reason sets it; sound is muted while paused
    void ChangePause(PauseType pause);
    //! The simulation speed, shown on the speed button unless it is 1
    void SetSpeed(float speed);
    float GetSpeed();
    void UpdateSpeedLabel();

    // The owned components and plain accessors -------------------------------------------------

    //! The interface container; null until the controller creates it
    Ui::CInterface* GetInterface() { return m_interface; }
    //! The terrain; null until the controller creates it
    Gfx::CTerrain* GetTerrain() { return m_terrain; }
    //! The camera; made with the controller
    Gfx::CCamera* GetCamera() { return m_camera; }
    Ui::CDisplayText* GetDisplayText() { return m_displayText; }
    Ui::CMainDialog* GetMainDialog() { return m_dialog; }
    Ui::CMainShort* GetMainShort() { return m_short; }
    Ui::CMainMap* GetMainMap() { return m_map; }
    //! Seconds of the mission's play (not while a movie locks it)
    float GetGameTime();
    //! A fixed scene (the player-appearance screen) is shown
    bool GetFixScene();
    const char* GetTitle();
    const char* GetResume();
    //! The scene's default name for a new program
    void SetScriptName(const std::string& name);
    const char* GetScriptName();
    //! The scene's template for new programs, a file of the programs' data folder ("" none)
    void SetScriptFile(const std::string& name);
    const char* GetScriptFile();
    //! The scene shows the robots' selection lights and has no program lists
    bool GetRetroMode();
    void SetRetroMode(bool retroMode);
    //! The scene lets the player drive practice robots by hand
    void SetTrainerPilot(bool trainerPilot);
    bool GetTrainerPilot();
    bool GetShowSoluce();
    bool GetShowAll();
    bool GetFreePhoto();
    //! The camera movie that runs: MM_NONE, MM_SATCOM_OPEN or MM_SATCOM_CLOSE
    int GetMainMovie();
    void SetTracePrecision(float factor);
    float GetTracePrecision();
    //! The radar is on: by the cheat, or by a radar station that is not locked
    bool GetRadar();
    //! The object the scene marked selected, else the astronaut
    CObject* GetSelectObject();
    //! The scene reader's choice of the object to select; it may be deleted any time later
    void SetSelectObject(CObject* object);
    //! The scene's mission-controller object, or null when it was deleted
    CObject* GetControllerObject();
    void SetControllerObject(CObject* object);
    //! The ending scenes of the mission: ranks of the scenes "win" and "lost", -1 for none (back
    //! to the mission list at once); rank 904 of "win" closes the campaign
    void SetEndingWinRank(int rank);
    void SetEndingLostRank(int rank);
    //! The mini-map is shown: a robot's panel leaves it room
    void SetShowMap(bool showMap);
    bool GetShowMap();

    // The player's settings, kept by the main dialog ----------------------------------------------

    bool GetGlint();
    bool GetSoluce4();
    bool GetMovies();
    bool GetNiceReset();
    bool GetHimselfDamage();
    const std::string& GetSavegameDir();
    const std::string& GetPublicDir();
    const std::string& GetFilesDir();
    int GetGamerFace();
    int GetGamerGlasses();
    bool GetGamerOnlyHead();
    float GetPersoAngle();
    //! The player asked for the solution and the scene names one
    bool GetSceneSoluce();

    // The player -----------------------------------------------------------------------------

    //! A player whose name is valid, else none; reads the player's free-game research
    void SetGamerName(const char* name);
    const char* GetGamerName();
    //! The current player's folder (savegame folder, "/", name); "" when there is no valid
    //! player, and then nothing is read from or written to a player's folder
    std::string GetGamerDir();

    // The free game's research, kept per player (robotmain_program.cpp) ---------------------------

    //! Adds the mission's research and buildings to the free game's and writes the player's file
    void WriteFreeParam();
    //! Both masks from the player's file; 0 without a player or file
    void ReadFreeParam();
    int GetFreeResearch();
    int GetFreeBuild();
    //! Writes every slot of a robot into its program files of the player's folder (an empty
    //! slot removes its file); nothing for a robot that keeps none (PlayerScriptPath)
    void SaveOneScript(CObject* object);
    //! Every robot's programs into the player's folder
    void SaveAllScript();
    //! Reads the player's program files of a robot into its slots without a compiled program
    //! (a missing file leaves its slot as it is); \a count rises by one for each slot that still
    //! has none
    void LoadOneScript(CObject* object, int& count);
    //! The player's program file of a robot's slot: player folder, the first letter of the
    //! mission's family, its rank, the robot's definition rank and the slot ("s2010040.txt");
    //! "" for a robot that keeps none: without a brain, not selectable, the astronaut, made
    //! without a definition rank (a factory's robot), or without a player
    std::string PlayerScriptPath(CObject* object, int slot);
    //! A robot's brain is busy with a task, or a program holds a file open: the game cannot be saved now
    bool IsBusy();

    // Editor geometry, the player's last place of the editor and its file dialog ----------------

    //! Text size of the editor and help windows, 9 to 21
    void SetFontSize(float size);
    float GetFontSize();
    //! Where the program editor opens, interface units
    void SetWindowPos(Math::Point pos);
    Math::Point GetWindowPos();
    void SetWindowDim(Math::Point dim);
    Math::Point GetWindowDim();
    //! The file dialog starts in the public program folder
    void SetIOPublic(bool mode);
    bool GetIOPublic();
    void SetIOPos(Math::Point pos);
    Math::Point GetIOPos();
    void SetIODim(Math::Point dim);
    Math::Point GetIODim();

    // Locks ------------------------------------------------------------------------------------

    //! A movie (scripted camera sequence) runs; the engine's movie lock follows, the shortcut
    //! bar, the mini-map and the cursor with it (robotmain_info.cpp)
    void SetMovieLock(bool lock);
    bool GetMovieLock();
    //! The help browser is open: a paused game still updates its particles then
    bool GetInfoLock();
    //! The program editor's file dialog is up: the SatCom does not open
    void SetSatComLock(bool lock);
    bool GetSatComLock();
    //! The program editor or the help browser is open (the second argument is not used)
    void SetEditLock(bool lock, bool edit);
    bool GetEditLock();
    //! The editor or the help window fills the screen: the camera gets no events
    void SetEditFull(bool full);
    bool GetEditFull();
    //! The aiming control sets it while the pointer is over a friendly object
    void SetFriendAim(bool friendAim);
    bool GetFriendAim();

    // Messages ---------------------------------------------------------------------------------

    //! Shows the message of an error or information code tied to a world position (visited at
    //! \a height above it from \a dist away) for \a time seconds
    void DisplayError(Error err, Math::Vector goal, float height = 15.0f, float dist = 60.0f, float time = 10.0f);
    //! Shows the message of an error or information code at the object for \a time seconds
    void DisplayError(Error err, CObject* object, float time = 10.0f);
    //! Shows a message at the object for \a time seconds (a program's error by default)
    void DisplayText(const std::string& text, CObject* object, float time = 10.0f,
                     Ui::TextType type = Ui::TEXT_TYPE_ERROR);

    // Selection (robotmain_select.cpp) -------------------------------------------------------

    //! The object under an interface position (a power cell gives its carrier), or null
    CObject* DetectObject(Math::Point pos);
    //! The object's kind can be selected now (aliens only with the cheat) and it allows it
    bool IsSelectable(CObject* object);
    //! Selects the object (the previous selection goes to its reselection list); false when
    //! the object cannot be selected now
    bool SelectObject(CObject* object, bool displayError = true);
    //! Deselects; the previous selection, else the astronaut, is selected again
    bool DeselectObject();
    //! Clears every object's selection; the object that was selected, or null
    CObject* DeselectAll();
    //! The selected object, or null
    CObject* GetSelect();
    //! Selects the astronaut; false when it cannot be selected
    bool SelectHuman();
    //! The first astronaut, or null
    CObject* SearchHuman();
    //! The first helper robot, or null
    CObject* SearchToto();
    //! Destroys the selected object once the player confirmed it; false without a selection
    bool DeleteObject();
    //! An in-game menu opens: the selection, the mini-map, the messages and the quit button go
    //! until StopSuspend brings them back
    void StartSuspend();
    void StopSuspend();
    //! The object a save marks as selected: the one selected when the menu suspended the game,
    //! else the one selected now; null for none
    CObject* GetSuspendedSelect();
    //! Rebuilds the shortcut bar in a game whose scene allows it; false when there is none
    bool CreateShortcuts();
    void UpdateShortcuts();
    void UpdateMap();

    // Highlight and tooltips (robotmain_hilite.cpp) ---------------------------------------------

    //! Highlight and tooltip of what lies under the mouse, at every mouse move
    void HiliteObject(Math::Point pos);
    //! No highlight, no tooltip
    void HiliteClear();
    //! The tooltip shows once the mouse rested a moment, every frame
    void HiliteFrame(float rTime);
    //! The tooltip window with \a text near \a pos, kept on the screen
    void CreateTooltip(Math::Point pos, const std::string& text);
    //! A control at \a pos still answers with the tooltip \a text
    bool ControlStillShows(Math::Point pos, const std::string& text);
    //! HiliteClear, and the tooltip's text is forgotten
    void ClearInterface();
    //! The selected object's place while the cheat "showpos" is on
    void UpdateInfoText();
    //! The text UpdateInfoText built last, "" none
    const std::string& GetInfoText();

    // Camera control (robotmain_camera.cpp) -------------------------------------------------------

    //! The camera key and button: the selected robot's next view
    void ChangeCamera();
    //! The arrow keys turn the camera around a trainer robot that cannot be driven by hand
    void KeyCamera(EventType event, unsigned int key);
    //! The pan and zoom requests (-1, 0, +1) move the camera for the frame's \a rTime
    void RemoteCamera(float pan, float zoom, float rTime);
    //! Every automation's scripted sequence is aborted
    void AbortMovie();

    // Information windows and visits (robotmain_info.cpp, robotmain_visit.cpp) -----------------

    //! The scene's information entries, one per `SatcomEntry`
    static constexpr int INFO_ENTRIES = SATCOM_MAX;
    //! Every entry empty but the objects page, every scroll position 0
    void FlushDisplayInfo();
    //! The scene reader's help file of an entry (an index outside the entries is ignored)
    void SetDisplayInfoName(int index, const std::string& path);
    //! The help file of an entry; "" for an index outside the entries
    const char* GetDisplayInfoName(int index);
    //! The first line shown of an entry when it was last closed; 0 outside the entries
    int GetDisplayInfoPosition(int index);
    void SetDisplayInfoPosition(int index, int pos);
    //! The scene opens its instructions at once, or locks them
    void SetInstructions(bool immediate, bool locked);
    //! The help browser on information entry \a index; with \a movie, the astronaut raises
    //! its SatCom first
    void StartDisplayInfo(int index, bool movie);
    //! The help browser on a file; \a index is the entry it shows, -1 none
    void StartDisplayInfo(const char* filename, int index);
    void StopDisplayInfo();
    //! The help page of the selected object's kind
    void HelpObject();
    //! The camera flies to what a message line is about (its visit button, or the visit key
    //! with EVENT_NULL for the next line)
    void StartDisplayVisit(EventType event);
    void StopDisplayVisit();
    //! The visit's arrow bobs and turns, its beacon flashes
    void FrameVisit(float rTime);

    // Rings, drop zones and the scene's lights (robotmain_limit.cpp) ------------------------------

    //! A ring of particles of \a type around \a center in slot 0 to 4, linked to the object
    void SetShowLimit(int slot, Gfx::ParticleType type, CObject* object, Math::Vector center, float radius,
                      float duration);
    void AdjustShowLimit(int slot, Math::Vector center);
    //! Removes a slot's ring; its object is told
    void FlushShowLimit(int slot);
    //! The controller forgets a deleted object (its rings)
    void CutObjectLink(CObject* object);
    //! The selected object's action range, from its button
    void StartShowLimit();
    //! A directional light of the scene in \a color (a zero direction shines down); its rank
    int CreateLight(Math::Vector direction, Gfx::Color color);
    //! A spot light above \a pos, raised by the ground height there, shining down in \a color;
    //! its rank, or -1 and no light when dynamic lights are off
    int CreateSpot(Math::Vector pos, Gfx::Color color);
    //! Shows in ring slot 1, for 10 s, the room a building would have where \a object lies: at
    //! most 30, clear of every other active object nobody carries (\a exclude, the one that set
    //! it down, left out), of buildings by 16 more, of the space ship by 80, and within the flat
    //! ground there; no ring when that room is below 2
    void ShowDropZone(CObject* object, CObject* exclude);
    //! Removes the rings of slots 1 and 2 that belong to \a object
    void HideDropZone(CObject* object);

    // The end of the mission (robotmain_endmission.cpp) -------------------------------------------

    //! Whether the mission has ended, and starts its countdown: ERR_OK won, ERR_MISSION_NOT_ENDED,
    //! INFO_MISSION_LOST, INFO_MISSION_LOST_QUICK (the astronaut is gone). \a frame: the check of
    //! every second, which leaves a scene with a space ship to its take-off (\a frame false)
    Error CheckEndMission(bool frame);
    //! The result the scene's mission-controller program gives, ended after \a delay seconds
    //! (won or lost alike); nothing in a scene without that object
    void SetEndMission(Error result, float delay);
    //! A program shows \a text: the goals waiting for exactly that text are met
    void CheckEndMessage(const char* text);
    //! A goal of the scene; false when it has END_TAKE_MAX already
    bool AddEndTake(const EndTakeRecord& goal);
    //! Seconds from the result to the ending scene
    void SetEndMissionDelay(float win, float lost);
    //! The research (ResearchType bits) the mission also asks for
    void AddEndMissionResearch(int research);
    //! The mission is never won by its goals (a free game); it can still be lost
    void SetEndMissionNever(bool never);
    //! A new scene: no goals, no research asked, result not ended, delays of 2 s
    void FlushEndMission();
    //! The saved-game writer's notice: "Current mission saved" a few frames later, once the
    //! save's own frame has passed
    void StartSavedMessage();

    // Music (robotmain_music.cpp) -----------------------------------------------------------------

    //! A new scene: no music rules
    void FlushAudioChange();
    //! The scene's main music, at once
    void StartMusic();
    //! Plays the mission's pause music of the information screen (PAUSE_SATCOM) or of the
    //! program editor (PAUSE_TESK_EDITOR) when the scene names one
    void StartPauseMusic(PauseType pause);
    //! The music rules whose objects are there play their music, each once
    void UpdateAudio(bool frame);

    // Saved lines of objects (robotmain_save.cpp) ---------------------------------------------

    //! Ids a saved game may restore: 1 to this. Above it new objects always find free ids, and
    //! the loader hands out ids above it while it reads (see IOReadScene)
    static constexpr int SAVED_ID_MAX = 1 << 30;
    //! Longest saved line read, in bytes: many times what the largest object writes (parts,
    //! command-line values, information and every component's keys)
    static constexpr std::size_t SAVED_LINE_MAX = 64 * 1024;

    //! Writes one saved line of the object (type, id, parts, then its own keys) in the "C"
    //! numeric locale
    void IOWriteObject(FILE* file, CObject* object, const char* command);
    //! Recreates an object from a saved line; null when it cannot be made. Its definition rank
    //! comes from the line's "defRank" (the save number \a number names only the save's own
    //! files). A saved id outside 1..SAVED_ID_MAX, or one another object holds, is refused
    //! (logged): the object keeps the fresh id it was made with.
    CObject* IOReadObject(const char* line, const char* path, int number);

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

    // The scene reader (robotmain_scenefile.cpp, robotmain_sceneworld.cpp,
    // robotmain_sceneobject.cpp) ------------------------------------------------------------------

    //! Reads the scene file of the main dialog's mission and builds its world from top to bottom.
    //! \a soluce: the player may see the solutions; \a fixScene: a scene only looked at (the
    //! appearance and ending scenes); \a resetObject: the restart of the running mission, which
    //! makes its objects and camera again and keeps the rest of its world.
    void CreateScene(bool soluce, bool fixScene, bool resetObject);
    //! The scene's file was opened and read to its end: a scene that could not be, is an empty
    //! world that no goal check may count as won
    bool IsSceneFileRead();
    //! The scene file's version: 1, or what its "MissionFile" line says
    int GetVersion();
    //! Reads and compiles the programs the scene names and the player's program files of every
    //! robot, in passes, loads the solutions when \a soluce and starts the programs the scene
    //! marked to run
    void CompileScript(bool soluce);

    // The cheat console (robotmain_cheat.cpp) --------------------------------------------------

    //! Runs one command word typed into the console (at most 49 characters are read)
    void ExecuteCmd(const char* cmd);

    // Free ground (robotmain_space.cpp) ------------------------------------------------------------

    //! The free distance from \a center to the nearest active object nobody carries, but
    //! \a exclude: to its crash spheres, the space ship's margin, a building's that sends
    //! robots out; 100000 with nothing around
    float SearchNearestObject(Math::Vector center, CObject* exclude);
    //! The nearest point, on rings from \a minRadius to \a maxRadius \a space apart, that has
    //! \a space of room and flat ground for half of it: \a center moves there and true; false,
    //! \a center unchanged, when there is none or \a space is not a positive number
    bool FreeSpace(Math::Vector& center, float minRadius, float maxRadius, float space, CObject* exclude);
    //! The radius of flat ground clear of objects around \a center, at most \a maxRadius
    float GetFlatZoneRadius(Math::Vector center, float maxRadius, CObject* exclude);

    // The scene's looks: recoloured textures and thinned-out decoration (robotmain_looks.cpp) --

    //! The four colour pairs a scene recolours: what each reference colour becomes
    enum ColorPairKind
    {
        COLOR_PAIR_VEHICLE = 0,   //!< robots and buildings
        COLOR_PAIR_INSECT = 1,    //!< ants and the queen
        COLOR_PAIR_GREENERY = 2,  //!< plants
        COLOR_PAIR_WATER = 3,     //!< the water's textures
        COLOR_PAIR_COUNT = 4,
    };
    //! Every pair's new colour back to its reference, no water brightness shift (a new scene)
    void ResetColorPairs();
    void SetNewColor(ColorPairKind kind, Gfx::Color color);
    //! The colour a pair changes, and the colour it changes it to
    Gfx::Color GetRefColor(ColorPairKind kind);
    Gfx::Color GetNewColor(ColorPairKind kind);
    //! The brightness added to the water's recoloured textures
    void SetWaterColorShift(float shift);
    //! Recolours the astronaut's, the robots', the insects', the plants' and the water's
    //! textures with the player's appearance and the scene's pairs
    void ChangeColor();
    //! A decorative object of running count \a rank is kept at the engine's gadget quantity
    bool TestGadgetQuantity(int rank);

    // Saved games (robotmain_savegame.cpp) -----------------------------------------------------

    //! Saves the game under the player's title \a info: the scene text \a filename, a program
    //! file of every robot's slot beside it and the programs' running state \a filecbot. A
    //! folder is written whole or not at all (into a temporary sibling that then takes its
    //! place). False, and the previous save as it was, when any file cannot be written, when
    //! the state does not lie in the text's folder, and for a user level whose folder the menu
    //! does not know.
    bool IOWriteScene(const char* filename, const char* filecbot, const char* info);
    //! Makes the objects of a saved game, loads their programs and running states and the
    //! classes' static fields; the object to select, or null (also when the text cannot be read)
    CObject* IOReadScene(const char* file, const char* fileState);
    //! The save's program files of its object \a number ("prog%.3d%.1d.txt" beside \a path):
    //! none for -1, an object without a brain, the astronaut and a path without a folder; false
    //! when a program could not be written
    static bool SaveFileScript(CObject* object, const char* path, int number);
    //! Reads those files into the slots without a compiled program; \a count rises by one for
    //! each slot that still has none. \a files: the names in the folder, listed once for every
    //! object (nullptr: each file is looked for)
    static void LoadFileScript(CObject* object, const char* path, int number, int& count,
                               const std::unordered_set<std::string>* files = nullptr);
    //! The object's running program as a record of the run file; true, writing nothing, for -1,
    //! an object without a brain and the astronaut
    static bool SaveFileStack(CObject* object, FILE* file, int number);
    //! Reads such a record; false when it cannot be read
    static bool ReadFileStack(CObject* object, FILE* file, int number);

    // Programs of new robots: the factory's block ---------------------------------------------

    //! Names, for new robots of \a type (0: of every type), a program file they are given;
    //! false when all the entries are used
    bool AddNewScriptName(ObjectType type, const std::string& name);
    //! The \a rank-th (from 0) name, in the order given, for robots of \a type or of every
    //! type; empty when there are fewer
    std::string GetNewScriptName(ObjectType type, int rank);
    void FlushNewScriptName();

private:
    //! The language's step budget and its own constants and functions; the game's constants,
    //! classes and built-in functions join them (robotmain_tesk.cpp)
    void InitTesk();
    //! The "Edit" keys of the settings, each kept within what the windows can show
    void ReadEditSettings();
    //! The last player of the settings, when the name is valid and the player's folder exists
    void ReadLastGamer();
    //! Empties the scene the last phase left: engine objects, background, lights, effects,
    //! terrain relief and limits, the interface, the registries, the listener
    void ClearWorld();
    //! Every object gets an event other than the frame
    void ForEachObjectEvent(const Event& event);
    //! One frame of the objects: those that are not carried, then the carried ones; each mark
    //! goes to the mini-map \a map when there is one. The id of the helper robot, which moves
    //! later, or -1
    int FrameObjects(const Event& event, Ui::CMap* map);
    //! The movie and editor lock indicators pulse
    void FrameLockIndicators();
    //! The win and lost countdowns run out into EVENT_WIN and EVENT_LOST
    void FrameCountdowns(float rTime);
    void FrameCountdown(float& countdown, EventType ending, float rTime);
    //! CheckEndMission in a scene whose mission-controller program decides
    Error CheckControllerEnd(bool frame);
    //! The win countdown starts unless it runs (with the win message when \a message); no loss
    //! counts down then
    void StartWin(bool message);
    //! Selects without the checks of SelectObject; the camera follows the object
    void SelectOneObject(CObject* object, bool displayError);
    //! The rings grow, turn and end
    void FrameShowLimit(float rTime);
    //! The event's key is bound to the input
    bool IsKey(const Event& event, InputSlot slot);
    bool IsKey(unsigned int key, InputSlot slot);
    //! The held keys and joystick axes into the event's motion vector
    void UpdateMotionInput(Event& event);
    //! The frame: movie, menus, messages, interface, then the scene
    bool ProcessFrame(const Event& event);
    //! The cheat console opens on the Pause key and runs its command on Return; true when the
    //! event ended there
    bool ProcessConsole(const Event& event);
    //! The events of a running game: the table of buttons and the keys; false when the objects
    //! do not get the event (a key the locks or a visit keep to themselves)
    bool ProcessGameEvent(const Event& event);
    bool ProcessGameKey(const Event& event);
    //! Quitting: the SatCom during a movie, the ending that counts down, else the pause dialog
    void QuitRequest(bool fromKey);
    //! The frame of the scene: water, clouds and planets move on
    bool EventFrame(const Event& event);
    //! The phase of a won or lost mission: its ending scene, or the mission list at once
    void CreateEndingScene(Phase phase);
    //! A moment of a scene (object id), looked up again each time: the object may be gone
    CObject* SearchById(int id);

    // The scene reader
    //! The state a new scene starts from, unless it is a restart: masks, texts, music, goals,
    //! rules, the mini-map, colours and order flags
    void ResetSceneState(const char* base, int rank);
    //! What follows the last line of a scene: programs, masks, colours, selection and camera
    void EndScene(SceneReading& reading);
    //! The commands of each concern; true when the line's command is one of them, carried out
    //! or skipped
    bool ReadSceneMissionLine(SceneReading& reading);
    bool ReadSceneWorldLine(SceneReading& reading);
    bool ReadSceneTerrainLine(SceneReading& reading);
    bool ReadSceneObjectLine(SceneReading& reading);
    bool ReadSceneRuleLine(SceneReading& reading);
    //! One "CreateObject" line
    void CreateSceneObject(SceneReading& reading);
    //! The parameters of a made object: camera, effect, information, programs, automation, reset
    void SetSceneObjectParams(SceneReading& reading, CObject* object);
    //! Loads a music file ahead of its playing; nothing for no name or without sound
    void CacheMusic(const std::string& music);
    //! The program name of the line's parameter \a param; false for none, and for a name that
    //! is no data name (logged with the line)
    bool ReadProgramName(SceneReading& reading, const char* param, std::string& name);

    //! Runs \a pass (given its number from 0) until the count of slots it leaves without a
    //! compiled program is 0 or no longer changes, at most \a slots + 1 times
    static void CompileInPasses(int slots, const std::function<int(int)>& pass);

    // Saved games
    //! The text of a save: its header lines, then each of \a objects (the save's numbers are
    //! their places) behind its cargo and cell; their program files beside \a programs. False
    //! when a file could not be written.
    bool WriteSaveText(const std::string& path, const std::string& programs, const char* title,
                       const std::vector<CObject*>& objects);
    //! The run file: the record of each robot of \a objects framed with its save number, then
    //! the classes' static fields
    static bool WriteSaveState(const std::string& path, const std::vector<CObject*>& objects);
    //! The lines of a save's text: the objects made, by save number (null where a line made
    //! none); the object to select
    CObject* ReadSaveLines(std::FILE* file, const std::string& path, std::vector<CObject*>& numbered);
    //! The objects made with an id the save could not give them get fresh ids above every saved
    //! one, from \a before (the counter when the reading began)
    void GiveFreshIds(int before);
    //! The programs of the objects made, by save number, from the save's files beside \a path,
    //! in passes (a class of one program compiles another)
    static void ReadSavePrograms(const std::string& path, const std::vector<CObject*>& numbered);

    CApplication* m_app;              // the application (not owned)
    CEventQueue* m_eventQueue;        // the application's queue (not owned)
    CSoundInterface* m_sound;         // the application's sound (not owned); none in tests
    Gfx::CEngine* m_engine;           // the engine (not owned)

    Ui::CInterface* m_interface = nullptr;      // the controls of the screen, owned
    Gfx::CTerrain* m_terrain = nullptr;         // the ground of the scene, owned
    Gfx::CCamera* m_camera = nullptr;           // the camera, owned
    Ui::CDisplayText* m_displayText = nullptr;  // the message lines, owned
    CMainMovie* m_movie = nullptr;              // the SatCom flight, owned
    Ui::CMainDialog* m_dialog = nullptr;        // the menus, owned
    Ui::CMainShort* m_short = nullptr;          // the shortcut bar, owned
    Ui::CMainMap* m_map = nullptr;              // the mini-map, owned
    Ui::CDisplayInfo* m_displayInfo = nullptr;  // the help browser while it is open, owned

    Phase m_phase = PHASE_NAME;       // the current phase
    float m_time = 0.0f;              // seconds of frames since the scene was built
    float m_gameTime = 0.0f;          // seconds of play since the scene was built, movies left out
    float m_winCountdown = 0.0f;      // seconds to the win, 0 none
    float m_lostCountdown = 0.0f;     // seconds to the defeat, 0 none

    //! Seconds from a result to its ending, unless the scene gives others
    static constexpr float DEFAULT_END_DELAY = 2.0f;
    //! Frames from a save to its notice
    static constexpr int SAVED_MESSAGE_FRAMES = 4;
    int m_savedMessageFrames = 0;     // frames to the saved notice, 0 none
    std::vector<int> m_frameIds;      // the objects a frame's walks go over, by id
    std::vector<bool> m_frameDone;    // which of them had their frame
    int m_endingWinRank = 0;          // the scene "win" shown after a win; -1 none
    int m_endingLostRank = 0;         // the scene "lost" shown after a defeat; -1 none
    bool m_winTerminate = false;      // the win scene closes the campaign (rank 904)
    bool m_exitAfterMission = false;  // the command line started a scene: quit when it ends
    int m_controllerId = -1;          // id of the scene's mission-controller object, -1 none
    int m_selectObjectId = -1;        // id of the object the scene selects, -1 none

    std::string m_audioTrack;         // the scene's main music; none unless the scene names it
    bool m_audioRepeat = true;
    std::string m_satcomMusic;        // pause music of the information screen; none unless a scene names it
    bool m_satcomMusicRepeat = true;
    std::string m_editorMusic;        // pause music of the program editor; none unless a scene names it
    bool m_editorMusicRepeat = true;

    bool m_fixScene = false;          // the player-appearance screen is shown
    bool m_shipExists = false;        // the scene holds a space ship, whose landing starts the music
    bool m_immediatSatcom = false;    // the instructions open at once
    bool m_beginSatcom = false;       // the instructions' hint was shown
    bool m_shortCut = true;           // the scene allows the shortcut bar and deselection
    bool m_showMap = true;            // the scene shows the mini-map
    bool m_retroMode = false;         // the scene's retro flag
    std::string m_title;              // the scene's title
    std::string m_resume;             // the scene's summary
    std::string m_scriptName;         // default name of new programs
    std::string m_scriptFile;         // template of new programs, "" none
    int m_version = 1;                // the scene file's version
    bool m_sceneFileRead = false;     // the scene's file was opened and read
    Error m_missionResult = ERR_MISSION_NOT_ENDED;  // set by the mission controller object's program
    float m_checkEndTime = 0.0f;      // time of the last end-of-mission check

    //! The scene's order flags of commands that must come before or after others
    bool m_beginObject = false;       // "BeginObject" seen
    bool m_terrainGenerate = false;   // "TerrainGenerate" seen
    bool m_terrainInitTextures = false;  // "TerrainInitTextures" seen
    bool m_terrainInit = false;       // "TerrainInit" seen
    bool m_terrainCreate = false;     // "TerrainCreate" seen

    //! Goals and music rules a scene holds at most, as scene files give them
    static constexpr int END_TAKE_MAX = 10;
    static constexpr int AUDIO_CHANGE_MAX = 10;
    EndTakeRecord m_endTake[END_TAKE_MAX];
    int m_endTakeTotal = 0;
    int m_endTakeResearch = 0;        // research the mission asks for (ResearchType bits)
    bool m_endTakeNever = false;      // the goals never end the mission
    float m_endTakeWinDelay = DEFAULT_END_DELAY;   // seconds from the goals met to the win; -1 a
                                                   // silent win after 1 s
    float m_endTakeLostDelay = DEFAULT_END_DELAY;  // seconds from the mission lost to its end
    AudioChangeRecord m_audioChange[AUDIO_CHANGE_MAX];
    int m_audioChangeTotal = 0;

    bool m_mapImage = false;          // the mini-map shows the scene's picture
    std::string m_mapFilename;        // that picture

    bool m_movieLock = false;         // a movie runs
    bool m_satcomLock = false;        // the program editor's file dialog is up
    bool m_editLock = false;          // the program editor or the help browser is open
    bool m_editFull = false;          // the program editor or the help browser fills the screen
    bool m_friendAim = false;         // the pointer is over a friendly object in the aiming view
    bool m_resetRequest = false;      // the objects go back to their start after this event

    bool m_trainerPilot = false;      // practice robots may be driven by hand
    bool m_freePhoto = false;         // the photo mode of the cheat console
    bool m_showSoluce = false;        // the cheat that shows solutions
    bool m_showAll = false;           // the cheat that opens every mission
    bool m_cheatRadar = false;        // the cheat that shows the radar
    bool m_selectInsect = false;      // the cheat that lets aliens be selected
    bool m_showPos = false;           // the cheat that builds the selected object's place
    bool m_cmdEdit = false;           // the cheat console is open

    // Objects are kept by id across frames and looked up at each use: any may be gone meanwhile.
    int m_selectBeforeId = -1;        // selected before a suspension, the help window or the SatCom flight
    bool m_suspended = false;         // an in-game menu is open
    bool m_hiliteActive = false;      // an object is highlighted
    std::string m_tooltipName;        // the tooltip's text, "" none
    Math::Point m_tooltipPos;         // the mouse position it belongs to, interface units
    float m_tooltipTime = 0.0f;       // seconds the mouse has rested
    bool m_tooltipOfControl = false;  // the tooltip is a control's, not an object's
    std::string m_infoText;           // the selected object's place, with the cheat "showpos"

    struct InfoEntry
    {
        std::string path;             // help file, "" none
        int position = 0;             // first line shown when it was last closed
    };
    InfoEntry m_infoEntries[INFO_ENTRIES];
    int m_infoIndex = 0;              // entry the help browser shows, -1 another file
    int m_movieInfoIndex = -1;        // information entry opened after the SatCom flight, -1 none
    int m_infoUsed = 0;               // help windows closed in this scene
    bool m_lockedSatcom = false;      // the scene locks its instructions

    EventType m_visitLast = EVENT_NULL;  // visit button used last, EVENT_NULL none
    int m_visitObjectId = -1;         // selected before the visit, -1 none
    int m_visitArrowId = -1;          // the arrow over the goal, -1 none
    float m_visitTime = 0.0f;         // seconds the arrow has bobbed
    float m_visitParticle = 0.0f;     // seconds to the beacon's next flash
    Math::Vector m_visitPos;          // the goal, on the ground
    Math::Vector m_visitPosArrow;     // the arrow's rest, above the goal

    float m_cameraPan = 0.0f;         // remote pan request, -1, 0 or +1
    float m_cameraZoom = 0.0f;        // remote zoom request, -1, 0 or +1
    Math::Point m_lastMousePos;       // interface units

    struct ColorPair
    {
        Gfx::Color ref;               // the colour of the textures that changes
        Gfx::Color to;                // what it becomes
    };
    ColorPair m_colorPairs[COLOR_PAIR_COUNT];
    float m_colorShiftWater = 0.0f;   // brightness added to the water's textures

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

    InputBinding m_inputBindings[INPUT_SLOT_MAX];          // keys of each input
    JoyAxisBinding m_joyAxisBindings[JOY_AXIS_SLOT_MAX];   // joystick axis of each motion axis
    float m_joystickDeadzone = 0.2f;  // share of the deflection that moves nothing
    Math::Vector m_keyMotion;         // -1, 0 or +1 per axis from the held movement keys
    Math::Vector m_joyMotion;         // -1 .. 1 per axis from the joystick

    std::string m_gamerName;          // the current player, "" none
    int m_freeResearch = 0;           // the free game's research (ResearchType bits)
    int m_freeBuild = 0;              // the free game's buildings (BuildType bits)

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
