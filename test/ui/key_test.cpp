// The key-binding control against the mission controller's binding table: arming, refused keys,
// what a new key takes from the other slots, and what the box shows.
#include "ui/key.h"

#include "sound/sound.h"

#include "ui_fixture.h"

#include <SDL/SDL_keysym.h>

#include <memory>

using namespace UiTest;

namespace
{

//! Keeps the sounds the controls play where the player listens, and those placed in the world
class SoundRecorder : public CSoundInterface
{
public:
    // Only notes the number of the sound; nothing is heard. The fixed 1 is returned for every
    // sound.
    int Play(Sound sound, float, float, bool) override
    {
        played.push_back(static_cast<int>(sound));
        return 1;
    }
    int Play(Sound sound, const Math::Vector&, float, float, bool) override
    {
        placed.push_back(static_cast<int>(sound));
        return 1;
    }
    // In order of playing. A test that checks one key press clears it first.
    std::vector<int> played;
    std::vector<int> placed;   // beyond earshot of a listener far from the world's origin
};

// Unsigned like the fields of InputBinding, so the comparisons below do not mix signs.
const unsigned int NONE = KEY_INVALID;

// Holds one control outside any container, so events go straight to it, while the keys it takes
// away are looked up in f.main's binding table. The control keeps its own binding apart from that
// table, and a test has to set both.
class KeyTest : public UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // The application only borrows the recorder, which belongs to this fixture.
        f.app.m_sound = &sound;
        key.reset(new Ui::CKey());
        // Covers x 0.1 to 0.7 and y 0.5 to 0.54; the presses at (0.2, 0.52) fall inside.
        key->Create(Math::Point(0.1f, 0.5f), Math::Point(0.6f, 0.04f), 0, EVENT_INTERFACE_KLEFT);
        // A small table of its own in the first slots; the others hold no key
        for (int slot = 0; slot < INPUT_SLOT_MAX; ++slot)
            f.main->SetInputBinding(static_cast<InputSlot>(slot), InputBinding());
    }

    // The control goes while its sound output is still set, then the application lets go of the
    // recorder before this fixture destroys it.
    void TearDown() override
    {
        key.reset();
        f.app.m_sound = nullptr;
    }

    // Replaces the whole binding of the slot, so NONE clears a key left there earlier.
    void Bind(InputSlot slot, unsigned int primary, unsigned int secondary)
    {
        InputBinding binding;
        binding.primary = primary;
        binding.secondary = secondary;
        f.main->SetInputBinding(slot, binding);
    }

    //! Arms the control and presses the key; true when the key press was consumed
    bool Capture(int keyCode)
    {
        Send(*key, MouseDown(0.2f, 0.52f));
        // The release comes before the key and leaves the control armed.
        Send(*key, MouseUp(0.2f, 0.52f));
        // Send gives false for a consumed event, hence the negation.
        return !Send(*key, KeyDown(keyCode));
    }

    SoundRecorder sound;
    // Declared after the recorder, so it would be destroyed before it even without TearDown.
    std::unique_ptr<Ui::CKey> key;
};

} // namespace

TEST_F(KeyTest, ANewKeyIsTakenFromTheOtherSlotsLeavingTheirOtherKeys)
{
    struct Slot
    {
        unsigned int primary, secondary;
    };
    // One row is a key press with the bindings before and after it. In the second row UP holds k
    // and w and the control a: pressing k leaves UP with w alone as its primary, and the control
    // with k, its old a becoming the secondary.
    struct Case
    {
        const char* name;
        Slot before;      // slot INPUT_SLOT_UP
        Slot control;     // the control's own keys
        int pressed;
        Slot after;
        Slot controlAfter;
    } const cases[] = {
        { "an unused key: the old primary becomes the secondary", { SDLK_w, NONE }, { SDLK_a, NONE }, SDLK_k,
          { SDLK_w, NONE }, { SDLK_k, SDLK_a } },
        { "another slot's primary: its secondary moves up", { SDLK_k, SDLK_w }, { SDLK_a, NONE }, SDLK_k,
          { SDLK_w, NONE }, { SDLK_k, SDLK_a } },
        { "another slot's secondary: its primary stays", { SDLK_w, SDLK_k }, { SDLK_a, NONE }, SDLK_k,
          { SDLK_w, NONE }, { SDLK_k, SDLK_a } },
        { "a lone secondary elsewhere is taken too: no key is bound twice", { NONE, SDLK_k }, { SDLK_a, NONE },
          SDLK_k, { NONE, NONE }, { SDLK_k, SDLK_a } },
        { "a lone secondary of an untouched slot moves up", { NONE, SDLK_w }, { SDLK_a, NONE }, SDLK_k,
          { SDLK_w, NONE }, { SDLK_k, SDLK_a } },
        { "its own primary again: the secondary goes", { SDLK_w, NONE }, { SDLK_a, SDLK_b }, SDLK_a,
          { SDLK_w, NONE }, { SDLK_a, NONE } },
        { "its own secondary: it becomes the only key", { SDLK_w, NONE }, { SDLK_a, SDLK_b }, SDLK_b,
          { SDLK_w, NONE }, { SDLK_b, NONE } },
    };
    for (const Case& c : cases)
    {
        // Both slots are written anew in each round, so no case depends on the result of the one
        // before.
        Bind(INPUT_SLOT_UP, c.before.primary, c.before.secondary);
        Bind(INPUT_SLOT_LEFT, c.control.primary, c.control.secondary);
        InputBinding own;
        own.primary = c.control.primary;
        own.secondary = c.control.secondary;
        // The control works from its own copy; binding the slot in the table alone would leave the
        // keys of the last case in it.
        key->SetBinding(own);
        posted.clear();

        EXPECT_TRUE(Capture(c.pressed)) << c.name;

        const InputBinding& up = f.main->GetInputBinding(INPUT_SLOT_UP);
        EXPECT_EQ(up.primary, c.after.primary) << c.name;
        EXPECT_EQ(up.secondary, c.after.secondary) << c.name;
        // The new key is found only in the control at this point. The posted event tells the owner
        // to fetch it from here.
        EXPECT_EQ(key->GetBinding().primary, c.controlAfter.primary) << c.name;
        EXPECT_EQ(key->GetBinding().secondary, c.controlAfter.secondary) << c.name;
        EXPECT_EQ(PostedCount(EVENT_INTERFACE_KLEFT), 1) << c.name;

        // No slot holds the key but the one its owner writes back
        for (int slot = 0; slot < INPUT_SLOT_MAX; ++slot)
        {
            const InputBinding& b = f.main->GetInputBinding(static_cast<InputSlot>(slot));
            // The control's own slot is checked as well. In the last two cases it held the pressed
            // key before, and it must have lost it too.
            EXPECT_NE(b.primary, static_cast<unsigned int>(c.pressed)) << c.name << ", slot " << slot;
            EXPECT_NE(b.secondary, static_cast<unsigned int>(c.pressed)) << c.name << ", slot " << slot;
        }
    }
    // Seven zeros, one for each case and gathered over the whole loop; a new case in the table
    // needs the count raised.
    EXPECT_EQ(sound.played, std::vector<int>(7, 0)) << "a taken key plays the silent sound 0";
}

TEST_F(KeyTest, PrintScreenAndPauseAreRefusedWithASound)
{
    // Pause is put in another slot directly, so a refusal that still took the key away from its
    // holder would show below.
    Bind(INPUT_SLOT_UP, SDLK_PAUSE, NONE);
    for (int refused : { SDLK_PAUSE, SDLK_PRINT })
    {
        sound.played.clear();
        // A refused key is consumed all the same; only the binding stays as it was.
        EXPECT_TRUE(Capture(refused)) << refused;
        // The braces make a list of the single sound 22; parentheses would make 22 zeros.
        EXPECT_EQ(sound.played, std::vector<int>{ 22 }) << refused;
        EXPECT_TRUE(sound.placed.empty()) << refused;
        EXPECT_EQ(key->GetBinding().primary, NONE) << refused;
        EXPECT_EQ(f.main->GetInputBinding(INPUT_SLOT_UP).primary, static_cast<unsigned int>(SDLK_PAUSE)) << refused;
        // The refusal disarmed the control: the next key goes by
        EXPECT_TRUE(Send(*key, KeyDown(SDLK_k)));
        EXPECT_EQ(key->GetBinding().primary, NONE) << refused;
    }
    // Never cleared in the loop, so this covers both refused keys and the k sent after each.
    EXPECT_TRUE(posted.empty());
}

TEST_F(KeyTest, OnlyAPressOnTheControlArmsIt)
{
    EXPECT_TRUE(Send(*key, MouseDown(0.2f, 0.52f))) << "the arming press is not consumed";
    // The point is outside the control, whose right edge is at 0.7.
    Send(*key, MouseDown(0.9f, 0.9f));
    EXPECT_TRUE(Send(*key, KeyDown(SDLK_k))) << "a press beside it disarmed it";
    Send(*key, MouseDown(0.2f, 0.52f));
    // The last argument stands for a button other than the default one of MouseDown.
    Send(*key, MouseDown(0.9f, 0.9f, 8));
    EXPECT_FALSE(Send(*key, KeyDown(SDLK_k))) << "another button does not disarm it";
    EXPECT_EQ(key->GetBinding().primary, static_cast<unsigned int>(SDLK_k));
    // Taking k disarmed the control, so j goes by without a new press.
    EXPECT_TRUE(Send(*key, KeyDown(SDLK_j))) << "one key per arming";
}

TEST_F(KeyTest, TheBoxShowsTheStateAndBothKeyNames)
{
    EXPECT_EQ(key->GetName(), "Turn left") << "named by its event text, the rest its tooltip";
    EXPECT_EQ(Ui::GetKeyName(NONE), "");

    // Draws the control afresh and gives its first button box. Without one it fails the check and
    // returns an empty box instead of reading past the end.
    auto background = [&]() {
        f.device.ClearCalls();
        key->Draw();
        std::vector<Box> boxes = BoxesOf("button1.png");
        EXPECT_FALSE(boxes.empty());
        return boxes.empty() ? Box() : boxes[0];
    };
    // Measures the text of the drawing made by the last call of background, so that has to come
    // first. Only vertices left of 0.4125, the right edge of the box, count; the label beside it
    // is left out.
    auto keyText = [&]() {
        Box b;
        // Starts at the far right, so that with no glyph in the box x1 stays greater than x2, the
        // sign of no text.
        b.x1 = 1.0f;
        for (const auto& p : f.device.GetDrawnPrimitives())
            if (p.type == Gfx::PRIMITIVE_TRIANGLES)
                for (const Gfx::Vertex& v : p.vertices)
                    if (v.coord.x < 0.1f + 0.3125f)
                    {
                        b.x1 = std::min(b.x1, v.coord.x);
                        b.x2 = std::max(b.x2, v.coord.x);
                    }
        return b;
    };

    key->SetBinding(InputBinding());
    EXPECT_TRUE(BoxIs(background(), 0.1f, 0.5f, 0.3125f, 0.04f, CellOf(3))) << "both keys unset";
    EXPECT_GT(keyText().x1, keyText().x2) << "and no key text";

    InputBinding both;
    both.primary = SDLK_a;
    both.secondary = SDLK_b;
    key->SetBinding(both);
    EXPECT_TRUE(BoxIs(background(), 0.1f, 0.5f, 0.3125f, 0.04f, CellOf(2)));
    Box text = keyText();
    // Key names come from the window library (its own words for unknown keys without a window)
    const std::string shown = Ui::GetKeyName(SDLK_a) + " or " + Ui::GetKeyName(SDLK_b);
    const float width = f.engine.GetText()->GetStringWidth(shown, Gfx::FONT_SANS, 12.0f);
    EXPECT_NEAR(text.x2 - text.x1, width, 0.004f);
    // The box is 0.3125 wide and starts at 0.1, which puts its middle at 0.25625.
    EXPECT_NEAR((text.x1 + text.x2) / 2, 0.1f + 0.15625f, 0.004f) << "centred in the box";

    Send(*key, MouseDown(0.2f, 0.52f));
    Send(*key, MouseUp(0.2f, 0.52f));
    // The release has already come, so the armed look lasts until a key or a press elsewhere.
    EXPECT_TRUE(BoxIs(background(), 0.1f, 0.5f, 0.3125f, 0.04f, CellOf(23))) << "armed";
}
