// The X11 CLIPBOARD selection on the SDL window: owning, serving and reading it.
#include "common/clipboard.h"
#include "common/clipboard_x11.h"

#include "common/logger.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>

#include <poll.h>

namespace
{

//! How long a whole paste may take, the owner's answer and every piece of a text sent in pieces
//! included: an owner that hangs or sends slowly must not freeze the game for longer than that
const std::chrono::milliseconds ANSWER_TIMEOUT(1000);

using Deadline = std::chrono::steady_clock::time_point;

//! Longest wait for the connection between two looks at the event queue, in ms
const int POLL_SLICE = 10;

//! Longest piece of a property read at once, in 32-bit units
const long PROPERTY_PIECE = 65536;

//! Bytes of a request that are not the property's data
const long REQUEST_OVERHEAD = 64;

//! The attached window and what the selection needs of its display
struct X11Clipboard
{
    Display* display = nullptr;     // SDL's connection; null while nothing is attached
    Window window = 0;              // SDL's window: owner of the selection and target of our requests
    void (*lock)() = nullptr;       // SDL's lock of the display (null when SDL gave none)
    void (*unlock)() = nullptr;
    Atom clipboard = 0;             // "CLIPBOARD"
    Atom utf8String = 0;            // "UTF8_STRING"
    Atom targets = 0;               // "TARGETS"
    Atom text = 0;                  // "TEXT": any text type, answered with UTF-8
    Atom incr = 0;                  // "INCR": the owner sends the text in pieces
    Atom property = 0;              // our property that receives what we request
    bool owned = false;             // we own the selection with ownedText
    std::string ownedText;          // UTF-8, line feeds only
};

X11Clipboard g_x11;

//! Holds SDL's display lock for a scope
class DisplayLock
{
public:
    DisplayLock() { if (g_x11.lock != nullptr) g_x11.lock(); }
    ~DisplayLock() { if (g_x11.unlock != nullptr) g_x11.unlock(); }
    DisplayLock(const DisplayLock&) = delete;
    DisplayLock& operator=(const DisplayLock&) = delete;
};

// Latin-1, the encoding of the STRING target ----------------------------------------------------

std::string Latin1ToUtf8(const std::string& latin1)
{
    std::string out;
    for (unsigned char c : latin1)
    {
        if (c < 0x80)
        {
            out += static_cast<char>(c);
        }
        else
        {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

//! Characters beyond Latin-1 become '?'
std::string Utf8ToLatin1(const std::string& utf8)
{
    std::string out;
    const char* p = utf8.c_str();
    while (*p != '\0')
    {
        uint32_t cp = UTF8DecodeChar(p, &p);
        out += cp <= 0xFF ? static_cast<char>(cp) : '?';
    }
    return out;
}

// Waiting for an answer -------------------------------------------------------------------------

//! What an awaited event must match
struct Awaited
{
    int type;       // SelectionNotify or PropertyNotify
    Window window;
    Atom atom;      // the selection of a SelectionNotify, the property of a PropertyNotify
};

Bool MatchesAwaited(Display* /*display*/, XEvent* event, XPointer arg)
{
    const Awaited* awaited = reinterpret_cast<const Awaited*>(arg);
    if (event->type != awaited->type)
        return False;
    if (event->type == SelectionNotify)
        return event->xselection.requestor == awaited->window && event->xselection.selection == awaited->atom;
    return event->xproperty.window == awaited->window && event->xproperty.atom == awaited->atom &&
           event->xproperty.state == PropertyNewValue;
}

//! Takes the first matching event from the queue, waiting until the paste's deadline; other
//! events stay queued for SDL
bool WaitForEvent(const Awaited& awaited, XEvent& event, Deadline deadline)
{
    while (true)
    {
        {
            DisplayLock lock;
            if (XCheckIfEvent(g_x11.display, &event, MatchesAwaited, reinterpret_cast<XPointer>(
                                  const_cast<Awaited*>(&awaited))))
                return true;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        pollfd fd = { ConnectionNumber(g_x11.display), POLLIN, 0 };
        poll(&fd, 1, static_cast<int>(left < POLL_SLICE ? left : POLL_SLICE));
    }
}

//! Drops the queued notices of changes of our property: they were caused by earlier transfers
void DropPropertyNotices()
{
    Awaited awaited = { PropertyNotify, g_x11.window, g_x11.property };
    XEvent event;
    DisplayLock lock;
    while (XCheckIfEvent(g_x11.display, &event, MatchesAwaited, reinterpret_cast<XPointer>(&awaited)))
    {
    }
}

// Reading ---------------------------------------------------------------------------------------

//! Reads our property whole, then deletes it unless \a keep; false when it cannot be read
bool ReadProperty(std::string& bytes, Atom& type, bool keep = false)
{
    DisplayLock lock;
    bytes.clear();
    type = None;
    long offset = 0;   // in 32-bit units, as the request counts
    while (true)
    {
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(g_x11.display, g_x11.window, g_x11.property, offset, PROPERTY_PIECE, False,
                               AnyPropertyType, &type, &format, &count, &after, &data) != Success)
            return false;
        if (data != nullptr)
        {
            // Only text (format 8) is taken; the piece size of INCR (format 32) is not needed.
            if (format == 8)
                bytes.append(reinterpret_cast<const char*>(data), count);
            XFree(data);
        }
        if (format != 8 || after == 0)
            break;
        offset += static_cast<long>(count / 4);
    }
    if (!keep)
    {
        XDeleteProperty(g_x11.display, g_x11.window, g_x11.property);
        XFlush(g_x11.display);
    }
    return true;
}

//! The pieces of a text that its owner sends one property change at a time, up to the empty one
bool ReadIncremental(std::string& bytes, Atom& type, Deadline deadline)
{
    bytes.clear();
    while (true)
    {
        Awaited awaited = { PropertyNotify, g_x11.window, g_x11.property };
        XEvent event;
        if (!WaitForEvent(awaited, event, deadline))
        {
            GetLogger()->Warn("The clipboard's owner did not send its whole text within a second\n");
            return false;
        }
        std::string piece;
        if (!ReadProperty(piece, type))
            return false;
        if (piece.empty())
            return true;
        bytes += piece;
    }
}

//! Asks the owner for the selection as \a target; \a answered is false when it did not answer
//! before the deadline
bool Request(Atom target, std::string& bytes, bool& answered, Deadline deadline)
{
    DropPropertyNotices();
    {
        DisplayLock lock;
        XDeleteProperty(g_x11.display, g_x11.window, g_x11.property);
        XConvertSelection(g_x11.display, g_x11.clipboard, target, g_x11.property, g_x11.window, CurrentTime);
        XFlush(g_x11.display);
    }

    XEvent event;
    answered = WaitForEvent({ SelectionNotify, g_x11.window, g_x11.clipboard }, event, deadline);
    if (!answered)
    {
        GetLogger()->Warn("The clipboard's owner did not answer within a second\n");
        return false;
    }
    if (event.xselection.property == None)
        return false;   // refused: the owner has no text of that kind

    Atom type = None;
    if (!ReadProperty(bytes, type, true))
        return false;
    // The notice of the answer's property came before the answer itself: it must not count as
    // a piece of a text sent in pieces, which starts when the property is deleted.
    DropPropertyNotices();
    {
        DisplayLock lock;
        XDeleteProperty(g_x11.display, g_x11.window, g_x11.property);
        XFlush(g_x11.display);
    }
    if (type == g_x11.incr)
        return ReadIncremental(bytes, type, deadline);
    return true;
}

// Serving ---------------------------------------------------------------------------------------

//! The longest text one property change can carry on this display
std::size_t LargestProperty()
{
    long units = XExtendedMaxRequestSize(g_x11.display);
    if (units == 0)
        units = XMaxRequestSize(g_x11.display);
    return static_cast<std::size_t>(units * 4 - REQUEST_OVERHEAD);
}

//! Answers a request for our selection: the property it names receives the text, or nothing
//! when the target is not one we offer
void ServeRequest(const XSelectionRequestEvent& request)
{
    DisplayLock lock;
    // Clients of the oldest protocol name no property: the target serves as one.
    const Atom property = request.property != None ? request.property : request.target;
    bool served = false;
    if (g_x11.owned && request.selection == g_x11.clipboard && request.owner == g_x11.window)
    {
        if (request.target == g_x11.targets)
        {
            const Atom offered[] = { g_x11.targets, g_x11.utf8String, g_x11.text, XA_STRING };
            XChangeProperty(g_x11.display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offered), sizeof(offered) / sizeof(offered[0]));
            served = true;
        }
        else if (request.target == g_x11.utf8String || request.target == g_x11.text || request.target == XA_STRING)
        {
            const bool latin1 = request.target == XA_STRING;
            const std::string bytes = latin1 ? Utf8ToLatin1(g_x11.ownedText) : g_x11.ownedText;
            if (bytes.size() > LargestProperty())
            {
                GetLogger()->Warn("Clipboard text of %zu bytes is too long to hand to another program\n", bytes.size());
            }
            else
            {
                XChangeProperty(g_x11.display, request.requestor, property, latin1 ? XA_STRING : g_x11.utf8String, 8,
                                PropModeReplace, reinterpret_cast<const unsigned char*>(bytes.data()),
                                static_cast<int>(bytes.size()));
                served = true;
            }
        }
    }

    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = request.display;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = served ? property : None;
    reply.xselection.time = request.time;
    XSendEvent(g_x11.display, request.requestor, False, NoEventMask, &reply);
    XFlush(g_x11.display);
}

} // namespace

// The clipboard's operations ---------------------------------------------------------------------

bool ClipboardAttachWindow()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11 || info.info.x11.display == nullptr ||
        info.info.x11.window == 0)
    {
        // Whatever was attached before is not called: its display may be closed by now.
        g_x11 = X11Clipboard();
        return false;
    }

    // A new window of the same display takes over our text; a display of its own starts afresh
    // (the old one may be closed already, so it is not called).
    const bool reown = g_x11.owned && g_x11.display == info.info.x11.display && g_x11.window != info.info.x11.window;
    const std::string text = g_x11.ownedText;
    if (g_x11.display != info.info.x11.display)
        g_x11 = X11Clipboard();

    g_x11.display = info.info.x11.display;
    g_x11.window = info.info.x11.window;
    g_x11.lock = info.info.x11.lock_func;
    g_x11.unlock = info.info.x11.unlock_func;
    {
        DisplayLock lock;
        g_x11.clipboard = XInternAtom(g_x11.display, "CLIPBOARD", False);
        g_x11.utf8String = XInternAtom(g_x11.display, "UTF8_STRING", False);
        g_x11.targets = XInternAtom(g_x11.display, "TARGETS", False);
        g_x11.text = XInternAtom(g_x11.display, "TEXT", False);
        g_x11.incr = XInternAtom(g_x11.display, "INCR", False);
        g_x11.property = XInternAtom(g_x11.display, "MORVANE_CLIPBOARD", False);

        // Texts sent in pieces arrive as changes of our property: SDL's own mask lacks them.
        XWindowAttributes attributes;
        if (XGetWindowAttributes(g_x11.display, g_x11.window, &attributes) != 0)
            XSelectInput(g_x11.display, g_x11.window, attributes.your_event_mask | PropertyChangeMask);
    }
    // SDL drops the events of the window system unless asked for them.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);

    if (reown)
        ClipboardX11::SetText(text);
    return true;
}

void ClipboardDetachWindow()
{
    if (g_x11.display != nullptr && g_x11.owned)
    {
        // Nobody would answer for the text once the window is gone.
        DisplayLock lock;
        XSetSelectionOwner(g_x11.display, g_x11.clipboard, None, CurrentTime);
        XFlush(g_x11.display);
    }
    g_x11 = X11Clipboard();
}

void ClipboardProcessSystemEvent(const SDL_SysWMmsg* message)
{
    if (g_x11.display == nullptr || message == nullptr || message->subsystem != SDL_SYSWM_X11)
        return;
    const XEvent& event = message->event.xevent;
    if (event.type == SelectionRequest)
    {
        ServeRequest(event.xselectionrequest);
    }
    else if (event.type == SelectionClear && event.xselectionclear.window == g_x11.window &&
             event.xselectionclear.selection == g_x11.clipboard)
    {
        // Another program took the clipboard: its text is the clipboard's now.
        g_x11.owned = false;
        g_x11.ownedText.clear();
    }
}

namespace ClipboardX11
{

bool IsAttached()
{
    return g_x11.display != nullptr;
}

bool SetText(const std::string& text)
{
    DisplayLock lock;
    XSetSelectionOwner(g_x11.display, g_x11.clipboard, g_x11.window, CurrentTime);
    g_x11.owned = XGetSelectionOwner(g_x11.display, g_x11.clipboard) == g_x11.window;
    g_x11.ownedText = g_x11.owned ? text : std::string();
    return g_x11.owned;
}

bool GetText(std::string& text)
{
    Window owner;
    {
        DisplayLock lock;
        owner = XGetSelectionOwner(g_x11.display, g_x11.clipboard);
    }
    if (owner == None)
        return false;
    if (owner == g_x11.window)
    {
        // Our own text: asking ourselves would wait for an answer only this loop could give.
        text = g_x11.ownedText;
        return g_x11.owned;
    }

    // One limit for the whole paste, however the owner splits its answer.
    const Deadline deadline = std::chrono::steady_clock::now() + ANSWER_TIMEOUT;
    std::string bytes;
    bool answered = true;
    if (Request(g_x11.utf8String, bytes, answered, deadline))
    {
        text = bytes;
        return true;
    }
    // An owner that did not answer is not asked a second time.
    if (answered && Request(XA_STRING, bytes, answered, deadline))
    {
        text = Latin1ToUtf8(bytes);
        return true;
    }
    return false;
}

} // namespace ClipboardX11
