// Playing a mission of the data set frame by frame, as the main loop does, without a window: the
// play-test runner, the frame benchmark and the pictures of the levels share it.
#pragma once

#include "app/app.h"

#include <functional>
#include <string>

class CRobotMain;
namespace Gfx
{
class CEngine;
}

//! The application constructed only, without a window or a settings file: its clock is what
//! the frames give it
class CScenePlayApplication : public CApplication
{
public:
    explicit CScenePlayApplication(Math::IntPoint windowSize) { m_deviceConfig.size = windowSize; }

    void SetFrameTime(float rTime)
    {
        m_relTime = rTime;
        m_absTime += rTime;
    }
};

//! How a mission stands after a frame
enum class SceneEnd
{
    Running,
    Win,
    Lost,
};

class CScenePlayer
{
public:
    //! \a setFrameTime gives the application's clock each frame's time, which the engine's frame
    //! update reads (particles, lights)
    CScenePlayer(CRobotMain* main, Gfx::CEngine* engine, std::function<void(float)> setFrameTime);

    //! Starts the mission named like "train101": its scene is read and the programs it starts
    //! run. False for a name that is no mission's.
    bool Start(const std::string& mission);
    //! One frame of \a rTime seconds, then the events it posted, handed on as the main loop does
    //! until one ends the mission
    SceneEnd Frame(float rTime);
    //! Frames played since the start
    int GetFrames() const { return m_frames; }

private:
    CRobotMain* m_main;
    Gfx::CEngine* m_engine;
    std::function<void(float)> m_setFrameTime;
    int m_frames = 0;
};
