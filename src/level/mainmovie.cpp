// The controller's movie player, before the SatCom flight exists.
#include "level/mainmovie.h"

CMainMovie::CMainMovie() = default;
CMainMovie::~CMainMovie() = default;

void CMainMovie::Flush()
{
    m_type = MM_NONE;
}

bool CMainMovie::IsExist()
{
    return m_type != MM_NONE;
}

bool CMainMovie::EventProcess(const Event&)
{
    return true;  // no movie is started yet, so none ends
}

MainMovieType CMainMovie::GetType()
{
    return m_type;
}

MainMovieType CMainMovie::GetStopType()
{
    return m_stopType;
}
