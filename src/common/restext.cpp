// Resource texts: the tables, their translated lookup, key names and help-key marks.
#include "common/restext.h"

#include "common/assertion.h"
#include "common/restext_tables.h"
#include "common/stringutils.h"

#include <SDL/SDL_keyboard.h>
#include <libintl.h>

#include <cstring>
#include <utility>

namespace
{

//! The gettext text domain of the game's catalogues
const char* const TEXT_DOMAIN = "morvane";

// Key codes that are no SDL key symbol: the virtual keys the main loop makes for either key
// of a modifier pair and for joystick buttons.
const unsigned int VIRTUAL_KEY_CTRL = 423;
const unsigned int VIRTUAL_KEY_SHIFT = 424;
const unsigned int VIRTUAL_KEY_ALT = 425;
const unsigned int VIRTUAL_KEY_META = 426;
//! Joystick button n has the key code VIRTUAL_KEY_JOY_BASE + n
const unsigned int VIRTUAL_KEY_JOY_BASE = 523;

//! The tables, indexed by number; null where an entry has no text
const char* stringsText[RT_MAX];
const char* stringsEvent[EVENT_STD_MAX];
const char* stringsObject[OBJECT_MAX];
const char* stringsErr[ERR_MAX];
const char* stringsTesk[TX_MAX];

//! The player's name, the astronaut's object name
std::string g_gamerName;

//! Where help-key marks read the bound keys; empty until the mission controller installs one
InputBindingReader g_bindingReader;

//! The help-key names of help-key marks and help texts, searched in this order
const struct
{
    const char* name;   // the name as it follows "\key ", ";" included
    InputSlot slot;
} KEY_TABLE[] = {
    { "left;", INPUT_SLOT_LEFT },
    { "right;", INPUT_SLOT_RIGHT },
    { "up;", INPUT_SLOT_UP },
    { "down;", INPUT_SLOT_DOWN },
    { "gup;", INPUT_SLOT_GUP },
    { "gdown;", INPUT_SLOT_GDOWN },
    { "camera;", INPUT_SLOT_CAMERA },
    { "desel;", INPUT_SLOT_DESEL },
    { "action;", INPUT_SLOT_ACTION },
    { "near;", INPUT_SLOT_NEAR },
    { "away;", INPUT_SLOT_AWAY },
    { "next;", INPUT_SLOT_NEXT },
    { "human;", INPUT_SLOT_HUMAN },
    { "quit;", INPUT_SLOT_QUIT },
    { "help;", INPUT_SLOT_HELP },
    { "prog;", INPUT_SLOT_PROG },
    { "tesk;", INPUT_SLOT_TESK },
    { "visit;", INPUT_SLOT_VISIT },
    { "speed10;", INPUT_SLOT_SPEED10 },
    { "speed15;", INPUT_SLOT_SPEED15 },
    { "speed20;", INPUT_SLOT_SPEED20 },
};
// Every slot but the three free ones has its name.
static_assert(sizeof(KEY_TABLE) / sizeof(KEY_TABLE[0]) == INPUT_SLOT_MAX - 3, "every used slot has its name");

//! The mark that starts a help-key mark, after its backslash
const char KEY_MARK[] = "key ";
const size_t KEY_MARK_LENGTH = sizeof(KEY_MARK) - 1;

//! The text in the current language; unchanged when no catalogue has it
std::string Translate(const char* text)
{
    // The empty message id is the catalogue's header, not a translation.
    if (text[0] == '\0')
        return "";
    return dgettext(TEXT_DOMAIN, text);
}

//! The name of a key code; always a name (possibly empty for "no key")
std::string KeyName(unsigned int key)
{
    switch (key)
    {
        case KEY_INVALID: return "";
        case VIRTUAL_KEY_CTRL: return "Ctrl";
        case VIRTUAL_KEY_SHIFT: return "Shift";
        case VIRTUAL_KEY_ALT: return "Alt";
        case VIRTUAL_KEY_META: return "Win";
        default: break;
    }
    if (key >= VIRTUAL_KEY_JOY_BASE)
    {
        // Buttons are numbered from 1 for the player.
        return StrUtils::Replace(Translate(Restext::N_("Button %1")), "%1",
                                 std::to_string(key - VIRTUAL_KEY_JOY_BASE + 1));
    }
    // Codes between the SDL symbols and the joystick buttons name no key; SDL calls them
    // "unknown key" as it does its own unknown symbol (an SDLKey cannot hold them).
    SDLKey symbol = key < SDLK_LAST ? static_cast<SDLKey>(key) : SDLK_UNKNOWN;
    return Translate(SDL_GetKeyName(symbol));
}

//! The text of an entry before key marks are expanded; false when the entry has none
bool GetResourceBase(ResType type, int num, std::string& source)
{
    const char* text = nullptr;
    switch (type)
    {
        case RESTEXT_TEXT:
            MORVANE_ASSERT(num < RT_MAX);
            text = stringsText[num];
            break;

        case RESTEXT_EVENT:
            // Event types handed out at run time have no text, which is not a failure.
            if (num >= EVENT_STD_MAX)
            {
                source.clear();
                return true;
            }
            text = stringsEvent[num];
            break;

        case RESTEXT_OBJECT:
            MORVANE_ASSERT(num < OBJECT_MAX);
            if (num == OBJECT_ME)
            {
                source = g_gamerName;   // a name is never translated
                return true;
            }
            text = stringsObject[num];
            break;

        case RESTEXT_ERROR:
            MORVANE_ASSERT(num < ERR_MAX);
            text = stringsErr[num];
            break;

        case RESTEXT_KEY:
            source = KeyName(static_cast<unsigned int>(num));
            return true;

        case RESTEXT_TESK:
            MORVANE_ASSERT(num < TX_MAX);
            text = stringsTesk[num];
            break;

        default:
            MORVANE_ASSERT(false);
    }
    if (text == nullptr)
        return false;
    source = Translate(text);
    return true;
}

//! The name of the key bound first to the help-key name at text, or false when the name is
//! unknown or its input has no key
bool BoundKeyName(const char* text, std::string& name)
{
    InputSlot slot;
    if (!SearchKey(text, slot) || !g_bindingReader)
        return false;
    unsigned int key = g_bindingReader(slot).primary;
    if (key == KEY_INVALID)
        return false;
    name = KeyName(key);
    return true;
}

//! Copies source into text with every help-key mark of a known, bound input replaced by its
//! key's name; any other mark stays as written
void ExpandKeyMarks(const std::string& source, std::string& text)
{
    text.clear();
    for (size_t i = 0; i < source.size(); ++i)
    {
        std::string keyName;
        if (source[i] == '\\' && source.compare(i + 1, KEY_MARK_LENGTH, KEY_MARK) == 0 &&
            BoundKeyName(source.c_str() + i + 1 + KEY_MARK_LENGTH, keyName))
        {
            text += keyName;
            // Every help-key name ends with ";", so the mark ends at the next one.
            i = source.find(';', i + 1 + KEY_MARK_LENGTH);
            continue;
        }
        text += source[i];
    }
}

//! Empties the table, then gives each row's entry its text
template<int SIZE>
void FillTable(const char* (&table)[SIZE], const Restext::RowList& list)
{
    for (const char*& entry : table)
        entry = nullptr;
    for (int i = 0; i < list.count; ++i)
    {
        MORVANE_ASSERT(list.rows[i].num >= 0 && list.rows[i].num < SIZE);
        table[list.rows[i].num] = list.rows[i].text;
    }
}

} // namespace

void InitializeRestext()
{
    FillTable(stringsText, Restext::INTERFACE_TEXT_ROWS);
    FillTable(stringsEvent, Restext::EVENT_TEXT_ROWS);
    FillTable(stringsObject, Restext::OBJECT_NAME_ROWS);
    FillTable(stringsErr, Restext::ERROR_TEXT_ROWS);
    FillTable(stringsTesk, Restext::TESK_TEXT_ROWS);
}

bool GetResource(ResType type, int num, std::string& text)
{
    MORVANE_ASSERT(num >= 0);

    std::string source;
    if (!GetResourceBase(type, num, source))
    {
        text.clear();
        return false;
    }
    // Key names are not expanded: a catalogue whose key name held a mark for a key bound to
    // that same name would expand it without end.
    if (type == RESTEXT_KEY)
        text = std::move(source);
    else
        ExpandKeyMarks(source, text);
    return true;
}

bool SearchKey(const char* text, InputSlot& slot)
{
    for (const auto& key : KEY_TABLE)
    {
        if (std::strncmp(text, key.name, std::strlen(key.name)) == 0)
        {
            slot = key.slot;
            return true;
        }
    }
    return false;
}

void SetGlobalGamerName(const std::string& name)
{
    g_gamerName = name;
}

void SetInputBindingReader(InputBindingReader reader)
{
    g_bindingReader = std::move(reader);
}
