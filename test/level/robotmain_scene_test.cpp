// The scene's word lists that programs are checked against, and the nesting switch of the
// numeric locale around the scene and saved-game files.
#include "level/robotmain.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace
{

class SceneWordsTest : public ::testing::Test
{
protected:
    RecordingEngine f;
    CRobotMain& main = *f.main;
};

TEST_F(SceneWordsTest, ObligatoryWordsAreFoundByIndexAndProhibitedOnesRefused)
{
    ASSERT_TRUE(main.AddObligatoryToken("move"));
    ASSERT_TRUE(main.AddObligatoryToken("turn"));
    ASSERT_TRUE(main.AddProhibitedToken("goto"));

    EXPECT_EQ(main.GetObligatoryToken(), 2);
    EXPECT_STREQ(main.GetObligatoryToken(1), "turn");
    EXPECT_STREQ(main.GetObligatoryToken(2), "");
    EXPECT_STREQ(main.GetObligatoryToken(-1), "");

    const struct
    {
        const char* word;
        int obligatory;   // index, -1 none
        bool allowed;     // IsProhibitedToken: true unless the word is prohibited
    } cases[] = {
        { "move", 0, true },
        { "turn", 1, true },
        { "goto", -1, false },
        { "Move", -1, true },     // words are compared exactly
        { "mov", -1, true },
        { "", -1, true },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(main.IsObligatoryToken(c.word), c.obligatory) << c.word;
        EXPECT_EQ(main.IsProhibitedToken(c.word), c.allowed) << c.word;
    }

    main.FlushTokenLists();
    EXPECT_EQ(main.GetObligatoryToken(), 0);
    EXPECT_EQ(main.IsObligatoryToken("move"), -1);
    EXPECT_TRUE(main.IsProhibitedToken("goto"));
}

TEST_F(SceneWordsTest, ListsHoldAHundredWordsOfNineteenBytes)
{
    for (int i = 0; i < 100; ++i)
    {
        const std::string word = "w" + std::to_string(i);
        ASSERT_TRUE(main.AddObligatoryToken(word.c_str()));
        ASSERT_TRUE(main.AddProhibitedToken(word.c_str()));
    }
    EXPECT_FALSE(main.AddObligatoryToken("extra"));
    EXPECT_FALSE(main.AddProhibitedToken("extra"));
    EXPECT_EQ(main.GetObligatoryToken(), 100);
    EXPECT_EQ(main.IsObligatoryToken("extra"), -1);
    EXPECT_TRUE(main.IsProhibitedToken("extra"));
    EXPECT_FALSE(main.IsProhibitedToken("w99"));

    main.FlushTokenLists();
    ASSERT_TRUE(main.AddObligatoryToken("abcdefghijklmnopqrstuvwxyz"));
    EXPECT_STREQ(main.GetObligatoryToken(0), "abcdefghijklmnopqrs");
}

TEST(NumericLocaleTest, NestedSwitchesPutThePlayersLocaleBackOnlyAtTheOutermostEnd)
{
    RecordingEngine f;
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // A locale other than "C" that every system has: its name tells it apart
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C.UTF-8"), nullptr);
    const std::string player = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(player, "C");

    f.main->SetNumericLocale();
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    {
        NumericLocaleScope inner(f.main.get());   // a saved game read inside a scene read
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    }
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C") << "an inner end put the locale back";
    f.main->RestoreNumericLocale();
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), player);

    // An end without a switch changes nothing
    f.main->RestoreNumericLocale();
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), player);
    f.main->SetNumericLocale();
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    f.main->RestoreNumericLocale();
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), player);

    std::setlocale(LC_NUMERIC, before.c_str());
}

} // namespace
