// The main dialog: the menus' folders, options and the player's appearance, the mission to
// start and the loading countdown that starts it.
#pragma once

#include "common/event.h"
#include "level/phase.h"

#include <string>

class CRobotMain;

namespace Ui
{

/**
 * Owns every menu page; the controller hands it each phase change and every event of a menu
 * phase. What exists so far holds the state the controller and the scene reader use: folders,
 * options, the player's appearance, the mission to start (family, rank, the saved game to
 * read) and its progress, and the countdown from the loading page into the game. The pages
 * and the settings they read and write come with the menus.
 */
class CMainDialog
{
public:
    explicit CMainDialog(CRobotMain* main);
    ~CMainDialog();

    //! The phase whose page is shown; the loading page starts the countdown into the game
    void ChangePhase(Phase phase);
    //! False when the event was consumed: by a control, or the frame that starts the game from
    //! the loading page
    bool EventProcess(const Event& event);

    //! Reads and applies the saved settings. Does nothing until the settings pages exist: the
    //! defaults stay.
    void SetupRecall();
    //! Stores every setting. Does nothing until the settings pages exist.
    void SetupMemorize();

    // The mission to start ----------------------------------------------------------------------

    void SetSceneName(const char* name);
    const char* GetSceneName();
    void SetSceneRank(int rank);
    int GetSceneRank();
    //! The saved game to load: its scene text and its programs' running state ("" none)
    void SetSceneRead(const char* path);
    const char* GetSceneRead();
    void SetStackRead(const char* path);
    const char* GetStackRead();
    //! The scene file of \a rank in family \a base; empty for user levels, whose folders the
    //! mission lists find
    void BuildSceneName(std::string& name, const char* base, int rank);
    //! The title of a scene whose file names none: "Scene train 101"
    std::string BuildResumeName(const char* base, int number);
    //! The user level's folder for the settings' "%user%" paths; empty until the mission lists
    //! list the user levels
    void SetUserDir(const char* base, int rank);
    //! The folder of the user level being played; none until the mission lists exist
    const char* GetSceneDir();
    //! The player asked for the solution on the mission list (no list yet: never)
    bool GetSceneSoluce();
    //! A modal dialog is open (none exists yet)
    bool IsDialog();

    // The player's progress through the current family's missions ------------------------------

    //! Tries of a mission rank (0 to 999), at most 100; other ranks are ignored and give 0
    void SetGamerInfoTry(int rank, int tries);
    int GetGamerInfoTry(int rank);
    //! A mission rank was won
    void SetGamerInfoPassed(int rank, bool passed);
    bool GetGamerInfoPassed(int rank);
    //! Reads and writes the family's progress file: false, the files come with the mission lists
    bool ReadGamerInfo();
    bool WriteGamerInfo();
    //! Moves the list's selection on to the next mission: false, the lists come with the menus
    bool NextMission();

    // The modal dialogs of a game ---------------------------------------------------------------

    //! The pause dialog of a game. Does nothing until the modal dialogs exist.
    void StartAbort();
    //! The confirmation of destroying the selected building. Does nothing until the modal
    //! dialogs exist.
    void StartDeleteObject();

    // Folders -----------------------------------------------------------------------------------

    const std::string& GetSavegameDir();
    const std::string& GetPublicDir();
    //! Where programs' files go: the folder "files" beside the savegame folder, so that a
    //! program's file can neither block a player's name nor pose as a player
    const std::string& GetFilesDir();

    // Options and the player's appearance -------------------------------------------------------

    bool GetTooltip();
    //! Sparkles over hovered controls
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
    //! The player's face (0 to 3) and glasses (0 none, 1 to 9), as the astronaut is built
    void SetGamerFace(int face);
    int GetGamerFace();
    void SetGamerGlasses(int glasses);
    int GetGamerGlasses();
    //! The appearance page shows the head alone
    void SetGamerOnlyHead(bool onlyHead);
    bool GetGamerOnlyHead();
    //! The turn of the figure on the appearance page, radians
    void SetPersoAngle(float angle);
    float GetPersoAngle();

    //! Mission ranks a progress file holds (chapter x 100 + scene, chapters up to 9)
    static constexpr int PROGRESS_RANKS = 1000;
    //! Tries counted at most, as the lists show them
    static constexpr int MAX_TRIES = 100;
    //! Bytes of a family's base name kept
    static constexpr int SCENE_NAME_LENGTH = 19;

private:
    CRobotMain* m_main;

    Phase m_currentPhase = PHASE_NAME;    // the phase whose page is shown
    Phase m_returnPhase = PHASE_TRAINER;  // the list page PHASE_RETURN stands for
    float m_phaseClock = 0.0f;            // seconds since the phase began
    int m_loadingCountdown = 0;           // frames of the loading page before the game starts

    std::string m_sceneDir = "levels";
    std::string m_savegameDir;
    std::string m_publicDir = "program";
    std::string m_userDir = "user";
    std::string m_filesDir;

    std::string m_sceneName;              // family of the mission to start, at most 19 bytes
    int m_sceneRank = 0;                  // chapter x 100 + scene
    std::string m_sceneRead;              // saved game's text to load, "" none
    std::string m_stackRead;              // saved game's running state to load, "" none

    struct Progress
    {
        int tries = 0;
        bool passed = false;
    };
    Progress m_progress[PROGRESS_RANKS];  // the current family's missions

    bool m_tooltip = true;
    bool m_glint = true;
    bool m_soluce4 = true;
    bool m_movies = true;
    bool m_niceReset = true;
    bool m_himselfDamage = true;

    int m_gamerFace = 0;                  // 0 to 3
    int m_gamerGlasses = 0;               // 0 none
    bool m_gamerOnlyHead = false;
    float m_persoAngle = 0.0f;            // radians
};

} // namespace Ui
