// The robot program's life: compiling with the scene's word rules, its title and errors, running
// a budget per frame or a step at a time, and the blocking built-ins' tasks.
#include "script/script.h"

#include "Tesk/TeskProgram.h"
#include "Tesk/TeskString.h"
#include "Tesk/TeskToken.h"
#include "Tesk/TeskVar.h"
#include "app/pausemanager.h"
#include "common/logger.h"
#include "common/restext.h"
#include "common/stringutils.h"
#include "object/object.h"
#include "level/robotmain.h"
#include "object/task/taskmanager.h"
#include "script/scriptfile.h"

#include <cstring>

namespace
{

//! The title of a program that broke the scene's word rules
const char* const TITLE_WORD_RULES = "<erreur>";

//! Seconds a program's error stays at its robot
const float ERROR_DISPLAY_TIME = 10.0f;

//! The program whose run step is under way
CScript* g_running = nullptr;

} // namespace

CScript::CScript(CObject* object, CTaskManager** secondaryTaskSlot)
    : m_object(object),
      m_secondaryTask(secondaryTaskSlot),
      m_main(CRobotMain::GetInstancePointer()),
      m_interface(m_main->GetInterface()),
      m_pause(CPauseManager::GetInstancePointer())
{
}

CScript::~CScript()
{
    // The robot no longer runs a program that is gone, and its files are closed.
    if (m_object->GetRunScript() == this)
        m_object->SetRunScript(nullptr);
    ScriptFile::CloseStreamsOf(this);
}

// Compilation --------------------------------------------------------------------------------

void CScript::TakeError()
{
    m_program->GetError(m_error, m_errorStart, m_errorEnd);
    const int length = static_cast<int>(m_text.size());
    if (m_error == 0 || m_errorStart < 0 || m_errorEnd < 0 || m_errorStart > length || m_errorEnd > length)
    {
        m_errorStart = 0;
        m_errorEnd = 0;
    }
}

bool CScript::Compile(TeskToken* tokens)
{
    std::unique_ptr<TeskToken, void (*)(TeskToken*)> made(tokens, &TeskToken::Delete);
    m_error = 0;
    m_errorStart = 0;
    m_errorEnd = 0;
    m_title.clear();
    m_entry.clear();
    m_compiled = false;

    if (IsEmpty())
    {
        m_program.reset();
        return true;
    }

    if (m_program == nullptr)
        m_program.reset(new TeskProgram(m_object->GetBotVar()));

    TeskStringArray externs;
    if (m_program->Compile(m_text.c_str(), externs, m_object, made.release()))
    {
        if (externs.GetSize() == 0)
        {
            m_title = "<extern missing>";
        }
        else
        {
            std::string name = externs[0].CStr();
            m_entry = name.substr(0, name.find('('));
            // Only the title is cut: the program starts at the whole name.
            m_title = m_entry;
            if (m_title.size() > static_cast<std::size_t>(SCRIPT_TITLE_LENGTH))
                m_title = m_title.substr(0, SCRIPT_TITLE_LENGTH) + "...";
        }
        m_compiled = true;
        return true;
    }

    TakeError();
    m_title = "<error>";
    return false;
}

bool CScript::CheckToken(TeskToken** kept)
{
    if (kept != nullptr)
        *kept = nullptr;
    if (!m_object->GetCheckToken())
        return true;

    m_error = 0;
    m_title.clear();
    m_entry.clear();  // a text that breaks the rules cannot start, whatever compiled before it
    m_missingToken.clear();
    m_compiled = false;

    const int obligatory = m_main->GetObligatoryToken();
    std::vector<bool> seen(static_cast<std::size_t>(obligatory > 0 ? obligatory : 0), false);

    int tokenError = 0;
    TeskToken* first = TeskToken::CompileTokens(m_text.c_str(), tokenError);
    for (TeskToken* token = first; token != nullptr; token = token->GetNext())
    {
        if (token->GetType() == 0)
            continue;  // the chain's empty ends
        const char* word = token->GetString().CStr();
        int index = m_main->IsObligatoryToken(word);
        if (index >= 0 && index < obligatory)
            seen[static_cast<std::size_t>(index)] = true;
        if (!m_main->IsProhibitedToken(word))
        {
            m_error = ERR_FORBIDDEN_TOKEN;
            m_errorStart = token->GetStart();
            m_errorEnd = token->GetEnd();
            m_title = TITLE_WORD_RULES;
            TeskToken::Delete(first);
            return false;
        }
    }

    for (int i = 0; i < obligatory; ++i)
    {
        if (seen[static_cast<std::size_t>(i)])
            continue;
        TeskToken::Delete(first);
        m_missingToken = m_main->GetObligatoryToken(i);
        m_error = ERR_MISSING_TOKEN;
        m_title = TITLE_WORD_RULES;
        return false;
    }
    // The compile that follows reads the same text: it takes these tokens instead of making them again.
    if (kept != nullptr)
        *kept = first;
    else
        TeskToken::Delete(first);
    return true;
}

bool CScript::GetCompile()
{
    return m_compiled;
}

std::string CScript::GetTitle()
{
    return m_title;
}

int CScript::GetError()
{
    return m_error;
}

void CScript::GetErrorRange(int& start, int& end)
{
    const bool placed = m_error != 0 && m_error != ERR_MISSING_TOKEN;
    start = placed ? m_errorStart : 0;
    end = placed ? m_errorEnd : 0;
}

void CScript::GetError(std::string& text)
{
    text.clear();
    if (m_error == 0)
        return;
    if (m_error == ERR_MISSING_TOKEN)
    {
        std::string format;
        GetResource(RESTEXT_ERROR, m_error, format);
        // The text names the missing word where it has "%s"; the word comes from the scene.
        const std::size_t place = format.find("%s");
        text = place == std::string::npos ? format : format.replace(place, 2, m_missingToken);
        return;
    }
    GetResource(m_error < 1000 ? RESTEXT_ERROR : RESTEXT_TESK, m_error, text);
}

// Running ------------------------------------------------------------------------------------

bool CScript::Run()
{
    if (m_program == nullptr || m_text.empty() || m_entry.empty())
        return false;
    if (!m_program->Start(m_entry.c_str()))
        return false;

    m_object->SetRunScript(this);
    m_running = true;
    m_waiting = false;
    m_ipf = SCRIPT_DEFAULT_IPF;
    m_errorMode = 1;

    if (m_stepMode)
    {
        // The first step shows where the program starts.
        Event nothing;
        Step(nothing);
    }
    return true;
}

CScript* CScript::GetRunning()
{
    return g_running;
}

bool CScript::RunStep(int budget)
{
    CScript* outer = g_running;
    g_running = this;
    const bool ended = m_program->Run(m_object, budget);
    g_running = outer;
    return ended;
}

void CScript::EndRun()
{
    TakeError();
    m_running = false;
    // What a program left open is of no use once it has ended.
    ScriptFile::CloseStreamsOf(this);
    if (m_error == 0)
    {
        m_errorStart = 0;
        m_errorEnd = 0;
        return;
    }
    if (m_errorMode == 1)
    {
        std::string text;
        GetError(text);
        m_main->DisplayText(text, m_object, ERROR_DISPLAY_TIME);
    }
}

bool CScript::Continue(const Event& event)
{
    if (m_program == nullptr || !m_running)
        return true;
    m_event = event;

    if (!m_stepMode)
    {
        if (!RunStep(m_ipf))
            return false;
        EndRun();
        return true;
    }

    // Step mode runs between steps only to finish a blocking built-in's task.
    if (!m_waiting)
        return false;
    const bool ended = RunStep(0);
    if (!ended && m_waiting)
        return false;
    if (ended)
        EndRun();
    // The task is done: the editor waits for the next step again.
    m_pause->SetPause(PAUSE_TESK_EDITOR);
    return ended;
}

bool CScript::Step(const Event& event)
{
    if (m_program == nullptr || !m_running)
        return true;
    if (!m_stepMode)
        return false;
    m_event = event;

    if (!RunStep(0))
    {
        // A blocking built-in's task needs the frames: the game runs until it has finished.
        if (m_waiting)
            m_pause->ClearPause();
        return false;
    }
    EndRun();
    return true;
}

void CScript::Stop()
{
    if (!m_running)
        return;
    if (m_program != nullptr)
        m_program->Stop();
    DeleteRunTask();
    m_running = false;
    m_waiting = false;
    ScriptFile::CloseStreamsOf(this);
}

bool CScript::IsRunning()
{
    return m_running;
}

void CScript::SetStepMode(bool stepMode)
{
    m_stepMode = stepMode;
}

bool CScript::IsContinue()
{
    return m_waiting;
}

bool CScript::GetCursor(int& cursor1, int& cursor2)
{
    cursor1 = 0;
    cursor2 = 0;
    if (m_program == nullptr || !m_running)
        return false;
    const char* function = nullptr;
    m_program->GetRunPos(function, cursor1, cursor2);
    const int length = static_cast<int>(m_text.size());
    if (cursor1 < 0 || cursor1 > length || cursor2 < 0 || cursor2 > length)
    {
        cursor1 = 0;
        cursor2 = 0;
    }
    return true;
}

// Blocking built-ins -------------------------------------------------------------------------

CTaskManager* CScript::NewRunTask()
{
    DeleteRunTask();
    m_runTask.reset(new CTaskManager(m_object));
    return m_runTask.get();
}

void CScript::DeleteRunTask()
{
    // A task dropped half way gives back what it took (a build freezes its robot and centres
    // the camera on it); one that could not start took nothing.
    if (m_runTask != nullptr)
        m_runTask->Abort();
    m_runTask.reset();
}

bool CScript::ShouldProcessStop(Error code, int errorMode)
{
    return code != ERR_OK && code != ERR_AIM_IMPOSSIBLE && errorMode == 1;
}

bool CScript::Process(CScript* script, TeskVar* result, int& exception)
{
    Error code = script->m_runTask->IsEnded();
    if (code == ERR_CONTINUE)
    {
        script->m_runTask->EventProcess(script->m_event);
        script->m_waiting = true;
        return false;  // called again at the program's next run step
    }

    script->m_runTask.reset();
    script->m_waiting = false;
    // A task that stopped normally has done what it was asked.
    if (code == ERR_STOP)
        code = ERR_OK;
    if (result != nullptr)
        result->SetValInt(code);
    if (ShouldProcessStop(code, script->m_errorMode))
    {
        exception = code;
        return false;
    }
    return true;
}
