// Reading the lines of the game's text files in scene syntax: scene files, saved games, the
// players' appearance, progress and research files.
#pragma once

#include <cstddef>
#include <cstdio>

//! Reads the next line of \a file into \a buffer of \a size bytes as fgets does: at most
//! size - 1 bytes, so a longer line comes in pieces, each ending where the room did; the line
//! feed is kept. A carriage return that ends the piece, alone or before the line feed, is
//! dropped: files written with CR LF line ends read as their LF lines, with no CR left in a
//! line's last word. False, with an empty buffer, at the end of the file, on a read error and
//! when the buffer holds no byte of a line (a size below 2).
bool ReadTextLine(std::FILE* file, char* buffer, std::size_t size);

//! Every tab of the line made a blank and the line cut at its first "//" (a comment, also
//! inside a quoted text): what the readers of scene files and saved games do to each line
//! before testing its command
void PrepareSceneLine(char* line);
