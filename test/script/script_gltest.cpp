// A program in the program editor as the game colours it: keywords, types, constants and
// built-in functions, written into the gallery for people to look at.
#include "script/script.h"

#include "graphics/engine/engine.h"
#include "level/robotmain.h"
#include "ui/edit.h"
#include "ui/interface.h"

#include "support/engine_gl_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

// Its controller sets up what programs see of the game.
using ScriptGLTest = TestGL::TextsEngineGLTest;

TEST_F(ScriptGLTest, TheEditorColoursAProgramsWords)
{
    const std::string program = "extern void object::Collect()\n"
                                "{\n"
                                "object item = radar(Titanium);\n"
                                "if (item == null) return;\n"
                                "goto(item.position);\n"
                                "grab(InFront);\n"
                                "point home;\n"
                                "turn(180);\n"
                                "move(10);\n"
                                "drop();\n"
                                "}\n";
    Ui::CEdit* edit = f->main->GetInterface()->CreateEdit(Math::Point(0.05f, 0.1f), Math::Point(0.9f, 0.8f), 0,
                                                          EVENT_NULL);
    ASSERT_NE(edit, nullptr);
    // As the program editor makes it
    edit->SetMaxChar(SCRIPT_MAX_TEXT);
    edit->SetAutoIndent(true);
    edit->SetPlainMode(true);
    edit->SetFontType(Gfx::FONT_MONO);
    edit->SetDisplaySpec(true);
    edit->SetFontSize(14.0f);
    edit->SetText(program.c_str());
    CScript::ColorizeScript(edit);

    const Gfx::Color ground(0.1f, 0.15f, 0.2f, 1.0f);
    f->engine.SetDrawWorld(false);
    f->engine.SetBackground("", ground, ground);
    f->engine.Render();
    TestGL::Frame frame = TestGL::ReadFrame();
    TestGL::SaveGalleryPicture(frame, "script-colours");

    // Every kind of word has its pale colour behind it: greenish, reddish and orange pixels
    // stand on the white page.
    int green = 0, red = 0, orange = 0;
    for (int y = 60; y < 300; ++y)
    {
        for (int x = 45; x < 730; ++x)
        {
            const TestGL::Frame::Pixel p = frame.At(x, y);
            if (p.r < 180 || p.g < 150 || p.b < 150)
                continue;  // text, not the page
            green += p.g - p.r > 12 && p.g - p.b > 12 ? 1 : 0;
            red += p.r - p.g > 12 && p.g - p.b < 8 ? 1 : 0;
            orange += p.r - p.g > 6 && p.g - p.b > 8 ? 1 : 0;
        }
    }
    EXPECT_GT(green, 100);
    EXPECT_GT(red, 100);
    EXPECT_GT(orange, 100);
}

} // namespace
