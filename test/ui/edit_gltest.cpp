// The text editor in a real OpenGL frame: a program in the program editor and a help page with
// titles, fonts, a link and a picture, written into the gallery for people to look at.
#include "ui/edit.h"

#include "common/restext.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/text.h"
#include "level/robotmain.h"
#include "ui/interface.h"

#include "support/engine_fixture.h"
#include "support/gl_fixture.h"

#include "help_picture.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <fstream>
#include <memory>
#include <string>

namespace
{

class EditGLTest : public TestGL::GLFixture
{
protected:
    void SetUp() override
    {
        TestGL::GLFixture::SetUp();
        if (HasFatalFailure())
            return;
        InitializeRestext();
        f.reset(new GLEngine());
        data = f->AddDataFolder();
        ASSERT_TRUE(f->Create());
    }

    void TearDown() override
    {
        TestGL::GLFixture::TearDown();
        f.reset();
    }

    //! A new editor in the interface container, drawn by the engine's interface pass
    Ui::CEdit* CreateEdit()
    {
        Ui::CEdit* edit = f->main->GetInterface()->CreateEdit(Math::Point(0.05f, 0.1f), Math::Point(0.9f, 0.8f), 0,
                                                              EVENT_NULL);
        return edit;
    }

    //! A frame of the engine over a dark ground: only the interface is drawn
    TestGL::Frame DrawFrame()
    {
        const Gfx::Color ground(0.1f, 0.15f, 0.2f, 1.0f);
        f->engine.SetDrawWorld(false);
        f->engine.SetBackground("", ground, ground);
        f->engine.Render();
        return TestGL::ReadFrame();
    }

    void WritePicture(const std::string& name)
    {
        boost::filesystem::create_directories(data / "icons");
        ASSERT_TRUE(WriteHelpPicture((data / "icons" / (name + ".png")).string()));
    }

    //! The pixels of line k of the editor (0.05, 0.1, 0.9 x 0.8) at a font and size that pass
    //! the test
    int PixelsOfLine(const TestGL::Frame& frame, int line, Gfx::FontType font, float size,
                     bool (*test)(const TestGL::Frame::Pixel&))
    {
        const float h = f->engine.GetText()->GetHeight(font, size);
        const float baseline = 0.9f - h - 5.0f / 480.0f - line * h;
        const int top = static_cast<int>((1.0f - baseline - h) * TestGL::WINDOW_HEIGHT);
        const int bottom = static_cast<int>((1.0f - baseline) * TestGL::WINDOW_HEIGHT);
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 50; x < 700; ++x)
                count += test(frame.At(x, y)) ? 1 : 0;
        return count;
    }

    std::unique_ptr<GLEngine> f;
    boost::filesystem::path data;
};

//! Colours one token of the program as the script functions would
void Colour(Ui::CEdit& edit, const std::string& text, const std::string& token, int highlight)
{
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + 1))
        edit.SetFormat(static_cast<int>(at), static_cast<int>(at + token.size()), highlight);
}

} // namespace

TEST_F(EditGLTest, TheProgramEditorShowsAProgram)
{
    const std::string program =
        "extern void object::Patrol()\n"
        "{\n"
        "float dist = 20;\n"
        "// a square, then a rest\n"
        "for (int i = 0; i < 4; i++)\n"
        "{\n"
        "move(dist);\n"
        "turn(90);\n"
        "}\n"
        "message(\"Ronde termin\xC3\xA9""e \xC2\xB7 \xD0\x9E\xD0\xB1\xD1\x85\xD0\xBE\xD0\xB4 \xD0\xB7\xD0\xB0\xD0\xB2\xD0\xB5\xD1\x80\xD1\x88\xD1\x91\xD0\xBD\");\n"
        "wait(2);\n"
        "}\n";

    Ui::CEdit* created = CreateEdit();
    ASSERT_NE(created, nullptr);
    Ui::CEdit& edit = *created;
    edit.SetMaxChar(10000);
    edit.SetAutoIndent(true);
    edit.SetPlainMode(true);
    edit.SetDisplaySpec(true);
    edit.SetFontSize(14.0f);
    edit.SetText(program.c_str());
    const struct
    {
        const char* token;
        int highlight;
    } tokens[] = {
        { "extern", Ui::HIGHLIGHT_TYPE }, { "void", Ui::HIGHLIGHT_TYPE }, { "float", Ui::HIGHLIGHT_TYPE },
        { "int ", Ui::HIGHLIGHT_TYPE },   { "for", Ui::HIGHLIGHT_TOKEN }, { "move", Ui::HIGHLIGHT_TOKEN },
        { "turn", Ui::HIGHLIGHT_TOKEN },  { "message", Ui::HIGHLIGHT_TOKEN }, { "wait", Ui::HIGHLIGHT_TOKEN },
        { "object", Ui::HIGHLIGHT_CONST },
    };
    for (const auto& t : tokens)
        Colour(edit, program, t.token, t.highlight);

    // The caret after "move(dist);" with the word "dist" selected, the focus on the editor
    Event focus(EVENT_FOCUS);
    focus.customParam = edit.GetEventType();
    edit.EventProcess(focus);
    const int dist = static_cast<int>(program.find("move(dist)")) + 5;
    edit.SetCursor(dist + 4, dist);

    TestGL::Frame frame = DrawFrame();
    TestGL::SaveGalleryPicture(frame, "edit-program");

    // Nothing is drawn outside the control; the first line has dark text and the light green
    // of its type names behind it.
    EXPECT_TRUE(TestGL::PixelNear(frame, 400, 560, 25, 38, 51, 12)) << "the ground below the control";
    EXPECT_GT(PixelsOfLine(frame, 0, Gfx::FONT_MONO, 14.0f, [](const TestGL::Frame::Pixel& p) {
                  return p.r < 60 && p.g < 60 && p.b < 60;
              }), 100) << "the text";
    EXPECT_GT(PixelsOfLine(frame, 0, Gfx::FONT_MONO, 14.0f, [](const TestGL::Frame::Pixel& p) {
                  return p.g > p.r + 12 && p.g > p.b + 12;
              }), 100) << "the highlight of the types";
}

TEST_F(EditGLTest, TheHelpReaderShowsAPage)
{
    WritePicture("robot");
    const std::string page =
        "\\b;The wheeled robot\n"
        "A \\l;robot\\u bot; carries one object and drives on every ground.\n"
        "\n"
        "\\image robot 16 4;\n"
        "\\t;Driving it\n"
        "Press \\key;\\key action;\\norm; to grab what lies in front of it, or give a program:\n"
        "\\c;\\token;move\\norm;(10);   \\type;float\\norm; d = \\const;3.5\\norm;;\\n;\n"
        "\\tab;\\c;move\\n;      drives forward or back\n"
        "\\tab;\\c;turn\\n;      turns on the spot\n"
        "\\s;See also\n"
        "\\l;Programs\\u prog;  \\l;Missions\\u missions;\n";
    boost::filesystem::create_directories(data / "help" / "E");
    std::ofstream(data / "help/E/robot.txt", std::ios::binary) << page;

    Ui::CEdit* created = CreateEdit();
    ASSERT_NE(created, nullptr);
    Ui::CEdit& reader = *created;
    reader.SetEditCap(false);
    reader.SetHighlightCap(false);
    reader.SetFontType(Gfx::FONT_SANS);
    reader.SetFontSize(14.0f);
    ASSERT_TRUE(reader.ReadText("help/E/robot.txt"));

    TestGL::Frame frame = DrawFrame();
    TestGL::SaveGalleryPicture(frame, "edit-help-page");

    // The picture's yellow body stands beside the text.
    int yellow = 0;
    for (int y = 60; y < 560; ++y)
        for (int x = 40; x < 760; ++x)
            yellow += frame.At(x, y).r > 180 && frame.At(x, y).g > 160 && frame.At(x, y).b < 100 ? 1 : 0;
    EXPECT_GT(yellow, 500) << "the picture is drawn";

    // The link of the line after the big title is underlined in blue.
    EXPECT_GT(PixelsOfLine(frame, 2, Gfx::FONT_SANS, 14.0f, [](const TestGL::Frame::Pixel& p) {
                  return p.b > 200 && p.r < 180 && p.g < 180;
              }), 20) << "the link's underline";
}
