// The menu pages' full-screen pictures as the window shows them, stretched over it whole, into build/gallery.
#include "gallery_engine.h"

#include "graphics/engine/engine.h"

#include <gtest/gtest.h>

#include <string>

using MenuBackgroundGLTest = GalleryEngineTest;

// Each picture is shown as a menu page shows it: whole, stretched over the window, drawn even
// with the sky setting off. A picture the data set lacks would log its failure.
TEST_F(MenuBackgroundGLTest, EveryPageBackgroundFillsTheWindow)
{
    const Gfx::Color none(0, 0, 0, 0);
    for (const char* name : {"interface.png", "generic.png", "vrk.png", "morvane.png", "tesk.png", "generico.png"})
    {
        f->engine.SetBackground(name, none, none, none, none, true);
        f->engine.SetBackForce(true);
        ASSERT_TRUE(f->engine.LoadAllTextures());
        f->engine.Render();
        const TestGL::Frame frame = TestGL::ReadFrame();
        const std::string base = std::string(name).substr(0, std::string(name).find('.'));
        TestGL::SaveGalleryPicture(frame, "menu-background-" + base);
        const std::string log = f->LogText();
        EXPECT_EQ(log.find("[ERROR]"), std::string::npos) << name << ": " << log;
    }
}
