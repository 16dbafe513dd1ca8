// Saved games: a mission saved, loaded and saved again, running programs that go on from where
// they were, the controller object, toys and factory robots, the player's program files after a
// load, saves cut short at every step, and hostile lines and run files.
#include "savegame_fixture.h"

#include "Tesk/TeskProgram.h"
#include "Tesk/TeskState.h"
#include "graphics/engine/lightning.h"
#include "object/task/taskmanip.h"

#include <clocale>
#include <cmath>
#include <fstream>

namespace
{

namespace fs = boost::filesystem;

//! A class with a static field, and a program that counts with it for ever
const char* const COUNT_PROGRAM = "public class Tally\n{\n    static int total = 0;\n"
                                  "    void Add()\n    {\n        total = total + 1;\n    }\n}\n\n"
                                  "extern void object::Count()\n{\n    Tally tally = new Tally();\n    int n = 0;\n"
                                  "    while (true)\n    {\n        n = n + 1;\n        tally.Add();\n    }\n}\n";
//! A program that needs the class of the other: it compiles in the pass after it
const char* const OTHER_PROGRAM = "extern void object::Other()\n{\n    Tally tally = new Tally();\n    int k = 0;\n"
                                  "    while (true)\n    {\n        k = k + 2;\n        tally.Add();\n    }\n}\n";
// The loop has no end, so the controller's program is still running whenever a save is made. That
// gives the controller a program file of its own and a running state to bring back.
const char* const CONTROL_PROGRAM = "extern void object::Control()\n{\n    int i = 0;\n    while (true)\n    {\n"
                                    "        i = i + 1;\n    }\n}\n";
// Both variables change on every turn, so a saved state holds an int and a float that tell how far
// the program has run. Nothing here depends on another program's class, so it compiles alone in
// the tests that use one or two robots.
const char* const LOOP_PROGRAM = "extern void object::Loop()\n{\n    int n = 0;\n    float f = 0.5;\n"
                                 "    while (true)\n    {\n        n = n + 1;\n        f = f * 2;\n    }\n}\n";

//! The mission of most tests. Save numbers: the astronaut 0, the shooter 1, the grabber 2, the
//! derrick 3, the controller 4 (its line comes last); definition ranks: the astronaut 0, the
//! titanium 1 (carried by the grabber, so it has no number), the shooter 2, the grabber 3.
const char* const MISSION = "MissionFile version=2\n"
                            "TerrainBlitz sleep=20 delay=3 magnetic=40\n"
                            "DoneResearch type=TRACKER\n"
                            "BeginObject\n"
                            "CreateObject type=Me pos=0;0\n"
                            "CreateObject type=Titanium pos=10;10\n"
                            "CreateObject type=TrackedShooter pos=-5;0 script1=\"other.txt\" run=1\n"
                            "CreateObject type=WheeledGrabber pos=5;0 script1=\"count.txt\" run=1\n"
                            "CreateObject type=Derrick pos=20;20\n"
                            "MissionController script=\"control.txt\"\n";

// For the tests that need the whole of MISSION: cargo, a class shared by two robots, a controller,
// several save numbers. Tests content with a smaller scene use SaveGameTest directly and read a
// mission of a line or two. Call StartMission first, since the fixture itself makes no world.
class SavedGameTest : public SaveGameTest
{
protected:
    //! The mission read, the grabber holding the titanium and its program run a few frames
    void StartMission()
    {
        // The program files must be there before the mission is read, since its lines name them.
        // The shooter's line comes before the grabber's, so other.txt is met while Tally is still
        // unknown; it compiles once count.txt has been read.
        WriteProgram("count.txt", COUNT_PROGRAM);
        WriteProgram("other.txt", OTHER_PROGRAM);
        WriteProgram("control.txt", CONTROL_PROGRAM);
        const std::string log = Read(MISSION);
        // SyntaxErrors picks the complaints out of the log of the reading. A misspelt mission line
        // would otherwise show up much later, as a missing robot.
        ASSERT_EQ(SyntaxErrors(log), std::vector<std::string>{}) << log;
        CObject* grabber = Find(OBJECT_WHEELEDGRABBER);
        ASSERT_NE(grabber, nullptr);
        // The mission only lays the titanium on the ground. Naming it as cargo and running the
        // manipulation task at once puts it into the claw, which the check of GetTruck confirms. A
        // save then has to write it as cargo and not as an object with a number.
        grabber->SetFret(Find(OBJECT_TITANIUM));
        CTaskManip(grabber).Start(TMO_AUTO, TMA_INSTANT);
        ASSERT_EQ(Find(OBJECT_TITANIUM)->GetTruck(), grabber);
        ASSERT_EQ(Find(OBJECT_TRACKEDSHOOTER)->GetBrain()->GetProgram(), 0) << "compiled in the second pass";
        // The two programs are run for different numbers of frames, 3 and 2, so they stop at
        // different points. The class's static total has then been raised by both of them.
        Step(grabber, 3);
        Step(Find(OBJECT_TRACKEDSHOOTER), 2);
    }

    std::string RunBytes(const std::string& save) { return Bytes(Folder(save) / "tesk.run"); }
};

// The first save is checked in detail as text, then loaded and saved again. Comparing the two
// saves byte by byte covers all the fields the detailed checks don't name.
TEST_F(SavedGameTest, AMissionSavedLoadedAndSavedAgainGivesTheSameFiles)
{
    StartMission();
    // With a null locale, setlocale only asks for the current one. The answer is copied into a
    // string because a later call may overwrite the buffer it points to. Saving and loading must
    // leave the number format as they found it.
    const std::string locale = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_TRUE(Save("first"));
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), locale);

    const std::string text = Bytes(Folder("first") / "data.sav");
    // The head is what stands before the first "Map". Were there no such word, find would give
    // npos, the whole text would be compared and the check would fail.
    EXPECT_EQ(text.substr(0, text.find("Map")), "Title text=\"Ann's game\"\nVersion maj=0 min=1\n"
                                                "Mission base=\"train\" rank=101\n");
    // The scene's TerrainBlitz line comes back as BlitzMode, with the same numbers in two
    // decimals: magnetic=40 is written as 40.00, so the unit scale applied on reading is taken out
    // again.
    EXPECT_NE(text.find("\nBlitzMode sleep=20.00 delay=3.00 magnetic=40.00 progress=0.00\n"), std::string::npos);
    EXPECT_NE(text.find("\nDoneResearch bits=1\n"), std::string::npos);
    // The grabber's cargo, then its cell, then the grabber itself
    const std::size_t cargo = text.find("CreateFret type=Titanium");
    // Searching from the cargo on finds the cell that goes with it, not one written for an earlier
    // robot. A missing cargo makes both positions npos and fails the first check; a missing cell
    // makes the end of its line plus one wrap to 0 and fails the second.
    const std::size_t cell = text.find("CreatePower type=PowerCell", cargo);
    EXPECT_LT(cargo, cell);
    // One past the line end after the cell is the start of the next line, which must be the
    // grabber's own. A robot's cargo and cell are written before it, so another line between them
    // would break the group.
    EXPECT_EQ(text.find('\n', cell) + 1, text.find("CreateObject type=WheeledGrabber"));
    const std::string grabberLine = text.substr(text.find("CreateObject type=WheeledGrabber"));
    EXPECT_NE(grabberLine.find(" defRank=3 "), std::string::npos) << "its rank in the scene";
    // The text taken from the grabber on runs to the end of the file, so it is cut at the first
    // line end. Otherwise a toy= of a later object would count as the grabber's. The astronaut's
    // line is cut for the same reason.
    EXPECT_EQ(grabberLine.substr(0, grabberLine.find('\n')).find(" toy="), std::string::npos);
    const std::string humanLine = text.substr(text.find("CreateObject type=Me"));
    EXPECT_NE(humanLine.substr(0, humanLine.find('\n')).find(" select=1"), std::string::npos);
    // Programs by save number; the astronaut keeps none in a save
    EXPECT_EQ(Files(Folder("first")), (std::vector<std::string>{ "data.sav", "prog0010.txt", "prog0020.txt",
                                                                   "prog0040.txt", "tesk.run" }));

    const std::string log = Load("first");
    EXPECT_EQ(log.find("[ERROR]"), std::string::npos) << log;
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), locale);
    CObject* grabber = Find(OBJECT_WHEELEDGRABBER);
    ASSERT_NE(grabber, nullptr);
    ASSERT_NE(grabber->GetFret(), nullptr);
    EXPECT_EQ(grabber->GetFret()->GetType(), OBJECT_TITANIUM);
    EXPECT_EQ(grabber->GetFret()->GetTruck(), grabber) << "the cargo is in the claw";
    ASSERT_NE(grabber->GetPower(), nullptr);
    EXPECT_EQ(grabber->GetPower()->GetTruck(), grabber);
    // GetProgram gives the slot of the running program and -1 when none runs. So 0 says that the
    // program goes on, not merely that its text was loaded.
    EXPECT_EQ(grabber->GetBrain()->GetProgram(), 0);
    EXPECT_EQ(f.main->GetSelect(), Find(OBJECT_ME));

    // No frame is run between the load and this save. A step here would move the counters and make
    // the run files differ for a good reason.
    ASSERT_TRUE(Save("again"));
    EXPECT_EQ(Bytes(Folder("again") / "data.sav"), text);
    EXPECT_EQ(RunBytes("again"), RunBytes("first")) << "every program where it was, with its variables";
    for (const char* program : { "prog0010.txt", "prog0020.txt", "prog0040.txt" })
        EXPECT_EQ(Bytes(Folder("again") / program), Bytes(Folder("first") / program)) << program;
}

// The world that was never left gives the expected result: it is saved, run four more frames and
// saved again. Each case then loads the first save, runs the same four frames and must arrive at
// the same bytes.
TEST_F(SavedGameTest, ARunningProgramGoesOnFromWhereItWas)
{
    StartMission();
    ASSERT_TRUE(Save("first"));
    // The grabber's save number, by which its record is found in the run file; it is not its
    // definition rank, which is 3.
    const int grabber = 2;
    Step(Find(OBJECT_WHEELEDGRABBER), 4);
    ASSERT_TRUE(Save("later"));
    const RunFile later = Records(RunBytes("later"));
    // Makes sure that four frames do change the record. If they didn't, the comparison in the loop
    // would hold even for a program that came back and stood still.
    ASSERT_NE(later.records.at(grabber), Records(RunBytes("first")).records.at(grabber));

    const struct
    {
        const char* name;
        bool breakShooter;   // the shooter's program no longer compiles
    } cases[] = {
        { "every program compiles", false },
        { "behind a robot whose program no longer compiles", true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case works on a fresh copy, so the program broken for one case does not reach the
        // next and the save "first" stays as it was written.
        fs::remove_all(Folder("load"));
        fs::create_directories(Folder("load"));
        for (const std::string& file : Files(Folder("first")))
            fs::copy_file(Folder("first") / file, Folder("load") / file);
        // prog0010.txt belongs to the shooter, number 1, whose record comes before the grabber's
        // in the run file. Its old state no longer fits a text that does not compile, and giving
        // it up must not shift the reading of the record behind it.
        if (c.breakShooter)
            WriteBytes(Folder("load") / "prog0010.txt", "extern void object::Other()\n{\n    int ;\n}\n");

        const std::string log = Load("load");
        // The complaint must be in the log exactly when the shooter was broken: the search's
        // result is compared with the case's flag, so a stray complaint in the other case fails
        // too.
        EXPECT_EQ(log.find("cannot be read: its program does not go on") != std::string::npos, c.breakShooter) << log;
        EXPECT_EQ(Find(OBJECT_TRACKEDSHOOTER)->GetBrain()->GetProgram(), c.breakShooter ? -1 : 0);
        // Only the grabber is stepped, as before the save "later". Stepping the shooter as well
        // would raise the shared static total and make the statics differ.
        Step(Find(OBJECT_WHEELEDGRABBER), 4);
        ASSERT_TRUE(Save("stepped"));
        const RunFile stepped = Records(RunBytes("stepped"));
        EXPECT_EQ(stepped.records.at(grabber), later.records.at(grabber)) << "the same four frames later";
        EXPECT_EQ(stepped.statics, later.statics) << "the class's static count goes on too";
    }
}

// The states to load are made by a second program object kept level with the robot's, because the
// game writes its own saves in one version. The twin's state is put behind the robot's record head
// and under file headers of several versions.
TEST_F(SaveGameTest, StatesOfEveryVersionTheLibraryReadsAreRead)
{
    WriteProgram("loop.txt", LOOP_PROGRAM);
    Read("MissionFile version=2\nBeginObject\nCreateObject type=WheeledSniffer pos=1;1 script1=\"loop.txt\" run=1\n");
    CObject* robot = Find(OBJECT_WHEELEDSNIFFER);
    ASSERT_NE(robot, nullptr);
    // A twin of the robot's program, run as far, gives its state in both versions
    TeskProgram twin(robot->GetBotVar());
    TeskStringArray externs;
    ASSERT_TRUE(twin.Compile(LOOP_PROGRAM, externs, robot));
    ASSERT_TRUE(twin.Start("Loop"));
    // The twin gets one Run for each frame of the brain, so both take their steps in turns of
    // equal number. Whether a frame of the brain does as much as this Run is settled by the
    // comparison of the two states after the save.
    for (int frame = 0; frame < 3; ++frame)
    {
        Step(robot, 1);
        twin.Run(robot, 100);
    }
    // Gives the twin's state as bytes by way of a temporary file, which goes away when it is
    // closed. The rewind is needed between writing and reading one stream. The character is kept
    // in an int so that a byte 0xFF is not taken for the end.
    auto twinState = [&twin](int version) {
        std::unique_ptr<FILE, int (*)(FILE*)> file(std::tmpfile(), &std::fclose);
        // A lambda that returns a string cannot use ASSERT_TRUE, which returns without a value.
        EXPECT_TRUE(twin.SaveState(file.get(), version));
        std::rewind(file.get());
        std::string bytes;
        for (int c; (c = std::fgetc(file.get())) != EOF;)
            bytes += static_cast<char>(c);
        return bytes;
    };
    ASSERT_TRUE(Save("first"));
    const RunFile saved = Records(Bytes(Folder("first") / "tesk.run"));
    EXPECT_EQ(saved.version, TeskProgram::GetVersion());
    const std::string head = saved.records.at(0).substr(0, 16);  // flag, slot, record version, budget, error mode
    // The cases below are built from the twin's bytes, so the test stops here if the twin and the
    // robot have drifted apart.
    ASSERT_EQ(saved.records.at(0), head + twinState(TeskStateVersion)) << "the twin is where the robot is";

    // Two versions are varied apart from each other: the one in the file's header and the one the
    // state is written in. Versions 104 and 105 are read; under header 103 or 106 the running
    // state is given up even though the state itself is one the library reads.
    const struct
    {
        const char* name;
        int32_t version;       // of the file
        std::string record;    // of the robot
        bool runs;             // its program goes on from where it was
    } cases[] = {
        { "a file and a state of version 105", 105, head + twinState(TeskStateVersion), true },
        { "a file of version 104", 104, head + twinState(TeskStateVersion), true },
        { "a state of version 104", 105, head + twinState(TeskStateVersion104), true },
        { "a file of a later interpreter", 106, head + twinState(TeskStateVersion), false },
        { "a file of an earlier one", 103, head + twinState(TeskStateVersion), false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The robot is the only numbered object of this mission, so its record has key 0. The
        // statics are kept from the real save; only the header's version and the record change
        // from case to case.
        WriteBytes(Folder("first") / "tesk.run", RunFileBytes(c.version, { { 0, c.record } }, saved.statics));
        Load("first");
        // Load deletes the world first, so the pointer from before it no longer holds and the
        // robot has to be looked up again.
        robot = Find(OBJECT_WHEELEDSNIFFER);
        ASSERT_NE(robot, nullptr);
        EXPECT_TRUE(robot->GetBrain()->GetCompile(0)) << "the program comes back in every case";
        EXPECT_EQ(robot->GetBrain()->GetProgram(), c.runs ? 0 : -1);
        if (c.runs)
        {
            ASSERT_TRUE(Save("again"));
            EXPECT_EQ(Records(Bytes(Folder("again") / "tesk.run")).records.at(0), head + twinState(TeskStateVersion));
        }
    }
}

TEST_F(SaveGameTest, AProgramOfAnySlotGoesOnInItsSlot)
{
    // The save's folder is listed once for all robots: a file of a later slot or of a robot far
    // down the lines is found in it, and a name that only begins like a program's is not read.
    const struct
    {
        // Counted from 0, as GetProgram gives it, while the mission's script and run count from 1.
        int slot;
        const char* file;
    } cases[] = {
        { 3, "prog0003.txt" },
        { 9, "prog0009.txt" },
    };
    WriteProgram("loop.txt", LOOP_PROGRAM);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        // Slot 3 is written script4= and run=4 in the mission line, and slot 9 script10= and
        // run=10. The same number names the save's folder, so the two cases don't share one.
        const std::string script = std::to_string(c.slot + 1);
        const std::string save = "slot" + script;
        f.main->DeleteAllObjects();   // the world the case before loaded
        Read("MissionFile version=2\nBeginObject\nCreateObject type=WheeledSniffer pos=1;1 script" + script +
             "=\"loop.txt\" run=" + script + "\n");
        Step(Find(OBJECT_WHEELEDSNIFFER), 2);
        ASSERT_TRUE(Save(save));
        const std::string record = Records(Bytes(Folder(save) / "tesk.run")).records.at(0);
        // The record begins with two 16-bit numbers, low byte first: the flag 1 and the slot. Slot
        // 9 gives the bytes 01 00 09 00. The length 2 is passed to the string because the literal
        // holds a zero byte, at which it would otherwise end.
        EXPECT_EQ(record.substr(0, 4), std::string("\x01\x00", 2) + static_cast<char>(c.slot) + '\0')
            << "a program runs, in its slot";
        EXPECT_EQ(Files(Folder(save)), (std::vector<std::string>{ "data.sav", c.file, "tesk.run" }));

        Load(save);
        EXPECT_EQ(Find(OBJECT_WHEELEDSNIFFER)->GetBrain()->GetProgram(), c.slot);

        // The robot as the twelfth object, its file beside a look-alike that holds no program
        const std::string text = Bytes(Folder(save) / "data.sav");
        // The robot's cell stands on the line before the robot. The new lines go in front of the
        // cell, since lines put between the two would part them.
        const std::size_t objects = text.find("CreatePower");
        std::string before;
        // Eleven titaniums take the save numbers 0 to 10 and move the robot on to 11. Their ids,
        // 50 to 60, play no part in the numbering; the order of the lines does.
        for (int n = 0; n < 11; ++n)
            before += "CreateObject type=Titanium id=" + std::to_string(50 + n) + " pos=" + std::to_string(10 + n) + ";0;10\n";
        WriteBytes(Folder(save) / "data.sav", text.substr(0, objects) + before + text.substr(objects));
        // Number 11 in three digits and then the slot: prog0113.txt for slot 3. The file has to be
        // renamed with the robot, since a program is found by these digits.
        const std::string moved = "prog011" + std::to_string(c.slot) + ".txt";
        fs::rename(Folder(save) / c.file, Folder(save) / moved);
        // For slot 3 this is prog0113.txt.old: the right name with more behind it. Its text does
        // not compile, so taking it for the program would fail the check of GetCompile.
        WriteBytes(Folder(save) / (moved + ".old"), "extern void object::Old()\n{\n    int ;\n}\n");
        RunFile run = Records(Bytes(Folder(save) / "tesk.run"));
        // The running state is found by number as well, so the record moves from key 0 to key 11.
        // Left at 0 it would belong to the first titanium.
        WriteBytes(Folder(save) / "tesk.run", RunFileBytes(run.version, { { 11, run.records.at(0) } }, run.statics));
        const std::string log = Load(save);
        EXPECT_EQ(log.find("[ERROR]"), std::string::npos) << log;
        CBrain* brain = Find(OBJECT_WHEELEDSNIFFER)->GetBrain();
        EXPECT_TRUE(brain->GetCompile(c.slot));
        EXPECT_EQ(brain->GetProgram(), c.slot);
    }
}

TEST_F(SavedGameTest, TheControllerObjectAToyAndAFactoryRobotComeBack)
{
    StartMission();
    CObject* toy = Find(OBJECT_TRACKEDSHOOTER);
    toy->SetToy(true);
    // Made during play and not by a line of the scene, so the robot has no definition rank. It is
    // written to the save like the others and must come back without a rank.
    CObject* factory = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(-20.0f, 0.0f, 0.0f), 0.0f,
                                                                          OBJECT_WHEELEDSNIFFER, 1.0f);
    ASSERT_NE(factory, nullptr);
    ASSERT_EQ(factory->GetDefRank(), -1);
    ASSERT_TRUE(Save("first"));

    Load("first");
    CObject* controller = f.main->GetControllerObject();
    ASSERT_NE(controller, nullptr) << "the goals are checked through it";
    EXPECT_EQ(controller->GetType(), OBJECT_MISSIONCONTROLLER);
    EXPECT_EQ(controller->GetBrain()->GetProgram(), 0);
    EXPECT_EQ(controller->GetMagnifyDamage(), 100.0f);
    EXPECT_TRUE(Find(OBJECT_TRACKEDSHOOTER)->GetToy()) << "a toy stays a toy";
    EXPECT_FALSE(Find(OBJECT_WHEELEDGRABBER)->GetToy());
    // The rank -1 has to survive the save as it is. Rank 0 is a real one, the astronaut's, so a
    // lost value read as 0 would tie this robot to another object's line.
    EXPECT_EQ(Find(OBJECT_WHEELEDSNIFFER)->GetDefRank(), -1);
    EXPECT_EQ(Find(OBJECT_WHEELEDGRABBER)->GetDefRank(), 3);
}

TEST_F(SavedGameTest, ARobotThatExplodesIsLeftOutAndTheNextOneKeepsItsState)
{
    StartMission();
    Find(OBJECT_TRACKEDSHOOTER)->SetExplo(true);  // number 1 while it lived
    ASSERT_TRUE(Save("first"));
    const std::string text = Bytes(Folder("first") / "data.sav");
    EXPECT_EQ(text.find("type=TrackedShooter"), std::string::npos);
    const RunFile run = Records(RunBytes("first"));
    // Numbers go to the objects that are written. Without the shooter the grabber moves from 2 to
    // 1 and the derrick from 3 to 2; the derrick runs no program and so has no record.
    EXPECT_EQ(run.records.count(2), 0u);
    ASSERT_EQ(run.records.count(1), 1u) << "the grabber takes its number";

    Load("first");
    EXPECT_EQ(Find(OBJECT_TRACKEDSHOOTER), nullptr);
    EXPECT_EQ(Find(OBJECT_WHEELEDGRABBER)->GetBrain()->GetProgram(), 0);
    ASSERT_TRUE(Save("again"));
    // Had the text left the robot out while the run file still counted it, the grabber would have
    // found no state under its new number.
    EXPECT_EQ(Records(RunBytes("again")).records.at(1), run.records.at(1)) << "from where it was";
}

TEST_F(SavedGameTest, TheRobotSelectedBeforeTheMenuIsTheOneALoadSelects)
{
    StartMission();
    CObject* grabber = Find(OBJECT_WHEELEDGRABBER);
    ASSERT_TRUE(f.main->SelectObject(grabber, false));
    f.main->StartSuspend();  // the menu over the game takes the selection away
    ASSERT_EQ(f.main->GetSelect(), nullptr);
    // Saved while the game is suspended and GetSelect gives null, as it is when the player saves
    // from the menu. The save has to know the selection from before.
    ASSERT_TRUE(Save("first"));
    f.main->StopSuspend();

    const std::string text = Bytes(Folder("first") / "data.sav");
    std::vector<std::string> selected;
    // Collects the beginning of every line that carries select=1. Comparing the whole list also
    // shows that no second object, such as the astronaut, is marked.
    for (std::size_t at = text.find(" select=1"); at != std::string::npos; at = text.find(" select=1", at + 1))
    {
        // One past the line end before the match is the start of its line. On the first line there
        // is no such end, and npos plus one wraps to 0, the start of the text.
        const std::size_t line = text.rfind('\n', at) + 1;
        selected.push_back(text.substr(line, text.find(' ', text.find("type=", line)) - line));
    }
    EXPECT_EQ(selected, std::vector<std::string>{ "CreateObject type=WheeledGrabber" });
    Load("first");
    EXPECT_EQ(f.main->GetSelect(), Find(OBJECT_WHEELEDGRABBER));
}

TEST_F(SavedGameTest, AfterALoadThePlayersProgramFilesKeepTheirRobots)
{
    StartMission();
    const char* const extra = "extern void object::Extra()\n{\n}\n";
    // Slot 1 is filled on the grabber alone among the scene's robots. That makes its file
    // t1010031.txt and the later check of slot 1 tell the robots apart.
    Find(OBJECT_WHEELEDGRABBER)->GetBrain()->SendProgram(1, extra);
    CObject* factory = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(-20.0f, 0.0f, 0.0f), 0.0f,
                                                                          OBJECT_WHEELEDSNIFFER, 1.0f);
    factory->GetBrain()->SendProgram(0, extra);
    ASSERT_TRUE(Save("first"));
    Load("first");

    // Leaving the mission writes the programs under the robots' ranks in the scene, never under
    // their numbers in the save (the shooter is number 1, the grabber number 2)
    f.main->SaveAllScript();
    // After the mission's number come the definition rank in three digits and the slot:
    // t1010031.txt is rank 3, slot 1. Under the save numbers the grabber, number 2, would have
    // been written to t1010020.txt, which is the shooter's.
    EXPECT_EQ(Files(player), (std::vector<std::string>{ "t1010020.txt", "t1010030.txt", "t1010031.txt" }))
        << "none for the astronaut, the controller and the factory's robot";
    EXPECT_NE(Bytes(player / "t1010031.txt").find("Extra"), std::string::npos);
    EXPECT_NE(Bytes(player / "t1010020.txt").find("Other"), std::string::npos);

    // A fresh start gives each robot its own
    f.main->DeleteAllObjects();
    ReadScene();
    // The mission gives the grabber only script1, so a program in slot 1 can come from the
    // player's files alone.
    EXPECT_TRUE(Find(OBJECT_WHEELEDGRABBER)->GetBrain()->GetCompile(1));
    EXPECT_FALSE(Find(OBJECT_TRACKEDSHOOTER)->GetBrain()->ProgramExist(1));
}

TEST_F(SaveGameTest, TheFreeGameResearchFileIsReadBackAndWrittenWholeOrNotAtAll)
{
    g_researchDone = 0x5;
    g_build = 0x10;
    f.main->WriteFreeParam();
    f.main->SetGamerName("Ann");  // reads the file again
    EXPECT_EQ(f.main->GetFreeResearch(), 0x5);
    EXPECT_EQ(f.main->GetFreeBuild(), 0x10);

    g_researchDone = 0x2;
    // The step fails for the named file. At the rename the new text is already written beside the
    // old one, so this is the last point where the old file can still be kept whole.
    CAtomicFile::SetFailingStep(CAtomicFile::STEP_RENAME, "research.gam");
    f.main->WriteFreeParam();
    CAtomicFile::SetFailingStep(CAtomicFile::STEP_NONE);
    // The masks are joined and not replaced: 0x5 with 0x2 gives 0x7. The file still holds the
    // values of the first writing, in decimal, so 0x10 stands there as 16.
    EXPECT_EQ(f.main->GetFreeResearch(), 0x7) << "the masks in memory grow";
    EXPECT_EQ(Bytes(player / "research.gam"), "research=5 build=16\n") << "the old file stays whole";
    EXPECT_EQ(Files(player), std::vector<std::string>{ "research.gam" });
}

// Each case makes one step of the saving fail and then checks that nothing of the attempt shows:
// the same files, the same bytes, no folder left beside the save. The later parts start from what
// a stopped save leaves on the disk.
TEST_F(SaveGameTest, ASaveCutShortAtAnyStepLeavesThePreviousOneLoadable)
{
    WriteProgram("loop.txt", LOOP_PROGRAM);
    Read("MissionFile version=2\nBeginObject\nCreateObject type=WheeledSniffer pos=1;1 script1=\"loop.txt\" run=1\n"
         "CreateObject type=Titanium pos=4;4\n");
    ASSERT_TRUE(Save("game"));
    const std::vector<std::string> files = Files(Folder("game"));
    const std::string text = Bytes(Folder("game") / "data.sav");
    const std::string state = Bytes(Folder("game") / "tesk.run");

    const struct
    {
        const char* name;
        CAtomicFile::Step fileStep;
        const char* file;
        CAtomicFolder::Step folderStep;
    } cases[] = {
        { "the text cannot be written", CAtomicFile::STEP_WRITE, "data.sav", CAtomicFolder::STEP_NONE },
        { "a program cannot be written", CAtomicFile::STEP_FLUSH, "prog0000.txt", CAtomicFolder::STEP_NONE },
        { "the run file cannot be closed", CAtomicFile::STEP_CLOSE, "tesk.run", CAtomicFolder::STEP_NONE },
        { "no folder can be made", CAtomicFile::STEP_NONE, "", CAtomicFolder::STEP_MAKE },
        { "the old save cannot be moved aside", CAtomicFile::STEP_NONE, "", CAtomicFolder::STEP_SET_ASIDE },
        { "the new save cannot take its place", CAtomicFile::STEP_NONE, "", CAtomicFolder::STEP_PLACE },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The world must differ from the saved one, or a save that went through in part could not
        // be told from the old one. Load brings the saved place back at the end of each case, so
        // the next one starts from the same state.
        Find(OBJECT_TITANIUM)->SetPosition(0, Math::Vector(40.0f, 0.0f, 40.0f));  // changed since
        CAtomicFile::SetFailingStep(c.fileStep, c.file);
        CAtomicFolder::SetFailingStep(c.folderStep);
        f.LogText();
        EXPECT_FALSE(Save("game"));
        // Put back before anything is checked or loaded, so that the failure hits the one save and
        // nothing after it.
        CAtomicFile::SetFailingStep(CAtomicFile::STEP_NONE);
        CAtomicFolder::SetFailingStep(CAtomicFolder::STEP_NONE);
        EXPECT_NE(f.LogText().find("The game is not saved into"), std::string::npos);
        EXPECT_EQ(Files(saves), std::vector<std::string>{ "game" }) << "no temporary folder is left";
        EXPECT_EQ(Files(Folder("game")), files);
        EXPECT_EQ(Bytes(Folder("game") / "data.sav"), text);
        EXPECT_EQ(Bytes(Folder("game") / "tesk.run"), state);

        Load("game");
        // The mission's pos=4 times the unit scale 4 gives 16; the place set since is 40.
        EXPECT_FLOAT_EQ(Find(OBJECT_TITANIUM)->GetPosition(0).x, 16.0f) << "the previous save";
        EXPECT_EQ(Find(OBJECT_WHEELEDSNIFFER)->GetBrain()->GetProgram(), 0);
    }

    // An old save that cannot be removed stays aside, where the list does not show it, until the
    // next save removes it
    Find(OBJECT_TITANIUM)->SetPosition(0, Math::Vector(40.0f, 0.0f, 40.0f));
    CAtomicFolder::SetFailingStep(CAtomicFolder::STEP_REMOVE);
    // The new save is already in its place when the old one is removed, so a failure there still
    // counts as a success.
    EXPECT_TRUE(Save("game"));
    CAtomicFolder::SetFailingStep(CAtomicFolder::STEP_NONE);
    EXPECT_EQ(Files(saves), (std::vector<std::string>{ "game", "game.old.tmp" }));
    EXPECT_TRUE(Save("game"));
    EXPECT_EQ(Files(saves), std::vector<std::string>{ "game" });
    Load("game");
    EXPECT_FLOAT_EQ(Find(OBJECT_TITANIUM)->GetPosition(0).x, 40.0f);

    // A save stopped between its two renames (the machine went off) left the old one aside: a
    // later save that fails puts it back
    fs::rename(Folder("game"), saves / "game.old.tmp");
    // The write of the first file fails, so no new save can take the place. A "game" folder with
    // the full save in it can then come only from the one left aside.
    CAtomicFile::SetFailingStep(CAtomicFile::STEP_WRITE, "data.sav");
    EXPECT_FALSE(Save("game"));  // the save page made the folder again, empty
    CAtomicFile::SetFailingStep(CAtomicFile::STEP_NONE);
    EXPECT_EQ(Files(saves), std::vector<std::string>{ "game" });
    Load("game");
    EXPECT_FLOAT_EQ(Find(OBJECT_TITANIUM)->GetPosition(0).x, 40.0f);

    // A save stopped after the swap of the two folders, before the old one was removed, left it
    // at the temporary name with files the new save does not have: the next save holds only its own
    fs::create_directories(saves / "game.tmp" / "inner");
    // A name the new save writes too, one it does not, and one in a folder inside. Writing over
    // the old files would deal with the first alone, so the leftover folder has to be emptied,
    // with what it contains, before it is used.
    for (const char* stale : { "data.sav", "prog0090.txt", "inner/prog0000.txt" })
        std::ofstream((saves / "game.tmp" / stale).string()) << "stale";
    // A place not used before, so the last check cannot pass on one of the older saves, which hold
    // 16 and 40.
    Find(OBJECT_TITANIUM)->SetPosition(0, Math::Vector(24.0f, 0.0f, 24.0f));
    EXPECT_TRUE(Save("game"));
    EXPECT_EQ(Files(saves), std::vector<std::string>{ "game" });
    EXPECT_EQ(Files(Folder("game")), files);
    Load("game");
    EXPECT_FLOAT_EQ(Find(OBJECT_TITANIUM)->GetPosition(0).x, 24.0f);
}

TEST_F(SaveGameTest, TheGameIsBusyWhileAProgramHoldsAFileOpen)
{
    // A saved program comes back without its streams, so the menu offers no save meanwhile
    WriteProgram("keep.txt", "extern void object::Keep()\n{\n    file f(\"keep.txt\", \"w\");\n"
                             "    f.writeln(\"a\");\n    wait(5);\n    f.close();\n}\n");
    Read("MissionFile version=2\nBeginObject\nCreateObject type=WheeledSniffer pos=1;1 script1=\"keep.txt\" run=1\n");
    CObject* robot = Find(OBJECT_WHEELEDSNIFFER);
    ASSERT_NE(robot, nullptr);
    // The program is started but has not run a frame yet, so its file is not open.
    EXPECT_FALSE(f.main->IsBusy());
    // Three frames are enough to open the file, write the line and reach the wait. They last 0.06
    // s together, far less than the 5 s of the wait, so the close is not reached.
    Step(robot, 3);
    ASSERT_EQ(robot->GetBrain()->GetProgram(), 0) << "waiting with its file open";
    EXPECT_TRUE(f.main->IsBusy());
    // The program is stopped before its own f.close(), so stopping it has to give up the open file
    // too; otherwise the game would stay busy.
    robot->GetBrain()->StopProgram();
    EXPECT_FALSE(f.main->IsBusy());
}

TEST_F(SaveGameTest, ASaveIsRefusedWhereItCouldNotBeLoaded)
{
    Read("MissionFile version=2\nBeginObject\nCreateObject type=Titanium pos=4;4\n");
    f.LogText();
    fs::create_directories(Folder("a"));
    fs::create_directories(Folder("b"));
    // The text goes to one folder and the run file to another. A save is swapped in as one folder,
    // so a file outside it could not be replaced together with the rest.
    EXPECT_FALSE(f.main->IOWriteScene((Folder("a") / "data.sav").string().c_str(),
                                      (Folder("b") / "tesk.run").string().c_str(), "t"));
    EXPECT_NE(f.LogText().find("lies outside the save's folder"), std::string::npos);
    // The refusal comes before the first file is written, so the folder is still empty.
    EXPECT_TRUE(Files(Folder("a")).empty());

    // A user level the menus do not list
    f.main->GetMainDialog()->SetSceneName("user");
    f.main->GetMainDialog()->SetSceneRank(901);
    EXPECT_FALSE(Save("a"));
    EXPECT_NE(f.LogText().find("The user level of rank 901 is not listed"), std::string::npos);
    EXPECT_TRUE(Files(Folder("a")).empty());
}

TEST_F(SaveGameTest, ASaveWithoutAFolderHasNoProgramFiles)
{
    WriteProgram("loop.txt", LOOP_PROGRAM);
    Read("MissionFile version=2\nBeginObject\nCreateObject type=WheeledSniffer pos=1;1 script1=\"loop.txt\" run=1\n");
    fs::create_directories(saves);
    // The current folder belongs to the whole process, so it is kept here to be put back.
    const fs::path previous = fs::current_path();
    fs::current_path(saves);
    // Bare file names carry no folder. The game writes the two files named and leaves the programs
    // out, as the list of files shows.
    EXPECT_TRUE(f.main->IOWriteScene("data.sav", "tesk.run", "t"));
    EXPECT_EQ(Files(saves), (std::vector<std::string>{ "data.sav", "tesk.run" }));
    f.main->DeleteAllObjects();
    f.main->GetMainDialog()->SetSceneRead("data.sav");
    f.main->GetMainDialog()->SetStackRead("tesk.run");
    ReadScene();
    // Put back before the next ASSERT, which may leave the test, and before TearDown removes the
    // folder the process would otherwise stand in.
    fs::current_path(previous);
    ASSERT_NE(Find(OBJECT_WHEELEDSNIFFER), nullptr);
    EXPECT_FALSE(Find(OBJECT_WHEELEDSNIFFER)->GetBrain()->ProgramExist(0));
}

TEST_F(SaveGameTest, HostileLinesAreRefusedAndTheOthersKeepTheirNumbers)
{
    WriteProgram("loop.txt", LOOP_PROGRAM);
    Read("MissionFile version=2\nBeginObject\nCreateObject type=WheeledSniffer pos=1;1 script1=\"loop.txt\" run=1\n");
    ASSERT_TRUE(Save("game"));
    std::string text = Bytes(Folder("game") / "data.sav");
    // The robot's cell comes on the line before its own
    const std::string robot = text.substr(text.find("CreatePower"));

    // Lines before the robot's: a huge one, objects that cannot be made or that the unit scale
    // would put at infinity, ids no save may give, a lightning whose reach the scale makes
    // infinite. The robot's number moves on by one for each object line, made or not.
    const std::string huge = "CreateObject type=Titanium id=50 pos=1;0;1 " + std::string(70000, 'x') + "\n";
    // The coordinate 3e38 fits in a float, whose largest value is about 3.4e38, but four times as
    // much does not. So the number is read without trouble and the limit has to be checked against
    // the unit scale.
    const std::string before = huge + "CreateObject type=NoSuchType id=51\n"
                                      "CreateObject type=Titanium id=52 pos=3e38;0;1\n"
                                      "CreateObject type=Titanium id=53 pos=1;0;1 p1=0;-3e38;0\n"
                                      "BlitzMode sleep=20 delay=3 magnetic=3e38\n"
                                      "CreateObject type=Titanium id=0 pos=2;0;2 defRank=7\n"
                                      "CreateObject type=Titanium id=-7 pos=3;0;3\n"
                                      "CreateObject type=Titanium id=2147483647 pos=4;0;4\n"
                                      "CreateObject type=Titanium id=1073741825 pos=5;0;5\n"
                                      "CreateObject type=Titanium id=1073741824 pos=6;0;6 defRank=-4\n"
                                      "CreateObject type=Titanium id=1073741824 pos=7;0;7 defRank=1000\n";
    // Ten object lines come before the robot and take 0 to 9. The over-long line and those that
    // make nothing count too; the BlitzMode line and the robot's cell don't.
    const int robotNumber = 10;
    WriteBytes(Folder("game") / "data.sav", text.substr(0, text.find("CreatePower")) + before + robot);
    // Number 10 in three digits and slot 0. The program file and the record in the run file both
    // follow the robot to its new number.
    fs::rename(Folder("game") / "prog0000.txt", Folder("game") / "prog0100.txt");
    const std::string state = Bytes(Folder("game") / "tesk.run");
    RunFile run = Records(state);
    WriteBytes(Folder("game") / "tesk.run",
               RunFileBytes(run.version, { { robotNumber, run.records.at(0) } }, run.statics));

    const std::string log = Load("game");
    // Five lines of the save's head come before the inserted ones. A line that is not read is
    // still counted, so the numbers in the log match those in the file.
    EXPECT_NE(log.find("(line 6): longer than 65536 bytes: the line is not read"), std::string::npos) << log;
    for (const char* refused : { "Saved id 0 of a Titanium is out of range", "Saved id -7 of a Titanium is out of range",
                                 "Saved id 2147483647 of a Titanium is out of range",
                                 "Saved id 1073741825 of a Titanium is out of range",
                                 "Saved id 1073741824 of a Titanium is taken",
                                 "Saved definition rank -4 of object 1073741824 is out of range",
                                 "Saved definition rank 1000 of object 1073741824 is out of range",
                                 "Saved \"pos\" of a Titanium is too large for the unit scale 4: the object is not made",
                                 "Saved \"p1\" of a Titanium is too large for the unit scale 4: the object is not made",
                                 "Saved value of \"magnetic\" is too large for the unit scale 4; 200 is used" })
        EXPECT_NE(log.find(refused), std::string::npos) << refused << "\n" << log;
    float sleep, delay, magnetic, progress;
    ASSERT_TRUE(f.engine.GetLightning()->GetStatus(sleep, delay, magnetic, progress));
    // The value that was refused would have been infinite after scaling; the other values of the
    // line don't go with it, since the status is still there to be read.
    EXPECT_EQ(magnetic, 200.0f) << "the default reach";
    for (CObject* object : Objects())
        EXPECT_TRUE(std::isfinite(object->GetPosition(0).x) && std::isfinite(object->GetPosition(0).y))
            << object->GetType() << " at infinity";

    // Every object has an id of its own, and new ones find free ids above them
    std::vector<int> ids;
    for (CObject* object : Objects())
        ids.push_back(object->GetID());
    // Of the ten lines, the over-long one, the unknown type and the two places at infinity make
    // nothing, which leaves six titaniums. A bad id costs the id, not the object.
    ASSERT_EQ(ids.size(), 8u) << "six titaniums and the robot with its cell";
    // std::unique finds equal values only when they are neighbours, so the ids are sorted first.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
    // The two smallest ids are the robot's and its cell's, so the third is the largest id
    // accepted, 2 to the power of 30. The line that asks for it a second time is one of the five
    // that get new ids.
    EXPECT_EQ(ids[2], 1073741824) << "the largest id a save may give is kept";
    EXPECT_EQ(ids.back(), 1073741824 + 5) << "the five refused ones get fresh ids above it";
    // g_id holds the highest id given out. If it stayed below a loaded id, an object made later
    // could get one that is taken.
    EXPECT_EQ(ids.back(), g_id);
    // Looking an object up by its id must give that very object, which two objects with one id
    // could not both pass.
    for (CObject* object : Objects())
        EXPECT_EQ(CObjectManager::GetInstancePointer()->SearchInstance(object->GetID()), object);
    // Titanium 0 is the line with id=0 and defRank=7: its id is replaced but its rank is kept.
    // Titaniums 4 and 5 asked for the ranks -4 and 1000 and are left with none.
    EXPECT_EQ(Nth(OBJECT_TITANIUM, 0)->GetDefRank(), 7);
    EXPECT_EQ(Nth(OBJECT_TITANIUM, 4)->GetDefRank(), -1);
    EXPECT_EQ(Nth(OBJECT_TITANIUM, 5)->GetDefRank(), -1);

    CObject* sniffer = Find(OBJECT_WHEELEDSNIFFER);
    ASSERT_NE(sniffer, nullptr);
    EXPECT_TRUE(sniffer->GetBrain()->GetCompile(0)) << "its program file by its number";
    EXPECT_EQ(sniffer->GetBrain()->GetProgram(), 0) << "its running state by its number";
}

TEST_F(SaveGameTest, ABrokenRunFileCostsOnlyWhatItBreaks)
{
    WriteProgram("loop.txt", LOOP_PROGRAM);
    Read("MissionFile version=2\nBeginObject\nCreateObject type=WheeledSniffer pos=1;1 script1=\"loop.txt\" run=1\n"
         "CreateObject type=WheeledGrabber pos=5;1 script1=\"loop.txt\" run=1\n");
    // Both robots run the same program, but only the sniffer is run on. Their records differ, so
    // one cannot pass for the other.
    Step(Find(OBJECT_WHEELEDSNIFFER), 2);
    ASSERT_TRUE(Save("game"));
    const RunFile run = Records(Bytes(Folder("game") / "tesk.run"));
    const std::string first = run.records.at(0);
    const std::string second = run.records.at(1);
    const std::string framed = RunFileBytes(run.version, run.records, run.statics);
    // Taking the file apart and putting it together gives the same bytes. The helper therefore
    // writes what the game writes, and each case below differs from a good file just by the damage
    // put in.
    ASSERT_EQ(framed, Bytes(Folder("game") / "tesk.run"));

    // In the framed format 8 bytes of head come first, then for each record its number, its length
    // and its bytes. So bytes 12 to 15 are the first length, here replaced by 1 << 30, and 8 + 8 +
    // the first record's size + 2 ends inside the second number. The doubled record is joined by
    // hand, since a map holds a key once. Records of the first format have no number or length and
    // are told apart by their order.
    const struct
    {
        const char* name;
        std::string bytes;
        bool firstRuns;
        bool secondRuns;
        const char* logged;
    } cases[] = {
        { "an unreadable first record", RunFileBytes(run.version, { { 0, first.substr(0, 20) }, { 1, second } }, run.statics),
          false, true, "The running state of object 0 cannot be read" },
        { "a record of no object", RunFileBytes(run.version, { { 7, first }, { 1, second } }, run.statics), false, true,
          "The run file's record of object 7 is skipped: the save made no such object" },
        { "an empty record", RunFileBytes(run.version, { { 0, "" }, { 1, second } }, run.statics), false, true,
          "The run file's record of object 0 is skipped: it is empty" },
        { "a second record of one object", RunFileBytes(run.version, { { 0, first } }, "") .substr(0, 8 + 8 + first.size()) +
          LongBytes(0) + LongBytes(static_cast<int32_t>(second.size())) + second + LongBytes(-1) + run.statics,
          true, false, "The run file's record of object 0 is skipped: the object has one already" },
        { "a length beyond the file", framed.substr(0, 12) + LongBytes(1 << 30) + framed.substr(16), false, false,
          "claims 1073741824 bytes, more than the file holds" },
        { "cut inside the records", framed.substr(0, 8 + 8 + first.size() + 2), true, false, "ends inside its records" },
        { "the first format, records in the objects' order", LongBytes(1) + LongBytes(run.version) + first + second +
          run.statics, true, true, "" },
        { "the first format cut inside its second record", LongBytes(1) + LongBytes(run.version) + first +
          second.substr(0, 10), true, false, "The running states after object 1 of the saved game cannot be read" },
        { "no run file", "", false, false, "is no run file" },
        { "another format", LongBytes(3) + framed.substr(4), false, false, "is no run file" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Only the run file is replaced; the text and the programs stay as saved. That is why the
        // programs' texts must come back in every case, whatever becomes of their running states.
        WriteBytes(Folder("game") / "tesk.run", c.bytes);
        const std::string log = Load("game");
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_TRUE(Find(OBJECT_WHEELEDSNIFFER)->GetBrain()->GetCompile(0)) << "the programs come back";
        // The sniffer is object 0 and the grabber object 1, in the order of the mission's lines. A
        // robot whose state is lost is left with no program running, -1, and is not started from
        // the beginning.
        EXPECT_EQ(Find(OBJECT_WHEELEDSNIFFER)->GetBrain()->GetProgram(), c.firstRuns ? 0 : -1);
        EXPECT_EQ(Find(OBJECT_WHEELEDGRABBER)->GetBrain()->GetProgram(), c.secondRuns ? 0 : -1);
    }
}

} // namespace
