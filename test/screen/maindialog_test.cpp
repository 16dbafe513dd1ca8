// The main dialog's state: the mission to start and its scene file, and the loading countdown.
#include "screen/maindialog.h"

#include "app/gamedata.h"
#include "level/robotmain.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Each test gets its own engine and works on the dialog that engine's main object hands out, so no
// scene name or phase carries over from one test to the next.
class MainDialogTest : public ::testing::Test
{
protected:
    RecordingEngine f;
    // Borrowed from f, so f has to stay declared above it: members are initialised in declaration
    // order.
    Ui::CMainDialog* dialog = f.main->GetMainDialog();
};

TEST_F(MainDialogTest, TheMissionToStartAndItsSceneFile)
{
    dialog->SetSceneName("scene");
    dialog->SetSceneRank(102);
    EXPECT_STREQ(dialog->GetSceneName(), "scene");
    EXPECT_EQ(dialog->GetSceneRank(), 102);
    // 27 characters go in and the first check on length finds 19 kept: a long name is cut, not
    // refused.
    dialog->SetSceneName("averyveryverylongfamilyname");
    EXPECT_EQ(std::string(dialog->GetSceneName()).size(), 19u);

    std::string name;
    dialog->BuildSceneName(name, "train", 101);
    EXPECT_EQ(name, GetGameData()->GetFilePath(DIR_LEVELS, "train101.txt"));
    // The rank is padded to three digits, so 7 gives "007".
    dialog->BuildSceneName(name, "scene", 7);
    EXPECT_EQ(name, GetGameData()->GetFilePath(DIR_LEVELS, "scene007.txt"));
    // name still holds the scene007 path here, so the empty result shows that a failed lookup
    // clears the string.
    dialog->BuildSceneName(name, "user", 101);
    EXPECT_EQ(name, "") << "no user level is installed";
    EXPECT_EQ(dialog->BuildResumeName("train", 101), "Scene train 101");

    EXPECT_STREQ(dialog->GetSceneRead(), "");
    dialog->SetSceneRead("save/data.sav");
    dialog->SetStackRead("save/tesk.run");
    EXPECT_STREQ(dialog->GetSceneRead(), "save/data.sav");
    EXPECT_STREQ(dialog->GetStackRead(), "save/tesk.run");
    EXPECT_EQ(dialog->GetSceneDir(), "");
    EXPECT_FALSE(dialog->GetSceneSoluce());
    EXPECT_FALSE(dialog->IsDialog());
}

TEST_F(MainDialogTest, TheLoadingPageStartsTheGameOnItsSecondFrame)
{
    ASSERT_TRUE(f.Create());
    Event frame(EVENT_FRAME);
    frame.rTime = 0.1f;
    dialog->ChangePhase(PHASE_MAINMENU);
    EXPECT_TRUE(dialog->EventProcess(frame));

    f.main->ChangePhase(PHASE_LOADING);
    EXPECT_FALSE(dialog->EventProcess(frame)) << "the loading page's frame goes no further";
    EXPECT_EQ(f.main->GetPhase(), PHASE_LOADING);
    // The same event is sent again: the first frame left the phase at loading, and this one moves
    // it to the simulation.
    EXPECT_FALSE(dialog->EventProcess(frame));
    EXPECT_EQ(f.main->GetPhase(), PHASE_SIMULATION);
}

} // namespace
