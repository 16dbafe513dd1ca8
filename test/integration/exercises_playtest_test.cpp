// The exercises and challenges of the first chapters played through the play-test runner as a
// player plays them: each is won by the program the tests keep for it, typed into the practice
// robot, and not by one that stops short, does nothing or breaks a challenge's word rules.
#include "playtest_run.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <fstream>
#include <iterator>
#include <string>

namespace
{

namespace fs = boost::filesystem;

using PlayTest::Outcome;
using PlayTest::Play;

class ExerciseSolutionsTest : public ::testing::Test
{
protected:
    ExerciseSolutionsTest() { fs::create_directories(folder); }
    ~ExerciseSolutionsTest() override { fs::remove_all(folder); }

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
        const fs::path path = folder / "typed.txt";
        std::ofstream(path.string(), std::ios::binary) << program;
        return Play("-program " + path.string() + " " + mission + " " + std::to_string(seconds));
    }

    fs::path folder = fs::path(::testing::TempDir()) / fs::unique_path("exercises-%%%%-%%%%");
};

TEST_F(ExerciseSolutionsTest, EveryExerciseAndChallengeIsWonByItsSolution)
{
    for (const char* mission : { "train101", "train102", "train103", "train104", "train105", "defi101", "defi102" })
    {
        const Outcome outcome = Play("-program " + SolutionPath(mission) + " " + mission + " 120");
        EXPECT_EQ(outcome.exitCode, 0) << mission << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find("\nwin time="), std::string::npos) << mission << "\n" << outcome.output;
    }
}

TEST_F(ExerciseSolutionsTest, AProgramThatStopsShortOrDoesNothingIsNoWin)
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

TEST_F(ExerciseSolutionsTest, AChallengeRefusesAProgramThatBreaksItsWordRules)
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
