// The appearance page: its tabs, faces, glasses, swatches and sliders, what it writes at every
// change, and its OK, Cancel and Escape.
#include "menu_fixture.h"

#include "common/atomicfile.h"
#include "graphics/engine/camera.h"
#include "ui/color.h"
#include "ui/slider.h"

#include <SDL_keysym.h>

namespace
{

using namespace MenuTest;

// Opens the appearance page for Alice and compares three things after each click: the controls,
// the look held by the dialog and the text of face.gam.
class PersoTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        alice = Player("Alice");
        f.main->SetGamerName("Alice");
        // The look is read before the page opens, because the page shows it and Cancel goes back
        // to what it was at that moment.
        dialog->ReadGamerPerso("Alice");
        f.main->ChangePhase(PHASE_PERSO);
    }

    // A missing control counts as hidden, so a false result does not prove that the control
    // exists.
    bool Shown(EventType type)
    {
        Ui::CControl* control = Control(type);
        return control != nullptr && control->TestState(Ui::STATE_VISIBLE);
    }

    // Like Shown, a missing control gives false.
    bool Checked(EventType type)
    {
        Ui::CControl* control = Control(type);
        return control != nullptr && control->TestState(Ui::STATE_CHECK);
    }

    // Reads the file anew on each call, so a result shows what is on the disk at that moment.
    std::string Face() { return Read(alice / "face.gam"); }

    fs::path alice;
};

// Both tabs share the second set of swatches and its label: hair colour on the head tab, band
// colour on the body tab. The first set belongs to the suit and is hidden with the head.
TEST_F(PersoTest, EachTabShowsItsControls)
{
    EXPECT_TRUE(dialog->GetGamerOnlyHead()) << "the head tab shows the head alone";
    EXPECT_EQ(f.main->GetCamera()->GetType(), Gfx::CAM_TYPE_SCRIPT);
    EXPECT_EQ(Control(EVENT_LABEL11)->GetName(), "Face type:");
    EXPECT_EQ(Control(EVENT_LABEL13)->GetName(), "Hair color:");
    for (EventType head : { EVENT_INTERFACE_PFACE1, EVENT_INTERFACE_PGLASS5, EVENT_LABEL12 })
        EXPECT_TRUE(Shown(head)) << head;
    for (EventType suit : { EVENT_INTERFACE_PC0a, EVENT_INTERFACE_PCRa, EVENT_LABEL14 })
        EXPECT_FALSE(Shown(suit)) << suit;
    EXPECT_TRUE(Checked(EVENT_INTERFACE_PFACE1));
    EXPECT_TRUE(Checked(EVENT_INTERFACE_PGLASS0));
    EXPECT_TRUE(Checked(EVENT_INTERFACE_PC6b)) << "the default hair is a swatch of the table";
    EXPECT_TRUE(Checked(EVENT_INTERFACE_PHEAD));

    // The same controls are looked at again after the switch, so both the hiding and the showing
    // are covered.
    Click(EVENT_INTERFACE_PBODY);
    EXPECT_FALSE(dialog->GetGamerOnlyHead());
    EXPECT_EQ(Control(EVENT_LABEL13)->GetName(), "Strip color:");
    EXPECT_EQ(Control(EVENT_LABEL14)->GetName(), "Suit color:");
    for (EventType head : { EVENT_INTERFACE_PFACE1, EVENT_INTERFACE_PGLASS5, EVENT_LABEL11 })
        EXPECT_FALSE(Shown(head)) << head;
    EXPECT_TRUE(Shown(EVENT_INTERFACE_PC0a));
    EXPECT_TRUE(Checked(EVENT_INTERFACE_PC0a)) << "the default suit";
    // The mark in the shared set moves from the hair's swatch, PC6b, to the band's.
    EXPECT_TRUE(Checked(EVENT_INTERFACE_PC2b)) << "the default band";
}

// The file is read after the clicks without leaving the page, so no OK is needed for a change to
// be stored.
TEST_F(PersoTest, EveryChangeIsWrittenAtOnce)
{
    Click(EVENT_INTERFACE_PFACE3);
    // The third face button is stored as 2, as the file counts from 0. The 25 characters end just
    // inside the word "hair", before its values.
    EXPECT_EQ(Face().substr(0, 25), "Head face=2 glasses=0 hai");
    Click(EVENT_INTERFACE_PGLASS4);
    EXPECT_EQ(dialog->GetGamerGlasses(), 4);
    Click(EVENT_INTERFACE_PC3b);   // hair, row 3
    EXPECT_NE(Face().find("hair=0.65;0.19;0.04;0.00"), std::string::npos) << Face();

    // A slider of the second set on the head tab changes the hair only
    const Gfx::Color suit = dialog->GetGamerColorCombi();
    // The slider runs to 255 and the colour to 1.0, so the full value gives a green of 1. The
    // click passes the new value on to the page.
    Control<Ui::CSlider>(EVENT_INTERFACE_PCGb)->SetVisibleValue(255.0f);
    Click(EVENT_INTERFACE_PCGb);
    EXPECT_NEAR(dialog->GetGamerColorHair().g, 1.0f, 1e-5f);
    EXPECT_EQ(dialog->GetGamerColorCombi(), suit);

    // The default button gives the face's own glasses and hair and the suit and band of all
    Click(EVENT_INTERFACE_PDEF);
    // The chosen face stays; the glasses go from 4 to 1, the default of this face.
    EXPECT_EQ(dialog->GetGamerFace(), 2);
    EXPECT_EQ(dialog->GetGamerGlasses(), 1);
    EXPECT_EQ(Face(), "Head face=2 glasses=1 hair=0.33;0.19;0.04;0.00\n"
                      "Body combi=0.80;0.80;0.80;0.00 band=1.00;0.52;0.00;0.00\n");
    // The temporary file of the write must be gone once the new one is in place.
    EXPECT_FALSE(fs::exists(CAtomicFile::TemporaryPath((alice / "face.gam").string())));
}

// Each case selects its tab, makes one change and compares the camera with that of the tab.
TEST_F(PersoTest, ThePreviewKeepsItsTabsCameraAfterEveryChange)
{
    // Each change reads the preview's scene anew, with the camera of its file: the page's own
    // camera must come back, or the figure stands small over the controls.
    Write(levels / "perso000.txt", "Camera eye=0;1.1;-5 lookat=0;0.9;0\n"
                                   "BeginObject\nCreateObject type=Me pos=0;0 dir=0\n");
    const struct
    {
        const char* name;
        EventType tab;
        EventType change;
        Math::Vector eye;
        Math::Vector lookat;
    } cases[] = {
        { "a face", EVENT_INTERFACE_PHEAD, EVENT_INTERFACE_PFACE3, { 6.0f, 0.0f, 0.0f }, { 0.0f, 0.2f, 1.5f } },
        { "glasses", EVENT_INTERFACE_PHEAD, EVENT_INTERFACE_PGLASS2, { 6.0f, 0.0f, 0.0f }, { 0.0f, 0.2f, 1.5f } },
        { "a hair colour", EVENT_INTERFACE_PHEAD, EVENT_INTERFACE_PC3b, { 6.0f, 0.0f, 0.0f }, { 0.0f, 0.2f, 1.5f } },
        { "a hair slider", EVENT_INTERFACE_PHEAD, EVENT_INTERFACE_PCRb, { 6.0f, 0.0f, 0.0f }, { 0.0f, 0.2f, 1.5f } },
        { "a suit colour", EVENT_INTERFACE_PBODY, EVENT_INTERFACE_PC7a, { 18.0f, 0.0f, 4.5f }, { 0.0f, 1.6f, 4.5f } },
        { "a band colour", EVENT_INTERFACE_PBODY, EVENT_INTERFACE_PC1b, { 18.0f, 0.0f, 4.5f }, { 0.0f, 1.6f, 4.5f } },
        { "a suit slider", EVENT_INTERFACE_PBODY, EVENT_INTERFACE_PCGa, { 18.0f, 0.0f, 4.5f }, { 0.0f, 1.6f, 4.5f } },
        { "the default look", EVENT_INTERFACE_PBODY, EVENT_INTERFACE_PDEF, { 18.0f, 0.0f, 4.5f }, { 0.0f, 1.6f, 4.5f } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The tab comes first: the swatches and sliders act on the tab shown, and each tab has its
        // own camera.
        Click(c.tab);
        Click(c.change);
        Math::Vector eye, lookat;
        f.main->GetCamera()->GetCamera(eye, lookat);
        EXPECT_NEAR(Math::Distance(eye, c.eye), 0.0f, 1e-4f);
        // Compares directions of length 1, so the point looked at may lie at any distance along
        // the line of sight.
        EXPECT_NEAR(Math::Distance(Math::Normalize(lookat - eye), Math::Normalize(c.lookat - c.eye)), 0.0f, 1e-3f);
        EXPECT_EQ(f.main->GetCamera()->GetType(), Gfx::CAM_TYPE_SCRIPT);
    }
}

// As changes are written at once, Cancel has to write the old look again, while Escape has nothing
// left to save.
TEST_F(PersoTest, CancelPutsBackTheLookOfTheOpeningAndEscapeKeepsTheChanges)
{
    Click(EVENT_INTERFACE_PFACE2);
    EXPECT_EQ(Face().substr(0, 11), "Head face=1");
    Click(EVENT_INTERFACE_PLROT);
    EXPECT_NEAR(dialog->GetPersoAngle(), -0.4f, 1e-5f);
    Click(EVENT_INTERFACE_PCANCEL);
    EXPECT_EQ(f.main->GetPhase(), PHASE_NAME);
    // The file already held face 1, so leaving it alone would not be enough.
    EXPECT_EQ(Face().substr(0, 11), "Head face=0") << "written again as it was";

    // Opening the page again starts from face 0, the look that Cancel restored.
    f.main->ChangePhase(PHASE_PERSO);
    Click(EVENT_INTERFACE_PFACE2);
    Key(SDLK_ESCAPE);
    EXPECT_EQ(f.main->GetPhase(), PHASE_NAME);
    EXPECT_EQ(dialog->GetGamerFace(), 1);
    EXPECT_EQ(Face().substr(0, 11), "Head face=1");

    f.main->ChangePhase(PHASE_PERSO);
    // Return acts as OK and leads to the main menu, where Cancel and Escape go back to the
    // player's name.
    Key(SDLK_RETURN);
    EXPECT_EQ(f.main->GetPhase(), PHASE_MAINMENU);
}

// The name is cleared with the page already open, so the check has to be made at each write.
TEST_F(PersoTest, WithoutAPlayerNothingIsWritten)
{
    f.main->SetGamerName("");
    Click(EVENT_INTERFACE_PFACE2);
    // With an empty name the path would end directly in the folder of all players.
    EXPECT_FALSE(fs::exists(savegame / "face.gam"));
    EXPECT_FALSE(dialog->WriteGamerPerso(""));
    // ".." would name the folder above the saves, so it is refused like an empty name.
    EXPECT_FALSE(dialog->WriteGamerPerso(".."));
}

} // namespace
