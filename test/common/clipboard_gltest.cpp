// The system clipboard on a real X server: another X client reads the text we own and owns
// texts we paste, while the main loop's event pass answers its requests.
#include "app/app_fixture.h"

#include "common/clipboard.h"
#include "common/event.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{

using Clock = std::chrono::steady_clock;

//! How long the other client waits for anything before the test fails
const std::chrono::seconds PEER_PATIENCE(3);

//! Takes ownership of a malloc'ed string; "(null)" for none
std::string Take(char* text)
{
    if (text == nullptr)
        return "(null)";
    std::string result(text);
    std::free(text);
    return result;
}

//! A second X client on its own connection with a window of its own
class CPeerClient
{
public:
    CPeerClient()
    {
        display = XOpenDisplay(nullptr);
        if (display == nullptr)
            return;
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        clipboard = XInternAtom(display, "CLIPBOARD", False);
        utf8String = XInternAtom(display, "UTF8_STRING", False);
        targets = XInternAtom(display, "TARGETS", False);
        text = XInternAtom(display, "TEXT", False);
        incr = XInternAtom(display, "INCR", False);
        property = XInternAtom(display, "PEER_SELECTION", False);
        XFlush(display);
    }

    ~CPeerClient()
    {
        if (display == nullptr)
            return;
        XDestroyWindow(display, window);
        XCloseDisplay(display);
    }

    CPeerClient(const CPeerClient&) = delete;
    CPeerClient& operator=(const CPeerClient&) = delete;

    //! Waits for an event of the type, running \a pump between looks; false after the patience
    bool WaitFor(int type, XEvent& event, const std::function<void()>& pump)
    {
        const auto deadline = Clock::now() + PEER_PATIENCE;
        while (Clock::now() < deadline)
        {
            if (XCheckTypedWindowEvent(display, window, type, &event))
                return true;
            if (pump)
                pump();
            pollfd fd = { ConnectionNumber(display), POLLIN, 0 };
            poll(&fd, 1, 5);
        }
        return false;
    }

    //! Asks for the CLIPBOARD selection as \a target; the property's type and bytes, or false
    //! when the owner refused or never answered
    bool Request(Atom target, const std::function<void()>& pump, Atom& type, std::vector<unsigned char>& bytes)
    {
        XConvertSelection(display, clipboard, target, property, window, CurrentTime);
        XFlush(display);
        XEvent event;
        if (!WaitFor(SelectionNotify, event, pump) || event.xselection.property == None)
            return false;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(display, window, property, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count,
                           &after, &data);
        const std::size_t unit = format == 32 ? sizeof(long) : format / 8;
        bytes.assign(data, data + count * unit);
        XFree(data);
        return true;
    }

    Display* display = nullptr;
    Window window = 0;
    Atom clipboard = 0;
    Atom utf8String = 0;
    Atom targets = 0;
    Atom text = 0;
    Atom incr = 0;
    Atom property = 0;
};

//! How the other client answers requests for the selection it owns
enum class OwnerManner
{
    UTF8,          // UTF8_STRING at once, as browsers and editors do
    LATIN1_ONLY,   // refuses UTF8_STRING, gives STRING
    IN_PIECES,     // UTF8_STRING sent with INCR, 1000 bytes at a time
    SILENT,        // never answers
};

//! The other client owning the selection, answering from a thread of its own until destroyed
class CPeerOwner
{
public:
    CPeerOwner(OwnerManner manner, const std::string& text) : m_manner(manner), m_text(text)
    {
        XSetSelectionOwner(m_peer.display, m_peer.clipboard, m_peer.window, CurrentTime);
        XSync(m_peer.display, False);
        m_thread = std::thread([this] { Serve(); });
    }

    ~CPeerOwner()
    {
        m_stop = true;
        m_thread.join();
    }

    CPeerOwner(const CPeerOwner&) = delete;
    CPeerOwner& operator=(const CPeerOwner&) = delete;

private:
    //! A piece of text sent with INCR
    static constexpr std::size_t PIECE = 1000;

    void Serve()
    {
        Display* display = m_peer.display;
        while (!m_stop)
        {
            while (XPending(display) > 0)
            {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == SelectionRequest)
                    Answer(event.xselectionrequest);
                else if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete &&
                         event.xproperty.window == m_requestor && event.xproperty.atom == m_requestorProperty)
                    SendNextPiece();
            }
            pollfd fd = { ConnectionNumber(display), POLLIN, 0 };
            poll(&fd, 1, 5);
        }
    }

    void Answer(const XSelectionRequestEvent& request)
    {
        if (m_manner == OwnerManner::SILENT)
            return;
        Display* display = m_peer.display;
        bool served = false;
        if (request.target == m_peer.utf8String && m_manner != OwnerManner::LATIN1_ONLY)
        {
            if (m_manner == OwnerManner::IN_PIECES)
            {
                long size = static_cast<long>(m_text.size());
                XSelectInput(display, request.requestor, PropertyChangeMask);
                XChangeProperty(display, request.requestor, request.property, m_peer.incr, 32, PropModeReplace,
                                reinterpret_cast<unsigned char*>(&size), 1);
                m_requestor = request.requestor;
                m_requestorProperty = request.property;
                m_sent = 0;
            }
            else
            {
                XChangeProperty(display, request.requestor, request.property, m_peer.utf8String, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(m_text.data()), static_cast<int>(m_text.size()));
            }
            served = true;
        }
        else if (request.target == XA_STRING && m_manner == OwnerManner::LATIN1_ONLY)
        {
            XChangeProperty(display, request.requestor, request.property, XA_STRING, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(m_text.data()), static_cast<int>(m_text.size()));
            served = true;
        }
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.property = served ? request.property : None;
        reply.xselection.time = request.time;
        XSendEvent(display, request.requestor, False, NoEventMask, &reply);
        XFlush(display);
    }

    //! The requestor deleted the last piece (or the INCR notice): the next one, empty at the end
    void SendNextPiece()
    {
        if (m_sent > m_text.size())
            return;   // the empty end piece went out already
        const std::size_t size = std::min(PIECE, m_text.size() - m_sent);
        XChangeProperty(m_peer.display, m_requestor, m_requestorProperty, m_peer.utf8String, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(m_text.data() + m_sent), static_cast<int>(size));
        XFlush(m_peer.display);
        m_sent += size == 0 ? 1 : size;
    }

    CPeerClient m_peer;
    OwnerManner m_manner;
    std::string m_text;
    std::atomic<bool> m_stop{ false };
    Window m_requestor = 0;           // the window receiving pieces
    Atom m_requestorProperty = 0;     // its property that receives them
    std::size_t m_sent = 0;           // bytes sent so far (one more after the end piece)
    std::thread m_thread;
};

//! The program's side: SDL's X11 window attached to the clipboard, and the application whose
//! event pass answers other clients
class X11ClipboardTest : public ::testing::Test, protected AppFixture
{
protected:
    static void SetUpTestSuite()
    {
        // The other client answers from a thread of its own.
        XInitThreads();
    }

    void SetUp() override
    {
        // A display has one CLIPBOARD selection: tests running side by side on it take turns.
        const char* display = std::getenv("DISPLAY");
        const std::string lockPath = ::testing::TempDir() + "morvane-clipboard" + (display != nullptr ? display : "") + ".lock";
        m_lock = open(lockPath.c_str(), O_CREAT | O_RDWR, 0600);
        ASSERT_GE(m_lock, 0);
        ASSERT_EQ(flock(m_lock, LOCK_EX), 0);

        setenv("SDL_VIDEODRIVER", "x11", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(64, 64, 0, SDL_SWSURFACE), nullptr) << SDL_GetError();
        ASSERT_TRUE(ClipboardAttachWindow());
    }

    void TearDown() override
    {
        ClipboardDetachWindow();
        SDL_Quit();
        if (m_lock >= 0)
            close(m_lock);   // ends the turn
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

    int m_lock = -1;   // the file whose lock gives this test its turn on the display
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
