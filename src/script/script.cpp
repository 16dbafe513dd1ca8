// The robot program.
#include "script/script.h"

#include "Tesk/TeskProgram.h"
#include "Tesk/TeskState.h"
#include "Tesk/TeskString.h"
#include "app/gamedata.h"
#include "common/logger.h"
#include "common/restext.h"
#include "common/stringutils.h"
#include "graphics/engine/engine.h"
#include "math/func.h"
#include "object/object.h"
#include "level/robotmain.h"
#include "object/task/taskmanager.h"
#include "ui/edit.h"
#include "ui/interface.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

//! The version word that starts the record; it is written for the readers of older saves and
//! not checked when read
const int32_t STACK_RECORD_VERSION = 2;

//! The words a virus swaps, in the order they are looked for
const struct
{
    const char* word;
    const char* replacement;
} VIRUS_WORDS[] = {
    { "==", "!=" }, { "!=", "==" }, { ">", "<" }, { "<", ">" }, { "true", "false" }, { "false", "true" },
    { "grab", "drop" }, { "drop", "grab" }, { "InFront", "Behind" }, { "Behind", "EnergyCell" },
    { "EnergyCell", "InFront" },
};

//! The interface text that names a new program ("New")
const int TEXT_NEW_PROGRAM = 20;

//! Places of one word a virus chooses from: the first hundred
const int VIRUS_MAX_PLACES = 100;

//! A place of the word in the text, chosen at random among its first hundred; -1 when none
int SearchToken(const std::string& text, const char* word)
{
    std::vector<int> places;
    for (std::size_t found = text.find(word); found != std::string::npos && places.size() < VIRUS_MAX_PLACES;
         found = text.find(word, found + 1))
        places.push_back(static_cast<int>(found));
    if (places.empty())
        return -1;
    return places[Math::RandIndex(static_cast<int>(places.size()))];
}

bool OnlyBlanks(const std::string& text)
{
    return text.find_first_not_of(" \n") == std::string::npos;
}

} // namespace

CScript::CScript(CObject* object, CTaskManager** secondaryTaskSlot)
    : m_object(object),
      m_secondaryTask(secondaryTaskSlot),
      m_main(CRobotMain::GetInstancePointer()),
      m_interface(m_main->GetInterface())
{
}

CScript::~CScript()
{
    // The robot no longer runs a program that is gone.
    if (m_object->GetRunScript() == this)
        m_object->SetRunScript(nullptr);
}

// Text and compilation -----------------------------------------------------------------------

void CScript::SetText(const char* text, int length)
{
    if (length > SCRIPT_MAX_TEXT)
        length = SCRIPT_MAX_TEXT;
    m_text.assign(text, static_cast<std::size_t>(length));
}

bool CScript::IsEmpty()
{
    return OnlyBlanks(m_text);
}

bool CScript::Compile()
{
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
    if (m_program->Compile(m_text.c_str(), externs, m_object))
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

    m_program->GetError(m_error, m_errorStart, m_errorEnd);
    if (m_error == 0 || m_errorStart < 0 || m_errorEnd < 0 || m_errorStart > static_cast<int>(m_text.size()) ||
        m_errorEnd > static_cast<int>(m_text.size()))
    {
        m_errorStart = 0;
        m_errorEnd = 0;
    }
    m_title = "<error>";
    return false;
}

bool CScript::GetCompile()
{
    return m_compiled;
}

Ui::CEdit* CScript::CreateHiddenEdit()
{
    if (m_interface == nullptr)
        return nullptr;
    Ui::CEdit* edit = m_interface->CreateEdit(Math::Point(0.0f, 0.0f), Math::Point(0.0f, 0.0f), 0, EVENT_EDIT9);
    if (edit == nullptr)
        return nullptr;
    edit->SetMaxChar(SCRIPT_MAX_TEXT);
    edit->SetPlainMode(true);
    edit->SetAutoIndent(Gfx::CEngine::GetInstancePointer()->GetEditIndentMode());
    return edit;
}

void CScript::DeleteHiddenEdit()
{
    m_interface->DeleteControl(EVENT_EDIT9);
}

bool CScript::GetScript(Ui::CEdit* edit)
{
    SetText(edit->GetText(), edit->GetTextLength());
    edit->GetCursor(m_errorEnd, m_errorStart);

    // The scene's obligatory and forbidden words come with the exercises' rules.
    if (Compile())
        return true;

    edit->SetCursor(m_errorEnd, m_errorStart);
    edit->ShowSelect();
    edit->SetFocus(true);
    return false;
}

void CScript::PutScript(Ui::CEdit* edit, const char* name)
{
    if (m_text.empty())
    {
        // A new program: the name is selected, so typing replaces it.
        std::string defaultName;
        if (name == nullptr || name[0] == '\0')
        {
            GetResource(RESTEXT_TEXT, TEXT_NEW_PROGRAM, defaultName);
            name = defaultName.c_str();
        }
        std::string text = StrUtils::Format("extern void object::%.100s()\n{\n\t\n\t\n\t\n}\n", name);
        edit->SetText(text.c_str(), false);
        int nameStart = static_cast<int>(std::strlen("extern void object::"));
        edit->SetCursor(nameStart + static_cast<int>(std::min<std::size_t>(std::strlen(name), 100)), nameStart);
    }
    else
    {
        edit->SetText(m_text.c_str(), true);
        edit->SetCursor(m_errorEnd, m_errorStart);
    }
    edit->ShowSelect();
    edit->SetFocus(true);
}

bool CScript::SendScript(const char* text)
{
    Ui::CEdit* edit = CreateHiddenEdit();
    if (edit == nullptr)
    {
        // Without room for the editor the text is taken as it is.
        SetText(text, static_cast<int>(std::strlen(text)));
        Compile();
        return true;
    }
    edit->SetText(text, true);
    GetScript(edit);
    DeleteHiddenEdit();
    return true;
}

std::string CScript::ProgramPath(const char* filename)
{
    if (std::strchr(filename, '/') != nullptr)
        return filename;
    return GetGameData()->GetFilePath(DIR_AI, filename);
}

bool CScript::ReadScript(const char* filename)
{
    std::string path = ProgramPath(filename);
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    std::fclose(file);

    Ui::CEdit* edit = CreateHiddenEdit();
    if (edit == nullptr)
    {
        GetLogger()->Error("No room for the editor to read the program \"%.200s\"\n", path.c_str());
        return false;
    }
    m_text.clear();
    edit->ReadText(path, 0);
    GetScript(edit);
    DeleteHiddenEdit();
    return true;
}

bool CScript::WriteScript(const char* filename)
{
    std::string path = ProgramPath(filename);
    if (m_text.empty())
    {
        std::remove(path.c_str());
        return false;
    }

    Ui::CEdit* edit = CreateHiddenEdit();
    if (edit == nullptr)
    {
        GetLogger()->Error("No room for the editor to write the program \"%.200s\"\n", path.c_str());
        return false;
    }
    edit->SetText(m_text.c_str(), true);
    bool written = edit->WriteText(path);
    DeleteHiddenEdit();
    if (!written)
        GetLogger()->Error("Unable to write the program \"%.200s\"\n", path.c_str());
    return written;
}

bool CScript::Compare(CScript* other)
{
    return m_text == other->m_text;
}

bool CScript::IntroduceVirus()
{
    struct Found
    {
        int pair;
        int place;
    };
    std::vector<Found> found;
    for (int i = 0; i < static_cast<int>(sizeof(VIRUS_WORDS) / sizeof(VIRUS_WORDS[0])); ++i)
    {
        int place = SearchToken(m_text, VIRUS_WORDS[i].word);
        if (place != -1)
            found.push_back({ i, place });
    }
    if (found.empty())
        return false;

    const Found& chosen = found[Math::RandIndex(static_cast<int>(found.size()))];
    m_text.replace(static_cast<std::size_t>(chosen.place), std::strlen(VIRUS_WORDS[chosen.pair].word),
                   VIRUS_WORDS[chosen.pair].replacement);
    Compile();
    return true;
}

std::string CScript::GetTitle()
{
    return m_title;
}

int CScript::GetError()
{
    return m_error;
}

void CScript::GetError(std::string& text)
{
    text.clear();
    if (m_error == 0)
        return;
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
    return true;
}

void CScript::TakeRunError()
{
    m_program->GetError(m_error, m_errorStart, m_errorEnd);
    if (m_error == 0 || m_errorStart < 0 || m_errorEnd < 0 || m_errorStart > static_cast<int>(m_text.size()) ||
        m_errorEnd > static_cast<int>(m_text.size()))
    {
        m_errorStart = 0;
        m_errorEnd = 0;
    }
}

bool CScript::Continue(const Event&)
{
    if (m_program == nullptr || !m_running)
        return true;

    if (!m_program->Run(m_object, m_ipf))
        return false;

    TakeRunError();
    m_running = false;
    if (m_error != 0 && m_errorMode == 1)
    {
        std::string text;
        GetError(text);
        m_main->DisplayText(text, m_object, 10.0f);
    }
    return true;
}

void CScript::Stop()
{
    if (!m_running)
        return;
    if (m_program != nullptr)
        m_program->Stop();
    if (m_runTask != nullptr)
    {
        m_runTask->Abort();
        m_runTask.reset();
    }
    m_running = false;
    m_waiting = false;
}

bool CScript::IsRunning()
{
    return m_running;
}

bool CScript::WriteStack(FILE* file)
{
    if (!WriteLong(file, STACK_RECORD_VERSION) || !WriteLong(file, m_ipf) || !WriteLong(file, m_errorMode))
        return false;
    return m_program != nullptr && m_program->SaveState(file);
}

bool CScript::ReadStack(FILE* file)
{
    int32_t version = 0, ipf = 0, errorMode = 0;
    if (!ReadLong(file, version) || !ReadLong(file, ipf) || !ReadLong(file, errorMode))
        return false;
    // A saved game holds what a program could ask for; anything else is a damaged file.
    if (ipf < SCRIPT_MIN_IPF || ipf > SCRIPT_MAX_IPF || (errorMode != 0 && errorMode != 1))
    {
        GetLogger()->Warn("Saved program state with %d instructions per frame and error mode %d is out of range\n",
                          ipf, errorMode);
    }
    m_ipf = std::clamp(ipf, SCRIPT_MIN_IPF, SCRIPT_MAX_IPF);
    m_errorMode = errorMode != 0 ? 1 : 0;
    if (m_program == nullptr || !m_program->RestoreState(file))
        return false;

    m_object->SetRunScript(this);
    m_running = true;
    m_waiting = false;
    return true;
}
