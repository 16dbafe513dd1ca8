// The brain's program slots: files, the run step, starting and stopping, the solution, the virus
// and the slot numbers and names that come from scene files and saved games.
#include "brain_fixture.h"

#include "app/pausemanager.h"
#include "graphics/engine/engine.h"
#include "script/script.h"
#include "ui/list.h"

#include <cstdlib>
#include <memory>

namespace
{

// Adds nothing to BrainTest and just gives these tests a suite of their own.
class BrainProgramTest : public BrainTest
{
};

//! A program file in the editor's format: CR LF line ends, tab indentation
std::string ProgramFile(int n)
{
    // The number is in the function's name and in its body, so two slots exchanged by mistake
    // would differ in their bytes.
    return "extern void object::Program" + std::to_string(n) + "()\r\n{\r\n\tint n = " + std::to_string(n) +
           ";\r\n\tif (n == 0)\r\n\t{\r\n\t\tn = 1;\r\n\t}\r\n}\r\n";
}

// Fills the brain from one set of files and writes another, so line ends and tabs have to survive
// the way in and out.
TEST_F(BrainProgramTest, TenSlotsAreReadAndWrittenAsFiles)
{
    CObject* robot = Create(OBJECT_WHEELEDGRABBER);
    CBrain* brain = robot->GetBrain();
    boost::filesystem::path in = Folder();
    boost::filesystem::path out = Folder();

    for (int i = 0; i < BRAIN_MAX_PROGRAMS; ++i)
    {
        // Binary mode keeps CR LF as it is. In text mode Windows would write another CR before
        // each LF, and the comparison below would fail.
        std::ofstream((in / ("p" + std::to_string(i) + ".txt")).string(), std::ios::binary) << ProgramFile(i);
        ASSERT_TRUE(brain->ReadProgramFile(i, (in / ("p" + std::to_string(i) + ".txt")).string()));
        EXPECT_TRUE(brain->GetCompile(i)) << i;
    }
    // With every slot filled the search for a free one has nothing to return but -1.
    EXPECT_EQ(brain->FreeProgram(), -1);

    for (int i = 0; i < BRAIN_MAX_PROGRAMS; ++i)
    {
        boost::filesystem::path file = out / ("p" + std::to_string(i) + ".txt");
        ASSERT_TRUE(brain->WriteProgram(i, file.string().c_str()));
        EXPECT_EQ(ReadFile(file), ProgramFile(i)) << "slot " << i << " comes back byte for byte";
    }
}

TEST_F(BrainProgramTest, FailedFileOperationsLeaveTheSlotEmpty)
{
    CObject* robot = Create(OBJECT_WHEELEDGRABBER);
    CBrain* brain = robot->GetBrain();
    boost::filesystem::path dir = Folder();

    EXPECT_FALSE(brain->ReadProgramFile(4, (dir / "missing.txt").string()));
    EXPECT_FALSE(brain->ProgramExist(4));

    // An empty slot has nothing to write: a file of an earlier game is removed.
    boost::filesystem::path stale = dir / "stale.txt";
    // The file has to exist beforehand, or its absence after the write would prove nothing.
    std::ofstream(stale.string()) << ProgramFile(1);
    EXPECT_FALSE(brain->WriteProgram(5, stale.string().c_str()));
    EXPECT_FALSE(brain->ProgramExist(5));
    EXPECT_FALSE(boost::filesystem::exists(stale));

    // A file that does not compile is still read: the player sees the error in the editor.
    boost::filesystem::path broken = dir / "broken.txt";
    std::ofstream(broken.string()) << "extern void object::Broken() { int n = ; }";
    // The result tells whether the file was read, not whether it compiles. GetCompile() answers
    // the second question, so callers need both.
    EXPECT_TRUE(brain->ReadProgramFile(6, broken.string()));
    EXPECT_TRUE(brain->ProgramExist(6));
    EXPECT_FALSE(brain->GetCompile(6));
}

TEST_F(BrainProgramTest, AProgramWhoseFileCannotBeWrittenStaysInItsSlot)
{
    CObject* robot = Create(OBJECT_WHEELEDGRABBER);
    CBrain* brain = robot->GetBrain();
    ASSERT_TRUE(brain->SendProgram(2, Counter().c_str()));
    // The folder in the middle is never created, so the file cannot be opened for writing.
    boost::filesystem::path nowhere = Folder() / "no-such-folder" / "p2.txt";

    f.LogText();
    EXPECT_FALSE(brain->WriteProgram(2, nowhere.string().c_str())) << "the failure is reported";
    EXPECT_NE(f.LogText().find("Unable to write the program"), std::string::npos);
    EXPECT_TRUE(brain->ProgramExist(2));
    // Running the slot proves more than ProgramExist() does: the script itself is whole after the
    // failed write.
    brain->RunProgram(2);
    EXPECT_TRUE(brain->IsProgram()) << "the program is still there to run";

    // False again, but this slot is empty. The result alone does not separate an empty slot from a
    // failed write.
    EXPECT_FALSE(brain->WriteProgram(3, nowhere.string().c_str()));
    EXPECT_FALSE(brain->ProgramExist(3)) << "an empty slot stays empty";
}

// The program prints once for each step it gets, so Printed() counts the steps. The count goes 3,
// 3, 4, 4, 5 over the phases of the test.
TEST_F(BrainProgramTest, TheRunningSlotStepsOncePerFrameWhileNoPanelTaskRuns)
{
    CObject* robot = Create(OBJECT_WHEELEDGRABBER);
    CBrain* brain = robot->GetBrain();
    ASSERT_TRUE(brain->SendProgram(2, Counter().c_str()));
    brain->RunProgram(2);
    ASSERT_EQ(brain->GetProgram(), 2);

    for (int i = 0; i < 3; ++i)
        brain->EventFrame(Frame());
    EXPECT_EQ(Printed(), 3);

    // A task started this way is the panel's and not the program's own, so it holds the program
    // back while it lasts.
    ASSERT_EQ(brain->StartTaskSearch(), ERR_OK);
    for (int i = 0; i < 3; ++i)
        brain->EventFrame(Frame());
    EXPECT_EQ(Printed(), 3) << "the program waits for the panel's task";

    // The end of the task and the program's next step fall into the same frame, so no frame is
    // lost between them.
    taskEnded = true;
    brain->EventFrame(Frame());
    EXPECT_FALSE(brain->IsBusy());
    EXPECT_EQ(Printed(), 4) << "in the frame the task is found ended";

    CPauseManager::GetInstancePointer()->SetPause(PAUSE_USER);
    brain->EventFrame(Frame());
    // Cleared before the robot is made inactive, so that each of the two conditions has to stop
    // the program by itself.
    CPauseManager::GetInstancePointer()->ClearPause();
    robot->SetActivity(false);
    brain->EventFrame(Frame());
    robot->SetActivity(true);
    EXPECT_EQ(Printed(), 4) << "neither paused nor inactive";

    brain->EventFrame(Frame());
    EXPECT_EQ(Printed(), 5);
}

TEST_F(BrainProgramTest, AProgramThatEndsStopsItsRobot)
{
    CObject* robot = Create(OBJECT_WHEELEDGRABBER);
    CBrain* brain = robot->GetBrain();
    ASSERT_TRUE(brain->SendProgram(0, "extern void object::Once() { print(1); }"));
    brain->RunProgram(0);
    // Set after the start and before the frame, so the zeros below must come from the frame in
    // which the program ends.
    robot->GetPhysics()->SetMotorSpeed(Math::Vector(1.0f, 0.5f, -1.0f));

    brain->EventFrame(Frame());
    EXPECT_EQ(Printed(), 1);
    EXPECT_FALSE(brain->IsProgram());
    Math::Vector motor = robot->GetPhysics()->GetMotorSpeed();
    EXPECT_EQ(motor.x, 0.0f);
    EXPECT_EQ(motor.y, 0.0f);
    EXPECT_EQ(motor.z, 0.0f);
}

TEST_F(BrainProgramTest, AProgramDroppedWhileItsCallRunsAbortsTheCallsTask)
{
    CObject* robot = Create(OBJECT_WHEELEDGRABBER);
    CBrain* brain = robot->GetBrain();
    // The move goes on past the frame that starts it, so the program is still inside this call
    // when its slot is emptied.
    ASSERT_TRUE(brain->SendProgram(0, "extern void object::Go() { move(10); }"));
    brain->RunProgram(0);
    brain->EventFrame(Frame());
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].kind, TASK_ADVANCE);
    EXPECT_EQ(TestTask::aborts, 0);

    // A file that cannot be read leaves the slot empty: the program goes, and its task with it.
    EXPECT_FALSE(brain->ReadProgramFile(0, (Folder() / "missing.txt").string()));
    EXPECT_FALSE(brain->ProgramExist(0));
    EXPECT_EQ(TestTask::aborts, 1) << "the task gives back what it took before it goes";
    // One more frame after the program and its task are gone: the brain must not reach for either
    // of them.
    brain->EventFrame(Frame());
}

TEST_F(BrainProgramTest, ProgramsThatCannotStartLeaveTheBrainIdle)
{
    const struct
    {
        const char* name;
        const char* text;
    } cases[] = {
        { "does not compile", "extern void object::Broken() { int n = ; }" },
        { "no extern function", "void Helper() { }" },
        { "only blanks", "  \n\n " },
    };
    // A new robot for each case, so no slot or running program is left over from the one before.
    for (const auto& c : cases)
    {
        CObject* robot = Create(OBJECT_WHEELEDGRABBER);
        CBrain* brain = robot->GetBrain();
        brain->SendProgram(0, c.text);
        brain->RunProgram(0);
        EXPECT_FALSE(brain->IsProgram()) << c.name;
    }
}

TEST_F(BrainProgramTest, AProgramWithALongNameRunsThoughItsTitleIsCut)
{
    CObject* robot = Create(OBJECT_WHEELEDGRABBER);
    CBrain* brain = robot->GetBrain();
    brain->SendProgram(0, "extern void object::ANameOfTwentyTwoChars() { print(1); }");
    // Selected before the start, because the list that shows the title belongs to the panel.
    ASSERT_TRUE(f.main->SelectObject(robot, false));
    brain->RunProgram(0);
    ASSERT_TRUE(brain->IsProgram());
    brain->EventFrame(Frame());
    EXPECT_EQ(Printed(), 1);

    ASSERT_NE(Panel(), nullptr);
    Ui::CList* list = static_cast<Ui::CList*>(Panel()->SearchControl(EVENT_OBJECT_PROGLIST));
    ASSERT_NE(list, nullptr);
    // The title keeps the first 20 characters of the name and adds three dots. The cut concerns
    // the display; the program above ran under its full name.
    EXPECT_STREQ(list->GetItemName(0), "1: ANameOfTwentyTwoChar...");
}

TEST_F(BrainProgramTest, TheSolutionGoesIntoTheFirstFreeSlotUnlessThePlayerHasIt)
{
    CObject* robot = Create(OBJECT_WHEELEDGRABBER);
    CBrain* brain = robot->GetBrain();
    boost::filesystem::path programs = f.AddDataFolder() / "ai";
    boost::filesystem::create_directories(programs);
    std::ofstream((programs / "soluce.txt").string(), std::ios::binary) << ProgramFile(7);
    std::ofstream((programs / "other.txt").string(), std::ios::binary) << ProgramFile(8);

    // Takes slot 0, so the first free slot for the solution is 1. This text differs from the
    // solution and does not count as a copy of it.
    brain->SendProgram(0, "extern void object::Mine() { }");
    EXPECT_TRUE(brain->ReadSoluce("soluce.txt"));
    EXPECT_TRUE(brain->GetCompile(1));

    // A second copy of the same text is refused and its slot emptied again.
    EXPECT_FALSE(brain->ReadSoluce("soluce.txt"));
    EXPECT_FALSE(brain->ProgramExist(2));

    // A solution's name comes from the scene: it names a file of the programs' folder only.
    EXPECT_FALSE(brain->ReadSoluce((programs / "other.txt").string().c_str()));
    EXPECT_FALSE(brain->ProgramExist(2));

    // Together with slots 0 and 1 this fills all ten. The plain name below is a valid one and its
    // text is new, so the lack of a free slot is what refuses it.
    for (int i = 2; i < BRAIN_MAX_PROGRAMS; ++i)
        brain->SendProgram(i, ("extern void object::P" + std::to_string(i) + "() { }").c_str());
    EXPECT_FALSE(brain->ReadSoluce("other.txt")) << "all ten slots are used";
}

TEST_F(BrainProgramTest, AVirusInfectsAProgramThatHasOneOfItsWords)
{
    CObject* robot = Create(OBJECT_WHEELEDGRABBER);
    CBrain* brain = robot->GetBrain();
    EXPECT_FALSE(brain->IntroduceVirus()) << "no program to infect";
    EXPECT_FALSE(brain->GetActiveVirus());

    // The only candidate word of the text is "==", which becomes "!=" in every slot it may hit.
    const char* text = "extern void object::V() { int a = 1; if (a == 1) { print(1); } }";
    // The same text in all slots makes the result independent of which slot the virus picks.
    for (int i = 0; i < BRAIN_MAX_PROGRAMS; ++i)
        brain->SendProgram(i, text);
    ASSERT_TRUE(brain->IntroduceVirus());
    EXPECT_TRUE(brain->GetActiveVirus());

    int infected = 0;
    for (int i = 0; i < BRAIN_MAX_PROGRAMS; ++i)
    {
        boost::filesystem::path file = Folder() / "v.txt";
        // The changed text is read through a file written from the slot, and "a != 1" occurs in it
        // just when the slot was hit.
        brain->WriteProgram(i, file.string().c_str());
        std::string written = ReadFile(file);
        infected += written.find("a != 1") != std::string::npos ? 1 : 0;
    }
    // One call changes one slot and leaves the other nine as they were.
    EXPECT_EQ(infected, 1);

    // Switching the virus off at the brain must also clear the mode of the robot itself.
    brain->SetActiveVirus(false);
    EXPECT_FALSE(robot->GetVirusMode());
}

TEST_F(BrainProgramTest, TheVirusHitsAnyPlaceOfItsWord)
{
    // Three places of "==", the first behind a long comment; no other word of the virus.
    const std::string head = "extern void object::V()\n{\n\t// " + std::string(150, 'x') + "\n\tint a = 1;\n";
    const std::string tests[3] = { "\tif (a == 1) { a = 2; }\n", "\tif (a == 2) { a = 3; }\n",
                                   "\tif (a == 3) { a = 4; }\n" };
    // Builds the program with the test of the given index turned into "!=". With -1 no index
    // matches and the text stays free of the virus.
    auto text = [&](int infected) {
        std::string body = head;
        for (int i = 0; i < 3; ++i)
        {
            std::string line = tests[i];
            if (i == infected)
                line.replace(line.find("=="), 2, "!=");
            body += line;
        }
        return body + "}\n";
    };

    CObject* robot = Create(OBJECT_WHEELEDGRABBER);
    CTaskManager* slot = nullptr;
    std::vector<std::unique_ptr<CScript>> variants;
    // One variant for each place the virus can hit. Comparing with them tells which place it was.
    for (int i = 0; i < 3; ++i)
    {
        variants.emplace_back(new CScript(robot, &slot));
        variants.back()->SendScript(text(i).c_str());
    }
    int hits[3] = { 0, 0, 0 };
    // Fixed seeds make the run repeatable on a given platform, so the test does not pass or fail
    // by chance.
    for (unsigned seed = 1; seed <= 40; ++seed)
    {
        std::srand(seed);
        // A new script for each seed, since the one before has already been changed.
        CScript program(robot, &slot);
        program.SendScript(text(-1).c_str());
        ASSERT_TRUE(program.IntroduceVirus());
        for (int i = 0; i < 3; ++i)
            hits[i] += program.Compare(variants[i].get()) ? 1 : 0;
    }
    // Each of the 40 infected programs must equal exactly one variant. A program changed in two
    // places, or in none, would match no variant and lower the sum.
    EXPECT_EQ(hits[0] + hits[1] + hits[2], 40);
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(hits[i], 0) << "place " << i << " of the word is never hit";
}

TEST_F(BrainProgramTest, SlotNumbersFromOutsideAreChecked)
{
    CObject* robot = Create(OBJECT_WHEELEDGRABBER);
    CBrain* brain = robot->GetBrain();
    brain->SendProgram(0, Counter().c_str());

    // A value below -1, the first number past the last slot, and one far outside. -1 itself is
    // left out because it stands for no slot.
    for (int slot : { -2, 10, 32767 })
    {
        brain->SetScriptRun(slot);
        EXPECT_EQ(brain->GetScriptRun(), -1) << slot;
        brain->RunProgram(slot);
        EXPECT_FALSE(brain->IsProgram()) << slot;
        EXPECT_FALSE(brain->ProgramExist(slot));
        EXPECT_FALSE(brain->SendProgram(slot, Counter().c_str()));
    }
    // The last valid slot, so the check is not one too strict.
    brain->SetScriptRun(9);
    EXPECT_EQ(brain->GetScriptRun(), 9);
    // The message counts from 1 as the player's list does, so slot 10 is reported as 11.
    EXPECT_NE(f.LogText().find("Program slot 11 to run does not exist"), std::string::npos);

    const struct
    {
        const char* line;
        int resetRun;
    } saved[] = {
        { "resetCap=1 resetRun=3", 3 },
        { "resetCap=1 resetRun=-1", -1 },
        { "resetCap=1 resetRun=10", -1 },
        { "resetCap=1 resetRun=-7", -1 },
        { "resetCap=1 resetRun=2000000000", -1 },
    };
    // Saved numbers outside 0 to 9 become -1, which means that no program runs after a reset.
    for (const auto& s : saved)
    {
        robot->Read(s.line);
        EXPECT_EQ(robot->GetResetRun(), s.resetRun) << s.line;
    }
}

TEST_F(BrainProgramTest, ProgramNamesOfScenesAreKeptWholeAndStayInTheirFolder)
{
    CBrain* brain = Create(OBJECT_WHEELEDGRABBER)->GetBrain();
    // Long enough to show a name cut off by a short buffer, and free of path characters, so it
    // must come back unchanged.
    std::string longName(200, 'n');
    brain->SetScriptName(3, longName.c_str());
    EXPECT_EQ(brain->GetScriptName(3), longName);
    brain->SetSoluceName(longName.c_str());
    EXPECT_EQ(brain->GetSoluceName(), longName);

    // A way up, an absolute path and a subfolder written with a backslash, which is refused
    // whether or not the platform takes it for a separator.
    for (const char* name : { "../../secret.txt", "/etc/passwd", "sub\\file.txt" })
    {
        brain->SetScriptName(3, name);
        // The slot held the long name before, so a refused name clears the entry and does not
        // leave the old one in place.
        EXPECT_STREQ(brain->GetScriptName(3), "") << name;
        brain->SetSoluceName(name);
        EXPECT_STREQ(brain->GetSoluceName(), "") << name;
    }
    // A slot outside the range gives an empty string and not a null pointer, which EXPECT_STREQ
    // would tell apart.
    EXPECT_STREQ(brain->GetScriptName(10), "");
}

} // namespace
