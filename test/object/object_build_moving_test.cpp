// The builders of moving objects: the motion kind of each type, the physics and brain beside
// it, and the flags of practice robots and toys.
#include "build_fixture.h"

#include "object/motion/motionant.h"
#include "object/motion/motionbee.h"
#include "object/motion/motiondummy.h"
#include "object/motion/motionhuman.h"
#include "object/motion/motionmother.h"
#include "object/motion/motionspider.h"
#include "object/motion/motiontoto.h"
#include "object/motion/motionvehicle.h"
#include "object/motion/motionworm.h"

#include <typeinfo>

namespace
{

using MovingBuildTest = BuildTest;

// Builds one object of each listed type through the fixture and compares the exact class of its
// motion, so a type given the motion of a related kind would fail.
TEST_F(MovingBuildTest, EachMovingTypeGetsItsMotionAndAllButTheHelperAPhysicsAndABrain)
{
    const struct
    {
        ObjectType type;
        // Every row has a motion, so a reference is enough and no null case is needed.
        const std::type_info& motion;
        // One flag serves for both, since in these rows a type has either physics and brain
        // together or neither; OBJECT_TOTO is the one with neither.
        bool physicsAndBrain;
        float showLimit;
    } cases[] = {
        {OBJECT_PRACTICEBOT, typeid(CMotionVehicle), true, 0},
        {OBJECT_LEGGEDSNIFFER, typeid(CMotionVehicle), true, 0},
        {OBJECT_THUMPER, typeid(CMotionVehicle), true, 400},  // its blow's reach
        {OBJECT_SCRIBBLER, typeid(CMotionVehicle), true, 0},
        {OBJECT_APOLLOJEEP, typeid(CMotionVehicle), true, 0},
        {OBJECT_MISSIONCONTROLLER, typeid(CMotionDummy), true, 0},
        {OBJECT_ME, typeid(CMotionHuman), true, 0},
        {OBJECT_TECH, typeid(CMotionHuman), true, 0},
        {OBJECT_TOTO, typeid(CMotionToto), false, 0},
        {OBJECT_ALIENQUEEN, typeid(CMotionMother), true, 0},
        {OBJECT_ALIENANT, typeid(CMotionAnt), true, 0},
        {OBJECT_ALIENSPIDER, typeid(CMotionSpider), true, 0},
        {OBJECT_ALIENWASP, typeid(CMotionBee), true, 0},
        {OBJECT_ALIENWORM, typeid(CMotionWorm), true, 0},
    };
    int place = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        const Math::Vector pos = FlatPlace(place++);
        CObject* object = Build(c.type, pos, 1.5f);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetType(), c.type);
        // Must hold before the next line, where typeid on a null motion would throw.
        ASSERT_NE(object->GetMotion(), nullptr);
        EXPECT_EQ(typeid(*object->GetMotion()), c.motion);
        // Comparing two booleans catches both faults: a part that is missing and one that should
        // not be there.
        EXPECT_EQ(object->GetPhysics() != nullptr, c.physicsAndBrain);
        EXPECT_EQ(object->GetBrain() != nullptr, c.physicsAndBrain);
        EXPECT_EQ(object->GetShowLimitRadius(), c.showLimit);
        EXPECT_NE(object->GetObjectRank(0), -1) << "it has a body";
    }
}

// The toy flag is passed as true in all rows while the trainer flag varies. The grabber changes
// from the back camera to the fixed one when it is a trainer; the tracked shooter becomes a
// trainer too but keeps its onboard camera; the helper ignores both flags.
TEST_F(MovingBuildTest, APracticeRobotIsWatchedFromAFixedCameraUnlessItsTypeLooksFromOnBoard)
{
    const struct
    {
        ObjectType type;
        bool trainer;
        bool expectTrainer;
        Gfx::CameraType camera;
    } cases[] = {
        {OBJECT_WHEELEDGRABBER, true, true, Gfx::CAM_TYPE_FIX},
        {OBJECT_WHEELEDGRABBER, false, false, Gfx::CAM_TYPE_BACK},
        {OBJECT_TRACKEDSHOOTER, true, true, Gfx::CAM_TYPE_ONBOARD},  // its type's camera wins
        {OBJECT_TOTO, true, false, Gfx::CAM_TYPE_BACK},              // the helper is never one
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        // The builder is called directly on a local object, so the flags can be passed as they
        // are. The object is taken down at the end of each turn, which lets all rows use the same
        // place.
        CObject object;
        ASSERT_TRUE(object.CreateVehicle(FlatPlace(0), 0, c.type, 1, c.trainer, true));
        EXPECT_EQ(object.GetTrainer(), c.expectTrainer);
        EXPECT_EQ(object.GetToy(), c.type != OBJECT_TOTO) << "the helper keeps its flags as they were";
        EXPECT_EQ(object.GetCameraType(), c.camera);
        object.DeleteObject(false);
    }
}

// The alien egg is the telling row: it belongs to the aliens by name, but it is built as an item
// and not as an insect.
TEST_F(MovingBuildTest, TheInsectBuilderRefusesWhatIsNotAnAlien)
{
    for (ObjectType type : {OBJECT_ALIENEGG, OBJECT_WHEELEDGRABBER, OBJECT_NULL})
    {
        CObject object;
        EXPECT_FALSE(object.CreateInsect(FlatPlace(0), 0, type)) << type;
        // The type must be rejected before motion, physics or brain are created, so that a refused
        // object is not left half built.
        EXPECT_EQ(object.GetMotion(), nullptr);
        EXPECT_EQ(object.GetPhysics(), nullptr);
        EXPECT_EQ(object.GetBrain(), nullptr);
    }
}

} // namespace
