// The built-ins that act on the mission: mathematics and rand, the program's own settings and
// the motors with their ends, what may be built and researched, objects produced and deleted
// (a robot deleting itself included), the camera's selection, the exchange posts' entries and
// music that stays in its folder.
#include "script_fixture.h"

#include "common/event.h"
#include "object/brain.h"
#include "screen/displaytext.h"
#include "sound/oalsound/alsound.h"
#include "ui/interface.h"
#include "ui/window.h"

#include "support/null_audio.h"

#include <cmath>
#include <cstdlib>

namespace
{

// The tests here make a robot, hand script text to RunBody or Noted, and then compare the numbers
// the text gave to note() or the state it left in the world. RunBody lets a program end with an
// error, so that a test can check the code; Noted demands error 0. Both build on the same list of
// notes, which RunBody empties before it runs the program.
class ScriptMissionTest : public ScriptTest
{
protected:
    //! Runs the body to its end for the robot; the program, whatever its error
    CScript* RunBody(CObject* robot, const std::string& body)
    {
        Notes().clear();
        CScript* program = Program(robot, Body(body));
        EXPECT_TRUE(program->GetCompile()) << body;
        // Running to the end is checked apart from the error: a program that stops with an error
        // still has to stop, and its error code is left to the caller.
        EXPECT_TRUE(RunToEnd(program, robot, 2.0f)) << body;
        return program;
    }

    //! What the body notes; it must end without error
    std::vector<float> Noted(CObject* robot, const std::string& body)
    {
        CScript* program = RunBody(robot, body);
        EXPECT_EQ(program->GetError(), 0) << body;
        // The notes are returned by value, so a caller may keep them while a later run clears the
        // shared list.
        return Notes();
    }

    //! The events waiting in the application's queue, by type
    std::vector<EventType> QueuedEvents()
    {
        // Reading takes the events out of the queue. A call whose result is ignored therefore
        // serves to empty it, and a second call returns just what was queued since the first.
        std::vector<EventType> types;
        Event event;
        while (f.app.GetEventQueue()->GetEvent(event))
            types.push_back(event.type);
        return types;
    }

    // The cast to int lets the count be compared with plain integer literals without mixing signed
    // and unsigned values.
    static int Count(ObjectType type) { return static_cast<int>(All(type).size()); }
};

TEST_F(ScriptMissionTest, MathematicsInDegreesAndRandWithinZeroToOne)
{
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
    struct Case
    {
        const char* expression;
        float value;
    };
    // The values hold for degrees alone: sin(30) is 0.5 here, while 30 radians would give about
    // -0.99, and asin(1) comes back as 90, not 1.57.
    const Case cases[] = {
        { "sin(30)", 0.5f },   { "cos(60)", 0.5f },     { "tan(45)", 1.0f },     { "asin(1)", 90.0f },
        { "acos(0)", 90.0f },  { "atan(1)", 45.0f },    { "sqrt(16)", 4.0f },    { "pow(2, 10)", 1024.0f },
        { "abs(-3.5)", 3.5f }, { "abs(2)", 2.0f },
    };
    for (const Case& c : cases)
    {
        std::vector<float> noted = Noted(robot, std::string("note(") + c.expression + ");");
        // The size is asserted before the index below, since a program that stopped early would
        // leave no element 0.
        ASSERT_EQ(noted.size(), 1u);
        EXPECT_NEAR(noted[0], c.value, 1e-5f) << c.expression;
    }
    // What has no value is "not a number", which a program can test
    EXPECT_EQ(Noted(robot, "if (sqrt(-1) == nan) note(1); if (pow(10, 100) == nan) note(2);"),
              (std::vector<float>{ 1, 2 }));

    // Many draws: every one within 0..1, spread over the whole range
    std::srand(7);
    // low starts at 1 and high at 0, the opposite ends, so that the draws themselves pull them
    // apart. The loop runs at ipf 10000, the highest setting a program can get, as the settings
    // test shows.
    std::vector<float> noted = Noted(robot, "ipf(10000); float low = 1, high = 0, sum = 0; "
                                            "for (int i = 0; i < 2000; i++) { float r = rand(); "
                                            "if (r < low) low = r; if (r > high) high = r; sum += r; } "
                                            "note(low); note(high); note(sum / 2000);");
    ASSERT_EQ(noted.size(), 3u);
    EXPECT_GE(noted[0], 0.0f);
    // With 2000 evenly spread draws, the chance that none falls below 0.01 is 0.99 to the power
    // 2000, about two in a billion; the same goes for the upper end.
    EXPECT_LT(noted[0], 0.01f);
    // The upper end is inclusive: a draw of exactly 1 is allowed.
    EXPECT_LE(noted[1], 1.0f);
    EXPECT_GT(noted[1], 0.99f);
    // The mean of 2000 even draws strays from 0.5 by about 0.006 as a rule, so 0.05 leaves ample
    // room and still catches a lopsided spread.
    EXPECT_NEAR(noted[2], 0.5f, 0.05f);
}

TEST_F(ScriptMissionTest, TheProgramsSettingsAndTheMotorsKeepWithinTheirEnds)
{
    CObject* robot = Robot(OBJECT_WINGEDGRABBER);
    struct Setting
    {
        const char* statement;
        int ipf;
        int errorMode;
    };
    // ipf is held within 1 to 10000 and errmode within 0 to 1, without an error. A row also checks
    // the setting it does not touch, which stands at its default: "errmode(-3);" gives error mode
    // 0 and leaves ipf at 100.
    const Setting settings[] = {
        { "ipf(0);", 1, 1 },       { "ipf(20000);", 10000, 1 }, { "ipf(-5);", 1, 1 },
        { "ipf(250);", 250, 1 },   { "errmode(5);", 100, 1 },   { "errmode(-3);", 100, 0 },
        { "errmode(0);", 100, 0 },
    };
    for (const Setting& s : settings)
    {
        CScript* program = RunBody(robot, s.statement);
        EXPECT_EQ(program->GetError(), 0) << s.statement;
        EXPECT_EQ(program->GetIpf(), s.ipf) << s.statement;
        EXPECT_EQ(program->GetErrorMode(), s.errorMode) << s.statement;
    }

    struct Drive
    {
        const char* statement;
        Math::Vector motors;  // advance, climb, turn
    };
    // The advance is the mean of motor's two values, and the turn is positive when the first is
    // the larger; each part ends at -1 or 1. The rows share one robot and their order matters: the
    // last has no jet, so its climb of 1 is what the row before it left.
    const Drive drives[] = {
        { "motor(0.5, 0.5); jet(0.3);", Math::Vector(0.5f, 0.3f, 0.0f) },
        { "motor(1, -1); jet(5);", Math::Vector(0.0f, 1.0f, 1.0f) },
        { "motor(-1e9, -1e9); jet(-1e9);", Math::Vector(-1.0f, -1.0f, 0.0f) },
        { "motor(1e9, -1e9); jet(1e9);", Math::Vector(0.0f, 1.0f, 1.0f) },
        { "motor(-1e9, 1e9);", Math::Vector(0.0f, 1.0f, -1.0f) },
    };
    for (const Drive& d : drives)
    {
        Noted(robot, d.statement);
        EXPECT_TRUE(Math::VectorsEqual(robot->GetPhysics()->GetMotorSpeed(), d.motors)) << d.statement;
    }
    // A fixed robot's wheels do not turn
    robot->SetFixed(true);
    // On a free robot this would give an advance of 0.75 and some turn. Noted also requires error
    // 0, so driving a fixed robot is no fault of the program.
    Noted(robot, "motor(1, 0.5);");
    EXPECT_FLOAT_EQ(robot->GetPhysics()->GetMotorSpeedX(), 0.0f);
    EXPECT_FLOAT_EQ(robot->GetPhysics()->GetMotorSpeedZ(), 0.0f);

    // A nan compares false with both ends of a range, so holding values within limits could let it
    // through. Each of these calls has to end the program with an error instead.
    for (const char* statement : { "motor(nan, 0);", "jet(nan);", "ipf(nan);", "errmode(nan);" })
        EXPECT_EQ(RunBody(robot, statement)->GetError(), TeskErrNan) << statement;
}

TEST_F(ScriptMissionTest, TheMissionsBitsChangeAndTheInterfaceIsToldAndProgfuncWritesAProgram)
{
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
    // Empties the queue, so that the events compared below are those of this program alone.
    QueuedEvents();
    // The two building constants are different bits, so adding them in the script gives the same
    // mask as the bitwise or in the expected value.
    EXPECT_EQ(Noted(robot, "setbuild(BuildDerrick + BuildConverter); setresearchdone(ResearchWinged); "
                           "note(getbuild()); note(getresearchdone());"),
              (std::vector<float>{ BUILD_DERRICK | BUILD_CONVERT, RESEARCH_FLY }));
    EXPECT_EQ(g_build, BUILD_DERRICK | BUILD_CONVERT);
    EXPECT_EQ(g_researchDone, RESEARCH_FLY);
    // One event for each of the two setters; reading the masks back queues none.
    EXPECT_EQ(QueuedEvents(), (std::vector<EventType>{ EVENT_UPDINTERFACE, EVENT_UPDINTERFACE }));
    // The masks are globals that outlive the program which set them, so they are put back to zero
    // here.
    g_build = 0;
    g_researchDone = 0;

    // progfunc writes a program whose entry calls the named function
    Notes().clear();
    // This text is a complete program with its own entry function, so it goes to Program without
    // Body.
    CScript* writer = Program(robot, "extern void object::Test() { string text = progfunc(\"Go\"); "
                                     "note(strlen(text)); }");
    ASSERT_TRUE(RunToEnd(writer, robot, 1.0f));
    const std::string expected = "extern void object::Auto()\n{\n\t\n\t//Automatically generated by progfunc(\"Go\");\n"
                                 "\tGo();\n\t\n}\n";
    // Notes hold numbers, so the script reports the length of the text. The text itself is put to
    // use below, where it is compiled and run.
    EXPECT_EQ(Notes(), std::vector<float>{ static_cast<float>(expected.size()) });
    Notes().clear();
    // The generated entry calls Go, which has to be supplied for the program to compile. The title
    // comes from the entry function's name, and the note of 5 shows that the call arrived.
    CScript* generated = Program(robot, expected + "void object::Go() { note(5); }\n");
    ASSERT_TRUE(generated->GetCompile());
    EXPECT_EQ(generated->GetTitle(), "Auto");
    ASSERT_TRUE(RunToEnd(generated, robot, 1.0f));
    EXPECT_EQ(Notes(), std::vector<float>{ 5.0f });
}

TEST_F(ScriptMissionTest, AMessageIsALineOfItsKindAtTheRobot)
{
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
    Noted(robot, "message(\"Hello\", DisplayInfo); message(3.5); message(\"Careful\", DisplayWarning);");
    auto* lines = static_cast<Ui::CWindow*>(f.main->GetInterface()->SearchControl(EVENT_WINDOW2));
    ASSERT_NE(lines, nullptr);
    struct Shown
    {
        std::string text;
        int frame;  // the frame of its kind: info, message, warning
    };
    // The second message names no kind and gets the frame of a plain message; its number 3.5 is
    // shown with two decimals.
    const Shown shown[] = { { "Hello", 8 }, { "3.50", 11 }, { "Careful", 10 } };
    // Line i has its label and its group at i past the first identifier of each, with the earliest
    // message at 0.
    for (int i = 0; i < 3; ++i)
    {
        Ui::CControl* label = lines->SearchControl(static_cast<EventType>(EVENT_DT_LABEL0 + i));
        Ui::CControl* group = lines->SearchControl(static_cast<EventType>(EVENT_DT_GROUP0 + i));
        ASSERT_TRUE(label != nullptr && group != nullptr) << i;
        EXPECT_EQ(label->GetName(), shown[i].text);
        EXPECT_EQ(group->GetIcon(), shown[i].frame) << shown[i].text;
    }
}

TEST_F(ScriptMissionTest, ProduceMakesObjectsWherePositionsAndAnglesAreFinite)
{
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER, Math::Vector(8.0f, 0.0f, 12.0f), 1.0f);

    // The short form: where the robot stands; a cell without a power is full
    EXPECT_EQ(Noted(robot, "note(produce(PowerCell));"), std::vector<float>{ 0.0f });
    std::vector<CObject*> cells;
    for (CObject* cell : All(OBJECT_POWERCELL))
    {
        // A cell with a truck is being carried, as the robot's own may be; the one just produced
        // lies free.
        if (cell->GetTruck() == nullptr)
            cells.push_back(cell);
    }
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_FLOAT_EQ(cells[0]->GetEnergy(), 1.0f);
    EXPECT_NEAR(cells[0]->GetPosition(0).x, 8.0f, 1e-4f);
    EXPECT_NEAR(cells[0]->GetPosition(0).z, 12.0f, 1e-4f);

    // The long form: a point and an angle in degrees
    EXPECT_EQ(Noted(robot, "point p(5, -3); note(produce(p, 90, Titanium));"), std::vector<float>{ 0.0f });
    ASSERT_EQ(Count(OBJECT_TITANIUM), 1);
    CObject* metal = All(OBJECT_TITANIUM)[0];
    // A script unit is 4 m in the world: the point (5, -3) becomes x = 20 and z = -12, and 90
    // degrees becomes half of pi.
    EXPECT_NEAR(metal->GetPosition(0).x, 20.0f, 1e-4f);
    EXPECT_NEAR(metal->GetPosition(0).z, -12.0f, 1e-4f);
    EXPECT_NEAR(metal->GetAngleY(0), Math::PI / 2.0f, 1e-5f);

    // An ant waits in an egg
    EXPECT_EQ(Noted(robot, "note(produce(AlienAnt));"), std::vector<float>{ 0.0f });
    ASSERT_EQ(Count(OBJECT_ALIENANT), 1);
    EXPECT_EQ(Count(OBJECT_ALIENEGG), 1);
    EXPECT_FALSE(All(OBJECT_ALIENANT)[0]->GetActivity());

    // What cannot be made is the value 1
    EXPECT_EQ(Noted(robot, "note(produce(0));"), std::vector<float>{ 1.0f });

    // A program name that would leave the programs' folder is read as a missing file
    EXPECT_EQ(Noted(robot, "point p(-20, 0); note(produce(p, 0, WheeledShooter, \"../../prog.txt\"));"),
              std::vector<float>{ 0.0f });
    ASSERT_EQ(Count(OBJECT_WHEELEDSHOOTER), 1);
    // The missing program does not make produce fail: its value is 0 and the shooter exists, but
    // runs nothing.
    EXPECT_FALSE(All(OBJECT_WHEELEDSHOOTER)[0]->IsProgram());

    const int objects = Count(OBJECT_TITANIUM);
    // The nan stands in turn in a coordinate, in the angle and in the last argument of the short
    // form.
    for (const char* statement : { "point p; p.x = nan; p.y = 0; p.z = 0; produce(p, 0, Titanium);",
                                   "point p(1, 1); produce(p, nan, Titanium);", "produce(Titanium, nan);" })
        EXPECT_EQ(RunBody(robot, statement)->GetError(), TeskErrNan) << statement;
    EXPECT_EQ(Count(OBJECT_TITANIUM), objects) << "nothing made of them";
}

TEST_F(ScriptMissionTest, DeleteRemovesOrExplodesAndRefusesWhatNoExplosionIs)
{
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
    CObjectManager* manager = CObjectManager::GetInstancePointer();
    // The identifier is kept rather than the pointer, because the object is gone after the script
    // deletes it and can then only be looked up.
    const int removed = Item(OBJECT_TITANIUM, Math::Vector(40.0f, 0.0f, 0.0f))->GetID();
    CObject* target = Robot(OBJECT_WHEELEDSHOOTER, Math::Vector(-40.0f, 0.0f, 0.0f));
    const int exploded = target->GetID();
    for (int i = 0; i < 50; ++i)
        PhysicsTest::Frame(target);  // a bang takes an object that has not just been hit
    const int kept = Item(OBJECT_TITANIUM, Math::Vector(0.0f, 0.0f, 40.0f))->GetID();

    Noted(robot, "delete(" + std::to_string(removed) + ");");
    EXPECT_EQ(manager->SearchInstance(removed), nullptr);
    EXPECT_EQ(PyroCount(), 0) << "removed without an explosion";

    Noted(robot, "delete(" + std::to_string(exploded) + ", ExploBoum, 0.5);");
    // The shooter survives this blast with half its shield, which is why its pointer can still be
    // read here.
    EXPECT_FLOAT_EQ(target->GetShield(), 0.5f) << "an explosion of force 0.5";
    EXPECT_EQ(PyroCount(), 1);

    // An identifier that names no object is passed over without an error, with an explosion type
    // or without.
    Noted(robot, "delete(99999); delete(99999, ExploBurn);");
    struct Refused
    {
        std::string statement;
        int error;
    };
    const std::string id = std::to_string(kept);
    const Refused refused[] = {
        { "delete(" + id + ", 4);", TeskErrBadParam },
        { "delete(" + id + ", -1);", TeskErrBadParam },
        { "delete(" + id + ", 1, nan);", TeskErrNan },
        { "delete(nan);", TeskErrNan },
    };
    for (const Refused& r : refused)
        EXPECT_EQ(RunBody(robot, r.statement)->GetError(), r.error) << r.statement;
    // The refusal comes before the object is touched: after all four statements it is still there.
    EXPECT_NE(manager->SearchInstance(kept), nullptr);
}

TEST_F(ScriptMissionTest, ARobotThatDeletesItselfStopsThereAndGoesAfterItsFrame)
{
    // A robot with its brain, which runs its program in the robot's own frame
    CObject* robot = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(), 0.0f, OBJECT_WHEELEDGRABBER, 1.0f);
    ASSERT_NE(robot, nullptr);
    // Taken now, since the robot itself cannot be asked once it has been deleted.
    const int id = robot->GetID();
    Notes().clear();
    ASSERT_TRUE(robot->GetBrain()->SendProgram(0, Body("note(1); delete(this.id); note(2); move(10);").c_str()));
    robot->GetBrain()->RunProgram(0);
    ASSERT_TRUE(robot->IsProgram());
    Event frame(EVENT_FRAME);
    frame.rTime = STEP;
    // The pointer must not be used after this call; the checks below go by the identifier and the
    // notes.
    EXPECT_FALSE(robot->EventProcess(frame)) << "the robot is gone with its frame";
    EXPECT_EQ(CObjectManager::GetInstancePointer()->SearchInstance(id), nullptr);
    EXPECT_EQ(Notes(), std::vector<float>{ 1.0f }) << "nothing of the program ran after the call";
}

TEST_F(ScriptMissionTest, CameraFocusSelectsTheObjectAProgramNamesAndNothingForNoneOrOneGone)
{
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
    CObject* other = Robot(OBJECT_WHEELEDSHOOTER, Math::Vector(40.0f, 0.0f, 0.0f));
    EXPECT_EQ(Noted(robot, "note(camerafocus(radar(WheeledShooter)));"), std::vector<float>{ 0.0f });
    EXPECT_EQ(f.main->GetSelect(), other);

    // Clears the selection made above, which would otherwise still be there and hide whether the
    // cases below select anything.
    f.main->DeselectAll();
    const std::string cases[] = {
        "object o = null; camerafocus(o);",
        "camerafocus(12);",
        "object o = radar(Titanium); delete(o.id); camerafocus(o);",
    };
    // Only the last case needs this item: it finds it by radar, deletes it, and then passes on the
    // reference that remains.
    Item(OBJECT_TITANIUM, Math::Vector(20.0f, 0.0f, 0.0f));
    for (const std::string& statement : cases)
    {
        Noted(robot, statement);
        EXPECT_EQ(f.main->GetSelect(), nullptr) << statement;
    }
}

TEST_F(ScriptMissionTest, TestinfoAndDeleteinfoReadTheNearestPostWithinRange)
{
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
    CObject* post = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(20.0f, 0.0f, 0.0f), 0.0f,
                                                                        OBJECT_EXCHANGEPOST);
    ASSERT_NE(post, nullptr);
    Info info;
    std::snprintf(info.name, sizeof(info.name), "%s", "door");
    info.value = 3.0f;
    post->SetInfo(0, info);
    // The same struct is used again with a new name, so both entries carry the value 3.
    std::snprintf(info.name, sizeof(info.name), "%s", "gate");
    post->SetInfo(1, info);

    // The post stands 20 m away, which is 5 units: a range of 4 misses it and a range of 5 just
    // reaches it. A name has to match whole, so "doo" does not find "door".
    EXPECT_EQ(Noted(robot, "if (testinfo(\"door\")) note(1); if (!testinfo(\"doo\")) note(2); "
                           "if (!testinfo(\"door\", 4)) note(3); if (testinfo(\"door\", 5)) note(4);"),
              (std::vector<float>{ 1, 2, 3, 4 }));
    // The second deletion of "door" finds nothing and gives 0. So does "gate" with a range of 2,
    // short of the 5 units to the post, and that entry stays.
    EXPECT_EQ(Noted(robot, "note(deleteinfo(\"door\")); note(deleteinfo(\"door\")); note(deleteinfo(\"gate\", 2)); "
                           "if (testinfo(\"gate\")) note(5);"),
              (std::vector<float>{ 1, 0, 0, 5 }));
    EXPECT_EQ(post->GetInfoTotal(), 1);
    // "gate" was entry 1 and is now entry 0: the entries close up when one is deleted.
    EXPECT_STREQ(post->GetInfo(0).name, "gate");

    // Without a range a post is looked for within 10 units (40 m).
    const struct
    {
        float x;
        bool found;
    } around[] = { { 38.0f, true }, { 42.0f, false } };
    // Moving the one post tests both sides of the limit: 38 m is 9.5 units and is found, 42 m is
    // 10.5 units and is not.
    for (const auto& a : around)
    {
        post->SetPosition(0, Math::Vector(a.x, 0.0f, 0.0f));
        EXPECT_EQ(Noted(robot, "if (testinfo(\"gate\")) note(1);"), a.found ? std::vector<float>{ 1 } : std::vector<float>{})
            << "a post " << a.x / 4.0f << " units away";
    }
}

TEST_F(ScriptMissionTest, MusicIsPlayedFromTheMusicFolderOnly)
{
    ALSound audio;
    // Asserted before the application is given this device, so that a failure here leaves its
    // sound pointer as it was.
    ASSERT_TRUE(audio.Create()) << "the null audio device";
    f.app.m_sound = &audio;
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER);

    // The doubled backslashes of the last name are halved twice, by C++ and then by the script's
    // own string literal, so playmusic gets single ones.
    for (const char* outside : { "../sounds/sound001.wav", "/etc/passwd", "..\\\\sounds\\\\sound001.wav" })
    {
        Noted(robot, std::string("playmusic(\"") + outside + "\", 1);");
        // Noted has already required error 0, so a refused name leaves silence and the program
        // goes on.
        EXPECT_FALSE(audio.IsPlayingMusic()) << outside;
    }
    Noted(robot, "playmusic(\"music010.ogg\", 1);");
    EXPECT_TRUE(audio.IsPlayingMusic());
    Noted(robot, "stopmusic();");
    Event frame(EVENT_FRAME);
    // The music fades after stopmusic instead of ending at once; a single step of 3 s carries it
    // past the 2 s fade.
    frame.rTime = 3.0f;
    audio.FrameMove(frame.rTime);
    EXPECT_FALSE(audio.IsPlayingMusic()) << "faded out in 2 s";
    // The local device is destroyed when this test returns, so the application gets the fixture's
    // sound back first.
    f.app.m_sound = &sound;
}

} // namespace
