// The shipped missions played to their end by the play-test runner: a program through the
// brain, its task, the physics and the motion to the robot's place, and the goal check that
// sees it there.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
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
        // The exercise's robot has no program of its own: it waits for the player's.
        { "train101 20", 2, "running time=20.0" },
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
    Outcome outcome = Play("-program " + (mod / "ai" / "train101.txt").string() + " train101 30");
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
    Write("levels/train101.txt", "MissionFile version=2\nBeginObject\n"
                                 "CreateObject type=PracticeBot pos=0;0 script1=\"train101.txt\" run=1\n");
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

//! The exercises and challenges of the first chapters, each won by the program the tests keep for
//! it, as a player would type it into the practice robot
class SolutionsTest : public PlayTestTest
{
protected:
    static std::string SolutionPath(const std::string& mission)
    {
        return std::string(MORVANE_TEST_SOURCE_DIR) + "/test/integration/solutions/" + mission + ".txt";
    }

    static std::string Solution(const std::string& mission)
    {
        std::ifstream in(SolutionPath(mission), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    //! Plays \a program, written into the test's folder, on \a mission for \a seconds
    Outcome PlayProgram(const std::string& mission, const std::string& program, int seconds)
    {
        Write("typed.txt", program);
        return Play("-program " + (mod / "typed.txt").string() + " " + mission + " " + std::to_string(seconds));
    }
};

TEST_F(SolutionsTest, EveryExerciseAndChallengeIsWonByItsSolution)
{
    for (const char* mission : { "train101", "train102", "train103", "train104", "train105", "defi101", "defi102" })
    {
        const Outcome outcome = Play("-program " + SolutionPath(mission) + " " + mission + " 120");
        EXPECT_EQ(outcome.exitCode, 0) << mission << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find("\nwin time="), std::string::npos) << mission << "\n" << outcome.output;
    }
}

TEST_F(SolutionsTest, AProgramThatStopsShortOrDoesNothingIsNoWin)
{
    // Each solution made wrong by one change: a checkpoint or the finish is left out
    const struct
    {
        const char* mission;
        const char* from;
        const char* to;
    } shortOnes[] = {
        { "train101", "move(10);", "move(5);" },                // stops half way to the finish
        { "train102", "\tside = side + 4;\n\tmove(side);\n}", "}" }, // the spiral's last side left out
        { "train103", "step < 5", "step < 4" },                  // one step of the stairs short
        { "train104", "leg < 6", "leg < 5" },                    // the last leg left out
        { "train105", "\tSquare(14);\n", "" },                   // the largest square left out
        { "defi101", "side < 8", "side < 7" },                   // one side of the octagon short
        { "defi102", "row <= 1", "row <= 0" },                   // the last row of the grid left out
    };
    for (const auto& c : shortOnes)
    {
        std::string program = Solution(c.mission);
        const std::size_t at = program.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.mission << ": the solution has no \"" << c.from << "\"";
        program.replace(at, std::string(c.from).size(), c.to);
        const Outcome outcome = PlayProgram(c.mission, program, 90);
        EXPECT_EQ(outcome.exitCode, 2) << c.mission << "\n" << program << outcome.output;
    }

    // A program that does nothing leaves the exercise running; on the challenge that asks for
    // the word "for" it is refused before it runs.
    const std::string nothing = "extern void object::Nothing()\n{\n}\n";
    for (const char* mission : { "train101", "train102", "train103", "train104", "train105", "defi102" })
        EXPECT_EQ(PlayProgram(mission, nothing, 30).exitCode, 2) << mission;
    const Outcome refused = PlayProgram("defi101", nothing, 30);
    EXPECT_EQ(refused.exitCode, 3) << refused.output;
}

TEST_F(SolutionsTest, AChallengeRefusesAProgramThatBreaksItsWordRules)
{
    // Programs that would win, but with the words the challenges forbid or without the one
    // they ask for
    const struct
    {
        const char* mission;
        const char* program;
        const char* told;
    } cases[] = {
        { "defi101",
          "extern void object::Octagon()\n{\n\tint side = 0;\n\twhile (side < 8)\n\t{\n\t\tmove(10);\n\t\tturn(45);"
          "\n\t\tside++;\n\t}\n}\n",
          "\"for\" missing in this exercise" },
        { "defi102",
          "extern void object::Grid()\n{\n\tgoto(space());\n\tmove(10);\n}\n",
          "Do not use in this exercise" },
        { "defi102",
          "extern void object::Grid()\n{\n\tturn(90);\n}\n",
          "Do not use in this exercise" },
    };
    for (const auto& c : cases)
    {
        const Outcome outcome = PlayProgram(c.mission, c.program, 60);
        EXPECT_EQ(outcome.exitCode, 3) << c.mission << "\n" << c.program << outcome.output;
        EXPECT_NE(outcome.output.find(c.told), std::string::npos) << c.mission << "\n" << outcome.output;
    }
}

} // namespace
