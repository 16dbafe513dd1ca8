// The mission controller: the selected object and the camera that follows it.
#include "level/robotmain.h"
#include "level/robotmain_walk.h"

#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "object/object_family.h"
#include "screen/mainshort.h"

namespace
{

//! The robots, the astronaut and the jeep follow the camera type they ask for; other objects
//! are watched from behind
bool TakesOwnCamera(ObjectType type)
{
    return ObjectFamily::IsToolRobot(type) || ObjectFamily::InRange(type, OBJECT_THUMPER, OBJECT_SHIELDER) ||
           type == OBJECT_SUBBER || type == OBJECT_SCRIBBLER || type == OBJECT_ME || type == OBJECT_APOLLOJEEP;
}

} // namespace

bool CRobotMain::SelectObject(CObject* object, bool displayError)
{
    if (object == nullptr || !object->GetSelectable() || m_movieLock || m_editLock || m_engine->GetPause())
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

CObject* CRobotMain::SearchHuman()
{
    CObject* human = nullptr;
    ForEachObject([&human](CObject* object) {
        if (human == nullptr && object->GetType() == OBJECT_ME)
            human = object;
    });
    return human;
}

bool CRobotMain::CreateShortcuts()
{
    return m_short->CreateShortcuts();
}

void CRobotMain::UpdateShortcuts()
{
    m_short->UpdateShortcuts();
}
