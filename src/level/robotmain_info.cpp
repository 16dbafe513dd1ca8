// The mission controller: the information entries of a scene, when the help browser opens on
// them and what it takes from the game meanwhile, and the locks other parts set and test.
#include "level/robotmain.h"

#include "app/app.h"
#include "graphics/engine/engine.h"
#include "level/mainmovie.h"
#include "object/motion/motion.h"
#include "object/object.h"
#include "screen/displayinfo.h"
#include "screen/maindialog.h"
#include "screen/mainmap.h"
#include "script/helptoken.h"
#include "sound/sound.h"
#include "ui/interface.h"

namespace
{

//! The page of objects, the entry no scene line fills
const char* const OBJECTS_FILE = "objects.txt";
//! Seconds the astronaut raises its SatCom before the window opens, and lowers it after
const float SATCOM_OPEN_TIME = 2.5f;
const float SATCOM_CLOSE_TIME = 2.0f;

bool IsEntry(int index)
{
    return index >= 0 && index < CRobotMain::INFO_ENTRIES;
}

} // namespace

// The information entries -----------------------------------------------------------------------

void CRobotMain::FlushDisplayInfo()
{
    for (InfoEntry& entry : m_infoEntries)
        entry = InfoEntry();
    m_infoEntries[SATCOM_OBJECTS].path = OBJECTS_FILE;
    m_infoIndex = 0;
    m_infoUsed = 0;  // a new scene's first closing clears its messages again
}

void CRobotMain::SetDisplayInfoName(int index, const std::string& path)
{
    if (IsEntry(index))
        m_infoEntries[index].path = path;
}

// The browser passes its own index, -1 for a page opened on a file: every index is bounded.
const char* CRobotMain::GetDisplayInfoName(int index)
{
    return IsEntry(index) ? m_infoEntries[index].path.c_str() : "";
}

int CRobotMain::GetDisplayInfoPosition(int index)
{
    return IsEntry(index) ? m_infoEntries[index].position : 0;
}

void CRobotMain::SetDisplayInfoPosition(int index, int pos)
{
    if (IsEntry(index))
        m_infoEntries[index].position = pos;
}

void CRobotMain::SetInstructions(bool immediate, bool locked)
{
    m_immediatSatcom = immediate;
    m_lockedSatcom = locked;
}

bool CRobotMain::GetSceneSoluce()
{
    if (m_infoEntries[SATCOM_SOLUCE].path.empty())
        return false;
    return m_dialog->GetSceneSoluce();
}

// The help browser ----------------------------------------------------------------------------------

void CRobotMain::StartDisplayInfo(int index, bool movie)
{
    if (m_cmdEdit || m_satcomLock || m_lockedSatcom)
        return;

    // Asked through the astronaut standing idle, it first raises its SatCom; the window opens
    // when that movie ends.
    CObject* selected = GetSelect();
    if (!m_editLock && movie && !m_movie->IsExist() && selected != nullptr && selected->GetType() == OBJECT_ME &&
        selected->GetMotion() != nullptr && selected->GetMotion()->GetAction() == -1)
    {
        m_movieInfoIndex = index;
        m_movie->Start(MM_SATCOM_OPEN, SATCOM_OPEN_TIME);
        ChangePause(PAUSE_SATCOM_OPENING_ANIMATION);
        DeselectAll();
        m_selectBeforeId = selected->GetID();
        m_displayText->HideText(true);
        return;
    }

    if (m_movie->IsExist())
    {
        m_movie->Stop();
        ChangePause(PAUSE_NONE);
        SelectObject(SearchById(m_selectBeforeId), false);
        m_displayText->HideText(false);
    }

    StartDisplayInfo(GetDisplayInfoName(index), index);
}

void CRobotMain::StartDisplayInfo(const char* filename, int index)
{
    if (m_cmdEdit)
        return;
    // A page asked for by name with no name (the editor's help of a word that has none) is no
    // page at all; an entry keeps its buttons to the others even while it is empty.
    if (index == -1 && (filename == nullptr || filename[0] == '\0'))
        return;

    m_movieInfoIndex = -1;
    ClearInterface();
    // A second request while the browser is open shows its page there: what the first one
    // took from the game is given back once, at closing.
    if (m_displayInfo == nullptr && !m_editLock)
    {
        CObject* previous = DeselectAll();
        m_selectBeforeId = previous != nullptr ? previous->GetID() : -1;
        m_displayText->HideText(true);
        if (m_sound != nullptr)
            m_sound->MuteAll(true);
    }
    if (Ui::CControl* quit = m_interface->SearchControl(EVENT_BUTTON_QUIT))
        quit->ClearState(Ui::STATE_VISIBLE);

    if (m_displayInfo == nullptr)
        m_displayInfo = new Ui::CDisplayInfo();
    m_displayInfo->StartDisplayInfo(filename, index, m_dialog->GetSceneSoluce());
    m_infoIndex = index;
    if (index != -1)
        m_displayInfo->SetPosition(GetDisplayInfoPosition(index));
}

void CRobotMain::StopDisplayInfo()
{
    if (m_cmdEdit || m_displayInfo == nullptr)
        return;

    if (m_movieInfoIndex != -1)
        m_movie->Start(MM_SATCOM_CLOSE, SATCOM_CLOSE_TIME);
    // The page buttons may have changed the entry since it opened: the line is the one shown.
    m_infoIndex = m_displayInfo->GetIndex();
    if (m_infoIndex != -1)
        SetDisplayInfoPosition(m_infoIndex, m_displayInfo->GetPosition());

    m_displayInfo->StopDisplayInfo();
    delete m_displayInfo;
    m_displayInfo = nullptr;

    if (!m_editLock)
    {
        if (Ui::CControl* quit = m_interface->SearchControl(EVENT_BUTTON_QUIT))
            quit->SetState(Ui::STATE_VISIBLE);
        SelectObject(SearchById(m_selectBeforeId), false);
        m_displayText->HideText(false);
        if (m_sound != nullptr)
            m_sound->MuteAll(false);
    }

    // The messages shown before the player first read the instructions have been read with them.
    if (m_infoUsed == 0)
        m_displayText->ClearText();
    ++m_infoUsed;
}

void CRobotMain::HelpObject()
{
    CObject* selected = GetSelect();
    if (selected == nullptr)
        return;
    const std::string filename = GetHelpFilename(selected->GetType());
    if (!filename.empty())
        StartDisplayInfo(filename.c_str(), -1);
}

// Locks -----------------------------------------------------------------------------------------------

void CRobotMain::SetMovieLock(bool lock)
{
    m_movieLock = lock;
    m_engine->SetMovieLock(lock);
    CreateShortcuts();
    m_map->ShowMap(!lock && m_showMap);
    if (lock)
        HiliteClear();
    // No cursor while a movie plays.
    m_app->SetMouseMode(lock ? MOUSE_MODE_NONE : MOUSE_MODE_ENGINE);
}

bool CRobotMain::GetMovieLock() { return m_movieLock; }

bool CRobotMain::GetInfoLock()
{
    return m_displayInfo != nullptr;
}

void CRobotMain::SetSatComLock(bool lock) { m_satcomLock = lock; }
bool CRobotMain::GetSatComLock() { return m_satcomLock; }

void CRobotMain::SetEditLock(bool lock, bool /* edit */)
{
    m_editLock = lock;
    CreateShortcuts();
    // A scene's fixed picture stays on the map over the editor.
    if (!(lock && m_map->GetFixImage()))
        m_map->ShowMap(!lock && m_showMap);
    m_displayText->HideText(lock);
    m_app->ResetKeyStates();
    if (lock)
        HiliteClear();
    else
        m_editFull = false;
}

bool CRobotMain::GetEditLock() { return m_editLock; }
void CRobotMain::SetEditFull(bool full) { m_editFull = full; }
bool CRobotMain::GetEditFull() { return m_editFull; }
