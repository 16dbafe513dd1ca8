// The GL test bed itself: a context exists, a clear colour reads back, a frame saves as PNG.
#include "support/gl_fixture.h"

#include <GL/gl.h>

#include <cstdio>
#include <fstream>

class GLFixtureTest : public TestGL::GLFixture {};

TEST_F(GLFixtureTest, ClearColourReadsBack)
{
    glClearColor(0.2f, 0.4f, 0.8f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    TestGL::Frame frame = TestGL::ReadFrame();
    ASSERT_EQ(frame.width, TestGL::WINDOW_WIDTH);
    EXPECT_TRUE(TestGL::PixelNear(frame, 0, 0, 51, 102, 204, 2));
    EXPECT_TRUE(TestGL::PixelNear(frame, 799, 599, 51, 102, 204, 2));
}

TEST_F(GLFixtureTest, ScissoredClearKeepsTopRowFirst)
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 800, 10);  // the bottom ten rows in OpenGL's coordinates
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    TestGL::Frame frame = TestGL::ReadFrame();
    EXPECT_TRUE(TestGL::PixelNear(frame, 400, 595, 255, 0, 0, 2));  // near the bottom of the window
    EXPECT_TRUE(TestGL::PixelNear(frame, 400, 5, 0, 0, 0, 2));

    std::string path = ::testing::TempDir() + "gl_fixture_frame.png";
    ASSERT_TRUE(TestGL::SavePNG(frame, path));
    std::ifstream png(path, std::ios::binary);
    char magic[8] = {};
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    std::remove(path.c_str());
}
