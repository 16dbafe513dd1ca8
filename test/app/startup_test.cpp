// Start-up and shut-down: every failure of the start-up sequence, and a start with and without
// a settings file, on the dummy video driver.
#include "app_fixture.h"
#include "sdl_fixture.h"
#include "temp_dir.h"

#include "common/profile.h"
#include "level/robotmain.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <fstream>
#include <sstream>

namespace
{

//! The start-up step whose library call fails
enum FailAt
{
    FAIL_NOTHING,
    FAIL_SDL,
    FAIL_IMAGE,
    FAIL_VIDEO_INFO,
    FAIL_VIDEO_MODE,
    FAIL_DEVICE,
    FAIL_ENGINE,   // through the data: the text renderer finds no fonts
};

//! The build tree's data set, whose fonts the engine opens
const char* const FONTS_DATA_DIR = MORVANE_TEST_BINARY_DIR "/data";

//! SDL's error text of the failing call: a format would show if it were used as one
const char* const INJECTED_ERROR = "injected %s%n failure";

//! A device without OpenGL whose creation fails
class CFailingDevice : public Gfx::CRecordingDevice
{
public:
    bool Create() override { return false; }
};

class CFailingBackend : public CDummyVideoBackend
{
public:
    explicit CFailingBackend(FailAt failAt) : m_failAt(failAt) {}

    int Init(uint32_t flags) override
    {
        return m_failAt == FAIL_SDL ? -1 : CDummyVideoBackend::Init(flags);
    }
    int ImageInit(int flags) override
    {
        return m_failAt == FAIL_IMAGE ? 0 : CDummyVideoBackend::ImageInit(flags);
    }
    const SDL_VideoInfo* GetVideoInfo() override
    {
        return m_failAt == FAIL_VIDEO_INFO ? nullptr : CDummyVideoBackend::GetVideoInfo();
    }
    SDL_Surface* SetVideoMode(int width, int height, int bpp, uint32_t flags) override
    {
        lastSize = Math::IntPoint(width, height);
        lastFlags = flags;
        return m_failAt == FAIL_VIDEO_MODE ? nullptr : CDummyVideoBackend::SetVideoMode(width, height, bpp, flags);
    }
    const char* GetError() override
    {
        return m_failAt == FAIL_NOTHING ? CDummyVideoBackend::GetError() : INJECTED_ERROR;
    }
    Gfx::CDevice* CreateDevice(const Gfx::GLDeviceConfig& config) override
    {
        if (m_failAt == FAIL_DEVICE)
            return new CFailingDevice();
        return CDummyVideoBackend::CreateDevice(config);
    }

    Math::IntPoint lastSize;   // of the last video mode asked for
    uint32_t lastFlags = 0;

private:
    FailAt m_failAt;
};

class StartupTest : public ::testing::Test
{
protected:
    StartupTest()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        boost::filesystem::create_directories(data);
    }
    ~StartupTest() override
    {
        Finish();
        unsetenv("XDG_CONFIG_HOME");
    }

    //! Shuts the application down and removes it with its services
    void Finish()
    {
        if (fixture != nullptr)
            fixture->app.Destroy();
        fixture.reset();
    }

    //! Runs the start-up of a new application with \a failAt failing; the log it wrote
    std::string Start(FailAt failAt, std::vector<std::string> args = {}, bool withDataDir = true)
    {
        Finish();
        fixture.reset(new AppFixture());
        std::unique_ptr<CFailingBackend> owned(new CFailingBackend(failAt));
        backend = owned.get();
        fixture->app.SetBackend(std::move(owned));
        if (withDataDir)
            args.insert(args.begin(), { "-datadir", data.string() });
        if (failAt != FAIL_ENGINE)
            args.insert(args.begin(), { "-mod", FONTS_DATA_DIR });
        EXPECT_EQ(fixture->Parse(args), PARSE_ARGS_OK);

        testing::internal::CaptureStderr();
        created = fixture->app.Create();
        return testing::internal::GetCapturedStderr();
    }

    CApplication& App() { return fixture->app; }

    std::string SettingsFile() const { return (config / "morvane" / "morvane.ini").string(); }

    void WriteSettings(const std::string& text)
    {
        boost::filesystem::create_directories(config / "morvane");
        std::ofstream(SettingsFile()) << text;
    }

    std::string ReadSettings() const
    {
        std::ifstream file(SettingsFile());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    boost::filesystem::path root = UniqueTempDir("startup");
    boost::filesystem::path config = root / "config";
    boost::filesystem::path data = root / "data";
    std::unique_ptr<AppFixture> fixture;   // the application of the last start
    CFailingBackend* backend = nullptr;    // its entry points
    bool created = false;                  // its start-up succeeded
};

} // namespace

TEST_F(StartupTest, EveryLibraryFailureHasItsExitCodeAndMessage)
{
    const std::string error = INJECTED_ERROR;
    const std::string see = "\nPlease see the console output or log file\nto get more information on the source of error";
    const struct
    {
        const char* name;
        FailAt failAt;
        int exitCode;
        std::string message;
        bool logged;          // the message is also the log line
    } cases[] = {
        { "SDL", FAIL_SDL, 2, "SDL initialization error:\n" + error, true },
        { "image library", FAIL_IMAGE, 3, "SDL_Image initialization error:\n" + error, true },
        { "video mode", FAIL_VIDEO_MODE, 4, "SDL error while setting video mode:\n" + error, true },
        { "device", FAIL_DEVICE, 5, "Error in CDevice::Create()\n" + see, false },
        { "engine", FAIL_ENGINE, 6, "Error in CEngine::Init()\n" + see, false },
        { "video information", FAIL_VIDEO_INFO, 7, "SDL error while getting video info:\n " + error, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string log = Start(c.failAt);
        EXPECT_FALSE(created);
        testing::internal::CaptureStderr();
        App().Destroy();   // as the entry point does; harmless half way
        log += testing::internal::GetCapturedStderr();

        EXPECT_EQ(App().GetExitCode(), c.exitCode);
        EXPECT_EQ(App().GetErrorMessage(), c.message);
        EXPECT_EQ(log.find("[ERROR]: " + c.message + "\n") != std::string::npos, c.logged) << log;
        EXPECT_EQ(App().GetSound(), nullptr);
    }
}

TEST_F(StartupTest, DataDirectoryThatIsAFileFailsBeforeAnyLibrary)
{
    const boost::filesystem::path file = root / "100%s data";
    std::ofstream(file.string()) << "not a folder";
    data = file;

    const std::string log = Start(FAIL_SDL);
    EXPECT_FALSE(created);
    EXPECT_EQ(App().GetExitCode(), 1);
    EXPECT_EQ(App().GetErrorMessage(), "Could not read from data directory:\n'" + file.string() + "'\n"
              "Please check your installation, or supply a valid data directory by -datadir option.");
    EXPECT_NE(log.find("[ERROR]: Data directory '" + file.string() + "' doesn't exist or is not a directory\n"),
              std::string::npos) << log;
    EXPECT_EQ(App().GetSound(), nullptr);   // nothing after the check ran
}

TEST_F(StartupTest, WithoutSettingsFileTheDefaultsAreWritten)
{
    const std::string log = Start(FAIL_NOTHING);
    ASSERT_TRUE(created) << log;
    EXPECT_NE(log.find("[WARN]: Config not found. Default values will be used!\n"), std::string::npos);
    EXPECT_NE(log.find("[INFO]: CApplication created successfully\n"), std::string::npos);
    EXPECT_NE(App().GetSound(), nullptr);   // a null audio driver is still a sound

    const std::string settings = ReadSettings();
    EXPECT_NE(settings.find("[Edit]"), std::string::npos) << settings;
    EXPECT_NE(settings.find("FontSize=9"), std::string::npos) << settings;
    EXPECT_NE(settings.find("IOPublic=0"), std::string::npos) << settings;

    ASSERT_TRUE(CRobotMain::IsCreated());
    EXPECT_EQ(CRobotMain::GetInstance().GetPhase(), PHASE_SPLASH1);
    EXPECT_EQ(App().GetMouseMode(), MOUSE_MODE_ENGINE);
    EXPECT_EQ(backend->lastSize.x, 800);
    EXPECT_EQ(backend->lastFlags & SDL_FULLSCREEN, 0u);

    App().Destroy();
    EXPECT_FALSE(CRobotMain::IsCreated());
    EXPECT_EQ(App().GetSound(), nullptr);
}

TEST_F(StartupTest, SettingsFileKeysAreReadAndBadOnesIgnored)
{
    const std::string text = "[Language]\nLang=xx\n[Setup]\nResolution=-1\nFullscreen=2\n[Edit]\nFontSize=12\n";
    WriteSettings(text);

    const std::string log = Start(FAIL_NOTHING, { "-language", "de" });
    ASSERT_TRUE(created) << log;
    EXPECT_NE(log.find("[ERROR]: Invalid language 'xx' in ini file\n"), std::string::npos) << log;
    EXPECT_EQ(App().GetLanguage(), LANGUAGE_GERMAN);
    EXPECT_EQ(backend->lastSize.x, 800);        // a negative index is out of range
    EXPECT_EQ(backend->lastFlags & SDL_FULLSCREEN, 0u);   // only 1 means full screen
    EXPECT_EQ(log.find("Config not found"), std::string::npos);
    EXPECT_EQ(ReadSettings(), text);            // an existing file is not rewritten at start
}

TEST_F(StartupTest, SettingsDataDirectoryUnlessTheCommandLineGaveOne)
{
    WriteSettings("[Resources]\nData=" + (root / "missing").string() + "\n");

    Start(FAIL_NOTHING);
    EXPECT_TRUE(created);   // "-datadir" wins over the settings file

    Start(FAIL_NOTHING, {}, false);
    EXPECT_FALSE(created);
    EXPECT_EQ(App().GetExitCode(), 1);
    EXPECT_NE(App().GetErrorMessage().find((root / "missing").string()), std::string::npos);
}

TEST_F(StartupTest, RunSceneStartsInTheLoadingPhase)
{
    Start(FAIL_NOTHING, { "-runscene", "train101" });
    ASSERT_TRUE(created);
    EXPECT_EQ(CRobotMain::GetInstance().GetPhase(), PHASE_LOADING);
    EXPECT_EQ(App().GetMouseMode(), MOUSE_MODE_NONE);
}
