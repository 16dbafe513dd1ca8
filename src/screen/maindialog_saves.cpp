// The main dialog's saved-game pages: the player's saves listed with their titles and pictures,
// the title proposed for a new save, saving, choosing a save to load and deleting one.
#include "screen/maindialog_parts.h"

#include "app/app.h"
#include "common/atomicfile.h"
#include "common/logger.h"
#include "common/misc.h"
#include "common/stringutils.h"
#include "graphics/engine/engine.h"
#include "level/linereader.h"
#include "level/mission_name.h"
#include "level/robotmain.h"
#include "level/sceneline.h"
#include "screen/scenetext.h"
#include "ui/edit.h"
#include "ui/image.h"
#include "ui/list.h"

#include <boost/filesystem.hpp>

#include <algorithm>
#include <ctime>
#include <memory>

namespace fs = boost::filesystem;

namespace Ui
{

namespace
{

//! What makes a folder of the player's a save: its scene text
const char* const SAVE_TEXT = "data.sav";
const char* const SAVE_STACK = "tesk.run";
const char* const SAVE_PICTURE = "screen.png";
//! The interface text of the save list's last line
const int TEXT_NEW = 22;
//! Frames between a save and its picture: the page is gone and the game drawn again by then
const int SHOT_DELAY = 3;
//! Bytes of a save's title read from its field
const int TITLE_LENGTH = 99;
//! Characters of the save title's field
const std::size_t TITLE_FIELD_LENGTH = 35;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File Open(const std::string& path)
{
    return File(std::fopen(path.c_str(), "r"), &std::fclose);
}

//! A folder of the player's that holds a save: not a save still being written into its
//! temporary sibling
bool IsSaveFolder(const fs::path& folder)
{
    boost::system::error_code error;
    const std::string name = folder.filename().string();
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".tmp") == 0)
        return false;
    return fs::is_directory(folder, error) && fs::exists(folder / SAVE_TEXT, error);
}

//! The folders of the player's saves, in the order of their paths
std::vector<fs::path> SaveFolders(const std::string& player)
{
    std::vector<fs::path> folders;
    boost::system::error_code error;
    if (player.empty() || !fs::is_directory(player, error))
        return folders;
    for (fs::directory_iterator it(player, error), end; !error && it != end; it.increment(error))
    {
        if (IsSaveFolder(it->path()))
            folders.push_back(it->path());
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

} // namespace

std::string clearName(const std::string& name)
{
    std::string clear;
    for (char c : name)
    {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            clear += c;
    }
    return clear;
}

int CMainDialog::SelectedSave()
{
    CList* list = PageControl<CList>(EVENT_INTERFACE_IOLIST);
    const int line = list != nullptr ? list->GetSelect() : -1;
    return line >= 0 && line < static_cast<int>(m_saveList.size()) ? line : -1;
}

void CMainDialog::IOReadList()
{
    CList* list = PageControl<CList>(EVENT_INTERFACE_IOLIST);
    if (list == nullptr)
        return;
    list->Flush();
    m_saveList.clear();

    const bool savePage = m_currentPhase == PHASE_WRITE || m_currentPhase == PHASE_WRITEs;
    // A save page keeps room for its "New ..." line
    const std::size_t room = static_cast<std::size_t>(LISTMAXTOTAL) - (savePage ? 1 : 0);
    for (const fs::path& folder : SaveFolders(GamerDir()))
    {
        if (m_saveList.size() >= room)
            break;
        File file = Open((folder / SAVE_TEXT).string());
        if (file == nullptr)
            continue;
        const std::string title = ReadSaveTitle(file.get());
        list->SetItemName(static_cast<int>(m_saveList.size()), title.c_str());
        m_saveList.push_back(folder.generic_string());
    }
    if (savePage)
        list->SetItemName(static_cast<int>(m_saveList.size()), InterfaceText(TEXT_NEW).c_str());
    list->SetSelect(static_cast<int>(m_saveList.size()));
    list->ShowSelect(false);
}

void CMainDialog::IOUpdateList()
{
    CList* list = PageControl<CList>(EVENT_INTERFACE_IOLIST);
    CImage* picture = PageControl<CImage>(EVENT_INTERFACE_IOIMAGE);
    if (list == nullptr || picture == nullptr)
        return;
    const bool savePage = m_currentPhase == PHASE_WRITE || m_currentPhase == PHASE_WRITEs;
    CControl* remove = PageControl<CControl>(EVENT_INTERFACE_IODELETE);
    const int save = SelectedSave();
    if (save >= 0)
    {
        picture->SetFilenameImage((m_saveList[save] + "/" + SAVE_PICTURE).c_str());
        if (savePage && remove != nullptr)
            remove->SetState(STATE_ENABLE);
    }
    else if (savePage)
    {
        picture->SetFilenameImage("");
        if (remove != nullptr)
            remove->ClearState(STATE_ENABLE);
    }
}

void CMainDialog::IOReadName()
{
    CEdit* edit = PageControl<CEdit>(EVENT_INTERFACE_IONAME);
    if (edit == nullptr)
        return;
    const int chapter = m_chapterSel[m_familyIndex];
    const int scene = m_sceneSel[m_familyIndex];

    std::string resume = StrUtils::Format("%s %d", m_sceneName.c_str(), chapter + 1);
    std::string path;
    if (IsChapterOfFamily(chapter))
        BuildSceneName(path, m_sceneName.c_str(), (chapter + 1) * 100);
    std::string better;
    if (!path.empty() && ReadSceneText(path, "Title", "resume", CApplication::GetInstancePointer()->GetLanguageChar(), better))
        resume = better;

    char date[100] = {};
    TimeToAsciiClean(std::time(nullptr), date, sizeof(date));
    const std::string title = StrUtils::Utf8Truncate(StrUtils::Format("%s - %s %d", date, resume.c_str(), scene + 1),
                                                     TITLE_FIELD_LENGTH);
    edit->SetText(title.c_str());
    edit->SetCursor(static_cast<int>(title.size()), 0);
    edit->SetFocus(true);
}

bool CMainDialog::IOWriteScene()
{
    CList* list = PageControl<CList>(EVENT_INTERFACE_IOLIST);
    CEdit* edit = PageControl<CEdit>(EVENT_INTERFACE_IONAME);
    if (list == nullptr || edit == nullptr)
        return false;
    const int line = list->GetSelect();
    if (line < 0 || line > static_cast<int>(m_saveList.size()))
        return false;  // no line: nothing to save under

    const std::string player = GamerDir();
    if (player.empty())
    {
        GetLogger()->Error("No player: the game is not saved\n");
        PlayRefusal();
        return false;
    }
    char title[TITLE_LENGTH + 1] = {};
    edit->GetText(title, sizeof(title));

    const bool existing = line < static_cast<int>(m_saveList.size());
    const std::string folder = existing ? m_saveList[line] : player + "/save" + clearName(title);
    boost::system::error_code error;
    const bool made = !fs::exists(folder, error);
    fs::create_directories(folder, error);
    if (error)
    {
        GetLogger()->Error("Cannot make the save's folder %s: %s\n", folder.c_str(), error.message().c_str());
        PlayRefusal();
        return false;
    }

    if (!m_main->IOWriteScene((folder + "/" + SAVE_TEXT).c_str(), (folder + "/" + SAVE_STACK).c_str(), title))
    {
        // The page stays for another try; a folder made for nothing goes again.
        GetLogger()->Error("The game could not be saved into %s\n", folder.c_str());
        if (made)
            fs::remove_all(folder, error);
        PlayRefusal();
        return false;
    }
    m_shotDelay = SHOT_DELAY;
    m_shotName = folder + "/" + SAVE_PICTURE;
    return true;
}

void CMainDialog::WriteSaveShot()
{
    // The engine writes the picture by its path: into the temporary sibling, then renamed over
    // the save's picture, so that a failure leaves the old picture whole.
    const std::string temporary = CAtomicFile::TemporaryPath(m_shotName);
    const Math::IntPoint size = Engine()->GetWindowSize();
    boost::system::error_code error;
    if (Engine()->WriteScreenShot(temporary, size.x, size.y))
    {
        fs::rename(temporary, m_shotName, error);
        if (!error)
            return;
        GetLogger()->Error("Cannot put the save's picture %s in place: %s\n", m_shotName.c_str(),
                           error.message().c_str());
    }
    fs::remove(temporary, error);
}

bool CMainDialog::IOReadScene()
{
    const int save = SelectedSave();
    if (save < 0)
        return false;
    const std::string path = m_saveList[save] + "/" + SAVE_TEXT;
    File file = Open(path);
    if (file == nullptr)
        return false;

    // Only a mission a player can start: a family of the lists with a chapter 1 to 9 and a scene
    // 1 to 99, never the controller's own scenes; the name and rank go into paths
    std::string base;
    int rank = 0;
    bool found = false;
    bool refused = false;
    ForEachSceneLine(file.get(), SCENE_LINE_LENGTH, [&](const char* line) {
        if (!Cmd(line, "Mission"))
            return true;
        std::string family = OpString(line, "base");
        int number = OpInt(line, "rank", 0);
        std::string checkedBase;
        int checkedRank = 0;
        if (family == "user")
        {
            const int scene = number % 100;
            const std::string dir = OpString(line, "dir");
            const std::vector<std::string>& levels = UserLevels();
            const auto level = std::find(levels.begin(), levels.end(), dir);
            if (!SplitMissionName(StrUtils::Format("user1%.2d", scene), checkedBase, checkedRank) ||
                level == levels.end())
            {
                refused = true;  // the user level is no longer installed, or the rank names no scene
                return false;
            }
            number = static_cast<int>(level - levels.begin() + 1) * 100 + scene;
        }
        else if (!SplitMissionName(family + StrUtils::Format("%.3d", number), checkedBase, checkedRank))
        {
            refused = true;
            return false;
        }
        base = family;
        rank = number;
        found = true;
        return true;
    });
    if (refused || !found)
    {
        GetLogger()->Error("The save %.100s names no mission that can be played\n", path.c_str());
        return false;
    }

    // The mission and the list's selection follow when the loading page opens (PrepareMission).
    m_readName = base;
    m_readRank = rank;
    m_sceneRead = path;
    m_stackRead = m_saveList[save] + "/" + SAVE_STACK;
    return true;
}

void CMainDialog::IODeleteScene()
{
    const int save = SelectedSave();
    if (save < 0)
    {
        PlayRefusal();
        return;
    }
    boost::system::error_code error;
    if (fs::is_directory(m_saveList[save], error))
    {
        fs::remove_all(m_saveList[save], error);
        if (error)
        {
            CList* list = PageControl<CList>(EVENT_INTERFACE_IOLIST);
            GetLogger()->Error("Error removing save %.100s : %s\n", list->GetItemName(save), error.message().c_str());
        }
    }
    IOReadList();
}

bool CMainDialog::IsIOReadScene()
{
    return !SaveFolders(GamerDir()).empty();
}

} // namespace Ui
