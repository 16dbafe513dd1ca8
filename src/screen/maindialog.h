// The main dialog: every menu page, the mission lists and the player's progress, the modal
// dialogs and the pause, the players, the saved-game pages, the player's appearance, the
// settings and the menu effects.
#pragma once

#include "app/pausemanager.h"
#include "common/event.h"
#include "graphics/engine/camera.h"
#include "level/phase.h"
#include "math/point.h"
#include "math/vector.h"
#include "screen/gamerperso.h"
#include "screen/gamerprogress.h"

#include <string>
#include <vector>

class CRobotMain;
class CSoundInterface;

namespace Gfx
{
class CEngine;
} // namespace Gfx

namespace Ui
{

class CInterface;
class CWindow;

/**
 * Owns every menu page. The controller hands it each phase change (ChangePhase builds the page)
 * and every event, during play too (EventProcess). It holds the player's menu state: folders and
 * options, the mission to start, the lists' selections, the current family's progress, the
 * player's appearance and the saved games listed.
 *
 * One class over files by concern: maindialog.cpp its state, folders and options;
 * maindialog_pages.cpp the pages of the phases; maindialog_event.cpp the events of the pages;
 * maindialog_lists.cpp the mission lists and the progress files; maindialog_dialogs.cpp the
 * modal dialogs and the suspension of a game; maindialog_players.cpp the players;
 * maindialog_saves.cpp the saved-game pages; maindialog_perso.cpp the appearance page and its
 * file; maindialog_settings.cpp the settings file's keys; maindialog_setup.cpp the settings
 * pages; maindialog_keys.cpp the key bindings page; maindialog_effects.cpp the menu effects. The pages keep no control pointers between events: each is found again by its event
 * type in the window EVENT_WINDOW5 (a modal dialog: EVENT_WINDOW9).
 */
class CMainDialog
{
public:
    explicit CMainDialog(CRobotMain* main);
    ~CMainDialog();

    // Pages (maindialog_pages.cpp) -------------------------------------------------------------

    //! Builds the page of the phase (PHASE_RETURN: the list page the mission was started from)
    void ChangePhase(Phase phase);
    //! The phase whose page is shown
    Phase GetPhase();

    // Events (maindialog_event.cpp) ------------------------------------------------------------

    //! False when the event was consumed: by a control, an open modal dialog, a page opened over
    //! a running game, or the frame that starts the game from the loading page
    bool EventProcess(const Event& event);

    // Settings (maindialog_settings.cpp) ------------------------------------------------------

    //! Reads the sections "Directory" and "Setup" of the settings and applies every key that
    //! reads; an absent or unreadable key keeps what holds now
    void SetupRecall();
    //! Stores every setting in the settings (the file is written by the settings object)
    void SetupMemorize();
    //! The user level's folder for the settings' "%user%" paths: for "user" and a rank whose
    //! level is listed, that level's folder; otherwise none (a rank outside the list is logged)
    void SetUserDir(const char* base, int rank);

    // Settings pages (maindialog_setup.cpp) ----------------------------------------------------

    //! Every control of the settings page shown takes its value from the settings
    void UpdateSetupButtons();
    //! The settings page's value fields and sliders go to the engine and the sound
    void ChangeSetupButtons();
    //! A graphics preset: negative low, 0 normal, positive high
    void ChangeSetupQuality(int quality);
    //! The display page's list of the driver's full-screen modes, the chosen one selected
    void UpdateDisplayMode();
    //! The display page's Apply button. The chosen mode and full screen take effect at the next
    //! start, so the button keeps the look the page gave it and this has nothing to refresh.
    void UpdateApply();

    // Key bindings page (maindialog_keys.cpp) -------------------------------------------------

    //! The six visible rows of the key page show the controller's bindings
    void UpdateKey();
    //! The row of \a event gives the controller its new binding
    void ChangeKey(EventType event);

    // The mission to start (maindialog_lists.cpp) ---------------------------------------------

    void SetSceneName(const char* name);
    const char* GetSceneName();
    void SetSceneRank(int rank);
    int GetSceneRank();
    //! The saved game to load: its scene text and its programs' running state ("" none)
    void SetSceneRead(const char* path);
    const char* GetSceneRead();
    void SetStackRead(const char* path);
    const char* GetStackRead();
    //! The scene file of \a rank in family \a base: a file of the levels folder, or for "user"
    //! the file of the level's folder; "" (logged) for a user level that is not listed
    void BuildSceneName(std::string& name, const char* base, int rank);
    //! The title of a scene whose file names none: "Scene train 101"
    std::string BuildResumeName(const char* base, int number);
    //! The folder of the user level of the mission's rank, or "" when it is not listed
    std::string GetSceneDir();
    //! The player asked for the solution on the mission list
    bool GetSceneSoluce();

    // Mission lists and progress (maindialog_lists.cpp) ----------------------------------------

    //! Fills the chapter list of the list page shown; \a chapter is held within it
    void UpdateSceneChap(int& chapter);
    //! Fills the scene list of \a chapter (from 0); \a scene is held within it
    void UpdateSceneList(int chapter, int& scene);
    //! Shows the summary of \a rank and whether its solution may be shown
    void UpdateSceneResume(int rank);
    //! Both lists again with their selections (the cheat console's "all missions")
    void AllMissionUpdate();
    //! The solution box follows the controller's show-solution cheat
    void ShowSoluceUpdate();
    //! The current family's progress file, read into the records / written from them; false
    //! without a player or a file
    bool ReadGamerInfo();
    bool WriteGamerInfo();
    //! Tries of a mission rank (0 to 999), held to 0..100; other ranks are ignored and give 0.
    //! The records are the family's whose list page was shown last, or whose mission was started
    //! last (the loading page reads them when other ones are held).
    void SetGamerInfoTry(int rank, int tries);
    int GetGamerInfoTry(int rank);
    //! A mission rank was won; the chapter's record counts it and is complete when every scene
    //! of the chapter is
    void SetGamerInfoPassed(int rank, bool passed);
    bool GetGamerInfoPassed(int rank);
    //! Moves the family's selection on to the next mission
    bool NextMission();
    //! The leading chapters passed (9 with the cheat that opens every mission)
    int GetChapPassed();

    // Modal dialogs and the suspension of a game (maindialog_dialogs.cpp) ---------------------

    //! The game stops under a menu: sound muted, the dialog's pause, the dialog's camera
    void StartSuspend();
    //! Undoes StartSuspend: the pause and camera that were before
    void StopSuspend();
    //! A modal window of size \a dim over everything (the game suspended, every other window
    //! disabled), with a fire border and OK and Cancel buttons as asked
    void StartDialog(Math::Point dim, bool fire, bool ok, bool cancel);
    //! The window's opening and its fire border
    void FrameDialog(float rTime);
    void StopDialog();
    //! A modal dialog is open
    bool IsDialog();
    //! The pause menu of a game
    void StartAbort();
    //! The question before destroying the selected building
    void StartDeleteObject();
    //! The question before deleting the player \a name
    void StartDeleteGame(const char* name);
    //! The question before quitting the game
    void StartQuit();

    // Players (maindialog_players.cpp) ---------------------------------------------------------

    //! The list of players: the folders of the savegame folder with a player's name
    void ReadNameList();
    //! The line equal to the name field is selected, else none
    void UpdateNameList();
    //! The name field takes the selected line
    void UpdateNameEdit();
    //! The page's buttons enabled as the field and the list allow
    void UpdateNameControl();
    //! The selected player's appearance is read
    void UpdateNameFace();
    //! The selected player becomes the current one, or a new one is made from the name field;
    //! false when the name was refused
    bool NameSelect();
    //! A new player from the name field; false (with the refusal sound) when refused
    bool NameCreate();
    //! Deletes the selected player's folder, only when it is a player's (it holds "face.gam")
    void NameDelete();

    // Saved-game pages (maindialog_saves.cpp) ---------------------------------------------------

    //! The list of the player's saves in the order of their folders (and "New ..." on a save page)
    void IOReadList();
    //! The selected save's picture, and on a save page its delete button
    void IOUpdateList();
    //! Proposes a title: date, mission and scene
    void IOReadName();
    //! Saves the game under the selected line; false, the page kept, when it was not saved
    bool IOWriteScene();
    //! Prepares the loading of the selected save (its paths, and its mission, which the loading
    //! page takes); false when it cannot be loaded
    bool IOReadScene();
    //! Deletes the selected save
    void IODeleteScene();
    //! The player has a save to load
    bool IsIOReadScene();

    // The player's appearance (maindialog_perso.cpp) -------------------------------------------

    //! Writes and reads a player's "face.gam"; nothing without a valid player (false: not written)
    bool WriteGamerPerso(const char* name);
    void ReadGamerPerso(const char* name);
    //! The default look of the current face
    void DefPerso();
    //! The appearance page's controls show the tab and the appearance
    void UpdatePerso();
    //! The camera of the tab shown
    void CameraPerso();
    //! Swatch \a rank (0 to 8) of set \a index (0 the first, 1 the second) becomes the colour
    void FixPerso(int rank, int index);
    //! The colours of the sliders
    void ColorPerso();
    //! The player's face (0 to 3) and glasses (0 none, 1 to 9), as the astronaut is built;
    //! held to the models there are
    void SetGamerFace(int face);
    int GetGamerFace();
    void SetGamerGlasses(int glasses);
    int GetGamerGlasses();
    //! The named player's face, set and written / read from the file
    void SetGamerFace(const char* name, int face);
    int GetGamerFace(const char* name);
    Gfx::Color GetGamerColorHair();
    Gfx::Color GetGamerColorCombi();
    Gfx::Color GetGamerColorBand();
    //! The appearance page shows its head tab: the figure is the head alone
    bool GetGamerOnlyHead();
    //! The turn of the figure on the appearance page, radians
    void SetPersoAngle(float angle);
    float GetPersoAngle();

    // Folders and options (maindialog.cpp) -----------------------------------------------------

    const std::string& GetSavegameDir();
    const std::string& GetPublicDir();
    //! Where programs' files go: the folder "files" beside the savegame folder, so that a
    //! program's file can neither block a player's name nor pose as a player
    const std::string& GetFilesDir();
    bool GetTooltip();
    //! Sparkles over hovered controls and the pause menu's fire border
    void SetGlint(bool glint);
    bool GetGlint();
    bool GetSoluce4();
    bool GetMovies();
    //! A robot sent back to its start spins into a column of light and glides there
    void SetNiceReset(bool nice);
    bool GetNiceReset();
    //! Robot shots also damage the player's own soft objects
    void SetHimselfDamage(bool damage);
    bool GetHimselfDamage();

    //! Bytes of a family's base name kept
    static constexpr int SCENE_NAME_LENGTH = 19;

private:
    // Services, fetched at each use: tests make the dialog before the engine's companions
    Gfx::CEngine* Engine();
    CInterface* Interface();
    Gfx::CCamera* Camera();
    CSoundInterface* Sound();
    //! Sound 22, the menus' refusal
    void PlayRefusal();
    //! The page's window EVENT_WINDOW5, or null
    CWindow* PageWindow();
    //! The child of the page's window with that event type, or null
    template <class T>
    T* PageControl(EventType type);
    //! The child of the modal dialog's window EVENT_WINDOW9 with that event type, or null
    template <class T>
    T* DialogControl(EventType type);

    // Pages
    CWindow* CreatePageWindow(Math::Point pos, Math::Point dim, int icon, int title, bool closable);
    void CreateGlints(CWindow* window, bool left, bool right, bool up, bool bottom);
    void CreateMainMenuPage();
    void CreateNamePage();
    void CreatePersoPage();
    void CreateListPage(Phase phase);
    void CreateSetupPage(Phase phase);
    void CreateSavePage();
    void CreateLoadPage(Phase phase);
    void CreateLoadingPage();
    void CreateSplashPage(Phase phase);
    void CreateCreditsPage();
    void SetMenuBackground(const char* picture);

    // Events
    bool EventFrame(const Event& event);
    bool EventDialog(const Event& event);
    //! The close box, Back or Escape
    bool IsClose(const Event& event);
    void EventMainMenu(const Event& event);
    void EventName(const Event& event);
    void EventPerso(const Event& event);
    void EventList(const Event& event);
    void EventSetup(const Event& event);
    void EventSaves(const Event& event);
    void EventSplash(const Event& event);
    void EventCredits(const Event& event);
    //! A page opened over the running game goes; the game goes on
    void CloseInGamePage();
    //! Each per-page control of a settings page
    void EventSetupPage(const Event& event);
    //! The settings page's own controls, below its tabs
    void CreateSetupControls(Phase phase);
    void CreateDisplayControls(CWindow* window);
    void CreateGraphicsControls(CWindow* window, bool inGame);
    void CreateGameControls(CWindow* window, bool inGame);
    void CreateKeyControls(CWindow* window);
    void CreateSoundControls(CWindow* window);
    //! The display page's selected mode, when one is selected, becomes the mode of the next start
    void TakeChosenMode();
    //! A yes/no option the dialog holds: its settings key, its box on the game page, the flag,
    //! and the camera's switch it mirrors (null: none)
    struct OptionFlag
    {
        const char* key;
        EventType box;
        bool* flag;
        void (Gfx::CCamera::*camera)(bool);
    };
    //! The options in the order the settings list them
    std::vector<OptionFlag> OptionFlags();

    // Menu effects (maindialog_effects.cpp)
    //! The glow groups of the page swell and shrink
    void GlintMove();
    //! The ten emitter slots: steam, sparks and sounds out of the menu picture
    void FrameParticle(float rTime);
    //! The mouse's trail: one particle at the mouse, smaller while the left button is held
    void NiceParticle(Math::Point mouse, bool press);
    //! The sound position of an interface point, and a random one
    Math::Vector SoundPos(Math::Point pos);
    Math::Vector SoundRand();
    //! The screenshot of a new save: written beside and renamed over the picture, whole or not
    void WriteSaveShot();

    // Lists
    //! The user levels' folders, read from the user folder when none are listed yet (a level
    //! played from the command line, or loaded from another page's list)
    const std::vector<std::string>& UserLevels();
    void ReadUserLevels();
    //! A chapter (from 0) the family of the mission can have: up to 9, or a listed user level
    bool IsChapterOfFamily(int chapter);
    //! The title (\a command "Title") or summary ("Resume") of a scene file, or \a fallback
    std::string SceneText(const std::string& path, const char* command, const std::string& fallback);
    //! The scenes of \a chapter (from 0) a scene list offers: their titles and checks; the count
    //! that NextMission and the chapter's completion take (one more past the listed on the
    //! mission page, while a next mission exists)
    int ScanSceneList(int chapter, std::vector<std::string>* lines, std::vector<bool>* checks);
    //! The records are those of \a family and the current player: read them when other ones are held
    void UseProgressOf(const std::string& family);
    //! The mission about to be played: its family's records, its list's selection and its
    //! chapter's scene count, whichever page (or the command line) started it
    void PrepareMission();
    //! The player's folder ("" none) and the paths of its files
    std::string GamerDir();
    std::string GamerFile(const char* name, const char* file);

    // Saves
    //! The selected line of the save list when it is a save, else -1
    int SelectedSave();

    // Appearance
    //! The page's controls, the preview's figure and its camera for the current tab and look
    void ShowPerso();
    //! The player's look written to their file, then shown
    void SavePerso();

    CRobotMain* m_main;

    Phase m_currentPhase = PHASE_NAME;    // the phase whose page is shown
    Phase m_settingsPhase = PHASE_SETUPg; // the settings page last shown (its menu variant)
    Phase m_returnPhase = PHASE_TRAINER;  // the list page PHASE_RETURN stands for
    float m_phaseClock = 0.0f;            // seconds since the phase began
    int m_loadingCountdown = 0;           // frames of the loading page before the game starts

    std::string m_sceneDir = "levels";
    std::string m_savegameDir;
    std::string m_publicDir = "program";
    std::string m_userDir = "user";
    std::string m_filesDir;

    //! The list pages' families: 0 exercises, 1 challenges, 2 missions, 3 free game, 4 user
    //! levels, 6 the second free game (5 has none)
    static constexpr int FAMILY_SLOTS = 10;
    int m_familyIndex = 0;                // the family of the list page shown, or of the game
    int m_chapterSel[FAMILY_SLOTS] = {};  // each family's selected chapter, from 0
    int m_sceneSel[FAMILY_SLOTS] = {};    // each family's selected scene, from 0
    int m_sceneCount = 0;                 // scenes of the chapter the scene list shows
    int m_chaptersPassed = 0;             // leading mission chapters passed, for the free game
    std::vector<std::string> m_userLevels;  // folders of the user levels, as listed
    bool m_showSolution = false;          // the list page's solution box is checked

    std::string m_sceneName;              // family of the mission to start, at most 19 bytes
    int m_sceneRank = 0;                  // chapter x 100 + scene
    std::string m_sceneRead;              // saved game's text to load, "" none
    std::string m_stackRead;              // saved game's running state to load, "" none
    std::string m_readName;               // the chosen save's mission, taken when it loads
    int m_readRank = 0;

    GamerProgress m_progress;             // the records of one family
    std::string m_progressFamily;         // the family whose records they are, "" none read
    std::string m_progressPlayer;         // and the player's

    bool m_settingsInGame = false;        // a settings page is open over a game
    bool m_deleteGamer = true;            // the player page offers to delete a player

    std::vector<std::string> m_saveList;  // folders of the saves listed, in list order
    int m_shotDelay = 0;                  // frames before the new save's picture is taken
    std::string m_shotName;               // where the picture goes

    bool m_tooltip = true;
    bool m_glint = true;
    bool m_rain = true;                   // steam, sparks and the mouse's trail in the menus
    bool m_soluce4 = true;
    bool m_movies = true;
    bool m_niceReset = true;
    bool m_himselfDamage = true;
    bool m_cameraScroll = true;           // mirrors of the camera's switches
    bool m_cameraInvertX = false;
    bool m_cameraInvertY = false;
    bool m_interfaceEffect = true;
    int m_resolutionIndex = 0;            // line of the full-screen mode list for the next start
    bool m_resolutionChosen = false;      // the player picked a line of it: it is stored
    bool m_fullScreen = false;            // full screen at the next start

    //! Emitter slots of the menu effects; each steams, sparks or waits
    static constexpr int EMITTER_SLOTS = 10;
    float m_glintClock = 1000.0f;         // seconds, never reset: the glows never restart
    int m_emitterKind[EMITTER_SLOTS] = {};        // 0 idle, 1 to 4 emitting
    float m_emitterTimer[EMITTER_SLOTS] = {};     // seconds left of the wait or the emission
    Math::Point m_emitterPos[EMITTER_SLOTS];      // interface units

    GamerPerso m_perso;                   // the player's appearance
    GamerPerso m_persoCopy;               // as it was when the appearance page opened
    int m_persoTab = 0;                   // 0 the head, 1 the suit
    float m_persoAngle = 0.0f;            // turn of the preview, radians

    bool m_dialogOpen = false;            // a modal dialog is shown
    bool m_dialogFire = false;            // with the fire border (the pause menu)
    bool m_dialogDeletion = false;        // the question is a deletion's
    Math::Point m_dialogPos;              // the dialog window, fully open
    Math::Point m_dialogDim;
    float m_dialogClock = 0.0f;           // seconds since it opened
    float m_dialogParticleTimer = 0.0f;   // seconds since the last fire-border sparks
    PauseType m_savedPause = PAUSE_NONE;  // what StartSuspend replaced
    Gfx::CameraType m_savedCamera = Gfx::CAM_TYPE_NULL;
    Math::Point m_mousePos;               // interface units
};

//! Removes a folder with everything in it; false (logged) when it is no folder or removing failed
bool RemoveDir(const std::string& path);
//! The name with only its ASCII letters and digits: the folder of a new save
std::string clearName(const std::string& name);

} // namespace Ui
