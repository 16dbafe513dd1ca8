// The object as programs see it: the 14 fields of its instance of the class "object", read by a
// Tesk program.
#include "object_fixture.h"

#include "Tesk/tesk_host.h"
#include "graphics/engine/water.h"
#include "script/scriptruntime.h"

namespace
{

// Runs small programs against an object's script variable and compares what they print. The host
// is a member and so exists before SetUp runs, which lets SetUp register the game's classes in a
// library that has already been started.
class ObjectScriptTest : public ObjectTest
{
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        // The host started the library afresh, with its "print": the game's classes come back.
        InitScriptRuntime();
    }

    //! What the program prints, reading its own object through "this"
    std::string Read(CObject* object, const std::string& body)
    {
        // The output is shared by all programs, so it is emptied first and the returned text
        // belongs to this run alone.
        TeskTestHost::Output().clear();
        TeskProgram program(object->GetBotVar());
        TeskStringArray externs;
        // Main is defined as a method of the class "object", so the body can name the fields
        // without a prefix and they resolve to the object whose variable was given to the program.
        std::string source = "extern void object::Main() { " + body + " }";
        EXPECT_TRUE(program.Compile(source.c_str(), externs)) << program.GetError();
        EXPECT_TRUE(program.Start("Main"));
        EXPECT_TRUE(program.Run());
        EXPECT_EQ(program.GetError(), 0);
        return TeskTestHost::Output();
    }

    TeskTestHost host{ false };  // the game's runtime brings its own "point"
};

TEST_F(ObjectScriptTest, TheFourteenFieldsShowTheObject)
{
    // The water level of 2 is part of the expected height. Programs see the ground plane as x and
    // y and the height above the water as z, in units of 4: the world position (40, 12, -8)
    // becomes 40 / 4 = 10, -8 / 4 = -2 and (12 - 2) / 4 = 2.5.
    f.engine.GetWater()->Create(Gfx::WATER_TT, Gfx::WATER_TT, "", Gfx::Color(), Gfx::Color(), 2.0f, 0.0f,
                                Math::Vector());
    CObject* robot = Create(OBJECT_WHEELEDGRABBER, Math::Vector(40.0f, 0.0f, -8.0f));
    robot->SetPosition(0, Math::Vector(40.0f, 12.0f, -8.0f));
    robot->SetAngle(0, Math::Vector(0.1745329f, 0.0f, -0.3490659f));  // roll 10, pitch -20 degrees
    robot->SetShield(0.75f);
    CObject* cell = Create(OBJECT_POWERCELL);
    cell->SetEnergy(0.5f);
    // Cell and robot are linked from both sides: the robot knows its cell, and the cell knows what
    // carries it. The robot's own energyLevel still prints 0.00, and the charge of 0.50 is reached
    // through energyCell.
    robot->SetPower(cell);
    cell->SetTruck(robot);
    robot->SetID(17);

    // The category prints as its constant's name, and adding 0 turns it into the plain number 110.
    std::string out = Read(robot, "print(category); print(category + 0); print(position.x); print(position.y); print(position.z);"
                                  "print(orientation); print(pitch); print(roll); print(energyLevel);"
                                  "print(shieldLevel); print(temperature); print(altitude); print(lifeTime);"
                                  "print(material); print(energyCell.energyLevel); print(load == null); print(id);");
    EXPECT_EQ(out, "WheeledGrabber\n110\n10.00\n-2.00\n2.50\n360.00\n-20.00\n10.00\n0.00\n"
                   "0.75\n0.00\n0.00\n0.00\n0\n0.50\ntrue\n17\n");
}

TEST_F(ObjectScriptTest, OrientationCountsFromThreeHundredAndSixty)
{
    // The shown value is 360 minus the heading, raised by a turn if negative but not lowered if
    // above 360. So 90 gives 270, -90 gives 450, and 450 gives -90, which is shown as 270.
    const struct
    {
        float degrees;
        const char* shown;
    } cases[] = { { 0.0f, "360.00" }, { 90.0f, "270.00" }, { -90.0f, "450.00" }, { 450.0f, "270.00" } };
    for (const auto& c : cases)
    {
        CObject* object = Create(OBJECT_TITANIUM);
        object->SetAngleY(0, c.degrees * 3.14159265f / 180.0f);
        EXPECT_EQ(Read(object, "print(orientation);"), std::string(c.shown) + "\n") << c.degrees;
    }
}

TEST_F(ObjectScriptTest, PerTypeFieldsOfItemsAndBuildings)
{
    const struct
    {
        ObjectType type;
        const char* shown;  // category (its constant's name, if any), energyLevel, material, temperature, altitude
    } cases[] = {
        { OBJECT_ME, "Me\n0.00\n2\n0.00\n0.00\n" },
        { OBJECT_SCRAP5, "44\n0.00\n2\n0.00\n0.00\n" },
        { OBJECT_POWERPLANT, "PowerPlant\n1.00\n0\n0.00\n0.00\n" },
        { OBJECT_DERRICK, "Derrick\n0.00\n0\n0.00\n0.00\n" },
    };
    for (const auto& c : cases)
    {
        CObject* object = Create(c.type);
        // Every object is given full energy, but just the power plant shows 1.00. The other types
        // in the table do not hold energy themselves.
        object->SetEnergy(1.0f);
        EXPECT_EQ(Read(object, "print(category); print(energyLevel); print(material); print(temperature);"
                               "print(altitude);"),
                  c.shown)
            << "type " << c.type;
    }
}

TEST_F(ObjectScriptTest, ACarriedObjectHasNoPositionAndTheScaleIsGuarded)
{
    // Made without energy, so without a power cell of its own
    CObject* robot = Manager()->CreateObject(Math::Vector(8.0f, 0.0f, 4.0f), 0.0f, OBJECT_WHEELEDGRABBER, 0.0f);
    CObject* cell = Create(OBJECT_POWERCELL, Math::Vector(4.0f, 0.0f, 4.0f));
    cell->SetEnergy(0.25f);
    // Both links are needed: the first gives the robot its load, the second tells the cell that it
    // is being carried.
    robot->SetFret(cell);
    cell->SetTruck(robot);
    // A carried object's position reads as not a number, while its other fields still answer. From
    // the robot's side the same cell is reached through load.
    EXPECT_EQ(Read(cell, "print(position.x); print(position.z); print(energyLevel);"), "not a number\nnot a number\n0.25\n");
    EXPECT_EQ(Read(robot, "print(load.id); print(load.energyLevel); print(energyCell == null);"),
              std::to_string(cell->GetID()) + "\n0.25\ntrue\n");

    for (float unit : { 0.0f, -4.0f })
    {
        // With a scale that is zero or negative the default of 4 is used, so the position (8, 0,
        // 4) still reads as 2.00 and 1.00 and nothing is divided by zero.
        g_unit = unit;
        EXPECT_EQ(Read(robot, "print(position.x); print(position.y);"), "2.00\n1.00\n") << unit;
    }
}

TEST_F(ObjectScriptTest, ProgramsSeeADestroyedItemAsGoneAtOnce)
{
    CObject* cube = Create(OBJECT_TITANIUM);
    CObject* robot = Create(OBJECT_WHEELEDGRABBER);
    Event frame(EVENT_FRAME);
    frame.rTime = 1.0f;
    cube->EventProcess(frame);
    robot->EventProcess(frame);
    EXPECT_TRUE(cube->ExploObject(EXPLO_BANG, 1.0f, 1.0f));
    // No frame runs between the explosion and this check, so the variable must be marked as
    // deleted by ExploObject itself. Programs holding a reference then find the cube gone although
    // the object still exists.
    EXPECT_EQ(cube->GetBotVar()->GetUserPtr(), TeskUserDeleted) << "before its effect removes the cube";
    EXPECT_TRUE(robot->ExploObject(EXPLO_BANG, 2.0f, 1.0f));
    EXPECT_EQ(robot->GetBotVar()->GetUserPtr(), robot) << "a robot's wreck stays until its effect ends";
}

} // namespace
