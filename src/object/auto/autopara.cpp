// The lightning conductor's automation.
#include "object/auto/autopara.h"

CAutoPara::CAutoPara(CObject* object) : CAuto(object)
{
    Init();
}

CAutoPara::~CAutoPara() = default;

void CAutoPara::Init()
{
    m_time = 0.0f;
    m_phase = 1;
    m_progress = 0.0f;
    m_speed = 1.0f;
    CAuto::Init();
}

void CAutoPara::StartLightning()
{
    m_phase = 2;
    m_progress = 0.0f;
    m_speed = 0.5f;
}
