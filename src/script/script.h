// One robot program as the game sees it: its text, the compiled program, its title and errors,
// running a budget of instructions per frame, its files and its saved running state.
#pragma once

#include "common/event.h"

#include <cstdio>
#include <memory>
#include <string>

class CObject;
class CRobotMain;
class CTaskManager;
class TeskProgram;

namespace Ui
{
class CEdit;
class CInterface;
} // namespace Ui

//! Bytes of program text a program holds, the program editor's limit
const int SCRIPT_MAX_TEXT = 20000;
//! Characters of an entry function's name a title shows before "..."
const int SCRIPT_TITLE_LENGTH = 20;
//! Instructions a program runs per frame unless it asks for another budget
const int SCRIPT_DEFAULT_IPF = 100;
//! The budgets a program may ask for: at least one instruction, and few enough that a program
//! caught in a loop cannot hold a frame up for long
const int SCRIPT_MIN_IPF = 1;
const int SCRIPT_MAX_IPF = 10000;

/**
 * The brain owns one per program slot and steps the one that runs every frame. Files and the
 * scene's texts go through a hidden text editor, so a program written to a file has exactly the
 * editor's format (CR LF line ends, tab indentation).
 */
class CScript
{
public:
    //! \a secondaryTaskSlot: the brain's slot for the shield, which programs use too
    CScript(CObject* object, CTaskManager** secondaryTaskSlot);
    ~CScript();

    CScript(const CScript&) = delete;
    CScript& operator=(const CScript&) = delete;

    // Text and compilation ------------------------------------------------------------------

    //! Takes the text and compiles it; true whether it compiled or not
    bool SendScript(const char* text);
    //! Reads the text of a file (a name without "/" is looked up in the data folder "ai") and
    //! compiles it; false, keeping the old text, when the file cannot be opened
    bool ReadScript(const char* filename);
    //! Writes the text in the editor's format; false when the file could not be written, and
    //! with no text, when the file is removed
    bool WriteScript(const char* filename);
    //! Takes the editor's text and selection and compiles it; on an error the editor shows it
    bool GetScript(Ui::CEdit* edit);
    //! Shows the text in the editor, or a new program named \a name when there is none
    void PutScript(Ui::CEdit* edit, const char* name);
    //! Compiles the text; an empty text compiles to no program
    bool Compile();
    //! The last compilation produced a program
    bool GetCompile();
    //! The text holds nothing but blanks and line ends
    bool IsEmpty();
    //! Both texts are the same bytes
    bool Compare(CScript* other);
    //! Replaces one of the known words by its counterpart ("==" by "!=" ...) and compiles again;
    //! false when the text holds none of them
    bool IntroduceVirus();

    //! The entry function's name (cut to 20 characters and "..."), or "<extern missing>",
    //! "<error>"; empty for an empty program
    std::string GetTitle();
    //! The last compile or run error, 0 for none
    int GetError();
    //! Its message; empty for none
    void GetError(std::string& text);

    // Running -------------------------------------------------------------------------------

    //! Starts the entry function; false without a compiled program
    bool Run();
    //! Runs this frame's instructions; true when the program has ended (an error in error
    //! mode 1 is shown at the robot)
    bool Continue(const Event& event);
    //! Stops a running program and aborts the task of its blocking built-in
    void Stop();
    bool IsRunning();

    //! The running state in a saved game: int32 2, int32 instructions per frame, int32 error
    //! mode, then the language's state of the program
    bool WriteStack(FILE* file);
    //! Reads that record back; true when the program runs again from where it was saved
    bool ReadStack(FILE* file);

private:
    //! The editor the files and texts go through, or null when the interface has no room
    Ui::CEdit* CreateHiddenEdit();
    void DeleteHiddenEdit();
    //! The path of a program file: a bare name lies in the data folder "ai"
    static std::string ProgramPath(const char* filename);
    //! Takes the text; a longer one is cut at the limit
    void SetText(const char* text, int length);
    //! The ended program's error and its range in the text
    void TakeRunError();

    CObject* m_object;                        // the robot; not owned
    CTaskManager** m_secondaryTask;           // the brain's slot for the shield; not owned
    CRobotMain* m_main;
    Ui::CInterface* m_interface;
    std::unique_ptr<TeskProgram> m_program;   // compiled program; null for none
    std::unique_ptr<CTaskManager> m_runTask;  // the task of the blocking built-in being run
    std::string m_text;                       // the program text
    int m_ipf = SCRIPT_DEFAULT_IPF;           // instructions per frame
    int m_errorMode = 1;                      // 1: a task error stops the program; 0: it goes on
    bool m_running = false;
    bool m_waiting = false;                   // suspended in a blocking built-in
    bool m_compiled = false;
    std::string m_title;                      // the entry function's name as the panel shows it
    std::string m_entry;                      // the entry function's whole name; empty for none
    int m_error = 0;                          // last compile or run error
    int m_errorStart = 0;                     // its range in the text; also the editor's
    int m_errorEnd = 0;                       // selection while the text is in the editor
};
