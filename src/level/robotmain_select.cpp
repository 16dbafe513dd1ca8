// The mission controller: which objects the player can pick and select, the selected object
// and the camera that follows it, and the suspension of play behind an in-game menu.
#include "level/robotmain.h"
#include "level/robotmain_walk.h"

#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/pyro.h"
#include "level/mainmovie.h"
#include "object/motion/motiontoto.h"
#include "object/object_family.h"
#include "screen/mainmap.h"
#include "screen/mainshort.h"
#include "ui/interface.h"

namespace
{

using ObjectFamily::InRange;

//! The robots of every kind the player commands: 110-143 in four drives and 200-203
bool IsRobot(ObjectType type)
{
    return (ObjectFamily::IsToolRobot(type) && type >= OBJECT_WHEELEDGRABBER) ||
           InRange(type, OBJECT_THUMPER, OBJECT_SHIELDER);
}

bool IsPracticeRobot(ObjectType type)
{
    return InRange(type, OBJECT_PRACTICEBOT, OBJECT_LEGGEDPRACTICEBOT);
}

//! The robots, the astronaut and the jeep follow the camera type they ask for; other objects
//! are watched from behind
bool TakesOwnCamera(ObjectType type)
{
    return IsRobot(type) || IsPracticeRobot(type) || type == OBJECT_SUBBER || type == OBJECT_SCRIBBLER ||
           type == OBJECT_ME || type == OBJECT_APOLLOJEEP;
}

//! What the player commands: robots, the astronaut, the helper, the jeep and the buildings
//! with a panel (the space ship to the defence tower, the research centre to the power plant
//! and nuclear plant, the exchange post, the power captor, the vault, mission control and the
//! destroyer)
bool IsCommandable(ObjectType type)
{
    return IsRobot(type) || IsPracticeRobot(type) || type == OBJECT_SUBBER || type == OBJECT_SCRIBBLER ||
           type == OBJECT_ME || type == OBJECT_TOTO || type == OBJECT_APOLLOJEEP ||
           InRange(type, OBJECT_SPACESHIP, OBJECT_DEFENSETOWER) ||
           InRange(type, OBJECT_RESEARCHCENTER, OBJECT_NUCLEARPLANT) ||
           type == OBJECT_EXCHANGEPOST || type == OBJECT_POWERCAPTOR ||
           InRange(type, OBJECT_VAULT, OBJECT_DESTROYER);
}

//! The aliens and the target robot, which the cheat "selectinsect" lets the player command
bool IsInsectLike(ObjectType type)
{
    return type == OBJECT_ALIENQUEEN || type == OBJECT_ALIENANT || type == OBJECT_ALIENSPIDER ||
           type == OBJECT_ALIENWASP || type == OBJECT_ALIENWORM || type == OBJECT_TARGETBOT;
}

//! The kinds a click finds: buildings, items, robots, flags and keys, figures, aliens, wrecks
//! and ruins, the landing relics; plants, decorations, barriers and the like are scenery
const struct
{
    ObjectType first;
    ObjectType last;
} DETECTABLE[] = {
    { OBJECT_PORTICO, OBJECT_DEFENSETOWER },
    { OBJECT_RESEARCHCENTER, OBJECT_DESTROYER },
    { OBJECT_TITANIUMORE, OBJECT_TITANIUM },
    { OBJECT_ORGAMATTER, OBJECT_TNT },
    { OBJECT_SCRAP1, OBJECT_SCRAP5 },
    { OBJECT_POWERSPOT, OBJECT_KEYDSPOT },
    { OBJECT_MINE, OBJECT_MINE },
    { OBJECT_BAG, OBJECT_BAG },
    { OBJECT_PRACTICEBOT, OBJECT_LEGGEDPRACTICEBOT },
    { OBJECT_WHEELEDGRABBER, OBJECT_LEGGEDGRABBER },
    { OBJECT_WHEELEDSHOOTER, OBJECT_LEGGEDSHOOTER },
    { OBJECT_WHEELEDORGASHOOTER, OBJECT_LEGGEDORGASHOOTER },
    { OBJECT_WHEELEDSNIFFER, OBJECT_LEGGEDSNIFFER },
    { OBJECT_THUMPER, OBJECT_SHIELDER },
    { OBJECT_SUBBER, OBJECT_SCRIBBLER },
    { OBJECT_WAYPOINT, OBJECT_WAYPOINT },
    { OBJECT_BLUEFLAG, OBJECT_VIOLETFLAG },
    { OBJECT_KEYA, OBJECT_KEYD },
    { OBJECT_ME, OBJECT_TECH },
    { OBJECT_ALIENQUEEN, OBJECT_ALIENWORM },
    { OBJECT_WRECKBOTW1, OBJECT_RUINHEADCAMP },
    { OBJECT_APOLLOLEM, OBJECT_APOLLOANTENNA },
};

//! What a click on \a object finds: the object itself, a cell's carrier (or the free cell), or
//! null for scenery
CObject* DetectTarget(CObject* object)
{
    const ObjectType type = object->GetType();
    if (type == OBJECT_POWERCELL || type == OBJECT_NUCLEARCELL)
        return object->GetTruck() != nullptr ? object->GetTruck() : object;
    for (const auto& range : DETECTABLE)
    {
        if (InRange(type, range.first, range.last))
            return object;
    }
    return nullptr;
}

} // namespace

// Picking -----------------------------------------------------------------------------------------

CObject* CRobotMain::DetectObject(Math::Point pos)
{
    const int rank = m_engine->DetectObject(pos);
    if (rank == -1)
        return nullptr;

    CObject* found = nullptr;
    bool done = false;
    ForEachObject([&](CObject* object) {
        if (done || !object->GetActif() || object->GetProxyActivate())
            return;
        CObject* truck = object->GetTruck();
        if (truck != nullptr && !truck->GetActif())
            return;
        for (int part = 0; part < OBJECT_MAX_PARTS; ++part)
        {
            if (object->GetObjectRank(part) == rank)
            {
                // Scenery ends the search too: what the click hit is no object of the game.
                found = DetectTarget(object);
                done = true;
                return;
            }
        }
    });
    return found;
}

bool CRobotMain::IsSelectable(CObject* object)
{
    if (object == nullptr || !object->GetSelectable())
        return false;
    const ObjectType type = object->GetType();
    return IsCommandable(type) || (m_selectInsect && IsInsectLike(type));
}

// Selection -------------------------------------------------------------------------------------

bool CRobotMain::SelectObject(CObject* object, bool displayError)
{
    if (m_camera->GetType() == Gfx::CAM_TYPE_VISIT)
        StopDisplayVisit();
    if (m_movieLock || m_editLock || m_engine->GetPause() || m_movie->IsExist() || !IsSelectable(object))
        return false;

    CObject* previous = DeselectAll();
    if (previous != nullptr && previous != object)
        object->AddDeselList(previous);
    SelectOneObject(object, displayError);
    UpdateShortcuts();
    return true;
}

void CRobotMain::SelectOneObject(CObject* object, bool displayError)
{
    object->SetSelect(true, displayError);
    m_camera->SetControllingObject(object);
    if (TakesOwnCamera(object->GetType()))
    {
        m_camera->SetType(object->GetCameraType());
        m_camera->SetDist(object->GetCameraDist());
    }
    else
    {
        m_camera->SetType(Gfx::CAM_TYPE_BACK);
    }

    // The helper robot loops around the figures and robots the player commands.
    CObject* toto = SearchToto();
    if (toto != nullptr)
    {
        if (auto* motion = dynamic_cast<CMotionToto*>(toto->GetMotion()))
            motion->SetLinkType(object->GetType());
    }
}

bool CRobotMain::DeselectObject()
{
    CObject* previous = DeselectAll();
    CObject* next = previous != nullptr ? previous->SubDeselList() : nullptr;
    if (next == nullptr)
        next = SearchHuman();
    if (next != nullptr)
        SelectOneObject(next, true);
    else
        m_camera->SetType(Gfx::CAM_TYPE_FREE);
    UpdateShortcuts();
    return true;
}

CObject* CRobotMain::DeselectAll()
{
    CObject* previous = nullptr;
    ForEachObject([&previous](CObject* object) {
        if (object->GetSelect(true))
        {
            previous = object;
            object->SetSelect(false, true);
        }
    });
    return previous;
}

CObject* CRobotMain::GetSelect()
{
    CObject* selected = nullptr;
    ForEachObject([&selected](CObject* object) {
        if (selected == nullptr && object->GetSelect(true))
            selected = object;
    });
    return selected;
}

bool CRobotMain::SelectHuman()
{
    return SelectObject(SearchHuman(), true);
}

namespace
{

CObject* SearchType(ObjectType type)
{
    CObject* found = nullptr;
    ForEachObject([&found, type](CObject* object) {
        if (found == nullptr && object->GetType() == type)
            found = object;
    });
    return found;
}

} // namespace

CObject* CRobotMain::SearchHuman()
{
    return SearchType(OBJECT_ME);
}

CObject* CRobotMain::SearchToto()
{
    return SearchType(OBJECT_TOTO);
}

bool CRobotMain::DeleteObject()
{
    CObject* selected = GetSelect();
    if (selected == nullptr)
        return false;

    // The sequence destroys the object when it ends; the camera watches the blast meanwhile.
    Gfx::StartPyro(Gfx::PT_FRAGT, selected, 1.0f);
    selected->SetSelect(false);
    m_camera->SetType(Gfx::CAM_TYPE_EXPLO);
    DeselectAll();
    // Nothing is reselected from the list of an object that is gone.
    while (selected->SubDeselList() != nullptr)
        continue;
    return true;
}

// Suspension behind an in-game menu -----------------------------------------------------------------

void CRobotMain::StartSuspend()
{
    m_map->ShowMap(false);
    CObject* previous = DeselectAll();
    m_selectBeforeId = previous != nullptr ? previous->GetID() : -1;
    m_displayText->HideText(true);
    if (Ui::CControl* quit = m_interface->SearchControl(EVENT_BUTTON_QUIT))
        quit->ClearState(Ui::STATE_VISIBLE);
    m_suspended = true;
}

void CRobotMain::StopSuspend()
{
    if (Ui::CControl* quit = m_interface->SearchControl(EVENT_BUTTON_QUIT))
        quit->SetState(Ui::STATE_VISIBLE);
    SelectObject(SearchById(m_selectBeforeId), false);
    m_map->ShowMap(m_showMap);
    m_displayText->HideText(false);
    m_suspended = false;
}

CObject* CRobotMain::GetSuspendedSelect()
{
    // A menu over the game has taken the selection away; the object comes back when it closes.
    return m_suspended ? SearchById(m_selectBeforeId) : GetSelect();
}

// The shortcut bar and the mini-map ---------------------------------------------------------------

bool CRobotMain::CreateShortcuts()
{
    if (m_phase != PHASE_SIMULATION || !m_shortCut)
        return false;
    return m_short->CreateShortcuts();
}

void CRobotMain::UpdateShortcuts()
{
    m_short->UpdateShortcuts();
}

void CRobotMain::UpdateMap()
{
    m_map->UpdateMap();
}
