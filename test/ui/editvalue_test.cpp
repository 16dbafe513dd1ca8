// The numeric field: its three formats written and read back, stepping and clamping by the
// arrows, the wheel and Return, and the one event a typed digit gives.
#include "ui/editvalue.h"

#include "ui/edit.h"

#include "ui_fixture.h"

#include <cmath>
#include <memory>

using namespace UiTest;

namespace
{

//! A numeric field whose text a test can read and set
class OpenEditValue : public Ui::CEditValue
{
public:
    std::string Text() { return m_edit->GetText(); }
    void Type(const char* text) { m_edit->SetText(text, true); }
    void Selection(int& caret, int& anchor) { m_edit->GetCursor(caret, anchor); }
};

class EditValueTest : public UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        field.reset(new OpenEditValue());
        field->Create(Math::Point(0.2f, 0.2f), Math::Point(0.1f, 0.05f), 0, EVENT_NULL);
        field->SetMinValue(0.0f);
        field->SetMaxValue(2.0f);
    }

    int Changes() const { return PostedCount(field->GetEventType()); }

    // Up arrow: x 0.27 .. 0.3, y 0.225 .. 0.25; down arrow below it
    const Math::Point upArrow = Math::Point(0.285f, 0.24f);
    const Math::Point downArrow = Math::Point(0.285f, 0.21f);

    std::unique_ptr<OpenEditValue> field;
};

} // namespace

TEST_F(EditValueTest, EachFormatIsWrittenAndReadBack)
{
    struct Case
    {
        const char* name;
        Ui::EditValueType type;
        float value;
        const char* text;
        float readBack;
    } const cases[] = {
        { "integer, truncated", Ui::EVT_INT, 2.9f, "2", 2.0f },
        { "real, rounded to two places", Ui::EVT_FLOAT, 2.999f, "3.00", 3.0f },
        { "percent", Ui::EVT_100, 0.5f, "50%", 0.505f },
        { "percent of a small value", Ui::EVT_100, 0.004f, "0%", 0.0f },
    };
    for (const Case& c : cases)
    {
        field->SetType(c.type);
        posted.clear();
        field->SetValue(c.value, false);
        EXPECT_EQ(field->Text(), c.text) << c.name;
        EXPECT_NEAR(field->GetValue(), c.readBack, 1e-6f) << c.name;
        EXPECT_TRUE(posted.empty()) << c.name;
    }

    // 0.5 written, read as 0.505 and written again stays 50%
    field->SetValue(0.5f, false);
    field->SetValue(field->GetValue(), true);
    EXPECT_EQ(field->Text(), "50%");
    Event sent;
    ASSERT_TRUE(queue->GetEvent(sent));
    EXPECT_EQ(sent.type, field->GetEventType());
    EXPECT_EQ(sent.mousePos.x, 0.0f) << "an event of the control's type, nothing else set";
    EXPECT_FALSE(queue->GetEvent(sent));

    struct Read
    {
        const char* text;
        float value;
    } const reads[] = { { "7", 0.075f }, { "abc", 0.0f }, { "", 0.0f }, { "12x", 0.125f } };
    for (const Read& r : reads)
    {
        field->Type(r.text);
        EXPECT_NEAR(field->GetValue(), r.value, 1e-6f) << r.text;
    }
}

TEST_F(EditValueTest, ArrowsAndWheelStepWithinTheLimitOfTheirDirection)
{
    field->SetMaxValue(1.0f);
    struct Step
    {
        const char* name;
        const char* before;
        Event event;
        const char* after;
    } const steps[] = {
        { "up at the top stays", "100%", MouseDown(upArrow.x, upArrow.y), "100%" },
        { "down", "100%", MouseDown(downArrow.x, downArrow.y), "90%" },
        { "wheel up over the field", "50%", Wheel(0.22f, 0.22f, WHEEL_UP), "60%" },
        { "wheel down over the field", "50%", Wheel(0.22f, 0.22f, WHEEL_DOWN), "40%" },
        { "down at the bottom stays", "0%", MouseDown(downArrow.x, downArrow.y), "0%" },
        { "down from above the top goes one step", "250%", MouseDown(downArrow.x, downArrow.y), "240%" },
    };
    for (const Step& s : steps)
    {
        field->Type(s.before);
        posted.clear();
        Send(*field, s.event);
        Send(*field, MouseUp(s.event.mousePos.x, s.event.mousePos.y));
        EXPECT_EQ(field->Text(), s.after) << s.name;
        EXPECT_EQ(Changes(), 1) << s.name << ": every step posts, also when the value stays";
    }

    // A held arrow repeats
    field->Type("10%");
    Send(*field, MouseDown(upArrow.x, upArrow.y));
    for (int i = 0; i < 5; ++i)
        Send(*field, Frame(0.1f));
    Send(*field, MouseUp(upArrow.x, upArrow.y));
    EXPECT_EQ(field->Text(), "30%");

    Send(*field, Wheel(0.9f, 0.9f, WHEEL_UP));
    EXPECT_EQ(field->Text(), "30%") << "the wheel beside the field";
}

TEST_F(EditValueTest, ReturnBringsATypedValueWithinTheLimitsAndSelectsTheNumber)
{
    field->Type("250%");
    Send(*field, MouseDown(0.22f, 0.22f));   // the click gives the field the focus
    Send(*field, MouseUp(0.22f, 0.22f));
    posted.clear();
    Send(*field, KeyDown(13, 13));
    EXPECT_EQ(field->Text(), "200%");
    EXPECT_GE(Changes(), 1);
    int caret = 0, anchor = 0;
    field->Selection(caret, anchor);
    EXPECT_EQ(caret, 3) << "the number is selected, the percent sign is not";
    EXPECT_EQ(anchor, 0);
    EXPECT_EQ(PostedCount(EVENT_FOCUS), 1) << "the other fields give up their focus";

    // Without the focus Return does nothing
    field->Type("250%");
    Send(*field, MouseDown(0.9f, 0.9f));
    Send(*field, KeyDown(13, 13));
    EXPECT_EQ(field->Text(), "250%");
}

TEST_F(EditValueTest, ATextThatIsNoFiniteNumberReadsAsTheMinimum)
{
    // The owner reads the value after every typed character: half-typed and hostile texts
    // must give a number it can pass on.
    field->SetMinValue(0.5f);
    struct Case
    {
        Ui::EditValueType type;
        const char* text;
        float value;
    } const cases[] = {
        { Ui::EVT_FLOAT, "nan", 0.5f },
        { Ui::EVT_FLOAT, "inf", 0.5f },
        { Ui::EVT_FLOAT, "-inf", 0.5f },
        { Ui::EVT_FLOAT, "1e99", 0.5f },    // beyond a float
        { Ui::EVT_FLOAT, "-", 0.0f },       // no number yet
        { Ui::EVT_FLOAT, "1e9", 1e9f },     // finite: the owner holds it to its range
        { Ui::EVT_INT, "inf", 0.5f },
        { Ui::EVT_100, "nan%", 0.5f },
        { Ui::EVT_100, "9e38", 0.5f },      // beyond a float, also as a percentage
        { Ui::EVT_100, "3e38", 3e36f },     // a percentage of nearly a float's largest is finite
    };
    for (const Case& c : cases)
    {
        field->SetType(c.type);
        field->Type(c.text);
        const float value = field->GetValue();
        EXPECT_TRUE(std::isfinite(value)) << c.text;
        EXPECT_FLOAT_EQ(value, c.value) << c.text;
    }

    // Return writes the minimum in the field's format
    field->SetType(Ui::EVT_FLOAT);
    field->Type("nan");
    Send(*field, MouseDown(0.22f, 0.22f));
    Send(*field, MouseUp(0.22f, 0.22f));
    Send(*field, KeyDown(13, 13));
    EXPECT_EQ(field->Text(), "0.50");
}

TEST_F(EditValueTest, ATypedDigitPostsTheControlsEventOnce)
{
    field->Type("");
    Send(*field, MouseDown(0.22f, 0.22f));
    Send(*field, MouseUp(0.22f, 0.22f));
    posted.clear();
    Send(*field, KeyDown('5', '5'));
    EXPECT_EQ(field->Text(), "5");
    EXPECT_EQ(Changes(), 1);

    // Disabled, the field takes nothing
    field->ClearState(Ui::STATE_ENABLE);
    Send(*field, KeyDown('6', '6'));
    EXPECT_EQ(field->Text(), "5");
}

TEST_F(EditValueTest, TheArrowsSitRightOfTheField)
{
    f.device.ClearCalls();
    field->Draw();
    int up = 0, down = 0;
    for (const Box& b : BoxesOf("button1.png"))
    {
        if (std::fabs(b.u1 - CellOf(49).uv1.x) < 1e-6f && std::fabs(b.v1 - CellOf(49).uv1.y) < 1e-6f)
        {
            ++up;
            EXPECT_GT(b.y1, 0.225f - 0.002f);
            EXPECT_GT(b.x1, 0.27f);
        }
        if (std::fabs(b.u1 - CellOf(50).uv1.x) < 1e-6f && std::fabs(b.v1 - CellOf(50).uv1.y) < 1e-6f)
        {
            ++down;
            EXPECT_LT(b.y2, 0.225f + 0.002f);
        }
    }
    EXPECT_EQ(up, 1);
    EXPECT_EQ(down, 1);
}
