// The effects in a real OpenGL context, written to the gallery for people to judge: a full pool
// of mixed particles, each effect sequence half way through, and a lightning strike.
#include "graphics/engine/camera.h"
#include "graphics/engine/lightning.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/pyro.h"
#include "graphics/engine/terrain.h"

#include "support/gl_fixture.h"

#include "effect_fixture.h"
#include "scene_probe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

using namespace Gfx;

namespace
{

using GLEffectScene = EffectSceneOf<GLEngine>;

class EffectsGLTest : public TestGL::GLFixture
{
protected:
    void SetUp() override
    {
        TestGL::GLFixture::SetUp();
        if (HasFatalFailure())
            return;
        f.reset(new GLEffectScene());
        CEngine& engine = f->engine;
        engine.SetBackForce(false);
        engine.SetBackground("", Color(0.05f, 0.07f, 0.15f, 0), Color(0.05f, 0.07f, 0.15f, 0));
        CTerrain* terrain = f->main->GetTerrain();
        ASSERT_TRUE(terrain->InitTextures("testground.png", { 0 }, 1, 1));
        ASSERT_TRUE(terrain->CreateObjects());
        engine.LoadAllTextures();
        AddSun(engine);
        // The camera stands still: the tests place the view themselves.
        f->main->GetCamera()->SetType(CAM_TYPE_DIALOG);
        Look(Math::Vector(0, 18, -40), Math::Vector(0, 4, 0));
    }

    void TearDown() override
    {
        TestGL::GLFixture::TearDown();
        f.reset();
    }

    void Look(const Math::Vector& eye, const Math::Vector& lookat)
    {
        f->engine.SetViewParams(eye, lookat, Math::Vector(0, 1, 0), 0.0f);
    }

    TestGL::Frame Render()
    {
        f->app.m_relTime = 0.0f;
        f->engine.FrameUpdate();
        f->engine.Render();
        return TestGL::ReadFrame();
    }

    //! Pixels of the frame that the effect changed by more than a little, every second one counted
    static int ChangedPixels(const TestGL::Frame& before, const TestGL::Frame& after)
    {
        int count = 0;
        for (int y = 0; y < after.height; y += 2)
            for (int x = 0; x < after.width; x += 2)
            {
                TestGL::Frame::Pixel a = before.At(x, y), b = after.At(x, y);
                count += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60 ? 1 : 0;
            }
        return count;
    }

    std::unique_ptr<GLEffectScene> f;
};

} // namespace

TEST_F(EffectsGLTest, AFullPoolOfMixedParticles)
{
    // Rows of every kind the world shows, spread over a field, and the last slots filled up.
    CParticle* particles = f->Particles();
    Look(Math::Vector(0, 40, -60), Math::Vector(0, 4, 8));
    TestGL::Frame empty = Render();
    const ParticleType kinds[] = { PARTI_1,  PARTI_2,  PARTI_3,  PARTI_4,  PARTI_5,  PARTI_6,  PARTI_7,  PARTI_9,
                                   PARTI_10, PARTI_11, PARTI_12, PARTI_13, PARTI_19, PARTI_20, PARTI_21, PARTI_24,
                                   PARTI_26, PARTI_28, PARTI_30, PARTI_32, PARTI_47, PARTI_48, PARTI_50, PARTI_52,
                                   PARTI_55, PARTI_56, PARTI_57, PARTI_59, PARTI_66, PARTI_88, PARTI_90, PARTI_91,
                                   PARTI_92, PARTI_93, PARTI_94, PARTI_96, PARTI_98, PARTI_100, PARTI_101, PARTI_117,
                                   PARTI_120, PARTI_122, PARTI_123, PARTI_124 };
    const int count = static_cast<int>(sizeof(kinds) / sizeof(kinds[0]));
    for (int i = 0; i < PARTICLE_SLOT_COUNT; ++i)
    {
        ParticleType type = kinds[i % count];
        float x = static_cast<float>(i % 50) * 1.6f - 40.0f;
        float z = static_cast<float>(i / 50) * 1.0f - 15.0f;
        Math::Vector pos(x, 2.0f + static_cast<float>((i * 7) % 5), z);
        float side = type == PARTI_56 || type == PARTI_59 ? 1.0f : 0.9f;
        particles->CreateParticle(pos, Math::Vector(), Math::Point(side, side), type, 4.0f, 0.0f, 0.0f,
                                  PARTICLE_SHEET_WORLD);
    }
    // Trails and a ray among them.
    for (int i = 0; i < 12; ++i)
        particles->CreateTrack(Math::Vector(-20.0f + i * 3.5f, 1, -18), Math::Vector(0, 14, 6), Math::Point(0.5f, 0.5f),
                               static_cast<ParticleType>(PARTI_68 + i % 10), 3.0f, 8.0f, 1.0f, 0.6f);
    particles->CreateRay(Math::Vector(-30, 9, -20), Math::Vector(30, 9, -20), PARTI_43, Math::Point(2, 2), 2.0f,
                         PARTICLE_SHEET_WORLD);
    for (int frame = 0; frame < 10; ++frame)
        particles->FrameParticle(0.1f);

    TestGL::Frame frame = Render();
    TestGL::SaveGalleryPicture(frame, "particles-full-pool");
    EXPECT_GT(ChangedPixels(empty, frame), 5000);
}

TEST_F(EffectsGLTest, EachEffectSequenceHalfWay)
{
    const struct
    {
        const char* name;
        PyroType type;
        ObjectType object;
        float seconds;   // half way, or the telling moment of the long ones
    } cases[] = {
        { "fragments", PT_FRAGT, OBJECT_WHEELEDSHOOTER, 0.6f },
        { "organic-fragments", PT_FRAGO, OBJECT_ALIENANT, 0.5f },
        { "explosion", PT_EXPLOT, OBJECT_WHEELEDSHOOTER, 0.8f },
        { "organic-explosion", PT_EXPLOO, OBJECT_ALIENANT, 0.5f },
        { "fragments-in-water", PT_FRAGW, OBJECT_WHEELEDSHOOTER, 1.0f },
        { "hit", PT_SHOTT, OBJECT_WHEELEDSHOOTER, 0.5f },
        { "astronaut-hit", PT_SHOTH, OBJECT_ME, 0.1f },
        { "queen-hit", PT_SHOTM, OBJECT_ALIENQUEEN, 0.5f },
        { "hit-in-water", PT_SHOTW, OBJECT_WHEELEDSHOOTER, 0.5f },
        { "egg", PT_EGG, OBJECT_ALIENEGG, 0.5f },
        { "burning", PT_BURNT, OBJECT_WHEELEDSHOOTER, 7.5f },
        { "organic-burning", PT_BURNO, OBJECT_ALIENANT, 7.5f },
        { "spider", PT_SPIDER, OBJECT_ALIENSPIDER, 0.6f },
        { "squash", PT_SQUASH, OBJECT_POWERCELL, 4.0f },
        { "flag-create", PT_FLAG_CREATE, OBJECT_REDFLAG, 1.0f },
        { "flag-delete", PT_FLAG_DELETE, OBJECT_REDFLAG, 1.0f },
        { "reset", PT_RESET, OBJECT_WHEELEDSHOOTER, 1.0f },
        { "win", PT_WIN, OBJECT_WHEELEDSHOOTER, 1.5f },
        { "lost", PT_LOST, OBJECT_WHEELEDSHOOTER, 3.0f },
        { "found", PT_FOUND, OBJECT_TITANIUM, 0.4f },
        { "death", PT_DEATH, OBJECT_ME, 1.0f },
    };
    Look(Math::Vector(0, 14, -28), Math::Vector(0, 4, 0));
    TestGL::Frame empty = Render();
    for (const auto& c : cases)
    {
        CObject* object = f->Create(c.object, Math::Vector(0, 0, 0), 0.6f);
        f->GiveBox(object, 0, Math::Vector(2.5f, 1.2f, 1.8f));
        f->GiveBox(object, 1, Math::Vector(0.8f, 0.8f, 0.8f));
        object->SetPosition(1, Math::Vector(0, 2, 0));
        object->CreateCrashSphere(Math::Vector(0, 1, 0), 2.5f, static_cast<Sound>(0), 0.45f);
        object->SetResetPosition(Math::Vector(0, 0, 0));
        object->SetResetAngle(Math::Vector(0, 0.6f, 0));
        ASSERT_NE(f->Start(c.type, object), nullptr) << c.name;
        f->Step(0.05f, static_cast<int>(c.seconds / 0.05f + 0.5f));
        // The colour laid over the view (the death's whitening) is the camera's: it is left out
        // so that the effect itself shows.
        f->main->GetCamera()->FlushOver();

        TestGL::Frame frame = Render();
        TestGL::SaveGalleryPicture(frame, std::string("pyro-") + c.name + "-mid");
        EXPECT_GT(ChangedPixels(empty, frame), 100) << c.name;
        f->main->DeleteAllObjects();
        f->Particles()->FlushParticle();
    }
}

TEST_F(EffectsGLTest, ALightningStrike)
{
    // The storm's first strike falls where the seed puts it (x drawn first, then z): the view
    // is placed to see it.
    const unsigned seed = 7;
    std::srand(seed);
    float x = (Math::Rand() - 0.5f) * 3000.0f;
    float z = (Math::Rand() - 0.5f) * 3000.0f;
    Math::Vector strike(x, 0, z);
    Look(strike + Math::Vector(0, 60, -320), strike + Math::Vector(0, 180, 0));
    TestGL::Frame before = Render();

    CLightning* lightning = f->engine.GetLightning();
    lightning->Create(1.0f, 0.0f, 0.0f);
    std::srand(seed);
    Event event(EVENT_FRAME);
    event.rTime = 1.0f;
    lightning->EventProcess(event);
    ASSERT_FALSE(f->sound.Of(76).empty());  // seen and heard
    event.rTime = 0.3f;
    lightning->EventProcess(event);  // the bolt flickers
    // The flash over the whole view is the camera's: left out so that the bolt shows.
    f->main->GetCamera()->FlushOver();

    TestGL::Frame frame = Render();
    TestGL::SaveGalleryPicture(frame, "lightning-strike");
    EXPECT_GT(ChangedPixels(before, frame), 200);
}
