// A whole program played in a world of real buildings: a grabber's brain runs the program of the
// play-test fixture "orerobot", which finds titanium ore by radar, has the converter make titanium
// of it and the bot factory a robot of that, every object getting its frame as the controller
// gives them.
#include "script_fixture.h"

#include "app/gamedata.h"
#include "object/brain.h"
#include "screen/maindialog.h"
#include "physics/physics.h"

namespace
{

//! The play tests' mod folder of the fixture scene "defi901" and its program
const std::string FIXTURE = MORVANE_TEST_SOURCE_DIR "/test/playtest/orerobot";
const std::string PROGRAM = FIXTURE + "/ai/orerobot.txt";
//! Game seconds within which the new robot is out of the factory
const float PLAY_TIME = 240.0f;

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

    //! The new robot is out: it exists, locked, from the start of its making until the factory
    //! lets it out
    static bool Released()
    {
        std::vector<CObject*> made = All(OBJECT_WHEELEDSHOOTER);
        return made.size() == 1 && !made[0]->GetLock();
    }

    //! World frames until the new robot is out or the play time is over; the seconds played
    float PlayUntilReleased()
    {
        const int frames = static_cast<int>(PLAY_TIME / STEP);
        int frame = 0;
        for (; frame < frames && !Released(); ++frame)
            WorldFrame();
        return frame * STEP;
    }
};

TEST_F(ScriptPlayTest, TheFixtureSceneReadsWithoutFaultAndItsProgramPlaysIt)
{
    // The folder as a mod, as the play-test runner is given it
    GetGameData()->AddMod(FIXTURE);
    f.LogText();
    f.main->GetMainDialog()->SetSceneName("defi");
    f.main->GetMainDialog()->SetSceneRank(901);
    f.main->CreateScene(false, false, false);
    // Every line of the scene is one the reader knows, in its place
    const std::string log = f.LogText();
    EXPECT_EQ(log.find("Syntax error"), std::string::npos) << log;
    std::vector<CObject*> grabbers = All(OBJECT_WHEELEDGRABBER);
    ASSERT_EQ(grabbers.size(), 1u);
    EXPECT_TRUE(grabbers[0]->IsProgram()) << "the scene starts its program";
    EXPECT_EQ(All(OBJECT_CONVERTER).size(), 1u);
    EXPECT_EQ(All(OBJECT_BOTFACTORY).size(), 1u);

    const float played = PlayUntilReleased();
    EXPECT_TRUE(Released()) << "after " << played << " s";
    EXPECT_TRUE(All(OBJECT_TITANIUMORE).empty());
}

TEST_F(ScriptPlayTest, AGrabbersProgramTurnsTitaniumOreIntoANewRobot)
{
    g_researchDone = RESEARCH_CANON;
    CObject* grabber = Worker(OBJECT_WHEELEDGRABBER);
    // The brain runs the program in the robot's own frame
    grabber->GetPhysics()->SetBrain(grabber->GetBrain());
    Item(OBJECT_TITANIUMORE, Math::Vector(30.0f, 0.0f, 20.0f));
    Building(OBJECT_CONVERTER, Math::Vector(-30.0f, 0.0f, 40.0f));
    Building(OBJECT_BOTFACTORY, Math::Vector(-30.0f, 0.0f, -40.0f));

    ASSERT_TRUE(grabber->GetBrain()->ReadProgramFile(0, PROGRAM.c_str()));
    ASSERT_TRUE(grabber->GetBrain()->GetCompile(0));
    grabber->GetBrain()->RunProgram(0);
    ASSERT_TRUE(grabber->IsProgram());

    const float played = PlayUntilReleased();
    EXPECT_TRUE(Released()) << "after " << played << " s";
    EXPECT_TRUE(All(OBJECT_TITANIUMORE).empty()) << "the ore was used";
    EXPECT_TRUE(All(OBJECT_TITANIUM).empty()) << "and the titanium made of it";
    EXPECT_EQ(f.LogText().find("[ERROR]"), std::string::npos);
    g_researchDone = 0;
}

} // namespace
