// How the motions assemble the astronaut, the technician, the helper robot, the worm and the
// insects: their parts as the anchor tables give them, the player's face and glasses, spheres,
// shadows, ground contacts and the physics' speed tables.
#include "creature_fixture.h"

#include "object/models/creature_models.h"
#include "screen/maindialog.h"

#include <set>
#include <vector>

namespace
{

using namespace Models;

// Holds creatures made by the object factory against the records that describe them, then checks
// the speed values their physics received. The tests make an object with Make and look up its
// record. ExpectParts then walks the part tree through Draws and Children, and
// ExpectSpheresAndContacts compares what belongs to the body as a whole. Both helpers read the
// object as it was made, so they must run before any frame animates it. Tests that loop over
// several kinds delete the objects after each round, so the next one starts without them.
class MotionPartsTest : public CreatureTest
{
protected:
    //! The engine object of the part draws the shared model of that file, or none
    ::testing::AssertionResult Draws(CObject* object, const ModelPart& part)
    {
        // Both sides are ranks of base objects, so equality means the part shares the loaded model
        // instead of holding a copy. A part with an empty model name must yield -1, which catches
        // an engine object that draws something unexpected.
        const int drawn = f.engine.GetObjectBaseRank(object->GetObjectRank(part.part));
        const int shared = part.model.empty() ? -1 : m_models->GetModelBaseObjRank(part.model, part.mirrored);
        // A named model that failed to load also gives -1. Without this check, a part drawing
        // nothing would match it and the test would pass.
        if (!part.model.empty() && shared == -1)
            return ::testing::AssertionFailure() << part.model << " was not loaded";
        if (drawn != shared)
            return ::testing::AssertionFailure() << "part " << part.part << " draws base " << drawn << ", not "
                                                 << (part.model.empty() ? "nothing" : part.model);
        return ::testing::AssertionSuccess();
    }

    //! The parts that hang from \a parent
    static std::set<int> Children(CObject* object, int parent)
    {
        std::set<int> children;
        // The index k runs from 0 until the search answers -1, so the loop needs no child count.
        // Collecting into a set makes the comparison independent of the order in which the parts
        // were created.
        for (int k = 0, child; (child = object->SearchDescendant(parent, k)) != -1; ++k)
            children.insert(child);
        return children;
    }

    //! The object has exactly the record's parts, each on its parent, drawing its model, with its
    //! engine object's kind, and (before any frame) at its position and angles
    void ExpectParts(CObject* object, const CreatureModel& model)
    {
        // The loop below visits only the parts of the record, so a surplus part on the object
        // shows up in this total alone.
        EXPECT_EQ(object->GetTotalPart(), static_cast<int>(model.parts.size()));
        for (const ModelPart& part : model.parts)
        {
            SCOPED_TRACE(part.part);
            const int rank = object->GetObjectRank(part.part);
            // A missing part ends this helper, because the engine lookups below need a valid rank.
            // The calling test carries on after the failure.
            ASSERT_NE(rank, -1);
            EXPECT_EQ(f.engine.GetObjectType(rank), part.part == 0 ? Gfx::ENGINE_OBJECT_ROOT : Gfx::ENGINE_OBJECT_CHILD);
            EXPECT_TRUE(Draws(object, part));
            // The root's position and heading come from the caller of Make, not from the record,
            // and it has no parent to check. The tests compare those themselves.
            if (part.part == 0)
                continue;
            EXPECT_EQ(Children(object, part.parent).count(part.part), 1u) << "hangs from " << part.parent;
            EXPECT_TRUE(Math::VectorsEqual(object->GetPosition(part.part), part.position, 1e-5f));
            EXPECT_TRUE(Math::VectorsEqual(object->GetAngle(part.part), part.angle, 1e-5f));
            EXPECT_TRUE(Math::VectorsEqual(object->GetZoom(part.part), part.zoom, 1e-5f));
        }
    }

    //! The object's spheres, shadow and ground contacts are the record's
    void ExpectSpheresAndContacts(CObject* object, const CreatureModel& model)
    {
        // The sphere's centre is reported in world coordinates while the record gives an offset
        // from the object, so the root position is subtracted. The offset is not turned by the
        // object's heading before it is compared.
        const Math::Vector at = object->GetPosition(0);
        EXPECT_EQ(object->GetCrashSphereTotal(), model.crashSphere ? 1 : 0);
        if (model.crashSphere)
        {
            Math::Vector centre;
            float radius = 0.0f;
            object->GetCrashSphere(0, centre, radius);
            EXPECT_TRUE(Math::VectorsEqual(centre - at, model.crashSphere->centre, 1e-4f));
            EXPECT_FLOAT_EQ(radius, model.crashSphere->radius);
            EXPECT_EQ(object->GetCrashSphereSound(0), model.crashSphere->sound);
        }
        Gfx::EngineShadow shadow;
        // An intensity of 0 in the record stands for no shadow, and the engine must then report
        // that it has none. The fields are compared only when a shadow is expected.
        EXPECT_EQ(f.engine.GetObjectShadowRecord(object->GetObjectRank(0), shadow), model.shadow.intensity != 0.0f);
        if (model.shadow.intensity != 0.0f)
        {
            EXPECT_FLOAT_EQ(shadow.radius, model.shadow.radius);
            EXPECT_FLOAT_EQ(shadow.intensity, model.shadow.intensity);
            EXPECT_EQ(shadow.type, model.shadow.type);
        }
        // Records without contact distances skip this block. The height check at its end relies on
        // the callers placing the object over ground at 0.
        if (model.character)
        {
            const Character* c = object->GetCharacter();
            EXPECT_FLOAT_EQ(c->frontDistance, model.character->frontDistance);
            EXPECT_FLOAT_EQ(c->rearDistance, model.character->rearDistance);
            EXPECT_FLOAT_EQ(c->leftDistance, model.character->leftDistance);
            EXPECT_FLOAT_EQ(c->rightDistance, model.character->rightDistance);
            EXPECT_FLOAT_EQ(c->groundHeight, model.character->groundHeight);
            // It stands on the ground (at 0) by its ground height
            EXPECT_FLOAT_EQ(at.y, model.character->groundHeight);
        }
    }
};

// Goes through the whole table of creature records, so a record added there is tested without a
// change here.
TEST_F(MotionPartsTest, EachCreatureIsMadeOfItsAnchorTable)
{
    for (const CreatureModel& model : CreatureModels())
    {
        SCOPED_TRACE(model.type);
        // A place away from the origin and a heading other than 0 reveal a motion that ignores
        // either of them or adds them to its child parts, whose positions and angles must still
        // equal the record's.
        CObject* object = Make(model.type, Math::Vector(10, 0, -20), 0.7f);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetType(), model.type);
        EXPECT_FLOAT_EQ(object->GetAngleY(0), 0.7f);
        ExpectParts(object, model);
        ExpectSpheresAndContacts(object, model);
        f.main->DeleteAllObjects();
    }
}

// The expected record comes from HumanModel, but the columns of the table are written out by hand.
// A mistake shared by HumanModel and the object therefore still fails against them.
TEST_F(MotionPartsTest, TheAstronautWearsThePlayersFaceAndGlasses)
{
    const struct
    {
        const char* name;
        ObjectType type;
        // The face counts from 0 and the model files from 1, while the glasses number is used as
        // it is: face 2 with glasses 3 gives human2c3.mod and human2g3.mod. The bare heads follow
        // the same rule, so face 3 gives human2h4.mod.
        int option, face, glasses;
        int parts;            // in all
        const char* head;     // its model, "" for none
        float headScaleY;
        const char* glass;    // part 15's model, nullptr for no part 15
        bool tool;            // part 14
    } cases[] = {
        {"helmet, face 2, glasses 3", OBJECT_ME, 0, 2, 3, 16, "human2c3.mod", 1.0f, "human2g3.mod", true},
        {"no helmet", OBJECT_ME, 1, 0, 0, 15, "human2h1.mod", 1.05f, nullptr, true},
        {"no helmet and no tool", OBJECT_ME, 2, 3, 0, 14, "human2h4.mod", 1.05f, nullptr, false},
        {"the technician never wears glasses", OBJECT_TECH, 0, 1, 5, 15, "human2t.mod", 1.0f, nullptr, true},
        {"an option without body", OBJECT_ME, 3, 0, 0, 15, "", 1.0f, nullptr, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The choices are set before Make because the parts are checked straight after it, with no
        // frame in between that could change them. The technician's case sets face 1 and glasses 5
        // to show that neither alters its model.
        f.main->GetMainDialog()->SetGamerFace(c.face);
        f.main->GetMainDialog()->SetGamerGlasses(c.glasses);
        CObject* object = Make(c.type, Math::Vector(-30, 0, 40), 1.2f, c.option);
        ASSERT_NE(object, nullptr);
        const CreatureModel model = HumanModel(c.type, c.option, c.face, c.glasses);
        EXPECT_EQ(object->GetTotalPart(), c.parts);
        ExpectParts(object, model);
        ExpectSpheresAndContacts(object, model);

        ModelPart head = model.parts[1];
        EXPECT_EQ(head.model, c.head);
        EXPECT_FLOAT_EQ(object->GetZoomY(1), c.headScaleY);
        EXPECT_EQ(object->GetObjectRank(15) != -1, c.glass != nullptr);
        if (c.glass != nullptr)
        {
            // Comparing the whole set shows that the glasses hang from the head and that nothing
            // else does.
            EXPECT_EQ(Children(object, 1), std::set<int>{15});
        }
        EXPECT_EQ(object->GetObjectRank(14) != -1, c.tool);
        f.main->DeleteAllObjects();
    }
}

// Here part 0 is the head itself and part 1 the glasses, unlike the full body, where they are
// parts 1 and 15.
TEST_F(MotionPartsTest, TheAppearanceScreensHeadIsTheHeadAndItsGlassesWithoutBody)
{
    // The phase has to be set before Make, since it decides that the same object type is built as
    // a head without body.
    f.main->GetMainDialog()->ChangePhase(PHASE_PERSO);  // its head tab shows the head alone
    f.main->GetMainDialog()->SetGamerFace(1);
    f.main->GetMainDialog()->SetGamerGlasses(4);
    CObject* object = Make(OBJECT_ME, Math::Vector(50, 0, 50), 2.0f);
    ASSERT_NE(object, nullptr);
    const CreatureModel model = HumanHeadOnlyModel(OBJECT_ME, 1, 4);
    // Stops the test if the record is shorter, because both entries are indexed below.
    ASSERT_EQ(model.parts.size(), 2u);
    EXPECT_EQ(model.parts[0].model, "human2h2.mod");
    EXPECT_EQ(model.parts[1].model, "human2g4.mod");
    ExpectParts(object, model);
    // Not placed where it was asked: it stays where its engine object was made, on the ground.
    EXPECT_TRUE(Math::VectorsEqual(object->GetPosition(0), Math::Vector(0, 3.5f, 0), 1e-5f));
    EXPECT_FLOAT_EQ(object->GetAngleY(0), 0.0f);
    // The head alone has neither a crash sphere nor a shadow, so ExpectSpheresAndContacts is not
    // used here.
    EXPECT_EQ(object->GetCrashSphereTotal(), 0);
    Gfx::EngineShadow shadow;
    EXPECT_FALSE(f.engine.GetObjectShadowRecord(object->GetObjectRank(0), shadow));
}

// The arrays are ordered by use: index 0 is advancing, 1 reversing and 2 braking. For terrain
// force and slide, 0 is the X axis and 1 the Z axis.
TEST_F(MotionPartsTest, EachKindGivesItsPhysicsItsSpeedTable)
{
    // The values the physics' own tests give each kind, as the moving-object design states them
    for (ObjectType type : {OBJECT_ME, OBJECT_TECH, OBJECT_ALIENANT, OBJECT_ALIENSPIDER, OBJECT_ALIENWASP,
                            OBJECT_ALIENQUEEN, OBJECT_ALIENWORM})
    {
        SCOPED_TRACE(type);
        CObject* object = Make(type, Math::Vector(0, 0, 60));
        ASSERT_NE(object, nullptr);
        // The result is dereferenced at once, so a kind added to the list above also needs its
        // entry in the table behind ValuesOf.
        const PhysicsValues& v = *ValuesOf(type);
        CPhysics* p = object->GetPhysics();
        EXPECT_EQ(p->GetType(), v.type);
        EXPECT_FLOAT_EQ(p->GetLinMotionX(PHYSICS_MODE_ADVANCE_SPEED), v.speedX[0]);
        EXPECT_FLOAT_EQ(p->GetLinMotionX(PHYSICS_MODE_REVERSE_SPEED), v.speedX[1]);
        EXPECT_FLOAT_EQ(p->GetLinMotionX(PHYSICS_MODE_ADVANCE_ACCEL), v.accelX[0]);
        EXPECT_FLOAT_EQ(p->GetLinMotionX(PHYSICS_MODE_REVERSE_ACCEL), v.accelX[1]);
        EXPECT_FLOAT_EQ(p->GetLinMotionX(PHYSICS_MODE_BRAKE_ACCEL), v.accelX[2]);
        EXPECT_FLOAT_EQ(p->GetLinMotionX(PHYSICS_MODE_TERRAIN_FORCE), v.terrainForce[0]);
        EXPECT_FLOAT_EQ(p->GetLinMotionZ(PHYSICS_MODE_TERRAIN_FORCE), v.terrainForce[1]);
        EXPECT_FLOAT_EQ(p->GetLinMotionX(PHYSICS_MODE_TERRAIN_SLIDE), v.terrainSlide[0]);
        EXPECT_FLOAT_EQ(p->GetLinMotionZ(PHYSICS_MODE_TERRAIN_SLIDE), v.terrainSlide[1]);
        EXPECT_FLOAT_EQ(p->GetLinMotionZ(PHYSICS_MODE_MOTOR_ACCEL), v.motorAccelZ);
        // One turning speed serves both directions, so the same value is expected twice, while the
        // accelerations differ by mode.
        EXPECT_FLOAT_EQ(p->GetCirMotionY(PHYSICS_MODE_ADVANCE_SPEED), v.turnSpeed);
        EXPECT_FLOAT_EQ(p->GetCirMotionY(PHYSICS_MODE_REVERSE_SPEED), v.turnSpeed);
        EXPECT_FLOAT_EQ(p->GetCirMotionY(PHYSICS_MODE_ADVANCE_ACCEL), v.turnAccel[0]);
        EXPECT_FLOAT_EQ(p->GetCirMotionY(PHYSICS_MODE_REVERSE_ACCEL), v.turnAccel[1]);
        EXPECT_FLOAT_EQ(p->GetCirMotionY(PHYSICS_MODE_BRAKE_ACCEL), v.turnAccel[2]);
        // Vertical speeds are compared only for flying kinds; for the others this test makes no
        // demand on them.
        if (v.type == PHYSICS_TYPE_FLYING)
        {
            EXPECT_FLOAT_EQ(p->GetLinMotionY(PHYSICS_MODE_ADVANCE_SPEED), v.speedY);
            EXPECT_FLOAT_EQ(p->GetLinMotionY(PHYSICS_MODE_ADVANCE_ACCEL), v.accelY[0]);
            EXPECT_FLOAT_EQ(p->GetLinMotionY(PHYSICS_MODE_REVERSE_ACCEL), v.accelY[1]);
            EXPECT_FLOAT_EQ(p->GetLinMotionY(PHYSICS_MODE_BRAKE_ACCEL), v.accelY[2]);
        }
        EXPECT_TRUE(p->GetLand()) << "made standing on the ground";
        f.main->DeleteAllObjects();
    }
}

} // namespace
