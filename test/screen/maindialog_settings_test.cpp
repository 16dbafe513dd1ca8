// The player's settings: every key stored and read back, what hostile values in the file do,
// the key bindings' text, the settings pages' boxes, fields and presets, the video modes of the
// display page and the key bindings page.
#include "menu_fixture.h"

#include "app/backend.h"
#include "common/profile.h"
#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "sound/oalsound/alsound.h"
#include "ui/check.h"
#include "ui/editvalue.h"
#include "ui/key.h"
#include "ui/list.h"
#include "ui/scroll.h"
#include "ui/slider.h"

#include "support/null_audio.h"

#include <SDL_keysym.h>

#include <cmath>
#include <functional>

// Found by argument lookup beside the binding, in this file only
static bool operator==(const InputBinding& a, const InputBinding& b)
{
    // The order counts: {1, 2} and {2, 1} are different bindings.
    return a.primary == b.primary && a.secondary == b.secondary;
}

// Lets a failed comparison print a binding as {40, 200} instead of its raw bytes.
static std::ostream& operator<<(std::ostream& out, const InputBinding& b)
{
    return out << "{" << b.primary << ", " << b.secondary << "}";
}

namespace
{

using namespace MenuTest;

// The names of the two sections of the settings file that these tests read and write.
const char* const SETUP = "Setup";
const char* const DIRECTORY = "Directory";

// A setting lives in three places: as text in the profile, as a value in the engine, sound, dialog
// or main object, and as a control on a page. Store and Stored touch only the text. SetupRecall
// carries the text to the values and SetupMemorize carries the values back, so a test must call
// the right one between changing one side and reading the other.
class SettingsTest : public MenuFixture
{
protected:
    void TearDown() override
    {
        // The application holds only a plain pointer to the sound, so the base fixture is taken
        // down before the sound is freed.
        MenuFixture::TearDown();
        alsound.reset();
    }

    CProfile* Settings() { return CProfile::GetInstancePointer(); }

    void Store(const char* section, const char* key, const std::string& text)
    {
        // Nothing is applied yet: the setting changes only at the next SetupRecall.
        Settings()->SetLocalProfileString(section, key, text);
    }

    std::string Stored(const char* section, const char* key)
    {
        // The marker differs from an empty text, so a key that was not found can be told from one
        // stored empty.
        std::string text = "(absent)";
        Settings()->GetLocalProfileString(section, key, text);
        return text;
    }

    //! The sound of the program, on the null driver: it keeps the volumes within its range
    void UseRealSound()
    {
        // The fixture keeps ownership and the application gets the bare pointer. Call this before
        // a test reads or sets volumes, as they are kept in this object.
        alsound.reset(new ALSound());
        ASSERT_TRUE(alsound->Create());
        f.app.m_sound = alsound.get();
    }

    //! A press and release of the left button at the middle of a control of the page
    void ClickOn(EventType type)
    {
        Ui::CControl* control = Control(type);
        ASSERT_NE(control, nullptr) << type;
        // Click names a control, but a control that takes the focus needs a real position. The
        // middle is the corner plus half the size: a position of 0.2 and a width of 0.1 give 0.25.
        const Math::Point at(control->GetPos().x + control->GetDim().x / 2.0f,
                             control->GetPos().y + control->GetDim().y / 2.0f);
        // The press must come before the release, both at the same point, to count as one click.
        for (EventType kind : { EVENT_MOUSE_BUTTON_DOWN, EVENT_MOUSE_BUTTON_UP })
        {
            Event click(kind);
            click.mousePos = at;
            click.mouseButton.button = Ui::MOUSE_BUTTON_LEFT;
            Send(click);
        }
    }

    bool Checked(EventType box)
    {
        Ui::CControl* control = Control(box);
        // A box that is not on the page reads as unchecked.
        return control != nullptr && control->TestState(Ui::STATE_CHECK);
    }

    Gfx::CEngine& engine() { return f.engine; }

    std::unique_ptr<ALSound> alsound;
};

// The settings file ----------------------------------------------------------------------------

TEST_F(SettingsTest, EveryKeyIsAppliedAndWrittenBackAsItWasStored)
{
    // Needed for the two volumes, which are applied to the sound and read back from it.
    UseRealSound();
    std::string keyMap;
    // Slot n gets the keys 40+n and 200+n, with two blanks after each pair, so slot 0 is "40 200
    // ". Slot 3 has 1323 as its second key, the number that stands for no key. The text must come
    // back character for character, the blanks included.
    for (int slot = 0; slot < INPUT_SLOT_MAX; ++slot)
        keyMap += std::to_string(40 + slot) + " " + (slot == 3 ? "1323" : std::to_string(200 + slot)) + "  ";
    const std::string saves = (root / "saves").string();
    const std::string files = (root / "program files").string();
    // Every value differs from its default, so a key that is not read or not written shows.
    const struct
    {
        const char* section;
        const char* key;
        // A string of its own rather than a pointer, as some of the texts are built above.
        std::string text;
    } keys[] = {
        { DIRECTORY, "scene", "mylevels" },   { DIRECTORY, "savegame", saves },    { DIRECTORY, "public", "mine" },
        { DIRECTORY, "user", "mymods" },      { DIRECTORY, "files", files },       { SETUP, "Tooltips", "0" },
        { SETUP, "InterfaceGlint", "0" },     { SETUP, "InterfaceRain", "0" },     { SETUP, "Soluce4", "0" },
        { SETUP, "Movies", "0" },             { SETUP, "NiceReset", "0" },         { SETUP, "HimselfDamage", "0" },
        { SETUP, "CameraScroll", "0" },       { SETUP, "CameraInvertX", "1" },     { SETUP, "CameraInvertY", "1" },
        { SETUP, "InterfaceEffect", "0" },    { SETUP, "GroundShadow", "0" },      { SETUP, "GroundSpot", "0" },
        { SETUP, "ObjectDirty", "0" },        { SETUP, "FogMode", "0" },           { SETUP, "LensMode", "0" },
        { SETUP, "SkyMode", "0" },            { SETUP, "PlanetMode", "0" },        { SETUP, "LightMode", "0" },
        { SETUP, "ParticleDensity", "0.5" },  { SETUP, "ClippingDistance", "1.5" }, { SETUP, "ObjectDetail", "0.25" },
        { SETUP, "GadgetQuantity", "0.75" },  { SETUP, "TextureQuality", "2" },    { SETUP, "TotoMode", "0" },
        { SETUP, "AudioVolume", "40" },       { SETUP, "MusicVolume", "60" },      { SETUP, "EditIndentMode", "0" },
        { SETUP, "EditIndentValue", "2" },    { SETUP, "Fullscreen", "1" },        { SETUP, "KeyMap", keyMap },
        { SETUP, "DeleteGamer", "0" },
    };
    for (const auto& key : keys)
        Store(key.section, key.key, key.text);
    // One call applies the whole table, so no key may depend on being read alone.
    dialog->SetupRecall();

    // Applied where the game reads them
    EXPECT_EQ(dialog->GetSavegameDir(), saves);
    EXPECT_EQ(dialog->GetPublicDir(), "mine");
    EXPECT_EQ(dialog->GetFilesDir(), files);
    EXPECT_FALSE(dialog->GetTooltip());
    EXPECT_FALSE(dialog->GetGlint());
    EXPECT_FALSE(dialog->GetSoluce4());
    EXPECT_FALSE(dialog->GetMovies());
    EXPECT_FALSE(dialog->GetNiceReset());
    EXPECT_FALSE(dialog->GetHimselfDamage());
    EXPECT_FALSE(engine().GetShadow());
    EXPECT_FALSE(engine().GetLightMode());
    EXPECT_FLOAT_EQ(engine().GetClippingDistance(), 1.5f);
    EXPECT_EQ(engine().GetTextureQuality(), 2);
    EXPECT_FALSE(engine().GetTotoMode());
    EXPECT_EQ(engine().GetEditIndentValue(), 2);
    EXPECT_EQ(alsound->GetAudioVolume(), 40);
    EXPECT_EQ(alsound->GetMusicVolume(), 60);
    EXPECT_EQ(f.main->GetInputBinding(INPUT_SLOT_LEFT), (InputBinding{ 40, 200 }));
    // 43 is 40+3, and the stored 1323 is read as no key.
    EXPECT_EQ(f.main->GetInputBinding(INPUT_SLOT_DOWN), (InputBinding{ 43, KEY_INVALID }));
    // This slot is number 23, hence 63 and 223.
    EXPECT_EQ(f.main->GetInputBinding(INPUT_SLOT_TESK), (InputBinding{ 63, 223 }));
    // The pointer's shape at the left edge shows whether the camera scrolls there. The camera type
    // is set first, so the answer does not depend on the one in use.
    f.main->GetCamera()->SetType(Gfx::CAM_TYPE_BACK);
    EXPECT_EQ(f.main->GetCamera()->GetMouseDef(Math::Point(0.0f, 0.5f)), Gfx::ENGINE_MOUSE_NORM)
        << "no scrolling at the edge of the screen";
    f.main->ChangePhase(PHASE_NAME);
    // DeleteGamer is 0, so the players' page is built without its delete button.
    EXPECT_EQ(Control(EVENT_INTERFACE_NDELETE), nullptr);

    // Written back: each key is overwritten first, so only what is written counts.
    for (const auto& key : keys)
        Store(key.section, key.key, "overwritten");
    dialog->SetupMemorize();
    // The text is compared, not the number, so a value must also be written in the form it was
    // read: "0.5", not "0.50".
    for (const auto& key : keys)
        EXPECT_EQ(Stored(key.section, key.key), key.text) << key.key;
}

// Each row stores one bad text, lets it be read and written again, and looks at what was written.
// The rows are not undone, so a row that keeps the setting is compared with the value just before
// it, not with the default.
TEST_F(SettingsTest, HostileValuesKeepTheSettingOrAreHeldToItsRange)
{
    UseRealSound();
    const struct
    {
        const char* section;
        const char* key;
        const char* stored;
        const char* becomes;   // null: the value before is kept
    } rows[] = {
        // An empty folder would name the file system's root.
        { DIRECTORY, "savegame", "", nullptr },
        { DIRECTORY, "public", "", nullptr },
        { DIRECTORY, "files", "", nullptr },
        { DIRECTORY, "scene", "", nullptr },
        { DIRECTORY, "user", "", nullptr },
        // No number, or none a float holds
        { SETUP, "ParticleDensity", "nan", nullptr },
        { SETUP, "ParticleDensity", "inf", nullptr },
        { SETUP, "ClippingDistance", "-inf", nullptr },
        { SETUP, "ObjectDetail", "1e99", nullptr },
        { SETUP, "GadgetQuantity", "", nullptr },
        { SETUP, "Tooltips", "", nullptr },
        { SETUP, "TextureQuality", "2.7", nullptr },
        { SETUP, "EditIndentValue", "99999999999", nullptr },
        { SETUP, "MusicVolume", "nan", nullptr },
        // Held to the setting's range
        { SETUP, "ParticleDensity", "-5", "0" },
        { SETUP, "ParticleDensity", "7", "2" },
        { SETUP, "ClippingDistance", "0", "0.5" },
        { SETUP, "TextureQuality", "99", "2" },
        { SETUP, "TextureQuality", "-4", "0" },
        { SETUP, "EditIndentValue", "1000000000", "8" },
        { SETUP, "EditIndentValue", "-3", "1" },
        { SETUP, "EditIndentValue", "0", "1" },
        { SETUP, "AudioVolume", "500", "100" },
        { SETUP, "AudioVolume", "-20", "0" },
        { SETUP, "MusicVolume", "1000", "100" },
        // Flags
        { SETUP, "InterfaceGlint", "7", "1" },
        { SETUP, "Fullscreen", "2", "0" },
        { SETUP, "Fullscreen", "1", "1" },
    };
    for (const auto& row : rows)
    {
        // Writes the current value first, so that "before" is what the program itself holds and
        // not a text left in the profile by an earlier row.
        dialog->SetupMemorize();
        const std::string before = Stored(row.section, row.key);
        Store(row.section, row.key, row.stored);
        dialog->SetupRecall();
        // Without this second write, Stored would return the bad text itself. An AudioVolume of
        // "500", for example, is read, held to 100 and written as "100".
        dialog->SetupMemorize();
        // Flags differ in how they read a number: InterfaceGlint takes 7 as on, while Fullscreen
        // is on only for 1, so 2 gives 0.
        EXPECT_EQ(Stored(row.section, row.key), row.becomes != nullptr ? row.becomes : before)
            << row.key << " = \"" << row.stored << "\"";
    }
    // After all the rows the folders are still those from before the empty texts.
    EXPECT_EQ(dialog->GetSavegameDir(), savegame.string());
    EXPECT_EQ(dialog->GetPublicDir(), "program");
    EXPECT_FALSE(dialog->GetFilesDir().empty());
    EXPECT_TRUE(std::isfinite(engine().GetParticleDensity()));
}

// The text is a flat row of numbers, two for each slot in slot order. A text that is present
// replaces all the bindings, so slots it does not reach end up without keys; only a missing text
// leaves the defaults.
TEST_F(SettingsTest, TheKeyMapTextBindsEverySlot)
{
    // Copied before a text is applied, as the expectation for the case without a KeyMap.
    std::vector<InputBinding> defaults;
    for (int slot = 0; slot < INPUT_SLOT_MAX; ++slot)
        defaults.push_back(f.main->GetInputBinding(static_cast<InputSlot>(slot)));
    const InputBinding none{ KEY_INVALID, KEY_INVALID };

    const struct
    {
        const char* name;
        // The null case has to stay first: once a later case has stored a KeyMap, the key is there
        // for the rest of the test.
        const char* text;                    // null: no key in the file
        // Compare two ways a number can fail. The "x" ends the reading, so the slots after it stay
        // empty. The too large 1400 only empties its own place, and the 300 after it is still the
        // second key of slot 1.
        std::vector<InputBinding> leading;   // the first slots; every later slot has no key
    } cases[] = {
        { "absent: the controller's defaults", nullptr, defaults },
        { "ten numbers: five slots", "1 2 3 4 5 6 7 8 9 10", { { 1, 2 }, { 3, 4 }, { 5, 6 }, { 7, 8 }, { 9, 10 } } },
        { "an odd count", "276 97 275", { { 276, 97 }, { 275, KEY_INVALID } } },
        { "empty", "", {} },
        { "an item that is no number ends the keys", "276 97 x 5 6 7", { { 276, 97 }, none } },
        { "a negative number is no number", "-5 97", {} },
        { "a number beyond every key code", "276 99999999999 1400 300", { { 276, KEY_INVALID }, { KEY_INVALID, 300 } } },
    };
    for (const auto& c : cases)
    {
        // Each case starts from full bindings, so an empty slot was emptied by the text and not by
        // the case before.
        f.main->SetDefaultInputBindings();
        if (c.text != nullptr)
            Store(SETUP, "KeyMap", c.text);
        dialog->SetupRecall();
        for (int slot = 0; slot < INPUT_SLOT_MAX; ++slot)
        {
            // Slots past the listed ones are expected empty. With "276 97 275", slot 0 has two
            // keys, slot 1 has 275 alone, and the others have none.
            const InputBinding expected = slot < static_cast<int>(c.leading.size()) ? c.leading[slot] : none;
            EXPECT_EQ(f.main->GetInputBinding(static_cast<InputSlot>(slot)), expected) << c.name << ", slot " << slot;
        }
    }

    // Written back: each slot's two keys, and two blanks after every slot
    f.main->SetDefaultInputBindings();
    // A slot with one key shows how the missing one is written: as 1323, not left out, since a gap
    // would shift the numbers after it.
    f.main->SetInputBinding(INPUT_SLOT_LEFT, InputBinding{ 97, KEY_INVALID });
    dialog->SetupMemorize();
    const std::string text = Stored(SETUP, "KeyMap");
    // Eighteen characters are exactly the first two slots: "97 1323  " and "275 100  ", nine each.
    EXPECT_EQ(text.substr(0, 18), "97 1323  275 100  ");
    EXPECT_EQ(text.substr(text.size() - 10), "284 1323  ") << "the Tesk help key, the last slot";
}

TEST_F(SettingsTest, AFreshFileListsTheKeysInTheirOrder)
{
    dialog->SetupMemorize();
    // SetupMemorize alone fills the profile; the file read below exists in its new form only after
    // this save.
    ASSERT_TRUE(Settings()->SaveCurrentDirectory());
    std::istringstream file(Read(home->settings));
    std::vector<std::string> setup;
    std::vector<std::string> directory;
    std::vector<std::string>* section = nullptr;
    // A section's header chooses the list that the following keys go to, and an unknown section
    // sets it to null so that its keys are skipped. From a line such as "Tooltips=1" only the part
    // before the sign is kept.
    for (std::string line; std::getline(file, line);)
    {
        if (line == "[Setup]")
            section = &setup;
        else if (line == "[Directory]")
            section = &directory;
        else if (!line.empty() && line[0] == '[')
            section = nullptr;
        else if (section != nullptr && line.find('=') != std::string::npos)
            section->push_back(line.substr(0, line.find('=')));
    }
    // Vectors are compared, so the order and the absence of further keys both count.
    EXPECT_EQ(directory, (std::vector<std::string>{ "scene", "savegame", "public", "user", "files" }));
    // "Resolution" is the display page's choice: none has been made.
    EXPECT_EQ(setup, (std::vector<std::string>{
                         "Tooltips", "InterfaceGlint", "InterfaceRain", "Soluce4", "Movies", "NiceReset",
                         "HimselfDamage", "CameraScroll", "CameraInvertX", "CameraInvertY", "InterfaceEffect",
                         "GroundShadow", "GroundSpot", "ObjectDirty", "FogMode", "LensMode", "SkyMode", "PlanetMode",
                         "LightMode", "ParticleDensity", "ClippingDistance", "ObjectDetail", "GadgetQuantity",
                         "TextureQuality", "TotoMode", "AudioVolume", "MusicVolume", "EditIndentMode",
                         "EditIndentValue", "Fullscreen", "KeyMap", "DeleteGamer" }));
}

TEST_F(SettingsTest, TheLastPlayerIsFoundInTheSavegameFolderOfTheSettings)
{
    const fs::path saves = root / "saves";
    fs::create_directories(saves / "Alice");
    Write(saves / "Alice" / "face.gam", "Head face=2\n");
    // Both texts must be stored before the main object is built, since its constructor is what
    // reads them.
    Store(DIRECTORY, "savegame", saves.string());
    Store("Gamer", "LastName", "Alice");
    // Two steps, so the old object is gone before the new one is built; a single reset would
    // create the second while the first still existed.
    f.main.reset();
    f.main.reset(new CRobotMain(&f.app, true));  // as at start, with a settings file
    EXPECT_STREQ(f.main->GetGamerName(), "Alice");
    // The folder must come from the stored setting and not from the fixture's own savegame folder,
    // where this player does not exist.
    EXPECT_EQ(f.main->GetGamerDir(), saves.string() + "/Alice");
}

// The settings pages ---------------------------------------------------------------------------

TEST_F(SettingsTest, TheInGamePagesLeaveOutWhatOnlyAMissionsStartApplies)
{
    // The pages come in pairs, the one ending in "s" being shown during a game. A row with true on
    // the first page and false on the second marks a control left out there: EDITMODE is on SETUPp
    // but not on SETUPps.
    const struct
    {
        Phase page;
        EventType control;
        bool shown;
    } cases[] = {
        { PHASE_SETUPg, EVENT_INTERFACE_GROUND, true },    { PHASE_SETUPgs, EVENT_INTERFACE_GROUND, false },
        { PHASE_SETUPg, EVENT_INTERFACE_LIGHT, true },     { PHASE_SETUPgs, EVENT_INTERFACE_LIGHT, false },
        { PHASE_SETUPg, EVENT_INTERFACE_GADGET, true },    { PHASE_SETUPgs, EVENT_INTERFACE_GADGET, false },
        { PHASE_SETUPgs, EVENT_INTERFACE_SHADOW, true },   { PHASE_SETUPgs, EVENT_INTERFACE_TEXTURE, true },
        { PHASE_SETUPp, EVENT_INTERFACE_EDITMODE, true },  { PHASE_SETUPps, EVENT_INTERFACE_EDITMODE, false },
        { PHASE_SETUPps, EVENT_INTERFACE_EDITVALUE, true }, { PHASE_SETUPcs, EVENT_INTERFACE_KDEF, true },
        { PHASE_SETUPss, EVENT_INTERFACE_VOLMUSIC, true }, { PHASE_SETUPds, EVENT_LIST2, true },
    };
    for (const auto& c : cases)
    {
        // The page is opened through the dialog alone, without starting a mission.
        dialog->ChangePhase(c.page);
        EXPECT_EQ(Control(c.control) != nullptr, c.shown) << "page " << c.page << ", control " << c.control;
    }
}

TEST_F(SettingsTest, EachBoxSwitchesItsSettingAndShowsIt)
{
    // What each box stands for, read where the game reads it or from the stored settings
    auto stored = [this](const char* key) {
        // The returned function writes the settings before it reads one, so it sees the value of
        // the moment and not the text last stored. The key's name is a literal and outlives the
        // copy of its pointer.
        return [this, key]() {
            dialog->SetupMemorize();
            return Stored(SETUP, key) == "1";
        };
    };
    Gfx::CEngine* e = &f.engine;
    const struct
    {
        Phase page;
        EventType box;
        // One type for all the rows, whether the setting is read from the engine, the dialog, the
        // application or the stored text.
        std::function<bool()> setting;
    } boxes[] = {
        { PHASE_SETUPg, EVENT_INTERFACE_SHADOW, [e]() { return e->GetShadow(); } },
        { PHASE_SETUPg, EVENT_INTERFACE_GROUND, [e]() { return e->GetGroundSpot(); } },
        { PHASE_SETUPg, EVENT_INTERFACE_DIRTY, [e]() { return e->GetDirty(); } },
        { PHASE_SETUPg, EVENT_INTERFACE_SKY, [e]() { return e->GetSkyMode(); } },
        { PHASE_SETUPg, EVENT_INTERFACE_LENS, [e]() { return e->GetLensMode(); } },
        { PHASE_SETUPg, EVENT_INTERFACE_PLANET, [e]() { return e->GetPlanetMode(); } },
        { PHASE_SETUPg, EVENT_INTERFACE_FOG, [e]() { return e->GetFog(); } },
        { PHASE_SETUPg, EVENT_INTERFACE_LIGHT, [e]() { return e->GetLightMode(); } },
        { PHASE_SETUPp, EVENT_INTERFACE_MOVIES, [this]() { return dialog->GetMovies(); } },
        { PHASE_SETUPp, EVENT_INTERFACE_SCROLL, stored("CameraScroll") },
        { PHASE_SETUPp, EVENT_INTERFACE_INVERTX, stored("CameraInvertX") },
        { PHASE_SETUPp, EVENT_INTERFACE_INVERTY, stored("CameraInvertY") },
        { PHASE_SETUPp, EVENT_INTERFACE_EFFECT, stored("InterfaceEffect") },
        { PHASE_SETUPp, EVENT_INTERFACE_TOOLTIP, [this]() { return dialog->GetTooltip(); } },
        { PHASE_SETUPp, EVENT_INTERFACE_GLINT, [this]() { return dialog->GetGlint(); } },
        { PHASE_SETUPp, EVENT_INTERFACE_RAIN, stored("InterfaceRain") },
        { PHASE_SETUPp, EVENT_INTERFACE_MOUSE, [this]() { return f.app.GetMouseMode() == MOUSE_MODE_ENGINE; } },
        { PHASE_SETUPp, EVENT_INTERFACE_EDITMODE, [e]() { return e->GetEditIndentMode(); } },
        { PHASE_SETUPp, EVENT_INTERFACE_EDITVALUE, [e]() { return e->GetEditIndentValue() > 2; } },
        { PHASE_SETUPd, EVENT_INTERFACE_FULL, stored("Fullscreen") },
    };
    for (const auto& row : boxes)
    {
        // The page is opened anew for each row, so the box must take its first state from the
        // setting.
        f.main->ChangePhase(row.page);
        // No default is assumed: the test takes the state it finds, expects one click to turn it
        // over and a second to bring it back. The setting is thus left as found for the rows that
        // follow.
        const bool before = row.setting();
        EXPECT_EQ(Checked(row.box), before) << row.box;
        Click(row.box);
        EXPECT_EQ(row.setting(), !before) << row.box;
        // The setting and the box are checked apart, since either could change without the other.
        EXPECT_EQ(Checked(row.box), !before) << row.box;
        Click(row.box);
        EXPECT_EQ(row.setting(), before) << row.box << ", switched back";
    }

    // The big indent is 4 blanks, the small one 2, whatever the width was
    f.engine.SetEditIndentValue(7);
    f.main->ChangePhase(PHASE_SETUPp);
    Click(EVENT_INTERFACE_EDITVALUE);
    EXPECT_EQ(f.engine.GetEditIndentValue(), 2);
    Click(EVENT_INTERFACE_EDITVALUE);
    EXPECT_EQ(f.engine.GetEditIndentValue(), 4);
}

TEST_F(SettingsTest, ThePresetsSetEveryGraphicsValueAndThePageShowsThem)
{
    const struct
    {
        EventType button;
        bool switches;
        float density, clipping, detail, gadgets;
        int textures;
        // Used only in the message of a failed comparison; the field itself is compared as a
        // number.
        const char* densityShown;
    } presets[] = {
        { EVENT_INTERFACE_MIN, false, 0.0f, 0.5f, 0.0f, 0.5f, 0, "0%" },
        { EVENT_INTERFACE_NORM, true, 1.0f, 1.0f, 1.0f, 1.0f, 1, "100%" },
        { EVENT_INTERFACE_MAX, true, 2.0f, 2.0f, 2.0f, 1.0f, 2, "200%" },
        { EVENT_INTERFACE_MIN, false, 0.0f, 0.5f, 0.0f, 0.5f, 0, "0%" },
        { EVENT_INTERFACE_NORM, true, 1.0f, 1.0f, 1.0f, 1.0f, 1, "100%" },
    };
    // The page is opened once, so after each preset the boxes and fields must follow without being
    // rebuilt.
    f.main->ChangePhase(PHASE_SETUPg);
    // The low preset comes again after the high one, so values are seen going down as well as up,
    // and a value that a preset forgets to set would show.
    for (const auto& p : presets)
    {
        Click(p.button);
        const bool switches[] = { f.engine.GetShadow(),   f.engine.GetGroundSpot(), f.engine.GetDirty(),
                                  f.engine.GetFog(),      f.engine.GetLensMode(),   f.engine.GetSkyMode(),
                                  f.engine.GetPlanetMode(), f.engine.GetLightMode() };
        // All eight switches go together: off for the low preset, on for the other two.
        for (bool on : switches)
            EXPECT_EQ(on, p.switches) << p.button;
        EXPECT_FLOAT_EQ(f.engine.GetParticleDensity(), p.density) << p.button;
        EXPECT_FLOAT_EQ(f.engine.GetClippingDistance(), p.clipping) << p.button;
        EXPECT_FLOAT_EQ(f.engine.GetObjectDetail(), p.detail) << p.button;
        EXPECT_FLOAT_EQ(f.engine.GetGadgetQuantity(), p.gadgets) << p.button;
        EXPECT_EQ(f.engine.GetTextureQuality(), p.textures) << p.button;
        EXPECT_EQ(Checked(EVENT_INTERFACE_SHADOW), p.switches) << p.button;
        auto* field = Control<Ui::CEditValue>(EVENT_INTERFACE_PARTI);
        ASSERT_NE(field, nullptr);
        // The field holds the same scale as the engine, 1.0 for 100%, and may differ from it by up
        // to a hundredth.
        EXPECT_NEAR(field->GetValue(), p.density, 0.01f) << p.densityShown;
    }

    // Any value below 0 is the low preset, any above the high one
    dialog->ChangeSetupQuality(-7);
    EXPECT_EQ(f.engine.GetTextureQuality(), 0);
    dialog->ChangeSetupQuality(5);
    EXPECT_EQ(f.engine.GetTextureQuality(), 2);
}

TEST_F(SettingsTest, ValuesTypedIntoTheFieldsReachTheEngineAsNumbersItCanHold)
{
    f.main->ChangePhase(PHASE_SETUPg);
    // The field is cleared and the text typed, as a player does after clicking to its end
    auto type = [this](EventType field, const std::string& text) {
        Ui::CControl* control = Control(field);
        ASSERT_NE(control, nullptr);
        // A click at a real position puts the cursor into the field, so that the keys below go
        // there.
        ClickOn(field);
        // Five strokes cover a shown text such as "200%", which has four characters; on an empty
        // field the rest change nothing.
        for (int i = 0; i < 5; ++i)
            Key(SDLK_BACKSPACE);
        // Handles lower-case letters, digits and the point only, turning each into its key: "7"
        // becomes SDLK_0 + 7. The character is sent along with the key.
        for (char c : text)
            Key(c == '.' ? SDLK_PERIOD : c >= 'a' ? SDLK_a + (c - 'a') : SDLK_0 + (c - '0'), c);
    };
    const struct
    {
        EventType field;
        const char* typed;
        // A pointer to the getter lets each row name its own value; it is called on the engine in
        // the loop.
        float (Gfx::CEngine::*get)();
        float engineValue;
    } cases[] = {
        { EVENT_INTERFACE_PARTI, "150", &Gfx::CEngine::GetParticleDensity, 1.505f },
        { EVENT_INTERFACE_PARTI, "nan", &Gfx::CEngine::GetParticleDensity, 0.0f },
        { EVENT_INTERFACE_CLIP, "inf", &Gfx::CEngine::GetClippingDistance, 0.5f },
        { EVENT_INTERFACE_DETAIL, "1e99", &Gfx::CEngine::GetObjectDetail, 0.0f },
    };
    // Texts that give no usable number end at the low end of the range: 0 for density and detail,
    // 0.5 for the clipping distance, the same values as in the low preset.
    for (const auto& c : cases)
    {
        type(c.field, c.typed);
        const float value = (f.engine.*c.get)();
        EXPECT_TRUE(std::isfinite(value)) << c.typed;
        // The tolerance is narrow enough to tell the expected 1.505 from 1.5.
        EXPECT_NEAR(value, c.engineValue, 1e-4f) << c.typed;
    }

    // A whole number shown, its typed fraction cut off
    type(EVENT_INTERFACE_TEXTURE, "0");
    EXPECT_EQ(f.engine.GetTextureQuality(), 0);
    // Typing is more lenient than the settings file: there "2.7" is refused and the old quality
    // kept, here it gives 2.
    type(EVENT_INTERFACE_TEXTURE, "2.7");
    EXPECT_EQ(f.engine.GetTextureQuality(), 2);
}

TEST_F(SettingsTest, TheSoundPageSetsBothVolumes)
{
    // The volumes are read from the sound object itself, so it must be in place before the page is
    // opened.
    UseRealSound();
    f.main->ChangePhase(PHASE_SETUPs);
    Click(EVENT_INTERFACE_SILENT);
    EXPECT_EQ(alsound->GetAudioVolume(), 0);
    EXPECT_EQ(alsound->GetMusicVolume(), 0);
    Click(EVENT_INTERFACE_NOISY);
    EXPECT_EQ(alsound->GetAudioVolume(), 100);
    // The loud preset does not set both alike: the music stays at 75 beside effects at 100.
    EXPECT_EQ(alsound->GetMusicVolume(), 75);
    auto* music = Control<Ui::CSlider>(EVENT_INTERFACE_VOLMUSIC);
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->GetVisibleValue(), 75.0f);
    // Moving the slider does not yet change the volume; the click after it makes the page read the
    // new value. Rounding would give 34, so 33 shows that the fraction is dropped.
    music->SetVisibleValue(33.6f);
    Click(EVENT_INTERFACE_VOLMUSIC);
    EXPECT_EQ(alsound->GetMusicVolume(), 33) << "cut to a whole percent";
}

// The video modes ------------------------------------------------------------------------------

//! The driver with three full-screen modes, or one that takes any size
class ModesBackend : public CAppBackend
{
public:
    explicit ModesBackend(bool anySize) : m_anySize(anySize) {}
    // The information is all zero, but the pointer is not null.
    const SDL_VideoInfo* GetVideoInfo() override { return &m_info; }
    SDL_Rect** ListModes(uint32_t) override
    {
        // In SDL, a list pointer of -1 means that all sizes are possible. It is a mark and not an
        // address, so it must be compared before the list is walked.
        return m_anySize ? reinterpret_cast<SDL_Rect**>(-1) : m_list;
    }

private:
    bool m_anySize;
    SDL_VideoInfo m_info = {};
    SDL_Rect m_modes[3] = { { 0, 0, 1280, 1024 }, { 0, 0, 1024, 768 }, { 0, 0, 800, 600 } };
    // SDL's list of modes ends with a null pointer. The entries point into this object's own
    // m_modes, so they are valid only while the backend lives.
    SDL_Rect* m_list[4] = { &m_modes[0], &m_modes[1], &m_modes[2], nullptr };
};

TEST_F(SettingsTest, TheDisplayPageOffersTheDriversModes)
{
    // The application takes over the backend, so no pointer to it is kept here.
    f.app.SetBackend(std::unique_ptr<CAppBackend>(new ModesBackend(false)));
    auto lines = [this]() {
        std::vector<std::string> shown;
        auto* list = Control<Ui::CList>(EVENT_LIST2);
        for (int i = 0; list != nullptr && i < list->GetTotal(); ++i)
            shown.push_back(list->GetItemName(i));
        return shown;
    };
    auto selected = [this]() {
        auto* list = Control<Ui::CList>(EVENT_LIST2);
        // -2 means the page has no list, while -1 is the list's own answer for no line selected.
        return list != nullptr ? list->GetSelect() : -2;
    };

    // The stored number is a line of the list counted from 0, so 1 is 1024x768.
    Store(SETUP, "Resolution", "1");
    dialog->SetupRecall();
    f.main->ChangePhase(PHASE_SETUPd);
    EXPECT_EQ(lines(), (std::vector<std::string>{ "1280x1024", "1024x768", "800x600" }));
    EXPECT_EQ(selected(), 1);

    // A mode the list does not have selects nothing and stays stored
    Store(SETUP, "Resolution", "7");
    dialog->SetupRecall();
    f.main->ChangePhase(PHASE_SETUPd);
    EXPECT_EQ(selected(), -1);
    Click(EVENT_INTERFACE_BACK);
    EXPECT_EQ(Stored(SETUP, "Resolution"), "7");

    // Leaving from another page leaves the stored mode alone
    Store(SETUP, "Resolution", "1");
    dialog->SetupRecall();
    // On this page there is no list to read a choice from, so the stored number has to survive
    // without one.
    f.main->ChangePhase(PHASE_SETUPg);
    Click(EVENT_INTERFACE_BACK);
    EXPECT_EQ(Stored(SETUP, "Resolution"), "1");

    // A mode chosen is kept when the pages are left from another tab
    f.main->ChangePhase(PHASE_SETUPd);
    Control<Ui::CList>(EVENT_LIST2)->SetSelect(2);
    Click(EVENT_LIST2);
    // Changing the tab removes the display page and its list. The choice must therefore be
    // remembered outside the list until the pages are left.
    Click(EVENT_INTERFACE_SETUPp);
    ASSERT_EQ(f.main->GetPhase(), PHASE_SETUPp);
    Click(EVENT_INTERFACE_BACK);
    EXPECT_EQ(Stored(SETUP, "Resolution"), "2");
    f.main->ChangePhase(PHASE_SETUPd);
    EXPECT_EQ(selected(), 2);

    // A driver that takes any size lists none
    f.app.SetBackend(std::unique_ptr<CAppBackend>(new ModesBackend(true)));
    // The page is opened again so that it asks the new backend for its modes.
    f.main->ChangePhase(PHASE_SETUPd);
    EXPECT_TRUE(lines().empty());
    Click(EVENT_INTERFACE_BACK);
    // An empty list has no selection either, and the stored mode is kept just as with a number the
    // list lacks.
    EXPECT_EQ(Stored(SETUP, "Resolution"), "2");
}

// The key bindings page ------------------------------------------------------------------------

class KeyPageTest : public SettingsTest
{
protected:
    //! The 21 rows' controls in the order of the page
    const std::vector<EventType> rows = {
        EVENT_INTERFACE_KLEFT,   EVENT_INTERFACE_KRIGHT,   EVENT_INTERFACE_KUP,      EVENT_INTERFACE_KDOWN,
        EVENT_INTERFACE_KGUP,    EVENT_INTERFACE_KGDOWN,   EVENT_INTERFACE_KACTION,  EVENT_INTERFACE_KCAMERA,
        EVENT_INTERFACE_KVISIT,  EVENT_INTERFACE_KNEXT,    EVENT_INTERFACE_KHUMAN,   EVENT_INTERFACE_KDESEL,
        EVENT_INTERFACE_KNEAR,   EVENT_INTERFACE_KAWAY,    EVENT_INTERFACE_KHELP,    EVENT_INTERFACE_KPROG,
        EVENT_INTERFACE_KTESK,   EVENT_INTERFACE_KSPEED10, EVENT_INTERFACE_KSPEED15, EVENT_INTERFACE_KSPEED20,
        EVENT_INTERFACE_KQUIT,
    };

    //! The rows shown, by their number on the page
    std::vector<int> Shown()
    {
        std::vector<int> shown;
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        {
            // A row scrolled out of view has no control at all, so its presence is enough to tell
            // what is shown.
            if (Control(rows[r]) != nullptr)
                shown.push_back(r);
        }
        return shown;
    }

    InputBinding Showing(EventType row)
    {
        auto* key = Control<Ui::CKey>(row);
        // A row that is not shown gives {0, 0}, which differs from a shown row without keys, whose
        // places hold KEY_INVALID.
        return key != nullptr ? key->GetBinding() : InputBinding{ 0, 0 };
    }

    void ScrollTo(float value)
    {
        auto* scroll = Control<Ui::CScroll>(EVENT_INTERFACE_KSCROLL);
        ASSERT_NE(scroll, nullptr);
        // The bar is moved first; the click then makes the page rebuild its rows for the new
        // value.
        scroll->SetVisibleValue(value);
        Click(EVENT_INTERFACE_KSCROLL);
    }
};

// With 21 rows and six shown, the first row can be 0 to 15. The bar's value times 15, cut to a
// whole number, gives it: 0.4 gives 6, 0.99 gives 14 from 14.85, and only 1.0 reaches 15 and with
// it the last row.
TEST_F(KeyPageTest, TheScrollBarChoosesTheSixRowsShown)
{
    f.main->ChangePhase(PHASE_SETUPc);
    const struct
    {
        float scroll;
        std::vector<int> shown;
        InputSlot firstSlot;
    } cases[] = {
        { 0.0f, { 0, 1, 2, 3, 4, 5 }, INPUT_SLOT_LEFT },
        { 0.4f, { 6, 7, 8, 9, 10, 11 }, INPUT_SLOT_ACTION },
        { 0.99f, { 14, 15, 16, 17, 18, 19 }, INPUT_SLOT_HELP },
        { 1.0f, { 15, 16, 17, 18, 19, 20 }, INPUT_SLOT_PROG },
    };
    for (const auto& c : cases)
    {
        ScrollTo(c.scroll);
        EXPECT_EQ(Shown(), c.shown) << c.scroll;
        // Comparing the first row with a named slot shows that the right keys moved along with the
        // rows, not just the right controls.
        EXPECT_EQ(Showing(rows[c.shown[0]]), f.main->GetInputBinding(c.firstSlot)) << c.scroll;
    }
    // At the end: the row of the Tesk help key binds slot 23, and the last row the quit key
    EXPECT_EQ(Showing(EVENT_INTERFACE_KTESK), f.main->GetInputBinding(INPUT_SLOT_TESK));
    EXPECT_EQ(Showing(EVENT_INTERFACE_KQUIT), f.main->GetInputBinding(INPUT_SLOT_QUIT));
}

TEST_F(KeyPageTest, AKeyTakenFromAnotherRowLeavesItAndTheDefaultsComeBack)
{
    const InputBinding unused{ SDLK_F12, KEY_INVALID };
    // This slot has no row on the page. It gets a key of its own so that a loss would be noticed.
    f.main->SetInputBinding(INPUT_SLOT_FREE21, unused);
    f.main->ChangePhase(PHASE_SETUPc);
    const InputBinding left = f.main->GetInputBinding(INPUT_SLOT_LEFT);
    // The key is taken from a row among the first six, so that both rows are in view without
    // scrolling.
    const unsigned int taken = f.main->GetInputBinding(INPUT_SLOT_GDOWN).primary;

    // The row must be clicked at its real position to wait for a key; the next key pressed is then
    // its new binding.
    ClickOn(EVENT_INTERFACE_KLEFT);
    Key(static_cast<int>(taken));
    const InputBinding none{ KEY_INVALID, KEY_INVALID };
    // The new key becomes the first, the former first moves to second place, and a former second
    // is dropped: {A, B} with C pressed becomes {C, A}.
    EXPECT_EQ(f.main->GetInputBinding(INPUT_SLOT_LEFT), (InputBinding{ taken, left.primary }));
    EXPECT_EQ(f.main->GetInputBinding(INPUT_SLOT_GDOWN), none);
    EXPECT_EQ(Showing(EVENT_INTERFACE_KLEFT), (InputBinding{ taken, left.primary }));
    EXPECT_EQ(Showing(EVENT_INTERFACE_KGDOWN), none) << "the row it was taken from is shown at once";
    EXPECT_EQ(f.main->GetInputBinding(INPUT_SLOT_FREE21), unused) << "the slots without a row stay";

    // Stored when the pages are left, and read back so
    Click(EVENT_INTERFACE_BACK);
    // The defaults are put back first, so the bindings checked below can only come from the stored
    // text.
    f.main->SetDefaultInputBindings();
    dialog->SetupRecall();
    // The row that lost its key stays without one: a stored empty slot must not fall back to its
    // default when read.
    EXPECT_EQ(f.main->GetInputBinding(INPUT_SLOT_LEFT), (InputBinding{ taken, left.primary }));
    EXPECT_EQ(f.main->GetInputBinding(INPUT_SLOT_GDOWN), none);

    f.main->ChangePhase(PHASE_SETUPc);
    Click(EVENT_INTERFACE_KDEF);
    // Restoring the defaults undoes both halves of the exchange, and the rows on the open page
    // show it without being opened again.
    EXPECT_EQ(f.main->GetInputBinding(INPUT_SLOT_LEFT), left);
    EXPECT_EQ(Showing(EVENT_INTERFACE_KLEFT), left);
    EXPECT_EQ(Showing(EVENT_INTERFACE_KGDOWN).primary, taken);
}

} // namespace
