// The class "file" and the built-in "deletefile": text files that programs read and write, kept
// inside the game's files folder, with the streams they hold open.
#pragma once

#include <cstdint>
#include <string>

class CScript;
class TeskVar;

/**
 * Open streams are kept in a table of the process; an instance's "handle" holds the number of
 * its stream, never a pointer, and numbers are not reused while the game runs, so a handle left
 * over (a restored save, a stream closed with its program) names no stream. A handle counts
 * only on the instance that opened it. A program holds at most 16 streams; they are closed when
 * it ends, is stopped or is deleted. The files folder holds at most 10 MB.
 *
 * A name keeps only its last part (after the last "\", "/" or ":" that is not its first
 * character) and is looked for in the files folder; an empty name, "." and ".." are refused,
 * and only regular files are read, written or removed.
 */
namespace ScriptFile
{

//! Run-time errors of files, with their texts among the language's
const int ERR_CANNOT_OPEN = 6012;
const int ERR_NOT_OPEN = 6013;
const int ERR_READ = 6014;
const int ERR_WRITE = 6015;

//! Streams one program may hold open: descriptors are few, and games are saved through them too
const int MAX_STREAMS_PER_PROGRAM = 16;
//! Bytes the files folder may hold before writing is refused, so programs cannot fill the disk
const std::uintmax_t MAX_FOLDER_BYTES = 10u * 1024u * 1024u;

//! The path of a program's file name in the files folder (g_filesDir): the folder, "/" and the
//! name's last part
std::string PrepareFilename(const std::string& name);

//! Streams open in all programs; the game is not saved while one is
int OpenCount();
//! Closes every stream \a program opened
void CloseStreamsOf(const CScript* program);

bool rfconstruct(TeskVar* object, TeskVar* args, TeskVar* result, int& exception);
bool rfdestruct(TeskVar* object, TeskVar* args, TeskVar* result, int& exception);
bool rfopen(TeskVar* object, TeskVar* args, TeskVar* result, int& exception);
bool rfclose(TeskVar* object, TeskVar* args, TeskVar* result, int& exception);
bool rfwrite(TeskVar* object, TeskVar* args, TeskVar* result, int& exception);
bool rfread(TeskVar* object, TeskVar* args, TeskVar* result, int& exception);
bool rfeof(TeskVar* object, TeskVar* args, TeskVar* result, int& exception);

//! The built-in "deletefile": 1 when a regular file of that name was removed, else 0
bool rDeleteFile(TeskVar* args, TeskVar* result, int& exception, void* user);

} // namespace ScriptFile
