// The main dialog's settings pages: each page's controls, how they show and change the
// settings, the graphics presets and the display page's video modes.
#include "screen/maindialog_parts.h"

#include "app/app.h"
#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "level/robotmain.h"
#include "math/intpoint.h"
#include "sound/sound.h"
#include "ui/button.h"
#include "ui/check.h"
#include "ui/editvalue.h"
#include "ui/group.h"
#include "ui/label.h"
#include "ui/list.h"
#include "ui/scroll.h"
#include "ui/slider.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Ui
{

namespace
{

//! Interface texts of the display and key pages
const int TEXT_RESOLUTION = 81;
const int TEXT_KEY_FIRST = 82;
const int TEXT_KEY_THEN = 83;

//! Where the pages' own controls stand: inside the frame under the tabs
const float LEFT = 0.14f;
const float TOP = 0.68f;
// Rows count downward from TOP: row 3 stands at 0.68 - 3 * 0.05 = 0.53. The step exceeds the box
// height of 0.04, so neighbours do not overlap.
const float CHECK_STEP = 0.05f;
const Math::Point CHECK_DIM(0.3f, 0.04f);
const float BUTTON_HEIGHT = 0.06f;
const float LABEL_HEIGHT = 0.035f;
//! Lines of the mode list are this much higher than the text
const float LIST_EXPAND = 1.2f;

//! The volumes of the sound page's two buttons, in percent
const int VOLUME_SILENT = 0;
const int VOLUME_NOISY_SOUND = 100;
const int VOLUME_NOISY_MUSIC = 75;
// Both the sliders' upper limit and the clamp used when they are read back, so the two must stay
// the same value.
const float VOLUME_MAX = 100.0f;

//! The program editor's indent widths the "big indent" box switches between
const int INDENT_SMALL = 2;
const int INDENT_BIG = 4;

//! The key page's scroll bar: 15 positions, one for each first row that fills six rows
const float KEY_SCROLL_STEP = 1.0f / 15.0f;

//! One graphics preset
struct QualityPreset
{
    // Goes to each entry of GRAPHICS_SWITCHES alike, so a preset cannot turn on one switch and
    // leave another off.
    bool switches;          // shadows, spots, dirt, fog, sunbeams, sky, planets and lights
    float particleDensity;
    float clippingDistance;
    float objectDetail;
    float gadgetQuantity;
    // Must stay between TEXTURE_MIN and TEXTURE_MAX: the presets hand it to the engine without
    // going through Truncated.
    int textureQuality;
};
const QualityPreset PRESET_LOW = { false, 0.0f, 0.5f, 0.0f, 0.5f, 0 };
const QualityPreset PRESET_NORMAL = { true, 1.0f, 1.0f, 1.0f, 1.0f, 1 };
// Doubles the normal particle density, clipping distance and object detail, but keeps the gadget
// quantity at the normal 1.0.
const QualityPreset PRESET_HIGH = { true, 2.0f, 2.0f, 2.0f, 1.0f, 2 };

//! The engine's switches of the game page
const struct
{
    EventType box;
    // Member pointers let one loop show the boxes and another toggle them. A new on/off setting of
    // the engine needs only a row here and a box in CreateGameControls.
    void (Gfx::CEngine::*set)(bool);
    bool (Gfx::CEngine::*get)();
} GAME_SWITCHES[] = {
    { EVENT_INTERFACE_TOTO, &Gfx::CEngine::SetTotoMode, &Gfx::CEngine::GetTotoMode },
    { EVENT_INTERFACE_EDITMODE, &Gfx::CEngine::SetEditIndentMode, &Gfx::CEngine::GetEditIndentMode },
};

//! Texture quality: 0 low to 2 high, shown as a whole number
const float TEXTURE_MIN = 0.0f;
const float TEXTURE_MAX = 2.0f;
//! A value field's arrows step by a tenth of its range's usual unit
const float FIELD_STEP = 0.1f;
const float TEXTURE_STEP = 1.0f;

//! A number the page shows as a whole one, cut toward zero and held to its range first, so
//! that no typed value can leave the range of int
int Truncated(float value, float min, float max)
{
    // The clamp has to come before the cast, because converting a float that does not fit in an
    // int is undefined. For the range 0 to 2, a typed 1.9 gives 1, 7.5 gives 2 and -3 gives 0.
    return static_cast<int>(std::clamp(value, min, max));
}

// Places a box on a grid of columns 0.38 apart. Column 1, row 2 gives x = 0.14 + 0.38 = 0.52 and y
// = 0.68 - 0.10 = 0.58. The event type is also the key by which PageControl finds the box again.
CCheck* PageCheck(CWindow* window, int column, int row, EventType type)
{
    CCheck* check = window->CreateCheck(Math::Point(LEFT + column * 0.38f, TOP - row * CHECK_STEP), CHECK_DIM, -1,
                                        type);
    SetShadow(check);
    return check;
}

CButton* SetupButton(CWindow* window, Math::Point pos, float width, EventType type)
{
    CButton* button = window->CreateButton(pos, Math::Point(width, BUTTON_HEIGHT), -1, type);
    SetShadow(button);
    return button;
}

// The event type need not be unique: the graphics page gives EVENT_LABEL1 to the label of each
// value field, so a label cannot be told from its neighbours by it.
CLabel* SetupLabel(CWindow* window, Math::Point pos, float width, EventType type, const std::string& text)
{
    CLabel* label = window->CreateLabel(pos, Math::Point(width, LABEL_HEIGHT), 0, type, text);
    if (label != nullptr)
        label->SetTextAlign(Gfx::TEXT_ALIGN_LEFT);
    return label;
}

//! A control's caption: its event text up to the tooltip
std::string Caption(EventType type)
{
    const std::string text = EventText(type);
    // A text without a backslash is kept whole: find then returns npos, and substr takes
    // everything up to the end. "Name\Hint" gives "Name".
    return text.substr(0, text.find('\\'));
}

} // namespace

// The pages ----------------------------------------------------------------------------------

void CMainDialog::CreateSetupControls(Phase phase)
{
    CWindow* window = PageWindow();
    if (window == nullptr)
        return;
    // The phases of the in-game pages lie IN_GAME_SETUP_OFFSET above those of the menu pages.
    // Taking the offset off lets one chain of tests serve both, so the two groups must keep the
    // same order.
    const Phase page = m_settingsInGame ? static_cast<Phase>(phase - IN_GAME_SETUP_OFFSET) : phase;
    if (page == PHASE_SETUPd)
        CreateDisplayControls(window);
    else if (page == PHASE_SETUPg)
        CreateGraphicsControls(window, m_settingsInGame);
    else if (page == PHASE_SETUPp)
        CreateGameControls(window, m_settingsInGame);
    else if (page == PHASE_SETUPc)
        CreateKeyControls(window);
    else if (page == PHASE_SETUPs)
        CreateSoundControls(window);
    // The controls are created without values, so this must come after the page is built. The
    // display page is left out because CreateDisplayControls fills its own list and box.
    if (page != PHASE_SETUPd)
        UpdateSetupButtons();
}

void CMainDialog::CreateDisplayControls(CWindow* window)
{
    SetupLabel(window, Math::Point(LEFT, TOP), 0.3f, EVENT_LABEL2, InterfaceText(TEXT_RESOLUTION));
    CList* modes = window->CreateList(Math::Point(LEFT, 0.26f), Math::Point(0.3f, 0.41f), 0, EVENT_LIST2, LIST_EXPAND);
    SetShadow(modes);
    // Finds the list through EVENT_LIST2, so it can only fill it once CreateList has run.
    UpdateDisplayMode();

    // The page shows the mode the program runs in, not a choice left from an earlier visit.
    m_fullScreen = CApplication::GetInstancePointer()->GetVideoConfig().fullScreen;
    CCheck* full = window->CreateCheck(Math::Point(0.5f, TOP - 0.04f), CHECK_DIM, -1, EVENT_INTERFACE_FULL);
    if (full != nullptr)
    {
        full->SetState(STATE_SHADOW);
        // The box copies m_fullScreen, and a click flips that field rather than reading the box.
        // Both must therefore start out equal.
        full->SetState(STATE_CHECK, m_fullScreen);
    }
    SetupButton(window, Math::Point(0.5f, 0.26f), 0.2f, EVENT_INTERFACE_APPLY);
    UpdateApply();
}

void CMainDialog::CreateGraphicsControls(CWindow* window, bool inGame)
{
    // Marks on the ground, lights and decorations are laid when a mission starts: only the
    // menus offer them.
    int row = 0;
    for (EventType box : { EVENT_INTERFACE_SHADOW, EVENT_INTERFACE_GROUND, EVENT_INTERFACE_DIRTY,
                           EVENT_INTERFACE_SKY, EVENT_INTERFACE_LENS, EVENT_INTERFACE_PLANET, EVENT_INTERFACE_FOG,
                           EVENT_INTERFACE_LIGHT })
    {
        if (inGame && (box == EVENT_INTERFACE_GROUND || box == EVENT_INTERFACE_LIGHT))
            continue;
        // The row advances only when a box is really made, so the boxes left out in a game leave
        // no gap in the column.
        PageCheck(window, 0, row++, box);
    }

    const float fieldX = 0.74f;
    const Math::Point fieldDim(0.1f, 0.045f);
    row = 0;
    auto field = [&](EventType type, float min, float max, EditValueType kind, float step) {
        // The row is shared through the capture, and each call moves it on by one: the first field
        // stands at 0.68, the second at 0.615, the third at 0.55.
        const float y = TOP - row++ * 0.065f;
        SetupLabel(window, Math::Point(0.45f, y - 0.005f), 0.28f, EVENT_LABEL1, Caption(type));
        CEditValue* value = window->CreateEditValue(Math::Point(fieldX, y), fieldDim, 0, type);
        // If the field cannot be made, its label and its row remain, and the fields after it keep
        // their places.
        if (value == nullptr)
            return;
        value->SetState(STATE_SHADOW);
        value->SetType(kind);
        // The limits come from the same table that names the setter, so a field's range and the
        // engine value it changes stay together.
        value->SetMinValue(min);
        value->SetMaxValue(max);
        value->SetStepValue(step);
    };
    for (const auto& entry : ENGINE_VALUES)
    {
        // Tested before the call, so that a skipped gadget field takes up no row and gets no
        // label.
        if (!(inGame && entry.field == EVENT_INTERFACE_GADGET))
            field(entry.field, entry.min, entry.max, EVT_100, FIELD_STEP);
    }
    // Stands outside the loop because its setter takes an int, while the table's values are
    // written as floats. It also needs whole steps instead of tenths.
    field(EVENT_INTERFACE_TEXTURE, TEXTURE_MIN, TEXTURE_MAX, EVT_INT, TEXTURE_STEP);

    const float y = 0.23f;
    SetupButton(window, Math::Point(LEFT, y), 0.16f, EVENT_INTERFACE_MIN);
    // The three preset buttons start at 0.14, 0.31 and 0.48. With a width of 0.16 that leaves 0.01
    // between them.
    SetupButton(window, Math::Point(LEFT + 0.17f, y), 0.16f, EVENT_INTERFACE_NORM);
    SetupButton(window, Math::Point(LEFT + 0.34f, y), 0.16f, EVENT_INTERFACE_MAX);
}

void CMainDialog::CreateGameControls(CWindow* window, bool inGame)
{
    const EventType left[] = { EVENT_INTERFACE_MOVIES, EVENT_INTERFACE_SCROLL, EVENT_INTERFACE_INVERTX,
                               EVENT_INTERFACE_INVERTY, EVENT_INTERFACE_EFFECT };
    // The order here is the order on the page, from top to bottom. EVENT_INTERFACE_EDITMODE is
    // skipped in a game, and the box after it then moves up one row.
    const EventType right[] = { EVENT_INTERFACE_TOOLTIP, EVENT_INTERFACE_GLINT, EVENT_INTERFACE_RAIN,
                                EVENT_INTERFACE_MOUSE, EVENT_INTERFACE_EDITMODE, EVENT_INTERFACE_EDITVALUE };
    int row = 0;
    for (EventType box : left)
        PageCheck(window, 0, row++, box);
    row = 0;
    for (EventType box : right)
    {
        // The editor's automatic indent applies to an editor opened afterwards: only the menus offer it.
        if (!(inGame && box == EVENT_INTERFACE_EDITMODE))
            PageCheck(window, 1, row++, box);
    }
}

void CMainDialog::CreateKeyControls(CWindow* window)
{
    SetupLabel(window, Math::Point(LEFT, TOP - 0.015f), 0.72f, EVENT_INTERFACE_KINFO1, InterfaceText(TEXT_KEY_FIRST));
    SetupLabel(window, Math::Point(LEFT, TOP - 0.055f), 0.72f, EVENT_INTERFACE_KINFO2, InterfaceText(TEXT_KEY_THEN));

    // The frame of the six rows (UpdateKey places them) and their scroll bar on its right
    CGroup* frame = window->CreateGroup(Math::Point(0.165f, 0.345f), Math::Point(0.64f, 0.26f), 0,
                                        EVENT_INTERFACE_KGROUP);
    if (frame != nullptr)
    {
        // The group is only a backdrop for the rows, so it is disabled and marked dead instead of
        // acting as a control.
        frame->ClearState(STATE_ENABLE);
        frame->SetState(STATE_DEAD);
        frame->SetState(STATE_SHADOW);
    }
    CScroll* scroll = window->CreateScroll(Math::Point(0.81f, 0.35f), Math::Point(0.03f, 0.25f), -1,
                                           EVENT_INTERFACE_KSCROLL);
    if (scroll != nullptr)
    {
        scroll->SetVisibleRatio(0.0f);
        scroll->SetArrowStep(KEY_SCROLL_STEP);
        // The bar is put at its top before UpdateKey runs, so the page opens on the first rows.
        scroll->SetVisibleValue(0.0f);
    }
    // Needs the window and the scroll bar in place. The same method runs again after each scroll,
    // key change or reset to the defaults.
    UpdateKey();

    CCheck* joystick = window->CreateCheck(Math::Point(0.171875f, 0.27f), CHECK_DIM, -1, EVENT_INTERFACE_JOYSTICK);
    SetShadow(joystick);
    SetupButton(window, Math::Point(0.6f, 0.26f), 0.2f, EVENT_INTERFACE_KDEF);
}

void CMainDialog::CreateSoundControls(CWindow* window)
{
    const struct
    {
        EventType slider;
        EventType label;
        float y;
    } volumes[] = {
        { EVENT_INTERFACE_VOLSOUND, EVENT_LABEL1, 0.6f },
        { EVENT_INTERFACE_VOLMUSIC, EVENT_LABEL2, 0.5f },
    };
    for (const auto& volume : volumes)
    {
        // The label takes its words from the slider's event but keeps an event of its own, so a
        // search for the slider does not find the label.
        SetupLabel(window, Math::Point(0.2f, volume.y - 0.008f), 0.24f, volume.label, Caption(volume.slider));
        CSlider* slider = window->CreateSlider(Math::Point(0.45f, volume.y), Math::Point(0.33f, 0.04f), 0,
                                               volume.slider);
        if (slider != nullptr)
        {
            slider->SetState(STATE_SHADOW);
            // With limits of 0 to 100 the slider's visible value is the volume itself, so it can
            // be shown and read back without scaling.
            slider->SetLimit(0.0f, VOLUME_MAX);
            slider->SetArrowStep(1.0f);
        }
    }
    SetupButton(window, Math::Point(0.28f, 0.3f), 0.2f, EVENT_INTERFACE_SILENT);
    SetupButton(window, Math::Point(0.52f, 0.3f), 0.2f, EVENT_INTERFACE_NOISY);
}

// What the controls show ---------------------------------------------------------------------

void CMainDialog::UpdateSetupButtons()
{
    if (PageWindow() == nullptr)
        return;
    Gfx::CEngine* engine = Engine();
    CApplication* app = CApplication::GetInstancePointer();

    for (const OptionFlag& option : OptionFlags())
    {
        // PageControl gives null for a box that the open page does not have. That is why this
        // method can go through the settings of all pages without asking which one is shown.
        if (CCheck* box = PageControl<CCheck>(option.box))
            box->SetState(STATE_CHECK, *option.flag);
    }
    // These three are not plain on/off values. An indent of 4 shows as checked and 2 as unchecked,
    // and the mouse box is checked in engine mode alone, so a third mode looks the same as the
    // system one.
    const struct
    {
        EventType box;
        bool checked;
    } checks[] = {
        { EVENT_INTERFACE_EDITVALUE, engine->GetEditIndentValue() > INDENT_SMALL },
        { EVENT_INTERFACE_JOYSTICK, app->GetJoystickEnabled() },
        { EVENT_INTERFACE_MOUSE, app->GetMouseMode() == MOUSE_MODE_ENGINE },
    };
    for (const auto& check : checks)
    {
        if (CCheck* box = PageControl<CCheck>(check.box))
            box->SetState(STATE_CHECK, check.checked);
    }
    for (const auto& entry : GRAPHICS_SWITCHES)
    {
        if (CCheck* box = PageControl<CCheck>(entry.box))
            box->SetState(STATE_CHECK, (engine->*entry.get)());
    }
    for (const auto& entry : GAME_SWITCHES)
    {
        if (CCheck* box = PageControl<CCheck>(entry.box))
            box->SetState(STATE_CHECK, (engine->*entry.get)());
    }

    for (const auto& entry : ENGINE_VALUES)
    {
        if (CEditValue* field = PageControl<CEditValue>(entry.field))
            field->SetValue((engine->*entry.get)(), false);
    }
    if (CEditValue* field = PageControl<CEditValue>(EVENT_INTERFACE_TEXTURE))
        field->SetValue(static_cast<float>(engine->GetTextureQuality()), false);

    // There may be no sound interface. The sliders then keep the value they were created with.
    if (CSoundInterface* sound = Sound())
    {
        if (CSlider* slider = PageControl<CSlider>(EVENT_INTERFACE_VOLSOUND))
            slider->SetVisibleValue(static_cast<float>(sound->GetAudioVolume()));
        if (CSlider* slider = PageControl<CSlider>(EVENT_INTERFACE_VOLMUSIC))
            slider->SetVisibleValue(static_cast<float>(sound->GetMusicVolume()));
    }
}

// The way back from UpdateSetupButtons, but for value fields and sliders only: check boxes change
// the settings in EventSetupPage. A control that the open page lacks leaves its setting as it is.
void CMainDialog::ChangeSetupButtons()
{
    if (PageWindow() == nullptr)
        return;
    Gfx::CEngine* engine = Engine();
    for (const auto& entry : ENGINE_VALUES)
    {
        if (CEditValue* field = PageControl<CEditValue>(entry.field))
            (engine->*entry.set)(field->GetValue());
    }
    // The field holds a float even for whole numbers, so it is cut to 0, 1 or 2 before the engine
    // gets it.
    if (CEditValue* field = PageControl<CEditValue>(EVENT_INTERFACE_TEXTURE))
        engine->SetTextureQuality(Truncated(field->GetValue(), TEXTURE_MIN, TEXTURE_MAX));

    if (CSoundInterface* sound = Sound())
    {
        if (CSlider* slider = PageControl<CSlider>(EVENT_INTERFACE_VOLSOUND))
            sound->SetAudioVolume(Truncated(slider->GetVisibleValue(), 0.0f, VOLUME_MAX));
        if (CSlider* slider = PageControl<CSlider>(EVENT_INTERFACE_VOLMUSIC))
            sound->SetMusicVolume(Truncated(slider->GetVisibleValue(), 0.0f, VOLUME_MAX));
    }
}

// Only the sign of the argument counts: below zero is low, zero is normal, above zero is high. The
// engine alone is changed, and the caller has to refresh the page afterwards.
void CMainDialog::ChangeSetupQuality(int quality)
{
    const QualityPreset& preset = quality < 0 ? PRESET_LOW : quality > 0 ? PRESET_HIGH : PRESET_NORMAL;
    Gfx::CEngine* engine = Engine();
    for (const auto& entry : GRAPHICS_SWITCHES)
        (engine->*entry.set)(preset.switches);
    // The presets may switch fog on or off, so the camera's over-colour is reset to zero here just
    // as the fog box does it.
    Camera()->SetOverBaseColor(Gfx::Color(0.0f, 0.0f, 0.0f, 0.0f));
    engine->SetParticleDensity(preset.particleDensity);
    engine->SetClippingDistance(preset.clippingDistance);
    engine->SetObjectDetail(preset.objectDetail);
    engine->SetGadgetQuantity(preset.gadgetQuantity);
    engine->SetTextureQuality(preset.textureQuality);
}

void CMainDialog::UpdateDisplayMode()
{
    CList* modes = PageControl<CList>(EVENT_LIST2);
    if (modes == nullptr)
        return;
    // Emptied first, as a shorter list would otherwise leave old lines at its end.
    modes->Flush();
    std::vector<Math::IntPoint> list;
    // The order of this list gives m_resolutionIndex its meaning: line i of the control is entry i
    // here. Other code that turns the index into a size must ask for the list with the same
    // arguments.
    CApplication::GetInstancePointer()->GetVideoResolutionList(list, true, true);
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
    {
        // A mode of 1280 by 720 becomes the line "1280x720".
        const std::string line = std::to_string(list[i].x) + "x" + std::to_string(list[i].y);
        modes->SetItemName(i, line.c_str());
    }
    // An index the list does not have (another screen, a hand-edited file) selects nothing.
    const bool listed = m_resolutionIndex >= 0 && m_resolutionIndex < modes->GetTotal();
    // With ten modes the valid indexes are 0 to 9, so 10 or -3 both end as -1. The stored index
    // itself is not changed.
    modes->SetSelect(listed ? m_resolutionIndex : -1);
    modes->ShowSelect(false);
}

void CMainDialog::UpdateApply()
{
}

// Copies the selected line into the dialog's fields. It does not switch the video mode.
void CMainDialog::TakeChosenMode()
{
    CList* modes = PageControl<CList>(EVENT_LIST2);
    // With no valid line selected, the earlier choice and its flag stay untouched.
    if (modes == nullptr || modes->GetSelect() < 0 || modes->GetSelect() >= modes->GetTotal())
        return;
    m_resolutionIndex = modes->GetSelect();
    m_resolutionChosen = true;
}

// The pages' events -------------------------------------------------------------------------

void CMainDialog::EventSetupPage(const Event& event)
{
    const EventType type = event.type;
    Gfx::CEngine* engine = Engine();
    CApplication* app = CApplication::GetInstancePointer();
    CSoundInterface* sound = Sound();
    auto refresh = [this]() {
        // The order matters: typed values go to the engine before the page is drawn from it. The
        // other way round, the old engine values would overwrite what the user has just typed.
        ChangeSetupButtons();
        UpdateSetupButtons();
    };

    // Display
    if (type == EVENT_INTERFACE_FULL)
    {
        // The change stays in the dialog, and the next visit to the page reads the running mode
        // again.
        m_fullScreen = !m_fullScreen;
        if (CCheck* box = PageControl<CCheck>(EVENT_INTERFACE_FULL))
            box->SetState(STATE_CHECK, m_fullScreen);
        UpdateApply();
        return;
    }
    if (type == EVENT_LIST1 || type == EVENT_LIST2)
    {
        TakeChosenMode();
        UpdateApply();
        return;
    }
    if (type == EVENT_INTERFACE_APPLY)
    {
        if (CControl* button = PageControl<CControl>(EVENT_INTERFACE_APPLY))
        {
            button->ClearState(STATE_PRESS);
            button->ClearState(STATE_HIGHLIGHT);
        }
        UpdateApply();
        return;
    }

    // Graphics, and the engine's switches of the game page
    auto toggle = [&](EventType box, void (Gfx::CEngine::*set)(bool), bool (Gfx::CEngine::*get)()) {
        // False means the event belongs to another box and the loop goes on. True ends
        // EventSetupPage, so one click flips one switch.
        if (type != box)
            return false;
        (engine->*set)(!(engine->*get)());
        // The colour is reset whether fog goes on or off.
        if (type == EVENT_INTERFACE_FOG)
            Camera()->SetOverBaseColor(Gfx::Color(0.0f, 0.0f, 0.0f, 0.0f));
        refresh();
        return true;
    };
    for (const auto& entry : GRAPHICS_SWITCHES)
    {
        if (toggle(entry.box, entry.set, entry.get))
            return;
    }
    for (const auto& entry : GAME_SWITCHES)
    {
        if (toggle(entry.box, entry.set, entry.get))
            return;
    }
    if (type == EVENT_INTERFACE_PARTI || type == EVENT_INTERFACE_CLIP || type == EVENT_INTERFACE_DETAIL ||
        type == EVENT_INTERFACE_TEXTURE || type == EVENT_INTERFACE_GADGET)
    {
        // The page is not filled again from the engine here, which would rewrite a field while the
        // user is still editing it.
        ChangeSetupButtons();
        return;
    }
    if (type == EVENT_INTERFACE_MIN || type == EVENT_INTERFACE_NORM || type == EVENT_INTERFACE_MAX)
    {
        ChangeSetupQuality(type == EVENT_INTERFACE_MIN ? -1 : type == EVENT_INTERFACE_MAX ? 1 : 0);
        // Not refresh(): that would first write the fields' old values to the engine and undo the
        // preset just chosen.
        UpdateSetupButtons();
        return;
    }

    // Game
    for (const OptionFlag& option : OptionFlags())
    {
        if (type != option.box)
            continue;
        *option.flag = !*option.flag;
        // An entry with a camera setter has to pass the new value on, since flipping the flag does
        // not reach the camera. Null marks an option without such a setter.
        if (option.camera != nullptr)
            (Camera()->*option.camera)(*option.flag);
        refresh();
        return;
    }
    if (type == EVENT_INTERFACE_MOUSE)
    {
        // Only the two modes the box stands for switch: a mode chosen elsewhere stays.
        if (app->GetMouseMode() == MOUSE_MODE_ENGINE)
            app->SetMouseMode(MOUSE_MODE_SYSTEM);
        else if (app->GetMouseMode() == MOUSE_MODE_SYSTEM)
            app->SetMouseMode(MOUSE_MODE_ENGINE);
        refresh();
        return;
    }
    if (type == EVENT_INTERFACE_EDITVALUE)
    {
        // Any width other than 2 goes back to 2. A width of 3 therefore shows as checked, and a
        // click clears the box.
        engine->SetEditIndentValue(engine->GetEditIndentValue() == INDENT_SMALL ? INDENT_BIG : INDENT_SMALL);
        refresh();
        return;
    }

    // Controls
    if (type >= EVENT_INTERFACE_KLEFT && type <= EVENT_INTERFACE_KSPEED30)
    {
        // The range test relies on the order of the event numbers: the events from
        // EVENT_INTERFACE_KLEFT to EVENT_INTERFACE_KSPEED30 are all taken as keys, so no other
        // event may be placed between them.
        ChangeKey(type);
        UpdateKey();
    }
    else if (type == EVENT_INTERFACE_KSCROLL)
    {
        // Scrolling changes no binding. It only calls for the rows to be shown again at the new
        // position.
        UpdateKey();
    }
    else if (type == EVENT_INTERFACE_KDEF)
    {
        m_main->SetDefaultInputBindings();
        UpdateKey();
    }
    else if (type == EVENT_INTERFACE_JOYSTICK)
    {
        app->SetJoystickEnabled(!app->GetJoystickEnabled());
        UpdateSetupButtons();
    }

    // Sound
    else if (type == EVENT_INTERFACE_VOLSOUND || type == EVENT_INTERFACE_VOLMUSIC)
    {
        ChangeSetupButtons();
    }
    else if ((type == EVENT_INTERFACE_SILENT || type == EVENT_INTERFACE_NOISY) && sound != nullptr)
    {
        const bool silent = type == EVENT_INTERFACE_SILENT;
        // Silent sets both volumes to 0. Noisy sets sound to 100 and music to 75.
        sound->SetAudioVolume(silent ? VOLUME_SILENT : VOLUME_NOISY_SOUND);
        sound->SetMusicVolume(silent ? VOLUME_SILENT : VOLUME_NOISY_MUSIC);
        // Moves the sliders to the new volumes. Reading the sliders first would put the old
        // volumes back.
        UpdateSetupButtons();
    }
}

} // namespace Ui
