// The converter: its cycle from ore to titanium, what keeps it from starting, an abort, the
// ore gone before the spin ends, a full object table, and the saved phases it refuses.
#include "auto_fixture.h"

#include "object/auto/autoconvert.h"

namespace
{

//! The covers' open tilt
const float OPEN = -1.0995574f;

class AutoConvertTest : public AutoTest
{
protected:
    void SetUp() override
    {
        AutoTest::SetUp();
        if (HasFatalFailure())
            return;
        converter = Make(OBJECT_CONVERTER);
        ASSERT_NE(converter, nullptr);
        automat = dynamic_cast<CAutoConvert*>(converter->GetAuto());
        ASSERT_NE(automat, nullptr);
    }

    //! Ore lying \a dist east of the converter's centre
    CObject* Ore(float dist = 0.0f) { return Make(OBJECT_TITANIUMORE, Math::Vector(dist, 0.0f, 0.0f)); }

    //! Seconds until the converter reaches the phase, -1 when it does not within \a limit
    float Until(int phase, float limit = 30.0f)
    {
        return RunUntil({ converter }, [&] { return automat->GetPhase() == phase; }, limit);
    }

    CObject* converter = nullptr;
    CAutoConvert* automat = nullptr;
};

TEST_F(AutoConvertTest, OneOreBecomesOneTitaniumIn14AndAHalfSecondsAfterTheNextCheck)
{
    CObject* ore = Ore();
    ASSERT_NE(ore, nullptr);
    Messages();

    // The check every 2 s finds the ore and locks it: the covers close in 3 s, the rotor spins
    // 10 s, the covers open in 1.5 s.
    EXPECT_NEAR(Until(ACP_CLOSE), 2.0f, TICK);
    EXPECT_TRUE(ore->GetLock());
    EXPECT_TRUE(automat->GetBusy());
    EXPECT_FLOAT_EQ(converter->GetAngleX(2), OPEN);
    EXPECT_NEAR(Until(ACP_ROTATE), 3.0f, TICK);
    EXPECT_FLOAT_EQ(converter->GetAngleX(2), 0.0f);
    EXPECT_FLOAT_EQ(converter->GetAngleX(3), 0.0f);
    Run({ converter }, 2.0f);
    EXPECT_NE(converter->GetAngleY(1), 0.0f);  // spinning
    EXPECT_FLOAT_EQ(converter->GetAngleY(3), converter->GetAngleY(1) + Math::PI);
    EXPECT_TRUE(All(OBJECT_TITANIUM).empty());

    EXPECT_NEAR(Until(ACP_OPEN), 8.0f, TICK);
    EXPECT_TRUE(All(OBJECT_TITANIUMORE).empty());
    ASSERT_EQ(All(OBJECT_TITANIUM).size(), 1u);
    EXPECT_EQ(All(OBJECT_TITANIUM)[0]->GetResetCap(), RESET_NONE);
    EXPECT_NE(Messages().find(Text(INFO_TITANIUM_DONE)), std::string::npos);

    EXPECT_NEAR(Until(ACP_WAIT), 1.5f, TICK);
    EXPECT_FALSE(automat->GetBusy());
    EXPECT_FLOAT_EQ(converter->GetAngleX(2), OPEN);
    EXPECT_FLOAT_EQ(converter->GetAngleY(1), 0.0f);

    // The hum lasts the spin and ends itself.
    const int hum = sound.ChannelOf(10);
    ASSERT_NE(hum, -1);
    float length = 0.0f;
    for (const auto& step : sound.StepsOf(hum))
        length += step.time;
    EXPECT_FLOAT_EQ(length, 10.0f);
    EXPECT_EQ(sound.StepsOf(hum).back().oper, SOUND_NEXT_STOP);
    EXPECT_EQ(sound.Of(43).size(), 1u);  // the covers' clack, once
}

TEST_F(AutoConvertTest, WaitsWhileTheOreIsOutOfReachOrSomethingStandsNear)
{
    const struct
    {
        const char* name;
        float ore;              // the ore's distance from the centre
        ObjectType other;       // something else standing there, OBJECT_NULL none
        float otherDist;
        bool starts;
    } rows[] = {
        { "ore on the converter", 0.0f, OBJECT_NULL, 0.0f, true },
        { "ore 6 away", 6.0f, OBJECT_NULL, 0.0f, false },
        { "a robot beside it", 0.0f, OBJECT_WHEELEDGRABBER, 9.0f, false },
        { "a robot far enough, with the cell it carries", 0.0f, OBJECT_WHEELEDGRABBER, 20.0f, true },
        { "the astronaut", 0.0f, OBJECT_ME, 8.0f, false },
        { "loose uranium ore", 0.0f, OBJECT_URANIUMORE, 7.0f, false },
        { "the helper robot does not count", 0.0f, OBJECT_TOTO, 5.0f, true },
        { "more titanium ore does not count", 0.0f, OBJECT_TITANIUMORE, 7.0f, true },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        converter->GetAuto()->Init();
        CObject* ore = Ore(row.ore);
        CObject* other = row.other == OBJECT_NULL ? nullptr : Make(row.other, Math::Vector(0.0f, 0.0f, row.otherDist));
        Run({ converter }, 4.5f);  // two checks
        EXPECT_EQ(automat->GetPhase() != ACP_WAIT, row.starts);
        EXPECT_EQ(ore->GetLock(), row.starts);
        EXPECT_EQ(automat->GetError(), row.starts ? ERR_OK : ERR_CONVERT_NO_ORE);
        automat->Abort();
        Manager()->DeleteObject(ore);
        Manager()->DeleteObject(other);
    }
}

TEST_F(AutoConvertTest, ARobotArrivingDuringTheSpinDoesNotStopIt)
{
    Ore();
    EXPECT_NE(Until(ACP_ROTATE), -1.0f);
    Make(OBJECT_WHEELEDGRABBER, Math::Vector(0.0f, 0.0f, 6.0f));
    EXPECT_NE(Until(ACP_WAIT), -1.0f);
    EXPECT_EQ(All(OBJECT_TITANIUM).size(), 1u);
}

TEST_F(AutoConvertTest, AnAbortDuringTheSpinLeavesTheOreLockedAndTheNextCheckConvertsIt)
{
    CObject* ore = Ore();
    EXPECT_NE(Until(ACP_ROTATE), -1.0f);
    Run({ converter }, 3.0f);
    EXPECT_TRUE(automat->Abort());
    EXPECT_EQ(automat->GetPhase(), ACP_WAIT);
    EXPECT_FALSE(automat->GetBusy());
    EXPECT_FLOAT_EQ(converter->GetAngleX(2), OPEN);
    EXPECT_FLOAT_EQ(converter->GetAngleY(1), 0.0f);
    EXPECT_FLOAT_EQ(converter->GetAngleY(3), Math::PI);
    EXPECT_TRUE(ore->GetLock());
    EXPECT_FALSE(sound.envelopes.empty());
    EXPECT_EQ(sound.envelopes.back().oper, SOUND_NEXT_STOP);  // the hum fades out

    EXPECT_NEAR(Until(ACP_CLOSE), 2.0f, TICK);
    EXPECT_NE(Until(ACP_WAIT), -1.0f);
    EXPECT_EQ(All(OBJECT_TITANIUM).size(), 1u);
    EXPECT_TRUE(All(OBJECT_TITANIUMORE).empty());
}

TEST_F(AutoConvertTest, OreGoneBeforeTheSpinEndsLeavesNothingToDeleteAndTheCycleGoesOn)
{
    // Locked ore can still be shot or deleted by a program while the covers are shut.
    for (int phase : { ACP_CLOSE, ACP_ROTATE })
    {
        SCOPED_TRACE(phase);
        CObject* ore = Ore();
        ore->SetResetCap(RESET_MOVE);
        EXPECT_NE(Until(phase), -1.0f);
        Manager()->DeleteObject(ore);
        EXPECT_NE(Until(ACP_WAIT), -1.0f);
        EXPECT_FALSE(automat->GetBusy());
        ASSERT_EQ(All(OBJECT_TITANIUM).size(), 1u);
        EXPECT_EQ(All(OBJECT_TITANIUM)[0]->GetResetCap(), RESET_NONE);  // its reset flag went with it
        Manager()->DeleteObject(All(OBJECT_TITANIUM)[0]);
    }
}

TEST_F(AutoConvertTest, AFullObjectTableShowsItsMessageAndTheOreIsGoneAllTheSame)
{
    Ore();
    EXPECT_NE(Until(ACP_ROTATE), -1.0f);
    FillRegistry();
    Messages();
    Manager()->BeginFrameLoop();
    EXPECT_NE(Until(ACP_OPEN), -1.0f);
    Manager()->EndFrameLoop();
    Manager()->FreePendingObjects();
    EXPECT_NE(Messages().find(Text(ERR_TOO_MANY_OBJECTS)), std::string::npos);
    EXPECT_TRUE(All(OBJECT_TITANIUM).empty());
    EXPECT_TRUE(All(OBJECT_TITANIUMORE).empty());
}

TEST_F(AutoConvertTest, AnInfectedConverterTwitchesAndDoesNotWork)
{
    Ore();
    converter->SetVirusMode(true);
    EXPECT_EQ(automat->GetError(), ERR_OBJECT_VIRUS);
    Run({ converter }, 5.0f);
    EXPECT_EQ(automat->GetPhase(), ACP_WAIT);
    EXPECT_NE(converter->GetAngleX(2), OPEN);  // a cover twitched
    converter->SetVirusMode(false);
    EXPECT_NEAR(Until(ACP_CLOSE), STEP, STEP / 2);  // its check was overdue
}

TEST_F(AutoConvertTest, AWaitingConverterSavesNothingAndAPhaseOfNoneIsRefused)
{
    EXPECT_EQ(Saved(automat), "");

    // The phase of a converter not yet started, or of none, is refused: it waits for ore.
    for (const char* phase : { "1", "6", "-3" })
    {
        CObject* copy = Make(OBJECT_CONVERTER, Math::Vector(100.0f, 0.0f, 0.0f));
        const std::string line = std::string(" aExist=1 aBusy=1 aPhase=") + phase;
        EXPECT_FALSE(copy->GetAuto()->Read(line.c_str()));
        EXPECT_EQ(dynamic_cast<CAutoConvert*>(copy->GetAuto())->GetPhase(), ACP_WAIT);
        EXPECT_FALSE(copy->GetAuto()->GetBusy());
        Manager()->DeleteObject(copy);
    }
}

} // namespace
