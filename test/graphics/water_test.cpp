// Water and lava: the level objects feel, the lava flag, the camera kept out of the surface,
// and the lava's emitters with their sounds.
#include "graphics/engine/water.h"

#include "common/event.h"
#include "object/object.h"
#include "sound/sound.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

using namespace Gfx;

namespace
{

//! Keeps every positional sound played
class RecordingSound : public CSoundInterface
{
public:
    struct Played
    {
        int sound;
        Math::Vector pos;
        float amplitude, frequency;
        bool loop;
    };

    int Play(Sound sound, const Math::Vector& pos, float amplitude, float frequency, bool loop) override
    {
        played.push_back({ static_cast<int>(sound), pos, amplitude, frequency, loop });
        return static_cast<int>(played.size());
    }

    std::vector<Played> played;
};

class WaterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(f.Create());
        f.app.m_sound = &sound;
        water = f.engine.GetWater();
    }

    void TearDown() override { f.app.m_sound = nullptr; }

    void CreateWater(float level)
    {
        water->Create(WATER_TT, WATER_TT, "", Color(1, 1, 1, 1), Color(1, 1, 1, 1), level, 1.0f, Math::Vector());
    }

    RecordingSound sound;
    void Frame(float seconds)
    {
        Event event;
        event.type = EVENT_FRAME;
        event.rTime = seconds;
        EXPECT_TRUE(water->EventProcess(event));
    }

    RecordingEngine f;
    CWater* water = nullptr;
};

} // namespace

TEST_F(WaterTest, ObjectsFeelTheLevelByTheirKind)
{
    struct Row
    {
        const char* name;
        ObjectType type;
        float felt;  // with the level at 20
    };
    const Row rows[] = {
        { "astronaut", OBJECT_ME, 17.0f },
        { "technician", OBJECT_TECH, 17.0f },
        { "helper robot", OBJECT_TOTO, 20.0f },
        { "wheeled grabber", static_cast<ObjectType>(100), 18.0f },
        { "legged grabber", static_cast<ObjectType>(103), 18.0f },
        { "tracked sniffer", static_cast<ObjectType>(141), 18.0f },
        { "legged sniffer", static_cast<ObjectType>(143), 18.0f },
        { "after the sniffers", static_cast<ObjectType>(144), 20.0f },
        { "robot 110", static_cast<ObjectType>(110), 18.0f },
        { "heavy robot 200", static_cast<ObjectType>(200), 18.0f },
        { "heavy robot 203", static_cast<ObjectType>(203), 18.0f },
        { "after the heavy robots", static_cast<ObjectType>(204), 20.0f },
        { "robot 210", static_cast<ObjectType>(210), 18.0f },
        { "robot 212", static_cast<ObjectType>(212), 18.0f },
        { "robot 213", static_cast<ObjectType>(213), 20.0f },
        { "building", OBJECT_POWERSTATION, 20.0f },
        { "new object", OBJECT_TYPE1, 20.0f },
    };
    CreateWater(20.0f);
    for (const Row& row : rows)
    {
        CObject object;
        object.SetType(row.type);
        EXPECT_FLOAT_EQ(water->GetLevel(&object), row.felt) << row.name;
    }
    EXPECT_FLOAT_EQ(water->GetLevel(), 20.0f);
}

TEST_F(WaterTest, TheEyeIsKeptOutOfTheSurface)
{
    struct Row
    {
        const char* name;
        bool lava;
        float eye, adjusted;  // with the level at 20
    };
    const Row rows[] = {
        { "water: just above", false, 21.5f, 22.0f },
        { "water: at the upper margin", false, 22.0f, 22.0f },
        { "water: above the margin", false, 22.1f, 22.1f },
        { "water: at the lower margin", false, 18.0f, 22.0f },
        { "water: under the margin", false, 17.9f, 17.9f },
        { "water: deep under", false, 5.0f, 5.0f },
        { "lava: deep under", true, 5.0f, 22.0f },
        { "lava: just under the margin", true, 21.9f, 22.0f },
        { "lava: above", true, 30.0f, 30.0f },
    };
    CreateWater(20.0f);
    for (const Row& row : rows)
    {
        water->SetLava(row.lava);
        Math::Vector eye(3.0f, row.eye, -4.0f);
        water->AdjustEye(eye);
        EXPECT_FLOAT_EQ(eye.y, row.adjusted) << row.name;
        EXPECT_FLOAT_EQ(eye.x, 3.0f) << row.name;
        EXPECT_FLOAT_EQ(eye.z, -4.0f) << row.name;
    }
}

TEST_F(WaterTest, LavaIsAFlagThatFlushClearsWithTheLevel)
{
    EXPECT_FALSE(water->GetLava());
    EXPECT_FLOAT_EQ(water->GetLevel(), 0.0f);
    CreateWater(20.0f);
    water->SetLava(true);
    EXPECT_TRUE(water->GetLava());
    // A new set-up keeps the kind of liquid: the scene sets it on its own line.
    water->SetLevel(30.0f);
    EXPECT_TRUE(water->GetLava());
    EXPECT_FLOAT_EQ(water->GetLevel(), 30.0f);

    water->Flush();
    EXPECT_FALSE(water->GetLava());
    EXPECT_FLOAT_EQ(water->GetLevel(), 0.0f);
}

TEST_F(WaterTest, EmittersTakeFreeSlotsAndSoundByKind)
{
    struct Row
    {
        const char* name;
        ParticleType kind;
        int sound;          // -1: silent
        float amplitude;
        float lowFrequency, highFrequency;
    };
    const Row rows[] = {
        { "fire", PARTI_9, 13, 1.0f, 0.5f, 1.0f },
        { "smoke", PARTI_47, -1, 0.0f, 0.0f, 0.0f },
        { "steam", PARTI_32, 39, 0.3f, 2.0f, 2.0f },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        water->VaporFlush();
        // Many fire bursts: the frequency is random in its whole range, never outside it
        // (a random value above 1 would give a negative one).
        for (int i = 0; i < CWater::VAPOR_COUNT; ++i)
        {
            sound.played.clear();
            Math::Vector pos(1.0f * i, 20.0f, 2.0f);
            ASSERT_TRUE(water->VaporCreate(row.kind, pos, 0.5f));
            const WaterVapor& slot = water->GetVapor(i);
            EXPECT_TRUE(slot.used);
            EXPECT_EQ(slot.type, row.kind);
            EXPECT_FLOAT_EQ(slot.pos.x, pos.x);
            EXPECT_FLOAT_EQ(slot.delay, 0.5f);
            if (row.sound == -1)
            {
                EXPECT_TRUE(sound.played.empty());
                continue;
            }
            ASSERT_EQ(sound.played.size(), 1u);
            const RecordingSound::Played& played = sound.played[0];
            EXPECT_EQ(played.sound, row.sound);
            EXPECT_FLOAT_EQ(played.pos.x, pos.x);
            EXPECT_FLOAT_EQ(played.amplitude, row.amplitude);
            EXPECT_GE(played.frequency, row.lowFrequency);
            EXPECT_LE(played.frequency, row.highFrequency);
            EXPECT_FALSE(played.loop);
        }
        sound.played.clear();
        EXPECT_FALSE(water->VaporCreate(row.kind, Math::Vector(), 0.5f)) << "every slot busy";
        EXPECT_TRUE(sound.played.empty());
    }
}

TEST_F(WaterTest, EmittersEndAfterTheirDelayOnLavaFrames)
{
    CreateWater(20.0f);
    water->SetLava(true);
    ASSERT_TRUE(water->VaporCreate(PARTI_47, Math::Vector(0, 20, 0), 0.25f));
    Frame(0.2f);
    EXPECT_TRUE(water->GetVapor(0).used);

    // Paused, nothing ages.
    CPauseManager::GetInstancePointer()->SetPause(PAUSE_USER);
    Frame(1.0f);
    EXPECT_TRUE(water->GetVapor(0).used);
    CPauseManager::GetInstancePointer()->ClearPause();

    Frame(0.1f);
    EXPECT_FALSE(water->GetVapor(0).used);

    // Water (not lava) does not run the emitters.
    water->SetLava(false);
    ASSERT_TRUE(water->VaporCreate(PARTI_47, Math::Vector(0, 20, 0), 0.25f));
    Frame(1.0f);
    EXPECT_TRUE(water->GetVapor(0).used);
    // A new set-up frees every slot.
    CreateWater(20.0f);
    EXPECT_FALSE(water->GetVapor(0).used);
}

TEST_F(WaterTest, WithoutASurfaceNothingIsDrawn)
{
    water->Create(WATER_NULL, WATER_TT, "", Color(1, 1, 1, 1), Color(1, 1, 1, 1), 20.0f, 1.0f, Math::Vector());
    f.device.ClearCalls();
    water->DrawBack();
    water->DrawSurf();
    EXPECT_TRUE(f.device.GetCalls().empty());
}
