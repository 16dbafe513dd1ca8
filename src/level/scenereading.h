// What the scene reader keeps while it reads one scene file: the modes of the call, the line
// being read and its place in the file, and its counts of the objects made so far.
#pragma once

#include <string>

class CObject;

struct SceneReading
{
    bool soluce = false;           // the player may see the solutions
    bool fixScene = false;         // a scene only looked at: appearance, win, lost
    bool resetObject = false;      // the restart of the running mission: objects and camera only
    std::string savedScene;        // the saved game being loaded ("" none) ...
    std::string savedState;        // ... and its programs' running state
    bool loading = false;          // a saved game is loaded: its objects replace the scene's

    std::string base;              // the scene's family ("train" ...)
    int rank = 0;                  // chapter x 100 + scene
    std::string path;              // the scene file, named in every error
    int lineNumber = 0;            // of the line being read, from 1
    const char* line = nullptr;    // that line, tabs made blanks and its comment cut

    CObject* select = nullptr;     // the object the scene or the saved game selects
    int gadgets = 0;               // decorative objects met so far, kept or not
    int defRank = 0;               // the next object's definition rank

    //! Logs "Syntax error in file '<path>' (line <n>): " followed by the formatted message; a
    //! line end is added when the message has none
    void Error(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    //! True when \a value, read from the parameter \a param, is a finite number (above 0 with
    //! \a positive); otherwise logs that the line is refused for it. Numbers the world divides
    //! by or places things at are checked so, before anything of the line is done.
    bool Usable(const char* param, float value, bool positive = false) const;
};
