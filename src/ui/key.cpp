// The key-binding control.
#include "ui/key.h"

#include "common/restext.h"
#include "common/stringutils.h"
#include "graphics/engine/engine.h"
#include "level/robotmain.h"
#include "sound/sound.h"

#include <SDL/SDL_keysym.h>

namespace Ui
{

namespace
{

//! The box holding the key names, whatever the control's width; the input's name follows it
const float KEY_BOX_WIDTH = 0.3125f;
const float NAME_X = 0.334375f;

//! Keys the game keeps for itself: a screenshot and the cheat console
const unsigned int REFUSED_KEYS[] = { SDLK_PRINT, SDLK_PAUSE };
//! The sound of a refused key; number 0 has no file, so a binding is taken in silence. Both
//! play where the player listens: the settings page has no place in the world.
const Sound SOUND_REFUSED = static_cast<Sound>(22);
const Sound SOUND_TAKEN = static_cast<Sound>(0);

//! Interface text " or " between the two keys
const int TEXT_OR = 23;

} // namespace

std::string GetKeyName(unsigned int key)
{
    std::string name;
    if (!GetResource(RESTEXT_KEY, static_cast<int>(key), name))
        name = StrUtils::Format("Code %u", key);
    return name;
}

CKey::CKey() = default;

CKey::~CKey() = default;

bool CKey::Create(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    CControl::Create(pos, dim, icon, eventType);
    std::string name;
    GetResource(RESTEXT_EVENT, m_eventType, name);
    SetName(name);
    return true;
}

void CKey::SetBinding(InputBinding binding)
{
    m_binding = binding;
}

InputBinding CKey::GetBinding()
{
    return m_binding;
}

void CKey::FreeKeyFromSlots(unsigned int key)
{
    for (int slot = 0; slot < INPUT_SLOT_MAX; ++slot)
    {
        InputBinding binding = m_main->GetInputBinding(static_cast<InputSlot>(slot));
        if (binding.secondary == key)
            binding.secondary = KEY_INVALID;
        if (binding.primary == key)
            binding.primary = KEY_INVALID;
        // A lone second key moves up: the first key is the one help texts name.
        if (binding.primary == KEY_INVALID)
        {
            binding.primary = binding.secondary;
            binding.secondary = KEY_INVALID;
        }
        m_main->SetInputBinding(static_cast<InputSlot>(slot), binding);
    }
}

bool CKey::EventProcess(const Event& event)
{
    if (m_state & STATE_DEAD)
        return true;

    CControl::EventProcess(event);

    if (event.type == EVENT_MOUSE_BUTTON_DOWN)
    {
        if (event.mouseButton.button == MOUSE_BUTTON_LEFT)
            m_catch = Detect(event.mousePos);
        return true;
    }

    if (event.type != EVENT_KEY_DOWN || !m_catch)
        return true;

    m_catch = false;
    const unsigned int key = static_cast<unsigned int>(event.key.key);

    for (unsigned int refused : REFUSED_KEYS)
    {
        if (key == refused)
        {
            if (m_sound != nullptr)
                m_sound->Play(SOUND_REFUSED, 1.0f, 1.0f, false);
            return false;
        }
    }

    FreeKeyFromSlots(key);

    if (key == m_binding.primary || key == m_binding.secondary)
        m_binding.secondary = KEY_INVALID;
    else
        m_binding.secondary = m_binding.primary;
    m_binding.primary = key;

    if (m_sound != nullptr)
        m_sound->Play(SOUND_TAKEN, 1.0f, 1.0f, false);
    PostAs(event, m_eventType);
    return false;
}

void CKey::Draw()
{
    if ((m_state & STATE_VISIBLE) == 0)
        return;

    // The background is drawn over the key box only.
    const Math::Point dim = m_dim;
    m_dim.x = KEY_BOX_WIDTH;

    if (m_state & STATE_SHADOW)
        DrawShadow(m_pos, m_dim);

    m_engine->SetTexture("button1.png");
    m_engine->SetState(Gfx::ENGINE_STATE_DEFAULT, Gfx::Color(1.0f, 1.0f, 1.0f, 1.0f));

    float zoom = 1.0f;
    if (m_state & STATE_DEFAULT)
    {
        DrawPart(23, 1.3f, 0.0f);
        zoom = 1.15f;
    }

    int icon = 2;
    if (m_catch)
        icon = 23;
    else if (m_state & STATE_DEAD)
        icon = 17;
    else if ((m_state & STATE_ENABLE) == 0)
        icon = 7;
    else if (m_state & STATE_PRESS)
        icon = 3;
    else if (m_state & STATE_CHECK)
        icon = 0;
    else if (m_state & STATE_HIGHLIGHT)
        icon = 1;
    else if (m_binding.primary == KEY_INVALID && m_binding.secondary == KEY_INVALID)
        icon = 3;
    DrawPart(icon, zoom, 0.03125f);
    m_dim = dim;

    std::string keys = GetKeyName(m_binding.primary);
    if (m_binding.secondary != KEY_INVALID)
    {
        std::string separator;
        GetResource(RESTEXT_TEXT, TEXT_OR, separator);
        keys += separator + GetKeyName(m_binding.secondary);
    }

    Gfx::CText* text = m_engine->GetText();
    const Gfx::Color black(0.0f, 0.0f, 0.0f, 1.0f);
    Math::Point pos(m_pos.x + KEY_BOX_WIDTH / 2.0f, m_pos.y + m_dim.y / 2.0f - text->GetHeight(m_fontType, m_fontSize) / 2.0f);
    text->DrawText(keys, m_fontType, m_fontSize, pos, KEY_BOX_WIDTH, Gfx::TEXT_ALIGN_CENTER, 0, black);

    if (m_state & STATE_DEAD)
        return;
    pos.x = m_pos.x + NAME_X;
    text->DrawText(m_name, m_fontType, m_fontSize, pos, m_dim.x, Gfx::TEXT_ALIGN_LEFT, 0, black);
}

} // namespace Ui
