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
 * The controller's movie player: the astronaut raises its SatCom for a while before the help
 * browser opens, and lowers it when the browser closes. The camera's glide over the
 * astronaut's shoulder comes with the movie player's own work; so far the camera stays put.
 */
class CMainMovie
{
public:
    CMainMovie();
    ~CMainMovie();

    //! Back to no movie (every phase change)
    void Flush();
    //! Starts a movie lasting \a time seconds: the opening one needs the astronaut (without
    //! one no movie runs); the closing one lowers the SatCom at once and runs no frames
    bool Start(MainMovieType type, float time);
    //! Ends the running movie; the astronaut lowers its SatCom
    bool Stop();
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
    float m_progress = 0.0f;   // 0 to 1 through the movie
    float m_speed = 0.0f;      // progress per second
};
