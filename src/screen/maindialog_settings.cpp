// The main dialog's settings in the settings file: the folders of section "Directory" and the
// options, graphics, sound, editor, video and key bindings of section "Setup".
#include "screen/maindialog_parts.h"

#include "common/logger.h"
#include "common/profile.h"
#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "level/robotmain.h"
#include "sound/sound.h"

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <string>

namespace Ui
{

namespace
{

const char* const DIRECTORY = "Directory";
const char* const SETUP = "Setup";

//! Digits of the largest key code, KEY_INVALID
const std::size_t KEY_CODE_DIGITS = 4;

//! The text of the bindings: each slot's primary and secondary key, "1 2  " per slot
std::string KeyMapText(CRobotMain* main)
{
    std::ostringstream text;
    for (int slot = 0; slot < INPUT_SLOT_MAX; ++slot)
    {
        const InputBinding& binding = main->GetInputBinding(static_cast<InputSlot>(slot));
        text << binding.primary << ' ' << binding.secondary << "  ";
    }
    return text.str();
}

/**
 * Reads key codes off the text, as many as there are. An item that is not an unsigned
 * decimal number ends the reading (the keys from there on are none); a number above every key
 * code is no key.
 */
class KeyMapReader
{
public:
    explicit KeyMapReader(const std::string& text) : m_text(text) {}

    unsigned int Next()
    {
        if (m_broken)
            return KEY_INVALID;
        while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos])))
            ++m_pos;
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && !std::isspace(static_cast<unsigned char>(m_text[m_pos])))
            ++m_pos;
        const std::string item = m_text.substr(start, m_pos - start);
        if (item.empty())
            return KEY_INVALID;  // a short text: the remaining slots have no keys
        if (item.find_first_not_of("0123456789") != std::string::npos)
        {
            GetLogger()->Warn("Setting KeyMap: '%.20s' is no key code, the keys from there on are none\n",
                              item.c_str());
            m_broken = true;
            return KEY_INVALID;
        }
        // A number of more digits than any key code has is no key (and would not fit).
        if (item.size() > KEY_CODE_DIGITS)
            return KEY_INVALID;
        const unsigned long code = std::strtoul(item.c_str(), nullptr, 10);
        return code < KEY_INVALID ? static_cast<unsigned int>(code) : KEY_INVALID;
    }

private:
    const std::string& m_text;
    std::size_t m_pos = 0;
    bool m_broken = false;   // an item was no number: every later key is none
};

//! A boolean key: present and read gives true for any value but 0
bool ReadFlag(CProfile* profile, const char* key, bool& flag)
{
    int value = 0;
    if (!profile->GetLocalProfileInt(SETUP, key, value))
        return false;
    flag = value != 0;
    return true;
}

void WriteFlag(CProfile* profile, const char* key, bool flag)
{
    profile->SetLocalProfileInt(SETUP, key, flag ? 1 : 0);
}

} // namespace

const EngineSwitch GRAPHICS_SWITCHES[GRAPHICS_SWITCH_COUNT] = {
    { "GroundShadow", EVENT_INTERFACE_SHADOW, &Gfx::CEngine::SetShadow, &Gfx::CEngine::GetShadow },
    { "GroundSpot", EVENT_INTERFACE_GROUND, &Gfx::CEngine::SetGroundSpot, &Gfx::CEngine::GetGroundSpot },
    { "ObjectDirty", EVENT_INTERFACE_DIRTY, &Gfx::CEngine::SetDirty, &Gfx::CEngine::GetDirty },
    { "FogMode", EVENT_INTERFACE_FOG, &Gfx::CEngine::SetFog, &Gfx::CEngine::GetFog },
    { "LensMode", EVENT_INTERFACE_LENS, &Gfx::CEngine::SetLensMode, &Gfx::CEngine::GetLensMode },
    { "SkyMode", EVENT_INTERFACE_SKY, &Gfx::CEngine::SetSkyMode, &Gfx::CEngine::GetSkyMode },
    { "PlanetMode", EVENT_INTERFACE_PLANET, &Gfx::CEngine::SetPlanetMode, &Gfx::CEngine::GetPlanetMode },
    { "LightMode", EVENT_INTERFACE_LIGHT, &Gfx::CEngine::SetLightMode, &Gfx::CEngine::GetLightMode },
};

const EngineValue ENGINE_VALUES[ENGINE_VALUE_COUNT] = {
    { "ParticleDensity", EVENT_INTERFACE_PARTI, 0.0f, 2.0f, &Gfx::CEngine::SetParticleDensity,
      &Gfx::CEngine::GetParticleDensity },
    { "ClippingDistance", EVENT_INTERFACE_CLIP, 0.5f, 2.0f, &Gfx::CEngine::SetClippingDistance,
      &Gfx::CEngine::GetClippingDistance },
    { "ObjectDetail", EVENT_INTERFACE_DETAIL, 0.0f, 2.0f, &Gfx::CEngine::SetObjectDetail,
      &Gfx::CEngine::GetObjectDetail },
    { "GadgetQuantity", EVENT_INTERFACE_GADGET, 0.0f, 1.0f, &Gfx::CEngine::SetGadgetQuantity,
      &Gfx::CEngine::GetGadgetQuantity },
};

std::vector<CMainDialog::OptionFlag> CMainDialog::OptionFlags()
{
    return {
        { "Tooltips", EVENT_INTERFACE_TOOLTIP, &m_tooltip, nullptr },
        { "InterfaceGlint", EVENT_INTERFACE_GLINT, &m_glint, nullptr },
        { "InterfaceRain", EVENT_INTERFACE_RAIN, &m_rain, nullptr },
        { "Soluce4", EVENT_INTERFACE_SOLUCE4, &m_soluce4, nullptr },
        { "Movies", EVENT_INTERFACE_MOVIES, &m_movies, nullptr },
        { "NiceReset", EVENT_INTERFACE_NICERST, &m_niceReset, nullptr },
        { "HimselfDamage", EVENT_INTERFACE_HIMSELF, &m_himselfDamage, nullptr },
        { "CameraScroll", EVENT_INTERFACE_SCROLL, &m_cameraScroll, &Gfx::CCamera::SetCameraScroll },
        { "CameraInvertX", EVENT_INTERFACE_INVERTX, &m_cameraInvertX, &Gfx::CCamera::SetCameraInvertX },
        { "CameraInvertY", EVENT_INTERFACE_INVERTY, &m_cameraInvertY, &Gfx::CCamera::SetCameraInvertY },
        { "InterfaceEffect", EVENT_INTERFACE_EFFECT, &m_interfaceEffect, &Gfx::CCamera::SetEffect },
    };
}

void CMainDialog::SetupRecall()
{
    CProfile* profile = GetProfile();
    Gfx::CEngine* engine = Engine();
    Gfx::CCamera* camera = Camera();
    CSoundInterface* sound = Sound();

    // An empty folder would name the root of the file system: the players would be listed
    // from there and a deletion would reach a system folder, a program's file would go to "/".
    const struct
    {
        const char* key;
        std::string* folder;
    } folders[] = {
        { "scene", &m_sceneDir }, { "savegame", &m_savegameDir }, { "public", &m_publicDir },
        { "user", &m_userDir },   { "files", &m_filesDir },
    };
    for (const auto& entry : folders)
    {
        std::string value;
        if (!profile->GetLocalProfileString(DIRECTORY, entry.key, value))
            continue;
        if (value.empty())
        {
            GetLogger()->Warn("Setting Directory/%s is empty: the folder stays %.200s\n", entry.key,
                              entry.folder->c_str());
            continue;
        }
        *entry.folder = value;
    }

    int value = 0;
    if (profile->GetLocalProfileInt(SETUP, "TotoMode", value))
        engine->SetTotoMode(value != 0);
    for (const OptionFlag& option : OptionFlags())
    {
        if (ReadFlag(profile, option.key, *option.flag) && option.camera != nullptr)
            (camera->*option.camera)(*option.flag);
    }
    ReadFlag(profile, "DeleteGamer", m_deleteGamer);

    for (const auto& entry : GRAPHICS_SWITCHES)
    {
        bool on = false;
        if (!ReadFlag(profile, entry.key, on))
            continue;
        (engine->*entry.set)(on);
        if (entry.set == &Gfx::CEngine::SetFog)
            camera->SetOverBaseColor(Gfx::Color(0.0f, 0.0f, 0.0f, 0.0f));  // no tint of the fog left over
    }

    for (const auto& entry : ENGINE_VALUES)
    {
        float number = 0.0f;
        if (profile->GetLocalProfileFloat(SETUP, entry.key, number))
            (engine->*entry.set)(number);
    }
    if (profile->GetLocalProfileInt(SETUP, "TextureQuality", value))
        engine->SetTextureQuality(value);
    if (sound != nullptr && profile->GetLocalProfileInt(SETUP, "AudioVolume", value))
        sound->SetAudioVolume(value);
    if (sound != nullptr && profile->GetLocalProfileInt(SETUP, "MusicVolume", value))
        sound->SetMusicVolume(value);
    if (profile->GetLocalProfileInt(SETUP, "EditIndentMode", value))
        engine->SetEditIndentMode(value != 0);
    if (profile->GetLocalProfileInt(SETUP, "EditIndentValue", value))
        engine->SetEditIndentValue(value);  // held to the widths the editor can indent by

    std::string keyMap;
    if (profile->GetLocalProfileString(SETUP, "KeyMap", keyMap))
    {
        KeyMapReader reader(keyMap);
        for (int slot = 0; slot < INPUT_SLOT_MAX; ++slot)
        {
            InputBinding binding;
            binding.primary = reader.Next();
            binding.secondary = reader.Next();
            m_main->SetInputBinding(static_cast<InputSlot>(slot), binding);
        }
    }

    profile->GetLocalProfileInt(SETUP, "Resolution", m_resolutionIndex);
    if (profile->GetLocalProfileInt(SETUP, "Fullscreen", value))
        m_fullScreen = value == 1;
}

void CMainDialog::SetupMemorize()
{
    CProfile* profile = GetProfile();
    Gfx::CEngine* engine = Engine();
    CSoundInterface* sound = Sound();

    profile->SetLocalProfileString(DIRECTORY, "scene", m_sceneDir);
    profile->SetLocalProfileString(DIRECTORY, "savegame", m_savegameDir);
    profile->SetLocalProfileString(DIRECTORY, "public", m_publicDir);
    profile->SetLocalProfileString(DIRECTORY, "user", m_userDir);
    profile->SetLocalProfileString(DIRECTORY, "files", m_filesDir);

    for (const OptionFlag& option : OptionFlags())
        WriteFlag(profile, option.key, *option.flag);

    for (const auto& entry : GRAPHICS_SWITCHES)
        WriteFlag(profile, entry.key, (engine->*entry.get)());
    for (const auto& entry : ENGINE_VALUES)
        profile->SetLocalProfileFloat(SETUP, entry.key, (engine->*entry.get)());
    profile->SetLocalProfileInt(SETUP, "TextureQuality", engine->GetTextureQuality());
    WriteFlag(profile, "TotoMode", engine->GetTotoMode());

    // Without sound output the volumes read 0: writing them would lose the player's volumes.
    if (sound != nullptr && sound->GetEnable())
    {
        profile->SetLocalProfileInt(SETUP, "AudioVolume", sound->GetAudioVolume());
        profile->SetLocalProfileInt(SETUP, "MusicVolume", sound->GetMusicVolume());
    }
    WriteFlag(profile, "EditIndentMode", engine->GetEditIndentMode());
    profile->SetLocalProfileInt(SETUP, "EditIndentValue", engine->GetEditIndentValue());

    WriteFlag(profile, "Fullscreen", m_fullScreen);
    // The mode is the display page's choice, kept also when the pages were left from another
    // tab; until the player picks one the stored mode stays as it was.
    TakeChosenMode();
    if (m_resolutionChosen)
        profile->SetLocalProfileInt(SETUP, "Resolution", m_resolutionIndex);

    profile->SetLocalProfileString(SETUP, "KeyMap", KeyMapText(m_main));
    WriteFlag(profile, "DeleteGamer", m_deleteGamer);
}

} // namespace Ui
