// The system clipboard on a real X server: another X client reads the text we own and owns
// texts we paste, while the main loop's event pass answers its requests.
#include "app/app_fixture.h"

#include "common/clipboard.h"
#include "common/event.h"

#include "x11_peer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace X11Peer;

namespace
{

using Clock = std::chrono::steady_clock;

//! Takes ownership of a malloc'ed string; "(null)" for none
std::string Take(char* text)
{
    if (text == nullptr)
        return "(null)";
    std::string result(text);
    std::free(text);
    return result;
}

//! The program's side: SDL's X11 window attached to the clipboard, and the application whose
//! event pass answers other clients
class X11ClipboardTest : public ::testing::Test, protected AppFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_turn.Taken());
        setenv("SDL_VIDEODRIVER", "x11", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(64, 64, 0, SDL_SWSURFACE), nullptr) << SDL_GetError();
        ASSERT_TRUE(ClipboardAttachWindow());
    }

    void TearDown() override
    {
        ClipboardDetachWindow();
        SDL_Quit();
    }

    //! One pass of the main loop's system events; the queued events are dropped
    void Pump()
    {
        app.ProcessSystemEvents();
        Event event;
        while (app.GetEventQueue()->GetEvent(event))
        {
        }
    }

    //! The text another client receives for \a target; "(refused)" when it gets none
    std::string ReadFromPeer(CPeerClient& peer, Atom target, Atom* type = nullptr)
    {
        Atom received = None;
        std::vector<unsigned char> bytes;
        if (!peer.Request(target, [this] { Pump(); }, received, bytes))
            return "(refused)";
        if (type != nullptr)
            *type = received;
        return std::string(bytes.begin(), bytes.end());
    }

    CClipboardTurn m_turn;   // this test's turn on the display's one selection
};

} // namespace

TEST_F(X11ClipboardTest, AnotherClientReadsOurTextWithLineFeeds)
{
    CPeerClient peer;
    ASSERT_NE(peer.display, nullptr);
    ASSERT_TRUE(widgetSetClipboardText("if (a)\r\n{\n\tmessage(\"d\xC3\xA9j\xC3\xA0 \xE2\x82\xAC\");\r\n}"));
    const std::string lines = "if (a)\n{\n\tmessage(\"d\xC3\xA9j\xC3\xA0 \xE2\x82\xAC\");\n}";

    const struct
    {
        const char* name;
        Atom target;
        Atom type;
        std::string text;
    } cases[] = {
        { "UTF-8", peer.utf8String, peer.utf8String, lines },
        { "any text", peer.text, peer.utf8String, lines },
        { "Latin-1, the euro sign replaced", XA_STRING, XA_STRING, "if (a)\n{\n\tmessage(\"d\xE9j\xE0 ?\");\n}" },
        { "an image", XA_PIXMAP, None, "(refused)" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Atom type = None;
        EXPECT_EQ(ReadFromPeer(peer, c.target, &type), c.text);
        EXPECT_EQ(type, c.type);
    }

    Atom type = None;
    std::string list = ReadFromPeer(peer, peer.targets, &type);
    ASSERT_EQ(type, XA_ATOM);
    std::vector<Atom> offered(reinterpret_cast<const Atom*>(list.data()),
                              reinterpret_cast<const Atom*>(list.data() + list.size()));
    EXPECT_NE(std::find(offered.begin(), offered.end(), peer.utf8String), offered.end());
    EXPECT_NE(std::find(offered.begin(), offered.end(), XA_STRING), offered.end());

    // Our own paste takes the text without asking the server.
    EXPECT_EQ(Take(widgetGetClipboardText()), lines);
}

TEST_F(X11ClipboardTest, PastesWhatAnotherClientOwns)
{
    std::string longProgram;
    for (int i = 0; i < 400; ++i)
        longProgram += "\tmove(" + std::to_string(i) + ");\r\n";
    std::string longProgramLf;
    for (int i = 0; i < 400; ++i)
        longProgramLf += "\tmove(" + std::to_string(i) + ");\n";

    const struct
    {
        const char* name;
        OwnerManner manner;
        std::string owned;
        std::string pasted;
    } cases[] = {
        { "code from a browser, backslashes and CR LF", OwnerManner::UTF8,
          "extern void object::Go()\r\n{\r\n\tmessage(\"\\\\\");\r\n}\r\n",
          "extern void object::Go()\n{\n\tmessage(\"\\\\\");\n}\n" },
        { "Cyrillic and Polish", OwnerManner::UTF8, "\xD0\x9F\xD1\x80\xD0\xB8 \xC5\xBC\xC3\xB3\xC5\x82w",
          "\xD0\x9F\xD1\x80\xD0\xB8 \xC5\xBC\xC3\xB3\xC5\x82w" },
        { "an owner with Latin-1 only", OwnerManner::LATIN1_ONLY, "caf\xE9\n", "caf\xC3\xA9\n" },
        { "a long text sent in pieces", OwnerManner::IN_PIECES, longProgram, longProgramLf },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // We owned the clipboard before: the other client takes it from us.
        ASSERT_TRUE(widgetSetClipboardText("ours"));
        CPeerOwner owner(c.manner, c.owned);
        EXPECT_EQ(Take(widgetGetClipboardText()), c.pasted);
    }
}

TEST_F(X11ClipboardTest, SilentOwnerTimesOutAndNoOwnerGivesNothing)
{
    {
        CPeerOwner owner(OwnerManner::SILENT, "never sent");
        const auto start = Clock::now();
        EXPECT_EQ(Take(widgetGetClipboardText()), "(null)");
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        EXPECT_GE(seconds, 0.9);
        EXPECT_LT(seconds, 2.0);   // asked once: a silent owner is not asked again for Latin-1
    }
    // The owner has gone with its connection: nobody owns the clipboard.
    EXPECT_EQ(Take(widgetGetClipboardText()), "(null)");
}

TEST_F(X11ClipboardTest, ASlowSenderHasOneSecondForItsWholeText)
{
    // Each piece comes well within a second, the whole text in two: the game waits one.
    CPeerOwner owner(OwnerManner::SLOW_PIECES, std::string(6000, 'x'));
    const auto start = Clock::now();
    EXPECT_EQ(Take(widgetGetClipboardText()), "(null)") << "no half text";
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_GE(seconds, 0.9);
    EXPECT_LT(seconds, 1.5);
}

TEST_F(X11ClipboardTest, DetachedClipboardFallsBackToTheProcessBuffer)
{
    ASSERT_TRUE(widgetSetClipboardText("on X"));
    ClipboardDetachWindow();
    ASSERT_TRUE(widgetSetClipboardText("in\nprocess"));
    EXPECT_EQ(Take(widgetGetClipboardText()), "in\nprocess");

    // Detaching gave the selection up: attached again, nobody owns it.
    ASSERT_TRUE(ClipboardAttachWindow());
    EXPECT_EQ(Take(widgetGetClipboardText()), "(null)");
}
