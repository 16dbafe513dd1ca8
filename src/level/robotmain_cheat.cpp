// The mission controller: the words of the cheat console, which switch debugging displays,
// give research and buildings, end the mission, take photos, change the selected object and
// speed the game up.
#include "level/robotmain.h"

#include "app/app.h"
#include "common/logger.h"
#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/terrain.h"
#include "object/object.h"
#include "physics/physics.h"
#include "screen/maindialog.h"
#include "screen/mainmap.h"

#include <cstring>
#include <functional>
#include <iterator>
#include <string>

namespace
{

//! Characters of a command the console field holds
const std::size_t COMMAND_LENGTH = 49;
//! The flying height "nolimit" opens: the height of flying outside any limit zone
const float FREE_FLYING_HEIGHT = 280.0f;
//! Every bit of the research and build masks
const int ALL_BITS = -1;

//! The picture "moo" logs, a line at a time
const char* const COW[] = {
    "        (__)    .-----------------.",
    "        (oo)   <  Moo. Now back to  |",
    "  /------\\/     |  work, commander. |",
    " / |    ||       '-----------------'",
    "*  /\\---/\\",
    "   ~~   ~~",
    "  The herd of this planet counts one.",
    "  It is not selectable.",
};

struct Word
{
    const char* word;
    std::function<void()> run;
};

//! Runs the word of the table that the whole command equals; false when none does
bool RunWord(const std::string& command, const Word* words, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        if (command == words[i].word)
        {
            words[i].run();
            return true;
        }
    }
    return false;
}

} // namespace

void CRobotMain::ExecuteCmd(const char* cmd)
{
    if (cmd == nullptr)
        return;
    const std::string command(cmd, strnlen(cmd, COMMAND_LENGTH));
    if (command.empty())
        return;

    // A word that acts on the selected object does nothing without one.
    auto onSelected = [this](const std::function<void(CObject*)>& action) {
        return [this, action]() {
            if (CObject* selected = GetSelect())
                action(selected);
        };
    };
    auto postUpdate = [this]() { m_eventQueue->AddEvent(Event(EVENT_UPDINTERFACE)); };
    auto photo = [this](bool hideAll) {
        m_freePhoto = !m_freePhoto;
        if (m_freePhoto)
        {
            m_camera->SetType(Gfx::CAM_TYPE_FREE);
            ChangePause(PAUSE_PHOTO_MODE);
            if (hideAll)
            {
                DeselectAll();
                m_map->ShowMap(false);
                m_displayText->HideText(true);
            }
        }
        else
        {
            m_camera->SetType(Gfx::CAM_TYPE_BACK);
            ChangePause(PAUSE_NONE);
            if (hideAll)
            {
                m_map->ShowMap(m_showMap);
                m_displayText->HideText(false);
            }
        }
    };

    const Word missionWords[] = {
        { "winmission", [this]() { m_eventQueue->AddEvent(Event(EVENT_WIN)); } },
        { "lostmission", [this]() { m_eventQueue->AddEvent(Event(EVENT_LOST)); } },
        { "trainerpilot", [this]() { m_trainerPilot = !m_trainerPilot; } },
        { "fly", [&]() { g_researchDone |= RESEARCH_FLY; postUpdate(); } },
        { "allresearch", [&]() { g_researchDone = ALL_BITS; postUpdate(); } },
        { "allbuildings", [&]() { g_build = ALL_BITS; postUpdate(); } },
        { "all", [&]() { g_researchDone = ALL_BITS; g_build = ALL_BITS; postUpdate(); } },
        { "nolimit", [this]() { m_terrain->SetFlyingMaxHeight(FREE_FLYING_HEIGHT); } },
        { "controller", [this]() {
              CObject* controller = GetControllerObject();
              if (controller == nullptr)
                  return;
              if (m_camera->GetType() == Gfx::CAM_TYPE_VISIT)
                  StopDisplayVisit();
              CObject* previous = DeselectAll();
              if (previous != nullptr && previous != controller)
                  controller->AddDeselList(previous);
              SelectOneObject(controller, true);  // no kind test: the controller has no other way in
              UpdateShortcuts();
          } },
        { "photo1", [&]() { photo(false); } },
        { "photo2", [&]() { photo(true); } },
        { "noclip", onSelected([](CObject* o) { o->SetClip(false); }) },
        { "clip", onSelected([](CObject* o) { o->SetClip(true); }) },
        { "addhusky", onSelected([](CObject* o) { o->SetMagnifyDamage(o->GetMagnifyDamage() * 0.1f); }) },
        { "addfreezer", onSelected([](CObject* o) { o->SetRange(o->GetRange() * 10.0f); }) },
        { "moo", []() {
              for (const char* line : COW)
                  GetLogger()->Info("%s\n", line);
          } },
        { "fullpower", onSelected([](CObject* o) {
              if (CObject* cell = o->GetPower())
                  cell->SetEnergy(1.0f);
              o->SetShield(1.0f);
              if (CPhysics* physics = o->GetPhysics())
                  physics->SetReactorRange(1.0f);
          }) },
        { "fullenergy", onSelected([](CObject* o) {
              if (CObject* cell = o->GetPower())
                  cell->SetEnergy(1.0f);
          }) },
        { "fullshield", onSelected([](CObject* o) { o->SetShield(1.0f); }) },
        { "fullrange", onSelected([](CObject* o) {
              if (CPhysics* physics = o->GetPhysics())
                  physics->SetReactorRange(1.0f);
          }) },
    };

    // The toggles hold the engine, not the controller: under UndefinedBehaviorSanitizer, g++
    // gives a lambda made inside a lambda that takes member-function pointers a wrong "this"
    // when the class has virtual functions, as the controller has.
    auto toggleEngine = [engine = m_engine](bool (Gfx::CEngine::*get)(), void (Gfx::CEngine::*set)(bool)) {
        return [engine, get, set]() { (engine->*set)(!(engine->*get)()); };
    };
    const Word generalWords[] = {
        { "debugmode", [this]() {
              m_app->SetDebugModeActive(DEBUG_ALL, !m_app->IsDebugModeActive(DEBUG_ALL));
          } },
        { "showstat", toggleEngine(&Gfx::CEngine::GetShowStats, &Gfx::CEngine::SetShowStats) },
        { "invshadow", toggleEngine(&Gfx::CEngine::GetShadow, &Gfx::CEngine::SetShadow) },
        { "invdirty", toggleEngine(&Gfx::CEngine::GetDirty, &Gfx::CEngine::SetDirty) },
        { "invfog", toggleEngine(&Gfx::CEngine::GetFog, &Gfx::CEngine::SetFog) },
        { "invlens", toggleEngine(&Gfx::CEngine::GetLensMode, &Gfx::CEngine::SetLensMode) },
        { "invwater", toggleEngine(&Gfx::CEngine::GetWaterMode, &Gfx::CEngine::SetWaterMode) },
        { "invsky", toggleEngine(&Gfx::CEngine::GetSkyMode, &Gfx::CEngine::SetSkyMode) },
        { "invplanet", toggleEngine(&Gfx::CEngine::GetPlanetMode, &Gfx::CEngine::SetPlanetMode) },
        { "showpos", [this]() { m_showPos = !m_showPos; } },
        { "selectinsect", [this]() { m_selectInsect = !m_selectInsect; } },
        { "showsoluce", [this]() {
              m_showSoluce = !m_showSoluce;
              m_dialog->ShowSoluceUpdate();
          } },
        { "allmission", [this]() {
              m_showAll = !m_showAll;
              m_dialog->AllMissionUpdate();
          } },
        { "invradar", [this]() { m_cheatRadar = !m_cheatRadar; } },
        { "speed4", [this]() { SetSpeed(4.0f); } },
        { "speed8", [this]() { SetSpeed(8.0f); } },
        { "crazy", [this]() { SetSpeed(1000.0f); } },
    };

    if (m_phase == PHASE_SIMULATION && RunWord(command, missionWords, std::size(missionWords)))
        return;
    if (RunWord(command, generalWords, std::size(generalWords)))
        return;
    // Outside a game there is no message line to tell it.
    if (m_phase == PHASE_SIMULATION)
        DisplayError(ERR_UNKNOWN_COMMAND, Math::Vector(0.0f, 0.0f, 0.0f));
}
