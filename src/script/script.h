// One robot program as the game sees it: its text, the compiled program, its title and errors,
// running a budget of instructions per frame or a step at a time, the tasks of its blocking
// built-in functions, its files, its saved running state and what the program editor shows of it.
#pragma once

#include "common/error.h"
#include "common/event.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class CObject;
class CPauseManager;
class CRobotMain;
class CTaskManager;
class TeskProgram;
class TeskToken;
class TeskVar;

namespace Ui
{
class CEdit;
class CInterface;
class CList;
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
 *
 * A blocking built-in function (one that runs a robot task) starts its task into the program's
 * run task on its first call and hands every later call to Process, which suspends the program
 * at that call until the task has ended.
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
    //! Reads the program of a data name (a scene's, a saved game's, a program's) from the data
    //! folder "ai" and compiles it; false, keeping the old text, for a name that is no data
    //! name or a file that cannot be opened
    bool ReadScript(const char* name);
    //! The same for a file the controller named by its path (player or save folder)
    bool ReadScriptFile(const std::string& path);
    //! Writes the text in the editor's format to a path the controller built, whole or not at
    //! all; false when it could not be written (the old file stays) and, with no text, when
    //! the file is removed
    bool WriteScript(const std::string& path);
    //! Takes the editor's text and selection, checks the scene's word rules and compiles; on an
    //! error the editor shows it
    bool GetScript(Ui::CEdit* edit);
    //! Shows the text in the editor, or a new program named \a name when there is none
    void PutScript(Ui::CEdit* edit, const char* name);
    //! Puts a new program named \a name (or "New") into the editor: the scene's template when
    //! it names one, else an empty extern function
    void New(Ui::CEdit* edit, const char* name);
    //! Compiles the text; an empty text compiles to no program. \a tokens: the text's tokens
    //! already made, which it takes (nullptr: it makes them)
    bool Compile(TeskToken* tokens = nullptr);
    //! The scene's word rules for the robot's programs: no prohibited word (801), every
    //! obligatory word (800). With \a kept, the tokens it made for them are handed on when the
    //! rules hold (for the compile that follows), else deleted; nullptr when it made none
    bool CheckToken(TeskToken** kept = nullptr);
    //! The last compilation produced a program
    bool GetCompile();
    //! The text holds nothing but blanks and line ends
    bool IsEmpty();
    //! Both texts are the same bytes
    bool Compare(CScript* other);
    //! Replaces one of the known words by its counterpart ("==" by "!=" ...) and compiles again;
    //! false when the text holds none of them
    bool IntroduceVirus();
    //! The file the program editor last opened or saved this program as; empty by default
    void SetFilename(const std::string& filename);
    const std::string& GetFilename();

    //! The entry function's name (cut to 20 characters and "..."), or "<extern missing>",
    //! "<error>", "<erreur>" (the word rules); empty for an empty program
    std::string GetTitle();
    //! The last compile or run error, 0 for none
    int GetError();
    //! Its message; empty for none
    void GetError(std::string& text);
    //! Its place in the text, as the program editor selects it: 0..0 when it has none, and for
    //! a missing obligatory word, which has no place
    void GetErrorRange(int& start, int& end);

    // The program editor --------------------------------------------------------------------

    //! Colours the editor's words: keywords, constants, types and built-in functions
    static void ColorizeScript(Ui::CEdit* edit);
    //! Fills the list with the running function's variables, one line each
    void UpdateList(Ui::CList* list);
    //! The place of the instruction being run; false when the program does not run
    bool GetCursor(int& cursor1, int& cursor2);

    // Running -------------------------------------------------------------------------------

    //! Starts the entry function; false without a compiled program
    bool Run();
    //! Runs this frame's instructions; true when the program has ended (an error in error
    //! mode 1 is shown at the robot)
    bool Continue(const Event& event);
    //! One step of the program editor's step mode; true when the program has ended
    bool Step(const Event& event);
    //! Stops a running program and aborts the task of its blocking built-in
    void Stop();
    bool IsRunning();
    //! The program editor runs the program a step at a time
    void SetStepMode(bool stepMode);
    //! The program is suspended in a blocking built-in whose task still runs
    bool IsContinue();

    //! The running state in a saved game: int32 2, int32 instructions per frame, int32 error
    //! mode, then the language's state of the program
    bool WriteStack(FILE* file);
    //! Reads that record back; true when the program runs again from where it was saved
    bool ReadStack(FILE* file);

    // What the built-in functions reach of the program that runs them ----------------------

    //! Registers every built-in function with its run routine and argument check, once for
    //! all programs (scriptfunc.cpp)
    static void InitFonctions();

    //! The second half of every blocking built-in: drives the run task, suspends the program
    //! while it runs, and gives its end code as the call's value (0 for a task that stopped
    //! normally); false with \a exception set when that code ends the program
    static bool Process(CScript* script, TeskVar* result, int& exception);
    //! A task's end code stops the program: neither 0 nor 900 (the aim's "out of reach", which
    //! has no message), in error mode 1
    static bool ShouldProcessStop(Error code, int errorMode);

    CObject* GetObject() { return m_object; }
    //! The task of the blocking built-in being run; null when none
    CTaskManager* GetRunTask() { return m_runTask.get(); }
    //! A fresh task manager for the robot, held as the run task (one held before is dropped)
    CTaskManager* NewRunTask();
    //! Aborts the run task and drops it
    void DeleteRunTask();
    //! The program whose run step is under way (one runs at a time), null between them: the
    //! methods of the script classes, which receive no robot, learn so whose call they serve
    static CScript* GetRunning();
    //! The brain's slot of the shield's task manager
    CTaskManager** GetSecondaryTaskSlot() { return m_secondaryTask; }
    //! 1: a task error ends the program; 0: the built-in gives its code and the program goes on
    int GetErrorMode() { return m_errorMode; }
    void SetErrorMode(int errorMode) { m_errorMode = errorMode; }
    int GetIpf() { return m_ipf; }
    void SetIpf(int ipf) { m_ipf = ipf; }
    //! The value "detect" keeps between its calls
    float GetReturnValue() { return m_returnValue; }
    void SetReturnValue(float value) { m_returnValue = value; }

private:
    //! The editor the files and texts go through, or null when the interface has no room. Its
    //! room is \a room characters, at most what a program holds: the text it is given, or none
    //! for a file, whose reading makes the room the file needs.
    Ui::CEdit* CreateHiddenEdit(int room);
    void DeleteHiddenEdit();
    //! Reads the file at \a path through the hidden editor and compiles it
    bool ReadScriptAt(const std::string& path);
    //! Takes the text; a longer one is cut at the limit
    void SetText(const char* text, int length);
    //! The library's last error and its range, the range 0..0 when it lies outside the text
    void TakeError();
    //! The program has ended: its error, shown at the robot in error mode 1
    void EndRun();
    //! One run step of the program with the budget; true when it has ended
    bool RunStep(int budget);
    //! The lines of a chain of variables; \a inArray: the chain is an array's elements
    void PutList(const std::string& prefix, bool inArray, TeskVar* first, Ui::CList* list, int& line,
                 std::vector<TeskVar*>& path);

    CObject* m_object;                        // the robot; not owned
    CTaskManager** m_secondaryTask;           // the brain's slot for the shield; not owned
    CRobotMain* m_main;
    Ui::CInterface* m_interface;
    CPauseManager* m_pause;
    std::unique_ptr<TeskProgram> m_program;   // compiled program; null for none
    std::unique_ptr<CTaskManager> m_runTask;  // the task of the blocking built-in being run
    std::string m_text;                       // the program text
    int m_ipf = SCRIPT_DEFAULT_IPF;           // instructions per frame
    int m_errorMode = 1;                      // 1: a task error stops the program; 0: it goes on
    bool m_running = false;
    bool m_stepMode = false;                  // the program editor steps it
    bool m_waiting = false;                   // suspended in a blocking built-in
    bool m_compiled = false;
    std::string m_title;                      // the entry function's name as the panel shows it
    std::string m_entry;                      // the entry function's whole name; empty for none
    std::string m_filename;                   // the program editor's file of this program
    std::string m_missingToken;               // the obligatory word the word rules found missing
    int m_error = 0;                          // last compile or run error
    int m_errorStart = 0;                     // its range in the text; also the editor's
    int m_errorEnd = 0;                       // selection while the text is in the editor
    Event m_event;                            // the frame of this run step, for the run task
    float m_returnValue = 0.0f;               // what "detect" found
};
