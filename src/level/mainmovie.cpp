// The camera flight before the SatCom window.
#include "level/mainmovie.h"

#include "graphics/engine/camera.h"
#include "level/robotmain.h"
#include "math/matrix.h"
#include "object/motion/motion.h"
#include "object/object.h"

#include <algorithm>
#include <cmath>

namespace
{

//! The astronaut's action of raising the SatCom, and how long it takes to raise and lower it
const int ACTION_SATCOM = 15;
const float SATCOM_RAISE_TIME = 0.5f;
const float SATCOM_LOWER_TIME = 0.2f;
const int ACTION_NONE = -1;

//! The flight's points in the astronaut's own frame: the SatCom in its hand, the eye behind it
//! and then over its shoulder
const Math::Vector SATCOM_POINT(1.6f, 1.0f, 1.2f);
const Math::Vector EYE_BEHIND(-1.5f, 5.0f, 3.0f);
const Math::Vector EYE_SHOULDER(0.8f, 3.0f, 0.8f);

//! Eased progress at which the camera reaches the first goal, and the share of the flight the
//! second leg takes
const float FIRST_LEG = 0.6f;
const float SECOND_LEG = 0.3f;

void LowerSatcom(CObject* human)
{
    if (human != nullptr && human->GetMotion() != nullptr)
        human->GetMotion()->SetAction(ACTION_NONE, SATCOM_LOWER_TIME);
}

} // namespace

CMainMovie::CMainMovie() : m_main(CRobotMain::GetInstancePointer())
{
}

CMainMovie::~CMainMovie() = default;

void CMainMovie::Flush()
{
    m_type = MM_NONE;
}

bool CMainMovie::Start(MainMovieType type, float time)
{
    m_progress = 0.0f;
    m_type = type;
    // A flight of no time ends on its first frame.
    if (std::isfinite(time) && time > 0.0f)
        m_speed = 1.0f / time;
    else
    {
        m_speed = 0.0f;
        m_progress = 1.0f;
    }

    Gfx::CCamera* camera = m_main->GetCamera();
    CObject* human = m_main->SearchHuman();
    if (type == MM_SATCOM_OPEN)
    {
        if (human == nullptr)
        {
            m_type = MM_NONE;  // the window opens at once
            return true;
        }
        if (human->GetMotion() != nullptr)
            human->GetMotion()->SetAction(ACTION_SATCOM, SATCOM_RAISE_TIME);

        camera->GetCamera(m_startEye, m_startLookat);
        camera->SetType(Gfx::CAM_TYPE_SCRIPT);
        camera->SetSmooth(Gfx::CAM_SMOOTH_FAST);
        camera->SetScriptEye(m_startEye);
        camera->SetScriptLookat(m_startLookat);
        camera->FixCamera();

        const Math::Matrix& world = *human->GetWorldMatrix(0);
        m_goalLookat[0] = Math::Transform(world, SATCOM_POINT);
        m_goalLookat[1] = m_goalLookat[0];
        m_goalEye[0] = Math::Transform(world, EYE_BEHIND);
        m_goalEye[1] = Math::Transform(world, EYE_SHOULDER);
    }
    else if (type == MM_SATCOM_CLOSE)
    {
        LowerSatcom(human);
        camera->SetType(Gfx::CAM_TYPE_BACK);
        m_type = MM_NONE;  // the closing has no frames
    }
    return true;
}

bool CMainMovie::Stop()
{
    if (m_type == MM_SATCOM_OPEN)
        LowerSatcom(m_main->SearchHuman());
    m_type = MM_NONE;
    return true;
}

bool CMainMovie::IsExist()
{
    return m_type != MM_NONE;
}

bool CMainMovie::EventProcess(const Event& event)
{
    if (event.type != EVENT_FRAME || m_type == MM_NONE)
        return true;

    m_progress += event.rTime * m_speed;
    if (m_progress >= 1.0f)
    {
        m_stopType = m_type;
        m_type = MM_NONE;
        return false;
    }
    if (m_type == MM_SATCOM_OPEN)
    {
        const float rest = 1.0f - m_progress;
        PlaceCamera(1.0f - rest * rest * rest);  // fast at first, settling at the end
    }
    return true;
}

void CMainMovie::PlaceCamera(float eased)
{
    Math::Vector eye;
    Math::Vector lookat;
    if (eased < FIRST_LEG)
    {
        const float s = eased / FIRST_LEG;
        eye = m_startEye + (m_goalEye[0] - m_startEye) * s;
        lookat = m_startLookat + (m_goalLookat[0] - m_startLookat) * s;
    }
    else
    {
        const float s = std::min(1.0f, (eased - FIRST_LEG) / SECOND_LEG);
        eye = m_goalEye[0] + (m_goalEye[1] - m_goalEye[0]) * s;
        lookat = m_goalLookat[0] + (m_goalLookat[1] - m_goalLookat[0]) * s;
    }
    Gfx::CCamera* camera = m_main->GetCamera();
    camera->SetScriptEye(eye);
    camera->SetScriptLookat(lookat);
}

MainMovieType CMainMovie::GetType()
{
    return m_type;
}

MainMovieType CMainMovie::GetStopType()
{
    return m_stopType;
}
