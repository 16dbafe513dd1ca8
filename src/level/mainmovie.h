// The camera flight before the SatCom window: the astronaut raises the SatCom while the camera
// glides to a view over its shoulder.
#pragma once

#include "common/event.h"
#include "math/vector.h"

class CRobotMain;

//! The movie that runs, or the one that ended last
enum MainMovieType
{
    MM_NONE = 0,
    MM_SATCOM_OPEN = 1,
    MM_SATCOM_CLOSE = 2,
};

/**
 * The controller's movie player. The controller starts the flight when the player asks for the
 * SatCom, gives it every frame first and opens the window when the flight has ended by itself
 * (its stop type); while a movie runs, selection, highlight and most keys wait.
 */
class CMainMovie
{
public:
    CMainMovie();
    ~CMainMovie();

    //! Back to no movie (every phase change); the stop type stays
    void Flush();
    //! Starts a movie lasting \a time seconds. MM_SATCOM_OPEN without an astronaut starts none;
    //! MM_SATCOM_CLOSE only puts the astronaut and the camera back, at once. Always true.
    bool Start(MainMovieType type, float time);
    //! Ends the running movie where it is, without a stop type. Always true.
    bool Stop();
    //! A movie runs
    bool IsExist();
    //! False in the frame where a movie ends by itself; true otherwise
    bool EventProcess(const Event& event);
    MainMovieType GetType();
    //! The movie that ended by itself last
    MainMovieType GetStopType();

private:
    //! The camera follows the flight's place at eased progress \a eased (0 to 1)
    void PlaceCamera(float eased);

    CRobotMain* m_main;                 // the controller, whose camera flies (not owned)
    MainMovieType m_type = MM_NONE;
    MainMovieType m_stopType = MM_NONE;
    float m_progress = 0.0f;            // 0 to 1
    float m_speed = 0.0f;               // progress per second
    Math::Vector m_startEye;            // where the camera was when the flight began
    Math::Vector m_startLookat;
    Math::Vector m_goalEye[2];          // behind the astronaut, then over its shoulder
    Math::Vector m_goalLookat[2];       // the SatCom in its hand
};
