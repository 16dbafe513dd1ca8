// Controls when the fonts could not be opened: every text then has a height of 0, which must
// neither hang a window's drawing nor divide a list's height by zero.
#include "ui/check.h"
#include "ui/key.h"
#include "ui/list.h"
#include "ui/slider.h"
#include "ui/window.h"

#include "common/restext.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

namespace
{

class NoFontTest : public ::testing::Test
{
protected:
    NoFontTest() : f(Math::IntPoint(800, 600), EmptyDataDir()) {}

    ~NoFontTest() override
    {
        boost::filesystem::remove_all(m_dataDir);
    }

    void SetUp() override
    {
        InitializeRestext();
        EXPECT_FALSE(f.Create()) << "without fonts the engine's text cannot start";
        ASSERT_NE(f.engine.GetText(), nullptr);
        ASSERT_EQ(f.engine.GetText()->GetHeight(Gfx::FONT_SANS, 12.0f), 0.0f);
    }

    std::string EmptyDataDir()
    {
        m_dataDir = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("nofont-%%%%-%%%%");
        boost::filesystem::create_directories(m_dataDir / "fonts");
        return m_dataDir.string();
    }

    boost::filesystem::path m_dataDir;
    RecordingEngine f;
};

} // namespace

TEST_F(NoFontTest, AListHasNoRowsAndAWindowDrawsItsTitleWithoutBands)
{
    Ui::CList list;
    EXPECT_FALSE(list.Create(Math::Point(0.1f, 0.1f), Math::Point(0.4f, 0.3f), 0, EVENT_NULL, 1.2f));
    EXPECT_EQ(list.GetEventMsgButton(0), EVENT_NULL);
    list.SetItemName(0, "line");
    list.SetDim(Math::Point(0.4f, 0.5f));
    list.Draw();
    Event frame(EVENT_FRAME);
    frame.rTime = 0.1f;
    EXPECT_TRUE(list.EventProcess(frame));

    Ui::CWindow window;
    window.Create(Math::Point(0.1f, 0.1f), Math::Point(0.8f, 0.8f), 8, EVENT_WINDOW0);
    window.SetRedim(true);
    window.SetName("Title");
    f.device.ClearCalls();
    window.Draw();   // a band of no height has no tile: this returns
    EXPECT_GT(f.device.GetDrawnPrimitives().size(), 0u);

    // The other controls that place text by its height draw as well
    Ui::CCheck check;
    check.Create(Math::Point(0.1f, 0.1f), Math::Point(0.2f, 0.04f), -1, EVENT_NULL);
    check.Draw();
    Ui::CKey key;
    key.Create(Math::Point(0.1f, 0.2f), Math::Point(0.5f, 0.04f), 0, EVENT_NULL);
    key.Draw();
    Ui::CSlider slider;
    slider.Create(Math::Point(0.1f, 0.3f), Math::Point(0.3f, 0.04f), 0, EVENT_NULL);
    slider.Draw();
}
