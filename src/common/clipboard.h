// The clipboard of the text editor, and conversions between UTF-8, UTF-16 and UTF-32.
#pragma once

#include <cstddef>
#include <cstdint>

// Every returned string is null-terminated, allocated with malloc and freed by the caller
// with free; null when the allocation failed. Sizes are byte counts with the terminator.
// Malformed input never makes a function read past the terminator: a byte or unit that does
// not form a character is taken alone (U+FFFD for a byte of UTF-8 that cannot start one).

//! The clipboard's text as UTF-8 without carriage returns, or null when it holds no text
char* widgetGetClipboardText();
//! Puts UTF-8 text on the clipboard with carriage return and line feed line ends
bool widgetSetClipboardText(const char* text);

struct SDL_SysWMmsg;

// The system clipboard is the X11 CLIPBOARD selection of the SDL window's display. Until a
// window is attached (no display, another video driver, tests without SDL) the two functions
// above keep the text in a buffer of the process, CR LF line ends and all, as Windows would.

//! Takes the display and window that SDL_GetWMInfo gives for the clipboard and lets SDL pass
//! the selection events on as SDL_SYSWMEVENT; false, leaving the process buffer in use, when
//! SDL has no X11 window. Call again after every new video mode.
bool ClipboardAttachWindow();
//! Gives the window back before SDL closes it; the process buffer serves again
void ClipboardDetachWindow();
//! The main loop hands every SDL_SYSWMEVENT here: requests of other programs for the text we
//! own are answered, and a selection taken by another program is given up
void ClipboardProcessSystemEvent(const SDL_SysWMmsg* message);

//! The code point of the sequence at \a s (1 to 4 bytes); \a next points after it
uint32_t UTF8DecodeChar(const char* s, const char** next);
int UTF8CharacterCount(const char* s);
//! Character \a n (from 0), or null when the string has no such character
const char* UTF8CharacterAtOffset(const char* s, int n);

//! The code point at \a s: a high surrogate followed by a low one is a pair, any other unit
//! stands alone; \a next points after it
uint32_t UTF16DecodeChar(const uint16_t* s, const uint16_t** next);
int UTF16CharacterCount(const uint16_t* s);
const uint16_t* UTF16CharacterAtOffset(const uint16_t* s, int n);

char* UTF16toUTF8(const uint16_t* s, std::size_t* size);
uint16_t* UTF8toUTF16(const char* s, std::size_t* size);
char* UTF32toUTF8(const uint32_t* s, std::size_t* size);
uint32_t* UTF8toUTF32(const char* s, std::size_t* size);
std::size_t utf32len(const uint32_t* s);
