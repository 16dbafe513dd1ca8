// Check box, label and picture: what a click does, where the box, mark, name and text go, and how
// a picture's texture comes and goes in the engine's cache.
#include "ui/check.h"
#include "ui/image.h"
#include "ui/label.h"

#include "common/image.h"

#include "ui_fixture.h"

using namespace UiTest;

namespace
{

// Drives a check box, a label and a picture with events and reads back what each one posts, draws
// and keeps in the texture cache. Boxes are told apart by their texture, while text is measured by
// TextExtent from the triangles on the recording device. Both see what was drawn since the last
// ClearCalls, so a test clears the device, draws once and then measures. The picture test also
// writes its own small files, since a texture has to exist on disk before Draw can load it.
class CheckLabelImageTest : public UiFixture
{
protected:
    //! The extent of the glyphs drawn since the last ClearCalls
    Box TextExtent()
    {
        // The minima start at the far edge of the screen, so the first glyph lowers them. With no
        // text x1 stays at 1, and a caller can tell by finding x1 greater than x2.
        Box b;
        b.x1 = b.y1 = 1.0f;
        for (const auto& p : f.device.GetDrawnPrimitives())
        {
            // Glyphs come as plain triangles; other primitives, such as the strips of the
            // background, must not widen the extent.
            if (p.type != Gfx::PRIMITIVE_TRIANGLES)
                continue;
            for (const Gfx::Vertex& v : p.vertices)
            {
                b.x1 = std::min(b.x1, v.coord.x);
                b.x2 = std::max(b.x2, v.coord.x);
                b.y1 = std::min(b.y1, v.coord.y);
                b.y2 = std::max(b.y2, v.coord.y);
            }
        }
        return b;
    }
};

} // namespace

TEST_F(CheckLabelImageTest, AClickOnACheckBoxPostsButLeavesTheMarkToTheOwner)
{
    Ui::CCheck check;
    check.Create(Math::Point(0.1f, 0.1f), Math::Point(0.2f, 0.04f), -1, EVENT_INTERFACE_QUIT);
    EXPECT_EQ(check.GetName(), "Quit");
    // The box itself is 0.03 wide and ends at x = 0.13, so 0.25 is well over the name.
    EXPECT_FALSE(Send(check, MouseDown(0.25f, 0.12f))) << "the name beside the box is part of it";
    EXPECT_EQ(PostedCount(EVENT_INTERFACE_QUIT), 1);
    // The owner has to set STATE_CHECK when it handles the event; until then the look does not
    // change.
    EXPECT_FALSE(check.TestState(Ui::STATE_CHECK));
    EXPECT_TRUE(Send(check, MouseDown(0.25f, 0.12f, 8))) << "a right press goes on";
    EXPECT_TRUE(Send(check, MouseUp(0.25f, 0.12f)));
    // Still the one event of the left press: neither the right press nor the release added
    // another.
    EXPECT_EQ(PostedCount(EVENT_INTERFACE_QUIT), 1);
}

TEST_F(CheckLabelImageTest, ACheckBoxDrawsASquareBoxItsMarkAndItsName)
{
    struct Case
    {
        const char* name;
        int set;
        std::vector<int> cells;   // of "button1.png", in order
        bool named;
    } const cases[] = {
        { "unchecked", 0, { 2 }, true },
        { "checked", Ui::STATE_CHECK, { 2, 16 }, true },
        { "highlighted and checked", Ui::STATE_CHECK | Ui::STATE_HIGHLIGHT, { 1, 16 }, true },
        { "dead: the dead box only", Ui::STATE_CHECK | Ui::STATE_DEAD, { 17 }, false },
    };
    for (const Case& c : cases)
    {
        Ui::CCheck check;
        check.Create(Math::Point(0.1f, 0.1f), Math::Point(0.2f, 0.04f), -1, EVENT_INTERFACE_QUIT);
        check.SetState(c.set);
        f.device.ClearCalls();
        check.Draw();
        std::vector<Box> boxes = BoxesOf("button1.png");
        ASSERT_EQ(boxes.size(), c.cells.size()) << c.name;
        // The box takes the control's height and three quarters of it as width, 0.04 * 0.75 =
        // 0.03, which looks square on a 4:3 screen.
        EXPECT_TRUE(BoxIs(boxes[0], 0.1f, 0.1f, 0.03f, 0.04f, CellOf(c.cells[0]))) << c.name;
        if (c.cells.size() > 1)
        {
            // The mark is 0.95 of the box and centred in it, which leaves 0.025 of the size on
            // each side: it starts at x = 0.10075 and is 0.0285 wide.
            EXPECT_TRUE(BoxIs(boxes[1], 0.1f + 0.03f * 0.025f, 0.1f + 0.04f * 0.025f, 0.03f * 0.95f, 0.04f * 0.95f,
                              CellOf(c.cells[1])))
                << c.name;
        }
        // The box is narrower than the control. A width left at 0.03 after drawing would take the
        // name out of the clickable area.
        EXPECT_EQ(check.GetDim().x, 0.2f) << c.name << ": drawing keeps the control's size";
        Box text = TextExtent();
        // The name starts at 0.1 + 0.04 / 0.9, about 0.144, just right of the box.
        if (c.named)
            EXPECT_NEAR(text.x1, 0.1f + 0.04f / 0.9f, 0.004f) << c.name;
        else
            EXPECT_GT(text.x1, text.x2) << c.name << ": no text";
    }
}

TEST_F(CheckLabelImageTest, ALabelIgnoresEventsAndAlignsItsText)
{
    Ui::CLabel label;
    label.Create(Math::Point(0.2f, 0.3f), Math::Point(0.4f, 0.05f), -1, EVENT_NULL);
    label.SetName("Label");
    // The mouse events fall inside the label, and the frame of 3 s is longer than the two seconds
    // between sparkles.
    for (const Event& e : { MouseMove(0.3f, 0.32f), MouseDown(0.3f, 0.32f), MouseUp(0.3f, 0.32f), Frame(3.0f) })
        EXPECT_TRUE(Send(label, e));
    // The exact state is compared, so a highlight or press bit set by the events would show.
    EXPECT_EQ(label.GetState(), Ui::STATE_ENABLE | Ui::STATE_VISIBLE | Ui::STATE_GLINT);

    const float width = f.engine.GetText()->GetStringWidth("Label", Gfx::FONT_SANS, 12.0f);
    struct Case
    {
        Gfx::TextAlign align;
        // The label runs from 0.2 to 0.6: centred text starts half its width before 0.4,
        // right-aligned text its full width before 0.6.
        float left;
    } const cases[] = {
        { Gfx::TEXT_ALIGN_LEFT, 0.2f },
        { Gfx::TEXT_ALIGN_CENTER, 0.4f - width / 2 },
        { Gfx::TEXT_ALIGN_RIGHT, 0.6f - width },
    };
    for (const Case& c : cases)
    {
        label.SetTextAlign(c.align);
        f.device.ClearCalls();
        label.Draw();
        EXPECT_TRUE(DrawnBoxes().empty()) << "no background";
        Box text = TextExtent();
        EXPECT_NEAR(text.x1, c.left, 0.004f) << c.align;
        EXPECT_NEAR(text.x2, c.left + width, 0.004f) << c.align;
        EXPECT_GE(text.y1, 0.325f - 0.002f) << "the text's line starts at the middle of the label";
    }
}

TEST_F(CheckLabelImageTest, APicturesTextureIsLoadedWhenDrawnAndLeavesWithItsName)
{
    boost::filesystem::path textures = f.AddDataFolder() / "textures";
    for (const char* name : { "save1.png", "save2.png" })
        ASSERT_TRUE(CImage(Math::IntPoint(8, 8)).SavePNG((textures / name).string()));

    // Held by pointer so that the test can destroy the picture and look at the cache afterwards.
    std::unique_ptr<Ui::CImage> picture(new Ui::CImage());
    picture->Create(Math::Point(0.1f, 0.1f), Math::Point(0.3f, 0.2f), 0, EVENT_NULL);

    // Icon 0 and no picture: only the frame
    f.device.ClearCalls();
    picture->Draw();
    std::vector<Drawn> drawn = DrawnBoxes();
    ASSERT_EQ(drawn.size(), 3u) << "a nine-slice frame of three strips";
    EXPECT_EQ(drawn[0].texture, TextureId("button2.png"));

    picture->SetFilenameImage("save1.png");
    EXPECT_STREQ(picture->GetFilenameImage(), "save1.png");
    f.device.ClearCalls();
    picture->Draw();
    std::vector<Box> shown = BoxesOf("save1.png");
    ASSERT_EQ(shown.size(), 1u);
    // The picture fills the frame less 5/640 and 5/480 on each side, which leaves 0.284375 by
    // about 0.1792, and shows the whole texture.
    EXPECT_TRUE(BoxIs(shown[0], 0.1078125f, 0.110416667f, 0.3f - 0.015625f, 0.2f - 0.020833334f, Math::Point(0, 0),
                      Math::Point(1, 1)));

    auto live = [&](unsigned int id) { return f.device.GetLiveTextures().count(id) == 1; };
    // The id is taken while the texture is loaded, to ask the device about it once the name has
    // been set again.
    unsigned int first = TextureId("save1.png");
    picture->SetFilenameImage("save1.png");
    // Checked before the next Draw, because drawing loads the file again. This is how a file
    // rewritten under the same name gets shown.
    EXPECT_FALSE(live(first)) << "the same name again leaves the cache too";
    picture->Draw();
    unsigned int reloaded = TextureId("save1.png");
    EXPECT_TRUE(live(reloaded));
    picture->SetFilenameImage("save2.png");
    EXPECT_FALSE(live(reloaded));
    picture->Draw();
    unsigned int second = TextureId("save2.png");
    picture.reset();
    EXPECT_FALSE(live(second)) << "the picture's texture goes with the control";
}

// The name's room is 99 bytes; a longer name is cut between two characters, never inside one.
TEST_F(CheckLabelImageTest, ALongPictureNameIsCutBetweenCharacters)
{
    Ui::CImage picture;
    picture.Create(Math::Point(0.1f, 0.1f), Math::Point(0.3f, 0.2f), 1, EVENT_NULL);
    // The letter's two bytes are the 99th and 100th. Keeping 99 bytes would leave half a letter,
    // so the cut falls back to 98.
    std::string name(98, 'a');
    name += "\xC3\xA9.png";   // the two bytes of an accented letter straddle byte 99
    picture.SetFilenameImage(name.c_str());
    EXPECT_EQ(std::string(picture.GetFilenameImage()), std::string(98, 'a'));
    // With single-byte characters the cut can use the full room, and 99 of the 120 stay.
    picture.SetFilenameImage(std::string(120, 'b').c_str());
    EXPECT_EQ(std::string(picture.GetFilenameImage()), std::string(99, 'b'));
}
