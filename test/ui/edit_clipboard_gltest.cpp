// The program editor and the system clipboard of a real X server: code copied in a browser is
// pasted as the editor keeps programs, and what the editor copies another program reads.
#include "edit_fixture.h"

#include "common/clipboard.h"
#include "common/x11_peer.h"

#include "support/gl_fixture.h"

#include <SDL.h>
#include <SDL_syswm.h>

using namespace X11Peer;

namespace
{

class EditClipboardGLTest : public TestGL::GLFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(turn.Taken());
        TestGL::GLFixture::SetUp();
        if (HasFatalFailure())
            return;
        InitializeRestext();
        f.reset(new RecordingEngine());
        ASSERT_TRUE(f->Create());
        ASSERT_TRUE(ClipboardAttachWindow()) << "the test window is an X11 window";
    }

    void TearDown() override
    {
        ClipboardDetachWindow();
        f.reset();
        TestGL::GLFixture::TearDown();
    }

    //! The program editor: multi-line, indentation computed, programs read as they are
    std::unique_ptr<CTestEdit> MakeProgramEditor()
    {
        std::unique_ptr<CTestEdit> edit(new CTestEdit());
        edit->Create(Math::Point(0.1f, 0.1f), Math::Point(0.8f, 0.8f), 0, EVENT_NULL);
        edit->SetMaxChar(10000);
        edit->SetAutoIndent(true);
        edit->SetPlainMode(true);
        return edit;
    }

    //! What the main loop does with the window system's events of one pass
    static void Pump()
    {
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PollEvent(&event))
        {
            if (event.type == SDL_SYSWMEVENT)
                ClipboardProcessSystemEvent(event.syswm.msg);
        }
    }

    CClipboardTurn turn;   // this test's turn on the display's one selection
    std::unique_ptr<RecordingEngine> f;
};

} // namespace

TEST_F(EditClipboardGLTest, CodeFromABrowserPastesIntoTheProgramEditor)
{
    // A browser gives UTF-8 with the page's own line ends and indentation.
    const std::string copied = "extern void object::Go()\r\n{\r\n\tstring s = \"\\\\\";\r\n"
                               "\tmessage(s + \"\\n;caf\xC3\xA9\");\r\n}\r\n";
    std::unique_ptr<CTestEdit> editor = MakeProgramEditor();
    {
        CPeerOwner browser(OwnerManner::UTF8, copied);
        EXPECT_TRUE(editor->Paste());
    }
    const std::string program = "extern void object::Go()\n{\nstring s = \"\\\\\";\nmessage(s + \"\\n;caf\xC3\xA9\");\n}\n";
    EXPECT_EQ(editor->Text(), program);
    EXPECT_EQ(editor->Depths(), (std::vector<int>{ 0, 0, 1, 1, 0, 0 }));

    // Copied again, another program reads the text with line feeds.
    editor->SetCursor(0, editor->GetTextLength());
    ASSERT_TRUE(editor->Copy(false));
    CPeerClient reader;
    ASSERT_NE(reader.display, nullptr);
    Atom type = None;
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(reader.Request(reader.utf8String, Pump, type, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), program);
}
