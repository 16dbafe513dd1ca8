// Reading the lines of the game's text files in scene syntax: scene files, saved games, the
// players' appearance, progress and research files.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

//! Reads the next line of \a file into \a buffer of \a size bytes as fgets does: at most
//! size - 1 bytes, so a longer line comes in pieces, each ending where the room did; the line
//! feed is kept. A carriage return that ends the piece, alone or before the line feed, is
//! dropped: files written with CR LF line ends read as their LF lines, with no CR left in a
//! line's last word. False, with an empty buffer, at the end of the file, on a read error and
//! when the buffer holds no byte of a line (a size below 2).
bool ReadTextLine(std::FILE* file, char* buffer, std::size_t size);

//! What ReadLongTextLine found
enum class LongLine
{
    LINE,      //!< a whole line
    TOO_LONG,  //!< a line longer than the limit: read to its end, its first bytes kept
    END,       //!< the end of the file, or a read error
};

//! Reads the next whole line of \a file into \a line, however long it is, as ReadTextLine does
//! (the line feed kept, a carriage return before it or at the file's end dropped). A line of
//! more than \a limit bytes before its line feed is read to its end and only its first \a limit
//! bytes are kept: enough for the caller to tell its command and refuse it.
LongLine ReadLongTextLine(std::FILE* file, std::string& line, std::size_t limit);

//! Every tab of the line made a blank and the line cut at its first "//" (a comment, also
//! inside a quoted text): what the readers of scene files and saved games do to each line
//! before testing its command
void PrepareSceneLine(char* line);
