// Playing a mission of the data set frame by frame, as the main loop does, without a window: the
// play-test runner, the frame benchmark and the pictures of the levels share it.
#pragma once

#include "app/app.h"

#include <functional>
#include <string>

class CObject;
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
    //! run. Instructions the scene opens at once are read and closed, as a player closes them to
    //! begin. False for a name that is no mission's.
    bool Start(const std::string& mission);
    //! The mission's robot takes \a text as its first program and starts it, as a player types
    //! it into the editor and starts it: the selected robot, or when the scene selects the
    //! astronaut, its first robot the player may select. False, with the reason logged as an
    //! error, when there is none or the text does not compile or breaks the scene's word rules;
    //! the error's place in the text comes with it (line, column and what the place holds).
    bool RunProgram(const std::string& text);
    //! The error that stopped the program RunProgram started, as the player's message line tells
    //! it, and its place in the program; empty while it runs, after it ended well, or when its
    //! robot is gone
    std::string GetProgramError();
    //! One frame of \a rTime seconds, then the events it posted, handed on as the main loop does
    //! until one ends the mission
    SceneEnd Frame(float rTime);
    //! Frames played since the start
    int GetFrames() const { return m_frames; }

private:
    //! The robot the player programs
    CObject* MissionRobot();

    CRobotMain* m_main;
    Gfx::CEngine* m_engine;
    std::function<void(float)> m_setFrameTime;
    int m_frames = 0;
    int m_robotId = -1;  //!< the robot RunProgram programmed
    std::string m_programText;  //!< the text it was given
};
