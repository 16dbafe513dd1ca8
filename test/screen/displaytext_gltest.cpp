// The message lines as the player sees them: one line of each kind over the game, drawn by the
// OpenGL device from the generated interface sheets.
#include "screen/displaytext.h"

#include "level/robotmain.h"

#include "support/engine_gl_fixture.h"

#include <gtest/gtest.h>

namespace
{

using DisplayTextGLTest = TestGL::EngineGLTest;

//! Pixels of the band of rows [top, bottom) that differ from the colour of (x, y)
int DifferentInRows(const TestGL::Frame& frame, int top, int bottom, TestGL::Frame::Pixel like)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
    {
        for (int x = 0; x < frame.width; ++x)
        {
            const TestGL::Frame::Pixel p = frame.At(x, y);
            if (p.r != like.r || p.g != like.g || p.b != like.b)
                ++count;
        }
    }
    return count;
}

} // namespace

TEST_F(DisplayTextGLTest, OneLineOfEachKind)
{
    Ui::CDisplayText* text = f->main->GetDisplayText();
    const Math::Vector somewhere(10.0f, 0.0f, 10.0f);
    text->DisplayText("Error: the power cell is flat", somewhere, 15.0f, 60.0f, 10.0f, Ui::TEXT_TYPE_ERROR);
    text->DisplayText("Warning: titanium ore nearby", somewhere, 15.0f, 60.0f, 10.0f, Ui::TEXT_TYPE_WARNING);
    text->DisplayText("Information without a place to visit", Math::Vector(), 15.0f, 60.0f, 10.0f,
                      Ui::TEXT_TYPE_INFO);
    text->DisplayText("A program's message", somewhere, 15.0f, 60.0f, 10.0f, Ui::TEXT_TYPE_MESSAGE);

    f->engine.Render();
    TestGL::Frame frame = TestGL::ReadFrame();
    EXPECT_TRUE(TestGL::SaveGalleryPicture(frame, "message-lines"));

    // The four lines fill the band from 0.875 down to 0.74 of the screen's height (counted from
    // the bottom); the lower half of the screen, the cursor aside, stays clear.
    const TestGL::Frame::Pixel background = frame.At(10, frame.height - 10);
    const int bandTop = static_cast<int>(frame.height * (1.0f - 0.92f));
    const int bandBottom = static_cast<int>(frame.height * (1.0f - 0.74f));
    EXPECT_GT(DifferentInRows(frame, bandTop, bandBottom, background), frame.width * 20);
    EXPECT_EQ(DifferentInRows(frame, frame.height * 3 / 4, frame.height, background), 0);
}
