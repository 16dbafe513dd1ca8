// A light-weight application for tests: logger, platform utilities with a settable clock, and
// the application object with its services (no window, no SDL).
#pragma once

#include "app/app.h"
#include "common/logger.h"
#include "fake_system.h"

#include <string>
#include <vector>

//! Opens the application's members to the tests that check them
class CTestApplication : public CApplication
{
public:
    using CApplication::m_debugModes;
    using CApplication::m_deviceConfig;
    using CApplication::m_dataPath;
    using CApplication::m_dataPathSet;
    using CApplication::m_langPath;
    using CApplication::m_runSceneName;
    using CApplication::m_runSceneRank;
    using CApplication::m_sceneTest;
    using CApplication::m_kmodState;
    using CApplication::m_trackedKeys;
    using CApplication::m_sound;
    using CApplication::m_robotMain;
    using CApplication::m_mousePos;
    using CApplication::m_mouseButtonsState;
    using CApplication::ProcessSystemEvents;
    using CApplication::ProcessQueuedEvents;
    using CApplication::LogEvent;
};

struct AppFixture
{
    CLogger logger;
    CFakeSystemUtils system;
    CTestApplication app;

    //! Parses a command line given without the program name
    int Parse(const std::vector<std::string>& args)
    {
        storage = args;
        storage.insert(storage.begin(), "morvane");
        argv.clear();
        for (std::string& arg : storage)
            argv.push_back(&arg[0]);
        argv.push_back(nullptr);
        return app.ParseArguments(static_cast<int>(storage.size()), argv.data());
    }

    std::vector<std::string> storage;
    std::vector<char*> argv;
};
