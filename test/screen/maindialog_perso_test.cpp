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

class PersoTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        alice = Player("Alice");
        f.main->SetGamerName("Alice");
        dialog->ReadGamerPerso("Alice");
        f.main->ChangePhase(PHASE_PERSO);
    }

    bool Shown(EventType type)
    {
        Ui::CControl* control = Control(type);
        return control != nullptr && control->TestState(Ui::STATE_VISIBLE);
    }

    bool Checked(EventType type)
    {
        Ui::CControl* control = Control(type);
        return control != nullptr && control->TestState(Ui::STATE_CHECK);
    }

    std::string Face() { return Read(alice / "face.gam"); }

    fs::path alice;
};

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

    Click(EVENT_INTERFACE_PBODY);
    EXPECT_FALSE(dialog->GetGamerOnlyHead());
    EXPECT_EQ(Control(EVENT_LABEL13)->GetName(), "Strip color:");
    EXPECT_EQ(Control(EVENT_LABEL14)->GetName(), "Suit color:");
    for (EventType head : { EVENT_INTERFACE_PFACE1, EVENT_INTERFACE_PGLASS5, EVENT_LABEL11 })
        EXPECT_FALSE(Shown(head)) << head;
    EXPECT_TRUE(Shown(EVENT_INTERFACE_PC0a));
    EXPECT_TRUE(Checked(EVENT_INTERFACE_PC0a)) << "the default suit";
    EXPECT_TRUE(Checked(EVENT_INTERFACE_PC2b)) << "the default band";
}

TEST_F(PersoTest, EveryChangeIsWrittenAtOnce)
{
    Click(EVENT_INTERFACE_PFACE3);
    EXPECT_EQ(Face().substr(0, 25), "Head face=2 glasses=0 hai");
    Click(EVENT_INTERFACE_PGLASS4);
    EXPECT_EQ(dialog->GetGamerGlasses(), 4);
    Click(EVENT_INTERFACE_PC3b);   // hair, row 3
    EXPECT_NE(Face().find("hair=0.65;0.19;0.04;0.00"), std::string::npos) << Face();

    // A slider of the second set on the head tab changes the hair only
    const Gfx::Color suit = dialog->GetGamerColorCombi();
    Control<Ui::CSlider>(EVENT_INTERFACE_PCGb)->SetVisibleValue(255.0f);
    Click(EVENT_INTERFACE_PCGb);
    EXPECT_NEAR(dialog->GetGamerColorHair().g, 1.0f, 1e-5f);
    EXPECT_EQ(dialog->GetGamerColorCombi(), suit);

    // The default button gives the face's own glasses and hair and the suit and band of all
    Click(EVENT_INTERFACE_PDEF);
    EXPECT_EQ(dialog->GetGamerFace(), 2);
    EXPECT_EQ(dialog->GetGamerGlasses(), 1);
    EXPECT_EQ(Face(), "Head face=2 glasses=1 hair=0.33;0.19;0.04;0.00\n"
                      "Body combi=0.80;0.80;0.80;0.00 band=1.00;0.52;0.00;0.00\n");
    EXPECT_FALSE(fs::exists(CAtomicFile::TemporaryPath((alice / "face.gam").string())));
}

TEST_F(PersoTest, CancelPutsBackTheLookOfTheOpeningAndEscapeKeepsTheChanges)
{
    Click(EVENT_INTERFACE_PFACE2);
    EXPECT_EQ(Face().substr(0, 11), "Head face=1");
    Click(EVENT_INTERFACE_PLROT);
    EXPECT_NEAR(dialog->GetPersoAngle(), -0.4f, 1e-5f);
    Click(EVENT_INTERFACE_PCANCEL);
    EXPECT_EQ(f.main->GetPhase(), PHASE_NAME);
    EXPECT_EQ(Face().substr(0, 11), "Head face=0") << "written again as it was";

    f.main->ChangePhase(PHASE_PERSO);
    Click(EVENT_INTERFACE_PFACE2);
    Key(SDLK_ESCAPE);
    EXPECT_EQ(f.main->GetPhase(), PHASE_NAME);
    EXPECT_EQ(dialog->GetGamerFace(), 1);
    EXPECT_EQ(Face().substr(0, 11), "Head face=1");

    f.main->ChangePhase(PHASE_PERSO);
    Key(SDLK_RETURN);
    EXPECT_EQ(f.main->GetPhase(), PHASE_MAINMENU);
}

TEST_F(PersoTest, WithoutAPlayerNothingIsWritten)
{
    f.main->SetGamerName("");
    Click(EVENT_INTERFACE_PFACE2);
    EXPECT_FALSE(fs::exists(savegame / "face.gam"));
    EXPECT_FALSE(dialog->WriteGamerPerso(""));
    EXPECT_FALSE(dialog->WriteGamerPerso(".."));
}

} // namespace
