// What the main dialog's files share: the families of the list pages, the kinds of phases,
// the texts of the resource tables, the engine's settings, and the lookup of a page's controls.
#pragma once

#include "common/restext.h"
#include "level/phase.h"
#include "screen/maindialog.h"
#include "ui/interface.h"
#include "ui/window.h"

#include <string>

namespace Ui
{

//! One family of missions and its list page
struct MissionFamily
{
    Phase phase;        //!< its list page
    int index;          //!< its slot of the lists' selections
    const char* base;   //!< the base name of its scene files and progress file
    int title;          //!< interface texts: the page's title and its two lists' captions
    int chapterCaption;
    int sceneCaption;
};

//! The family of a list page, or null
const MissionFamily* FamilyOfPhase(Phase phase);
//! The family of a base name ("scene" ...), or null for any other name
const MissionFamily* FamilyOfBase(const std::string& base);

//! The pages of the missions' families
inline bool IsListPhase(Phase phase)
{
    return phase >= PHASE_TRAINER && phase <= PHASE_USER;
}
//! The settings pages, of the menus and of a game
inline bool IsSetupPhase(Phase phase)
{
    return phase >= PHASE_SETUPd && phase <= PHASE_SETUPss;
}
//! The settings pages opened over a game
inline bool IsInGameSetupPhase(Phase phase)
{
    return phase >= PHASE_SETUPds && phase <= PHASE_SETUPss;
}
//! A page shown over a running game, which stays under it suspended
inline bool IsInGamePage(Phase phase)
{
    return IsInGameSetupPhase(phase) || phase == PHASE_WRITEs || phase == PHASE_READs;
}
//! The settings pages of a game are those of the menus plus this
const int IN_GAME_SETUP_OFFSET = PHASE_SETUPds - PHASE_SETUPd;

//! An interface text ("" when it has none)
inline std::string InterfaceText(int number)
{
    std::string text;
    GetResource(RESTEXT_TEXT, number, text);
    return text;
}

//! A control's caption and tooltip
inline std::string EventText(EventType type)
{
    std::string text;
    GetResource(RESTEXT_EVENT, type, text);
    return text;
}

//! Pages' buttons, lists and pictures stand out with a drop shadow
inline void SetShadow(CControl* control)
{
    if (control != nullptr)
        control->SetState(STATE_SHADOW);
}

//! An on/off setting of the graphics engine: its settings key, its box on the graphics page,
//! its accessors
struct EngineSwitch
{
    const char* key;
    EventType box;
    void (Gfx::CEngine::*set)(bool);
    bool (Gfx::CEngine::*get)();
};
//! The eight switches the graphics presets set, in the order the settings list them
const int GRAPHICS_SWITCH_COUNT = 8;
extern const EngineSwitch GRAPHICS_SWITCHES[GRAPHICS_SWITCH_COUNT];

//! A quality value of the graphics engine: its settings key, its field on the graphics page
//! with the field's range (the engine holds the value to the same), its accessors
struct EngineValue
{
    const char* key;
    EventType field;
    float min;
    float max;
    void (Gfx::CEngine::*set)(float);
    float (Gfx::CEngine::*get)();
};
//! Particle density, clipping distance, object detail and gadget quantity, in the settings' order
const int ENGINE_VALUE_COUNT = 4;
extern const EngineValue ENGINE_VALUES[ENGINE_VALUE_COUNT];

template <class T>
T* CMainDialog::PageControl(EventType type)
{
    CWindow* window = PageWindow();
    return window != nullptr ? dynamic_cast<T*>(window->SearchControl(type)) : nullptr;
}

template <class T>
T* CMainDialog::DialogControl(EventType type)
{
    auto* window = static_cast<CWindow*>(Interface()->SearchControl(EVENT_WINDOW9));
    return window != nullptr ? dynamic_cast<T*>(window->SearchControl(type)) : nullptr;
}

} // namespace Ui
