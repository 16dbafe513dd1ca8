// A whole program played in a world of real buildings: a grabber's brain runs the program of the
// play-test fixture "orerobot", which finds titanium ore by radar, has the converter make titanium
// of it and the bot factory a robot of that, every object getting its frame as the controller
// gives them.
#include "script_fixture.h"

#include "object/brain.h"
#include "physics/physics.h"

namespace
{

//! The program of the fixture scene, beside it in the play tests' mod folder
const char* const PROGRAM = MORVANE_TEST_SOURCE_DIR "/test/playtest/orerobot/ai/orerobot.txt";

class ScriptPlayTest : public ScriptTest
{
protected:
    //! One frame of every object, those nobody carries first, as the controller's frame loop
    void WorldFrame()
    {
        Event frame(EVENT_FRAME);
        frame.rTime = STEP;
        std::vector<CObject*> objects;
        for (int rank = 0;; ++rank)
        {
            auto* object = static_cast<CObject*>(CInstanceManager::GetInstancePointer()->SearchInstance(CLASS_OBJECT, rank));
            if (object == nullptr)
                break;
            objects.push_back(object);
        }
        CObjectManager* manager = CObjectManager::GetInstancePointer();
        manager->BeginFrameLoop();
        for (bool carried : { false, true })
        {
            for (CObject* object : objects)
            {
                if (!object->GetDeletePending() && (object->GetTruck() != nullptr) == carried)
                    object->EventProcess(frame);
            }
        }
        manager->EndFrameLoop();
    }

    CObject* Building(ObjectType type, Math::Vector pos, float angle = 0.0f)
    {
        CObject* building = CObjectManager::GetInstancePointer()->CreateObject(pos, angle, type, 1.0f);
        EXPECT_NE(building, nullptr) << type;
        return building;
    }
};

TEST_F(ScriptPlayTest, AGrabbersProgramTurnsTitaniumOreIntoANewRobot)
{
    g_researchDone = RESEARCH_CANON;
    CObject* grabber = Worker(OBJECT_WHEELEDGRABBER);
    // The brain runs the program in the robot's own frame
    grabber->GetPhysics()->SetBrain(grabber->GetBrain());
    Item(OBJECT_TITANIUMORE, Math::Vector(30.0f, 0.0f, 20.0f));
    Building(OBJECT_CONVERTER, Math::Vector(-30.0f, 0.0f, 40.0f));
    Building(OBJECT_BOTFACTORY, Math::Vector(-30.0f, 0.0f, -40.0f));

    ASSERT_TRUE(grabber->GetBrain()->ReadProgramFile(0, PROGRAM));
    ASSERT_TRUE(grabber->GetBrain()->GetCompile(0));
    grabber->GetBrain()->RunProgram(0);
    ASSERT_TRUE(grabber->IsProgram());

    const int frames = static_cast<int>(240.0f / STEP);
    int frame = 0;
    // The new robot exists, locked, from the start of its making until the factory lets it out
    auto released = [this] {
        std::vector<CObject*> made = All(OBJECT_WHEELEDSHOOTER);
        return made.size() == 1 && !made[0]->GetLock();
    };
    for (; frame < frames && !released(); ++frame)
        WorldFrame();
    EXPECT_TRUE(released()) << "after " << frame * STEP << " s";
    EXPECT_TRUE(All(OBJECT_TITANIUMORE).empty()) << "the ore was used";
    EXPECT_TRUE(All(OBJECT_TITANIUM).empty()) << "and the titanium made of it";
    EXPECT_EQ(f.LogText().find("[ERROR]"), std::string::npos);
    g_researchDone = 0;
}

} // namespace
