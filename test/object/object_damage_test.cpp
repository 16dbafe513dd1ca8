// Damage, destruction and deletion: the shield and flags an explosion leaves, the links a
// deleted object takes with it, and objects and components deleted while their own code runs.
#include "object_fixture.h"

#include "common/instancemanager.h"
#include "graphics/engine/camera.h"
#include "graphics/engine/pyro.h"
#include "object/auto/auto.h"

#include <functional>
#include <memory>

namespace
{

class ObjectDamageTest : public ObjectTest
{
protected:
    //! Frames of \a seconds each for the object
    static void Frames(CObject* object, int count, float seconds)
    {
        // The event goes straight to the object, not through the main controller, so nothing that
        // waits for the end of the controller's loop happens here.
        Event frame(EVENT_FRAME);
        frame.rTime = seconds;
        for (int i = 0; i < count; ++i)
            object->EventProcess(frame);
    }

    //! A robot whose first half second has passed: impacts count
    CObject* Robot(ObjectType type = OBJECT_WHEELEDGRABBER)
    {
        // One frame of 0.6 s is enough to pass the half second in which a new object ignores
        // impacts; without it the first impact of a test would be lost.
        CObject* robot = Create(type);
        Frames(robot, 1, 0.6f);
        return robot;
    }

    // What the automations of a test record; they outlive the test body with their objects
    std::vector<std::string> log;
    // A separate record, so that a test with two automations can tell whose entry is whose.
    std::vector<std::string> thirdLog;
};

TEST_F(ObjectDamageTest, ImpactsLowerTheShieldOncePerHalfSecond)
{
    // A force of 0 stands for the default of the object's type, here a loss of 0.24, which leaves
    // 0.76.
    CObject* robot = Robot();
    EXPECT_FALSE(robot->ExploObject(EXPLO_BANG, 0.0f, 1.0f)) << "a default impact only hits";
    EXPECT_FLOAT_EQ(robot->GetShield(), 0.76f);
    Frames(robot, 1, 0.3f);
    EXPECT_FALSE(robot->ExploObject(EXPLO_BANG, 0.5f, 1.0f));
    EXPECT_FLOAT_EQ(robot->GetShield(), 0.76f) << "a second impact 0.3 s later is ignored";
    // Now 0.6 s have passed since the impact that counted, but only 0.3 s since the ignored one.
    // The next impact must count, so an ignored impact does not start the wait again.
    Frames(robot, 1, 0.3f);
    EXPECT_FALSE(robot->ExploObject(EXPLO_BANG, 0.5f, 0.5f));
    // The loss is force times decay: 0.5 * 0.5 = 0.25, and 0.76 - 0.25 = 0.51.
    EXPECT_FLOAT_EQ(robot->GetShield(), 0.51f);

    // Fire and water are not rate-limited.
    EXPECT_FALSE(robot->ExploObject(EXPLO_WATER, 0.1f, 1.0f));
    // No frame has passed since the last impact, yet the 0.1 is taken off at once: 0.51 - 0.1 =
    // 0.41.
    EXPECT_FLOAT_EQ(robot->GetShield(), 0.41f);
}

TEST_F(ObjectDamageTest, LossesFollowForceMultiplierAndDecayAndNeverHeal)
{
    // Each object starts with a full shield of 1. A multiplier of 2 turns a force of 0.2 into a
    // loss of 0.4 and leaves 0.6. A negative force or multiplier must count as no loss, not as a
    // gain.
    const struct
    {
        const char* name;
        ObjectType type;
        float magnify, force, decay, shield;
    } cases[] = {
        { "default force of a robot", OBJECT_WHEELEDGRABBER, 1.0f, 0.0f, 1.0f, 0.76f },
        { "default force of the astronaut", OBJECT_ME, 1.0f, 0.0f, 1.0f, 0.9f },
        { "default force of the queen", OBJECT_ALIENQUEEN, 1.0f, 0.0f, 1.0f, 0.98f },
        { "damage multiplier 0", OBJECT_WHEELEDGRABBER, 0.0f, 0.5f, 1.0f, 1.0f },
        { "damage multiplier 2", OBJECT_WHEELEDGRABBER, 2.0f, 0.2f, 1.0f, 0.6f },
        { "negative force", OBJECT_WHEELEDGRABBER, 1.0f, -3.0f, 1.0f, 1.0f },
        { "negative multiplier", OBJECT_WHEELEDGRABBER, -2.0f, 0.3f, 1.0f, 1.0f },
    };
    for (const auto& c : cases)
    {
        CObject* object = Robot(c.type);
        object->SetMagnifyDamage(c.magnify);
        EXPECT_FALSE(object->ExploObject(EXPLO_BANG, c.force, c.decay)) << c.name;
        EXPECT_FLOAT_EQ(object->GetShield(), c.shield) << c.name;
    }
}

TEST_F(ObjectDamageTest, DestructionMarksTheObjectByTheKindOfDamage)
{
    const struct
    {
        const char* name;
        ObjectType type;
        ExploType kind;
        bool burning;
    } cases[] = {
        { "fire on a robot", OBJECT_WHEELEDGRABBER, EXPLO_BURN, true },
        { "fire on an ant", OBJECT_ALIENANT, EXPLO_BURN, true },
        { "fire on the astronaut", OBJECT_ME, EXPLO_BURN, false },
        { "fire on a power cell, which explodes", OBJECT_POWERCELL, EXPLO_BURN, false },
        { "an impact", OBJECT_WHEELEDGRABBER, EXPLO_BANG, false },
        { "water", OBJECT_WHEELEDGRABBER, EXPLO_WATER, false },
    };
    for (const auto& c : cases)
    {
        CObject* object = Robot(c.type);
        // The virus is set first so that the check below can see fire remove it.
        object->SetVirusMode(true);
        // A force of 2 is more than the full shield of 1, so the call reports destruction; the
        // shield must then stop at exactly 0 and not go to -1.
        EXPECT_TRUE(object->ExploObject(c.kind, 2.0f, 1.0f)) << c.name;
        EXPECT_EQ(object->GetShield(), 0.0f) << c.name;
        EXPECT_EQ(object->GetBurn(), c.burning) << c.name;
        // Only an object that is left burning is expected to lose its virus; for the other rows
        // nothing is claimed about it.
        if (c.kind == EXPLO_BURN && c.burning)
        {
            EXPECT_FALSE(object->GetVirusMode()) << c.name;
        }
    }

    // Items without a shield go with any impact; fire on them counts as a full impact.
    CObject* cell = Robot(OBJECT_POWERCELL);
    // Force times decay would be a mere 0.0001 here, yet the cell goes: the strength of the fire
    // does not matter for it.
    EXPECT_TRUE(cell->ExploObject(EXPLO_BURN, 0.01f, 0.01f));
}

TEST_F(ObjectDamageTest, AnObjectThatIsAlreadyGoingIsNotDestroyedAgain)
{
    const struct
    {
        const char* name;
        void (*set)(CObject*);
    } cases[] = {
        { "exploding", [](CObject* o) { o->SetExplo(true); } },
        { "burning", [](CObject* o) { o->SetBurn(true); } },
        { "dead", [](CObject* o) { o->SetDead(true); } },
    };
    CInstanceManager* instances = CInstanceManager::GetInstancePointer();
    for (const auto& c : cases)
    {
        for (ExploType kind : { EXPLO_BANG, EXPLO_BURN, EXPLO_WATER })
        {
            // Every pairing of state and damage gets a fresh robot, because the flag set on one
            // would stay for the next.
            CObject* object = Robot();
            // Half a shield makes both mistakes visible: a force of 2 would bring it to 0, and a
            // reset would bring it to 1.
            object->SetShield(0.5f);
            c.set(object);
            // The first registered effect, or null, is remembered so that it can be compared with
            // the one found after the call.
            void* effects = instances->SearchInstance(CLASS_PYRO, 0);
            EXPECT_FALSE(object->ExploObject(kind, 2.0f, 1.0f)) << c.name << " " << kind;
            EXPECT_EQ(object->GetShield(), 0.5f) << c.name << " " << kind;
            EXPECT_EQ(instances->SearchInstance(CLASS_PYRO, 0), effects) << "no new effect: " << c.name;
        }
    }
}

TEST_F(ObjectDamageTest, ADestroyedSelectedObjectIsDeselectedAndWatchedExploding)
{
    CObject* robot = Robot();
    CObject* other = Robot();
    ASSERT_TRUE(f.main->SelectObject(robot, false));
    // The robot's own list holds the other robot and then itself. The destruction must take out
    // the second entry and keep the first, which the two SubDeselList calls at the end read back.
    robot->AddDeselList(other);
    other->AddDeselList(robot);
    robot->AddDeselList(robot);

    EXPECT_TRUE(robot->ExploObject(EXPLO_BANG, 5.0f, 1.0f));
    EXPECT_FALSE(robot->GetSelect());
    EXPECT_EQ(f.main->GetSelect(), nullptr);
    EXPECT_EQ(f.main->GetCamera()->GetType(), Gfx::CAM_TYPE_EXPLO);
    EXPECT_EQ(robot->SubDeselList(), other) << "only the object itself left its own list";
    EXPECT_EQ(robot->SubDeselList(), nullptr);
}

TEST_F(ObjectDamageTest, DeletingAnObjectClearsEveryLinkToIt)
{
    // The place is away from the origin so that the cargo's world position can be told from its
    // position relative to the arm.
    CObject* robot = Create(OBJECT_WHEELEDGRABBER, Math::Vector(20.0f, 0.0f, 10.0f));
    // The arm's first segment straight, 5 above the chassis
    robot->SetPosition(1, Math::Vector(0.0f, 5.0f, 0.0f));
    robot->SetAngle(1, Math::Vector());
    CObject* cargo = Create(OBJECT_TITANIUM);
    // A carried object is linked both ways: the cargo names its carrier and the part it hangs
    // from, and the carrier names the cargo through SetFret. The test sets both sides by hand and
    // the deletion must clear what survives.
    cargo->SetTruck(robot);
    cargo->SetTruckPart(1);
    // While it is carried, the cargo's position is relative to part 1. In the world it hangs at 20
    // + 0 + 2 = 22 in x, 5 in y and 10 in z.
    cargo->SetPosition(0, Math::Vector(2.0f, 0.0f, 0.0f));
    robot->SetFret(cargo);
    CObject* cell = Create(OBJECT_POWERCELL);
    cell->SetTruck(robot);
    robot->SetPower(cell);
    CObject* other = Create(OBJECT_WHEELEDSNIFFER);
    other->SetFret(robot);  // a stale link that must not survive either
    other->AddDeselList(robot);
    // The robot is selected and its limit is on show when it is deleted, so the deletion meets
    // links held outside the objects as well as those between them.
    robot->SetShowLimitRadius(30.0f);
    ASSERT_TRUE(f.main->SelectObject(robot, false));
    ASSERT_TRUE(robot->StartShowLimit());

    Manager()->DeleteObject(robot);

    EXPECT_EQ(cargo->GetTruck(), nullptr);
    EXPECT_EQ(cell->GetTruck(), nullptr);
    Math::Vector down = cargo->GetPosition(0);
    // With no carrier left the position is a world position again: x and z stay where the cargo
    // hung, and only the height of 5 is lost.
    EXPECT_FLOAT_EQ(down.x, 22.0f) << "the cargo is set down where it hung";
    EXPECT_FLOAT_EQ(down.z, 10.0f);
    EXPECT_FLOAT_EQ(down.y, 0.0f) << "on the ground below it";
    EXPECT_EQ(other->GetFret(), nullptr);
    EXPECT_EQ(other->SubDeselList(), nullptr);
    EXPECT_EQ(f.main->GetCamera()->GetControllingObject(), nullptr);
    EXPECT_EQ(f.main->GetSelect(), nullptr);

    // The carrier's own links go the other way: deleting what it carries clears them.
    CObject* carrier = Create(OBJECT_WHEELEDGRABBER);
    CObject* load = Create(OBJECT_TITANIUM);
    CObject* battery = Create(OBJECT_POWERCELL);
    carrier->SetFret(load);
    load->SetTruck(carrier);
    carrier->SetPower(battery);
    battery->SetTruck(carrier);
    Manager()->DeleteObject(load);
    Manager()->DeleteObject(battery);
    EXPECT_EQ(carrier->GetFret(), nullptr);
    EXPECT_EQ(carrier->GetPower(), nullptr);
}

//! An automation that runs a deed from inside its own event processing and records whether it
//! was freed while that code still ran
class DeedAuto : public CAuto
{
public:
    // The deed may be empty, for an automation that only records. The log is kept by reference, so
    // it has to outlive the automation, whose destructor still writes to it.
    DeedAuto(CObject* object, std::function<void(CObject*)> deed, std::vector<std::string>& log)
        : CAuto(object), m_deed(std::move(deed)), m_log(log)
    {
    }
    // If the deed frees this object at once, m_running is still true here and the entry says so.
    ~DeedAuto() override { m_log.push_back(m_running ? "freed while running" : "freed"); }

    bool EventProcess(const Event& event) override
    {
        // Set before the deed and cleared after the last use of the members, so the flag covers
        // the whole stretch in which being freed would be an error.
        m_running = true;
        if (m_deed)
            m_deed(m_object);
        m_log.push_back("ran");  // its own members after the deed
        m_running = false;
        return CAuto::EventProcess(event);
    }

private:
    std::function<void(CObject*)> m_deed;
    std::vector<std::string>& m_log;
    bool m_running = false;
};

TEST_F(ObjectDamageTest, AnObjectDeletedInItsOwnFrameGoesWhenTheFrameEnds)
{
    CObject* object = Create(OBJECT_DERRICK);
    // The number is taken now because the pointer must not be used once the frame has ended.
    int id = object->GetID();
    CObjectManager* manager = Manager();
    ReplaceAuto(object, new DeedAuto(object, [manager](CObject* self) { manager->DeleteObject(self); }, log));

    Event frame(EVENT_FRAME);
    frame.rTime = 0.1f;
    EXPECT_FALSE(object->EventProcess(frame)) << "the object is gone from play";
    // The order is the point: a deletion carried out on the spot would put "freed while running"
    // first. Here the automation finishes its deed and only then goes.
    EXPECT_EQ(log, (std::vector<std::string>{ "ran", "freed" }));
    EXPECT_EQ(Manager()->SearchInstance(id), nullptr);
    EXPECT_EQ(CInstanceManager::GetInstancePointer()->SearchInstance(CLASS_OBJECT, 0), nullptr);
}

TEST_F(ObjectDamageTest, ComponentsTakenAwayInTheFrameAreFreedAfterIt)
{
    CObject* robot = Create(OBJECT_WHEELEDGRABBER);
    // Simplify takes away the automation that is calling it, along with the physics, brain and
    // motion, so the freeing has to wait until the event has been handled.
    ReplaceAuto(robot, new DeedAuto(robot, [](CObject* self) { self->Simplify(); }, log));

    Event frame(EVENT_FRAME);
    frame.rTime = 0.1f;
    robot->EventProcess(frame);
    EXPECT_EQ(log, (std::vector<std::string>{ "ran", "freed" }));
    EXPECT_EQ(robot->GetPhysics(), nullptr);
    EXPECT_EQ(robot->GetBrain(), nullptr);
    EXPECT_EQ(robot->GetMotion(), nullptr);
    EXPECT_EQ(robot->GetAuto(), nullptr);

    // Outside any frame the components go at once.
    CObject* other = Create(OBJECT_WHEELEDGRABBER);
    ReplaceAuto(other, new DeedAuto(other, nullptr, log));
    // This drops the two entries of the first robot. The new automation gets no frame, so its log
    // must show "freed" without a "ran".
    log.clear();
    other->Simplify();
    EXPECT_EQ(log, std::vector<std::string>{ "freed" });
}

TEST_F(ObjectDamageTest, AnObjectWhoseEffectEndsAtOnceGoesAfterTheFrameLoop)
{
    // Every effect sequence the registry holds runs already: the cube's explosion ends at once,
    // which deletes the cube, here from outside any frame, as an effect's own frame does.
    std::vector<std::unique_ptr<Gfx::CPyro>> running;
    for (int i = 0; i < Gfx::PYRO_MAX; ++i)
        running.emplace_back(new Gfx::CPyro());
    CObject* cube = Robot(OBJECT_TITANIUM);
    CInstanceManager* instances = CInstanceManager::GetInstancePointer();

    // A force of 1 uses up the whole shield, so the cube is destroyed while no effect can be added
    // for it.
    EXPECT_TRUE(cube->ExploObject(EXPLO_BANG, 1.0f, 1.0f));
    EXPECT_EQ(instances->SearchInstance(CLASS_OBJECT, 0), cube) << "the caller may still use the cube";
    // The deletion is only noted at this point: the cube stays registered and its pointer valid
    // until a controller loop has ended.
    EXPECT_TRUE(cube->GetDeletePending());

    running.clear();
    Event frame(EVENT_FRAME);
    frame.rTime = 0.1f;
    // The frame goes through the controller this time, since it is the end of its loop that frees
    // what is pending.
    f.main->ProcessEvent(frame);
    EXPECT_EQ(instances->SearchInstance(CLASS_OBJECT, 0), nullptr) << "freed when the controller's loop ends";
}

TEST_F(ObjectDamageTest, DeletionsDuringTheFrameLoopLoseNoObject)
{
    // The first object deletes the second in its frame; the third must still get its frame.
    CObject* first = Create(OBJECT_DERRICK);
    CObject* second = Create(OBJECT_DERRICK);
    CObject* third = Create(OBJECT_DERRICK);
    int secondId = second->GetID();
    CObjectManager* manager = Manager();
    // The second object is deleted while the loop is still at the first, and the third was created
    // after it. A loop that stopped at the gap left by the second would never reach the third, and
    // thirdLog would stay empty.
    ReplaceAuto(first, new DeedAuto(first, [manager, second](CObject*) { manager->DeleteObject(second); }, log));
    ReplaceAuto(third, new DeedAuto(third, nullptr, thirdLog));

    Event frame(EVENT_FRAME);
    frame.rTime = 0.1f;
    f.main->ProcessEvent(frame);
    // Exactly one entry is expected: the third object is neither skipped, nor run twice, nor
    // freed.
    EXPECT_EQ(thirdLog, std::vector<std::string>{ "ran" });
    EXPECT_EQ(Manager()->SearchInstance(secondId), nullptr) << "freed at the end of the loop";
}

} // namespace
