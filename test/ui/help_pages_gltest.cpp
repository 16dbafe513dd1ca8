// Help pages of the data set drawn as the help browser shows them, and the credits and the final
// text in their boxes, written into the gallery for people to read.
#include "ui/edit.h"

#include "graphics/engine/engine.h"
#include "level/robotmain.h"
#include "ui/interface.h"

#include "support/engine_gl_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

//! The help browser's text, in interface units
const Math::Point BROWSER_TEXT_POS(0.184375f, 0.083333336f);
const Math::Point BROWSER_TEXT_DIM(0.721875f, 0.7458333f);
//! The controller's font sizes are for a screen 640 pixels wide
const float REFERENCE_WIDTH = 640.0f;

class HelpPagesGLTest : public TestGL::TextsEngineGLTest
{
protected:
    //! A read-only text of the interface container, as the help browser and the menus make it
    Ui::CEdit* CreateReader(Math::Point pos, Math::Point dim, Gfx::FontType font, float size)
    {
        Ui::CEdit* edit = f->main->GetInterface()->CreateEdit(pos, dim, 0, EVENT_NULL);
        if (edit == nullptr)
            return nullptr;
        edit->SetEditCap(false);
        edit->SetHighlightCap(false);
        edit->SetFontType(font);
        edit->SetFontSize(size);
        return edit;
    }

    //! A frame of the engine over a plain ground: only the interface is drawn
    TestGL::Frame DrawFrame(const Gfx::Color& ground)
    {
        f->engine.SetDrawWorld(false);
        f->engine.SetBackground("", ground, ground);
        f->engine.Render();
        return TestGL::ReadFrame();
    }

    //! The dark pixels inside a rectangle of the interface: the text, which is drawn in black
    static int TextPixels(const TestGL::Frame& frame, Math::Point pos, Math::Point dim)
    {
        const int left = static_cast<int>(pos.x * TestGL::WINDOW_WIDTH);
        const int right = static_cast<int>((pos.x + dim.x) * TestGL::WINDOW_WIDTH);
        const int top = static_cast<int>((1.0f - pos.y - dim.y) * TestGL::WINDOW_HEIGHT);
        const int bottom = static_cast<int>((1.0f - pos.y) * TestGL::WINDOW_HEIGHT);
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += frame.At(x, y).r < 70 && frame.At(x, y).g < 70 && frame.At(x, y).b < 70 ? 1 : 0;
        return count;
    }
};

} // namespace

TEST_F(HelpPagesGLTest, PagesAsTheHelpBrowserShowsThem)
{
    const float scale = TestGL::WINDOW_WIDTH / REFERENCE_WIDTH;
    const struct
    {
        const char* page;
        float fontSize;   // the controller's size: 9 by default, 12 with the third size button
        int firstLine;    // where the view starts
        const char* picture;
    } pages[] = {
        { "tesk/move", 9.0f, 0, "help-tesk-move" },
        { "tesk/if", 9.0f, 0, "help-tesk-if" },
        { "tesk/radar", 12.0f, 0, "help-tesk-radar" },
        { "tesk/class", 9.0f, 14, "help-tesk-class-example" },
        { "object/botgr", 9.0f, 0, "help-object-botgr" },
        { "object/convert", 12.0f, 0, "help-object-convert" },
        { "levels/train103", 9.0f, 0, "help-levels-train103" },
        { "levels/defi102", 9.0f, 0, "help-levels-defi102" },
    };
    for (const auto& shown : pages)
    {
        f->main->GetInterface()->Flush();
        Ui::CEdit* reader = CreateReader(BROWSER_TEXT_POS, BROWSER_TEXT_DIM, Gfx::FONT_SANS, shown.fontSize / scale);
        ASSERT_NE(reader, nullptr);
        ASSERT_TRUE(reader->ReadText(std::string("help/E/") + shown.page + ".txt")) << shown.page;
        reader->SetFirstLine(shown.firstLine);
        TestGL::Frame frame = DrawFrame(Gfx::Color(0.1f, 0.15f, 0.2f, 1.0f));
        TestGL::SaveGalleryPicture(frame, shown.picture);
        EXPECT_GT(TextPixels(frame, BROWSER_TEXT_POS, BROWSER_TEXT_DIM), 2000) << shown.page;
    }
}

TEST_F(HelpPagesGLTest, TheCreditsAndTheFinalTextInTheirBoxes)
{
    const struct
    {
        const char* page;
        Math::Point pos, dim;
        Gfx::FontType font;
        const char* picture;
    } boxes[] = {
        { "authors", Math::Point(0.125f, 0.5f), Math::Point(0.765625f, 0.2292f), Gfx::FONT_MONO, "help-credits" },
        { "win", Math::Point(0.1640625f, 0.0204167f), Math::Point(0.75f, 0.2f), Gfx::FONT_SANS, "help-final-text" },
    };
    for (const auto& box : boxes)
    {
        f->main->GetInterface()->Flush();
        Ui::CEdit* reader = CreateReader(box.pos, box.dim, box.font, 12.0f);
        ASSERT_NE(reader, nullptr);
        reader->SetGenericMode(true);
        ASSERT_TRUE(reader->ReadText(std::string("help/E/") + box.page + ".txt")) << box.page;
        // Generic mode draws no background: the menu's picture or the world lies behind the text.
        TestGL::Frame frame = DrawFrame(Gfx::Color(0.75f, 0.8f, 0.85f, 1.0f));
        TestGL::SaveGalleryPicture(frame, box.picture);
        EXPECT_GT(TextPixels(frame, box.pos, box.dim), 1000) << box.page;
    }
}
