// The automation of the information exchange post.
#include "object/auto/autoinfo.h"

#include "common/stringutils.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "math/const.h"
#include "math/func.h"
#include "object/auto/autowindow.h"
#include "object/auto/autovirus.h"
#include "object/object.h"
#include "object/task/tasksound.h"
#include "level/sceneline.h"
#include "level/scenenames.h"
#include "sound/sound.h"
#include "ui/list.h"

#include <cmath>

namespace
{

// Write saves these numbers and Read takes them back, so renumbering them would change the meaning
// of existing saves. The header's initial m_phase of 1 must stay equal to PHASE_WAIT.
enum Phase
{
    PHASE_WAIT = 1,
    PHASE_SEND = 2,
    PHASE_RECEIVE = 3,
    PHASE_ERROR = 4,
};

//! The exchange kinds the robot's task tells
const int KIND_READ = 0;
const int KIND_STORED = 2;
//! The top of the post, where the values go in and out
const float TOP_HEIGHT = 9.5f;
//! Trails of one emission
const int TRAILS = 4;
//! The list of the values and the post's picture in its window
const int ICON_LIST = 1;
const int ICON_TYPE = 112;
const float LIST_SPACING = 1.1f;
//! Lines of nonsense an infected post shows
const int VIRUS_LINES = 4;
//! The three arms (angles X and Z) and the three flaps (angle X)
const int ARMS[3] = { 2, 4, 6 };
// Part numbers of the object: each flap's number follows that of its arm.
const int FLAPS[3] = { 3, 5, 7 };

} // namespace

CAutoInfo::CAutoInfo(CObject* object) : CAuto(object)
{
    Init();
}

CAutoInfo::~CAutoInfo() = default;

void CAutoInfo::DeleteObject(bool)
{
}

void CAutoInfo::Init()
{
    m_time = 0.0f;
    m_phase = PHASE_WAIT;
    m_timeVirus = 0.0f;
    m_virusShown = false;
    CAuto::Init();
}

// A running animation is not waited for: a new exchange replaces its phase and begins again from
// 0. At 0.5 per second each phase lasts two seconds.
void CAutoInfo::Start(int kind)
{
    m_phase = kind == KIND_READ ? PHASE_SEND : (kind == KIND_STORED ? PHASE_RECEIVE : PHASE_ERROR);
    m_progress = 0.0f;
    m_speed = 0.5f;
    m_lastParticle = 0.0f;
    // Kept for the whole exchange, so the trails and the smoke stay at this place; Read has to set
    // it again because it is not saved.
    m_goal = m_object->GetPosition(0);

    Math::Vector top = m_goal + Math::Vector(0.0f, TOP_HEIGHT, 0.0f);
    if (m_phase == PHASE_SEND)
    {
        m_particle->CreateParticle(top, Math::Vector(), Math::Point(30.0f, 30.0f), Gfx::PARTI_60, 1.5f);
        TaskSound::Play(m_sound, 16, top, 1.0f, 2.0f, false);
    }
    else if (m_phase == PHASE_RECEIVE)
    {
        m_particle->CreateParticle(top, Math::Vector(), Math::Point(50.0f, 50.0f), Gfx::PARTI_62, 1.5f);
        TaskSound::Play(m_sound, 16, top, 1.0f, 2.0f, false);
    }
    else
    {
        TaskSound::Play(m_sound, 23, top, 1.0f, 0.5f, false);
    }
}

bool CAutoInfo::EventProcess(const Event& event)
{
    CAuto::EventProcess(event);
    if (m_engine->GetPause() || event.type != EVENT_FRAME)
        return true;

    // Counted down before the virus check, which uses it to decide whether this frame brings a
    // twitch.
    m_timeVirus -= event.rTime;
    bool twitch = false;
    if (AutoVirus::Infected(m_object, m_timeVirus, &twitch))
    {
        if (twitch)
        {
            m_object->SetAngleY(1, m_object->GetAngleY(1) + 0.3f * Math::Rand());
            for (int arm : ARMS)
            {
                m_object->SetAngleX(arm, 0.3f * (Math::Rand() - 0.5f));
                m_object->SetAngleZ(arm, 0.3f * (Math::Rand() - 0.5f));
            }
            UpdateListVirus();
        }
        // Set on every infected frame, so that the first healthy one replaces the random text. The
        // return below also halts a running exchange: its progress stays put and goes on after the
        // infection.
        m_virusShown = true;
        return true;
    }

    if (m_virusShown)
    {
        m_virusShown = false;
        UpdateList();
    }
    else if (m_object->GetInfoUpdate())
    {
        // The object's update flag is cleared only when UpdateList finds a list, so a change made
        // while no window is open stays pending.
        UpdateList();
    }

    UpdateInterface(event.rTime);

    Math::Vector top = m_goal + Math::Vector(0.0f, TOP_HEIGHT, 0.0f);
    // Emission stops at half the progress, one second in. Trails live one second at most, so the
    // last ones fade about when the phase ends.
    bool emit = m_progress < 0.5f && m_lastParticle + m_engine->ParticleAdapt(0.05f) <= m_time;
    if (m_phase == PHASE_SEND || m_phase == PHASE_RECEIVE)
    {
        if (emit)
        {
            m_lastParticle = m_time;
            for (int i = 0; i < TRAILS; ++i)
            {
                Math::Vector pos = top;
                Math::Vector speed;
                if (m_phase == PHASE_SEND)
                {
                    // The burst quickens as the phase goes on: the factor is 0.5 at the start and
                    // nears 0.75 when emission stops at progress 0.5.
                    speed = Math::Vector(50.0f * (Math::Rand() - 0.5f), 50.0f * (Math::Rand() - 0.5f),
                                         50.0f * (Math::Rand() - 0.5f)) * (0.5f * m_progress + 0.5f);
                }
                else
                {
                    // They reach the top after one second.
                    pos += Math::Vector(40.0f * (Math::Rand() - 0.5f), 40.0f * (Math::Rand() - 0.5f),
                                        40.0f * (Math::Rand() - 0.5f));
                    speed = top - pos;
                }
                float duration = 0.5f + 0.5f * Math::Rand();
                m_particle->CreateTrack(pos, speed, Math::Point(0.6f, 0.6f), Gfx::PARTI_73, duration, 0.0f,
                                        0.9f * duration, 0.7f);
            }
        }
        if (m_progress < 1.0f)
        {
            m_progress += event.rTime * m_speed;
            // One full turn over the phase, so the reset to 0 at its end shows no jump.
            for (int arm : ARMS)
                m_object->SetAngleZ(arm, 2.0f * Math::PI * m_progress);
        }
    }
    else if (m_phase == PHASE_ERROR)
    {
        if (emit)
        {
            m_lastParticle = m_time;
            Math::Vector speed(5.0f * (Math::Rand() - 0.5f), 5.0f + 5.0f * Math::Rand(), 5.0f * (Math::Rand() - 0.5f));
            float side = 5.0f + 5.0f * Math::Rand();
            m_particle->CreateParticle(m_goal, speed, Math::Point(side, side), Gfx::PARTI_26, 4.0f, 0.0f, 1.0f);
        }
        if (m_progress < 1.0f)
        {
            m_progress += event.rTime * m_speed;
            // Up to 0.5 rad at half time and back down: progress 0.25 gives 0.25, 0.5 gives 0.5
            // and 0.75 gives 0.25 again.
            float rise = m_progress < 0.5f ? 2.0f * m_progress * 0.5f : (1.0f - 2.0f * (m_progress - 0.5f)) * 0.5f;
            for (int arm : ARMS)
            {
                m_object->SetAngleX(arm, rise);
                // Added to the current angle, so the jitter wanders from frame to frame; the end
                // of the phase sets it back to 0.
                m_object->SetAngleZ(arm, m_object->GetAngleZ(arm) + 0.2f * (Math::Rand() - 0.5f));
            }
        }
    }

    // Progress may overshoot 1 in the last frame, so the arms are set to their exact rest angles
    // here.
    if (m_phase != PHASE_WAIT && m_progress >= 1.0f)
    {
        m_phase = PHASE_WAIT;
        for (int arm : ARMS)
        {
            m_object->SetAngleX(arm, 0.0f);
            m_object->SetAngleZ(arm, 0.0f);
        }
    }

    // The head turns, but for a refusal; the flaps wave.
    if (m_phase != PHASE_ERROR)
        m_object->SetAngleY(1, m_object->GetAngleY(1) + 0.5f * event.rTime);
    // The flaps run a third of a cycle apart, by the phase shift of 2 pi / 3 between neighbours.
    for (int k = 0; k < 3; ++k)
        m_object->SetAngleX(FLAPS[k], 0.3f * std::sin(6.0f * m_time + k * 2.0f * Math::PI / 3.0f));
    return true;
}

// Looked up at each use rather than kept, since the window can come and go. The cast relies on
// CreateInterface giving this event number to a list.
Ui::CList* CAutoInfo::GetList()
{
    Ui::CWindow* window = GetWindow();
    return window != nullptr ? static_cast<Ui::CList*>(window->SearchControl(EVENT_OBJECT_GINFO)) : nullptr;
}

void CAutoInfo::UpdateList()
{
    Ui::CList* list = GetList();
    if (list == nullptr)
        return;
    // Emptied first, or lines of values since removed would remain below a shorter list.
    list->Flush();
    int total = m_object->GetInfoTotal();
    list->SetState(Ui::STATE_ENABLE, total != 0);
    for (int i = 0; i < total; ++i)
    {
        Info info = m_object->GetInfo(i);
        // Two decimals: a value of 3.14159 reads as 3.14.
        list->SetItemName(i, StrUtils::Format("%s = %.2f", info.name, info.value).c_str());
    }
    m_object->SetInfoUpdate(false);
}

void CAutoInfo::UpdateListVirus()
{
    Ui::CList* list = GetList();
    if (list == nullptr)
        return;
    // Enabled even if the post holds no values; UpdateList sets the proper state again after the
    // infection.
    list->SetState(Ui::STATE_ENABLE);
    list->Flush();
    for (int i = 0; i < VIRUS_LINES; ++i)
    {
        int length = 2 + static_cast<int>(10.0f * Math::Rand());
        std::string text;
        // Counts the characters kept, not those drawn, so a rejected backslash is drawn again and
        // the line still gets its full length.
        while (static_cast<int>(text.size()) < length)
        {
            char c = static_cast<char>(32 + static_cast<int>(94.0f * Math::Rand()));
            if (c != '\\')  // the list's mark-up escape
                text += c;
        }
        list->SetItemName(i, text.c_str());
    }
}

bool CAutoInfo::CreateInterface(bool select)
{
    return AutoWindow::Build(this, select, [&](Ui::CWindow* window) {
        Math::Point dim = CellDim(0.0f, 2.0f);
        // Replaces the width from CellDim by a quarter of the screen's width; only the height of
        // the cells is used.
        dim.x = 160.0f / 640.0f;
        Ui::CList* list = window->CreateList(CellPos(7.0f, 0.0f), dim, ICON_LIST, EVENT_OBJECT_GINFO, LIST_SPACING);
        if (list != nullptr)
            list->SetSelectCap(false);
        AutoWindow::TypePicture(window, ICON_TYPE);
        UpdateList();
    });
}

Error CAutoInfo::GetError()
{
    return m_object->GetVirusMode() ? ERR_OBJECT_VIRUS : ERR_OK;
}

// An idle post saves nothing and says so with false, leaving the line untouched.
bool CAutoInfo::Write(std::string& line)
{
    if (m_phase == PHASE_WAIT)
        return false;
    return WritePhaseFrame(line, m_phase, m_progress, m_speed);
}

bool CAutoInfo::Read(const char* line)
{
    if (!ReadPhaseFrame(line,
                        { { PHASE_WAIT, 2.0f }, { PHASE_SEND, 2.0f }, { PHASE_RECEIVE, 2.0f }, { PHASE_ERROR, 2.0f } },
                        PHASE_WAIT, m_phase, m_progress, m_speed))
        return false;
    // Neither this nor m_goal is in the saved line. With 0 the trails can start again at once, and
    // the goal comes from the object's present position.
    m_lastParticle = 0.0f;
    m_goal = m_object->GetPosition(0);
    return true;
}
