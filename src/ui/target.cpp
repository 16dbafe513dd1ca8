// The aiming control.
#include "ui/target.h"

#include "common/instancemanager.h"
#include "graphics/engine/engine.h"
#include "object/object.h"
#include "object/object_family.h"
#include "level/robotmain.h"

namespace Ui
{

namespace
{

//! The objects the player commands: buildings, robots (the target robot excepted) and people
bool IsFriendType(ObjectType type)
{
    using ObjectFamily::InRange;
    // The ranges depend on the order of the ObjectType values: a type inserted between two bounds
    // becomes a friend without any change here.
    return InRange(type, OBJECT_DERRICK, OBJECT_DEFENSETOWER) ||
           InRange(type, OBJECT_RESEARCHCENTER, OBJECT_NUCLEARPLANT) || type == OBJECT_EXCHANGEPOST || type == OBJECT_POWERCAPTOR || InRange(type, OBJECT_VAULT, OBJECT_DESTROYER) ||
           ObjectFamily::IsToolRobot(type) || InRange(type, OBJECT_THUMPER, OBJECT_SHIELDER) || type == OBJECT_SUBBER ||
           type == OBJECT_SCRIBBLER || InRange(type, OBJECT_ME, OBJECT_TECH);
}

} // namespace

CTarget::CTarget() = default;

CTarget::~CTarget() = default;

// True lets the event go on; false ends it, and CWindow then offers it to no lower slot.
bool CTarget::EventProcess(const Event& event)
{
    if ((m_state & STATE_VISIBLE) == 0 || (m_state & STATE_DEAD))
        return true;

    CControl::EventProcess(event);

    if (event.type == EVENT_MOUSE_MOVE)
    {
        // Cleared on each move before the new test, so the flag does not outlive the pointer
        // leaving a friend or the area. The click below and GetTooltip rely on it.
        m_main->SetFriendAim(false);
        if (Detect(event.mousePos))
        {
            if (DetectFriendObject(event.mousePos) == nullptr)
            {
                m_engine->SetMouseType(Gfx::ENGINE_MOUSE_TARGET);
                PostAs(event, m_eventType);
                return false;
            }
            m_main->SetFriendAim(true);
            m_engine->SetMouseType(Gfx::ENGINE_MOUSE_NORM);
        }
    }

    // Unlike the aiming cursor above, a shot also needs STATE_ENABLE.
    if (event.type == EVENT_MOUSE_BUTTON_DOWN && event.mouseButton.button == MOUSE_BUTTON_LEFT &&
        (m_state & STATE_VISIBLE) && (m_state & STATE_ENABLE) && Detect(event.mousePos))
    {
        // Uses the result of the last pointer move instead of searching the objects again.
        if (m_main->GetFriendAim())
            return true;  // the click goes on and selects the friend
        PostAs(event, EVENT_OBJECT_FIRE);
        return false;
    }
    return true;
}

void CTarget::Draw()
{
}

bool CTarget::GetTooltip(Math::Point pos, std::string& name)
{
    if ((m_state & STATE_VISIBLE) == 0 || !Detect(pos) || m_main->GetFriendAim())
        return false;
    name.clear();
    return true;
}

// The engine gives the rank of the part under the pointer; the loop then looks for the object that
// owns this rank.
CObject* CTarget::DetectFriendObject(Math::Point pos)
{
    // Unused part slots hold -1 too: with nothing under the pointer, no object may match.
    int rank = m_engine->DetectObject(pos);
    if (rank == -1)
        return nullptr;

    CInstanceManager* instances = CInstanceManager::GetInstancePointer();
    for (int i = 0;; ++i)
    {
        CObject* object = static_cast<CObject*>(instances->SearchInstance(CLASS_OBJECT, i));
        if (object == nullptr)
            break;
        // Parts of skipped objects are not compared, so pointing at the selected robot itself ends
        // in null and counts as empty space.
        if (!object->GetActif() || object->GetProxyActivate() || object->GetSelect(false))
            continue;

        CObject* answer = nullptr;
        ObjectType type = object->GetType();
        if (IsFriendType(type))
        {
            answer = object;
        }
        else if (type == OBJECT_POWERCELL || type == OBJECT_NUCLEARCELL)
        {
            // A cell stands for its carrier. One lying loose, or carried by the target robot,
            // keeps the null answer and can be shot at.
            CObject* carrier = object->GetTruck();
            if (carrier != nullptr && carrier->GetType() != OBJECT_TARGETBOT)
                answer = carrier;
        }

        // The object whose part is under the pointer decides, friend or not.
        for (int part = 0; part < OBJECT_MAX_PARTS; ++part)
        {
            if (object->GetObjectRank(part) == rank)
                return answer;
        }
    }
    return nullptr;
}

} // namespace Ui
