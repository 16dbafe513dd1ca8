// The object's saved keys: what a line holds, and the same state read back key by key, also
// from lines a hostile program or a broken file made.
#include "object_fixture.h"

#include "level/sceneline.h"

#include <cmath>
#include <cstring>

namespace
{

// These helpers look at a saved line as plain text, so a test can check what Write puts down
// separately from what Read makes of it. They are static and keep no state: a test can change an
// object and save it again as often as it needs.
class ObjectSaveTest : public ObjectTest
{
protected:
    // The string already holds the command word when Write gets it, so the result has the shape of
    // a whole scene line and can go straight back into Read. Each call starts a new string, so no
    // key of an earlier save is left in it.
    static std::string Line(CObject* object)
    {
        std::string line = "CreateObject";
        object->Write(line);
        return line;
    }

    // The blank before and the equals sign after keep a key from matching inside other text:
    // info1="x__shield_0=0.00" does not count as "shield". Quotes are not looked at, so a blank
    // and a key inside a quoted name would count, which is what the test of hostile names relies
    // on.
    static bool Has(const std::string& line, const std::string& key)
    {
        return line.find(" " + key + "=") != std::string::npos;
    }

    // Repeats a text of several bytes, such as one UTF-8 letter, which the count constructor of
    // std::string cannot do. A count of zero gives an empty string.
    static std::string Repeat(const std::string& text, int count)
    {
        std::string result;
        for (int i = 0; i < count; ++i)
            result += text;
        return result;
    }

    //! The value text of a key, up to the next blank
    static std::string Value(const std::string& line, const std::string& key)
    {
        // The pointer is used just long enough to copy the value, so a temporary line may be
        // passed, as in Value(Line(cell), "energy"). The cut at the first blank means that a
        // quoted value holding a blank would come back shortened.
        const char* p = SearchOp(line.c_str(), key.c_str());
        return std::string(p, std::strcspn(p, " "));
    }
};

TEST_F(ObjectSaveTest, AFreshObjectWritesOnlyItsCameraRangeAndCommandLine)
{
    std::string line = Line(Create(OBJECT_DERRICK));
    EXPECT_EQ(Value(line, "camera"), "BACK");
    EXPECT_EQ(Value(line, "range"), "0.00") << "a building has no reactor range";
    std::string cmdline = Value(line, "cmdline");
    // Nineteen separators mean twenty values, slots 0 to 19. All of them are written even when
    // none was set, and the unset ones appear as the text "nan".
    EXPECT_EQ(std::count(cmdline.begin(), cmdline.end(), ';'), 19);
    EXPECT_NE(cmdline.find("nan"), std::string::npos);
    // The writer leaves these out while they hold their default, so the reader has to supply the
    // same default for a missing key. Changing a default on one side alone would change objects
    // that were saved without the key.
    for (const char* key : { "energy", "shield", "capacity", "lock", "resetCap", "resetRun", "info1", "virusMode" })
        EXPECT_FALSE(Has(line, key)) << key;

    // A robot adds the keys of its brain and physics after its own.
    std::string robot = Line(Create(OBJECT_WHEELEDGRABBER));
    // The positions of the keys in the line are compared, so this pins their order: the object's
    // own keys, then the virus key, then the motor key.
    EXPECT_LT(robot.find(" cmdline="), robot.find(" bVirusActive="));
    EXPECT_LT(robot.find(" bVirusActive="), robot.find(" motor="));
}

TEST_F(ObjectSaveTest, EveryKeyReadsBackToTheSameState)
{
    // The state set here mostly differs from what a new object or a missing key gives, for example
    // capacity 2 instead of 1 and range 1 instead of 30. A key that is not written or not read
    // therefore shows up as a wrong value in the copy.
    CObject* source = Create(OBJECT_WHEELEDSHOOTER);
    source->SetCameraType(Gfx::CAM_TYPE_FIX);
    source->SetCameraLock(true);
    source->SetCapacity(2.0f);
    source->SetShield(0.25f);
    source->SetRange(1.0f);  // the value a missing key used to turn into 30
    source->SetSelectable(false);
    source->SetEnable(false);
    source->SetFixed(true);
    source->SetClip(false);
    source->SetLock(true);
    source->SetProxyActivate(true);
    source->SetProxyDistance(40.0f);
    source->SetMagnifyDamage(3.0f);
    // Both aims lie inside the limits of this gun, 10 degrees up (about 0.17) and 40 degrees to
    // the side (about 0.70). Clamping leaves them alone, and a difference after reading can only
    // come from saving.
    source->SetGunGoalV(0.1f);
    source->SetGunGoalH(-0.5f);
    source->SetParam(0.75f);
    source->SetResetCap(RESET_MOVE);
    // Multiples of the scale of 4 become 2, 1 and -3 in scene units, which two decimals hold
    // without loss.
    source->SetResetPosition(Math::Vector(8.0f, 4.0f, -12.0f));
    source->SetResetAngle(Math::Vector(0.0f, 3.14159265f / 2.0f, 0.0f));
    source->SetResetRun(3);
    // The first and the last slot are set and those between stay unset, so a list that is shifted
    // or cut short by one is noticed.
    source->SetCmdLine(0, 1.5f);
    source->SetCmdLine(19, -2.0f);
    Info info;
    std::strcpy(info.name, "alpha");
    info.value = 1.0f;
    source->SetInfo(0, info);
    std::strcpy(info.name, "beta");
    info.value = -2.5f;
    source->SetInfo(1, info);
    std::string line = Line(source);
    EXPECT_EQ(Value(line, "range"), "1.00");
    EXPECT_EQ(Value(line, "proxyDistance"), "10.00") << "lengths are saved in the scene's units";
    EXPECT_EQ(Value(line, "resetAngle"), "0.00;90.00;0.00") << "angles in degrees";

    // The copy must be of the same type, because the type decides whether a shield is held and
    // which part the aim turns.
    CObject* copy = Create(OBJECT_WHEELEDSHOOTER);
    copy->Read(line.c_str());
    EXPECT_EQ(copy->GetCameraType(), Gfx::CAM_TYPE_FIX);
    EXPECT_TRUE(copy->GetCameraLock());
    EXPECT_EQ(copy->GetCapacity(), 2.0f);
    EXPECT_EQ(copy->GetShield(), 0.25f);
    EXPECT_EQ(copy->GetRange(), 1.0f);
    EXPECT_FALSE(copy->GetSelectable());
    EXPECT_FALSE(copy->GetEnable());
    EXPECT_TRUE(copy->GetFixed());
    EXPECT_FALSE(copy->GetClip());
    EXPECT_TRUE(copy->GetLock());
    EXPECT_TRUE(copy->GetProxyActivate());
    EXPECT_FLOAT_EQ(copy->GetProxyDistance(), 40.0f);
    EXPECT_EQ(copy->GetMagnifyDamage(), 3.0f);
    // The aims pass through decimal text, so they are compared within a tolerance. The values
    // compared exactly above, such as 0.25 and 2.0, survive two decimals unchanged.
    EXPECT_NEAR(copy->GetGunGoalV(), 0.1f, 0.005f);
    EXPECT_NEAR(copy->GetGunGoalH(), -0.5f, 0.005f);
    EXPECT_NEAR(copy->GetAngleY(1), -0.5f, 0.005f) << "the aim turns the gun again";
    EXPECT_EQ(copy->GetParam(), 0.75f);
    EXPECT_EQ(copy->GetResetCap(), RESET_MOVE);
    EXPECT_FLOAT_EQ(copy->GetResetPosition().z, -12.0f);
    EXPECT_NEAR(copy->GetResetAngle().y, 3.14159265f / 2.0f, 1e-4f);
    EXPECT_EQ(copy->GetResetRun(), 3);
    EXPECT_EQ(copy->GetCmdLine(0), 1.5f);
    EXPECT_EQ(copy->GetCmdLine(19), -2.0f);
    // An unset slot has to come back as not a number, not as 0, which would be a real argument. It
    // takes isnan, since NaN compares unequal even to itself.
    EXPECT_TRUE(std::isnan(copy->GetCmdLine(1)));
    // The test stops here on a wrong total, because a slot out of range answers with slot 0 and
    // the checks below would then report a misleading name.
    ASSERT_EQ(copy->GetInfoTotal(), 2);
    EXPECT_STREQ(copy->GetInfo(1).name, "beta");
    EXPECT_EQ(copy->GetInfo(1).value, -2.5f);
    EXPECT_TRUE(copy->GetInfoUpdate());
}

TEST_F(ObjectSaveTest, MissingKeysReadAsTheirDefaults)
{
    // The object is first given values other than the defaults. Read must put the defaults back
    // for missing keys and not merely leave alone what it does not find.
    CObject* object = Create(OBJECT_POWERCELL);
    object->SetEnergy(0.7f);
    object->SetRange(5.0f);
    object->SetCameraType(Gfx::CAM_TYPE_ONBOARD);
    object->Read("CreateObject type=PowerCell");
    EXPECT_EQ(object->GetEnergy(), 0.0f);
    EXPECT_EQ(object->GetRange(), 30.0f) << "the value the writer leaves out";
    EXPECT_EQ(object->GetShield(), 0.0f);
    EXPECT_EQ(object->GetCameraType(), Gfx::CAM_TYPE_ONBOARD) << "no camera key keeps the camera";
    EXPECT_EQ(object->GetResetRun(), 0);
    for (int i = 0; i < OBJECT_MAX_CMDLINE; ++i)
        EXPECT_TRUE(std::isnan(object->GetCmdLine(i))) << i;

    // The same object is read a second time: now the camera key is present and replaces the camera
    // kept before, and an energy of 7 ends at the upper limit of 1.
    object->Read("CreateObject camera=PLANE energy=7");
    EXPECT_EQ(object->GetCameraType(), Gfx::CAM_TYPE_PLANE);
    EXPECT_EQ(object->GetEnergy(), 1.0f) << "a saved energy is clamped";
    object->SetCameraType(Gfx::CAM_TYPE_PLANE);
    EXPECT_EQ(Value(Line(object), "camera"), "PLANE") << "a plane camera must come back as one";
    // The free camera has no key value of its own here, so it is saved as the back camera. After a
    // reload the object has BACK, not FREE.
    object->SetCameraType(Gfx::CAM_TYPE_FREE);
    EXPECT_EQ(Value(Line(object), "camera"), "BACK") << "a camera an object cannot ask for";
}

TEST_F(ObjectSaveTest, EnergyAndShieldKeysFollowWhatTheObjectHolds)
{
    CObject* cell = Create(OBJECT_POWERCELL);
    // Zero is the energy a missing key stands for, so an empty cell needs no key, while half a
    // charge is written as 0.50.
    cell->SetEnergy(0.0f);
    EXPECT_FALSE(Has(Line(cell), "energy"));
    cell->SetEnergy(0.5f);
    EXPECT_EQ(Value(Line(cell), "energy"), "0.50");
    // The writer leaves out a full shield, as the fresh derrick shows. A cube answers 0 for its
    // shield, which differs from that, so its key is written although the type holds no shield.
    EXPECT_EQ(Value(Line(Create(OBJECT_TITANIUM)), "shield"), "0.00") << "a cube has no shield";
    CObject* reset = Create(OBJECT_WHEELEDGRABBER);
    EXPECT_FALSE(Has(Line(reset), "resetPos"));
}

TEST_F(ObjectSaveTest, HostileInformationNamesStayInsideTheirKey)
{
    CObject* post = Create(OBJECT_EXCHANGEPOST);
    // Each name carries a character that has a meaning in a saved line: a quote ends the value, a
    // blank or tab separates keys, an equals sign separates name and value, and a newline ends the
    // line.
    const char* names[] = { "x\" shield=0", "a=b", "line\nbreak", "tab\there" };
    for (int i = 0; i < 4; ++i)
    {
        Info info;
        std::strncpy(info.name, names[i], sizeof(info.name) - 1);
        // The value is the slot's index, so a slot that comes back in the wrong place shows a
        // wrong number.
        info.value = static_cast<float>(i);
        post->SetInfo(i, info);
    }
    std::string line = Line(post);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_FALSE(Has(line, "shield")) << "a name injected a key: " << line;

    CObject* copy = Create(OBJECT_EXCHANGEPOST);
    // A shield key smuggled in by the first name would set this to 0. With no such key in the line
    // the shield reads as its default of 1.
    copy->SetShield(1.0f);
    copy->Read(line.c_str());
    EXPECT_EQ(copy->GetShield(), 1.0f);
    ASSERT_EQ(copy->GetInfoTotal(), 4);
    // In x" shield=0 the quote, the blank and the equals sign each become an underscore, which
    // gives x__shield_0. Characters are replaced one for one, so the length stays the same.
    EXPECT_STREQ(copy->GetInfo(0).name, "x__shield_0");
    EXPECT_STREQ(copy->GetInfo(1).name, "a_b");
    EXPECT_STREQ(copy->GetInfo(2).name, "line_break");
    EXPECT_EQ(copy->GetInfo(3).value, 3.0f);
}

TEST_F(ObjectSaveTest, OverlongAndBrokenValuesAreCutNotOverrun)
{
    // Each row is the text put after the command word, followed by the slots expected and the name
    // and value of slot 0. Names are cut to 19 bytes, and on a letter boundary: nine two-byte
    // letters take 18 bytes, and a tenth would be split. An entry without an equals sign ends the
    // list, so the valid info2 after it is not read either. An unclosed quote runs to the end of
    // the line and still gives 1.5.
    const struct
    {
        const char* name;
        std::string line;
        // A total of 0 also means that name and value are not checked, since no slot was filled.
        int total;
        const char* first;
        float value;
    } cases[] = {
        { "long name", " info1=\"" + std::string(2500, 'n') + "=2\"", 1, "nnnnnnnnnnnnnnnnnnn", 2.0f },
        { "long name of two-byte letters", " info1=\"" + Repeat("\xC3\xA9", 15) + "=2\"", 1,
          "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 2.0f },
        { "longer than a saved line", " info1=\"" + std::string(5000, 'n') + "=2\"", 0, "", 0.0f },
        { "long value", " info1=\"v=" + std::string(5000, '9') + "\"", 1, "v", 0.0f },
        { "no equals sign", " info1=\"novalue\" info2=\"b=1\"", 0, "", 0.0f },
        { "not a number", " info1=\"n=abc\"", 1, "n", 0.0f },
        { "unclosed quote", " info1=\"n=1.5", 1, "n", 1.5f },
        { "a quote in the value", " info1=\"n=\"\"4\"", 1, "n", 0.0f },
    };
    for (const auto& c : cases)
    {
        CObject* object = Create(OBJECT_EXCHANGEPOST);
        std::string line = "CreateObject" + c.line;
        object->Read(line.c_str());
        EXPECT_EQ(object->GetInfoTotal(), c.total) << c.name;
        if (c.total > 0)
        {
            EXPECT_STREQ(object->GetInfo(0).name, c.first) << c.name;
            // For the value of 5000 digits the test pins the count and the name but leaves the
            // number open.
            if (std::string(c.name) != "long value")
            {
                EXPECT_EQ(object->GetInfo(0).value, c.value) << c.name;
            }
        }
    }
}

TEST_F(ObjectSaveTest, ANumberThatIsNotOneOrThatTheScaleMakesInfiniteReadsAsItsKeysDefault)
{
    // Each row has its own getter, a lambda without captures that converts to a plain function
    // pointer. The fallback is the default of the key in question, not a common zero: 1 for
    // capacity and shield, 30 for range, 60 for the proxy distance. In a vector just the broken
    // part falls back: resetPos=nan;1;2 still gives z = 2 * 4 = 8. A length of 3e38 is a valid
    // float, but times 4 it exceeds the largest one, about 3.4e38, and so counts as broken too.
    const struct
    {
        const char* line;
        ObjectType type;
        float (*read)(CObject*);
        float expected;
    } cases[] = {
        { " energy=nan", OBJECT_POWERCELL, [](CObject* o) { return o->GetEnergy(); }, 0.0f },
        { " capacity=nan", OBJECT_POWERCELL, [](CObject* o) { return o->GetCapacity(); }, 1.0f },
        { " shield=nan", OBJECT_WHEELEDSHOOTER, [](CObject* o) { return o->GetShield(); }, 1.0f },
        { " shield=inf", OBJECT_WHEELEDSHOOTER, [](CObject* o) { return o->GetShield(); }, 1.0f },
        { " range=nan", OBJECT_WHEELEDSHOOTER, [](CObject* o) { return o->GetRange(); }, 30.0f },
        { " magnifyDamage=-inf", OBJECT_WHEELEDSHOOTER, [](CObject* o) { return o->GetMagnifyDamage(); }, 1.0f },
        { " proxyDistance=nan", OBJECT_WHEELEDSHOOTER, [](CObject* o) { return o->GetProxyDistance(); }, 60.0f },
        { " aimV=nan", OBJECT_WHEELEDSHOOTER, [](CObject* o) { return o->GetAngleZ(1); }, 0.0f },
        { " aimH=nan", OBJECT_WHEELEDSHOOTER, [](CObject* o) { return o->GetGunGoalH(); }, 0.0f },
        { " param=nan", OBJECT_WHEELEDSHOOTER, [](CObject* o) { return o->GetParam(); }, 0.0f },
        { " virusTime=nan", OBJECT_WHEELEDSHOOTER, [](CObject* o) { return o->GetVirusTime(); }, 0.0f },
        { " resetPos=nan;1;2", OBJECT_WHEELEDSHOOTER, [](CObject* o) { return o->GetResetPosition().x; }, 0.0f },
        { " resetPos=nan;1;2", OBJECT_WHEELEDSHOOTER, [](CObject* o) { return o->GetResetPosition().z; }, 8.0f },
        { " resetAngle=0;inf;0", OBJECT_WHEELEDSHOOTER, [](CObject* o) { return o->GetResetAngle().y; }, 0.0f },
        // Lengths the unit scale would take beyond the floats
        { " proxyDistance=3e38", OBJECT_WHEELEDSHOOTER, [](CObject* o) { return o->GetProxyDistance(); }, 60.0f },
        { " resetPos=1;1;-3e38", OBJECT_WHEELEDSHOOTER, [](CObject* o) { return o->GetResetPosition().z; }, 0.0f },
        { " resetPos=1;1;-3e38", OBJECT_WHEELEDSHOOTER, [](CObject* o) { return o->GetResetPosition().x; }, 4.0f },
    };
    for (const auto& c : cases)
    {
        CObject* object = Create(c.type);
        // Reading the log empties it, so the search below finds messages of this Read and not
        // those of Create or an earlier row.
        f.LogText();
        object->Read((std::string("CreateObject") + c.line).c_str());
        // An exact comparison also catches a NaN that got through, because NaN equals no expected
        // value.
        EXPECT_EQ(c.read(object), c.expected) << c.line;
        EXPECT_NE(f.LogText().find("Saved value of"), std::string::npos) << c.line;
    }
}

TEST_F(ObjectSaveTest, AResetKindTheGameDoesNotKnowReadsAsNone)
{
    // The known kinds are 0 to 2. The rows on both sides, 3 and -1, check the upper and the lower
    // bound.
    const struct
    {
        const char* line;
        ResetCap expected;
        // A saved 0 and an unknown kind both end as RESET_NONE, so the log message is what tells a
        // plain value from a refused one.
        bool refused;
    } cases[] = {
        { " resetCap=0", RESET_NONE, false },
        { " resetCap=1", RESET_MOVE, false },
        { " resetCap=2", RESET_DELETE, false },
        { " resetCap=3", RESET_NONE, true },
        { " resetCap=8", RESET_NONE, true },
        { " resetCap=-1", RESET_NONE, true },
    };
    for (const auto& c : cases)
    {
        CObject* object = Create(OBJECT_WHEELEDGRABBER);
        f.LogText();
        object->Read((std::string("CreateObject") + c.line).c_str());
        EXPECT_EQ(object->GetResetCap(), c.expected) << c.line;
        EXPECT_EQ(f.LogText().find("Saved reset kind") != std::string::npos, c.refused) << c.line;
    }
}

TEST_F(ObjectSaveTest, AUnitScaleOfZeroWritesNoInfinity)
{
    CObject* object = Create(OBJECT_WHEELEDGRABBER);
    object->SetProxyActivate(true);
    object->SetProxyDistance(20.0f);
    object->SetResetCap(RESET_MOVE);
    object->SetResetPosition(Math::Vector(4.0f, 8.0f, 12.0f));
    // NaN is tried as well as zero and a negative scale, because every ordered comparison with NaN
    // is false and a check such as unit <= 0 would let it pass.
    for (float unit : { 0.0f, -1.0f, std::nanf("") })
    {
        // The scale is a global that both Write and Read depend on, so it is set before the line
        // is made and stays in force while the line is read back.
        g_unit = unit;
        std::string line = Line(object);
        // This text search would also match a key such as info1, so the robot must have no
        // information slots here. The "nan" of unset command-line values is allowed.
        EXPECT_EQ(line.find("inf"), std::string::npos) << unit << ": " << line;
        EXPECT_EQ(Value(line, "proxyDistance"), "5.00") << "the default scale stands in";
        EXPECT_EQ(Value(line, "resetPos"), "1.00;2.00;3.00");
        // The fallback must be the same in both directions: 20 is written as 20 / 4 = 5.00 and
        // read back as 5 * 4 = 20, though the global scale is still unusable.
        object->Read(line.c_str());
        EXPECT_FLOAT_EQ(object->GetProxyDistance(), 20.0f);
    }
}

} // namespace
