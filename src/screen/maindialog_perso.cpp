// The main dialog's appearance page: the player's look, its file, the page's controls and the
// preview's camera.
#include "screen/maindialog_parts.h"

#include "common/atomicfile.h"
#include "graphics/engine/camera.h"
#include "level/robotmain.h"
#include "ui/color.h"
#include "ui/slider.h"

#include <memory>

namespace Ui
{

namespace
{

// The appearance file's name inside a player's folder, used for both writing and reading, so the
// two stay in step.
const char* const PERSO_FILE = "face.gam";
//! The labels' texts: face, glasses, hair, suit, band
const int TEXT_FACE = 90;
const int TEXT_GLASSES = 91;
const int TEXT_HAIR = 92;
const int TEXT_SUIT = 93;
const int TEXT_BAND = 94;
//! The swatch table's first row of the suit's and the band's colours
const int SUIT_ROW = 10;
const int BAND_ROW = 20;
//! Rows of one group of the table
const int GROUP_ROWS = 10;
//! The face buttons and the glasses buttons the page may have
const int FACE_BUTTONS = 4;
const int GLASSES_BUTTONS = 10;
//! The sliders and the table count 0 to 255
const float COLOR_MAX = 255.0f;

// The table holds channels of 0 to 255 and Gfx::Color holds 0 to 1: a table value of 51 becomes
// 0.2. The row is not checked here, so callers must keep it inside the table.
Gfx::Color RowColor(int row)
{
    return Gfx::Color(perso_color[row][0] / COLOR_MAX, perso_color[row][1] / COLOR_MAX,
                      perso_color[row][2] / COLOR_MAX, 0.0f);
}

//! The row's red, green and blue, alpha kept
void TakeRow(Gfx::Color& color, int row)
{
    const Gfx::Color taken = RowColor(row);
    color.r = taken.r;
    color.g = taken.g;
    color.b = taken.b;
}

// Accepts null so that a control absent from the page is simply passed over.
void SetVisible(CControl* control, bool visible)
{
    if (control != nullptr)
        control->SetState(STATE_VISIBLE, visible);
}

} // namespace

// Writes the look held in m_perso, whoever it came from, into the named player's file. False means
// that there was no path for the name or that the write failed.
bool CMainDialog::WriteGamerPerso(const char* name)
{
    const std::string path = GamerFile(name, PERSO_FILE);
    if (path.empty())
        return false;
    std::string text;
    {
        // Formatting and reading use the same locale scope, so numbers have one form in both
        // directions. The block ends the scope before the file is written.
        NumericLocaleScope locale(m_main);
        text = FormatGamerPerso(m_perso);
    }
    return WriteFileAtomically(path, text);
}

// Replaces m_perso with the named player's look. Defaults go in first, so a missing file cannot
// leave the previous player's look behind.
void CMainDialog::ReadGamerPerso(const char* name)
{
    m_perso.face = 0;
    DefPerso();
    const std::string path = GamerFile(name, PERSO_FILE);
    if (path.empty())
        return;
    // The pointer closes the file on every way out, and does not call fclose for a null one.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "r"), &std::fclose);
    if (file == nullptr)
        return;  // a player without a file looks as every new one
    NumericLocaleScope locale(m_main);
    ReadGamerPersoFile(file.get(), m_perso);
}

void CMainDialog::DefPerso()
{
    DefaultPerso(m_perso);
}

// Brings both the controls and the preview in line with m_perso and the current tab; without a
// page window just the controls are skipped.
void CMainDialog::ShowPerso()
{
    UpdatePerso();
    // The preview's scene is read anew, and its file's camera with it: the page's own camera
    // comes after, or the figure would stand small in the middle of the page.
    m_main->ScenePerso();
    CameraPerso();
}

// The page is refreshed from m_perso, not from the file just written.
void CMainDialog::SavePerso()
{
    WriteGamerPerso(m_main->GetGamerName());
    ShowPerso();
}

// Carries m_perso and m_persoTab to the controls; ColorPerso goes the other way. The first colour
// group is the suit's and shows on the body tab only, while the second is shared: hair on the head
// tab, band on the body tab.
void CMainDialog::UpdatePerso()
{
    if (PageWindow() == nullptr)
        return;
    const bool head = m_persoTab == 0;

    if (CControl* tab = PageControl<CControl>(EVENT_INTERFACE_PHEAD))
        tab->SetState(STATE_CHECK, head);
    if (CControl* tab = PageControl<CControl>(EVENT_INTERFACE_PBODY))
        tab->SetState(STATE_CHECK, !head);

    // The third label stays visible on both tabs because it names the shared colour group, so just
    // its text changes.
    const struct
    {
        EventType label;
        bool shown;
        int text;
    } labels[] = {
        { EVENT_LABEL11, head, TEXT_FACE },
        { EVENT_LABEL12, head, TEXT_GLASSES },
        { EVENT_LABEL13, true, head ? TEXT_HAIR : TEXT_BAND },
        { EVENT_LABEL14, !head, TEXT_SUIT },
    };
    for (const auto& l : labels)
    {
        if (CControl* label = PageControl<CControl>(l.label))
        {
            SetVisible(label, l.shown);
            label->SetName(InterfaceText(l.text));
        }
    }

    // The buttons' events must be consecutive: face 0 is EVENT_INTERFACE_PFACE1 and face 2 is two
    // events on. The loop ends at the first button the page lacks.
    for (int i = 0; i < FACE_BUTTONS; ++i)
    {
        CControl* face = PageControl<CControl>(static_cast<EventType>(EVENT_INTERFACE_PFACE1 + i));
        if (face == nullptr)
            break;
        SetVisible(face, head);
        face->SetState(STATE_CHECK, i == m_perso.face);
    }
    for (int i = 0; i < GLASSES_BUTTONS; ++i)
    {
        CControl* glasses = PageControl<CControl>(static_cast<EventType>(EVENT_INTERFACE_PGLASS0 + i));
        if (glasses == nullptr)
            break;
        SetVisible(glasses, head);
        glasses->SetState(STATE_CHECK, i == m_perso.glasses);
    }

    // The colour behind the shared group, used below for both its swatches and its sliders.
    const Gfx::Color& second = head ? m_perso.colorHair : m_perso.colorBand;
    for (int k = 0; k < PERSO_SWATCHES; ++k)
    {
        CColor* suit = PageControl<CColor>(static_cast<EventType>(EVENT_INTERFACE_PC0a + k));
        if (suit == nullptr)
            break;
        SetVisible(suit, !head);
        suit->SetColor(RowColor(SUIT_ROW + k));
        // A colour mixed with the sliders that equals no row leaves all the swatches unchecked.
        suit->SetState(STATE_CHECK, EqColor(RowColor(SUIT_ROW + k), m_perso.colorCombi));
    }
    for (int k = 0; k < PERSO_SWATCHES; ++k)
    {
        CColor* swatch = PageControl<CColor>(static_cast<EventType>(EVENT_INTERFACE_PC0b + k));
        if (swatch == nullptr)
            break;
        // The shared swatches are recoloured on each tab change: the fourth one shows row 3 for
        // hair and row 23 for the band.
        const Gfx::Color color = RowColor((head ? 0 : BAND_ROW) + k);
        swatch->SetColor(color);
        swatch->SetState(STATE_CHECK, EqColor(color, second));
    }

    // Red, green and blue in turn, matching the order of Array() and of the sliders' events. A
    // channel of 0.2 puts its slider at 51.
    for (int c = 0; c < 3; ++c)
    {
        if (CSlider* slider = PageControl<CSlider>(static_cast<EventType>(EVENT_INTERFACE_PCRa + c)))
        {
            SetVisible(slider, !head);
            slider->SetVisibleValue(m_perso.colorCombi.Array()[c] * COLOR_MAX);
        }
        if (CSlider* slider = PageControl<CSlider>(static_cast<EventType>(EVENT_INTERFACE_PCRb + c)))
            slider->SetVisibleValue(second.Array()[c] * COLOR_MAX);
    }
}

// The head tab has a close view and the body tab one from three times as far along x, 18 against
// 6. It must follow ScenePerso, which brings in the scene file's own camera.
void CMainDialog::CameraPerso()
{
    Gfx::CCamera* camera = Camera();
    if (m_persoTab == 0)
        camera->Init(Math::Vector(6.0f, 0.0f, 0.0f), Math::Vector(0.0f, 0.2f, 1.5f), 0.0f);
    else
        camera->Init(Math::Vector(18.0f, 0.0f, 4.5f), Math::Vector(0.0f, 1.6f, 4.5f), 0.0f);
    camera->SetType(Gfx::CAM_TYPE_SCRIPT);
    camera->FixCamera();
}

// Takes a swatch's colour into m_perso; index 0 is the suit group and 1 the shared one. Rank 3 of
// the shared group reads row 3 for hair or row 23 for the band, and rank 3 of the suit row 13. The
// controls are not refreshed here.
void CMainDialog::FixPerso(int rank, int index)
{
    // A rank outside the group would read a colour of the next group, or leave the table.
    if (rank < 0 || rank >= GROUP_ROWS)
        return;
    const bool head = m_persoTab == 0;
    if (head && index == 1)
        TakeRow(m_perso.colorHair, rank);
    else if (!head && index == 0)
        TakeRow(m_perso.colorCombi, SUIT_ROW + rank);
    else if (!head && index == 1)
        TakeRow(m_perso.colorBand, BAND_ROW + rank);
}

// Takes the sliders' values into m_perso. Unlike a swatch, which keeps the old alpha, this
// replaces the whole colour, with alpha 0.
void CMainDialog::ColorPerso()
{
    if (PageWindow() == nullptr)
        return;
    const bool head = m_persoTab == 0;
    Gfx::Color color(0.0f, 0.0f, 0.0f, 0.0f);
    for (int c = 0; c < 3; ++c)
    {
        CSlider* slider = PageControl<CSlider>(static_cast<EventType>(EVENT_INTERFACE_PCRa + c));
        color.Array()[c] = slider != nullptr ? slider->GetVisibleValue() / COLOR_MAX : 0.0f;
    }
    // On the head tab the suit sliders are hidden, so what they hold is dropped and the suit's
    // colour stays.
    if (!head)
        m_perso.colorCombi = color;

    for (int c = 0; c < 3; ++c)
    {
        if (CSlider* slider = PageControl<CSlider>(static_cast<EventType>(EVENT_INTERFACE_PCRb + c)))
            color.Array()[c] = slider->GetVisibleValue() / COLOR_MAX;
    }
    if (head)
        m_perso.colorHair = color;
    else
        m_perso.colorBand = color;
}

// The appearance as the controller asks for it ------------------------------------------------

void CMainDialog::SetGamerFace(int face) { m_perso.face = ClampPersoFace(face); }
int CMainDialog::GetGamerFace() { return m_perso.face; }
void CMainDialog::SetGamerGlasses(int glasses) { m_perso.glasses = ClampPersoGlasses(glasses); }
int CMainDialog::GetGamerGlasses() { return m_perso.glasses; }
Gfx::Color CMainDialog::GetGamerColorHair() { return m_perso.colorHair; }
Gfx::Color CMainDialog::GetGamerColorCombi() { return m_perso.colorCombi; }
Gfx::Color CMainDialog::GetGamerColorBand() { return m_perso.colorBand; }
void CMainDialog::SetPersoAngle(float angle) { m_persoAngle = angle; }
float CMainDialog::GetPersoAngle() { return m_persoAngle; }

// The tab alone is not enough: m_persoTab keeps its value outside the appearance page, where the
// whole figure is wanted.
bool CMainDialog::GetGamerOnlyHead()
{
    return m_currentPhase == PHASE_PERSO && m_persoTab == 0;
}

// The file gets the whole of m_perso, not just the face. To keep the player's glasses and colours,
// load them first with ReadGamerPerso.
void CMainDialog::SetGamerFace(const char* name, int face)
{
    SetGamerFace(face);
    WriteGamerPerso(name);
}

// Not a plain query: the named player's look replaces the one in m_perso.
int CMainDialog::GetGamerFace(const char* name)
{
    ReadGamerPerso(name);
    return m_perso.face;
}

} // namespace Ui
