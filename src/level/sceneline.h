// The line syntax of scene files, saved games and player files: command tests, parameters and
// their elements, and the readers of numbers, strings, positions and colours.
//
// A line is a command word and parameters " name=value"; a value has elements separated by ";".
// A word ends at the line's end, a blank, a tab, a carriage return or a line feed, so a line
// written with CR LF reads as one written with LF. Nothing here reports an error: an absent
// parameter gives the caller's default, an empty element the reader's default, a value that is
// no number reads 0. No reader looks past the line's terminating zero.
#pragma once

#include "common/color.h"
#include "math/vector.h"

#include <cstddef>
#include <string>
#include <vector>

//! True when the byte ends a word: the line's end, a blank, a tab, a carriage return or a line feed
bool IsSceneWordEnd(char c);
//! True when \a text begins with exactly the word \a word: the same bytes, then a word end
//! (so Title does not match TitleX, and a word followed by ";" is another word)
bool IsSceneWord(const char* text, const char* word);
//! True when no value begins at \a element: the line's end, a separator, the next parameter's
//! "=" or a word end
bool IsEmptyElement(const char* element);

//! True when the line's first word, after leading blanks, is exactly \a word
bool Cmd(const char* line, const char* word);
//! The first word of the line, after leading blanks; empty for an empty line
std::string GetCmd(const char* line);

//! The text after the first " name=" of the line; the line's terminating zero when absent. The
//! blank keeps a name from matching the command word or the tail of a longer name.
const char* SearchOp(const char* line, const char* name);

/**
 * The keys of one line, found in a single walk: while it lives, SearchOp on that very line
 * (the same pointer) looks a key up here instead of searching the whole line for it. A saved
 * object's line of up to 3000 bytes is read for some two hundred keys, most of them absent.
 * The answer is SearchOp's: the text after the first blank, name and "=" of the line. The line
 * must not change while the keys live; scopes nest.
 */
class SceneLineKeys
{
public:
    explicit SceneLineKeys(const char* line);
    ~SceneLineKeys();

    SceneLineKeys(const SceneLineKeys&) = delete;
    SceneLineKeys& operator=(const SceneLineKeys&) = delete;

    //! The keys of \a line when they are held, else nullptr
    static const SceneLineKeys* Of(const char* line);
    //! SearchOp's answer for \a name; false when the name holds a blank or an "=", which no
    //! key of the walk can have (SearchOp then searches the line)
    bool Find(const char* name, const char*& value) const;

private:
    struct Key
    {
        const char* name = nullptr;  // in the line, after its blank; none: a free slot
        std::size_t length = 0;      // up to its "="
        std::size_t hash = 0;
    };

    const char* m_line;
    const char* m_end;             // the line's terminating zero
    std::vector<Key> m_keys;       // open addressing by the names' hashes; the first of a name
    const SceneLineKeys* m_outer;  // the scope this one hides
};

//! Element \a rank of a value, leading blanks skipped; the empty text at the line's end when
//! the walk meets the line's end or the next parameter's "=" first
const char* SearchArg(const char* text, int rank);

//! The element as an int, \a def when it is empty. Decimal values beyond the int range are held
//! at its ends; "0x" reads lower-case hexadecimal digits as an unsigned 32-bit number (0x1F
//! reads 1, 0xffffffff reads -1).
int GetInt(const char* text, int rank, int def);
//! The element as a float, \a def when it is empty; "nan" and "inf" read as such, since some
//! saved values are not a number on purpose
float GetFloat(const char* text, int rank, float def);
//! The quoted string of element \a rank: a doubled quote stands for one, the string ends at a
//! lone quote or the line's end; empty when the element does not begin with a quote
std::string GetString(const char* text, int rank);
//! GetString into \a buffer of \a size bytes, always terminated; a longer string is cut between
//! two UTF-8 characters, so a fixed field never holds half a character
void GetString(const char* text, int rank, char* buffer, std::size_t size);

//! \a text as a quoted string of a line, which GetString reads back: a quote doubled, a line
//! end (which would end the line) made a blank
std::string QuoteSceneString(const std::string& text);

int OpInt(const char* line, const char* name, int def);
float OpFloat(const char* line, const char* name, float def);
std::string OpString(const char* line, const char* name);
void OpString(const char* line, const char* name, char* buffer, std::size_t size);
//! (x, 0, z) from elements 0 and 1, missing ones 0: scene files give ground positions as x;z
Math::Vector OpPos(const char* line, const char* name);
//! (x, y, z) from elements 0, 1 and 2, missing ones 0
Math::Vector OpDir(const char* line, const char* name);
//! (r, g, b, a) from elements 0 to 3, each missing one 0 (alpha too); \a def when absent
Gfx::Color OpColor(const char* line, const char* name, Gfx::Color def);

//! OpFloat for a number that must stay one: a value that is not finite (a damaged line) reads
//! as \a def and is logged with its key
float OpFiniteFloat(const char* line, const char* name, float def);
//! OpDir whose elements that are not finite read as \a def, logged with the key
Math::Vector OpFiniteDir(const char* line, const char* name, float def = 0.0f);
//! OpFiniteFloat times \a scale, the unit scale of a saved length: a product the floats cannot
//! hold (a length so large that the scale makes it infinite) reads as \a def times \a scale,
//! logged with the key
float OpScaledFloat(const char* line, const char* name, float def, float scale);
//! OpFiniteDir times \a scale, each element as OpScaledFloat's, with 0 for its default
Math::Vector OpScaledDir(const char* line, const char* name, float scale);
//! False when \a scale takes a number of the key beyond the floats; true for a missing key and
//! for elements that are no number (OpFiniteDir reads those)
bool ScalesToFinite(const char* line, const char* name, float scale);
