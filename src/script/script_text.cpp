// The robot program's text: the editor, files, the new-program template, token colours, the
// variable list, the virus and the saved running state.
#include "script/script.h"

#include "Tesk/TeskProgram.h"
#include "Tesk/TeskState.h"
#include "Tesk/TeskToken.h"
#include "Tesk/TeskTypResult.h"
#include "Tesk/TeskVar.h"
#include "app/gamedata.h"
#include "common/logger.h"
#include "common/restext.h"
#include "common/stringutils.h"
#include "graphics/engine/engine.h"
#include "math/func.h"
#include "object/object.h"
#include "level/robotmain.h"
#include "script/helptoken.h"
#include "script/programfile.h"
#include "ui/edit.h"
#include "ui/interface.h"
#include "ui/list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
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

//! Bytes of a program template read: a template gives the start of a program, not a whole one
const std::size_t TEMPLATE_MAX_BYTES = 499;

//! Where a new program's cursor stands: after "extern void object::", and on its second empty
//! line past the name (tabs are dropped by an editor that indents by itself)
const int NEW_NAME_START = 20;
const int NEW_BODY_LINE_INDENTED = 26;
const int NEW_BODY_LINE_TABS = 28;

//! Lines of the variable list: what a list holds; a structure that would give more is cut
const int VARIABLE_LIST_LINES = Ui::LISTMAXTOTAL;

//! The colours of words in the editor
const int COLOUR_KEYWORD = Ui::HIGHLIGHT_TOKEN;
const int COLOUR_TYPE = Ui::HIGHLIGHT_TYPE;
const int COLOUR_CONSTANT = Ui::HIGHLIGHT_CONST;
//! Token ids of the language's words: keywords, type keywords, the constants true, false,
//! null and nan
const int TOKEN_KEYWORDS = 2000;
const int TOKEN_TYPE_KEYWORDS = 2100;
const int TOKEN_CONSTANT_WORDS = 2200;
const int TOKEN_WORDS_END = 2300;
const int TOKEN_IDENTIFIER = 4;
const int TOKEN_NAMED_CONSTANT = 5;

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

//! The colour of a token, 0 for none
int TokenColour(int type, const char* word)
{
    if (type >= TOKEN_KEYWORDS && type < TOKEN_TYPE_KEYWORDS)
        return COLOUR_KEYWORD;
    if (type >= TOKEN_TYPE_KEYWORDS && type < TOKEN_CONSTANT_WORDS)
        return COLOUR_TYPE;
    if ((type >= TOKEN_CONSTANT_WORDS && type < TOKEN_WORDS_END) || type == TOKEN_NAMED_CONSTANT)
        return COLOUR_CONSTANT;
    if (type == TOKEN_IDENTIFIER && IsType(word))
        return COLOUR_TYPE;
    if (type == TOKEN_IDENTIFIER && IsFunction(word))
        return COLOUR_KEYWORD;
    return 0;
}

} // namespace

// Text -------------------------------------------------------------------------------------------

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

bool CScript::Compare(CScript* other)
{
    return m_text == other->m_text;
}

void CScript::SetFilename(const std::string& filename)
{
    m_filename = filename;
}

const std::string& CScript::GetFilename()
{
    return m_filename;
}

// The editor -------------------------------------------------------------------------------------

Ui::CEdit* CScript::CreateHiddenEdit(int room)
{
    if (m_interface == nullptr)
        return nullptr;
    Ui::CEdit* edit = m_interface->CreateEdit(Math::Point(0.0f, 0.0f), Math::Point(0.0f, 0.0f), 0, EVENT_EDIT9);
    if (edit == nullptr)
        return nullptr;
    // Only the room a text needs: a program's whole room and its formats are 60 KB, made and
    // cleared at every program read or written, and the edit cuts a text at its room as it cuts
    // it at the program's.
    edit->SetMaxChar(std::min(room, SCRIPT_MAX_TEXT));
    edit->SetPlainMode(true);
    edit->SetOffScreen(true);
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

    TeskToken* tokens = nullptr;
    if (CheckToken(&tokens) && Compile(tokens))
        return true;

    // The error's range, or for a missing word the editor's own selection again.
    edit->SetCursor(m_errorEnd, m_errorStart);
    edit->ShowSelect();
    edit->SetFocus(true);
    return false;
}

void CScript::New(Ui::CEdit* edit, const char* name)
{
    std::string defaultName;
    GetResource(RESTEXT_TEXT, TEXT_NEW_PROGRAM, defaultName);
    if (name == nullptr || name[0] == '\0')
        name = defaultName.c_str();
    const std::string shownName(name, std::min<std::size_t>(std::strlen(name), 100));
    const int nameLength = static_cast<int>(shownName.size());
    const bool indents = edit->GetAutoIndent();

    std::string text = StrUtils::Format("extern void object::%s()\n{\n\t\n\t\n\t\n}\n", shownName.c_str());
    edit->SetText(text.c_str(), false);
    if (shownName == defaultName)
    {
        edit->SetCursor(NEW_NAME_START + nameLength, NEW_NAME_START);  // typing replaces the name
    }
    else
    {
        const int body = nameLength + (indents ? NEW_BODY_LINE_INDENTED : NEW_BODY_LINE_TABS);
        edit->SetCursor(body, body);
    }
    edit->ShowSelect();
    edit->SetFocus(true);

    // A scene may give every new program its own start, read from the programs' data folder.
    const std::string templateName = m_main->GetScriptFile();
    if (!templateName.empty())
    {
        const std::string path = ProgramDataPath(templateName, "program template");
        FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
        if (file != nullptr)
        {
            char bytes[TEMPLATE_MAX_BYTES];
            const std::size_t count = std::fread(bytes, 1, sizeof(bytes), file);
            std::fclose(file);

            std::string made;
            int cursor = 0;
            for (std::size_t i = 0; i < count; ++i)
            {
                const char c = bytes[i];
                if (c == '\r' || (c == '\t' && indents))
                    continue;
                if (c == '%' && i + 1 < count && bytes[i + 1] == 's')
                {
                    made += shownName;
                    ++i;
                    continue;
                }
                if (c == '#')
                {
                    cursor = static_cast<int>(made.size());  // the last mark wins
                    continue;
                }
                made += c;
            }
            edit->SetText(made.c_str(), false);
            edit->SetCursor(cursor, cursor);
            edit->ShowSelect();
            edit->SetFocus(true);
        }
    }
    ColorizeScript(edit);
}

void CScript::PutScript(Ui::CEdit* edit, const char* name)
{
    if (m_text.empty())
    {
        New(edit, name);
    }
    else
    {
        edit->SetText(m_text.c_str(), true);
        edit->SetCursor(m_errorEnd, m_errorStart);
        edit->ShowSelect();
    }
    edit->SetFocus(true);
}

void CScript::ColorizeScript(Ui::CEdit* edit)
{
    edit->ClearFormat();
    int error = 0;
    TeskToken* first = TeskToken::CompileTokens(edit->GetText(), error);
    for (TeskToken* token = first; token != nullptr; token = token->GetNext())
    {
        if (token->GetType() == 0 || token->GetStart() >= token->GetEnd())
            continue;  // the chain's empty ends
        const int colour = TokenColour(token->GetType(), token->GetString().CStr());
        if (colour != 0)
            edit->SetFormat(token->GetStart(), token->GetEnd(), colour);
    }
    TeskToken::Delete(first);
}

void CScript::UpdateList(Ui::CList* list)
{
    if (m_program == nullptr)
        return;

    const int total = list->GetTotal();
    const int select = list->GetSelect();
    list->Flush();

    const char* running = nullptr;
    int start = 0, end = 0;
    if (m_program->GetRunPos(running, start, end) && running != nullptr)
    {
        const std::string function = running;
        int line = 0;
        std::vector<TeskVar*> path;
        for (int level = 0; line < VARIABLE_LIST_LINES; --level)
        {
            const char* name = nullptr;
            TeskVar* first = m_program->GetStackVars(name, level);
            if (name == nullptr || function != name)
                break;
            PutList("", false, first, list, line, path);
        }
    }

    if (list->GetTotal() == total)
        list->SetSelect(select);
    list->SetTooltip("");
    list->SetState(Ui::STATE_ENABLE);
}

void CScript::PutList(const std::string& prefix, bool inArray, TeskVar* first, Ui::CList* list, int& line,
                      std::vector<TeskVar*>& path)
{
    if (first == nullptr && !prefix.empty() && line < VARIABLE_LIST_LINES)
    {
        list->SetItemName(line++, StrUtils::Format("%s = null;", prefix.c_str()).c_str());
        return;
    }

    int element = 0;
    for (TeskVar* var = first; var != nullptr && line < VARIABLE_LIST_LINES; var = var->GetNext(), ++element)
    {
        var->Maj(nullptr, false);
        TeskVar* shown = var->IsStatic() ? var->GetStaticVar() : var;
        if (shown == nullptr)
            continue;

        std::string name;
        if (prefix.empty())
            name = shown->GetName().CStr();
        else if (inArray)
            name = StrUtils::Format("%s[%d]", prefix.c_str(), element);
        else
            name = StrUtils::Format("%s.%s", prefix.c_str(), shown->GetName().CStr());

        const int type = shown->GetType();
        if (type < TeskTypBoolean)
        {
            list->SetItemName(line++, StrUtils::Format("%s = %s;", name.c_str(), shown->GetValString().CStr()).c_str());
        }
        else if (type == TeskTypString)
        {
            list->SetItemName(line++,
                              StrUtils::Format("%s = \"%s\";", name.c_str(), shown->GetValString().CStr()).c_str());
        }
        else if (type == TeskTypArrayPointer || type == TeskTypPointer || type == TeskTypClass ||
                 type == TeskTypIntrinsic)
        {
            // An instance is known by its first field. One that the path already expands
            // points back to itself: expanding it again would never end.
            TeskVar* fields = shown->GetItemList();
            if (fields != nullptr && std::find(path.begin(), path.end(), fields) != path.end())
            {
                list->SetItemName(line++, StrUtils::Format("%s = ?;", name.c_str()).c_str());
                continue;
            }
            path.push_back(fields);
            PutList(name, type == TeskTypArrayPointer, fields, list, line, path);
            path.pop_back();
        }
        else
        {
            list->SetItemName(line++, StrUtils::Format("%s = ?;", name.c_str()).c_str());
        }
    }
}

// Files ------------------------------------------------------------------------------------------

bool CScript::SendScript(const char* text)
{
    Ui::CEdit* edit = CreateHiddenEdit(static_cast<int>(std::min<std::size_t>(std::strlen(text), SCRIPT_MAX_TEXT)));
    if (edit == nullptr)
    {
        // Without room for the editor the text is taken as it is.
        SetText(text, static_cast<int>(std::strlen(text)));
        if (CheckToken())
            Compile();
        return true;
    }
    edit->SetText(text, true);
    GetScript(edit);
    DeleteHiddenEdit();
    return true;
}

bool CScript::ReadScript(const char* name)
{
    const std::string path = ProgramDataPath(name != nullptr ? name : "");
    return !path.empty() && ReadScriptAt(path);
}

bool CScript::ReadScriptFile(const std::string& path)
{
    return ReadScriptAt(path);
}

bool CScript::ReadScriptAt(const std::string& path)
{
    // The file is opened once and read from there; a name with a backslash is read as the edit
    // reads names, the backslash a separator.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (file == nullptr)
        return false;
    if (path.find('\\') != std::string::npos)
        file.reset();

    Ui::CEdit* edit = CreateHiddenEdit(0);
    if (edit == nullptr)
    {
        GetLogger()->Error("No room for the editor to read the program \"%.200s\"\n", path.c_str());
        return false;
    }
    m_text.clear();
    if (file != nullptr)
        edit->ReadText(file.get(), path, 0);
    else
        edit->ReadText(path, 0);
    file.reset();
    GetScript(edit);
    DeleteHiddenEdit();
    return true;
}

bool CScript::WriteScript(const std::string& path)
{
    if (m_text.empty())
    {
        std::remove(path.c_str());
        return false;
    }

    Ui::CEdit* edit = CreateHiddenEdit(static_cast<int>(std::min<std::size_t>(m_text.size(), SCRIPT_MAX_TEXT)));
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

// The virus --------------------------------------------------------------------------------------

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

// Saved running state ----------------------------------------------------------------------------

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
