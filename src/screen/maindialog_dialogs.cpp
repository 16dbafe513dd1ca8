// The main dialog's modal dialogs: the suspension of a game under a menu, the dialog window with
// its opening and fire border, the pause menu and the three questions.
#include "screen/maindialog_parts.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "level/robotmain.h"
#include "math/func.h"
#include "sound/sound.h"
#include "ui/button.h"
#include "ui/group.h"
#include "ui/label.h"

#include <cmath>

namespace Ui
{

namespace
{

//! The dialog's frame: with the fire border (the pause menu) and without
const int FRAME_FIRE = 12;
const int FRAME_PLAIN = 8;
//! Interface texts of the dialogs
const int TEXT_TITLE = 100;
const int TEXT_QUIT_QUESTION = 102;
const int TEXT_ABORT = 103;
const int TEXT_CONTINUE = 104;
const int TEXT_DESTROY_QUESTION = 105;
const int TEXT_DELETE_PLAYER_QUESTION = 106;
const int TEXT_DELETE = 107;
const int TEXT_CANCEL = 108;
const int TEXT_QUIT = 110;
const int TEXT_CONTINUE_GAME = 111;

//! The window opens over this time: it widens to full width in the first 0.15 s (u = 0.3),
//! dips to 60 % and is whole again at 0.5 s
const float OPENING_TIME = 0.5f;
const float OPENING_WIDEN = 0.3f;
//! Seconds between two rounds of fire-border sparks, before the particle density adapts them
const float FIRE_INTERVAL = 0.05f;
//! Sparks: how far they stray from the edges, their size and life
const float FIRE_JITTER_X = 0.0047f;
const float FIRE_JITTER_Y = 0.00625f;
const float FIRE_BELOW = 0.0208f;   // under the bottom edge (over the top one)
const float FIRE_ABOVE = 0.0125f;   // over the bottom edge (under the top one)
const float FIRE_LEFT = 0.0156f;    // left of the left edge (right of the right one)
const float FIRE_RIGHT = 0.0094f;   // right of the left edge (left of the right one)
const float FIRE_SIZE_MIN = 0.01f;
const float FIRE_SIZE_RANGE = 0.01f;
const float FIRE_LIFE = 1.0f;
//! The pause menu's buttons
const float ABORT_BUTTON_WIDTH = 0.2f;
const float ABORT_BUTTON_HEIGHT = 0.0667f;

//! A value in [low, high)
float Between(float low, float high)
{
    return low + Math::Rand() * (high - low);
}

void CreateSpark(Gfx::CParticle* particle, float x, float y)
{
    const float size = FIRE_SIZE_MIN + Math::Rand() * FIRE_SIZE_RANGE;
    const Gfx::ParticleType type = static_cast<Gfx::ParticleType>(Gfx::PARTI_90 + Math::RandIndex(3));
    particle->CreateParticle(Math::Vector(x, y, 0.0f), Math::Vector(0.0f, 0.0f, 0.0f), Math::Point(size, size / 0.75f),
                             type, FIRE_LIFE, 0.0f, 0.0f, Gfx::PARTICLE_SHEET_INTERFACE);
}

void SetAllWindows(CInterface* interface, bool enable)
{
    for (int type = EVENT_WINDOW0; type <= EVENT_WINDOW8; ++type)
    {
        if (CControl* window = interface->SearchControl(static_cast<EventType>(type)))
            window->SetState(STATE_ENABLE, enable);
    }
    if (CControl* quit = interface->SearchControl(EVENT_BUTTON_QUIT))
        quit->SetState(STATE_VISIBLE, enable);
}

} // namespace

// Suspending a game ---------------------------------------------------------------------------

void CMainDialog::StartSuspend()
{
    if (Sound() != nullptr)
        Sound()->MuteAll(true);
    m_main->ClearInterface();
    if (CPauseManager::IsCreated())
    {
        CPauseManager* pause = CPauseManager::GetInstancePointer();
        m_savedPause = pause->GetPauseType();
        pause->SetPause(PAUSE_DIALOG);
    }
    Engine()->SetOverFront(false);
    m_main->CreateShortcuts();
    m_main->StartSuspend();
    m_savedCamera = Camera()->GetType();
    Camera()->SetType(Gfx::CAM_TYPE_DIALOG);
}

void CMainDialog::StopSuspend()
{
    if (Sound() != nullptr)
        Sound()->MuteAll(false);
    m_main->ClearInterface();
    if (CPauseManager::IsCreated())
        CPauseManager::GetInstancePointer()->SetPause(m_savedPause);
    Engine()->SetOverFront(true);
    m_main->CreateShortcuts();
    m_main->StopSuspend();
    Camera()->SetType(m_savedCamera);
}

// The dialog window ---------------------------------------------------------------------------

void CMainDialog::StartDialog(Math::Point dim, bool fire, bool ok, bool cancel)
{
    StartSuspend();
    SetAllWindows(Interface(), false);

    m_dialogFire = fire;
    const Math::Point pos((1.0f - dim.x) / 2.0f, (1.0f - dim.y) / 2.0f);
    CWindow* window = Interface()->CreateWindows(pos, dim, fire ? FRAME_FIRE : FRAME_PLAIN, EVENT_WINDOW9);
    if (window != nullptr)
    {
        window->SetState(STATE_SHADOW);
        window->SetName(InterfaceText(TEXT_TITLE));
        const Math::Point buttonDim(0.15f, 0.06f);
        if (ok)
            SetShadow(window->CreateButton(Math::Point(0.33f, pos.y + 0.03f), buttonDim, -1, EVENT_DIALOG_OK));
        if (cancel)
            SetShadow(window->CreateButton(Math::Point(0.52f, pos.y + 0.03f), buttonDim, -1, EVENT_DIALOG_CANCEL));
    }
    m_dialogPos = pos;
    m_dialogDim = dim;
    m_dialogClock = 0.0f;
    m_dialogParticleTimer = 999.0f;  // the first frame sparks at once

    PlayRefusal();  // sound 22 also announces a question
    m_dialogOpen = true;
}

void CMainDialog::FrameDialog(float rTime)
{
    m_dialogClock += rTime;
    const float time = m_dialogClock;
    auto* window = static_cast<CWindow*>(Interface()->SearchControl(EVENT_WINDOW9));
    if (time < 1.0f && window != nullptr)
    {
        float width = 1.0f;
        if (time < OPENING_TIME)
        {
            const float u = time / OPENING_TIME;
            if (u < OPENING_WIDEN)
                width = std::sin(u / OPENING_WIDEN * Math::PI - Math::PI / 2.0f) * 0.5f + 0.5f;
            else
                width = std::sin(((u - OPENING_WIDEN) / (1.0f - OPENING_WIDEN) * 2.0f + 0.5f) * Math::PI) * 0.2f + 0.8f;
        }
        Math::Point pos = m_dialogPos;
        Math::Point dim = m_dialogDim;
        pos.x += dim.x / 2.0f - dim.x * width / 2.0f;
        dim.x *= width;
        window->SetPos(pos);
        window->SetDim(dim);
    }

    if (!m_glint)
        return;
    m_dialogParticleTimer += rTime;
    if (m_dialogParticleTimer < Engine()->ParticleAdapt(FIRE_INTERVAL))
        return;
    m_dialogParticleTimer = 0.0f;
    Gfx::CParticle* particle = Engine()->GetParticle();
    if (!m_dialogFire || particle == nullptr)
        return;

    const Math::Point p = m_dialogPos;
    const Math::Point d = m_dialogDim;
    for (int pass = 0; pass < 2; ++pass)
    {
        // One spark on each edge: bottom, top, left, right
        CreateSpark(particle, p.x + d.x * Math::Rand() + Between(-FIRE_JITTER_X, FIRE_JITTER_X),
                    p.y + Between(-FIRE_BELOW, FIRE_ABOVE));
        CreateSpark(particle, p.x + d.x * Math::Rand() + Between(-FIRE_JITTER_X, FIRE_JITTER_X),
                    p.y + d.y - Between(-FIRE_BELOW, FIRE_ABOVE));
        CreateSpark(particle, p.x + Between(-FIRE_LEFT, FIRE_RIGHT),
                    p.y + d.y * Math::Rand() + Between(-FIRE_JITTER_Y, FIRE_JITTER_Y));
        CreateSpark(particle, p.x + d.x - Between(-FIRE_LEFT, FIRE_RIGHT),
                    p.y + d.y * Math::Rand() + Between(-FIRE_JITTER_Y, FIRE_JITTER_Y));
    }
}

void CMainDialog::StopDialog()
{
    SetAllWindows(Interface(), true);
    StopSuspend();
    Interface()->DeleteControl(EVENT_WINDOW9);
    m_dialogOpen = false;
}

bool CMainDialog::IsDialog()
{
    return m_dialogOpen;
}

// The questions -------------------------------------------------------------------------------

namespace
{

//! The question across the dialog and its two buttons' captions; OK warns
void AskQuestion(CInterface* interface, const std::string& question, int okText, int cancelText)
{
    auto* window = static_cast<CWindow*>(interface->SearchControl(EVENT_WINDOW9));
    if (window == nullptr)
        return;
    const Math::Point pos = window->GetPos();
    const Math::Point dim = window->GetDim();
    CLabel* label = window->CreateLabel(Math::Point(pos.x + 0.02f, pos.y + dim.y / 2.0f),
                                        Math::Point(dim.x - 0.04f, 0.05f), -1, EVENT_DIALOG_LABEL, question);
    if (label != nullptr)
        label->SetTextAlign(Gfx::TEXT_ALIGN_CENTER);
    if (CControl* ok = window->SearchControl(EVENT_DIALOG_OK))
    {
        ok->SetName(InterfaceText(okText));
        ok->SetState(STATE_WARNING);
    }
    if (CControl* cancel = window->SearchControl(EVENT_DIALOG_CANCEL))
        cancel->SetName(InterfaceText(cancelText));
}

} // namespace

void CMainDialog::StartDeleteObject()
{
    StartDialog(Math::Point(0.7f, 0.3f), false, true, true);
    m_dialogDeletion = true;
    AskQuestion(Interface(), InterfaceText(TEXT_DESTROY_QUESTION), TEXT_DELETE, TEXT_CANCEL);
}

void CMainDialog::StartDeleteGame(const char* name)
{
    StartDialog(Math::Point(0.7f, 0.3f), false, true, true);
    m_dialogDeletion = true;
    // The player's name goes in as text, never as a format
    std::string question = InterfaceText(TEXT_DELETE_PLAYER_QUESTION);
    const std::size_t mark = question.find("%s");
    if (mark != std::string::npos)
        question.replace(mark, 2, name != nullptr ? name : "");
    AskQuestion(Interface(), question, TEXT_DELETE, TEXT_CANCEL);
}

void CMainDialog::StartQuit()
{
    StartDialog(Math::Point(0.6f, 0.3f), false, true, true);
    AskQuestion(Interface(), InterfaceText(TEXT_QUIT_QUESTION), TEXT_QUIT, TEXT_CONTINUE_GAME);
}

void CMainDialog::StartAbort()
{
    StartDialog(Math::Point(0.3f, 0.8f), true, false, false);
    m_dialogDeletion = false;
    auto* window = static_cast<CWindow*>(Interface()->SearchControl(EVENT_WINDOW9));
    if (window == nullptr)
        return;
    CreateGlints(window, true, true, false, false);

    const Math::Point dim(ABORT_BUTTON_WIDTH, ABORT_BUTTON_HEIGHT);
    const float x = 0.4f;
    auto button = [&](float y, EventType type, int text, bool warning) {
        CButton* b = window->CreateButton(Math::Point(x, y), dim, -1, type);
        if (b == nullptr)
            return b;
        b->SetState(STATE_SHADOW);
        if (text >= 0)
            b->SetName(InterfaceText(text));
        if (warning)
            b->SetState(STATE_WARNING);
        return b;
    };

    button(0.74f, EVENT_DIALOG_CANCEL, TEXT_CONTINUE, false);
    // Saves belong to the missions, the free games and the user levels, and to a player.
    const bool saves = (m_familyIndex == 2 || m_familyIndex == 3 || m_familyIndex == 4) && !GamerDir().empty();
    if (saves)
    {
        if (CButton* write = button(0.62f, EVENT_INTERFACE_WRITE, -1, false))
            write->SetState(STATE_ENABLE, !m_main->IsBusy());
        if (CButton* read = button(0.53f, EVENT_INTERFACE_READ, -1, true))
            read->SetState(STATE_ENABLE, IsIOReadScene());
    }
    // Without the two the others spread over the window
    button(saves ? 0.41f : 0.58f, EVENT_INTERFACE_SETUP, -1, false);
    button(saves ? 0.29f : 0.42f, EVENT_INTERFACE_AGAIN, -1, true);
    button(saves ? 0.14f : 0.2f, EVENT_DIALOG_OK, TEXT_ABORT, true);
}

} // namespace Ui
