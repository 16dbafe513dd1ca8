// The menu effects: the glow groups of a page swell and shrink, steam clouds and sparks come
// out of fixed places of the menu picture with their sounds, and the mouse leaves a trail.
#include "screen/maindialog_parts.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "math/func.h"
#include "sound/sound.h"

#include <cmath>

namespace Ui
{

namespace
{

//! The menu picture's own pixels, in which its places are given (origin top left)
const float PICTURE_WIDTH = 640.0f;
const float PICTURE_HEIGHT = 480.0f;

//! A place of the picture that sparks
struct SparkPoint
{
    float x;
    float y;
};

//! A place of the picture that steams for a while: its kind, 1 steam and sparks, 2 steam and
//! embers, 3 big smoke, 4 only its sound
struct EmitterRow
{
    float x;
    float y;
    float minimum;   // seconds it emits at least
    float extra;     // and up to this much longer
    int kind;
};

//! The main menu's picture
const SparkPoint MAIN_SPARKS[] = {
    { 15, 407 },  { 68, 417 },  { 548, 36 }, { 611, 37 }, { 611, 100 }, { 611, 395 }, { 36, 35 },
    { 166, 55 },  { 166, 94 },  { 477, 56 }, { 31, 190 }, { 32, 220 },  { 65, 221 },  { 65, 250 },
};
const EmitterRow MAIN_EMITTERS[] = {
    { 607, 164, 0.2f, 0.8f, 1 }, { 604, 205, 0.1f, 0.3f, 1 }, { 603, 247, 0.1f, 0.3f, 1 },
    { 119, 155, 0.2f, 0.4f, 2 }, { 366, 23, 0.5f, 1.5f, 4 },  { 560, 414, 0.1f, 0.1f, 1 },
    { 20, 413, 0.1f, 0.1f, 2 },  { 39, 78, 0.1f, 0.2f, 1 },   { 39, 78, 0.5f, 0.9f, 1 },
    { 170, 229, 0.5f, 0.5f, 3 }, { 170, 229, 0.5f, 0.5f, 3 }, { 474, 229, 0.5f, 0.5f, 3 },
};

//! The other pages' picture
const SparkPoint PAGE_SPARKS[] = {
    { 15, 407 },  { 48, 399 },  { 611, 37 },  { 611, 100 }, { 611, 395 }, { 36, 35 },
    { 31, 190 },  { 32, 220 },  { 31, 221 },  { 31, 189 },  { 255, 18 },  { 279, 18 },
};
const EmitterRow PAGE_EMITTERS[] = {
    { 607, 164, 0.2f, 0.8f, 1 }, { 604, 205, 0.1f, 0.3f, 1 }, { 603, 247, 0.1f, 0.3f, 1 },
    { 64, 444, 0.2f, 0.8f, 1 },  { 113, 449, 0.1f, 0.3f, 1 }, { 340, 463, 0.2f, 0.8f, 1 },
    { 36, 155, 0.2f, 0.4f, 2 },  { 366, 23, 0.5f, 1.5f, 4 },  { 612, 414, 0.1f, 0.1f, 1 },
    { 20, 413, 0.1f, 0.1f, 2 },  { 39, 78, 0.1f, 0.2f, 1 },   { 39, 78, 0.5f, 0.9f, 1 },
};

//! The places of one menu look
struct MenuLook
{
    const SparkPoint* sparks;
    int sparkCount;
    const EmitterRow* emitters;
    int emitterCount;
};
template <int S, int E>
constexpr MenuLook LookOf(const SparkPoint (&sparks)[S], const EmitterRow (&emitters)[E])
{
    return MenuLook{ sparks, S, emitters, E };
}
const MenuLook MAIN_LOOK = LookOf(MAIN_SPARKS, MAIN_EMITTERS);
const MenuLook PAGE_LOOK = LookOf(PAGE_SPARKS, PAGE_EMITTERS);

//! The sounds a waiting slot may play at a random place: how loud (base and random part) and
//! how long the slot waits afterwards
const struct
{
    int sound;
    float amplitude;
    float amplitudeRange;
    float wait;
    float waitRange;
} AMBIENT_SOUNDS[] = {
    { 11, 0.2f, 0.2f, 1.0f, 1.0f }, { 17, 0.2f, 0.2f, 1.0f, 2.0f }, { 31, 0.1f, 0.1f, 2.0f, 4.0f },
    { 41, 0.1f, 0.1f, 2.0f, 4.0f }, { 29, 0.2f, 0.2f, 0.5f, 1.0f }, { 68, 0.3f, 0.3f, 2.0f, 4.0f },
    { 72, 0.1f, 0.1f, 2.0f, 4.0f },
};
const int AMBIENT_SOUND_COUNT = sizeof(AMBIENT_SOUNDS) / sizeof(AMBIENT_SOUNDS[0]);

//! The sounds an emitter starts with: the big smoke's and the others'
const int SOUND_SMOKE = 39;
const int SOUND_STEAM = 23;

//! What a waiting slot does next, each as likely
enum IdleChoice
{
    IDLE_EMIT = 0,
    IDLE_SPARK = 1,
    IDLE_SOUND = 2,
    IDLE_CHOICES = 3,
};

//! Seconds a slot waits after it emitted
const float REST_TIME = 2.0f;
const float REST_RANGE = 4.0f;

//! Particles are squares on the 4:3 screen: three quarters as wide as high in interface units
const float SQUARE = 0.75f;
//! The mouse's trail and the embers fall at this mass
const float TRAIL_MASS = 2.0f;

//! A value between base and base + range
float Between(float base, float range)
{
    return base + Math::Rand() * range;
}

Math::Point PicturePoint(float x, float y)
{
    return Math::Point(x / PICTURE_WIDTH, (PICTURE_HEIGHT - y) / PICTURE_HEIGHT);
}

void CreateInterfaceParticle(Gfx::CParticle* particle, Math::Point pos, Math::Vector speed, float size,
                             Gfx::ParticleType type, float duration, float mass)
{
    particle->CreateParticle(Math::Vector(pos.x, pos.y, 0.0f), speed, Math::Point(size, size / SQUARE), type, duration,
                             mass, 0.0f, Gfx::PARTICLE_SHEET_INTERFACE);
}

//! The upward drift of the sparks and embers that rise and fall back
Math::Vector RisingSpeed()
{
    return Math::Vector((Math::Rand() - 0.5f) * 0.5f, Between(0.3f, 0.3f), 0.0f);
}

//! One of the three spark kinds that rise from the steam and follow the mouse
Gfx::ParticleType RisingSpark()
{
    return static_cast<Gfx::ParticleType>(Gfx::PARTI_90 + Math::RandIndex(3));
}

//! The small quick puff of steam of kinds 1 and 2
void CreatePuff(Gfx::CParticle* particle, Math::Point pos)
{
    const Math::Point at(pos.x + (Math::Rand() - 0.5f) * 0.01f, pos.y + (Math::Rand() - 0.5f) * 0.01f);
    const Math::Vector speed((Math::Rand() - 0.5f) * 0.2f, (Math::Rand() - 0.5f) * 0.2f, 0.0f);
    CreateInterfaceParticle(particle, at, speed, Between(0.005f, 0.005f), Gfx::PARTI_5, Between(0.2f, 0.2f), 0.0f);
}

} // namespace

Math::Vector CMainDialog::SoundPos(Math::Point pos)
{
    return Math::Vector((pos.x - 0.5f) * 2.0f, (pos.y - 0.5f) * 2.0f, 0.0f);
}

Math::Vector CMainDialog::SoundRand()
{
    return Math::Vector((Math::Rand() - 0.5f) * 2.0f, (Math::Rand() - 0.5f) * 2.0f, 0.0f);
}

void CMainDialog::GlintMove()
{
    CWindow* window = PageWindow();
    if (m_currentPhase == PHASE_SIMULATION || window == nullptr)
        return;
    const float t = m_glintClock;
    auto place = [window](EventType group, Math::Point pos, Math::Point dim) {
        if (CControl* control = window->SearchControl(group))
        {
            control->SetPos(pos);
            control->SetDim(dim);
        }
    };

    const Phase phase = m_currentPhase;
    if (phase == PHASE_MAINMENU)
    {
        const float h = 0.5f - (std::sin(t * 0.37f) + 1.0f) * 0.15f;
        place(EVENT_INTERFACE_GLINTl, Math::Point(0.35f, 0.9f - h),
              Math::Point(0.3f - (std::sin(t * 0.23f) + 1.0f) * 0.05f, h));
        const float w = 0.3f - (std::sin(t * 0.21f) + 1.0f) * 0.05f;
        place(EVENT_INTERFACE_GLINTr, Math::Point(0.65f - w, 0.1f),
              Math::Point(w, 0.5f - (std::sin(t * 0.26f) + 1.0f) * 0.15f));
    }
    else if (phase == PHASE_NAME || phase == PHASE_TRAINER || (phase >= PHASE_MISSION && phase <= PHASE_USER) ||
             (phase >= PHASE_WRITE && phase <= PHASE_READs))
    {
        const float h = std::sin(t * 0.37f) * 0.3f + 0.6f;
        place(EVENT_INTERFACE_GLINTl, Math::Point(0.1f, 0.9f - h), Math::Point(std::sin(t * 0.22f) * 0.3f + 0.6f, h));
        const float w = std::sin(t * 0.19f) * 0.3f + 0.6f;
        place(EVENT_INTERFACE_GLINTr, Math::Point(0.9f - w, 0.1f), Math::Point(w, std::sin(t * 0.28f) * 0.3f + 0.6f));
    }
    else if (IsSetupPhase(phase))
    {
        const float h = std::sin(t * 0.27f) * 0.2f + 0.32f;
        place(EVENT_INTERFACE_GLINTu, Math::Point(0.1f, 0.76f - h), Math::Point(0.8f, h));
        const float w = std::sin(t * 0.29f) * 0.2f + 0.4f;
        place(EVENT_INTERFACE_GLINTr, Math::Point(0.9f - w, 0.1f), Math::Point(w, std::sin(t * 0.14f) * 0.2f + 0.4f));
    }
}

void CMainDialog::FrameParticle(float rTime)
{
    if (m_dialogOpen || !m_rain)
        return;
    const Phase phase = m_currentPhase;
    const MenuLook* look = nullptr;
    if (phase == PHASE_MAINMENU)
        look = &MAIN_LOOK;
    else if (phase == PHASE_NAME || IsListPhase(phase) || (IsSetupPhase(phase) && !IsInGameSetupPhase(phase)) ||
             phase == PHASE_WRITE || phase == PHASE_READ)
        look = &PAGE_LOOK;
    // The effects belong to a page shown: before the first page is built there is none.
    Gfx::CParticle* particle = Engine()->GetParticle();
    if (look == nullptr || particle == nullptr || PageWindow() == nullptr)
        return;
    CSoundInterface* sound = Sound();

    for (int i = 0; i < EMITTER_SLOTS; ++i)
    {
        if (m_emitterKind[i] == 0)
        {
            m_emitterTimer[i] -= rTime;
            if (m_emitterTimer[i] > 0.0f)
                continue;
            const int choice = Math::RandIndex(IDLE_CHOICES);
            if (choice == IDLE_EMIT)
            {
                const EmitterRow& row = look->emitters[Math::RandIndex(look->emitterCount)];
                m_emitterPos[i] = PicturePoint(row.x, row.y);
                m_emitterTimer[i] = Between(row.minimum, row.extra);
                m_emitterKind[i] = row.kind;
                if (sound != nullptr)
                {
                    const bool smoke = row.kind == 3;
                    sound->Play(static_cast<::Sound>(smoke ? SOUND_SMOKE : SOUND_STEAM), SoundPos(m_emitterPos[i]),
                                smoke ? Between(0.3f, 0.3f) : Between(0.1f, 0.4f), 1.0f, false);
                }
                // It emits in this very frame.
            }
            else if (choice == IDLE_SPARK)
            {
                const SparkPoint& spark = look->sparks[Math::RandIndex(look->sparkCount)];
                const Gfx::ParticleType type = Math::RandIndex(2) == 0 ? Gfx::PARTI_4 : Gfx::PARTI_94;
                CreateInterfaceParticle(particle, PicturePoint(spark.x, spark.y), Math::Vector(0.0f, 0.0f, 0.0f),
                                        Between(0.04f, 0.04f), type, Between(0.4f, 0.4f), 0.0f);
                m_emitterTimer[i] = Between(0.5f, 0.5f);
                continue;
            }
            else
            {
                const auto& ambient = AMBIENT_SOUNDS[Math::RandIndex(AMBIENT_SOUND_COUNT)];
                if (sound != nullptr)
                    sound->Play(static_cast<::Sound>(ambient.sound), SoundRand(),
                                Between(ambient.amplitude, ambient.amplitudeRange), 1.0f, false);
                m_emitterTimer[i] = Between(ambient.wait, ambient.waitRange);
                continue;
            }
        }

        m_emitterTimer[i] -= rTime;
        if (m_emitterTimer[i] <= 0.0f)
        {
            m_emitterKind[i] = 0;
            m_emitterTimer[i] = Between(REST_TIME, REST_RANGE);
            continue;
        }
        const Math::Point pos = m_emitterPos[i];
        switch (m_emitterKind[i])
        {
        case 1:
            CreatePuff(particle, pos);
            CreateInterfaceParticle(particle, pos, RisingSpeed(), Between(0.01f, 0.01f), RisingSpark(), Between(0.5f, 0.5f),
                                    TRAIL_MASS);
            break;
        case 2:
            CreatePuff(particle, pos);
            CreateInterfaceParticle(particle, pos, RisingSpeed(), Between(0.005f, 0.005f), Gfx::PARTI_51, Between(0.5f, 0.5f),
                                    TRAIL_MASS);
            break;
        case 3:
        {
            const Math::Point at(pos.x + (Math::Rand() - 0.5f) * 0.03f, pos.y + (Math::Rand() - 0.5f) * 0.03f);
            const Math::Vector speed((Math::Rand() - 0.5f) * 0.2f, Math::Rand() * 0.5f, 0.0f);
            CreateInterfaceParticle(particle, at, speed, Between(0.03f, 0.07f), Gfx::PARTI_6, Between(0.4f, 0.4f), 0.0f);
            break;
        }
        default:
            break;  // kind 4 is only its start sound
        }
    }
}

void CMainDialog::NiceParticle(Math::Point mouse, bool press)
{
    if (!m_rain)
        return;
    // Over a page (none before the first is built), or over a game while a dialog is open
    const bool overGame = m_currentPhase == PHASE_SIMULATION || m_currentPhase == PHASE_WIN ||
                          m_currentPhase == PHASE_LOST;
    const bool overPage = !overGame && PageWindow() != nullptr;
    Gfx::CParticle* particle = Engine()->GetParticle();
    if (!(overPage || m_dialogOpen) || particle == nullptr)
        return;
    if (press)
        CreateInterfaceParticle(particle, mouse, RisingSpeed(), Between(0.005f, 0.005f), Gfx::PARTI_51, Between(0.5f, 0.5f),
                                TRAIL_MASS);
    else
        CreateInterfaceParticle(particle, mouse, RisingSpeed(), Between(0.01f, 0.01f), RisingSpark(), Between(0.5f, 0.5f),
                                TRAIL_MASS);
}

} // namespace Ui
