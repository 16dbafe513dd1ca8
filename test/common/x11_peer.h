// A second X client for tests of the system clipboard: it requests the CLIPBOARD selection or
// owns it and answers from a thread of its own; and the turns tests take on one display.
#pragma once

#include <gtest/gtest.h>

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

namespace X11Peer
{

//! The owner answers from a thread of its own: Xlib must know before the first connection.
inline const bool THREADS_INITIALISED = XInitThreads() != 0;

//! How long the other client waits for anything before the test fails
const std::chrono::seconds PEER_PATIENCE(3);

/**
 * A display has one CLIPBOARD selection: tests running side by side on it take turns, each
 * holding the lock of a file named after the display for as long as the object lives.
 */
class CClipboardTurn
{
public:
    CClipboardTurn()
    {
        const char* display = std::getenv("DISPLAY");
        const std::string path = ::testing::TempDir() + "morvane-clipboard" + (display != nullptr ? display : "") + ".lock";
        m_file = open(path.c_str(), O_CREAT | O_RDWR, 0600);
        m_taken = m_file >= 0 && flock(m_file, LOCK_EX) == 0;
    }
    ~CClipboardTurn()
    {
        if (m_file >= 0)
            close(m_file);   // ends the turn
    }
    CClipboardTurn(const CClipboardTurn&) = delete;
    CClipboardTurn& operator=(const CClipboardTurn&) = delete;

    bool Taken() const { return m_taken; }

private:
    int m_file = -1;
    bool m_taken = false;
};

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
        const auto deadline = std::chrono::steady_clock::now() + PEER_PATIENCE;
        while (std::chrono::steady_clock::now() < deadline)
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
    SLOW_PIECES,   // the same, each piece a third of a second after the last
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
    //! A piece of text sent with INCR, and the wait before each piece of a slow sender
    static constexpr std::size_t PIECE = 1000;
    static constexpr std::chrono::milliseconds SLOW_PIECE_DELAY{ 330 };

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
            if (m_manner == OwnerManner::IN_PIECES || m_manner == OwnerManner::SLOW_PIECES)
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
        if (m_manner == OwnerManner::SLOW_PIECES)
            std::this_thread::sleep_for(SLOW_PIECE_DELAY);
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

} // namespace X11Peer
