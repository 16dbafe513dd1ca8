// The help browser drawn by OpenGL over a paused game, written into build/gallery for people to
// read: the mission's instructions with the helper robot in front, and the programming help its
// button shows, at a larger font, with a selection to copy.
#include "screen/displayinfo.h"

#include "common/restext.h"
#include "graphics/engine/engine.h"
#include "level/robotmain.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "ui/edit.h"
#include "ui/interface.h"
#include "ui/window.h"

#include "app/private_settings.h"
#include "object/object_gallery_fixture.h"
#include "support/gallery_stage.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <fstream>
#include <string>

namespace
{

//! The browser's text, in interface units
const Math::Point TEXT_POS(0.184375f, 0.083333336f);
const Math::Point TEXT_DIM(0.721875f, 0.7458333f);
//! The game's view behind the window, beside which the helper robot places itself
const Math::Vector EYE(0.0f, 20.0f, -60.0f);
const Math::Vector LOOKAT(0.0f, 0.0f, 0.0f);

class HelpBrowserGLTest : public ObjectGalleryGLTest
{
protected:
    void SetUp() override
    {
        ObjectGalleryGLTest::SetUp();
        if (HasFatalFailure())
            return;
        InitializeRestext();  // the buttons' tooltips
        g_id = 0;
        main = f->main.get();
        main->ChangePhase(PHASE_SIMULATION);
        TestGL::SetGalleryStage(f->engine);
        TestGL::LayGalleryFloor(f->engine, 100.0f);
        f->engine.SetViewParams(EYE, LOOKAT, Math::Vector(0, 1, 0), 0.0f);

        const boost::filesystem::path pages = f->AddDataFolder() / "help" / "E";
        boost::filesystem::create_directories(pages);
        std::ofstream((pages / "instructions.txt").string())
            << "\\b;The crater of Ulmar\n"
               "The landing site lies at the foot of the crater's northern wall. Before night falls the "
               "base needs power: find the titanium ore the satellite marked, have it converted, and "
               "build a power station beside the ship.\n"
               "\n"
               "\\t;What you have\n"
               "A wheeled grabber stands ready beside the ship. Select it and drive it with the arrow "
               "keys, or program it: see \\l;the programming help\\u tesk/move; for a first program.\n"
               "\n"
               "\\t;Beware\n"
               "Ants were seen on the crater's rim. Keep the grabber near the ship until a defence "
               "tower stands.\n";
        std::ofstream((pages / "satellite.txt").string())
            << "\\b;Satellite report\nTitanium ore lies 40 m east of the landing site.\n";
        main->SetDisplayInfoName(SATCOM_INSTRUCTIONS, (pages / "instructions.txt").string());
        main->SetDisplayInfoName(SATCOM_SATELLITE, (pages / "satellite.txt").string());
        main->SetDisplayInfoName(SATCOM_HELP, "help/E/tesk/move.txt");
    }

    //! Frames of the paused game, in which the helper robot keeps moving to its place
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Event frame(EVENT_FRAME);
            frame.rTime = 0.1f;
            main->ProcessEvent(frame);
        }
    }

    void Send(EventType type)
    {
        Event event(type);
        main->ProcessEvent(event);
    }

    //! The picture as the player sees it now, saved as \a name
    TestGL::Frame Picture(const std::string& name) { return DrawObjects(EYE, LOOKAT, name); }

    //! The dark pixels inside the text: its letters, which are drawn in black
    static int TextPixels(const TestGL::Frame& frame)
    {
        const int left = static_cast<int>(TEXT_POS.x * frame.width);
        const int right = static_cast<int>((TEXT_POS.x + TEXT_DIM.x) * frame.width);
        const int top = static_cast<int>((1.0f - TEXT_POS.y - TEXT_DIM.y) * frame.height);
        const int bottom = static_cast<int>((1.0f - TEXT_POS.y) * frame.height);
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += frame.At(x, y).r < 70 && frame.At(x, y).g < 70 && frame.At(x, y).b < 70 ? 1 : 0;
        return count;
    }

    Ui::CEdit* Page()
    {
        auto* window = static_cast<Ui::CWindow*>(main->GetInterface()->SearchControl(EVENT_WINDOW4));
        return window != nullptr ? static_cast<Ui::CEdit*>(window->SearchControl(EVENT_EDIT1)) : nullptr;
    }

    //! The font size buttons write the settings
    const PrivateSettings settings;
    CRobotMain* main = nullptr;
};

TEST_F(HelpBrowserGLTest, TheInstructionsWithTheHelperRobotInFront)
{
    CObject* toto = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(), 0.0f, OBJECT_TOTO, 1.0f);
    ASSERT_NE(toto, nullptr);
    main->StartDisplayInfo(SATCOM_INSTRUCTIONS, false);
    ASSERT_NE(Page(), nullptr);
    Frames(30);
    const TestGL::Frame frame = Picture("help-browser-instructions");
    EXPECT_GT(TextPixels(frame), 1000);
    main->StopDisplayInfo();
}

TEST_F(HelpBrowserGLTest, TheProgrammingHelpLargerWithASelection)
{
    main->StartDisplayInfo(SATCOM_INSTRUCTIONS, false);
    Send(EVENT_SATCOM_PROG);
    Send(EVENT_HYPER_SIZE3);
    Ui::CEdit* page = Page();
    ASSERT_NE(page, nullptr);
    const std::string text = page->GetText();
    const std::size_t word = text.find("distance");
    ASSERT_NE(word, std::string::npos);
    page->SetCursor(static_cast<int>(word), static_cast<int>(word + 8));
    Event release(EVENT_MOUSE_BUTTON_UP);
    release.mouseButton.button = Ui::MOUSE_BUTTON_LEFT;
    main->ProcessEvent(release);  // the copy button follows the selection
    Frames(2);
    const TestGL::Frame frame = Picture("help-browser-programming-help");
    EXPECT_GT(TextPixels(frame), 1000);
    main->StopDisplayInfo();
}

} // namespace
