// The object's state: clamped setters, the answers that depend on the type, gun aims,
// information slots, command-line values and the forwarders to brain, automation and motion.
#include "object_fixture.h"


#include <cmath>

namespace
{

// Turns degrees into radians, so that the limits in the tables can be written in degrees: 10 * DEG
// is about 0.1745.
const float DEG = 3.14159265f / 180.0f;

using ObjectStateTest = ObjectTest;

TEST_F(ObjectStateTest, EnergyIsClampedAndHeldOnlyByEnergyHolders)
{
    CObject* cell = Create(OBJECT_POWERCELL);
    cell->SetEnergy(1.5f);
    EXPECT_EQ(cell->GetEnergy(), 1.0f);
    cell->SetEnergy(-0.2f);
    EXPECT_EQ(cell->GetEnergy(), 0.0f);

    // The table asks for the same 0.5 from each type. A type that does not hold energy ignores the
    // setter and keeps answering 0. That includes the grabber, whose energy sits in a power cell,
    // which is an object of its own.
    const struct
    {
        ObjectType type;
        bool holds;
    } cases[] = {
        { OBJECT_POWERCELL, true }, { OBJECT_NUCLEARCELL, true }, { OBJECT_POWERSTATION, true },
        { OBJECT_POWERPLANT, true }, { OBJECT_TITANIUM, false }, { OBJECT_WHEELEDGRABBER, false },
    };
    for (const auto& c : cases)
    {
        CObject* object = Create(c.type);
        object->SetEnergy(0.5f);
        EXPECT_EQ(object->GetEnergy(), c.holds ? 0.5f : 0.0f) << "type " << c.type;
    }
    EXPECT_EQ(Create(OBJECT_NUCLEARCELL)->GetCapacity(), 10.0f);
    EXPECT_EQ(Create(OBJECT_POWERCELL)->GetCapacity(), 1.0f);
}

TEST_F(ObjectStateTest, TheTypeDecidesShieldMaterialAndCamera)
{
    // The shield column tells whether the type keeps a shield at all. An empty name stands for a
    // type without a named constant, for which GetName must still return a valid string and not
    // null.
    const struct
    {
        ObjectType type;
        bool shield;
        int material;
        Gfx::CameraType camera;
        const char* name;
    } cases[] = {
        { OBJECT_WHEELEDGRABBER, true, 0, Gfx::CAM_TYPE_BACK, "WheeledGrabber" },
        { OBJECT_TRACKEDSHOOTER, true, 0, Gfx::CAM_TYPE_ONBOARD, "TrackedShooter" },
        { OBJECT_LEGGEDORGASHOOTER, true, 0, Gfx::CAM_TYPE_ONBOARD, "LeggedOrgaShooter" },
        { OBJECT_PHAZERSHOOTER, true, 0, Gfx::CAM_TYPE_ONBOARD, "PhazerShooter" },
        { OBJECT_ME, true, 2, Gfx::CAM_TYPE_BACK, "Me" },
        { OBJECT_SCRAP4, false, 2, Gfx::CAM_TYPE_BACK, "" },
        { OBJECT_SCRAP1, false, 0, Gfx::CAM_TYPE_BACK, "Scrap" },
        { OBJECT_TITANIUM, false, 0, Gfx::CAM_TYPE_BACK, "Titanium" },
        { OBJECT_BLUEFLAG, false, 0, Gfx::CAM_TYPE_BACK, "BlueFlag" },
        { OBJECT_KEYC, false, 0, Gfx::CAM_TYPE_BACK, "KeyC" },
        { OBJECT_ALIENANT, false, 0, Gfx::CAM_TYPE_BACK, "AlienAnt" },
        { OBJECT_ALIENQUEEN, true, 0, Gfx::CAM_TYPE_BACK, "AlienQueen" },
        { OBJECT_TEEN31, false, 0, Gfx::CAM_TYPE_BACK, "" },
        { OBJECT_DERRICK, true, 0, Gfx::CAM_TYPE_BACK, "Derrick" },
    };
    for (const auto& c : cases)
    {
        CObject* object = Create(c.type);
        // Every type is asked to take a full shield, so a 0 read afterwards comes from the type
        // and not from a value that was never set.
        object->SetShield(1.0f);
        EXPECT_EQ(object->GetShield(), c.shield ? 1.0f : 0.0f) << "type " << c.type;
        EXPECT_EQ(object->GetMaterial(), c.material) << "type " << c.type;
        EXPECT_EQ(object->GetCameraType(), c.camera) << "type " << c.type;
        EXPECT_STREQ(object->GetName(), c.name) << "type " << c.type;
    }
    EXPECT_EQ(Create(OBJECT_SHIELDER)->GetParam(), 1.0f);
}

TEST_F(ObjectStateTest, GunAimsAreClampedToTheGunAndTurnItsPart)
{
    // The rows pair an aim beyond the limit with one inside it where possible. For the wheeled
    // shooter 0.5 is about 28.6 degrees and is stored as 10, and -1.0 is about -57.3 degrees and
    // is stored as -40. An aim of 0.3, about 17 degrees, lies within the sideways limit and is
    // kept as it is.
    const struct
    {
        ObjectType type;
        float aimV, storedV;  // asked and stored vertical aim, radians
        float aimH, storedH;
        // The gun is part 1 except for the phazer shooter, where it is part 2. The value -1 marks
        // a robot without a gun, which stores 0 for any aim.
        int part;             // the gun; -1 none
    } cases[] = {
        { OBJECT_WHEELEDSHOOTER, 0.5f, 10 * DEG, -1.0f, -40 * DEG, 1 },
        { OBJECT_WINGEDSHOOTER, -1.0f, -20 * DEG, 0.3f, 0.3f, 1 },
        { OBJECT_TRACKEDORGASHOOTER, 0.5f, 20 * DEG, 1.0f, 40 * DEG, 1 },
        { OBJECT_PHAZERSHOOTER, 1.0f, 45 * DEG, -0.2f, -0.2f, 2 },
        { OBJECT_WHEELEDGRABBER, 0.5f, 0.0f, 0.5f, 0.0f, -1 },
    };
    for (const auto& c : cases)
    {
        CObject* object = Create(c.type);
        // Every robot in the table gets a part 2, so that turning or reading it works on a real
        // engine object whatever the type.
        object->SetObjectRank(2, f.engine.CreateObject());  // a gun part where the builder puts one
        // The angles are taken before the aims are set, since the arm of a robot without a gun
        // need not rest at zero.
        const float arm[2] = { object->GetAngleZ(1), object->GetAngleZ(2) };
        object->SetGunGoalV(c.aimV);
        object->SetGunGoalH(c.aimH);
        EXPECT_FLOAT_EQ(object->GetGunGoalV(), c.storedV) << "type " << c.type;
        EXPECT_FLOAT_EQ(object->GetGunGoalH(), c.storedH) << "type " << c.type;
        if (c.part != -1)
        {
            EXPECT_FLOAT_EQ(object->GetAngleZ(c.part), c.storedV) << "type " << c.type;
            EXPECT_FLOAT_EQ(object->GetAngleY(c.part), c.storedH) << "type " << c.type;
        }
        else
        {
            EXPECT_EQ(object->GetAngleZ(1), arm[0]) << "a robot without a gun keeps its arm";
            EXPECT_EQ(object->GetAngleZ(2), arm[1]);
        }
    }
}

TEST_F(ObjectStateTest, InformationSlotsGrowShrinkAndKeepTheirNamesSafe)
{
    CObject* post = Create(OBJECT_EXCHANGEPOST);
    Info info;
    std::strcpy(info.name, "x");
    info.value = 1.0f;

    // A slot out of range is dropped without a trace: the total does not grow and the update flag
    // stays down.
    post->SetInfo(12, info);
    EXPECT_EQ(post->GetInfoTotal(), 0);
    EXPECT_FALSE(post->GetInfoUpdate());
    post->SetInfo(3, info);
    // The total is the highest slot used plus one, so filling slot 3 alone gives 4.
    EXPECT_EQ(post->GetInfoTotal(), 4) << "slots 0 to 2 count as well";
    EXPECT_TRUE(post->GetInfoUpdate());

    std::strcpy(info.name, "a b=\"c\"\n");
    info.value = 2.0f;
    post->SetInfo(0, info);
    // The blank, the equals sign, both quotes and the newline each become one underscore, so the
    // name keeps its length and can be written inside quotes.
    EXPECT_STREQ(post->GetInfo(0).name, "a_b__c__") << "no character that would split a saved key";
    EXPECT_STREQ(post->GetInfo(99).name, "a_b__c__") << "a slot out of range reads slot 0";

    // The flag is lowered by hand, so that finding it raised below shows that the deletion did it.
    post->SetInfoUpdate(false);
    post->DeleteInfo(0);
    EXPECT_EQ(post->GetInfoTotal(), 3);
    EXPECT_TRUE(post->GetInfoUpdate());
    // The entry from slot 3 is now in slot 2. An index kept from before a deletion can therefore
    // point to another entry afterwards.
    EXPECT_STREQ(post->GetInfo(2).name, "x") << "the later slots moved down";
    // With three entries left the last slot is 2, so deleting slot 3 changes nothing.
    post->DeleteInfo(3);
    EXPECT_EQ(post->GetInfoTotal(), 3);
    post->InfoFlush();
    EXPECT_EQ(post->GetInfoTotal(), 0);
}

TEST_F(ObjectStateTest, CommandLineValuesAreNotANumberUntilSet)
{
    CObject* robot = Create(OBJECT_WHEELEDGRABBER);
    // Slots run from 0 to 19, and the setter reports whether it took the value. Reading tells two
    // cases apart: a valid slot that was not set gives not a number, a slot that does not exist
    // gives 0.
    EXPECT_TRUE(robot->SetCmdLine(2, 7.5f));
    EXPECT_FALSE(robot->SetCmdLine(20, 1.0f));
    EXPECT_FALSE(robot->SetCmdLine(-1, 1.0f));
    EXPECT_EQ(robot->GetCmdLine(2), 7.5f);
    EXPECT_TRUE(std::isnan(robot->GetCmdLine(5)));
    EXPECT_EQ(robot->GetCmdLine(25), 0.0f);
    EXPECT_TRUE(std::isnan(robot->GetInfoReturn()));
}

TEST_F(ObjectStateTest, ActingNeedsEveryFlag)
{
    // Each row changes a single flag on a fresh robot, so the result can be put down to that flag.
    // Burning is the one case here that also counts as a ruin, and an explosion under way does not
    // by itself stop the object from acting.
    const struct
    {
        const char* name;
        void (*set)(CObject*);
        bool actif;
        bool ruin;
    } cases[] = {
        { "untouched", [](CObject*) {}, true, false },
        { "locked", [](CObject* o) { o->SetLock(true); }, false, false },
        { "burning", [](CObject* o) { o->SetBurn(true); }, false, true },
        { "hidden", [](CObject* o) { o->SetVisible(false); }, false, false },
        { "disabled", [](CObject* o) { o->SetEnable(false); }, false, false },
        { "exploding", [](CObject* o) { o->SetExplo(true); }, true, false },
    };
    for (const auto& c : cases)
    {
        CObject* object = Create(OBJECT_WHEELEDGRABBER);
        c.set(object);
        EXPECT_EQ(object->GetActif(), c.actif) << c.name;
        EXPECT_EQ(object->GetRuin(), c.ruin) << c.name;
    }
}

TEST_F(ObjectStateTest, DriveAndToolComeFromTheRobotFamily)
{
    // Both answers come from the type alone through static functions, so no object has to be
    // created. The practice bots have a drive but no tool, and the last row passes a bare number
    // to show that a type outside the robot families gives OTHER and not a wrong match.
    const struct
    {
        ObjectType type;
        DriveType drive;
        ToolType tool;
    } cases[] = {
        { OBJECT_PRACTICEBOT, DRIVE_WHEELED, TOOL_OTHER },
        { OBJECT_LEGGEDPRACTICEBOT, DRIVE_LEGGED, TOOL_OTHER },
        { OBJECT_TRACKEDGRABBER, DRIVE_TRACKED, TOOL_GRABBER },
        { OBJECT_WINGEDSHOOTER, DRIVE_WINGED, TOOL_SHOOTER },
        { OBJECT_WHEELEDORGASHOOTER, DRIVE_WHEELED, TOOL_ORGASHOOTER },
        { OBJECT_LEGGEDSNIFFER, DRIVE_LEGGED, TOOL_SNIFFER },
        { OBJECT_THUMPER, DRIVE_OTHER, TOOL_OTHER },
        { OBJECT_ME, DRIVE_OTHER, TOOL_OTHER },
        { static_cast<ObjectType>(105), DRIVE_OTHER, TOOL_OTHER },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CObject::GetDriveFromObject(c.type), c.drive) << "type " << c.type;
        EXPECT_EQ(CObject::GetToolFromObject(c.type), c.tool) << "type " << c.type;
    }
}

TEST_F(ObjectStateTest, RunProgramGoesToTheBrainElseTheAutomation)
{
    CObject* building = Create(OBJECT_RESEARCHCENTER);
    // The pointer is kept so that the test can ask the automation what it was told to start after
    // the building has taken it.
    RecordingAuto* automat = new RecordingAuto(building);
    ReplaceAuto(building, automat);
    EXPECT_TRUE(building->RunProgram(2));
    // Comparing the whole list checks two things at once: the program number arrived unchanged,
    // and it was started once.
    EXPECT_EQ(automat->started, std::vector<int>{ 2 });

    // With neither a brain nor an automation to pass the call to, the answer is false.
    EXPECT_FALSE(Create(OBJECT_TEEN3)->RunProgram(2)) << "neither brain nor automation";
    EXPECT_TRUE(Create(OBJECT_WHEELEDGRABBER)->RunProgram(0));
    EXPECT_FALSE(Create(OBJECT_TEEN3)->GetActivity());
}

TEST_F(ObjectStateTest, ThePenBelongsToVehiclesOnly)
{
    CObject* robot = Create(OBJECT_SCRIBBLER);
    robot->SetTraceDown(true);
    robot->SetTraceColor(5);
    robot->SetTraceWidth(1.5f);
    EXPECT_TRUE(robot->GetTraceDown());
    EXPECT_EQ(robot->GetTraceColor(), 5);
    EXPECT_EQ(robot->GetTraceWidth(), 1.5f);

    // The level is lowered to trace before the calls, so that messages of low importance reach the
    // log as well. The log is then emptied, so that the creation of the scribbler leaves nothing
    // in it.
    f.logger.SetLogLevel(LOG_TRACE);
    f.LogText();
    CObject* human = Create(OBJECT_ME);
    human->SetTraceColor(5);
    // The astronaut has a motion, but not one of a vehicle. The setter has no effect, and the
    // getter answers 0 instead of the 5 that was asked for.
    EXPECT_EQ(human->GetTraceColor(), 0);
    // The text is fetched once into a variable because reading the log empties it. A second fetch
    // would no longer hold the other of the two messages.
    std::string log = f.LogText();
    EXPECT_NE(log.find("SetTraceColor() invalid m_motion class!"), std::string::npos);
    EXPECT_NE(log.find("GetTraceColor() invalid m_motion class!"), std::string::npos);

    CObject* rock = Create(OBJECT_STONE);
    EXPECT_FALSE(rock->GetTraceDown()) << "no motion at all: nothing logged, nothing held";
    EXPECT_EQ(f.LogText().find("invalid"), std::string::npos);
}

} // namespace
