// The mission controller: the player's control of the camera (the view of the selected robot,
// the remote pan and zoom of the camera buttons and of the arrow keys) and the end of the
// automations' scripted sequences.
#include "level/robotmain.h"
#include "level/robotmain_walk.h"

#include "app/app.h"
#include "graphics/engine/camera.h"
#include "object/auto/auto.h"
#include "object/object_family.h"

namespace
{

using ObjectFamily::InRange;

//! Radians the remote pan turns, and the share of the zoom range the remote zoom moves, in
//! a second of a held button
const float REMOTE_PAN_SPEED = 1.5f;
const float REMOTE_ZOOM_SPEED = 0.3f;

//! The robots whose view the camera key changes: every robot, the practice robots, the
//! subber, the target robot and the jeep
bool HasRobotViews(ObjectType type)
{
    return ObjectFamily::IsToolRobot(type) || InRange(type, OBJECT_THUMPER, OBJECT_SHIELDER) ||
           type == OBJECT_SUBBER || type == OBJECT_TARGETBOT || type == OBJECT_APOLLOJEEP;
}

//! The next view of a trainer robot, which has no driver to look with: on board, fixed, from
//! above, from behind
Gfx::CameraType NextTrainerView(Gfx::CameraType type)
{
    switch (type)
    {
        case Gfx::CAM_TYPE_ONBOARD: return Gfx::CAM_TYPE_FIX;
        case Gfx::CAM_TYPE_FIX:     return Gfx::CAM_TYPE_PLANE;
        case Gfx::CAM_TYPE_PLANE:   return Gfx::CAM_TYPE_BACK;
        case Gfx::CAM_TYPE_BACK:    return Gfx::CAM_TYPE_ONBOARD;
        default:                    return type;
    }
}

//! Switches between two views; any other view stays
Gfx::CameraType Toggle(Gfx::CameraType type, Gfx::CameraType a, Gfx::CameraType b)
{
    if (type == a)
        return b;
    if (type == b)
        return a;
    return type;
}

} // namespace

void CRobotMain::ChangeCamera()
{
    CObject* selected = GetSelect();
    if (selected == nullptr || selected->GetCameraLock())
        return;

    const ObjectType type = selected->GetType();
    const Gfx::CameraType current = selected->GetCameraType();
    Gfx::CameraType next;
    if (HasRobotViews(type))
    {
        next = selected->GetTrainer() ? NextTrainerView(current)
                                      : Toggle(current, Gfx::CAM_TYPE_ONBOARD, Gfx::CAM_TYPE_BACK);
    }
    else if (type == OBJECT_SCRIBBLER)
    {
        next = Toggle(current, Gfx::CAM_TYPE_PLANE, Gfx::CAM_TYPE_BACK);
    }
    else
    {
        return;  // buildings and figures have one view
    }
    selected->SetCameraType(next);
    m_camera->SetType(next);
}

void CRobotMain::KeyCamera(EventType event, unsigned int key)
{
    if (event == EVENT_KEY_UP)
    {
        if (IsKey(key, INPUT_SLOT_LEFT) || IsKey(key, INPUT_SLOT_RIGHT))
            m_cameraPan = 0.0f;
        if (IsKey(key, INPUT_SLOT_UP) || IsKey(key, INPUT_SLOT_DOWN))
            m_cameraZoom = 0.0f;
        return;
    }

    // The arrows drive any robot that can be driven; a trainer robot's program drives it, so
    // they turn the camera around it.
    if (event != EVENT_KEY_DOWN || m_phase != PHASE_SIMULATION || m_editLock || m_trainerPilot)
        return;
    CObject* selected = GetSelect();
    if (selected == nullptr || !selected->GetTrainer())
        return;
    if (IsKey(key, INPUT_SLOT_LEFT))
        m_cameraPan = -1.0f;
    if (IsKey(key, INPUT_SLOT_RIGHT))
        m_cameraPan = 1.0f;
    if (IsKey(key, INPUT_SLOT_UP))
        m_cameraZoom = -1.0f;
    if (IsKey(key, INPUT_SLOT_DOWN))
        m_cameraZoom = 1.0f;
}

void CRobotMain::RemoteCamera(float pan, float zoom, float rTime)
{
    if (pan != 0.0f)
        m_camera->SetRemotePan(m_camera->GetRemotePan() + pan * rTime * REMOTE_PAN_SPEED);
    if (zoom != 0.0f)
        m_camera->SetRemoteZoom(m_camera->GetRemoteZoom() + zoom * rTime * REMOTE_ZOOM_SPEED);
}

void CRobotMain::AbortMovie()
{
    ForEachObject([](CObject* object) {
        if (CAuto* automat = object->GetAuto())
            automat->Abort();
    });
    m_app->SetMouseMode(MOUSE_MODE_ENGINE);
}
