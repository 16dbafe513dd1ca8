// Resource texts: every text the game shows, looked up by table and number and translated.
#pragma once

#include "object/input_binding.h"

#include <functional>
#include <string>

//! Which resource table a lookup reads
enum ResType : int
{
    RESTEXT_TEXT = 0,     // interface texts, by number below RT_MAX
    RESTEXT_EVENT = 1,    // label and tooltip of a control, by EventType, split at the first "\"
    RESTEXT_OBJECT = 2,   // object names, by ObjectType; the astronaut's is the player's name
    RESTEXT_ERROR = 3,    // messages of Error codes
    RESTEXT_KEY = 4,      // key names, by key code of an InputBinding (no table)
    RESTEXT_TESK = 5,     // messages of the Tesk compiler and interpreter, by error code
};

//! Number of interface-text entries: one more than the highest number any caller uses
const int RT_MAX = 202;
//! Number of Tesk message entries: one more than the last run-time error code (6015)
const int TX_MAX = 6016;

//! Fills every table. The entry point calls it once, before the first lookup; calling it
//! again refills the same texts.
void InitializeRestext();

//! Sets text to the entry's text, translated into the current language, with every help-key
//! mark ("\key " + key name + ";") replaced by the name of the key bound to that input, and
//! returns true. Returns false with text emptied when the entry has no text. A negative or
//! out-of-range number (except for events, whose numbers beyond the table give an empty text)
//! is a programming error. Texts holding "%s" are filled by their user by replacing "%s",
//! never by using the (translated) text as a printf format.
bool GetResource(ResType type, int num, std::string& text);

//! True, with slot set, when text begins with one of the help-key names ("left;", "help;",
//! "tesk;" ...); false, slot unchanged, otherwise.
bool SearchKey(const char* text, InputSlot& slot);

//! The name that the astronaut's object-name entry gives from now on
void SetGlobalGamerName(const std::string& name);

//! Where help-key marks find the keys bound to an input: the mission controller installs its
//! bindings here. Without a reader (and after installing an empty one) no key is bound.
using InputBindingReader = std::function<InputBinding(InputSlot slot)>;
void SetInputBindingReader(InputBindingReader reader);
