// The camera flight before the SatCom window, as the controller drives it.
#pragma once

#include "common/event.h"

//! The movie that runs, or the one that ended last
enum MainMovieType
{
    MM_NONE = 0,
    MM_SATCOM_OPEN = 1,
    MM_SATCOM_CLOSE = 2,
};

/**
 * The controller's movie player. The flight itself comes with the information windows; until
 * then no movie starts, so none runs and none ends.
 */
class CMainMovie
{
public:
    CMainMovie();
    ~CMainMovie();

    //! Back to no movie (every phase change)
    void Flush();
    //! A movie runs
    bool IsExist();
    //! False in the frame where a movie ends by itself; true otherwise
    bool EventProcess(const Event& event);
    MainMovieType GetType();
    //! The movie that ended by itself last
    MainMovieType GetStopType();

private:
    MainMovieType m_type = MM_NONE;
    MainMovieType m_stopType = MM_NONE;
};
