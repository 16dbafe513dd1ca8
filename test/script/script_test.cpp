// One robot program's life: titles, the scene's word rules, the protocol of a blocking built-in
// (a fake one whose task the test ends), step mode, the virus, the editor's new program, colours
// and variable list, and the program's files.
#include "script_fixture.h"

#include "Tesk/TeskToken.h"
#include "app/pausemanager.h"
#include "common/atomicfile.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/text.h"
#include "ui/edit.h"
#include "ui/interface.h"
#include "ui/list.h"

#include <boost/filesystem.hpp>

#include <fstream>
#include <sstream>

namespace
{

//! A task that runs until the test gives it its end code, counting the frames it was handed
class FakeTask : public CTask
{
public:
    explicit FakeTask(CObject* object) : CTask(object) {}
    bool EventProcess(const Event&) override
    {
        ++frames;
        return true;
    }
    // Answers from the shared end code at the moment of the poll, so a test ends a running task by
    // assigning FakeTask::end between two frames. ERR_CONTINUE keeps it running.
    Error IsEnded() override { return end; }
    bool Abort() override
    {
        ++aborts;
        return true;
    }
    // These are static because the tasks are created inside the task starter and the tests hold no
    // pointer to them. The values outlive a test, so SetUp puts them back.
    static Error end;    // what every fake task answers
    static int frames;   // frames handed to fake tasks
    static int aborts;
};
Error FakeTask::end = ERR_CONTINUE;
int FakeTask::frames = 0;
int FakeTask::aborts = 0;

class ScriptLifeTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        // A test may leave ERR_STOP or a failure here. Without the reset the next test's block()
        // would end during its first frame, and the frame and abort counts would start too high.
        FakeTask::end = ERR_CONTINUE;
        FakeTask::frames = 0;
        FakeTask::aborts = 0;
        // "block()" is a blocking built-in: its first call starts a fake task, and every call
        // hands over to the program's Process.
        TeskProgram::AddFunction("block", &RunBlock, &CheckBlock);
        // Whatever order comes in, a new FakeTask is handed out and the start succeeds. The order
        // itself is ignored, so the one second that RunBlock asks for has no effect on how long
        // the call lasts.
        CTaskManager::SetStarter([](CObject* object, const TaskOrder&, CTask*& task) {
            task = new FakeTask(object);
            return ERR_OK;
        });
    }

    static TeskTypResult CheckBlock(TeskVar*& args, void*)
    {
        return args == nullptr ? TeskTypResult(TeskTypFloat) : TeskTypResult(TeskErrOverParam);
    }

    // Run-time half of block(). It is entered again on later frames while the call is pending, and
    // user must be the robot running the program, because it is cast to CObject without a check.
    static bool RunBlock(TeskVar*, TeskVar* result, int& exception, void* user)
    {
        CScript* script = static_cast<CObject*>(user)->GetRunScript();
        // The first pass finds no run task and starts one; later passes find it and go straight to
        // Process. Without this test each frame would start the wait anew.
        if (script->GetRunTask() == nullptr)
            script->NewRunTask()->StartTaskWait(1.0f);
        return CScript::Process(script, result, exception);
    }

    // Binary mode keeps the \r\n that saved programs carry, so the comparisons see the bytes of
    // the file. A file that cannot be opened gives an empty string, the same as an empty file.
    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    //! A folder of the data directory's programs ("ai"), searched before the data directory
    boost::filesystem::path Programs()
    {
        boost::filesystem::path dir = f.AddDataFolder() / "ai";
        boost::filesystem::create_directories(dir);
        return dir;
    }

    //! The editor the program editor shows programs in
    Ui::CEdit* Editor(bool autoIndent)
    {
        Ui::CEdit* edit = f.main->GetInterface()->CreateEdit(Math::Point(0.1f, 0.1f), Math::Point(0.6f, 0.6f), 0,
                                                             EVENT_EDIT0);
        edit->SetMaxChar(SCRIPT_MAX_TEXT);
        edit->SetPlainMode(true);
        edit->SetAutoIndent(autoIndent);
        return edit;
    }
};

// Titles and the word rules -------------------------------------------------------------------

TEST_F(ScriptLifeTest, TheTitleIsTheEntryFunctionsNameCutAtTwentyCharacters)
{
    struct Case
    {
        const char* name;
        const char* text;
        // Whether the text is free of compile errors. A blank text counts as true here, yet
        // GetCompile is false for it, so the check combines this field with a non-empty title.
        bool compiled;
        const char* title;
        bool runs;
    };
    // A to T is twenty letters and stays whole; A to U is twenty-one, so the title keeps A to T
    // and gains three dots. A helper without extern compiles but has no entry function, so Run
    // refuses it.
    const Case cases[] = {
        { "a short name", "extern void object::Fetch() { }", true, "Fetch", true },
        { "twenty characters", "extern void object::ABCDEFGHIJKLMNOPQRST() { }", true, "ABCDEFGHIJKLMNOPQRST", true },
        // Only the title is cut: the program still starts at its whole name.
        { "twenty-one characters", "extern void object::ABCDEFGHIJKLMNOPQRSTU() { }", true, "ABCDEFGHIJKLMNOPQRST...",
          true },
        { "no extern function", "void object::Helper() { }", true, "<extern missing>", false },
        { "blanks and line ends", "  \n \n", true, "", false },
        { "an error", "extern void object::Broken() { int n = ; }", false, "<error>", false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CScript* program = Program(Robot(OBJECT_WHEELEDGRABBER), c.text);
        EXPECT_EQ(program->GetCompile(), c.compiled && c.title[0] != '\0');
        EXPECT_EQ(program->GetTitle(), c.title);
        EXPECT_EQ(program->Run(), c.runs);
        EXPECT_EQ(program->IsRunning(), c.runs);
    }
}

TEST_F(ScriptLifeTest, TheScenesWordRulesRefuseAProhibitedWordFirstThenAMissingOne)
{
    f.main->AddObligatoryToken("move");
    f.main->AddObligatoryToken("turn");
    f.main->AddProhibitedToken("goto");
    struct Case
    {
        const char* name;
        const char* body;
        bool checked;  // the robot's programs follow the scene's rules
        int error;
        const char* word;  // the error's range or the missing word in its message
    };
    // The second row breaks both kinds of rule, since move and turn are missing too, and the
    // prohibited word is the one reported. The last row has the same text with the check off and
    // compiles without error.
    const Case cases[] = {
        { "every obligatory word", "move(1); turn(90);", true, 0, "" },
        { "a prohibited word with words missing", "goto(1, 2);", true, ERR_FORBIDDEN_TOKEN, "goto" },
        { "the second obligatory word missing", "move(1);", true, ERR_MISSING_TOKEN, "turn" },
        { "a robot the rules do not bind", "goto(1, 2);", false, 0, "" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
        robot->SetCheckToken(c.checked);
        const std::string text = Body(c.body);
        CScript* program = Program(robot, text);
        EXPECT_EQ(program->GetError(), c.error);
        EXPECT_EQ(program->GetCompile(), c.error == 0);
        std::string message;
        program->GetError(message);
        if (c.error == ERR_FORBIDDEN_TOKEN)
        {
            EXPECT_EQ(program->GetTitle(), "<erreur>");
            Ui::CEdit* edit = Editor(false);
            program->PutScript(edit, "");
            int caret = 0, anchor = 0;
            edit->GetCursor(caret, anchor);
            // The caret stands at the end of the marked range and the anchor at its start, so
            // caret minus anchor is the length, 4 for goto.
            EXPECT_EQ(text.substr(anchor, caret - anchor), c.word) << "the editor marks the word";
            f.main->GetInterface()->DeleteControl(EVENT_EDIT0);
        }
        if (c.error == ERR_MISSING_TOKEN)
        {
            EXPECT_EQ(message, std::string("\"") + c.word + "\" missing in this exercise");
        }
    }

    // Rules that hold hand their tokens on to the compile: a fault it finds is the one, at the
    // place, found without the rules, and a compile after them gives the same program again.
    for (const char* body : { "move(1); turn(90); int ;", "move(1); turn(90);" })
    {
        SCOPED_TRACE(body);
        // Index 0 holds the result without the rules and index 1 the result with them; the pass
        // number doubles as the SetCheckToken flag.
        int errors[2] = {}, starts[2] = {}, ends[2] = {};
        for (int checked = 0; checked < 2; ++checked)
        {
            CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
            robot->SetCheckToken(checked == 1);
            CScript* program = Program(robot, Body(body));
            errors[checked] = program->GetError();
            program->GetErrorRange(starts[checked], ends[checked]);
            EXPECT_EQ(program->GetCompile(), errors[checked] == 0);
        }
        EXPECT_EQ(errors[1], errors[0]);
        EXPECT_EQ(starts[1], starts[0]);
        EXPECT_EQ(ends[1], ends[0]);
        // Keeps the comparison from passing for the wrong reason: the body with "int ;" has to
        // fail and the other one has to compile, otherwise two equal but wrong results would go
        // unnoticed.
        EXPECT_EQ(errors[0] != 0, std::string(body).find("int ;") != std::string::npos);
    }

    // A text that breaks the rules cannot start the program that compiled before it.
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
    robot->SetCheckToken(true);
    CScript* program = Program(robot, Body("move(1); turn(90);"));
    ASSERT_TRUE(program->GetCompile());
    program->SendScript(Body("goto(1, 2);").c_str());
    EXPECT_EQ(program->GetError(), ERR_FORBIDDEN_TOKEN);
    EXPECT_FALSE(program->Run());
}

// The protocol of blocking built-ins -------------------------------------------------------------

TEST_F(ScriptLifeTest, ABlockingBuiltInSuspendsTheProgramAtTheCallUntilItsTaskEnds)
{
    struct Case
    {
        const char* name;
        Error end;
        int errorMode;
        bool goesOn;   // the program goes on after the call
        float value;   // the call's value
    };
    // ERR_STOP and ERR_OK both give the program 0. ERR_AIM_IMPOSSIBLE lets it go on even in error
    // mode 1, with 900 as the value. ERR_GRAB_NOTHING depends on the mode: mode 1 stops the
    // program with the error, mode 0 returns the error code as the call's value.
    const Case cases[] = {
        { "stopped normally", ERR_STOP, 1, true, 0.0f },
        { "ended well", ERR_OK, 1, true, 0.0f },
        { "out of reach of the gun, which never stops a program", ERR_AIM_IMPOSSIBLE, 1, true, 900.0f },
        { "a failure in error mode 1", ERR_GRAB_NOTHING, 1, false, 0.0f },
        { "a failure in error mode 0", ERR_GRAB_NOTHING, 0, true, static_cast<float>(ERR_GRAB_NOTHING) },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Notes().clear();
        // The previous row left its own end code behind. With that still set, the task would end
        // at its first poll and there would be no waiting to observe.
        FakeTask::end = ERR_CONTINUE;
        FakeTask::frames = 0;
        CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
        CScript* program = Program(robot, Body("note(1); float r = block(); note(r); note(2);"));
        ASSERT_TRUE(program->Run());
        program->SetErrorMode(c.errorMode);

        EXPECT_FALSE(Frame(program, robot));
        EXPECT_EQ(Notes(), std::vector<float>{ 1.0f }) << "the program waits at the call";
        EXPECT_TRUE(program->IsContinue());
        EXPECT_EQ(FakeTask::frames, 1) << "the first call already hands its task the frame";
        for (int i = 0; i < 5; ++i)
            EXPECT_FALSE(Frame(program, robot));
        EXPECT_EQ(Notes().size(), 1u);
        EXPECT_EQ(FakeTask::frames, 6);

        FakeTask::end = c.end;
        // Discards the messages shown so far, so the search for "Nothing to grab" further down
        // sees just what the final frame produces.
        f.TakeMessages();
        // This one frame polls the task, sees the end code, finishes the call and then runs
        // note(r) and note(2). Frame returns true because nothing of the program is left to run,
        // and also when the failure stops it.
        EXPECT_TRUE(Frame(program, robot)) << "the rest of the program runs within the same budget";
        EXPECT_FALSE(program->IsContinue());
        EXPECT_EQ(program->GetRunTask(), nullptr);
        if (c.goesOn)
        {
            EXPECT_EQ(Notes(), (std::vector<float>{ 1.0f, c.value, 2.0f }));
            EXPECT_EQ(program->GetError(), 0);
        }
        else
        {
            EXPECT_EQ(Notes(), std::vector<float>{ 1.0f });
            EXPECT_EQ(program->GetError(), c.end);
            EXPECT_NE(f.TakeMessages().find("Nothing to grab"), std::string::npos) << "shown at the robot";
        }
    }
}

// FakeTask::end is still ERR_CONTINUE from SetUp, so the task can go away here solely through
// Stop, which has to abort it once and release the run task. A further frame then reports the
// program as finished without reaching note(1).
TEST_F(ScriptLifeTest, StoppingAProgramAbortsTheTaskOfItsBlockingBuiltIn)
{
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
    CScript* program = Program(robot, Body("block(); note(1);"));
    ASSERT_TRUE(program->Run());
    Frame(program, robot);
    ASSERT_NE(program->GetRunTask(), nullptr);
    program->Stop();
    EXPECT_EQ(FakeTask::aborts, 1);
    EXPECT_EQ(program->GetRunTask(), nullptr);
    EXPECT_FALSE(program->IsRunning());
    EXPECT_TRUE(Frame(program, robot));
    EXPECT_TRUE(Notes().empty());
}

TEST_F(ScriptLifeTest, StepModeAdvancesAtEachStepAndABlockingCallRunsOverTheFramesBetween)
{
    CPauseManager* pause = CPauseManager::GetInstancePointer();
    // Puts the game in the state it has while the editor is stepping. The checks below follow this
    // pause: lifted while the blocking call runs, back when the call has ended.
    pause->SetPause(PAUSE_TESK_EDITOR);
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
    CScript* program = Program(robot, Body("note(1);\nblock();\nnote(2);\nnote(3);"));
    program->SetStepMode(true);
    // The editor's steps run a budget of 0; the first one too, as after an earlier step.
    TeskProgram::SetTimer(0);
    ASSERT_TRUE(program->Run());
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(Frame(program, robot)) << "between steps nothing runs";
    EXPECT_TRUE(Notes().empty());

    Event nothing;
    int steps = 0;
    // The number of steps per statement is not fixed by the test, so it steps until the call is
    // pending. The limit of 50 turns a program that never gets there into a failed assertion
    // instead of an endless loop.
    while (!program->IsContinue() && steps < 50)
    {
        EXPECT_FALSE(program->Step(nothing));
        ++steps;
    }
    ASSERT_TRUE(program->IsContinue()) << "a step reached the blocking call";
    EXPECT_EQ(Notes(), std::vector<float>{ 1.0f });
    EXPECT_FALSE(pause->GetPause()) << "the game runs so that the task can";
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(Frame(program, robot));
    EXPECT_GE(FakeTask::frames, 5);
    EXPECT_FALSE(pause->GetPause());

    FakeTask::end = ERR_STOP;
    // Without step mode the frame that ends the task also runs the rest of the program. Here Frame
    // returns false and note(2) is left for Step.
    EXPECT_FALSE(Frame(program, robot));
    EXPECT_TRUE(pause->GetPause(PAUSE_TESK_EDITOR)) << "the editor waits for the next step again";
    EXPECT_EQ(Notes(), std::vector<float>{ 1.0f }) << "the call has ended; the next statement waits for a step";

    bool ended = false;
    for (steps = 0; steps < 50 && !ended; ++steps)
        ended = program->Step(nothing);
    EXPECT_TRUE(ended);
    EXPECT_EQ(Notes(), (std::vector<float>{ 1.0f, 2.0f, 3.0f }));
    pause->ClearPause();
}

TEST_F(ScriptLifeTest, TheCursorShowsTheInstructionBeingRun)
{
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
    const std::string text = Body("note(1);\nblock();\nnote(2);");
    CScript* program = Program(robot, text);
    // The -1 shows that GetCursor writes its outputs even when it returns false: start must have
    // become 0.
    int start = -1, end = -1;
    EXPECT_FALSE(program->GetCursor(start, end)) << "not running";
    EXPECT_EQ(start, 0);
    ASSERT_TRUE(program->Run());
    Frame(program, robot);
    ASSERT_TRUE(program->GetCursor(start, end));
    EXPECT_NE(text.substr(start, end - start).find("block"), std::string::npos);
}

// The virus ----------------------------------------------------------------------------------

TEST_F(ScriptLifeTest, AVirusSwapsOneOfItsWordsAndCompilesAgain)
{
    struct Case
    {
        const char* name;
        const char* before;
        const char* after;  // null: nothing to infect
    };
    // The first text has a single candidate, ==, which becomes !=. In the second the swap happens
    // within <=, giving >=. The third has nothing to swap, so IntroduceVirus returns false and the
    // text must stay as it was.
    const Case cases[] = {
        { "the only word", "int a = 1; if (a == 1) note(1);", "int a = 1; if (a != 1) note(1);" },
        { "inside a longer word", "int a = 1; if (a <= 1) note(1);", "int a = 1; if (a >= 1) note(1);" },
        { "no word of the virus", "int a = 1; note(a);", nullptr },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
        CScript* program = Program(robot, Body(c.before));
        ASSERT_TRUE(program->GetCompile());
        EXPECT_EQ(program->IntroduceVirus(), c.after != nullptr);
        // The expected text goes into a second program of the same robot, so Compare works on two
        // programs rather than on strings. For a null "after", the original text is the expected
        // one.
        CScript* expected = Program(robot, Body(c.after != nullptr ? c.after : c.before));
        EXPECT_TRUE(program->Compare(expected));
        EXPECT_TRUE(program->GetCompile());
    }
}

// The editor ---------------------------------------------------------------------------------

TEST_F(ScriptLifeTest, ANewProgramSelectsTheDefaultNameOrPutsTheCursorInItsBody)
{
    struct Case
    {
        const char* name;
        bool autoIndent;
        int caret;
        int anchor;
    };
    // The text before the name, "extern void object::", is 20 characters long, so "New" spans 20
    // to 23. With "Find" the body's first line starts at 29, and 30 is the second of its empty
    // lines; without auto-indent the caret lands two characters later.
    const Case cases[] = {
        { "", true, 23, 20 },  // "New" is selected: typing replaces it
        { "Find", true, 30, 30 },
        { "Find", false, 32, 32 },
    };
    CScript* program = Program(Robot(OBJECT_WHEELEDGRABBER), "");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + (c.autoIndent ? " indented" : ""));
        Ui::CEdit* edit = Editor(c.autoIndent);
        program->PutScript(edit, c.name);
        int caret = 0, anchor = 0;
        edit->GetCursor(caret, anchor);
        EXPECT_EQ(caret, c.caret);
        EXPECT_EQ(anchor, c.anchor);
        f.main->GetInterface()->DeleteControl(EVENT_EDIT0);
    }
}

TEST_F(ScriptLifeTest, TheScenesTemplateGivesNewProgramsTheirStart)
{
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before New reads it. Each %s stands for the program's name, # marks a place for the cursor,
    // and the line ends are \r\n as in saved programs.
    std::ofstream((Programs() / "start.txt").string(), std::ios::binary)
        << "extern void object::%s()\r\n{\r\n\t#move(1);\r\n\tturn(90);#\r\n}\r\n// %s\r\n";
    f.main->SetScriptFile("start.txt");
    CScript* program = Program(Robot(OBJECT_WHEELEDGRABBER), "");
    Ui::CEdit* edit = Editor(true);
    program->New(edit, "Walk");
    const std::string text = edit->GetText();
    EXPECT_EQ(text, "extern void object::Walk()\n{\nmove(1);\nturn(90);\n}\n// Walk\n");
    int caret = 0, anchor = 0;
    edit->GetCursor(caret, anchor);
    EXPECT_EQ(caret, static_cast<int>(text.find("turn(90);") + 9)) << "the last mark wins";

    // A template name that leaves the programs' folder is not read.
    f.main->SetScriptFile("../ai/start.txt");
    // The refused name leads back to the very file written above, so the fallback to the built-in
    // start comes from the form of the name and not from a file that cannot be found.
    program->New(edit, "Walk");
    EXPECT_EQ(std::string(edit->GetText()), "extern void object::Walk()\n{\n\n\n\n}\n");
}

//! An editor whose colours the test reads
class ColouredEdit : public Ui::CEdit
{
public:
    using Ui::CEdit::FormatAt;
};

TEST_F(ScriptLifeTest, ColoursTellKeywordsTypesConstantsAndBuiltIns)
{
    ColouredEdit coloured;
    ASSERT_TRUE(coloured.Create(Math::Point(0.1f, 0.1f), Math::Point(0.6f, 0.6f), 0, EVENT_EDIT0));
    coloured.SetMaxChar(SCRIPT_MAX_TEXT);
    coloured.SetMultiFont(true);
    ColouredEdit* edit = &coloured;
    const std::string text = "extern void object::A() { float d = 1; if (true) move(d); note(Titanium); }";
    edit->SetText(text.c_str());
    CScript::ColorizeScript(edit);
    struct Case
    {
        const char* word;
        int colour;
    };
    const Case cases[] = {
        // "float" is a keyword of the language; "object" a word the game's class names
        { "extern", Gfx::FONT_HIGHLIGHT_ORANGE }, { "float", Gfx::FONT_HIGHLIGHT_ORANGE },
        { "object", Gfx::FONT_HIGHLIGHT_GREEN },  { "true", Gfx::FONT_HIGHLIGHT_RED },
        { "Titanium", Gfx::FONT_HIGHLIGHT_RED },  { "move", Gfx::FONT_HIGHLIGHT_ORANGE },
        { "note", 0 },                            { "d =", 0 },
    };
    for (const Case& c : cases)
    {
        // find gives the first occurrence, and the format of that one character stands for the
        // word. The variable is searched as "d =" because a lone d would be found in "void" first.
        // The mask drops the format bits that are not the highlight.
        const int at = static_cast<int>(text.find(c.word));
        EXPECT_EQ(edit->FormatAt(at) & Gfx::FONT_MASK_HIGHLIGHT, c.colour) << c.word;
    }
}

TEST_F(ScriptLifeTest, TheVariableListStopsAtAHundredLinesAndAtAnInstanceThatPointsBack)
{
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
    // a.next = a makes an instance that refers to itself, and 150 floats plus the two lines of a
    // are more than the list can take. block() holds the program inside its function, so the
    // variables still exist when the list is filled.
    CScript* program = Program(robot, "public class Node { Node next; int n = 7; }\n"
                                      "extern void object::Test()\n{\n"
                                      "\tNode a = new Node(); a.next = a;\n"
                                      "\tfloat many[]; for (int i = 0; i < 150; i++) many[i] = i;\n"
                                      "\tstring s = \"x\";\n\tblock();\n}\n");
    ASSERT_TRUE(program->GetCompile()) << program->GetError();
    ASSERT_TRUE(program->Run());
    for (int i = 0; i < 40 && !program->IsContinue(); ++i)
        Frame(program, robot);
    ASSERT_TRUE(program->IsContinue());

    Ui::CList* list = static_cast<Ui::CList*>(
        f.main->GetInterface()->CreateList(Math::Point(0.1f, 0.1f), Math::Point(0.3f, 0.6f), 0, EVENT_INTERFACE_GLINTl, 1.2f));
    ASSERT_NE(list, nullptr);
    program->UpdateList(list);
    std::vector<std::string> lines;
    for (int i = 0; i < list->GetTotal(); ++i)
        lines.push_back(list->GetItemName(i));
    EXPECT_EQ(list->GetTotal(), Ui::LISTMAXTOTAL);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "a.next = ?;") << "the instance the path expands is not expanded again";
    EXPECT_EQ(lines[1], "a.n = 7;");
    EXPECT_EQ(lines[2], "many[0] = 0.00;");
}

// Files --------------------------------------------------------------------------------------

TEST_F(ScriptLifeTest, ProgramNamesFromDataReadOnlyTheProgramsFolder)
{
    boost::filesystem::path programs = Programs();
    const std::string text = "extern void object::Ant()\r\n{\r\n}\r\n";
    std::ofstream((programs / "ant.txt").string(), std::ios::binary) << text;
    boost::filesystem::path outside = programs.parent_path() / "secret.txt";
    // The file outside holds the same program as the one inside. If a name reached it, the title
    // would become Ant, so a refusal cannot be mistaken for a file with nothing to read.
    std::ofstream(outside.string(), std::ios::binary) << text;

    struct Case
    {
        std::string name;
        bool read;
    };
    const Case cases[] = {
        { "ant.txt", true },
        { outside.string(), false },  // a path
        { "../secret.txt", false },
        { "..\\secret.txt", false },
        { "C:secret.txt", false },
        { "", false },
        { "missing.txt", false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CScript* program = Program(Robot(OBJECT_ALIENANT), "extern void object::Old() { }");
        EXPECT_EQ(program->ReadScript(c.name.c_str()), c.read);
        EXPECT_EQ(program->GetTitle(), c.read ? "Ant" : "Old") << "a refused name keeps the old program";
    }
    CScript* program = Program(Robot(OBJECT_ALIENANT), "");
    EXPECT_TRUE(program->ReadScriptFile(outside.string())) << "the controller's own paths are read";
}

TEST_F(ScriptLifeTest, ATextIsCutAtTheProgramsRoomAndAFileAtItsByte)
{
    // One comment line of the given length, all one letter, or with "e" and an acute accent
    // (two bytes) across the program's room
    auto comment = [](std::size_t length, bool accent) {
        std::string text = "//" + std::string(length - 2, 'a');
        // The two bytes replace the letters at SCRIPT_MAX_TEXT - 1 and SCRIPT_MAX_TEXT, so the
        // first is the last byte that fits and the second the first that does not. The text must
        // be at least SCRIPT_MAX_TEXT + 1 long.
        if (accent)
            text.replace(SCRIPT_MAX_TEXT - 1, 2, "\xC3\xA9");
        return text;
    };
    struct Case
    {
        const char* name;
        std::string text;
        std::string sent;   // the file written after the text was given
        std::string read;   // the file written after a file of the text was read
    };
    const std::string full = comment(SCRIPT_MAX_TEXT, false);
    const std::string program = "extern void object::Test()\r\n{\r\n\tmove(1);\r\n}\r\n";
    const std::string across = comment(SCRIPT_MAX_TEXT + 1, true);
    // For the accent the two ways differ by one byte: the sent text ends before the character, at
    // SCRIPT_MAX_TEXT - 1, while the read file keeps SCRIPT_MAX_TEXT bytes with half the character
    // last. The first row shows that line ends are written as \r\n.
    const Case cases[] = {
        { "a program", Body("move(1);"), program, program },
        { "one character", "/", "/", "/" },
        { "the whole room", full, full, full },
        { "longer", comment(SCRIPT_MAX_TEXT + 5000, false), full, full },
        // A text keeps whole characters; a file is cut at the byte.
        { "a character across the cut", across, full.substr(0, SCRIPT_MAX_TEXT - 1),
          across.substr(0, SCRIPT_MAX_TEXT) },
    };
    const boost::filesystem::path folder = f.AddDataFolder();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CScript* sender = Program(Robot(OBJECT_WHEELEDGRABBER), "");
        sender->SendScript(c.text.c_str());
        ASSERT_TRUE(sender->WriteScript((folder / "sent.txt").string()));
        EXPECT_EQ(ReadFile((folder / "sent.txt").string()), c.sent);

        std::ofstream((folder / "file.txt").string(), std::ios::binary) << c.text;
        CScript* reader = Program(Robot(OBJECT_WHEELEDGRABBER), "");
        ASSERT_TRUE(reader->ReadScriptFile((folder / "file.txt").string()));
        ASSERT_TRUE(reader->WriteScript((folder / "read.txt").string()));
        EXPECT_EQ(ReadFile((folder / "read.txt").string()), c.read);
    }
}

TEST_F(ScriptLifeTest, AProgramWriteThatFailsKeepsTheOldFile)
{
    boost::filesystem::path file = f.AddDataFolder() / "prog0010.txt";
    std::ofstream(file.string(), std::ios::binary) << "the old program";
    CScript* program = Program(Robot(OBJECT_WHEELEDGRABBER), Body("move(1);"));

    for (CAtomicFile::Step step : { CAtomicFile::STEP_OPEN, CAtomicFile::STEP_WRITE, CAtomicFile::STEP_FLUSH,
                                    CAtomicFile::STEP_CLOSE, CAtomicFile::STEP_RENAME })
    {
        SCOPED_TRACE(step);
        CAtomicFile::SetFailingStep(step);
        f.LogText();
        EXPECT_FALSE(program->WriteScript(file.string()));
        EXPECT_EQ(ReadFile(file.string()), "the old program");
        EXPECT_NE(f.LogText().find("Unable to write the program"), std::string::npos);
    }
    // The failing step is set for the class, not for one file, and would also make later writes
    // fail. The same program and path then succeed, so the failed attempts left nothing behind
    // that blocks a write.
    CAtomicFile::SetFailingStep(CAtomicFile::STEP_NONE);
    EXPECT_TRUE(program->WriteScript(file.string()));
    EXPECT_EQ(ReadFile(file.string()), "extern void object::Test()\r\n{\r\n\tmove(1);\r\n}\r\n");
}

} // namespace
