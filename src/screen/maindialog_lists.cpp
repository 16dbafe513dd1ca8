// The main dialog's mission lists: the missions' scene files, which chapters and scenes the list
// pages offer, their titles and summaries, and the player's progress through each family.
#include "screen/maindialog_parts.h"

#include "app/app.h"
#include "app/gamedata.h"
#include "common/atomicfile.h"
#include "common/logger.h"
#include "common/profile.h"
#include "common/stringutils.h"
#include "level/robotmain.h"
#include "screen/scenetext.h"
#include "ui/button.h"
#include "ui/check.h"
#include "ui/edit.h"
#include "ui/list.h"

#include <boost/filesystem.hpp>

#include <algorithm>
#include <memory>

namespace fs = boost::filesystem;

namespace Ui
{

namespace
{

//! The families, in the order of their list pages
const MissionFamily FAMILIES[] = {
    { PHASE_TRAINER, 0, "train", 42, 60, 65 },
    { PHASE_DEFI, 1, "defi", 43, 61, 66 },
    { PHASE_MISSION, 2, "scene", 44, 62, 67 },
    { PHASE_FREE, 3, "free", 45, 63, 68 },
    { PHASE_TEEN, 6, "teen", 53, 73, 74 },
    { PHASE_USER, 4, "user", 52, 71, 72 },
};

//! Chapters of a family at most, and scenes of a chapter: a rank holds the scene in two digits
const int CHAPTER_MAX = 9;
const int SCENE_MAX = 99;
// A rank is the chapter times 100 plus the scene, both counted from 1: 312 is scene 12 of chapter
// 3, and 300 stands for chapter 3 itself.
const int RANKS_PER_CHAPTER = 100;
//! Tries after which a mission's solution may be shown though it was not won
const int TRIES_FOR_SOLUTION = 2;

bool FileExists(const std::string& path)
{
    boost::system::error_code error;
    // The overload with an error code reports a path that cannot be read as false instead of
    // throwing. The empty name left by a failed BuildSceneName is false as well.
    return !path.empty() && fs::is_regular_file(path, error);
}

} // namespace

const MissionFamily* FamilyOfPhase(Phase phase)
{
    // Phases that are not a family's list page fall through to nullptr.
    for (const MissionFamily& family : FAMILIES)
    {
        if (family.phase == phase)
            return &family;
    }
    return nullptr;
}

const MissionFamily* FamilyOfBase(const std::string& base)
{
    for (const MissionFamily& family : FAMILIES)
    {
        if (base == family.base)
            return &family;
    }
    return nullptr;
}

// The mission to start ------------------------------------------------------------------------

void CMainDialog::SetSceneName(const char* name)
{
    // A null name becomes an empty one, and a long one is cut at SCENE_NAME_LENGTH.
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

bool CMainDialog::GetSceneSoluce()
{
    return m_showSolution;
}

// Scene files ---------------------------------------------------------------------------------

void CMainDialog::ReadUserLevels()
{
    m_userLevels.clear();
    boost::system::error_code error;
    // Without the folder the list stays empty, which is not an error and is not logged.
    if (!fs::is_directory(m_userDir, error))
        return;
    // Stepping with an error code ends the loop on a failure rather than throwing; the levels
    // found until then are kept.
    for (fs::directory_iterator it(m_userDir, error), end; !error && it != end; it.increment(error))
    {
        if (fs::is_directory(it->status()))
            m_userLevels.push_back(it->path().filename().string());
    }
    if (error)
        GetLogger()->Error("Error on listing the user levels' folder %s: %s\n", m_userDir.c_str(),
                           error.message().c_str());
    // In the same order at every start, so that a level's rank, and the progress kept by rank,
    // stays the same level.
    std::sort(m_userLevels.begin(), m_userLevels.end());
}

const std::vector<std::string>& CMainDialog::UserLevels()
{
    // An empty list counts as not yet read, so with no levels present the folder is looked at on
    // each call. The reference returned is to the member itself, and ReadUserLevels changes what
    // it holds.
    if (m_userLevels.empty())
        ReadUserLevels();
    return m_userLevels;
}

// Turns a family and rank into a file path. Built-in families put the rank in the file name, so
// scene and 203 give scene203.txt; the user family takes the chapter as a folder from UserLevels
// and the scene as the file.
void CMainDialog::BuildSceneName(std::string& name, const char* base, int rank)
{
    // Cleared first, so that a rank without a user level leaves an empty name, which FileExists
    // refuses.
    name.clear();
    const std::string family = base != nullptr ? base : "";
    if (family != "user")
    {
        name = GetGameData()->GetFilePath(DIR_LEVELS, StrUtils::Format("%.19s%.3d.txt", family.c_str(), rank));
        return;
    }
    const std::vector<std::string>& levels = UserLevels();
    // Rank 203 gives index 1, the second folder; a rank below 100 gives -1 and is turned down.
    const int index = rank / RANKS_PER_CHAPTER - 1;
    if (rank < 0 || index < 0 || index >= static_cast<int>(levels.size()))
    {
        GetLogger()->Error("No user level for the rank %d: %d levels are listed\n", rank,
                           static_cast<int>(levels.size()));
        return;
    }
    // The remainder names the file: 203 gives 03.txt in the level's folder, and 200 gives 00.txt,
    // where UpdateSceneChap looks for the level's title.
    name = m_userDir + "/" + levels[index] + "/" + StrUtils::Format("%.2d.txt", rank % RANKS_PER_CHAPTER);
}

std::string CMainDialog::BuildResumeName(const char* base, int number)
{
    // Serves as the title when a scene file gives none: train and 3 make "Scene train 3".
    return StrUtils::Format("Scene %.19s %d", base != nullptr ? base : "", number);
}

void CMainDialog::SetUserDir(const char* base, int rank)
{
    CProfile* profile = CProfile::GetInstancePointer();
    // For the built-in families the profile's folder is emptied, so that one set for an earlier
    // user level does not stay in force.
    if (base == nullptr || std::string(base) != "user" || rank < RANKS_PER_CHAPTER)
    {
        profile->SetUserDir("");
        return;
    }
    const std::vector<std::string>& levels = UserLevels();
    const int index = rank / RANKS_PER_CHAPTER - 1;
    if (index >= static_cast<int>(levels.size()))
    {
        GetLogger()->Error("No user level for the rank %d: %d levels are listed\n", rank,
                           static_cast<int>(levels.size()));
        profile->SetUserDir("");
        return;
    }
    profile->SetUserDir(m_userDir + "/" + levels[index]);
}

std::string CMainDialog::GetSceneDir()
{
    // A copy: the list is read again whenever a page shows it.
    const std::vector<std::string>& levels = UserLevels();
    // Counted from 1 here, so a rank below 100 gives 0 and an empty folder name.
    const int chapter = m_sceneRank / RANKS_PER_CHAPTER;
    if (chapter < 1 || chapter > static_cast<int>(levels.size()))
        return "";
    return levels[chapter - 1];
}

std::string CMainDialog::SceneText(const std::string& path, const char* command, const std::string& fallback)
{
    std::string text;
    const char language = CApplication::GetInstancePointer()->GetLanguageChar();
    // The text is used only when the read succeeds; otherwise the caller's fallback stands, which
    // may be empty.
    return ReadSceneText(path, command, "text", language, text) ? text : fallback;
}

// The lists -----------------------------------------------------------------------------------

bool CMainDialog::IsChapterOfFamily(int chapter)
{
    // User chapters are the level folders and may number more than CHAPTER_MAX; the other families
    // are held to nine.
    if (m_sceneName == "user")
        return chapter >= 0 && chapter < static_cast<int>(UserLevels().size());
    return chapter >= 0 && chapter < CHAPTER_MAX;
}

// Counts a chapter's scenes and, where the vectors are given, fills in their lines and checks. The
// count can be one more than the lines, so it must not be used to index them.
int CMainDialog::ScanSceneList(int chapter, std::vector<std::string>* lines, std::vector<bool>* checks)
{
    std::string path;
    if (!IsChapterOfFamily(chapter))
        return 0;
    if (m_sceneName != "user")
    {
        // A chapter is there while its own file is: no scene of a missing chapter is offered.
        BuildSceneName(path, m_sceneName.c_str(), (chapter + 1) * RANKS_PER_CHAPTER);
        if (!FileExists(path))
            return 0;
    }

    // Only the scene family is held back, and not when the main object shows everything.
    const bool oneAtATime = m_sceneName == "scene" && !m_main->GetShowAll();
    int count = 0;
    for (int scene = 1; scene <= SCENE_MAX; ++scene)
    {
        const int rank = (chapter + 1) * RANKS_PER_CHAPTER + scene;
        BuildSceneName(path, m_sceneName.c_str(), rank);
        // Scenes must be numbered without gaps: the first file not found ends the chapter.
        if (!FileExists(path))
            break;
        ++count;
        if (lines != nullptr)
        {
            const std::string title = SceneText(path, "Title", BuildResumeName(m_sceneName.c_str(), scene));
            lines->push_back(StrUtils::Format("%d: %s", scene, title.c_str()));
        }
        // User levels can have ranks past the end of the records; those show as not passed.
        const bool passed = rank < PROGRESS_RANKS && GetGamerInfoPassed(rank);
        if (checks != nullptr)
            checks->push_back(passed);
        if (oneAtATime && !passed)
        {
            // Missions open one at a time; the next one still counts, so that winning this one
            // neither completes the chapter nor moves the selection past it.
            BuildSceneName(path, m_sceneName.c_str(), rank + 1);
            // With scenes 1 and 2 won and 3 open, three lines are listed but the count is 4 if
            // scene 4 exists. SetGamerInfoPassed then finds scene 4 not passed, and NextMission
            // can step to it.
            if (scene < SCENE_MAX && FileExists(path))
                ++count;
            break;
        }
    }
    return count;
}

namespace
{

//! The list's lines and checks, every line enabled; \a line held within the list, selected and
//! scrolled into the middle
void FillList(CList* list, const std::vector<std::string>& lines, const std::vector<bool>& checks, int& line)
{
    list->Flush();
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        list->SetItemName(static_cast<int>(i), lines[i].c_str());
        // The checks may be shorter than the lines: user chapters come with none and are shown
        // unchecked.
        list->SetCheck(static_cast<int>(i), i < checks.size() && checks[i]);
        list->SetEnable(static_cast<int>(i), true);
    }
    const int total = static_cast<int>(lines.size());
    if (line >= total)
        line = total - 1;
    // An empty list brings the line to -1 just above, so it is raised to 0. Callers get the
    // corrected line back through the reference and can build a rank from it.
    line = std::max(line, 0);
    list->SetSelect(line);
    list->ShowSelect(false);
}

} // namespace

void CMainDialog::UpdateSceneChap(int& chapter)
{
    CList* list = PageControl<CList>(EVENT_INTERFACE_CHAP);
    if (list == nullptr)
        return;

    std::vector<std::string> lines;
    std::vector<bool> checks;
    if (m_currentPhase == PHASE_USER)
    {
        // Read afresh each time the page is filled, so folders added or removed since then are
        // taken into account.
        ReadUserLevels();
        for (const std::string& level : m_userLevels)
            lines.push_back(SceneText(m_userDir + "/" + level + "/00.txt", "Title", level));
    }
    else
    {
        std::string path;
        for (int c = 1; c <= CHAPTER_MAX; ++c)
        {
            BuildSceneName(path, m_sceneName.c_str(), c * RANKS_PER_CHAPTER);
            if (!FileExists(path))
                break;
            const std::string title = SceneText(path, "Title", BuildResumeName(m_sceneName.c_str(), c));
            // The chapter's own record, at its rank with scene 0, is the one SetGamerInfoPassed
            // keeps up to date.
            const bool passed = GetGamerInfoPassed(c * RANKS_PER_CHAPTER);
            lines.push_back(StrUtils::Format("%d: %s", c, title.c_str()));
            checks.push_back(passed);
            // Missions open one planet at a time, the free game the planets whose missions are done.
            if (m_currentPhase == PHASE_MISSION && !passed && !m_main->GetShowAll())
                break;
            // With m_chaptersPassed at 2 the list ends after the third chapter, if the files reach
            // that far.
            if (m_currentPhase == PHASE_FREE && c == m_chaptersPassed + 1)
                break;
        }
    }
    FillList(list, lines, checks, chapter);
}

void CMainDialog::UpdateSceneList(int chapter, int& scene)
{
    CList* list = PageControl<CList>(EVENT_INTERFACE_LIST);
    if (list == nullptr)
        return;
    std::vector<std::string> lines;
    std::vector<bool> checks;
    // The count is kept in a member because starting, winning and moving on all depend on it:
    // EventList, SetGamerInfoPassed and NextMission read it.
    m_sceneCount = ScanSceneList(chapter, &lines, &checks);
    FillList(list, lines, checks, scene);
    if (CButton* play = PageControl<CButton>(EVENT_INTERFACE_PLAY))
        play->SetState(STATE_ENABLE, m_sceneCount > 0);
}

void CMainDialog::UpdateSceneResume(int rank)
{
    if (CCheck* box = PageControl<CCheck>(EVENT_INTERFACE_SOLUCE))
    {
        const bool known = rank >= 0 && rank < PROGRESS_RANKS;
        // More than two tries are needed, so the third one earns the solution. Ranks without a
        // record can only show it through the main object's setting.
        const bool earned = known && (GetGamerInfoPassed(rank) || GetGamerInfoTry(rank) > TRIES_FOR_SOLUTION);
        const bool show = m_soluce4 && (earned || m_main->GetShowSoluce());
        box->SetState(STATE_VISIBLE, show);
        if (!show)
        {
            // Hiding the box also unticks it and clears the flag, so a choice made for one mission
            // does not carry over to another where the solution is not offered.
            box->ClearState(STATE_CHECK);
            m_showSolution = false;
        }
    }
    else
    {
        m_showSolution = false;
    }

    CEdit* summary = PageControl<CEdit>(EVENT_INTERFACE_RESUME);
    // The rank is turned back into a chapter index, 203 into 1, to check it against the family
    // before a path is built.
    if (summary == nullptr || !IsChapterOfFamily(rank / RANKS_PER_CHAPTER - 1))
        return;
    std::string path;
    BuildSceneName(path, m_sceneName.c_str(), rank);
    if (!FileExists(path))
        return;
    const std::string text = SceneText(path, "Resume", "");
    summary->SetText(text.c_str());
}

void CMainDialog::AllMissionUpdate()
{
    if (!IsListPhase(m_currentPhase))
        return;
    // The chapters come first: the call may lower the selected chapter to fit its list, and the
    // next line reads the corrected value.
    UpdateSceneChap(m_chapterSel[m_familyIndex]);
    UpdateSceneList(m_chapterSel[m_familyIndex], m_sceneSel[m_familyIndex]);
}

void CMainDialog::ShowSoluceUpdate()
{
    if (!IsListPhase(m_currentPhase))
        return;
    m_showSolution = false;
    CCheck* box = PageControl<CCheck>(EVENT_INTERFACE_SOLUCE);
    if (box == nullptr)
        return;
    const bool show = m_main->GetShowSoluce();
    box->SetState(STATE_VISIBLE, show);
    box->SetState(STATE_CHECK, show);
    m_showSolution = show;
}

// Progress ------------------------------------------------------------------------------------

bool CMainDialog::ReadGamerInfo()
{
    // Records, family and player are set before anything can fail. A player without a file thus
    // starts with empty records, and UseProgressOf does not try the file again for the same pair.
    m_progress = GamerProgress();
    m_progressFamily = m_sceneName;
    m_progressPlayer = m_main->GetGamerName();
    const MissionFamily* family = FamilyOfBase(m_sceneName);
    const std::string folder = GamerDir();
    if (family == nullptr || folder.empty())
        return false;  // records of no player's file

    // The deleter closes the file on each return, and is not called when the file did not open.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen((folder + "/" + m_sceneName + ".gam").c_str(), "r"),
                                                         &std::fclose);
    if (file == nullptr)
        return false;  // a player who never played the family
    ReadGamerProgressFile(file.get(), m_progress);
    // Reading also replaces the family's list selection with the stored one, so a caller that
    // wants another selection has to set it afterwards.
    m_chapterSel[family->index] = m_progress.chapter;
    m_sceneSel[family->index] = m_progress.scene;
    return true;
}

bool CMainDialog::WriteGamerInfo()
{
    // The file of the family the records are, with that family's selection
    const MissionFamily* family = FamilyOfBase(m_progressFamily);
    const std::string folder = GamerDir();
    // Nothing is written if the player has changed since the records were read, or one player's
    // progress would end up in another's file.
    if (family == nullptr || folder.empty() || m_progressPlayer != m_main->GetGamerName())
        return false;
    // A negative selection is stored as the first line.
    m_progress.chapter = std::max(m_chapterSel[family->index], 0);
    m_progress.scene = std::max(m_sceneSel[family->index], 0);
    return WriteFileAtomically(folder + "/" + m_progressFamily + ".gam", FormatGamerProgress(m_progress));
}

void CMainDialog::UseProgressOf(const std::string& family)
{
    if (m_progressFamily == family && m_progressPlayer == m_main->GetGamerName())
        return;
    // ReadGamerInfo takes its family from m_sceneName, so the name is swapped for the call and put
    // back after it.
    const std::string shown = m_sceneName;
    m_sceneName = family;
    ReadGamerInfo();
    m_sceneName = shown;
}

// Settles family, records, selection and scene count for the mission about to start, in that
// order, as each step uses the one before.
void CMainDialog::PrepareMission()
{
    if (!m_readName.empty())
    {
        // The mission of the save chosen: only now, so that leaving the game it was chosen from
        // counted its try on that game's own mission
        SetSceneName(m_readName.c_str());
        m_sceneRank = m_readRank;
        // Emptied so that the next mission started from a list is not replaced by this save's.
        m_readName.clear();
    }
    const MissionFamily* family = FamilyOfBase(m_sceneName);
    if (family == nullptr)
        return;
    m_familyIndex = family->index;
    // Must come before the selection is set below, since reading the file overwrites it with the
    // stored one.
    UseProgressOf(m_sceneName);
    // The list's selection follows the mission, so that a win moves it on from there.
    const int chapter = std::max(m_sceneRank / RANKS_PER_CHAPTER - 1, 0);
    // Rank 203 selects scene index 2 of chapter index 1; a rank with scene 0, such as 200, is held
    // at index 0.
    const int scene = std::max(m_sceneRank % RANKS_PER_CHAPTER - 1, 0);
    m_chapterSel[m_familyIndex] = chapter;
    m_sceneSel[m_familyIndex] = scene;
    // Needs the records loaded above, because in the scene family the scan stops at the first
    // mission not passed. No lines are wanted, so no titles are read.
    m_sceneCount = ScanSceneList(chapter, nullptr, nullptr);
}

void CMainDialog::SetGamerInfoTry(int rank, int tries)
{
    if (rank >= 0 && rank < PROGRESS_RANKS)
        m_progress.records[rank].numTry = ClampTries(tries);
}

int CMainDialog::GetGamerInfoTry(int rank)
{
    return rank >= 0 && rank < PROGRESS_RANKS ? m_progress.records[rank].numTry : 0;
}

// Marks a mission and, on a win, brings its chapter's record up to date. m_sceneCount must be the
// count of that same chapter, as PrepareMission leaves it.
void CMainDialog::SetGamerInfoPassed(int rank, bool passed)
{
    if (rank < 0 || rank >= PROGRESS_RANKS)
        return;
    m_progress.records[rank].passed = passed;
    if (!passed)
        return;

    // The whole division drops the scene: 203 / 100 * 100 is 200.
    const int chapterRank = rank / RANKS_PER_CHAPTER * RANKS_PER_CHAPTER;
    ProgressRecord& chapter = m_progress.records[chapterRank];
    // The chapter's tries go up by one with each win, not with each attempt.
    chapter.numTry = ClampTries(chapter.numTry + 1);
    bool all = true;
    // One scene not passed is enough to leave the chapter open, and the second bound keeps the
    // walk inside the records.
    for (int scene = 1; scene <= m_sceneCount && chapterRank + scene < PROGRESS_RANKS; ++scene)
        all = all && m_progress.records[chapterRank + scene].passed;
    chapter.passed = all;
}

bool CMainDialog::GetGamerInfoPassed(int rank)
{
    return rank >= 0 && rank < PROGRESS_RANKS && m_progress.records[rank].passed;
}

bool CMainDialog::NextMission()
{
    int& chapter = m_chapterSel[m_familyIndex];
    int& scene = m_sceneSel[m_familyIndex];
    scene = std::max(scene + 1, 0);
    // With five scenes, index 4 steps to 5 and so to the first scene of the next chapter. The
    // chapter has no upper bound here; FillList brings it back within the list when the page is
    // next filled.
    if (scene >= m_sceneCount)
    {
        chapter = std::max(chapter + 1, 0);
        scene = 0;
    }
    return true;
}

int CMainDialog::GetChapPassed()
{
    if (m_main->GetShowAll())
        return CHAPTER_MAX;
    int passed = 0;
    // Counts from chapter 1 up to the first one not passed: with 1, 2 and 4 passed the result is
    // 2. The last record looked at is rank 900, so the records must reach that far.
    while (passed < CHAPTER_MAX && m_progress.records[(passed + 1) * RANKS_PER_CHAPTER].passed)
        ++passed;
    return passed;
}

} // namespace Ui
