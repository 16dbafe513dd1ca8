// Effect sequences on game objects over simulated frames: the effect's size, fragments,
// explosions, burning down to a wreck, short sequences, falls, hits, the destruction messages,
// a full registry, and sequences whose object goes away.
#include "graphics/engine/pyro.h"

#include "graphics/engine/pyro_kinds.h"
#include "object/object.h"

#include "effect_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace Gfx;

namespace
{

using Drawn = CRecordingDevice::DrawnPrimitive;

//! After srand(RAND_MAX_SEED) the 16th draw of rand() is RAND_MAX: Math::Rand() gives exactly 1
const unsigned RAND_MAX_SEED = 50091614;
const int RAND_MAX_DRAW = 16;

class PyroTest : public ::testing::Test
{
protected:
    //! A robot with a box body
    CObject* Robot(ObjectType type = OBJECT_WHEELEDSHOOTER, Math::Vector pos = Math::Vector(0, 0, 0))
    {
        CObject* robot = f.Create(type, pos);
        f.GiveBox(robot, 0, Math::Vector(2, 1, 2));
        return robot;
    }

    //! Seconds until no sequence runs any more, in frames of 0.05 s; 100 when they never end
    float Lifetime()
    {
        for (int frame = 1; frame <= 2000; ++frame)
        {
            f.Step(0.05f);
            if (f.Pyros() == 0)
                return frame * 0.05f;
        }
        return 100.0f;
    }

    //! Fragments drawn on the world sheet
    size_t Fragments()
    {
        size_t count = 0;
        for (const Drawn& d : f.Draw(PARTICLE_SHEET_WORLD))
            count += d.verticesTex2.size() == 3 ? 1 : 0;
        return count;
    }

    EffectScene f;
};

} // namespace

TEST_F(PyroTest, ASequenceNeedsAnEnginePart)
{
    CObject* robot = Robot();
    robot->DeletePart(0);
    EXPECT_EQ(f.Start(PT_FRAGT, robot), nullptr);
    EXPECT_EQ(f.Pyros(), 0);
    EXPECT_EQ(f.Start(PT_FRAGT, nullptr), nullptr);
}

TEST_F(PyroTest, TheSizeOfTheEffectFollowsTheObject)
{
    // The glow of a found object lasts a quarter of the effect's size less one, 8 s at most.
    const struct
    {
        const char* name;
        ObjectType type;
        float half;       // of its box
        float lifetime;   // seconds
    } cases[] = {
        { "a tiny box: size 4", OBJECT_TITANIUM, 0.1f, 0.75f },
        { "a box of 2: size 4 x sqrt 3", OBJECT_TITANIUM, 1.0f, (4.0f * std::sqrt(3.0f) - 1.0f) / 4.0f },
        { "TNT doubles it", OBJECT_TNT, 1.0f, (8.0f * std::sqrt(3.0f) - 1.0f) / 4.0f },
        { "a huge building: size 80", OBJECT_DERRICK, 50.0f, 8.0f },
        { "an insect: size 40", OBJECT_ALIENANT, 0.1f, 8.0f },
        { "the jeep: 2 s", OBJECT_APOLLOJEEP, 1.0f, 2.0f },
    };
    for (const auto& c : cases)
    {
        CObject* object = f.Create(c.type, Math::Vector(100, 0, 100));
        f.GiveBox(object, 0, Math::Vector(c.half, c.half, c.half));
        ASSERT_NE(f.Start(PT_FOUND, object), nullptr) << c.name;
        EXPECT_NEAR(Lifetime(), c.lifetime, 0.051f) << c.name;
        CObjectManager::GetInstancePointer()->DeleteObject(object);
    }
}

TEST_F(PyroTest, FragmentsTakeTheObjectAtOnceAndPlayOnForTwentySeconds)
{
    CObject* robot = Robot();
    int id = robot->GetID();
    ASSERT_NE(f.Start(PT_FRAGT, robot), nullptr);
    f.Step(0.05f);
    EXPECT_FALSE(f.Exists(id));
    EXPECT_GT(Fragments(), 0u);
    EXPECT_NE(f.TakeMessages().find("Bot destroyed"), std::string::npos);
    EXPECT_EQ(f.sound.Of(2).size(), 1u);  // a technical object without energy

    f.Step(0.05f, 396);  // 19.85 s
    EXPECT_EQ(f.Pyros(), 1);
    f.Step(0.05f, 5);
    EXPECT_EQ(f.Pyros(), 0);
}

TEST_F(PyroTest, AnExplosionThrowsThePartsAndDeletesTheObjectAtTheEnd)
{
    const struct
    {
        const char* name;
        ResetCap reset;
    } cases[] = { { "an ordinary robot", RESET_NONE }, { "a robot that comes back with a reset", RESET_MOVE } };
    for (const auto& c : cases)
    {
        CObject* robot = Robot();
        robot->SetResetCap(c.reset);
        f.GiveBox(robot, 1, Math::Vector(0.5f, 0.5f, 0.5f));
        robot->SetPosition(1, Math::Vector(0, 3, 0));
        int id = robot->GetID();
        ASSERT_NE(f.Start(PT_EXPLOT, robot), nullptr) << c.name;
        EXPECT_TRUE(robot->GetLock() && robot->GetExplo() && !robot->GetActif()) << c.name;

        // The turret flies off on its own.
        f.Step(0.05f, 10);
        EXPECT_GT(Math::Distance(robot->GetPosition(1), Math::Vector(0, 3, 0)), 1.0f) << c.name;

        f.Step(0.05f, 388);
        ASSERT_TRUE(f.Exists(id)) << c.name;
        f.Step(0.05f, 5);
        if (c.reset == RESET_NONE)
        {
            EXPECT_FALSE(f.Exists(id)) << c.name;
        }
        else
        {
            ASSERT_TRUE(f.Exists(id)) << c.name;
            EXPECT_FALSE(robot->GetEnable());
            EXPECT_EQ(robot->GetPosition(0).y, -100.0f);
            f.main->DeleteAllObjects();
        }
    }
}

TEST_F(PyroTest, BurningLeavesAWreckOfItsKind)
{
    const struct
    {
        const char* name;
        ObjectType type;
        int parts;          // 1 to parts - 1 besides the body
        ObjectType wreck;
        std::vector<int> kept;
    } cases[] = {
        { "a wheeled robot keeps its wheels", OBJECT_WHEELEDGRABBER, 10, OBJECT_WRECKBOTW1, { 6, 7, 8, 9 } },
        { "a derrick becomes a ruin", OBJECT_DERRICK, 2, OBJECT_RUINBOTFACTORY, {} },
    };
    for (const auto& c : cases)
    {
        f.sound.played.clear();
        f.sound.envelopes.clear();
        CObject* object = Robot(c.type);
        for (int part = 1; part < c.parts; ++part)
            f.GiveBox(object, part, Math::Vector(0.3f, 0.3f, 0.3f));
        ASSERT_NE(f.Start(PT_BURNT, object), nullptr) << c.name;
        EXPECT_TRUE(object->GetLock()) << c.name;

        // The fire crackles for 12 s and dies away over 5 s.
        std::vector<CRecordingSound::Played> fire = f.sound.Of(21);
        ASSERT_EQ(fire.size(), 1u) << c.name;
        EXPECT_TRUE(fire[0].loop);
        ASSERT_EQ(f.sound.envelopes.size(), 2u) << c.name;
        EXPECT_EQ(f.sound.envelopes[0].time, 12.0f);
        EXPECT_EQ(f.sound.envelopes[1].oper, SOUND_NEXT_STOP);

        f.Step(0.05f, 290);  // 14.5 s: still burning, sunk
        EXPECT_EQ(object->GetType(), c.type) << c.name;
        EXPECT_LT(object->GetPosition(0).y, -0.4f) << c.name;
        f.Step(0.05f, 12);
        EXPECT_EQ(object->GetType(), c.wreck) << c.name;
        EXPECT_FALSE(object->GetLock() || object->GetBurn()) << c.name;
        for (int part = 1; part < c.parts; ++part)
        {
            bool kept = std::find(c.kept.begin(), c.kept.end(), part) != c.kept.end();
            EXPECT_EQ(object->GetObjectRank(part) != -1, kept) << c.name << ", part " << part;
        }
        EXPECT_EQ(f.Pyros(), 0) << c.name;
        f.main->DeleteAllObjects();
    }
}

TEST_F(PyroTest, AnOrganicObjectBurnsSinksAndGoes)
{
    CObject* ant = Robot(OBJECT_ALIENANT);
    int id = ant->GetID();
    ASSERT_NE(f.Start(PT_BURNO, ant), nullptr);
    EXPECT_EQ(f.sound.Of(66).size(), 2u);  // at the ant and at the eye
    EXPECT_NE(f.TakeMessages().find("Ant fatally wounded"), std::string::npos);

    f.Step(0.05f, 280);  // 14 s: sinking in the last fifth
    EXPECT_NEAR(ant->GetLinVibration().y, -6.0f * (14.0f / 15.0f - 0.8f) / 0.2f, 0.05f);
    f.Step(0.05f, 21);
    EXPECT_FALSE(f.Exists(id));
}

TEST_F(PyroTest, ShortSequencesShapeTheirObjectAndEndIt)
{
    // Squashed: disabled, lifted and spun, then gone after 8 s.
    CObject* cell = Robot(OBJECT_POWERCELL);
    int id = cell->GetID();
    ASSERT_NE(f.Start(PT_SQUASH, cell), nullptr);
    EXPECT_FALSE(cell->GetEnable());
    f.Step(0.05f, 120);  // 6 s: past a quarter, lifted
    EXPECT_GT(cell->GetPosition(0).y, 5.0f);
    f.Step(0.05f, 42);
    EXPECT_FALSE(f.Exists(id));

    // A flag grows for 2 s and ends upright at its full size.
    CObject* flag = Robot(OBJECT_BLUEFLAG, Math::Vector(20, 0, 0));
    ASSERT_NE(f.Start(PT_FLAG_CREATE, flag), nullptr);
    f.Step(0.05f, 20);
    EXPECT_NEAR(flag->GetZoomY(0), 0.5f, 0.03f);
    f.Step(0.05f, 21);
    EXPECT_EQ(flag->GetZoomY(0), 1.0f);
    EXPECT_EQ(flag->GetAngleX(0), 0.0f);
    EXPECT_EQ(flag->GetAngleZ(0), 0.0f);

    // Pulled out, it goes after 2 s.
    id = flag->GetID();
    ASSERT_NE(f.Start(PT_FLAG_DELETE, flag), nullptr);
    EXPECT_FALSE(flag->GetEnable());
    f.Step(0.05f, 41);
    EXPECT_FALSE(f.Exists(id));

    // A reset robot grows back at its start.
    CObject* robot = Robot(OBJECT_WHEELEDSHOOTER, Math::Vector(-30, 0, 0));
    robot->SetResetPosition(Math::Vector(50, 0, 50));
    robot->SetResetAngle(Math::Vector(0, 1, 0));
    ASSERT_NE(f.Start(PT_RESET, robot), nullptr);
    EXPECT_TRUE(Math::VectorsEqual(robot->GetPosition(0), Math::Vector(50, 0, 50)));
    EXPECT_EQ(robot->GetZoomY(0), 0.0f);
    f.Step(0.05f, 41);
    EXPECT_EQ(robot->GetZoomY(0), 1.0f);
    EXPECT_FLOAT_EQ(robot->GetAngleY(0), 1.0f);
}

TEST_F(PyroTest, AFallingBombHitsWhatItLandsOnUnlessAShieldStopsIt)
{
    const struct
    {
        const char* name;
        bool robot;        // a robot stands under the bomb
        float shield;      // its shield radius
        bool locked;       // it is locked (not active)
        bool robotHit;     // the robot loses shield
        bool flash;        // the shield's flash and sound
    } cases[] = {
        { "bare ground", false, 0.0f, false, false, false },
        { "an unshielded robot", true, 0.0f, false, true, false },
        { "a shielded robot", true, 10.0f, false, false, true },
        { "a locked robot is passed", true, 0.0f, true, false, false },
    };
    for (const auto& c : cases)
    {
        f.sound.played.clear();
        CObject* robot = nullptr;
        if (c.robot)
        {
            robot = Robot(OBJECT_WHEELEDSHOOTER, Math::Vector(0, 0, 0));
            robot->CreateCrashSphere(Math::Vector(0, 1, 0), 3.0f, static_cast<Sound>(0), 0.45f);
            robot->SetShieldRadius(c.shield);
            robot->SetLock(c.locked);
        }
        CObject* bomb = Robot(OBJECT_ORGAMATTER, Math::Vector(0, 0, 0));
        bomb->SetPosition(0, Math::Vector(0, 20, 0));
        bomb->CreateCrashSphere(Math::Vector(0, 0, 0), 1.0f, static_cast<Sound>(0), 0.45f);
        int id = bomb->GetID();
        ASSERT_NE(f.Start(PT_FALL, bomb), nullptr) << c.name;
        EXPECT_TRUE(bomb->GetBurn()) << c.name;  // nobody takes it while it falls

        f.Step(0.05f, 60);
        EXPECT_FALSE(f.Exists(id)) << c.name;
        if (robot != nullptr)
        {
            EXPECT_EQ(robot->GetShield() < 1.0f, c.robotHit) << c.name;
        }
        std::vector<CRecordingSound::Played> shieldSound = f.sound.Of(50);
        EXPECT_EQ(shieldSound.size(), c.flash ? 1u : 0u) << c.name;
        if (c.flash)
        {
            EXPECT_FALSE(shieldSound[0].positioned);
        }
        // The bomb itself explodes (organic fragments) when nothing stopped or took it.
        EXPECT_EQ(f.sound.Of(33).empty(), c.flash || c.robotHit) << c.name;
        f.main->DeleteAllObjects();
    }

    // An ordinary cargo lands with a thud and may be taken again.
    CObject* cube = Robot(OBJECT_TITANIUM, Math::Vector(5, 0, 5));
    cube->SetPosition(0, Math::Vector(5, 12, 5));
    ASSERT_NE(f.Start(PT_FALL, cube), nullptr);
    f.Step(0.05f, 40);
    EXPECT_EQ(f.Pyros(), 0);
    EXPECT_FLOAT_EQ(cube->GetPosition(0).y, 0.0f);
    EXPECT_FALSE(cube->GetBurn());
    EXPECT_EQ(f.sound.Of(1).size(), 1u);
}

TEST_F(PyroTest, AHitAstronautHearsItOnlyWhenSelected)
{
    CObject* me = Robot(OBJECT_ME);
    ASSERT_NE(f.Start(PT_SHOTH, me, 0.2f), nullptr);
    EXPECT_TRUE(f.sound.Of(63).empty());
    f.Step(0.05f, 5);  // 0.2 s
    EXPECT_EQ(f.Pyros(), 0);

    ASSERT_TRUE(f.main->SelectObject(me, false));
    ASSERT_NE(f.Start(PT_SHOTH, me, 0.2f), nullptr);
    EXPECT_EQ(f.sound.Of(63).size(), 2u);  // at him and at the eye
}

TEST_F(PyroTest, DestructionMessagesNameWhatWasLost)
{
    const struct
    {
        ObjectType type;
        PyroType pyro;
        const char* message;  // empty: none
    } cases[] = {
        { OBJECT_ALIENANT, PT_EXPLOO, "Ant fatally wounded" },
        { OBJECT_ALIENSPIDER, PT_BURNO, "Spider fatally wounded" },
        { OBJECT_ALIENQUEEN, PT_FRAGO, "Alien Queen killed" },
        { OBJECT_DERRICK, PT_EXPLOT, "Building destroyed" },
        { OBJECT_TARGETBOT, PT_FRAGT, "" },
        { OBJECT_WHEELEDSHOOTER, PT_SHOTT, "" },        // a hit is no destruction
    };
    for (const auto& c : cases)
    {
        f.TakeMessages();
        CObject* object = Robot(c.type, Math::Vector(40, 0, 40));
        const Math::Vector place = object->GetPosition(0);
        ASSERT_NE(f.Start(c.pyro, object), nullptr) << c.type;
        const std::string messages = f.TakeMessages();
        if (c.message[0] == '\0')
            EXPECT_EQ(messages, "") << c.type;
        else
            EXPECT_NE(messages.find(c.message), std::string::npos) << c.type;
        if (c.type == OBJECT_DERRICK)
        {
            // Shown at the place of the building, which is gone
            f.TakeMessages();
            ASSERT_NE(f.Start(c.pyro, object = Robot(c.type, place)), nullptr);
            EXPECT_TRUE(Math::VectorsEqual(f.main->GetDisplayText()->GetVisitGoal(EVENT_DT_VISIT0), place));
        }
    }
}

TEST_F(PyroTest, AFullRegistryEndsASequenceAtOnce)
{
    CObject* keeper = Robot(OBJECT_TITANIUM, Math::Vector(90, 0, 90));
    for (int i = 0; i < PYRO_MAX; ++i)
        ASSERT_NE(f.Start(PT_WIN, keeper), nullptr) << i;  // fireworks never end

    // What the refused sequence would have left: no object, an object on the ground, a whole flag.
    CObject* robot = Robot();
    int id = robot->GetID();
    f.LogText();
    f.TakeMessages();
    EXPECT_EQ(f.Start(PT_FRAGT, robot), nullptr);
    EXPECT_FALSE(f.Exists(id));
    std::string log = f.LogText();
    EXPECT_NE(log.find("ends at once"), std::string::npos);
    EXPECT_NE(f.TakeMessages().find("Bot destroyed"), std::string::npos) << "the loss is told all the same";

    CObject* cargo = Robot(OBJECT_TITANIUM, Math::Vector(10, 0, 10));
    cargo->SetPosition(0, Math::Vector(10, 30, 10));
    EXPECT_EQ(f.Start(PT_FALL, cargo), nullptr);
    EXPECT_FLOAT_EQ(cargo->GetPosition(0).y, 0.0f);
    EXPECT_FALSE(cargo->GetBurn());

    CObject* hit = Robot(OBJECT_WHEELEDSHOOTER, Math::Vector(-10, 0, -10));
    EXPECT_EQ(f.Start(PT_SHOTT, hit), nullptr);
    EXPECT_TRUE(f.Exists(hit->GetID()));
    EXPECT_EQ(f.Pyros(), PYRO_MAX);
}

TEST_F(PyroTest, WithoutParticlesObjectsStillBurnOnTime)
{
    f.engine.SetParticleDensity(0.0f);
    CObject* robot = Robot(OBJECT_WHEELEDSHOOTER);
    ASSERT_NE(f.Start(PT_BURNT, robot), nullptr);
    f.Step(0.05f, 150);
    EXPECT_EQ(f.LiveInRange(PARTI_117), 0);  // no flames
    EXPECT_EQ(f.LiveInRange(PARTI_26), 0);   // no smoke
    f.Step(0.05f, 152);
    EXPECT_EQ(robot->GetType(), OBJECT_WRECKBOTW1);
}

TEST_F(PyroTest, ASequenceWhoseObjectWentAwayPlaysOn)
{
    CObject* robot = Robot();
    ASSERT_NE(f.Start(PT_BURNT, robot), nullptr);
    f.Step(0.05f, 100);
    CObjectManager::GetInstancePointer()->DeleteObject(robot);  // it forgets the object
    f.Step(0.05f, 200);
    EXPECT_EQ(f.Pyros(), 1);
    f.Step(0.05f, 10);
    EXPECT_EQ(f.Pyros(), 0);
}

TEST_F(PyroTest, FireworksPickOnlyTheirFourColours)
{
    // The pick of a random 1 stays on the last colour: one more would be kind 78, a shot.
    std::srand(RAND_MAX_SEED);
    for (int i = 1; i < RAND_MAX_DRAW; ++i)
        std::rand();
    ASSERT_EQ(std::rand(), RAND_MAX);
    std::srand(RAND_MAX_SEED);
    for (int i = 1; i < RAND_MAX_DRAW; ++i)
        std::rand();
    EXPECT_EQ(RandomIndex(4), 3);

    CPyro* win = f.Start(PT_WIN, Robot(OBJECT_TITANIUM));
    ASSERT_NE(win, nullptr);
    // The firing draws the three speeds and the size, then picks the colour with the 16th draw.
    std::srand(RAND_MAX_SEED);
    for (int i = 1; i < RAND_MAX_DRAW - 4; ++i)
        std::rand();
    Event frame(EVENT_FRAME);
    frame.rTime = 0.1f;
    win->EventProcess(frame);
    EXPECT_EQ(f.LiveInRange(PARTI_117), 1);
    f.Particles()->DeleteParticle(PARTI_77);
    EXPECT_EQ(f.LiveInRange(PARTI_117), 0);
}
