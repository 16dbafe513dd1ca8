// The main dialog's state before its pages: the mission to start and its scene file, the
// player's progress, the loading countdown, and the controls that see events first.
#include "screen/maindialog.h"

#include "app/gamedata.h"
#include "level/robotmain.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

class MainDialogTest : public ::testing::Test
{
protected:
    RecordingEngine f;
    Ui::CMainDialog* dialog = f.main->GetMainDialog();
};

TEST_F(MainDialogTest, TheMissionToStartAndItsSceneFile)
{
    dialog->SetSceneName("scene");
    dialog->SetSceneRank(102);
    EXPECT_STREQ(dialog->GetSceneName(), "scene");
    EXPECT_EQ(dialog->GetSceneRank(), 102);
    dialog->SetSceneName("averyveryverylongfamilyname");
    EXPECT_EQ(std::string(dialog->GetSceneName()).size(), 19u);

    std::string name;
    dialog->BuildSceneName(name, "train", 101);
    EXPECT_EQ(name, GetGameData()->GetFilePath(DIR_LEVELS, "train101.txt"));
    dialog->BuildSceneName(name, "scene", 7);
    EXPECT_EQ(name, GetGameData()->GetFilePath(DIR_LEVELS, "scene007.txt"));
    dialog->BuildSceneName(name, "user", 101);
    EXPECT_EQ(name, "") << "user levels come with their folders";
    EXPECT_EQ(dialog->BuildResumeName("train", 101), "Scene train 101");

    EXPECT_STREQ(dialog->GetSceneRead(), "");
    dialog->SetSceneRead("save/data.sav");
    dialog->SetStackRead("save/tesk.run");
    EXPECT_STREQ(dialog->GetSceneRead(), "save/data.sav");
    EXPECT_STREQ(dialog->GetStackRead(), "save/tesk.run");
    EXPECT_EQ(dialog->GetSceneDir(), nullptr);
    EXPECT_FALSE(dialog->GetSceneSoluce());
    EXPECT_FALSE(dialog->IsDialog());
}

TEST_F(MainDialogTest, ProgressKeepsTriesUpToAHundredForRanksOfTheLists)
{
    const struct
    {
        int rank;
        int stored;
        int kept;
    } cases[] = {
        { 101, 3, 3 },
        { 0, 1, 1 },
        { 999, 250, 100 },
        { 1000, 5, 0 },
        { -1, 5, 0 },
    };
    for (const auto& c : cases)
    {
        dialog->SetGamerInfoTry(c.rank, c.stored);
        dialog->SetGamerInfoPassed(c.rank, true);
        EXPECT_EQ(dialog->GetGamerInfoTry(c.rank), c.kept) << c.rank;
        EXPECT_EQ(dialog->GetGamerInfoPassed(c.rank), c.kept > 0) << c.rank;
    }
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
    EXPECT_FALSE(dialog->EventProcess(frame));
    EXPECT_EQ(f.main->GetPhase(), PHASE_SIMULATION);
}

} // namespace
