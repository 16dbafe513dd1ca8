// The program editor as the player sees it: a coloured program, a program with an error, a
// program stepped with its variables listed, and the file dialog, written into the gallery.
#include "screen/studio.h"

#include "app/pausemanager.h"
#include "app/temp_dir.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "object/task/taskmanager.h"
#include "script/script.h"
#include "ui/edit.h"
#include "ui/interface.h"
#include "ui/list.h"
#include "ui/window.h"

#include "support/engine_gl_fixture.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace
{

namespace fs = boost::filesystem;

//! The savegame folder's parent and the working folder of the test's own, set before the
//! controller reads them
struct EditorFolders
{
    // Runs before the engine fixture's constructor, because EditorFolders is the first base of the
    // test class; the variable and the working folder are therefore in place before any engine
    // code starts.
    EditorFolders()
    {
        root = UniqueTempDir("studio-gallery");
        setenv("XDG_DATA_HOME", root.c_str(), 1);
        // Read before the change below, since the destructor needs the folder the process was in
        // earlier.
        previousWorkDir = fs::current_path();
        fs::current_path(root);
    }

    ~EditorFolders()
    {
        // Leaves the temporary folder before deleting it; otherwise the process would be left with
        // a working folder that no longer exists.
        fs::current_path(previousWorkDir);
        unsetenv("XDG_DATA_HOME");
        fs::remove_all(root);
    }

    fs::path root;
    fs::path previousWorkDir;
};

// The order of the bases matters: the folders are made first and, as bases are destroyed in
// reverse, removed after the engine fixture has gone.
class StudioGLTest : protected EditorFolders, public TestGL::EngineGLTest
{
protected:
    void SetUp() override
    {
        TestGL::EngineGLTest::SetUp();
        // A fatal assertion in the base's SetUp returns from that function alone, so the failure
        // has to be asked for here before the engine is used.
        if (HasFatalFailure())
            return;
        robot = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(), 0.0f, OBJECT_WHEELEDGRABBER);
        ASSERT_NE(robot, nullptr);
        // The script takes the address of the shield pointer, not its value. The member is
        // declared before the script and so outlives it.
        script.reset(new CScript(robot, &shield));
    }

    void TearDown() override
    {
        // Taken down from the user to the used: the editor works on the script and the script on
        // the robot, so both go before the objects are deleted. The check of f covers a SetUp that
        // stopped early.
        studio.reset();
        script.reset();
        if (f != nullptr)
            f->main->DeleteAllObjects();
        TestGL::EngineGLTest::TearDown();
    }

    //! The editor open on the text, as the brain opens it
    void Open(const std::string& text)
    {
        script->SendScript(text.c_str());
        studio.reset(new Ui::CStudio());
        studio->StartEditScript(script.get(), "", 0);
        Frame(0.1f);
    }

    // Hands the event straight to the editor; unlike a real click it passes neither the queue nor
    // the interface.
    void Send(EventType type) { studio->EventProcess(Event(type)); }

    void Frame(float seconds)
    {
        // One frame event of the given length, first for the controls and then for the editor that
        // owns the window around them.
        Event frame(EVENT_FRAME);
        frame.rTime = seconds;
        f->main->GetInterface()->EventProcess(frame);
        studio->EventProcess(frame);
    }

    Ui::CEdit* Edit()
    {
        // The window is used unchecked, so this may be called only while the editor is open.
        auto* window = static_cast<Ui::CWindow*>(f->main->GetInterface()->SearchControl(EVENT_WINDOW3));
        return static_cast<Ui::CEdit*>(window->SearchControl(EVENT_STUDIO_EDIT));
    }

    // Draws the current state, reads the pixels back and stores them under the name; the frame is
    // returned so that a test can also measure it.
    TestGL::Frame Picture(const std::string& name)
    {
        f->engine.Render();
        TestGL::Frame frame = TestGL::ReadFrame();
        TestGL::SaveGalleryPicture(frame, name);
        return frame;
    }

    CObject* robot = nullptr;
    CTaskManager* shield = nullptr;
    std::unique_ptr<CScript> script;
    std::unique_ptr<Ui::CStudio> studio;
};

const char* const SURVEY = "extern void object::Survey()\n"
                           "{\n"
                           "float total = 0;\n"
                           "int count = 3;\n"
                           "point here = position;\n"
                           "for (int i = 0; i < count; i++)\n"
                           "{\n"
                           "total = total + i * 2.5;\n"
                           "}\n"
                           "message(\"Survey done: \" + total);\n"
                           "}\n";

//! Pixels of a coloured word's pale background in a band of rows
int Coloured(const TestGL::Frame& frame, int top, int bottom)
{
    // A pixel counts if it is pale and neighbouring channels differ by more than 12. For instance
    // (230, 230, 200) counts by its green and blue, 30 apart, while an even grey (220, 220, 220)
    // does not.
    int count = 0;
    for (int y = top; y < bottom; ++y)
    {
        for (int x = 130; x < 670; ++x)
        {
            const TestGL::Frame::Pixel p = frame.At(x, y);
            const bool pale = p.r > 180 && p.g > 150 && p.b > 150;
            count += pale && (std::abs(p.r - p.g) > 12 || std::abs(p.g - p.b) > 12) ? 1 : 0;
        }
    }
    return count;
}

TEST_F(StudioGLTest, AColouredProgram)
{
    Open(SURVEY);
    const TestGL::Frame frame = Picture("editor-program");
    // The band is 320 rows of 540 columns, so a little over 200 tinted pixels is a low bar that
    // does not depend on exact glyph shapes.
    EXPECT_GT(Coloured(frame, 100, 420), 200) << "keywords, types and functions have their colours";
}

TEST_F(StudioGLTest, AProgramWithAnError)
{
    // The semicolon after "count = 3" is left out on purpose, to give the compiler something to
    // point at.
    Open("extern void object::Broken()\n{\nint count = 3\nmove(count);\n}\n");
    Send(EVENT_STUDIO_COMPILE);
    int caret = 0, anchor = 0;
    Edit()->GetCursor(caret, anchor);
    EXPECT_NE(caret, anchor) << "the error's place is selected";
    Picture("editor-error");
}

TEST_F(StudioGLTest, AProgramSteppedWithItsVariables)
{
    Open(SURVEY);
    ASSERT_TRUE(script->GetScript(Edit()));
    ASSERT_TRUE(script->Run());  // in step mode: the editor opened on a stopped program
    // Steps the script directly, past the editor's button. The limit of 24 ends the loop, and the
    // assertion after it demands a program still inside its body, where its variables exist.
    for (int i = 0; i < 24 && script->IsRunning(); ++i)
        script->Step(Event(EVENT_STUDIO_STEP));
    ASSERT_TRUE(script->IsRunning());
    // The editor did not see those steps, so it gets frames in which to catch up with the script
    // before the list is read.
    Frame(0.1f);
    Frame(0.1f);
    auto* window = static_cast<Ui::CWindow*>(f->main->GetInterface()->SearchControl(EVENT_WINDOW3));
    auto* list = static_cast<Ui::CList*>(window->SearchControl(EVENT_STUDIO_LIST));
    EXPECT_GE(list->GetTotal(), 4) << "total, count, here and i";
    EXPECT_TRUE(CPauseManager::GetInstancePointer()->GetPause(PAUSE_TESK_EDITOR));
    Picture("editor-step");
}

TEST_F(StudioGLTest, TheFileDialog)
{
    f->main->SetGamerName("Alice");
    const fs::path folder = fs::path(f->main->GetGamerDir()) / "Program";
    fs::create_directories(folder);
    const char* const names[] = { "collect.txt", "defend-base.txt", "survey.txt", "notes.txt" };
    // Each file gets its own length, so the listing shows different sizes: 120, 377, 1148 and 3461
    // bytes.
    int size = 120;
    for (const char* name : names)
    {
        // The stream is a temporary that closes at the end of the statement, so the file is fully
        // written before the dialog lists it.
        std::ofstream(( folder / name).string()) << std::string(size, 'x');
        size = size * 3 + 17;
    }

    Open(SURVEY);
    studio->StartDialog(Ui::STUDIO_DIALOG_SAVE);
    ASSERT_EQ(studio->GetDialog(), Ui::STUDIO_DIALOG_SAVE);
    auto* dialog = static_cast<Ui::CWindow*>(f->main->GetInterface()->SearchControl(EVENT_WINDOW9));
    ASSERT_NE(dialog, nullptr);
    auto* list = static_cast<Ui::CList*>(dialog->SearchControl(EVENT_DIALOG_LIST));
    EXPECT_EQ(list->GetTotal(), 4);
    static_cast<Ui::CEdit*>(dialog->SearchControl(EVENT_DIALOG_EDIT))->SetText("survey2");
    // The text was set from code, so the edit field's event is sent by hand to let the editor
    // judge the new name.
    Send(EVENT_DIALOG_EDIT);
    EXPECT_TRUE(dialog->SearchControl(EVENT_DIALOG_OK)->TestState(Ui::STATE_ENABLE));
    Picture("editor-file-dialog");
    studio->StopDialog();
}

} // namespace
