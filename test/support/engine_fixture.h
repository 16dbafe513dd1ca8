// The engine for tests, on light-weight real instances of what it fetches: the logger, the
// platform utilities with a clock the test sets, the application object (constructed only: no
// window, no start-up), the mission controller, and a device the test chooses.
#pragma once

#include "app/app.h"
#include "app/fake_system.h"
#include "app/gamedata.h"
#include "common/logger.h"
#include "graphics/core/recording_device.h"
#include "graphics/engine/engine.h"
#include "graphics/opengl/gldevice.h"
#include "level/robotmain.h"
#include "screen/displaytext.h"
#include "ui/interface.h"
#include "ui/window.h"

#include "app/private_settings.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

//! Opens the application's members that the engine reads
class CEngineTestApplication : public CApplication
{
public:
    using CApplication::m_deviceConfig;
    using CApplication::m_mousePos;
    using CApplication::m_mouseMode;
    using CApplication::m_relTime;
    using CApplication::m_absTime;
    using CApplication::m_sound;
    using CApplication::m_language;
    using CApplication::m_sceneTest;
};

/**
 * Everything the engine fetches, made in the order the program makes it. The data directory is
 * the build tree's (fonts and generated data); a test that needs files of its own adds a
 * folder of them as a mod with AddDataFolder. The log goes to a file of the process, read back
 * by LogText.
 */
struct EngineServices
{
    PrivateSettings settings;  // first: the application writes its settings as it goes
    CLogger logger;
    CFakeSystemUtils system;
    CEngineTestApplication app;
    std::unique_ptr<CRobotMain> main;  // made after the engine and deleted before it, as in the program
    std::string logPath = ::testing::TempDir() + "engine_test." + std::to_string(getpid()) + ".log";

    //! The build tree's data directory: fonts and the generated data set
    static constexpr const char* BUILD_DATA_DIR = MORVANE_TEST_BINARY_DIR "/data";

    explicit EngineServices(Math::IntPoint windowSize = Math::IntPoint(800, 600),
                            const std::string& dataDir = BUILD_DATA_DIR)
    {
        app.m_deviceConfig.size = windowSize;
        GetGameData()->SetDataDir(dataDir);
        logger.SetOutputFile(logPath);
    }

    ~EngineServices()
    {
        logger.Close();
        std::remove(logPath.c_str());
        for (const auto& dir : m_dataFolders)
            boost::filesystem::remove_all(dir);
    }

    EngineServices(const EngineServices&) = delete;
    EngineServices& operator=(const EngineServices&) = delete;

    //! A fresh folder searched before the data directory; files go into its subfolders
    //! ("textures", "fonts" ...)
    boost::filesystem::path AddDataFolder()
    {
        boost::filesystem::path dir = boost::filesystem::path(::testing::TempDir()) /
                                      boost::filesystem::unique_path("engine-data-%%%%-%%%%-%%%%");
        boost::filesystem::create_directories(dir / "textures");
        GetGameData()->AddMod(dir.string());
        m_dataFolders.push_back(dir);
        return dir;
    }

    //! The mission controller, once the engine exists
    void CreateMissionController() { main.reset(new CRobotMain(&app, false)); }

    //! The texts of the message lines shown now, top first, each ended by a line feed; the
    //! lines are cleared, so the next call tells what came since
    std::string TakeMessages()
    {
        std::string text;
        auto* window = static_cast<Ui::CWindow*>(main->GetInterface()->SearchControl(EVENT_WINDOW2));
        for (int i = 0; window != nullptr && i < Ui::CDisplayText::LINE_COUNT; ++i)
        {
            if (Ui::CControl* label = window->SearchControl(static_cast<EventType>(EVENT_DT_LABEL0 + i)))
                text += label->GetName() + "\n";
        }
        main->GetDisplayText()->ClearText();
        return text;
    }

    //! Everything logged since the last call
    std::string LogText()
    {
        logger.Close();
        std::ifstream in(logPath);
        std::stringstream text;
        text << in.rdbuf();
        logger.SetOutputFile(logPath);
        return text.str();
    }

private:
    std::vector<boost::filesystem::path> m_dataFolders;  // removed with the fixture
};

/**
 * The engine on the recording device: its drawing is read back as the device calls it made.
 * Create is left to the test (it opens the fonts), so tests of tables and settings stay cheap.
 */
struct RecordingEngine : EngineServices
{
    Gfx::CRecordingDevice device;
    Gfx::CEngine engine;
    bool created = false;

    explicit RecordingEngine(Math::IntPoint windowSize = Math::IntPoint(800, 600),
                             const std::string& dataDir = BUILD_DATA_DIR)
        : EngineServices(windowSize, dataDir), device(windowSize), engine(&app)
    {
        device.Create();
        engine.SetDevice(&device);
        CreateMissionController();
    }

    ~RecordingEngine()
    {
        main.reset();
        if (created)
            engine.Destroy();
    }

    //! Creates the engine with its companions; false when it fails
    bool Create()
    {
        created = engine.Create();
        return created;
    }
};

/**
 * The engine on the OpenGL device, for tests that look at real frames. The window must be open
 * (TestGL::GLFixture) before this is constructed.
 */
struct GLEngine : EngineServices
{
    Gfx::CGLDevice device;
    Gfx::CEngine engine;
    bool created = false;

    explicit GLEngine(Gfx::VboMode vboMode = Gfx::VBO_MODE_AUTO)
        : device(Config(vboMode)), engine(&app)
    {
        engine.SetDevice(&device);
        CreateMissionController();
    }

    ~GLEngine()
    {
        main.reset();
        if (created)
            engine.Destroy();
        device.Destroy();
    }

    //! Creates the device and the engine; false when either fails
    bool Create()
    {
        created = device.Create() && engine.Create();
        return created;
    }

    static Gfx::GLDeviceConfig Config(Gfx::VboMode vboMode)
    {
        Gfx::GLDeviceConfig config;
        config.vboMode = vboMode;
        return config;
    }
};
