// Selection: the error shown on selecting, the reselection list and how the controller walks it
// back, the action-range ring and the onboard view.
#include "object_fixture.h"

#include "graphics/engine/camera.h"
#include "math/geometry.h"
#include "object/auto/auto.h"
#include "sound/sound.h"

namespace
{

using ObjectSelectTest = ObjectTest;

//! A building automation that reports why it cannot work
class FailingAuto : public CAuto
{
public:
    explicit FailingAuto(CObject* object) : CAuto(object) {}
    // A fixed error, independent of the building's real state, so that the message can only have
    // come from the automation.
    Error GetError() override { return ERR_CONVERT_NO_ORE; }
};

TEST_F(ObjectSelectTest, SelectingShowsWhatKeepsTheObjectFromWorking)
{
    CObject* robot = Manager()->CreateObject(Math::Vector(), 0.0f, OBJECT_WHEELEDGRABBER, 0.0f);  // no power cell
    // Taking the messages also removes them, so each later check sees just what the latest
    // selection has shown.
    f.TakeMessages();
    robot->SetSelect(true, false);
    EXPECT_EQ(f.TakeMessages(), "") << "asked not to show it";
    // The robot is deselected first, so that the next call is a real change from unselected to
    // selected, this time with the error display allowed.
    robot->SetSelect(false, true);
    robot->SetSelect(true, true);
    EXPECT_NE(f.TakeMessages().find("No power cell"), std::string::npos);

    CObject* cell = Create(OBJECT_POWERCELL);
    robot->SetPower(cell);
    robot->SetSelect(true, true);
    EXPECT_EQ(f.TakeMessages(), "") << "a charged cell: nothing to show";

    CObject* converter = Create(OBJECT_CONVERTER);
    ReplaceAuto(converter, new FailingAuto(converter));
    converter->SetSelect(true, true);
    EXPECT_NE(f.TakeMessages().find("No titanium ore to convert"), std::string::npos) << "the automation's error";
}

TEST_F(ObjectSelectTest, TheReselectionListKeepsTheLastTen)
{
    CObject* object = Create(OBJECT_WHEELEDGRABBER);
    std::vector<CObject*> others;
    // Eleven additions to a list of ten push out others[0], and adding others[5] again pushes out
    // others[1]. Removing others[5] then takes both of its entries, which leaves 2 to 10 without
    // 5.
    for (int i = 0; i < 11; ++i)
    {
        others.push_back(Create(OBJECT_TITANIUM));
        object->AddDeselList(others.back());
    }
    object->AddDeselList(others[5]);  // listed twice (and the oldest but one dropped): both go
    object->DeleteDeselList(others[5]);
    // The list gives back the latest entry first, and each call removes the entry it returns. Once
    // it is empty the answer is null.
    for (int i = 10; i >= 2; --i)
    {
        if (i == 5)
            continue;
        EXPECT_EQ(object->SubDeselList(), others[i]) << i;
    }
    EXPECT_EQ(object->SubDeselList(), nullptr) << "the two oldest were dropped";
}

TEST_F(ObjectSelectTest, DeselectingWalksBackToThePreviousSelection)
{
    Gfx::CCamera* camera = f.main->GetCamera();
    CObject* human = Create(OBJECT_ME);
    CObject* grabber = Create(OBJECT_WHEELEDGRABBER);
    CObject* shooter = Create(OBJECT_WHEELEDSHOOTER);
    CObject* cell = Create(OBJECT_POWERCELL);
    cell->SetSelectable(false);

    // An object that is not selectable is refused, and the return value is the sign of it.
    EXPECT_FALSE(f.main->SelectObject(cell, true));
    ASSERT_TRUE(f.main->SelectObject(grabber, true));
    ASSERT_TRUE(f.main->SelectObject(shooter, true));
    EXPECT_EQ(camera->GetControllingObject(), shooter);
    EXPECT_EQ(camera->GetType(), Gfx::CAM_TYPE_ONBOARD) << "a shooter is watched from its own seat";
    EXPECT_FALSE(grabber->GetSelect());

    // Selecting the shooter after the grabber has made the grabber the one to return to. The
    // camera changes along with the selection, from the shooter's seat back to the view from
    // behind.
    f.main->DeselectObject();
    EXPECT_EQ(f.main->GetSelect(), grabber);
    EXPECT_EQ(camera->GetType(), Gfx::CAM_TYPE_BACK);
    f.main->DeselectObject();
    EXPECT_EQ(f.main->GetSelect(), human) << "an empty list goes back to the astronaut";

    // The astronaut is the fallback for an empty list. With it deleted nothing is left to select,
    // so the selection becomes null and the camera is set free.
    Manager()->DeleteObject(human);
    f.main->DeselectObject();
    EXPECT_EQ(f.main->GetSelect(), nullptr);
    EXPECT_EQ(camera->GetType(), Gfx::CAM_TYPE_FREE);
}

TEST_F(ObjectSelectTest, TheRangeRingNeedsARadius)
{
    CObject* thumper = Create(OBJECT_THUMPER);
    // The object's type supplies the radius. The grabber has no ring to show, so StartShowLimit
    // reports false for it.
    EXPECT_EQ(thumper->GetShowLimitRadius(), 400.0f);
    EXPECT_TRUE(thumper->StartShowLimit());
    EXPECT_FALSE(Create(OBJECT_WHEELEDGRABBER)->StartShowLimit());
}

TEST_F(ObjectSelectTest, TheOnboardEyeSitsWhereEachKindHasItsSeat)
{
    // The eye is given in the object's own axes: x ahead, y up, z to the side. A negative x
    // therefore lies behind the origin, as in the last row, where the back view of the grabber is
    // 19.3 behind it.
    const struct
    {
        ObjectType type;
        Gfx::CameraType camera;
        Math::Vector eye;
    } cases[] = {
        { OBJECT_ME, Gfx::CAM_TYPE_ONBOARD, { -0.2f, 3.3f, 0.0f } },
        { OBJECT_RECYCLER, Gfx::CAM_TYPE_ONBOARD, { -1.1f, 7.9f, 0.0f } },
        { OBJECT_LEGGEDSHOOTER, Gfx::CAM_TYPE_ONBOARD, { -0.9f, 8.3f, 0.0f } },
        { OBJECT_WINGEDORGASHOOTER, Gfx::CAM_TYPE_ONBOARD, { -2.5f, 10.4f, 0.0f } },
        { OBJECT_PHAZERSHOOTER, Gfx::CAM_TYPE_ONBOARD, { 4.0f, 11.0f, 0.0f } },
        { OBJECT_SUBBER, Gfx::CAM_TYPE_ONBOARD, { 3.0f, 4.5f, 0.0f } },
        { OBJECT_SCRIBBLER, Gfx::CAM_TYPE_ONBOARD, { 1.0f, 6.5f, 0.0f } },
        { OBJECT_APOLLOJEEP, Gfx::CAM_TYPE_ONBOARD, { -3.0f, 6.0f, -2.0f } },
        { OBJECT_WHEELEDGRABBER, Gfx::CAM_TYPE_ONBOARD, { 0.7f, 4.8f, 0.0f } },
        { OBJECT_WHEELEDGRABBER, Gfx::CAM_TYPE_BACK, { -19.3f, 5.8f, 0.0f } },
    };
    for (const auto& c : cases)
    {
        CObject* object = Create(c.type);
        object->SetPosition(0, Math::Vector(10.0f, 0.0f, 20.0f));
        object->SetAngleY(0, 3.14159265f / 2.0f);  // facing -z
        Math::Vector eye, lookat, up;
        // The vertical direction starts at 1, so that the 0 expected below proves it was written
        // by the call.
        float dirH = 0.0f, dirV = 1.0f;
        object->SetViewFromHere(eye, dirH, dirV, lookat, up, c.camera);
        // A quarter turn swaps the horizontal axes: the sideways offset is added to world x and
        // the forward offset is taken from world z. For the jeep's (-3, 6, -2) at (10, 0, 20) the
        // eye ends up at (8, 6, 23).
        EXPECT_NEAR(eye.x, 10.0f + c.eye.z, 1e-4f) << "type " << c.type;
        EXPECT_NEAR(eye.y, c.eye.y, 1e-4f) << "type " << c.type;
        EXPECT_NEAR(eye.z, 20.0f - c.eye.x, 1e-4f) << "type " << c.type;
        EXPECT_NEAR(lookat.z, eye.z - 1.0f, 1e-4f) << "one unit ahead";
        EXPECT_NEAR(dirH, -3.14159265f, 1e-5f);
        EXPECT_EQ(dirV, 0.0f);
        EXPECT_NEAR(up.y, 1.0f, 1e-4f) << "a robot at rest keeps the sky up";
    }
}

//! A sound that keeps what it was asked to play, and whether at a place
class RecordingSound : public CSoundInterface
{
public:
    int Play(Sound sound, float, float, bool) override
    {
        played.push_back(std::to_string(sound));
        return 1;
    }
    // This overload takes a position. Its entries get a suffix, so the recorded list shows which
    // of the two was called as well as which sound.
    int Play(Sound sound, const Math::Vector&, float, float, bool) override
    {
        played.push_back(std::to_string(sound) + " at a place");
        return 1;
    }
    std::vector<std::string> played;
};

TEST_F(ObjectSelectTest, ADetectionSoundsWhetherItFoundSomething)
{
    RecordingSound sound;
    // The application now points to a sound on the stack of this test, so the pointer must be
    // taken back before the test returns.
    f.app.m_sound = &sound;
    CObject* sniffer = Create(OBJECT_WHEELEDSNIFFER);
    CObject* target = Create(OBJECT_TITANIUM, Math::Vector(30.0f, 0.0f, 0.0f));
    // A find plays sound 30, and a failed detection plays 65 whether or not a target is passed.
    // The entries carry no suffix, so the overload without a position was used.
    sniffer->StartDetectEffect(target, true);
    sniffer->StartDetectEffect(target, false);
    sniffer->StartDetectEffect(nullptr, false);
    EXPECT_EQ(sound.played, (std::vector<std::string>{ "30", "65", "65" })) << "heard wherever the camera is";
    // The objects go while the sound is still in place, and the pointer is cleared after that. In
    // the other order, objects being deleted could find no sound to use.
    f.main->DeleteAllObjects();
    f.app.m_sound = nullptr;
}

} // namespace
