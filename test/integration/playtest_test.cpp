// The shipped missions played to their end by the play-test runner: a program through the
// brain, its task, the physics and the motion to the robot's place, and the goal check that
// sees it there.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace
{

namespace fs = boost::filesystem;

struct Outcome
{
    int exitCode = -1;
    std::string output;   // its one line and its log
};

class PlayTestTest : public ::testing::Test
{
protected:
    PlayTestTest() { fs::create_directories(mod / "ai"); fs::create_directories(mod / "levels"); }
    ~PlayTestTest() override { fs::remove_all(mod); }

    //! Runs the runner on \a args
    static Outcome Play(const std::string& args)
    {
        const std::string command = std::string(MORVANE_TEST_BINARY_DIR) + "/morvane-playtest " + args + " 2>&1";
        Outcome outcome;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr)
            return outcome;
        char buffer[4096];
        while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr)
            outcome.output += buffer;
        const int status = pclose(pipe);
        if (WIFEXITED(status))
            outcome.exitCode = WEXITSTATUS(status);
        return outcome;
    }

    std::string WithMod(const std::string& args) { return "-mod " + mod.string() + " " + args; }

    void Write(const std::string& relative, const std::string& text)
    {
        std::ofstream((mod / relative).string(), std::ios::binary) << text;
    }

    fs::path mod = fs::path(::testing::TempDir()) / fs::unique_path("playtest-mod-%%%%-%%%%");
};

TEST_F(PlayTestTest, TheShippedProgramsWinTheirMissions)
{
    const struct
    {
        const char* args;
        int exitCode;
        const char* end;
    } cases[] = {
        // The practice robot drives 80 m and 40 m into the zone: won at the check after it
        // arrives and the countdown of 2 s.
        { "train101 60", 0, "win" },
        // The grabber carries the titanium over to the store.
        { "scene101 120", 0, "win" },
        // A free game has no end.
        { "free101 60", 2, "running time=60.03 frames=1801" },
    };
    for (const auto& c : cases)
    {
        const Outcome outcome = Play(c.args);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.args << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find(c.end), std::string::npos) << c.args << "\n" << outcome.output;
        EXPECT_EQ(outcome.output.find("[ERROR]"), std::string::npos) << c.args << "\n" << outcome.output;
    }
}

TEST_F(PlayTestTest, AGrabbersProgramTurnsTitaniumOreIntoANewRobot)
{
    // The robot programs' fixture: its grabber finds titanium ore by radar, has the converter
    // make titanium of it and the bot factory the wheeled shooter the goal asks for.
    const std::string fixture = MORVANE_TEST_SOURCE_DIR "/test/playtest/orerobot";
    Outcome outcome = Play("-mod " + fixture + " defi901 240");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_NE(outcome.output.find("win time="), std::string::npos) << outcome.output;
    EXPECT_EQ(outcome.output.find("[ERROR]"), std::string::npos) << outcome.output;

    // The same scene with a program that stops at the titanium never ends.
    fs::copy_file(fixture + "/levels/defi901.txt", mod / "levels" / "defi901.txt");
    Write("ai/orerobot.txt", "extern void object::Refine()\n{\n\tobject ore = radar(TitaniumOre);\n"
                             "\tgoto(ore.position);\n\tgrab();\n\tobject converter = radar(Converter);\n"
                             "\tgoto(converter.position);\n\tdrop();\n}\n");
    outcome = Play(WithMod("defi901 90"));
    EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
}

TEST_F(PlayTestTest, AProgramEndsTheMissionByItsControllerOrByAMessageAGoalWaitsFor)
{
    const struct
    {
        const char* scene;
        const char* program;
        int exitCode;
    } cases[] = {
        // The mission controller's program decides the end
        { "MissionController script=\"end.txt\"\n", "endmission(ResultWin, 1);", 0 },
        { "MissionController script=\"end.txt\"\n", "endmission(ResultLost, 1);", 1 },
        // Only the controller's: another robot's call is not heard
        { "", "endmission(ResultWin, 1);", 2 },
        // A goal that waits for a message is met by exactly that text
        { "EndMissionTake message=\"All done\"\n", "message(\"All done\", DisplayInfo);", 0 },
        { "EndMissionTake message=\"All done\"\n", "message(\"All done!\");", 2 },
    };
    // Beside the controller, a robot runs the program; five titanium, a goal never met
    const std::string robot = "CreateObject type=PracticeBot pos=0;0 script1=\"end.txt\" run=1\n"
                              "EndMissionTake type=Titanium min=5\n";
    for (const auto& c : cases)
    {
        const std::string scene = std::string(c.scene).rfind("MissionController", 0) == 0 ? c.scene : robot + c.scene;
        Write("levels/train101.txt", "MissionFile version=2\nBeginObject\n" + scene);
        Write("ai/end.txt", std::string("extern void object::End()\n{\n\t") + c.program + "\n}\n");
        const Outcome outcome = Play(WithMod("train101 10"));
        EXPECT_EQ(outcome.exitCode, c.exitCode) << scene << c.program << "\n" << outcome.output;
    }
}

TEST_F(PlayTestTest, AWrongProgramOrALostMissionIsNoWin)
{
    // Turned the wrong way, the robot ends beside the zone.
    Write("ai/train101.txt", "extern void object::Drive()\n{\n\tmove(20);\n\tturn(-90);\n\tmove(10);\n}\n");
    Outcome outcome = Play(WithMod("train101 30"));
    EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
    EXPECT_NE(outcome.output.find("running time=30.03 frames=901\n"), std::string::npos) << outcome.output;

    // A robot that must not leave its start does.
    Write("levels/train101.txt", "MissionFile version=2\n"
                                 "BeginObject\n"
                                 "CreateObject type=PracticeBot pos=-10;-5 script1=\"train101.txt\" run=1\n"
                                 "EndMissionTake type=PracticeBot pos=-10;-5 dist=2 lost=0\n");
    outcome = Play(WithMod("train101 30"));
    EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
    EXPECT_NE(outcome.output.find("lost time="), std::string::npos) << outcome.output;
}

TEST_F(PlayTestTest, ErrorsEndWithThree)
{
    Write("ai/train101.txt", "extern void object::Drive()\n{\n\tmove(20)\n}\n");
    const struct
    {
        std::string args;
        const char* told;
    } cases[] = {
        { WithMod("train101 30"), "[ERROR]: Script \"train101.txt\" does not compile" },
        { "scene199 30", "[ERROR]: Unable to open scene file" },
        { "scenne101 30", "'scenne101' is no mission's name" },
        { "train101", "usage: morvane-playtest" },
        { "train101 -5", "usage: morvane-playtest" },
        { "-datadir x train101 5", "usage: morvane-playtest" },
    };
    for (const auto& c : cases)
    {
        const Outcome outcome = Play(c.args);
        EXPECT_EQ(outcome.exitCode, 3) << c.args << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find(c.told), std::string::npos) << c.args << "\n" << outcome.output;
    }
}

} // namespace
