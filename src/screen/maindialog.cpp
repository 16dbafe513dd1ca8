// The main dialog's state: folders, options, the mission to start and the loading countdown.
#include "screen/maindialog.h"

#include "app/gamedata.h"
#include "app/system.h"
#include "common/profile.h"
#include "common/stringutils.h"
#include "level/robotmain.h"
#include "ui/interface.h"

#include <boost/filesystem/path.hpp>

#include <algorithm>

namespace Ui
{

namespace
{

//! The programs' files folder: "files" beside the savegame folder
std::string FilesDirBeside(const std::string& savegameDir)
{
    boost::filesystem::path savegame(savegameDir);
    if (savegame.filename() == "." || savegame.filename().empty())
        savegame = savegame.parent_path();  // "savegame/" names the same folder as "savegame"
    return (savegame.parent_path() / "files").generic_string();
}

bool IsProgressRank(int rank)
{
    return rank >= 0 && rank < CMainDialog::PROGRESS_RANKS;
}

} // namespace

CMainDialog::CMainDialog(CRobotMain* main)
    : m_main(main),
      m_savegameDir(GetSystemUtils()->GetSavegameDirectoryLocation()),
      m_filesDir(FilesDirBeside(m_savegameDir))
{
}

CMainDialog::~CMainDialog() = default;

void CMainDialog::ChangePhase(Phase phase)
{
    // The pages of the phases come with the menus; the phase and its clock are kept already.
    if (phase == PHASE_RETURN)
        phase = m_returnPhase;
    m_currentPhase = phase;
    m_phaseClock = 0.0f;
    if (phase == PHASE_LOADING)
        m_loadingCountdown = 1;  // the page is drawn once before the scene is read
}

bool CMainDialog::EventProcess(const Event& event)
{
    // The controls see every other event first; a control that consumed it ends it. The pages'
    // own events come with the menus.
    if (event.type != EVENT_FRAME)
        return m_main->GetInterface()->EventProcess(event);

    m_phaseClock += event.rTime;
    if (m_currentPhase == PHASE_LOADING)
    {
        if (m_loadingCountdown == 0)
            m_main->ChangePhase(PHASE_SIMULATION);
        --m_loadingCountdown;
        return false;
    }
    return true;
}

void CMainDialog::SetupRecall()
{
}

void CMainDialog::SetupMemorize()
{
}

// The mission to start ------------------------------------------------------------------------

void CMainDialog::SetSceneName(const char* name)
{
    m_sceneName = std::string(name != nullptr ? name : "").substr(0, SCENE_NAME_LENGTH);
}

const char* CMainDialog::GetSceneName()
{
    return m_sceneName.c_str();
}

void CMainDialog::SetSceneRank(int rank)
{
    m_sceneRank = rank;
}

int CMainDialog::GetSceneRank()
{
    return m_sceneRank;
}

void CMainDialog::SetSceneRead(const char* path)
{
    m_sceneRead = path != nullptr ? path : "";
}

const char* CMainDialog::GetSceneRead()
{
    return m_sceneRead.c_str();
}

void CMainDialog::SetStackRead(const char* path)
{
    m_stackRead = path != nullptr ? path : "";
}

const char* CMainDialog::GetStackRead()
{
    return m_stackRead.c_str();
}

void CMainDialog::BuildSceneName(std::string& name, const char* base, int rank)
{
    name.clear();
    if (base == nullptr || std::string(base) == "user")
        return;  // user levels live in folders the mission lists find
    name = GetGameData()->GetFilePath(DIR_LEVELS, StrUtils::Format("%.19s%.3d.txt", base, rank));
}

std::string CMainDialog::BuildResumeName(const char* base, int number)
{
    return StrUtils::Format("Scene %.19s %d", base != nullptr ? base : "", number);
}

void CMainDialog::SetUserDir(const char*, int)
{
    CProfile::GetInstancePointer()->SetUserDir("");
}

const char* CMainDialog::GetSceneDir()
{
    return nullptr;
}

bool CMainDialog::GetSceneSoluce()
{
    return false;
}

bool CMainDialog::IsDialog()
{
    return false;
}

// Progress ------------------------------------------------------------------------------------

void CMainDialog::SetGamerInfoTry(int rank, int tries)
{
    if (IsProgressRank(rank))
        m_progress[rank].tries = std::min(tries, MAX_TRIES);
}

int CMainDialog::GetGamerInfoTry(int rank)
{
    return IsProgressRank(rank) ? m_progress[rank].tries : 0;
}

void CMainDialog::SetGamerInfoPassed(int rank, bool passed)
{
    if (IsProgressRank(rank))
        m_progress[rank].passed = passed;
}

bool CMainDialog::GetGamerInfoPassed(int rank)
{
    return IsProgressRank(rank) && m_progress[rank].passed;
}

bool CMainDialog::ReadGamerInfo()
{
    return false;
}

bool CMainDialog::WriteGamerInfo()
{
    return false;
}

bool CMainDialog::NextMission()
{
    return false;
}

void CMainDialog::StartAbort()
{
}

void CMainDialog::StartDeleteObject()
{
}

// Folders -------------------------------------------------------------------------------------

const std::string& CMainDialog::GetSavegameDir()
{
    return m_savegameDir;
}

const std::string& CMainDialog::GetPublicDir()
{
    return m_publicDir;
}

const std::string& CMainDialog::GetFilesDir()
{
    return m_filesDir;
}

// Options and the player's appearance ---------------------------------------------------------

bool CMainDialog::GetTooltip() { return m_tooltip; }
void CMainDialog::SetGlint(bool glint) { m_glint = glint; }
bool CMainDialog::GetGlint() { return m_glint; }
bool CMainDialog::GetSoluce4() { return m_soluce4; }
bool CMainDialog::GetMovies() { return m_movies; }
void CMainDialog::SetNiceReset(bool nice) { m_niceReset = nice; }
bool CMainDialog::GetNiceReset() { return m_niceReset; }
void CMainDialog::SetHimselfDamage(bool damage) { m_himselfDamage = damage; }
bool CMainDialog::GetHimselfDamage() { return m_himselfDamage; }
void CMainDialog::SetGamerFace(int face) { m_gamerFace = face; }
int CMainDialog::GetGamerFace() { return m_gamerFace; }
void CMainDialog::SetGamerGlasses(int glasses) { m_gamerGlasses = glasses; }
int CMainDialog::GetGamerGlasses() { return m_gamerGlasses; }
void CMainDialog::SetGamerOnlyHead(bool onlyHead) { m_gamerOnlyHead = onlyHead; }
bool CMainDialog::GetGamerOnlyHead() { return m_gamerOnlyHead; }
void CMainDialog::SetPersoAngle(float angle) { m_persoAngle = angle; }
float CMainDialog::GetPersoAngle() { return m_persoAngle; }

} // namespace Ui
