// The player page: the list of players, the name rules of a new player, choosing and deleting.
#include "menu_fixture.h"

#include "common/profile.h"
#include "ui/edit.h"
#include "ui/list.h"

#include <SDL_keysym.h>

namespace
{

using namespace MenuTest;

class PlayersTest : public MenuFixture
{
protected:
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        Ui::CList* list = Control<Ui::CList>(EVENT_INTERFACE_NLIST);
        for (int i = 0; list != nullptr && i < list->GetTotal(); ++i)
            names.push_back(list->GetItemName(i));
        return names;
    }

    //! The name field of the page; a page without it fails the test
    Ui::CEdit* NameField()
    {
        Ui::CEdit* edit = Control<Ui::CEdit>(EVENT_INTERFACE_NEDIT);
        if (edit == nullptr)
            ADD_FAILURE() << "no name field: the player page is not shown";
        return edit;
    }

    void Type(const std::string& text)
    {
        if (Ui::CEdit* edit = NameField())
        {
            edit->SetText(text.c_str());
            Click(EVENT_INTERFACE_NEDIT);
        }
    }

    std::string Field()
    {
        Ui::CEdit* edit = NameField();
        return edit != nullptr ? edit->GetText() : "";
    }

    //! The line selected in the list of players, -2 without the list
    int SelectedName()
    {
        Ui::CList* list = Control<Ui::CList>(EVENT_INTERFACE_NLIST);
        return list != nullptr ? list->GetSelect() : -2;
    }

    //! A line of the list of players selected (-1 none); a page without it fails the test
    void SelectName(int line)
    {
        if (Ui::CList* list = Control<Ui::CList>(EVENT_INTERFACE_NLIST))
            list->SetSelect(line);
        else
            ADD_FAILURE() << "no list of players: the player page is not shown";
    }

    std::string LastName()
    {
        std::string name;
        CProfile::GetInstancePointer()->GetLocalProfileString("Gamer", "LastName", name);
        return name;
    }

    //! Everything in the savegame folder, names only
    std::vector<std::string> Entries()
    {
        std::vector<std::string> names;
        for (fs::directory_iterator it(savegame), end; it != end; ++it)
            names.push_back(it->path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(PlayersTest, ANewPlayersNameKeepsOnlyTheCharactersOfAName)
{
    Write(savegame / "Taken" / "face.gam", "");
    Write(savegame / "afile", "a file, not a player");
    const struct
    {
        const char* typed;
        const char* made;   // the folder made; null when refused
    } cases[] = {
        { "Al O'Neil-2, Jr", "Al O'Neil-2, Jr" },
        { "Zo\xc3\xab", "Zo" },      // every byte of a character that is not allowed goes
        { "****", nullptr },
        { "..", nullptr },             // the folder above
        { ".", nullptr },
        { "   ", nullptr },
        { " . ", nullptr },
        { "", nullptr },
        { "Taken", "Taken" },          // a player of the list is chosen, not made again
        { "afile", nullptr },          // a file blocks the name too
        { "a/../b", "a..b" },          // filtered, the name of a folder of its own
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        f.main->SetGamerName("");
        f.main->ChangePhase(PHASE_NAME);
        Type(c.typed);
        sound.TakeRefusals();
        Click(EVENT_INTERFACE_NOK);
        if (c.made == nullptr)
        {
            EXPECT_EQ(sound.TakeRefusals(), 1);
            EXPECT_EQ(f.main->GetPhase(), PHASE_NAME);
            EXPECT_STREQ(f.main->GetGamerName(), "");
            continue;
        }
        EXPECT_EQ(sound.TakeRefusals(), 0);
        EXPECT_EQ(f.main->GetPhase(), PHASE_MAINMENU);
        EXPECT_STREQ(f.main->GetGamerName(), c.made);
        EXPECT_TRUE(fs::is_regular_file(savegame / c.made / "face.gam")) << "every player's folder holds it";
        EXPECT_EQ(Names().size(), 0u) << "the page is gone";
        EXPECT_EQ(LastName(), c.made);
    }
    EXPECT_EQ(Entries(), (std::vector<std::string>{ "Al O'Neil-2, Jr", "Taken", "Zo", "a..b", "afile" }))
        << "nothing else was made";
}

TEST_F(PlayersTest, ARefusedNameShowsWhatWasKeptAndOpensNoAppearancePage)
{
    Player("Zo");
    f.main->ChangePhase(PHASE_NAME);
    EXPECT_EQ(Field(), "Player") << "a first start proposes a name";
    EXPECT_FALSE(Enabled(EVENT_INTERFACE_NCANCEL)) << "there is no player to go back to";

    Type("Zo\xc3\xab");
    EXPECT_EQ(SelectedName(), -1);
    Click(EVENT_INTERFACE_PERSO);
    ASSERT_EQ(f.main->GetPhase(), PHASE_NAME) << "no appearance page without a player";
    EXPECT_EQ(dialog->GetPhase(), PHASE_NAME);
    EXPECT_EQ(Field(), "Zo") << "the filtered name, ready for editing";
    EXPECT_FALSE(fs::exists(savegame / "face.gam"));

    // Escape does nothing while Cancel is disabled
    Key(SDLK_ESCAPE);
    EXPECT_EQ(dialog->GetPhase(), PHASE_NAME);
}

TEST_F(PlayersTest, TypingAPlayersNameSelectsThemAndOkChoosesThem)
{
    Player("Alice");
    Write(Player("Bob") / "face.gam", "Head face=2 glasses=3 hair=0.10;0.20;0.30;0.00\n");
    fs::create_directories(savegame / "bad*name");   // no player's name: never offered
    f.main->ChangePhase(PHASE_NAME);
    EXPECT_EQ(Names(), (std::vector<std::string>{ "Alice", "Bob" }));
    EXPECT_FALSE(Enabled(EVENT_INTERFACE_NDELETE)) << "nothing selected";

    Type("Bob");
    EXPECT_EQ(SelectedName(), 1);
    EXPECT_TRUE(Enabled(EVENT_INTERFACE_NDELETE));
    SelectName(0);
    Click(EVENT_INTERFACE_NLIST);
    EXPECT_EQ(Field(), "Alice");

    SelectName(1);
    Click(EVENT_INTERFACE_NLIST);
    Key(SDLK_RETURN);
    EXPECT_EQ(f.main->GetPhase(), PHASE_MAINMENU);
    EXPECT_STREQ(f.main->GetGamerName(), "Bob");
    EXPECT_EQ(dialog->GetGamerFace(), 2) << "the chosen player's appearance is read";
    EXPECT_EQ(dialog->GetGamerGlasses(), 3);
    EXPECT_EQ(Entries(), (std::vector<std::string>{ "Alice", "Bob", "bad*name" }));

    // Back on the page, Cancel returns to that player
    f.main->ChangePhase(PHASE_NAME);
    EXPECT_EQ(Field(), "Bob");
    Key(SDLK_ESCAPE);
    EXPECT_EQ(f.main->GetPhase(), PHASE_MAINMENU);
}

TEST_F(PlayersTest, OnlyAPlayersFolderIsDeleted)
{
    Player("Alice");
    Write(savegame / "Stray" / "notes.txt", "a folder someone put there");
    f.main->SetGamerName("Alice");
    f.main->ChangePhase(PHASE_NAME);
    ASSERT_EQ(Names(), (std::vector<std::string>{ "Alice", "Stray" }));

    // A folder without the appearance file is no player's: refused, kept
    SelectName(1);
    Click(EVENT_INTERFACE_NDELETE);
    ASSERT_TRUE(dialog->IsDialog());
    sound.TakeRefusals();
    Click(EVENT_DIALOG_OK);
    EXPECT_FALSE(dialog->IsDialog());
    EXPECT_EQ(sound.TakeRefusals(), 1);
    EXPECT_TRUE(fs::exists(savegame / "Stray" / "notes.txt"));

    // The current player goes with everything in the folder; there is no player afterwards
    Write(savegame / "Alice" / "save1" / "data.sav", "Title text=\"x\"\n");
    SelectName(0);
    Click(EVENT_INTERFACE_NDELETE);
    ASSERT_NE(DialogControl(EVENT_DIALOG_LABEL), nullptr);
    EXPECT_EQ(DialogControl(EVENT_DIALOG_LABEL)->GetName(), "Do you want to delete Alice's saved games? ");
    Key(SDLK_RETURN);
    EXPECT_FALSE(fs::exists(savegame / "Alice"));
    EXPECT_STREQ(f.main->GetGamerName(), "");
    EXPECT_EQ(Names(), std::vector<std::string>{ "Stray" });
    EXPECT_FALSE(Enabled(EVENT_INTERFACE_NCANCEL));

    // Nothing selected: refused without a question
    sound.TakeRefusals();
    SelectName(-1);
    Click(EVENT_INTERFACE_NDELETE);
    EXPECT_FALSE(dialog->IsDialog());
    EXPECT_EQ(sound.TakeRefusals(), 1);
}

TEST_F(PlayersTest, TheLastPlayerIsRememberedEvenWhenANewNameIsRefused)
{
    Player("Alice");
    f.main->SetGamerName("Alice");
    f.main->ChangePhase(PHASE_NAME);
    Type("****");
    Click(EVENT_INTERFACE_NOK);
    EXPECT_EQ(LastName(), "Alice");
    EXPECT_STREQ(f.main->GetGamerName(), "Alice");
}

} // namespace
