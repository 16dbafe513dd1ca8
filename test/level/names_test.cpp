// The names that become paths: a player's name (a folder of the savegame folder) and a
// mission's name (a scene file of the levels).
#include "level/mission_name.h"
#include "level/player_name.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Each row pairs a name with the verdict expected of it. The accepted rows show letters, digits,
// blanks, apostrophes, hyphens, commas, underscores and dots. A name also needs something besides
// dots and blanks: "a_b.c" passes, while " . " and "..." do not.
TEST(PlayerNameTest, AValidNameNamesAFolderOfItsOwn)
{
    const struct
    {
        std::string name;
        bool valid;
    } cases[] = {
        { "Alice", true },
        { "Al O'Neil-2, Jr", true },
        { "a_b.c", true },
        { "x", true },
        { "AliceAliceAlice", true },       // 15 bytes
        { "AliceAliceAlice1", false },
        { "", false },
        { ".", false },
        { "..", false },
        { " . ", false },
        { "...", false },
        { "a/b", false },
        { "a\\b", false },
        { "/tmp", false },
        { "C:x", false },
        { "Zo\xc3\xab", false },            // filtering would give another name
        { "tab\tname", false },
        { "new\nline", false },
    };
    // The quotes in the failure text make an empty name or one with blanks at its ends visible.
    for (const auto& c : cases)
        EXPECT_EQ(IsValidPlayerName(c.name), c.valid) << "'" << c.name << "'";
}

TEST(PlayerNameTest, ATypedNameKeepsOnlyTheCharactersOfPlayersNames)
{
    // Both bytes of the UTF-8 letter are dropped, not just one, so no broken character stays
    // behind.
    EXPECT_EQ(FilterPlayerName("Zo\xc3\xab"), "Zo");
    EXPECT_EQ(FilterPlayerName("Al O'Neil-2, Jr"), "Al O'Neil-2, Jr");
    EXPECT_EQ(FilterPlayerName("a/b\\c:d*e"), "abcde");
    // One character of three bytes leaves nothing. The filter can thus return a name that
    // IsValidPlayerName refuses, and its result still has to be checked.
    EXPECT_EQ(FilterPlayerName("\xe6\x97\xa5"), "");
}

TEST(MissionNameTest, AFamilyAndAChapterAndSceneOfTheLists)
{
    const struct
    {
        const char* value;
        bool valid;
        const char* base;
        // The hundreds are the chapter and the rest is the scene: 301 is scene 1 of chapter 3.
        int rank;
    } cases[] = {
        { "train101", true, "train", 101 },
        { "scene999", true, "scene", 999 },
        { "defi201", true, "defi", 201 },
        { "free301", true, "free", 301 },
        { "teen105", true, "teen", 105 },
        { "user102", true, "user", 102 },
        { "train100", false, "", 0 },      // a chapter's own file is no mission
        { "train003", false, "", 0 },      // no chapter 0
        { "train1000", false, "", 0 },
        { "train10", false, "", 0 },
        { "trian101", false, "", 0 },
        { "Train101", false, "", 0 },
        { "perso101", false, "", 0 },      // the controller's own scenes
        { "win101", false, "", 0 },
        { "lost101", false, "", 0 },
        { "101", false, "", 0 },
        { "train1a1", false, "", 0 },
        { "train-01", false, "", 0 },
        { "", false, "", 0 },
    };
    for (const auto& c : cases)
    {
        // Both outputs start afresh for each row, so a result left by the row before cannot
        // satisfy this one.
        std::string base = "";
        int rank = 0;
        EXPECT_EQ(SplitMissionName(c.value, base, rank), c.valid) << c.value;
        EXPECT_EQ(base, c.base) << c.value;
        EXPECT_EQ(rank, c.rank) << c.value;
    }
    std::string base;
    int rank = 0;
    // 10003 digits follow the family, far more than an int holds. Only the refusal is checked
    // here, not the outputs.
    EXPECT_FALSE(SplitMissionName("train101" + std::string(10000, '1'), base, rank));
}

} // namespace
