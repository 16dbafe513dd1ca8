// The data readers driven by arbitrary bytes: what each fuzz target does with one input, shared
// with the test that replays the inputs that once failed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace DataFuzz
{

//! The readers a target drives; the name is the target's and its regression folder's
enum class Reader
{
    Model,    //!< first byte picks the model format (game, binary, text), the rest is the file
    Image,    //!< a picture from memory
    Terrain,  //!< a picture read as a terrain's relief and as its resources
    Profile,  //!< a settings file read, written back and read again
    Progress, //!< a player's progress file read, written and read again
    Perso,    //!< a player's appearance file read, written and read again
    SaveTitle,//!< the title of a saved game's text
    Scene,    //!< a scene file read as a mission starts, then again as it restarts
    SaveGame, //!< a saved game loaded and saved three times over (see PackSaveGame)
};

//! "model", "image", "terrain", "profile", "progress", "perso", "savetitle", "scene", "savegame"
const char* ReaderName(Reader reader);

//! The input of the saved-game target: the save's text ("data.sav"), a NUL, the program every
//! robot of the save has in its first slot, a NUL, then the run file ("tesk.run"), which may
//! hold any byte. Texts hold no NUL, so the first two parts need no lengths.
std::string PackSaveGame(const std::string& text, const std::string& program, const std::string& run);

//! Writes the seeds of the saved-game target into \a folder: saves of missions with cargo,
//! cells, a controller, running programs and class statics, made by the game itself. The number
//! written.
int WriteSaveGameSeeds(const std::string& folder);

/**
 * Creates what the readers fetch (logger, platform utilities, data directories, picture
 * loading) once per process, in a private temporary folder. The log goes to \a logPath when it
 * is not empty, else nowhere.
 */
void SetUp(const std::string& logPath = std::string());

//! Everything logged since the last call (empty when SetUp was given no log file)
std::string TakeLog();

//! Feeds one input to a reader; true when the reader accepted it (for the terrain: as a relief).
//! A broken promise of a reader (a refused model left half read, an accepted model that does
//! not convert, a settings file that reads but does not read back once written) aborts.
bool Run(Reader reader, const uint8_t* data, size_t size);

} // namespace DataFuzz

// A broken promise of a reader: abort, so that the fuzzer keeps the input as a crash.
#define DATA_FUZZ_CHECK(condition)                                                          \
    do                                                                                      \
    {                                                                                       \
        if (!(condition))                                                                   \
            DataFuzz::Fail(__FILE__, __LINE__, #condition);                                 \
    } while (false)

namespace DataFuzz
{
[[noreturn]] void Fail(const char* file, int line, const char* condition);
} // namespace DataFuzz
