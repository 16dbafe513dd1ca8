// The building task over fixed-step frames: what a start refuses and the rings it shows, which
// titanium it chooses, a whole construction on flat and sloping ground with the building's
// automation started at its end, and what a stop or a deletion in any phase leaves behind.
#include "task_work_fixture.h"

#include "graphics/engine/lightmanager.h"
#include "common/restext.h"
#include "object/auto/auto.h"
#include "object/task/cargo.h"
#include "object/task/taskbuild.h"

#include <algorithm>
#include <memory>

namespace
{

//! An automation that counts how often it was started
class ProbeAuto : public CAuto
{
public:
    // The counter belongs to the test and has to outlive the automation, so the building must be
    // deleted before the counter goes out of scope.
    ProbeAuto(CObject* object, int* inits) : CAuto(object), m_inits(inits) {}
    // The base Init is not called: the building's real automation does not run, and the count is
    // the sole effect.
    void Init() override { ++*m_inits; }

private:
    int* m_inits;
};

//! Where the tool hangs: in the hand or at the hip
const Math::Vector TOOL_IN_HAND(0.6f, 0.1f, 0.3f);
// Both positions are compared with part 14 of the astronaut, which is its tool. On a legged robot
// the same part number is a leg.
const Math::Vector TOOL_AT_HIP(-1.5f, 0.3f, -1.35f);

class TaskBuildTest : public TaskWorkTest
{
protected:
    void SetUp() override
    {
        TaskWorkTest::SetUp();
        InitializeRestext();  // the messages the player reads
    }

    //! A new relief, flat at 0: a shaped one only rises
    void FreshGround() { ASSERT_TRUE(terrain->Generate(4, 4, 10.0f, 500.0f, 1, 0.5f)); }

    //! The ranks of the lights set for a construction: the spots high around its site (a light
    //! keeps its record once deleted, so the test empties the manager between cases)
    std::vector<int> BuildLights(const Math::Vector& site)
    {
        // The ranks are collected in rising order, which Freed relies on when it compares them
        // with its own sorted list.
        std::vector<int> ranks;
        Gfx::CLightManager* lights = f.engine.GetLightManager();
        for (int rank = 0; rank < 64; ++rank)
        {
            Gfx::Light light;
            // A light counts when it is a spot whose horizontal distance from the site is 40, give
            // or take 0.01. Whether it is still in use is not asked, since a deleted light keeps
            // its record.
            if (lights->GetLight(rank, light) && light.type == Gfx::LIGHT_SPOT &&
                std::fabs(Horizontal(light.position, site) - 40.0f) < 0.01f)
                ranks.push_back(rank);
        }
        return ranks;
    }

    //! True when the lights of these ranks are free: new lights take them again
    bool Freed(const std::vector<int>& ranks)
    {
        // As many new lights are made as there are ranks to check. If 0 to 3 were free again, the
        // new ones get 0 to 3; if they were still held, the new ones would get other ranks and the
        // comparison fails. An empty list gives true.
        Gfx::CLightManager* lights = f.engine.GetLightManager();
        std::vector<int> taken;
        for (size_t i = 0; i < ranks.size(); ++i)
            taken.push_back(lights->CreateLight());
        // The trial lights are deleted again, so the check itself occupies no rank afterwards.
        for (int rank : taken)
            lights->DeleteLight(rank);
        std::sort(taken.begin(), taken.end());
        return taken == ranks;
    }

    //! The one object of a type, or null
    static CObject* One(ObjectType type)
    {
        // Null stands for none and also for two or more, so a test that expects one object also
        // notices a duplicate.
        std::vector<CObject*> all = All(type);
        return all.size() == 1 ? all.front() : nullptr;
    }

    //! Frames until \a reached holds (true) or the task ends (false)
    template <class Reached>
    static bool RunTo(CTaskManager& manager, CObject* object, Reached reached)
    {
        // At most 1500 frames are run, so a phase that is not reached gives false instead of an
        // endless loop.
        for (int i = 0; i < 30 * 50; ++i)
        {
            // The condition is asked before the step. The caller gets the task back in the very
            // frame where the phase was first seen, with nothing run after it.
            if (reached())
                return true;
            if (Step(manager, object) != ERR_CONTINUE)
                return false;
        }
        return false;
    }

    //! Whether the hum of the construction was ended: flushed and sent to silence
    bool HumEnded()
    {
        // Sound 38 must have been played exactly once. Its envelope must then hold a single step,
        // to amplitude 0 and a stop: steps left over from the construction would make the list
        // longer.
        std::vector<CSoundRecorder::Call> hum = sound.Played(38);
        if (hum.size() != 1)
            return false;
        std::vector<CSoundRecorder::Call> steps = sound.Envelope(hum[0].channel);
        return steps.size() == 1 && steps[0].amplitude == 0.0f && steps[0].next == SOUND_NEXT_STOP;
    }
};

// Start -------------------------------------------------------------------------------------------

TEST_F(TaskBuildTest, AStartRefusesABuildThatCannotBeAndShowsWhatIsInTheWay)
{
    struct Ring
    {
        Gfx::ParticleType type;
        float radius;   // 0: none of this kind
    };
    // The setup runs before the start and breaks a condition. The rings are worked out after the
    // start, because their radii depend on where the titanium lies by then.
    struct Case
    {
        const char* name;
        ObjectType building;
        ObjectType builder;
        Error expected;
        std::function<void(CObject* builder, CObject* metal)> setup;
        std::function<std::vector<Ring>(CObject* metal)> rings;
    };
    auto noRings = [](CObject*) { return std::vector<Ring>{}; };
    // The site lies 30 along +x, which is ahead of the builder. In the cases below, x = -30 is
    // therefore behind it, 110 is out of reach and 1.5 is at its feet.
    const Math::Vector site(30.0f, 0.0f, 0.0f);
    // A case breaks one condition and names the code for it, except the one that combines near
    // titanium with steep ground: there two reasons hold, and the expected code fixes which is
    // told first.
    const Case cases[] = {
        { "under water", OBJECT_DERRICK, OBJECT_ME, ERR_BUILD_UNDER_WATER, [this](CObject*, CObject*) { water->SetLevel(10.0f); },
          noRings },
        { "in the air", OBJECT_DERRICK, OBJECT_ME, ERR_BUILD_FLYING, [this](CObject* builder, CObject*) { Airborne(builder, 20.0f); },
          noRings },
        { "on the move", OBJECT_DERRICK, OBJECT_ME, ERR_BUILD_MOVING,
          [](CObject* builder, CObject*) { builder->GetPhysics()->SetMotorSpeedZ(0.5f); }, noRings },
        { "carrying something", OBJECT_DERRICK, OBJECT_ME, ERR_GRAB_ALREADY_CARRYING,
          [this](CObject* builder, CObject*) { Cargo::Hang(Item(OBJECT_KEYA, Math::Vector(-90, 0, 90)), builder); },
          noRings },
        { "no titanium at all", OBJECT_DERRICK, OBJECT_ME, ERR_BUILD_NO_TITANIUM,
          [](CObject*, CObject* metal) { CObjectManager::GetInstancePointer()->DeleteObject(metal); }, noRings },
        { "titanium only behind", OBJECT_DERRICK, OBJECT_ME, ERR_BUILD_TITANIUM_FAR,
          [](CObject*, CObject* metal) { metal->SetPosition(0, Math::Vector(-30.0f, 0.0f, 0.0f)); }, noRings },
        { "titanium beyond 100", OBJECT_DERRICK, OBJECT_ME, ERR_BUILD_TITANIUM_FAR,
          [](CObject*, CObject* metal) { metal->SetPosition(0, Math::Vector(110.0f, 0.0f, 0.0f)); }, noRings },
        { "titanium held by another builder", OBJECT_DERRICK, OBJECT_ME, ERR_BUILD_NO_TITANIUM,
          [](CObject*, CObject* metal) { metal->SetLock(true); }, noRings },
        { "titanium at the builder's feet", OBJECT_DERRICK, OBJECT_WHEELEDGRABBER, ERR_BUILD_TITANIUM_NEAR,
          [](CObject*, CObject* metal) { metal->SetPosition(0, Math::Vector(1.5f, 0.0f, 0.0f)); }, noRings },
        { "at its feet on steep ground the slope is told", OBJECT_DERRICK, OBJECT_WHEELEDGRABBER, ERR_BUILD_NOT_FLAT,
          [this](CObject*, CObject* metal) {
              // With the slope of 0.2 the ground is refused even though the titanium is also too
              // near, so the answer is ERR_BUILD_NOT_FLAT and not ERR_BUILD_TITANIUM_NEAR.
              Slope(0.2f, 100.0f);
              metal->SetPosition(0, Math::Vector(1.5f, 0.0f, 0.0f));
          },
          noRings },
        { "steep ground", OBJECT_DERRICK, OBJECT_ME, ERR_BUILD_NOT_FLAT, [this](CObject*, CObject*) { Slope(0.2f, 100.0f); },
          noRings },
        { "a bump within the flat ground it needs", OBJECT_NUCLEARPLANT, OBJECT_ME, ERR_BUILD_FLAT_TOO_SMALL,
          [this](CObject*, CObject*) { Shape([](float x, float z) { return x == 50.0f && z == 0.0f ? 3.0f : 0.0f; }); },
          [this](CObject* metal) {
              // The one raised point is at x = 50, which is 20 from the site at x = 30. The flat
              // radius must end before it, so it lies between 10 and 20, and the ring shows that
              // measured value.
              float flat = terrain->GetFlatZoneRadius(metal->GetPosition(0), 20.0f);
              EXPECT_GT(flat, 10.0f);
              EXPECT_LT(flat, 20.0f);
              return std::vector<Ring>{ { Gfx::PARTI_119, flat } };
          } },
        { "an item on the site", OBJECT_DERRICK, OBJECT_ME, ERR_BUILD_PLACE_OCCUPIED,
          [this](CObject*, CObject*) { Obstacle(Math::Vector(33.0f, 0.0f, 0.0f), 1.0f); },
          [](CObject* metal) {
              // The room left is the distance to the obstacle's centre less its radius: about 3 -
              // 1 = 2. The second ring has the obstacle's kind of distance, here 2.
              float room = Math::Distance(metal->GetPosition(0), Math::Vector(33.0f, 0.5f, 0.0f)) - 1.0f;
              return std::vector<Ring>{ { Gfx::PARTI_118, room }, { Gfx::PARTI_119, 2.0f } };
          } },
        { "the space ship nearer than 80 beyond the site", OBJECT_DERRICK, OBJECT_ME, ERR_BUILD_NEAR_SPACESHIP,
          [this](CObject*, CObject*) { Item(OBJECT_SPACESHIP, Math::Vector(30.0f, 0.0f, 84.0f)); },
          [](CObject* metal) {
              // The ship is 84 from the site and 80 must stay clear, so the first ring has a
              // radius of about 4.
              float room = Math::Distance(metal->GetPosition(0), One(OBJECT_SPACESHIP)->GetPosition(0)) - 80.0f;
              return std::vector<Ring>{ { Gfx::PARTI_118, room }, { Gfx::PARTI_119, 80.0f } };
          } },
        { "a building nearer than 16 beyond the site's own room", OBJECT_DERRICK, OBJECT_ME, ERR_BUILD_NEAR_BUILDING,
          [this](CObject*, CObject*) {
              CObject* radar = Item(OBJECT_RADARSTATION, Math::Vector(45.0f, 0.0f, 0.0f));
              // The radar's own crash spheres are replaced by one of radius 2, so the numbers are
              // known: 45 - 30 = 15 between centres, less 2 leaves 13, and less the 16 required
              // gives -3.
              radar->FlushCrashShere();
              radar->CreateCrashSphere(Math::Vector(0.0f, 0.0f, 0.0f), 2.0f, static_cast<Sound>(0));
          },
          // Ring 1 would have a radius below 0 (the building is 13 from the site): none
          [](CObject*) { return std::vector<Ring>{ { Gfx::PARTI_119, 2.0f + 16.0f } }; } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* builder = Worker(c.builder);
        CObject* metal = Item(OBJECT_TITANIUM, site);
        // The id is kept because the pointer is worthless once a setup has deleted the titanium.
        const int metalId = metal->GetID();
        c.setup(builder, metal);
        CTaskManager manager(builder);
        EXPECT_EQ(manager.StartTaskBuild(c.building), c.expected);
        metal = CObjectManager::GetInstancePointer()->SearchInstance(metalId);  // a case may delete it
        std::vector<Ring> rings = metal != nullptr ? c.rings(metal) : std::vector<Ring>{};
        for (Gfx::ParticleType type : { Gfx::PARTI_118, Gfx::PARTI_119 })
        {
            // The expected particles are summed per kind. A kind without a ring in the case
            // expects 0, so a ring shown by mistake fails too.
            int expected = 0;
            for (const Ring& ring : rings)
            {
                if (ring.type == type)
                    expected += RingOf(ring.radius);
            }
            EXPECT_EQ(RingParticles(type), expected) << type;
        }
        // A refused start leaves no task behind: the next step reports ERR_STOP at once, and the
        // builder was not frozen.
        EXPECT_EQ(Step(manager, builder), ERR_STOP);
        EXPECT_FALSE(builder->GetPhysics()->GetFreeze());
        EXPECT_TRUE(All(OBJECT_DERRICK).empty() && All(OBJECT_NUCLEARPLANT).empty());
        // The setups change the objects, the water level and the relief. All three go back to
        // their starting state here, or the next case would be refused for the reason of this one.
        f.main->DeleteAllObjects();
        water->SetLevel(0.0f);
        FreshGround();
    }
}

TEST_F(TaskBuildTest, TheTitaniumAheadIsChosenOverANearerOneToTheSide)
{
    CObject* builder = Worker(OBJECT_ME);
    // The titanium ahead is three times as far away, 60 against 20, but the nearer one is 40
    // degrees off the heading. Choosing by distance alone would take the wrong one.
    CObject* ahead = Item(OBJECT_TITANIUM, Ahead(builder, 60.0f));
    CObject* aside = Item(OBJECT_TITANIUM, Ahead(builder, 20.0f, Models::Deg(40.0f)));
    CTaskManager manager(builder);
    ASSERT_EQ(manager.StartTaskBuild(OBJECT_RADARSTATION), ERR_OK);
    // The start locks the titanium it has chosen, so the locks tell the choice without running a
    // frame.
    EXPECT_TRUE(ahead->GetLock());
    EXPECT_FALSE(aside->GetLock());
}

// A whole construction ----------------------------------------------------------------------------

TEST_F(TaskBuildTest, TheBuildingRisesWhereTheTitaniumLayAndStartsWorkingWhenComplete)
{
    struct Case
    {
        const char* name;
        ObjectType type;
        float grade;     // of the ground along +x
        bool lights;     // dynamic lights are on
        bool backsOff;
    };
    // The grade of 0.03 has to be accepted, where the refusal test uses 0.2. The factory is the
    // one case in which the builder must move back.
    const Case cases[] = {
        { "a derrick on flat ground", OBJECT_DERRICK, 0.0f, true, false },
        { "a derrick on a gentle slope", OBJECT_DERRICK, 0.03f, true, false },
        { "a bot factory, which the builder backs away from", OBJECT_BOTFACTORY, 0.0f, true, true },
        { "a radar station without dynamic lights", OBJECT_RADARSTATION, 0.0f, false, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.grade != 0.0f)
            Slope(c.grade, 50.0f);
        // The light mode belongs to the engine and outlasts the case, so it is set again for each
        // case and put back to true after the loop.
        f.engine.SetLightMode(c.lights);
        CObject* builder = Worker(OBJECT_ME, Math::Vector(-10.0f, 0.0f, 0.0f));
        // The height is taken from the ground below x = -10, because on the slope a fixed height
        // would leave the builder in the air or in the ground.
        builder->SetPosition(0, Math::Vector(-10.0f, terrain->GetFloorLevel(Math::Vector(-10, 0, 0)) + 3.5f, 0.0f));
        CObject* metal = Item(OBJECT_TITANIUM, Ahead(builder, 35.0f));
        const int metalId = metal->GetID();
        const Math::Vector site = metal->GetPosition(0);
        // The near mark is 13 from the site (5 and 12 along the axes) and has to vanish with the
        // construction. The far one is about 30.4 away and has to stay.
        CObject* nearMark = Item(OBJECT_TITANIUMSPOT, site + Math::Vector(5.0f, 0.0f, 12.0f));
        CObject* farMark = Item(OBJECT_KEYCSPOT, site + Math::Vector(5.0f, 0.0f, 30.0f));
        const int nearMarkId = nearMark->GetID();
        const Math::Vector start = builder->GetPosition(0);

        // The manager is held by pointer so that the test can delete it before it checks the
        // lights.
        auto holder = std::make_unique<CTaskManager>(builder);
        CTaskManager& manager = *holder;
        ASSERT_EQ(manager.StartTaskBuild(c.type), ERR_OK);
        EXPECT_TRUE(metal->GetLock());
        EXPECT_TRUE(builder->GetPhysics()->GetFreeze());

        // The rise, watched frame by frame
        float risen = 0.0f, lowest = 1e9f, smallest = 2.0f, metalLargest = 0.0f;
        std::vector<int> lights;
        int inits = 0;
        // The flag starts true and is combined with each watched frame, so a single frame in which
        // the building is unlocked or already started turns it false for good.
        bool alwaysLocked = true, toolInHand = false;
        std::vector<int> gestures;
        CObject* building = nullptr;
        Error result = RunUntil(manager, builder, 20.0f, [&] {
            int action = builder->GetMotion()->GetAction();
            // An action is noted when it differs from the last one noted. The -1 before the first
            // gesture is skipped, so the list begins with the gesture itself, while a later -1 is
            // kept.
            if ((gestures.empty() && action != -1) || (!gestures.empty() && gestures.back() != action))
                gestures.push_back(action);
            if (building == nullptr && (building = One(c.type)) != nullptr)
            {
                // The building gets its probe in the first frame in which it is seen, well before
                // it is complete, so the start of the automation is counted. The automation it
                // came with is deleted first because the probe takes its place.
                delete building->GetAuto();
                building->SetAuto(new ProbeAuto(building, &inits));
                // The lights and the tool are looked at in this same frame, while the construction
                // is under way.
                lights = BuildLights(site);
                toolInHand = Math::VectorsEqual(builder->GetPosition(14), TOOL_IN_HAND);
            }
            // The titanium goes when the building is complete: asked for by its id.
            metal = CObjectManager::GetInstancePointer()->SearchInstance(metalId);
            // Heights and sizes are sampled while both objects exist, that is during the rise.
            // After completion the titanium is gone, so risen keeps the last height before the
            // end.
            if (building != nullptr && metal != nullptr)
            {
                alwaysLocked = alwaysLocked && building->GetLock() && inits == 0;
                lowest = std::min(lowest, building->GetPosition(0).y);
                risen = building->GetPosition(0).y;
                smallest = std::min(smallest, building->GetZoomY(0));
                metalLargest = std::max(metalLargest, metal->GetZoomY(0));
            }
        });
        // ERR_STOP is the code of a task that ended normally, as opposed to the error codes of a
        // lost titanium or building.
        EXPECT_EQ(result, ERR_STOP);
        ASSERT_NE(building, nullptr);

        EXPECT_EQ(lights.size(), c.lights ? 4u : 0u) << "four spots darken the site";
        EXPECT_TRUE(toolInHand);
        EXPECT_TRUE(alwaysLocked) << "nobody uses it before it is done";
        float rise = 0.0f, flatRadius = 0.0f;
        // The expected rise depends on the type, so it is asked from the task's own table instead
        // of being written here.
        CTaskBuild::Dimensions(c.type, rise, flatRadius);
        EXPECT_NEAR(building->GetPosition(0).y - lowest, rise, 0.05f) << "out of the ground by a quarter of its height";
        // The last height seen during the rise must agree with the final one: completion must not
        // make the building jump.
        EXPECT_NEAR(risen, building->GetPosition(0).y, 0.05f);
        EXPECT_NEAR(Horizontal(building->GetPosition(0), site), 0.0f, 1e-3f);
        // The builder stands on the -x side of the site and looks along +x, so a building that
        // faces it has the angle pi.
        EXPECT_NEAR(Math::Direction(building->GetAngleY(0), Math::PI), 0.0f, 1e-3f) << "facing the builder";
        // The building appears at a quarter of its size and grows to the full 1 checked below.
        EXPECT_NEAR(smallest, 0.25f, 0.01f);
        EXPECT_LE(metalLargest, 1.0f);

        // Complete: the titanium and the marks near it are gone, the building works
        EXPECT_TRUE(All(OBJECT_TITANIUM).empty());
        // The near mark is looked up by its id, since the object its pointer named should be
        // deleted by now.
        EXPECT_EQ(CObjectManager::GetInstancePointer()->SearchInstance(nearMarkId), nullptr);
        EXPECT_EQ(One(OBJECT_KEYCSPOT), farMark);
        EXPECT_FALSE(building->GetLock());
        EXPECT_FLOAT_EQ(building->GetZoomY(0), 1.0f);
        EXPECT_TRUE(Math::VectorsEqual(building->GetCirVibration(), Math::Vector()));
        EXPECT_EQ(inits, 1) << "its automation starts once, when it is complete";
        EXPECT_NE(f.TakeMessages().find("Building completed"), std::string::npos);
        EXPECT_TRUE(Locked().empty());

        // The builder: its gestures, its tool back at the hip, the hum, backing off
        EXPECT_EQ(gestures, (std::vector<int>{ 1, 0, 1, -1 }));
        EXPECT_TRUE(Math::VectorsEqual(builder->GetPosition(14), TOOL_AT_HIP));
        EXPECT_EQ(sound.Played(38).size(), 1u);
        EXPECT_FALSE(builder->GetPhysics()->GetFreeze());
        EXPECT_FLOAT_EQ(builder->GetPhysics()->GetMotorSpeedX(), 0.0f);
        // Moves of up to 0.5 count as none, which absorbs small shifts. Beyond that, the way along
        // -x is taken: a builder that went from -10 to -15 has backed 5.
        float backed = Horizontal(start, builder->GetPosition(0)) > 0.5f ? start.x - builder->GetPosition(0).x : 0.0f;
        // The comparison works in both directions: the factory's builder must back by more than 1,
        // and the others must not.
        EXPECT_EQ(backed > 1.0f, c.backsOff) << backed;

        // The manager has to go before the check, because the lights are expected to be released
        // with the task and not before.
        holder.reset();
        EXPECT_TRUE(Freed(lights)) << "the lights go with the task";
        // The light records outlast their lights, so without the flush BuildLights could count
        // those of the previous case. The sounds are cleared because one hum is expected per case.
        f.main->DeleteAllObjects();
        f.engine.GetLightManager()->FlushLights();
        sound.calls.clear();
        FreshGround();
    }
    f.engine.SetLightMode(true);
}

TEST_F(TaskBuildTest, AGrabberBuildsWithoutTouchingItsLegs)
{
    CObject* robot = Worker(OBJECT_LEGGEDGRABBER);
    Item(OBJECT_TITANIUM, Ahead(robot, 30.0f));
    // The position is noted before the task starts, so that any change made to part 14 as if it
    // were a tool shows at the end.
    Math::Vector leg = robot->GetPosition(14);
    CTaskManager manager(robot);
    ASSERT_EQ(manager.StartTaskBuild(OBJECT_DERRICK), ERR_OK);
    EXPECT_EQ(RunTask(manager, robot, 20.0f), ERR_STOP);
    EXPECT_NE(One(OBJECT_DERRICK), nullptr);
    EXPECT_TRUE(Math::VectorsEqual(robot->GetPosition(14), leg)) << "part 14 is a leg, not a tool";
}

// Stops and deletions ----------------------------------------------------------------------------

TEST_F(TaskBuildTest, ABuildStoppedInAnyPhaseLeavesNothingHalfDoneOrLocked)
{
    enum Stop
    {
        ABORT,         // the holder aborts, then deletes the manager
        DELETE,        // the holder deletes the manager while the task runs
    };
    struct Case
    {
        const char* name;
        float bearing;   // of the titanium, from the heading
        float distance;
        // Asked before each frame; the first true fixes the moment of the stop.
        std::function<bool(CObject* builder)> reached;
        bool complete;   // the building stands complete when stopped
    };
    auto building = [](CObject*) { return One(OBJECT_DERRICK); };
    // The phases follow the order of the task. A bearing of 0.6 forces a turn and a distance of 45
    // a walk, while at 30 straight ahead the builder can begin with its tool. The half-built case
    // waits for a size above 0.6, between the 0.25 at the start and the 1 at the end.
    const Case cases[] = {
        { "turning", 0.6f, 30.0f, [](CObject* b) { return b->GetPhysics()->GetMotorSpeedZ() != 0.0f; }, false },
        { "walking", 0.0f, 45.0f, [](CObject* b) { return b->GetPhysics()->GetMotorSpeedX() != 0.0f; }, false },
        { "taking the tool", 0.0f, 30.0f, [](CObject* b) { return b->GetMotion()->GetAction() == 1; }, false },
        { "preparing", 0.0f, 30.0f, [](CObject* b) { return b->GetMotion()->GetAction() == 0; }, false },
        { "half built", 0.0f, 30.0f,
          [=](CObject* b) { return building(b) != nullptr && building(b)->GetZoomY(0) > 0.6f; }, false },
        { "putting the tool away", 0.0f, 30.0f,
          [=](CObject* b) { return building(b) != nullptr && !building(b)->GetLock(); }, true },
    };
    for (const Case& c : cases)
    {
        for (Stop stop : { ABORT, DELETE })
        {
            SCOPED_TRACE(std::string(c.name) + (stop == ABORT ? ", aborted" : ", deleted"));
            CObject* builder = Worker(OBJECT_ME);
            CObject* metal = Item(OBJECT_TITANIUM, Ahead(builder, c.distance, c.bearing));
            const int metalId = metal->GetID();
            const Math::Vector site = metal->GetPosition(0);
            auto manager = std::make_unique<CTaskManager>(builder);
            ASSERT_EQ(manager->StartTaskBuild(OBJECT_DERRICK), ERR_OK);
            ASSERT_TRUE(RunTo(*manager, builder, [&] { return c.reached(builder); }));
            // The ranks are noted while the task lives. In a phase before the lights are set the
            // list is empty, and the check below then holds by itself.
            const std::vector<int> lights = BuildLights(site);
            if (stop == ABORT)
            {
                EXPECT_TRUE(manager->Abort());
            }
            // For DELETE this is the stop itself. For ABORT it follows a task that was already
            // undone, and must not undo anything more.
            manager.reset();

            EXPECT_TRUE(Locked().empty());
            EXPECT_TRUE(Freed(lights));
            if (c.complete)
            {
                EXPECT_NE(One(OBJECT_DERRICK), nullptr) << "a complete building stays";
                EXPECT_TRUE(All(OBJECT_TITANIUM).empty());
            }
            else
            {
                EXPECT_TRUE(All(OBJECT_DERRICK).empty()) << "no half-building is left";
                // The lookup must give the same object as before: the titanium was kept, not
                // deleted and made anew.
                ASSERT_EQ(CObjectManager::GetInstancePointer()->SearchInstance(metalId), metal);
                EXPECT_FLOAT_EQ(metal->GetZoomY(0), 1.0f) << "the titanium is whole again";
            }
            // The hum belongs to the later phases. A build stopped while turning or walking may
            // not have played it, and then there is nothing to end.
            if (!sound.Played(38).empty())
            {
                EXPECT_TRUE(HumEnded());
            }
            // The freeze is checked for an abort only; after a plain deletion either state is
            // accepted.
            EXPECT_FALSE(builder->GetPhysics()->GetFreeze() && stop == ABORT);
            f.main->DeleteAllObjects();
            f.engine.GetLightManager()->FlushLights();
            // HumEnded requires exactly one hum, so the sounds of this run must not remain for the
            // next.
            sound.calls.clear();
        }
    }
}

TEST_F(TaskBuildTest, AStoppedBuildTakesItsPhaseBackOnlyOnce)
{
    CObject* builder = Worker(OBJECT_ME);
    CObject* metal = Item(OBJECT_TITANIUM, Ahead(builder, 30.0f));
    auto manager = std::make_unique<CTaskManager>(builder);
    ASSERT_EQ(manager->StartTaskBuild(OBJECT_DERRICK), ERR_OK);
    ASSERT_TRUE(RunTo(*manager, builder, [] { return One(OBJECT_DERRICK) != nullptr; }));
    // The abort undoes the phase and unlocks the titanium, while the manager itself lives on until
    // the reset below.
    EXPECT_TRUE(manager->Abort());
    EXPECT_FALSE(metal->GetLock());

    // Another builder takes the titanium before the first manager goes.
    CTaskManager second(builder);
    ASSERT_EQ(second.StartTaskBuild(OBJECT_RADARSTATION), ERR_OK);
    ASSERT_TRUE(metal->GetLock());
    // The first manager goes while the second build holds the lock. If its destructor undid the
    // phase again, it would unlock titanium that is no longer its own.
    manager.reset();
    EXPECT_TRUE(metal->GetLock()) << "the first build's end leaves the second's titanium alone";
}

TEST_F(TaskBuildTest, ALostTitaniumOrBuildingEndsTheBuildWithItsCode)
{
    struct Case
    {
        const char* name;
        std::function<bool(CObject* builder)> reached;
        std::function<void(CObject* builder)> remove;
        Error expected;
    };
    // The two losses fall on either side of the building's appearance: before it the task depends
    // on the titanium, and once it stands on the building. Each has its own code.
    const Case cases[] = {
        { "the titanium blown up while the tool is taken",
          [](CObject* b) { return b->GetMotion()->GetAction() == 1; },
          [](CObject*) { CObjectManager::GetInstancePointer()->DeleteObject(One(OBJECT_TITANIUM)); },
          ERR_BUILD_NO_TITANIUM },
        { "the half-building destroyed",
          [](CObject*) { return One(OBJECT_POWERSTATION) != nullptr; },
          [](CObject*) { CObjectManager::GetInstancePointer()->DeleteObject(One(OBJECT_POWERSTATION)); },
          ERR_BUILDING_DESTROYED },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* builder = Worker(OBJECT_ME);
        Item(OBJECT_TITANIUM, Ahead(builder, 30.0f));
        CTaskManager manager(builder);
        ASSERT_EQ(manager.StartTaskBuild(OBJECT_POWERSTATION), ERR_OK);
        ASSERT_TRUE(RunTo(manager, builder, [&] { return c.reached(builder); }));
        c.remove(builder);
        // The limit is 1 here against 20 for a whole construction, so the loss has to be noticed
        // soon and not at the end of the phase.
        EXPECT_EQ(RunTask(manager, builder, 1.0f), c.expected);
        EXPECT_TRUE(Locked().empty());
        EXPECT_TRUE(All(OBJECT_POWERSTATION).empty());
        // An error must free the builder as a normal end does: no gesture, tool at the hip, no
        // freeze.
        EXPECT_EQ(builder->GetMotion()->GetAction(), -1);
        EXPECT_TRUE(Math::VectorsEqual(builder->GetPosition(14), TOOL_AT_HIP));
        EXPECT_FALSE(builder->GetPhysics()->GetFreeze());
        f.main->DeleteAllObjects();
    }
}

TEST_F(TaskBuildTest, ABuilderDeletedInTheMiddleTakesItsHalfBuildingWithIt)
{
    CObject* builder = Worker(OBJECT_ME);
    CObject* metal = Item(OBJECT_TITANIUM, Ahead(builder, 30.0f));
    auto manager = std::make_unique<CTaskManager>(builder);
    ASSERT_EQ(manager->StartTaskBuild(OBJECT_CONVERTER), ERR_OK);
    ASSERT_TRUE(RunTo(*manager, builder, [] { return One(OBJECT_CONVERTER) != nullptr; }));
    // Destroyed: whoever holds its tasks deletes them with it.
    CObjectManager::GetInstancePointer()->DeleteObject(builder);
    // The builder is already deleted when the manager goes, so the task has to clean up the
    // building, the lock and the titanium's size without using the builder.
    manager.reset();
    EXPECT_TRUE(All(OBJECT_CONVERTER).empty());
    EXPECT_FALSE(metal->GetLock());
    EXPECT_FLOAT_EQ(metal->GetZoomY(0), 1.0f);
}

TEST_F(TaskBuildTest, ABuildingTheRegistryHasNoRoomForIsReportedAndFreesTheTitanium)
{
    CObject* builder = Worker(OBJECT_ME);
    CObject* metal = Item(OBJECT_TITANIUM, Ahead(builder, 30.0f));
    CTaskManager manager(builder);
    // The start comes before the scene is filled, so it succeeds, and the lack of room shows
    // later, when the task tries to create the tower.
    ASSERT_EQ(manager.StartTaskBuild(OBJECT_DEFENSETOWER), ERR_OK);
    // The scene fills up meanwhile.
    for (int i = 0; i < CObjectManager::MAX_OBJECTS; ++i)
    {
        // The stones stand in a row at x = -200, 0.5 apart and far from the site, so they use up
        // the registry without blocking the place. Some objects exist already, so the null comes
        // before the loop's bound.
        if (CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(-200.0f, 0.0f, -200.0f + i * 0.5f), 0.0f,
                                                               OBJECT_STONE) == nullptr)
            break;
    }
    // Messages from before are taken out, so the one found below comes from the running task.
    f.TakeMessages();
    // The task ends with ERR_STOP and no error code. The failure reaches the player through the
    // message, and the titanium is given back unlocked and at full size.
    EXPECT_EQ(RunTask(manager, builder, 20.0f), ERR_STOP);
    EXPECT_TRUE(All(OBJECT_DEFENSETOWER).empty());
    EXPECT_NE(f.TakeMessages().find("there are too many objects"), std::string::npos);
    EXPECT_FALSE(metal->GetLock());
    EXPECT_FLOAT_EQ(metal->GetZoomY(0), 1.0f);
    EXPECT_EQ(builder->GetMotion()->GetAction(), -1);
    EXPECT_TRUE(Math::VectorsEqual(builder->GetPosition(14), TOOL_AT_HIP));
    EXPECT_FALSE(builder->GetPhysics()->GetFreeze());
}

} // namespace
