// Every control of the toolkit in one window, drawn by the OpenGL device from the generated
// interface sheets: the picture people look at to judge the controls' looks.
#include "ui/button.h"
#include "ui/check.h"
#include "ui/color.h"
#include "ui/editvalue.h"
#include "ui/gauge.h"
#include "ui/group.h"
#include "ui/image.h"
#include "ui/interface.h"
#include "ui/key.h"
#include "ui/label.h"
#include "ui/list.h"
#include "ui/scroll.h"
#include "ui/slider.h"
#include "ui/window.h"

#include "common/restext.h"

#include "support/engine_gl_fixture.h"

#include <SDL/SDL_keysym.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Builds windows full of real controls, renders them through OpenGL and saves the result as
// gallery pictures. Each test creates its windows through ui, sets the controls' states and
// values, and only then calls Frame, which renders and reads the pixels back. Layout is in
// interface units with y growing upward, so lower rows subtract from y. The interface belongs to
// the fixture's f->main and is only borrowed here; the first test also checks two pixels against
// the background colour.
class ControlsGLTest : public TestGL::EngineGLTest
{
protected:
    void SetUp() override
    {
        TestGL::EngineGLTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the next line could use an f that was never set up.
        if (HasFatalFailure())
            return;
        ui = f->main->GetInterface();
        ui->Flush();
    }

    TestGL::Frame Frame()
    {
        // Rendering must precede the read, which returns the pixels of the picture just drawn. The
        // return type needs its TestGL qualifier because this method has the same name.
        f->engine.Render();
        return TestGL::ReadFrame();
    }

    Ui::CInterface* ui = nullptr;
};

Math::Point P(float x, float y)
{
    return Math::Point(x, y);
}

} // namespace

TEST_F(ControlsGLTest, AWindowHoldingEveryControl)
{
    Ui::CWindow* window = ui->CreateWindows(P(0.03f, 0.03f), P(0.94f, 0.94f), 8, EVENT_WINDOW1);
    window->SetMovable(true);
    window->SetRedim(true);
    window->SetClosable(true);
    window->SetName("Every control");

    // Column 1: push buttons in their looks
    const EventType texts[] = { EVENT_INTERFACE_PLAY, EVENT_INTERFACE_SETUP, EVENT_INTERFACE_QUIT,
                                EVENT_INTERFACE_BACK, EVENT_INTERFACE_TRAINER, EVENT_INTERFACE_READ };
    // One state per label in texts, so the two arrays must keep the same length as the loop's 6.
    // The 0 leaves the first button in its plain look for comparison.
    const int looks[] = { 0, Ui::STATE_HIGHLIGHT, Ui::STATE_WARNING, Ui::STATE_PRESS, Ui::STATE_DEFAULT, Ui::STATE_DEAD };
    for (int i = 0; i < 6; ++i)
    {
        Ui::CButton* b = window->CreateButton(P(0.07f, 0.82f - i * 0.065f), P(0.2f, 0.045f), -1, texts[i]);
        b->SetState(looks[i]);
    }
    // Continues the column as its seventh row: 0.82 - 6 * 0.065 = 0.43.
    Ui::CButton* disabled = window->CreateButton(P(0.07f, 0.82f - 6 * 0.065f), P(0.2f, 0.045f), -1, EVENT_INTERFACE_USER);
    disabled->ClearState(Ui::STATE_ENABLE);
    for (int i = 0; i < 3; ++i)
    {
        // Adding i to the event gives three different labels only while the enumerators after
        // EVENT_INTERFACE_SETUPd stay consecutive.
        Ui::CButton* tab = window->CreateButton(P(0.07f + i * 0.07f, 0.31f), P(0.065f, 0.04f), -1,
                                                static_cast<EventType>(EVENT_INTERFACE_SETUPd + i));
        tab->SetState(Ui::STATE_TAB);
        // Only the first of the three tabs is checked, so the picture shows both looks side by
        // side.
        tab->SetState(Ui::STATE_CHECK, i == 0);
    }

    // Icon buttons of every sheet, a row of title-bar icons and arrows
    const int icons[] = { 21, 8, 22, 56, 57, 58, 49, 50, 55, 48, 51, 52, 54, 11, 87, 137, 164, 185 };
    for (int i = 0; i < 18; ++i)
    {
        // Six icons to a row: i = 16 lands in column 4 of row 2, at x = 0.25 and y = 0.10. The
        // 0.053 height within a 0.06 step leaves a small gap between rows.
        Ui::CButton* b = window->CreateButton(P(0.07f + (i % 6) * 0.045f, 0.22f - (i / 6) * 0.06f), P(0.04f, 0.053f),
                                              icons[i], EVENT_NULL);
        if (i == 1)
            b->SetState(Ui::STATE_CHECK);
        if (i == 16)
            b->SetState(Ui::STATE_OKAY);
    }

    // Column 2: colour buttons, check boxes, a label, a key, a numeric field, sliders
    const Gfx::Color colours[] = { Gfx::Color(1, 0, 0, 1), Gfx::Color(0, 0.8f, 0, 1), Gfx::Color(0.2f, 0.4f, 1, 1),
                                   Gfx::Color(1, 0.8f, 0.1f, 1) };
    for (int i = 0; i < 4; ++i)
        window->CreateColor(P(0.36f + i * 0.05f, 0.82f), P(0.04f, 0.045f), -1, EVENT_NULL)->SetColor(colours[i]);
    Ui::CCheck* on = window->CreateCheck(P(0.36f, 0.76f), P(0.25f, 0.035f), -1, EVENT_INTERFACE_SHADOW);
    on->SetState(Ui::STATE_CHECK);
    window->CreateCheck(P(0.36f, 0.72f), P(0.25f, 0.035f), -1, EVENT_INTERFACE_GROUND);
    window->CreateCheck(P(0.36f, 0.68f), P(0.25f, 0.035f), -1, EVENT_INTERFACE_DIRTY)->ClearState(Ui::STATE_ENABLE);
    Ui::CLabel* label = window->CreateLabel(P(0.36f, 0.63f), P(0.25f, 0.03f), -1, EVENT_LABEL1, "A label, left");
    label->SetTextAlign(Gfx::TEXT_ALIGN_LEFT);
    // Both key rows are 0.55 wide and reach into column 3, up to x = 0.91. They fit because the
    // list ends at y = 0.49 and the picture starts at 0.62.
    Ui::CKey* key = window->CreateKey(P(0.36f, 0.57f), P(0.55f, 0.04f), 0, EVENT_INTERFACE_KUP);
    InputBinding binding;
    binding.primary = SDLK_UP;
    binding.secondary = SDLK_w;
    key->SetBinding(binding);
    // This key gets no SetBinding call, which shows the row as it looks when freshly created.
    window->CreateKey(P(0.36f, 0.52f), P(0.55f, 0.04f), 0, EVENT_INTERFACE_KDOWN);
    Ui::CEditValue* value = window->CreateEditValue(P(0.36f, 0.46f), P(0.09f, 0.045f), 0, EVENT_NULL);
    value->SetValue(0.75f, false);
    Ui::CSlider* volume = window->CreateSlider(P(0.36f, 0.40f), P(0.2f, 0.04f), 0, EVENT_NULL);
    // The visible value is given in the units of these limits: 14 between 0 and 20 is 70 percent
    // of the way.
    volume->SetLimit(0, 20);
    volume->SetVisibleValue(14);
    Ui::CSlider* upright = window->CreateSlider(P(0.48f, 0.11f), P(0.03f, 0.25f), 0, EVENT_NULL);
    upright->SetState(Ui::STATE_VALUE);
    upright->SetLimit(0, 255);
    upright->SetVisibleValue(96);
    window->CreateScroll(P(0.54f, 0.11f), P(0.03f, 0.25f), 0, EVENT_NULL)->SetVisibleRatio(0.3f);

    // Gauges and groups
    Ui::CGauge* energy = window->CreateGauge(P(0.36f, 0.11f), P(0.025f, 0.25f), 0, EVENT_NULL);
    energy->SetLevel(0.7f);
    Ui::CGauge* shield = window->CreateGauge(P(0.40f, 0.11f), P(0.025f, 0.25f), 3, EVENT_NULL);
    shield->SetLevel(0.35f);
    window->CreateGauge(P(0.36f, 0.05f), P(0.2f, 0.03f), 1, EVENT_NULL)->SetLevel(0.5f);
    window->CreateGroup(P(0.60f, 0.05f), P(0.12f, 0.12f), 105, EVENT_NULL);
    window->CreateGroup(P(0.74f, 0.05f), P(0.18f, 0.12f), 0, EVENT_NULL);
    // A thin bar over the two groups: its width of 0.32 from x = 0.60 ends at 0.92, where the
    // second group ends.
    window->CreateGroup(P(0.60f, 0.19f), P(0.32f, 0.012f), 1, EVENT_NULL);

    // Column 3: a list with columns and check marks, a picture in its frame
    Ui::CList* list = window->CreateList(P(0.62f, 0.22f), P(0.3f, 0.27f), 0, EVENT_NULL, 1.2f);
    list->SetState(Ui::STATE_CHECKCOLUMN | Ui::STATE_SHADOW);
    // Column widths in interface units; the tab character in each line separates the name from the
    // right-aligned number.
    list->SetTabs(0, 0.15f, Gfx::TEXT_ALIGN_LEFT);
    list->SetTabs(1, 0.05f, Gfx::TEXT_ALIGN_RIGHT);
    const char* lines[] = { "Mission\t12", "Exercise\t3", "Challenge\t7", "Free game\t0", "User level\t42",
                            "Research\t5", "Training\t9", "Extra\t1" };
    for (int i = 0; i < 8; ++i)
    {
        list->SetItemName(i, lines[i]);
        // Checks items 0, 3 and 6. Together with the disabled item 4 and the selected item 1, the
        // list shows each of these looks apart from the others.
        list->SetCheck(i, i % 3 == 0);
    }
    list->SetEnable(4, false);
    list->SetSelect(1);
    Ui::CImage* picture = window->CreateImage(P(0.62f, 0.62f), P(0.3f, 0.22f), 0, EVENT_NULL);
    picture->SetFilenameImage("testground001.png");

    TestGL::Frame frame = Frame();
    TestGL::SaveGalleryPicture(frame, "ui-window-with-every-control");

    // The window's frame fills its rectangle: no pixel there is the background's
    const Math::IntPoint inside = f->engine.InterfaceToWindowCoords(P(0.05f, 0.5f));
    EXPECT_FALSE(TestGL::PixelNear(frame, inside.x, inside.y, 64, 76, 102, 6));
    // A point 0.02 left of the window. It confirms the background colour used above; otherwise the
    // first check could pass merely because the background had another colour.
    const Math::IntPoint outside = f->engine.InterfaceToWindowCoords(P(0.01f, 0.5f));
    EXPECT_TRUE(TestGL::PixelNear(frame, outside.x, outside.y, 64, 76, 102, 6));
}

TEST_F(ControlsGLTest, TheFrameStylesOfWindows)
{
    // One small window per style, and the decorated full-screen frame behind them
    Ui::CWindow* back = ui->CreateWindows(P(0.1f, 0.1f), P(0.8f, 0.8f), 4, EVENT_WINDOW0);
    back->SetName("Style 4");
    // Style 4 is left out because the window behind already shows it. The loop's 13 must match
    // this list's length.
    const int styles[] = { 0, 1, 2, 3, 5, 6, 7, 8, 9, 11, 12, 13, 14 };
    for (int i = 0; i < 13; ++i)
    {
        // Four windows to a row: i = 12 is alone in the fourth row, at x = 0.14 and y = 0.20. The
        // numbers from 10800 up give each window an event of its own.
        Ui::CWindow* w = ui->CreateWindows(P(0.14f + (i % 4) * 0.185f, 0.68f - (i / 4) * 0.16f), P(0.16f, 0.12f),
                                           styles[i], static_cast<EventType>(10800 + i));
        w->SetName(("Style " + std::to_string(styles[i])).c_str());
    }
    TestGL::SaveGalleryPicture(Frame(), "ui-window-frame-styles");
}
