// The controller's movie player: the astronaut's SatCom before and after the help browser.
#include "level/mainmovie.h"

#include "graphics/engine/camera.h"
#include "level/robotmain.h"
#include "object/motion/motion.h"
#include "object/object.h"

namespace
{

//! The astronaut's actions: holding up the SatCom, and none (back to its idle pose)
const int ACTION_SATCOM = 15;
const int ACTION_NONE = -1;
//! Seconds the astronaut takes to raise the SatCom and to lower it
const float RAISE_TIME = 0.5f;
const float LOWER_TIME = 0.2f;

//! The astronaut's motion, or null
CMotion* HumanMotion()
{
    CObject* human = CRobotMain::GetInstancePointer()->SearchHuman();
    return human != nullptr ? human->GetMotion() : nullptr;
}

} // namespace

CMainMovie::CMainMovie() = default;
CMainMovie::~CMainMovie() = default;

void CMainMovie::Flush()
{
    m_type = MM_NONE;
}

bool CMainMovie::Start(MainMovieType type, float time)
{
    m_progress = 0.0f;
    m_type = type;
    m_speed = 1.0f / time;

    if (type == MM_SATCOM_OPEN)
    {
        CMotion* motion = HumanMotion();
        if (motion == nullptr)
        {
            m_type = MM_NONE;  // nobody to raise the SatCom: the window opens at once
            return true;
        }
        motion->SetAction(ACTION_SATCOM, RAISE_TIME);
    }
    else if (type == MM_SATCOM_CLOSE)
    {
        if (CMotion* motion = HumanMotion())
            motion->SetAction(ACTION_NONE, LOWER_TIME);
        CRobotMain::GetInstancePointer()->GetCamera()->SetType(Gfx::CAM_TYPE_BACK);
        m_type = MM_NONE;
    }
    return true;
}

bool CMainMovie::Stop()
{
    if (m_type == MM_SATCOM_OPEN)
    {
        if (CMotion* motion = HumanMotion())
            motion->SetAction(ACTION_NONE, LOWER_TIME);
    }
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
    return true;
}

MainMovieType CMainMovie::GetType()
{
    return m_type;
}

MainMovieType CMainMovie::GetStopType()
{
    return m_stopType;
}
