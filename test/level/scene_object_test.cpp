// The scene reader's objects, goals and rules: what each parameter of an object line gives
// the object, the decorations the gadget setting thins out, the numbers that refuse a line,
// the programs read, compiled and started, the goals of both file versions, the program word
// rules, the masks of what may be built and researched, and the names of new programs.
#include "level/scene_fixture.h"

#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "object/brain.h"
#include "object/motion/motion.h"

#include <cmath>
#include <functional>

namespace
{

using SceneObjectTest = SceneTest;

//! The scene of one object line, in a file of \a version
std::string OneObject(const std::string& params, int version = 2)
{
    return "MissionFile version=" + std::to_string(version) + "\nBeginObject\nCreateObject " + params + "\n";
}

// Table test: each row is written and read as a scene of its own with a single object line, and
// the row's lambda then checks the object made. The rows share one engine, so the objects of the
// last row have to go before the next is read.
TEST_F(SceneObjectTest, EveryParameterOfAnObjectLineReachesTheObject)
{
    const struct
    {
        const char* params;
        int version;
        // Called only once the object is known not to be null, so the lambdas use their argument
        // unchecked. It returns void because an ASSERT inside it leaves by a plain return, which
        // ends that lambda and not the whole test.
        std::function<void(CObject*)> check;
    } rows[] = {
        { "type=WheeledGrabber", 2, [](CObject* o) {
              // The defaults
              EXPECT_EQ(o->GetCameraType(), Gfx::CAM_TYPE_BACK);
              EXPECT_EQ(o->GetCameraDist(), 50.0f);
              EXPECT_FALSE(o->GetCameraLock());
              EXPECT_TRUE(o->GetSelectable());
              EXPECT_FALSE(o->GetCheckToken()) << "a program the player writes is free";
              EXPECT_TRUE(o->GetEnable());
              EXPECT_FALSE(o->GetProxyActivate());
              // Distances come back in world units, four to each unit of the file as SetUp sets
              // g_unit to 4, so this default equals proxyDistance=15 on a line.
              EXPECT_FLOAT_EQ(o->GetProxyDistance(), 60.0f);
              EXPECT_EQ(o->GetRange(), 30.0f);
              EXPECT_EQ(o->GetShield(), 1.0f);
              EXPECT_EQ(o->GetMagnifyDamage(), 1.0f);
              EXPECT_TRUE(o->GetClip());
              EXPECT_EQ(o->GetResetCap(), RESET_NONE);
              // -1 stands for no program to start. Slots count from 0 while run= counts from 1, so
              // 0 here would already mean the first program.
              EXPECT_EQ(o->GetResetRun(), -1);
              EXPECT_EQ(o->GetInfoTotal(), 0);
          } },
        { "type=WheeledGrabber camera=FIX cameraDist=30 cameraLock=1", 2, [](CObject* o) {
              EXPECT_EQ(o->GetCameraType(), Gfx::CAM_TYPE_FIX);
              EXPECT_EQ(o->GetCameraDist(), 30.0f);
              EXPECT_TRUE(o->GetCameraLock());
          } },
        { "type=WheeledGrabber ignoreBuildCheck=1 enable=0 proxyActivate=1 proxyDistance=5 range=10 shield=0.5 "
          "magnifyDamage=2 clip=0 reset=1",
          2, [](CObject* o) {
              EXPECT_TRUE(o->GetIgnoreBuildCheck());
              EXPECT_FALSE(o->GetEnable());
              EXPECT_TRUE(o->GetProxyActivate());
              // 5 on the line times the unit of 4 gives 20. The range below stays 10 as written,
              // so not every distance-like parameter is scaled.
              EXPECT_FLOAT_EQ(o->GetProxyDistance(), 20.0f) << "a length";
              EXPECT_EQ(o->GetRange(), 10.0f);
              EXPECT_EQ(o->GetShield(), 0.5f);
              EXPECT_EQ(o->GetMagnifyDamage(), 2.0f);
              EXPECT_FALSE(o->GetClip());
              EXPECT_EQ(o->GetResetCap(), RESET_MOVE);
          } },
        // The word rules: version 1 as the line says, later versions for what the player cannot reach
        { "type=WheeledGrabber selectable=0", 2, [](CObject* o) { EXPECT_TRUE(o->GetCheckToken()); } },
        { "type=WheeledGrabber trainer=1", 2, [](CObject* o) { EXPECT_TRUE(o->GetCheckToken()); } },
        { "type=WheeledGrabber checkToken=0 selectable=0", 1, [](CObject* o) { EXPECT_FALSE(o->GetCheckToken()); } },
        { "type=WheeledGrabber", 1, [](CObject* o) { EXPECT_TRUE(o->GetCheckToken()); } },
        { "type=Scribbler", 2, [](CObject* o) { EXPECT_TRUE(o->GetManual()); } },
        { "type=Scribbler trainer=1 manual=1", 2, [](CObject* o) { EXPECT_FALSE(o->GetManual()); } },
        { "type=Scribbler manual=1", 1, [](CObject* o) { EXPECT_TRUE(o->GetManual()); } },
        { "type=Scribbler", 1, [](CObject* o) { EXPECT_FALSE(o->GetManual()); } },
        // A part scale from version 2 on
        { "type=Titanium zoom=2;3;4", 2, [](CObject* o) { EXPECT_EQ(o->GetZoomX(0), 2.0f); } },
        { "type=Titanium zoom=2;3;4", 1, [](CObject* o) { EXPECT_EQ(o->GetZoomX(0), 1.0f); } },
        { "type=Teen0 z=1.5 option=3", 2, [](CObject* o) {
              EXPECT_EQ(o->GetZoomX(0), 1.5f);
              EXPECT_EQ(o->GetOption(), 3);
          } },
        // Information fields up to the first one that is none
        { "type=ExchangePost info1=\"speed=12.5\" info2=\"x=-1\" info3=\"plain\" info4=\"y=2\"", 2,
          [](CObject* o) {
              // info3 has no equals sign, so reading stops there and info4 is not taken although
              // it is well formed. The ASSERT keeps the checks below from asking for fields that
              // were not filled.
              ASSERT_EQ(o->GetInfoTotal(), 2);
              EXPECT_STREQ(o->GetInfo(0).name, "speed");
              EXPECT_EQ(o->GetInfo(0).value, 12.5f);
              EXPECT_STREQ(o->GetInfo(1).name, "x");
              EXPECT_EQ(o->GetInfo(1).value, -1.0f);
          } },
        { "type=ExchangePost info2=\"x=1\"", 2, [](CObject* o) { EXPECT_EQ(o->GetInfoTotal(), 0); } },
        { "type=ExchangePost info1=\"a name longer than nineteen bytes=1\"", 2,
          [](CObject* o) { EXPECT_STREQ(o->GetInfo(0).name, "a_name_longer_than_"); } },
        // Command-line values: not a number where the line gives none
        { "type=WheeledGrabber cmdline=1;2", 2, [](CObject* o) {
              EXPECT_EQ(o->GetCmdLine(0), 1.0f);
              EXPECT_EQ(o->GetCmdLine(1), 2.0f);
              // Starts at 2 because the line fills slots 0 and 1. The test needs isnan, since a
              // NaN is unequal even to itself and EXPECT_EQ could not match it.
              for (int i = 2; i < OBJECT_MAX_CMDLINE; ++i)
                  EXPECT_TRUE(std::isnan(o->GetCmdLine(i))) << i;
          } },
        // A worm without parameters never digs; its durations come from the line
        { "type=AlienWorm", 2, [](CObject* o) {
              ASSERT_NE(o->GetMotion(), nullptr);
              EXPECT_TRUE(std::isnan(o->GetMotion()->GetParam(0)));
              EXPECT_TRUE(std::isnan(o->GetMotion()->GetParam(1)));
          } },
        { "type=AlienWorm param=3;4", 2, [](CObject* o) {
              EXPECT_EQ(o->GetMotion()->GetParam(0), 3.0f);
              EXPECT_EQ(o->GetMotion()->GetParam(1), 4.0f);
          } },
        // The reset data: where the object stands as made
        { "type=WheeledGrabber pos=2;3 dir=0.5", 2, [](CObject* o) {
              // The two numbers of pos are x and z, each times the unit of 4: 2 gives 8 and 3
              // gives 12. The height is not part of pos.
              EXPECT_FLOAT_EQ(o->GetResetPosition().x, 8.0f);
              EXPECT_FLOAT_EQ(o->GetResetPosition().z, 12.0f);
              // Compared with the angle the object has now, not with a number, so the check holds
              // whatever conversion dir goes through on its way to the object.
              EXPECT_FLOAT_EQ(o->GetResetAngle().y, o->GetAngleY(0));
          } },
    };
    for (const auto& row : rows)
    {
        // All rows fail at the same source lines, so the trace with parameters and version is what
        // tells which row broke.
        SCOPED_TRACE(std::string(row.params) + " in version " + std::to_string(row.version));
        f.main->DeleteAllObjects();
        const std::string log = Read(OneObject(row.params, row.version));
        EXPECT_EQ(SyntaxErrors(log), std::vector<std::string>{}) << log;
        // A robot comes with its power cell, which has no rank of the scene
        CObject* object = nullptr;
        for (CObject* o : Objects())
        {
            // Rank 0 belongs to the first object line, and the file has just one, so at most one
            // object matches. Taking simply the first registered object could pick the power cell
            // instead.
            if (o->GetDefRank() == 0)
                object = o;
        }
        // Ends the whole test, not just this row, since the row's lambda would otherwise be handed
        // a null pointer.
        ASSERT_NE(object, nullptr);
        row.check(object);
    }
}

// Each case puts one bad number on a Titanium line and follows it with a sound TitaniumOre line.
// This shows both that the bad line makes nothing and that reading goes on after it.
TEST_F(SceneObjectTest, NumbersThatPlaceOrScaleNothingRefuseTheLine)
{
    const struct
    {
        const char* params;
        const char* error;
    } cases[] = {
        { "pos=nan;0", "pos must be a number" },
        { "pos=0;inf", "pos must be a number" },
        { "dir=nan", "dir must be a number" },
        { "dir=-inf", "dir must be a number" },
        { "h=inf", "h must be a number" },
        { "power=nan", "power must be a number" },
        { "z=0", "z must be a number above 0" },
        { "z=-1", "z must be a number above 0" },
        { "z=nan", "z must be a number above 0" },
        { "zoom=1;0;1", "zoom must be a number above 0" },
        { "zoom=1;1;-2", "zoom must be a number above 0" },
        { "zoom=nan;1;1", "zoom must be a number above 0" },
        { "pos=nan;0 dir=nan z=0", "pos must be a number" },   // one message for the line
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.params);
        f.main->DeleteAllObjects();
        const std::string log = Read(std::string("MissionFile version=2\nBeginObject\nCreateObject type=Titanium ") +
                                     c.params + "\nCreateObject type=TitaniumOre\n");
        // The whole list is compared, so a second message for the same line would fail too. That
        // matters for the last case, where pos, dir and z are all bad and only pos may be named.
        EXPECT_EQ(SyntaxErrors(log),
                  std::vector<std::string>{ std::string("line 3: ") + c.error + ": the line is not obeyed" });
        EXPECT_EQ(Find(OBJECT_TITANIUM), nullptr);
        ASSERT_NE(Find(OBJECT_TITANIUMORE), nullptr);
        // The refused line has used up rank 0, so the ore on the next line gets 1. A decoration
        // left out by the gadget setting behaves differently and uses no rank.
        EXPECT_EQ(Find(OBJECT_TITANIUMORE)->GetDefRank(), 1) << "the refused line keeps its rank";
    }

    // Numbers that are numbers place the object
    Read(OneObject("type=Titanium pos=-2;1e3 dir=-3 h=2 power=0 z=0.1 zoom=0.5;0.5;0.5"));
    // Every case above expected no Titanium, so one found here comes from this last line. It tries
    // the values near the limits: a negative position, an exponent, zero power and a scale just
    // above 0.
    EXPECT_NE(Find(OBJECT_TITANIUM), nullptr);
}

// Unlike a line refused for its numbers, one that stands before BeginObject uses no rank: the ore
// after it still gets 0.
TEST_F(SceneObjectTest, AnObjectBeforeBeginObjectIsRefused)
{
    const std::string log = Read("CreateObject type=Titanium\nBeginObject\nCreateObject type=TitaniumOre\n");
    EXPECT_EQ(SyntaxErrors(log), std::vector<std::string>{ "line 1: CreateObject before BeginObject" });
    EXPECT_EQ(Find(OBJECT_TITANIUM), nullptr);
    ASSERT_NE(Find(OBJECT_TITANIUMORE), nullptr);
    EXPECT_EQ(Find(OBJECT_TITANIUMORE)->GetDefRank(), 0);
}

TEST_F(SceneObjectTest, DecorationsAreThinnedOutByTheGadgetSettingAndTakeNoRank)
{
    // Gadgets are numbered in file order, counting only lines that are gadgets: Greenery0 is 0,
    // Tech 1, Titanium 2, Quartz0 3 and Teen0 4. The lines that are no gadget neither take a
    // number nor get left out, whatever the setting.
    const std::string file = "BeginObject\n"
                             "CreateObject type=Greenery0 pos=1;0\n"           // gadget 0 by type
                             "CreateObject type=Tree0 pos=2;0 gadget=0\n"      // never a gadget
                             "CreateObject type=Stone pos=3;0\n"               // a stone is no gadget
                             "CreateObject type=Tech pos=4;0\n"                // gadget 1 by type
                             "CreateObject type=Titanium pos=5;0 gadget=1\n"   // gadget 2 by its line
                             "CreateObject type=Quartz0 pos=6;0\n"             // gadget 3
                             "CreateObject type=MegaStalk5 pos=7;0\n"          // a stalk 715 is none
                             "CreateObject type=Teen0 pos=8;0\n"               // gadget 4
                             "CreateObject type=WheeledGrabber pos=9;0\n";
    const struct
    {
        // The share of the decorations to keep, from 0 for none to 1 for all. At 0.35 gadgets 1
        // and 3 stay, which are Tech and Quartz0.
        float quantity;
        std::vector<ObjectType> made;   // in file order
    } cases[] = {
        { 1.0f, { OBJECT_GREENERY0, OBJECT_TREE0, OBJECT_STONE, OBJECT_TECH, OBJECT_TITANIUM, OBJECT_QUARTZ0,
                  OBJECT_MEGASTALK5, OBJECT_TEEN0, OBJECT_WHEELEDGRABBER } },
        { 0.0f, { OBJECT_TREE0, OBJECT_STONE, OBJECT_MEGASTALK5, OBJECT_WHEELEDGRABBER } },
        // Below a quarter of every ten the second alone; at 0.35 also the fourth
        { 0.15f, { OBJECT_TREE0, OBJECT_STONE, OBJECT_TECH, OBJECT_MEGASTALK5, OBJECT_WHEELEDGRABBER } },
        { 0.35f, { OBJECT_TREE0, OBJECT_STONE, OBJECT_TECH, OBJECT_QUARTZ0, OBJECT_MEGASTALK5, OBJECT_WHEELEDGRABBER } },
    };
    // Written once, since only the setting and the restart flag change between the readings below.
    WriteScene(file);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.quantity);
        // Set before the scene is read, because the choice is made while the objects are created
        // and does not touch those already there.
        f.engine.SetGadgetQuantity(c.quantity);
        for (bool restart : { false, true })
        {
            // A restart tests the decorations again from the first: the same are kept.
            f.main->DeleteAllObjects();
            // The last argument is resetObject, which makes the second pass a restart. If the
            // count of gadgets ran on from the first pass, other decorations would be kept and the
            // comparison below would fail.
            ReadScene("train", 101, false, false, restart);
            std::vector<ObjectType> made;
            std::vector<int> ranks;
            for (CObject* object : Objects())
            {
                if (object->GetDefRank() == -1)
                    continue;  // a robot's power cell
                made.push_back(object->GetType());
                ranks.push_back(object->GetDefRank());
            }
            EXPECT_EQ(made, c.made);
            // Ranks have to run without gaps. With a quantity of 0 the four objects made come from
            // the second, third, seventh and ninth object lines, yet their ranks are 0 to 3.
            for (std::size_t i = 0; i < ranks.size(); ++i)
                EXPECT_EQ(ranks[i], static_cast<int>(i)) << "ranks count only the objects made";
        }
    }
}

// Asks the controller directly, with no scene read. The number passed is the gadget's place in the
// count, not the rank of an object.
TEST_F(SceneObjectTest, HalfTheDecorationsAreTheOddOnes)
{
    f.engine.SetGadgetQuantity(0.5f);
    // Runs to 20 to show that the pattern of the first ten places repeats for the next ten.
    for (int rank = 0; rank < 20; ++rank)
        EXPECT_EQ(f.main->TestGadgetQuantity(rank), rank % 2 == 1) << rank;
    f.engine.SetGadgetQuantity(0.9f);
    for (int rank = 0; rank < 10; ++rank)
        EXPECT_EQ(f.main->TestGadgetQuantity(rank), rank != 0) << rank;
}

TEST_F(SceneObjectTest, TheScenesProgramsAreReadCompiledAndTheMarkedOneStarted)
{
    // The endless loop keeps this program from finishing, so GetProgram can still report it as the
    // running one.
    WriteProgram("go.txt", "extern void object::Go()\n{\n    while (true) { wait(1); }\n}\n");
    WriteProgram("other.txt", "extern void object::Other()\n{\n}\n");
    // The declaration lacks a name. The file can thus be read but not compiled, which is a
    // different error from that of missing.txt, a file never written.
    WriteProgram("broken.txt", "extern void object::Broken()\n{\n    int ;\n}\n");
    WriteProgram("solution.txt", "extern void object::Solution()\n{\n}\n");
    WriteScene("MissionFile version=2\nBeginObject\n"
               "CreateObject type=WheeledGrabber pos=1;1 script1=\"other.txt\" script2=\"go.txt\" run=2 "
               "soluce=\"solution.txt\"\n"
               "CreateObject type=TrackedGrabber pos=5;1 script1=\"broken.txt\" script3=\"missing.txt\"\n");
    const std::string log = ReadScene("train", 101, true);
    // SyntaxErrors picks out only errors tied to a line of the scene file. The two script errors
    // checked further down have another form, so this list is empty although the log does hold
    // errors.
    EXPECT_EQ(SyntaxErrors(log), std::vector<std::string>{}) << log;

    CBrain* runner = Find(OBJECT_WHEELEDGRABBER)->GetBrain();
    EXPECT_TRUE(runner->GetCompile(0));
    EXPECT_TRUE(runner->GetCompile(1));
    EXPECT_EQ(runner->GetProgram(), 1) << "run=2 starts the second slot";
    EXPECT_EQ(Find(OBJECT_WHEELEDGRABBER)->GetResetRun(), 1);
    // script1 and script2 fill slots 0 and 1, so the solution lands in slot 2. It is read because
    // ReadScene was given true for soluce.
    EXPECT_TRUE(runner->GetCompile(2)) << "the solution goes to the first free slot";

    CBrain* other = Find(OBJECT_TRACKEDGRABBER)->GetBrain();
    EXPECT_FALSE(other->GetCompile(0));
    // script3 belongs to slot 2 whether or not script2 is given. Its file could not be read, so
    // the slot stays empty, and a bad program on the line does not stop the robot from being made.
    EXPECT_FALSE(other->ProgramExist(2));
    EXPECT_EQ(other->GetProgram(), -1);
    EXPECT_NE(log.find("[ERROR]: Script \"broken.txt\" does not compile: "), std::string::npos) << log;
    EXPECT_NE(log.find("[ERROR]: Unable to read script from file \"missing.txt\"\n"), std::string::npos) << log;

    // Without the solutions shown, the solution is not read.
    f.main->DeleteAllObjects();
    ReadScene("train", 101, false);
    // The same files are read again with soluce false. The robot still has its two scripts, so
    // slot 2 being empty shows that only the solution was left out.
    EXPECT_FALSE(Find(OBJECT_WHEELEDGRABBER)->GetBrain()->ProgramExist(2));
}

// The controller's line splits the file: the goal before it counts, while the goal, delay,
// research and never lines after it have no effect and log no syntax error.
TEST_F(SceneObjectTest, TheMissionControllerRunsItsProgramAndEndsTheScenesGoals)
{
    WriteProgram("control.txt", "extern void object::Control()\n{\n    while (true) { wait(1); }\n}\n");
    const std::string log = Read("MissionFile version=2\n"
                                 "EndMissionTake type=Titanium\n"
                                 "MissionController script=\"control.txt\"\n"
                                 "EndMissionTake type=Derrick\n"
                                 "EndMissionDelay win=5\n"
                                 "EndMissionResearch type=TRACKER\n"
                                 "EndMissionNever\n");
    EXPECT_EQ(SyntaxErrors(log), std::vector<std::string>{}) << log;
    CObject* controller = f.main->GetControllerObject();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetType(), OBJECT_MISSIONCONTROLLER);
    EXPECT_EQ(controller->GetMagnifyDamage(), 100.0f);
    EXPECT_TRUE(controller->GetIgnoreBuildCheck());
    ASSERT_NE(controller->GetBrain(), nullptr);
    EXPECT_EQ(controller->GetBrain()->GetProgram(), 0);
    // Only the Titanium goal, which stands before the controller's line, was taken.
    EXPECT_EQ(scene.EndTakeTotal(), 1);
    // The win=5 after the controller's line was not read, so the delay keeps the value it has
    // without such a line.
    EXPECT_EQ(scene.WinDelay(), 2.0f);
    EXPECT_EQ(scene.EndTakeResearch(), 0);
    EXPECT_FALSE(scene.EndTakeNever());

    // A version-1 file has no mission controller.
    Read("MissionController script=\"control.txt\"\nEndMissionDelay win=5 lost=-1\n");
    // The first scene did make a controller and nothing here deletes it, so reading a new scene
    // must itself drop it. With no controller in force, the delay line after it counts again.
    EXPECT_EQ(f.main->GetControllerObject(), nullptr);
    EXPECT_EQ(scene.WinDelay(), 5.0f);
    EXPECT_EQ(scene.LostDelay(), -1.0f);
}

TEST_F(SceneObjectTest, GoalsOfBothVersions)
{
    // Both versions read this same text, so the differences checked below come from the
    // MissionFile line alone.
    const std::string goal = "EndMissionTake pos=1;2 type=Titanium min=2 max=3 powermin=0.5 powermax=0.9 tool=Sniffer "
                             "drive=Tracked lost=0 immediat=1 message=\"Done\"\n";
    Read(goal);
    ASSERT_EQ(scene.EndTakeTotal(), 1);
    // A reference into the controller's own array, not a copy. The next Read refills that array,
    // so all checks on v1 have to come before it.
    const EndTakeRecord& v1 = scene.EndTake(0);
    EXPECT_EQ(v1.pos.x, 4.0f);
    EXPECT_EQ(v1.pos.z, 8.0f);
    // The line gives no dist, so the default applies: 8 times the unit of 4 is 32. In version 2
    // the default of 100 becomes 400 in the same way.
    EXPECT_EQ(v1.dist, 32.0f) << "8 in version 1, scaled";
    EXPECT_EQ(v1.type, OBJECT_TITANIUM);
    EXPECT_EQ(v1.min, 2);
    EXPECT_EQ(v1.max, 3);
    // These limits lie outside the 0.5 and 0.9 the line asks for, which shows that the parameters
    // were passed over and not clamped.
    EXPECT_EQ(v1.powerMin, -1.0f) << "version 1 reads no power";
    EXPECT_EQ(v1.powerMax, 100.0f);
    EXPECT_EQ(v1.tool, 0);
    EXPECT_EQ(v1.drive, 0);
    EXPECT_EQ(v1.lost, 0);
    EXPECT_TRUE(v1.immediat);
    EXPECT_EQ(v1.message, "Done");

    std::string file = "MissionFile version=2\n" + goal;
    for (int i = 0; i < 10; ++i)
        file += "EndMissionTake type=Derrick\n";
    Read(file);
    // One goal from the shared text and ten Derrick lines make eleven. The limit is ten, so the
    // last Derrick is dropped while the first goal keeps index 0.
    ASSERT_EQ(scene.EndTakeTotal(), 10) << "the eleventh goal is ignored";
    const EndTakeRecord& v2 = scene.EndTake(0);
    EXPECT_EQ(v2.dist, 400.0f) << "100 from version 2";
    EXPECT_EQ(v2.powerMin, 0.5f);
    EXPECT_EQ(v2.powerMax, 0.9f);
    EXPECT_EQ(v2.tool, TOOL_SNIFFER);
    EXPECT_EQ(v2.drive, DRIVE_TRACKED);
    EXPECT_EQ(scene.EndTake(9).type, OBJECT_DERRICK);
    // The Derrick lines give no lost, which yields -1. That differs from lost=0 on the first goal,
    // so 0 is a real limit and -1 means none was set.
    EXPECT_EQ(scene.EndTake(9).lost, -1);

    Read("EndMissionResearch type=TRACKER\nEndMissionResearch type=WINGER\nEndMissionNever\n");
    EXPECT_EQ(scene.EndTakeTotal(), 0);
    // Each research line adds its bit to the mask, so two lines leave both set. The file's words
    // differ from the constants: TRACKER sets RESEARCH_TANK and WINGER sets RESEARCH_FLY.
    EXPECT_EQ(scene.EndTakeResearch(), RESEARCH_TANK | RESEARCH_FLY);
    EXPECT_TRUE(scene.EndTakeNever());
}

TEST_F(SceneObjectTest, WordRulesAndWhatMayBeBuiltAndResearched)
{
    const std::string log = Read("ObligatoryToken text=\"move\"\n"
                                 "ObligatoryToken text=\"aVeryLongIdentifierOfMoreThanNineteen\"\n"
                                 "ProhibitedToken text=\"goto\"\n"
                                 "EnableBuild type=Derrick\n"
                                 "EnableBuild type=PowerStation\n"
                                 "EnableBuild type=NoSuchBuilding\n"
                                 "EnableResearch type=SHOOTER\n"
                                 "DoneResearch type=TRACKER\n"
                                 "DoneResearch type=SNIFFER\n");
    // An unknown building type is no syntax error either, and the mask below shows that it adds no
    // bit.
    EXPECT_EQ(SyntaxErrors(log), std::vector<std::string>{}) << log;
    EXPECT_EQ(f.main->GetObligatoryToken(), 2);
    EXPECT_STREQ(f.main->GetObligatoryToken(0), "move");
    // Words are cut to nineteen bytes, and this is exactly the first nineteen letters of the text.
    EXPECT_STREQ(f.main->GetObligatoryToken(1), "aVeryLongIdentifier");
    // The answer is false for a word that is on the list, so a caller reads true as permission to
    // use it.
    EXPECT_FALSE(f.main->IsProhibitedToken("goto"));
    EXPECT_EQ(g_build, BUILD_DERRICK | BUILD_STATION);
    EXPECT_EQ(g_researchEnable, RESEARCH_CANON);
    EXPECT_EQ(g_researchDone, RESEARCH_TANK | RESEARCH_SNIFFER);

    // A word cut in the middle of a character keeps the whole characters before it
    Read("ProhibitedToken text=\"abcdefghijklmnopq\xc3\xa9\xc3\xa9\"\n");
    EXPECT_EQ(f.main->GetObligatoryToken(), 0) << "a new scene starts without words";
    // Seventeen letters and the two bytes of the first accented letter make nineteen bytes, so the
    // second accented letter is gone and no half character is left.
    EXPECT_FALSE(f.main->IsProhibitedToken("abcdefghijklmnopq\xc3\xa9"));
    // The build and research masks are globals, so a new scene has to clear them or it would
    // inherit what the last one allowed.
    EXPECT_EQ(g_build, 0);
    EXPECT_EQ(g_researchDone, 0);
}

// A NewScript line without a type counts for every robot type asked here. The index runs over the
// names that fit the type, in file order, so index 1 is c.txt for one robot and b.txt for the
// other.
TEST_F(SceneObjectTest, NewProgramNamesComeFromTheSceneAndGoAtAPhaseChange)
{
    Read("NewScript name=\"a.txt\"\n"
         "NewScript name=\"b.txt\" type=TrackedShooter\n"
         "NewScript name=\"c.txt\" type=WheeledGrabber\n");
    EXPECT_EQ(f.main->GetNewScriptName(OBJECT_WHEELEDGRABBER, 0), "a.txt");
    EXPECT_EQ(f.main->GetNewScriptName(OBJECT_WHEELEDGRABBER, 1), "c.txt");
    EXPECT_EQ(f.main->GetNewScriptName(OBJECT_TRACKEDSHOOTER, 1), "b.txt");

    f.main->ChangePhase(PHASE_MAINMENU);
    EXPECT_EQ(f.main->GetNewScriptName(OBJECT_WHEELEDGRABBER, 0), "");
}

TEST_F(SceneObjectTest, TheLastObjectMarkedSelectedIsSelectedUnlessASpaceShipLands)
{
    Read(OneObject("type=Me pos=1;1") + "CreateObject type=WheeledGrabber pos=3;3 select=1\n"
         "CreateObject type=TrackedGrabber pos=6;3 select=1 camera=ONBOARD\n");
    // Both robots are marked with select=1 and the later line wins. The camera follows the same
    // choice and takes the type given on that robot's line.
    CObject* chosen = Find(OBJECT_TRACKEDGRABBER);
    EXPECT_EQ(f.main->GetSelect(), chosen);
    EXPECT_EQ(f.main->GetCamera()->GetControllingObject(), chosen);
    EXPECT_EQ(f.main->GetCamera()->GetType(), Gfx::CAM_TYPE_ONBOARD);
    EXPECT_FALSE(scene.ShipExists());

    // Drops the first scene's selection, so that the null expected below is the outcome of the
    // second scene alone.
    f.main->DeselectAll();
    f.main->DeleteAllObjects();
    Read(OneObject("type=Me pos=1;1") + "CreateObject type=SpaceShip pos=20;20\n");
    EXPECT_TRUE(scene.ShipExists());
    EXPECT_EQ(f.main->GetSelect(), nullptr) << "the ship's landing selects the astronaut itself";
    // GetSelectObject still gives the astronaut while GetSelect is null, so the two must not be
    // swapped for one another.
    EXPECT_EQ(f.main->GetSelectObject(), Find(OBJECT_ME));
}

TEST_F(SceneObjectTest, TheAstronautOfTheWinSceneTakesItsPose)
{
    // Family "win" with rank 0 gives the file win000.txt. No ReadScene follows: the change to
    // PHASE_WIN has to find and read it by itself.
    WriteScene("BeginObject\nCreateObject type=Me pos=0;0\n", "win", 0);
    f.main->ChangePhase(PHASE_SIMULATION);
    f.main->ChangePhase(PHASE_WIN);
    CObject* human = Find(OBJECT_ME);
    ASSERT_NE(human, nullptr);
    EXPECT_EQ(human->GetMotion()->GetAction(), 6);
    EXPECT_EQ(f.main->GetCamera()->GetType(), Gfx::CAM_TYPE_SCRIPT);
    EXPECT_EQ(f.main->GetSelect(), nullptr) << "a scene only looked at selects nothing";
}

} // namespace
