// The shortcut bar of a game.
#include "screen/mainshort.h"

#include "graphics/engine/engine.h"
#include "level/robotmain.h"
#include "object/object.h"
#include "object/object_family.h"
#include "object/objectmanager.h"
#include "common/instancemanager.h"
#include "ui/interface.h"
#include "ui/objecticon.h"
#include "ui/shortcut.h"

#include <string>

namespace Ui
{

namespace
{

//! The buttons' size and row, and where the first button and the first object's button sit
const Math::Point BUTTON_DIM(0.04375f, 0.058333334f);
// The mode button ends at 0.00625 + 0.04375 = 0.05, so the objects' row, which starts at 0.05875,
// leaves a small gap after it.
const float ROW_Y = 0.93333334f;
const float FIRST_X = 0.00625f;
const float OBJECTS_X = 0.05875f;
//! The pictures of the lock buttons and of the mode button
const int ICON_MOVIE_LOCK = 7;
const int ICON_EDIT_LOCK = 6;
const int ICON_MODE = 2;

//! The buildings the bar lists in building mode
bool IsListedBuilding(ObjectType type)
{
    using ObjectFamily::InRange;
    // The ranges follow the order of the ObjectType values, so moving a type or adding one between
    // two bounds changes what the bar lists.
    return InRange(type, OBJECT_SPACESHIP, OBJECT_DEFENSETOWER) ||
           InRange(type, OBJECT_RESEARCHCENTER, OBJECT_NUCLEARPLANT) || type == OBJECT_EXCHANGEPOST ||
           type == OBJECT_POWERCAPTOR || InRange(type, OBJECT_VAULT, OBJECT_DESTROYER);
}

//! The robots and the astronaut the bar lists in robot mode (the target robot has no button)
bool IsListedMobile(ObjectType type)
{
    using ObjectFamily::InRange;
    return ObjectFamily::IsToolRobot(type) || InRange(type, OBJECT_THUMPER, OBJECT_SHIELDER) ||
           type == OBJECT_SUBBER || type == OBJECT_SCRIBBLER || type == OBJECT_ME || type == OBJECT_APOLLOJEEP;
}

// The buttons' events are consecutive values: rank 0 is the mode button, ranks 1 to 19 the
// objects. SelectShortcut gets the rank back by subtracting the same base.
EventType ShortcutEvent(int rank)
{
    return static_cast<EventType>(EVENT_OBJECT_SHORTCUT00 + rank);
}

} // namespace

CMainShort::CMainShort()
    : m_main(CRobotMain::GetInstancePointer()),
      m_interface(m_main->GetInterface()),
      m_engine(Gfx::CEngine::GetInstancePointer())
{
    // The id array has no initialiser, so the entries must be set to -1 before GetEntry reads
    // them.
    FlushShortcuts();
}

CMainShort::~CMainShort() = default;

void CMainShort::SetMode(bool buildings)
{
    // Only the flag changes here; the bar keeps its old list until CreateShortcuts runs.
    m_buildings = buildings;
}

void CMainShort::FlushShortcuts()
{
    for (int& id : m_shortcuts)
        id = -1;
}

CObject* CMainShort::GetEntry(int rank)
{
    // Rank 0 is refused along with ranks outside the array, because the mode button stands for no
    // object.
    if (rank < 1 || rank > MAX_SHORTCUTS || m_shortcuts[rank] == -1)
        return nullptr;
    return CObjectManager::GetInstancePointer()->SearchInstance(m_shortcuts[rank]);
}

bool CMainShort::IsListed(CObject* object)
{
    const ObjectType type = object->GetType();
    // A type without a picture is left out in both modes, so CreateShortcuts never asks for a
    // button with icon -1.
    if (GetObjectIcon(type) == -1)
        return false;
    return m_buildings ? IsListedBuilding(type) : IsListedMobile(type);
}

bool CMainShort::CreateShortcuts()
{
    // Leaves before anything is deleted: buttons and ids stay as they were.
    if (m_main->GetFixScene())
        return false;

    // Every button an earlier layout may have made is removed, since the bar can change between a
    // lock button, robots and buildings.
    m_interface->DeleteControl(EVENT_OBJECT_MOVIELOCK);
    m_interface->DeleteControl(EVENT_OBJECT_EDITLOCK);
    for (int rank = 0; rank <= MAX_SHORTCUTS; ++rank)
        m_interface->DeleteControl(ShortcutEvent(rank));
    FlushShortcuts();

    Math::Point pos(FIRST_X, ROW_Y);
    // With both locks set this case is passed over and the edit lock below decides.
    if (m_main->GetMovieLock() && !m_main->GetEditLock())
    {
        m_interface->CreateShortcut(pos, BUTTON_DIM, ICON_MOVIE_LOCK, EVENT_OBJECT_MOVIELOCK);
        return true;
    }
    // Free photo mode suppresses the edit lock button even during a pause, and the normal list is
    // built instead.
    if (!m_main->GetFreePhoto() && (m_main->GetEditLock() || m_engine->GetPause()))
    {
        m_interface->CreateShortcut(pos, BUTTON_DIM, ICON_EDIT_LOCK, EVENT_OBJECT_EDITLOCK);
        return true;
    }

    m_interface->CreateShortcut(pos, BUTTON_DIM, ICON_MODE, EVENT_OBJECT_SHORTCUT00);

    CInstanceManager* instances = CInstanceManager::GetInstancePointer();
    int rank = 1;
    // i walks through all the objects while rank moves on only for a listed one, so the entries
    // fill without holes. SelectNext relies on that to find the end of the bar.
    for (int i = 0; rank <= MAX_SHORTCUTS; ++i)
    {
        CObject* object = static_cast<CObject*>(instances->SearchInstance(CLASS_OBJECT, i));
        if (object == nullptr)
            break;
        if (!object->GetActif() || !object->GetSelectable() || object->GetProxyActivate() || !IsListed(object))
            continue;

        // Rank 1 sits at 0.05875, rank 2 at 0.1025 and rank 19 at 0.05875 + 18 * 0.04375 =
        // 0.84625.
        pos.x = OBJECTS_X + (rank - 1) * BUTTON_DIM.x;
        CShortcut* button = m_interface->CreateShortcut(pos, BUTTON_DIM, GetObjectIcon(object->GetType()),
                                                        ShortcutEvent(rank));
        if (button == nullptr)
            break;  // the interface is full: the bar ends here
        std::string name;
        if (object->GetTooltipName(name))
            button->SetTooltip(name);
        // The id is stored only once the button exists, so a full interface leaves no entry
        // without a button.
        m_shortcuts[rank] = object->GetID();
        ++rank;
    }

    UpdateShortcuts();
    return true;
}

bool CMainShort::UpdateShortcuts()
{
    for (int rank = 1; rank <= MAX_SHORTCUTS; ++rank)
    {
        CObject* object = GetEntry(rank);
        CControl* button = m_interface->SearchControl(ShortcutEvent(rank));
        // The button of an object that has gone keeps its last look until the bar is rebuilt.
        if (object == nullptr || button == nullptr)
            continue;
        button->SetState(STATE_CHECK, object->GetSelect());
        button->SetState(STATE_RUN, object->IsProgram());
    }
    return true;
}

void CMainShort::SelectShortcut(EventType event)
{
    const int rank = event - EVENT_OBJECT_SHORTCUT00;
    if (rank == 0)
    {
        // The rebuild also deletes the mode button just pressed and makes a new one.
        m_buildings = !m_buildings;
        CreateShortcuts();
        return;
    }
    CObject* object = GetEntry(rank);
    if (object != nullptr)
        m_main->SelectObject(object, true);
}

void CMainShort::SelectNext()
{
    if (m_main->GetMovieLock() || m_main->GetEditLock() || m_engine->GetPause())
        return;

    // The object that was selected is the starting point. When there was none, or it has no entry
    // in the bar, rank stays 0 and the human is selected.
    CObject* previous = m_main->DeselectAll();
    int rank = 0;
    for (int i = 1; previous != nullptr && i <= MAX_SHORTCUTS; ++i)
    {
        if (m_shortcuts[i] == previous->GetID())
        {
            rank = i;
            break;
        }
    }
    if (rank == 0)
    {
        m_main->SelectHuman();
        return;
    }

    // After the last object of the bar the first comes again.
    CObject* next = rank < MAX_SHORTCUTS ? GetEntry(rank + 1) : nullptr;
    // With three objects and the third selected, entry 4 holds -1 and gives null, so entry 1
    // follows. A next object that has been destroyed also leads back to entry 1.
    if (next == nullptr)
        next = GetEntry(1);
    // Entry 1 may itself have gone since the last rebuild.
    if (next == nullptr)
    {
        m_main->SelectHuman();
        return;
    }
    m_main->SelectObject(next, true);
}

CObject* CMainShort::DetectShort(Math::Point pos)
{
    for (int rank = 1; rank <= MAX_SHORTCUTS; ++rank)
    {
        CObject* object = GetEntry(rank);
        CControl* button = m_interface->SearchControl(ShortcutEvent(rank));
        if (object != nullptr && button != nullptr && button->Detect(pos))
            return object;
    }
    return nullptr;
}

void CMainShort::SetHighlight(CObject* object)
{
    for (int rank = 1; rank <= MAX_SHORTCUTS; ++rank)
    {
        CObject* listed = GetEntry(rank);
        CControl* button = m_interface->SearchControl(ShortcutEvent(rank));
        if (listed == nullptr || button == nullptr)
            continue;
        // A null object equals no listed one, so every button loses its frame.
        const bool pointed = listed == object;
        button->SetState(STATE_HIGHLIGHT | STATE_FRAME, pointed);
    }
}

} // namespace Ui
