// The interface container: the one holder of every top-level control of the screen.
#pragma once

class CEventQueue;

namespace Gfx
{
class CEngine;
} // namespace Gfx

namespace Ui
{

class CControl;

//! Slots of the container: 0-9 the numbered windows, 99 the tooltip, the rest in between
const int MAXCONTROL = 100;

class CInterface
{
public:
    //! Takes the application's event queue and the engine
    CInterface();
    ~CInterface();

    //! Draws every control from slot 0 to slot 99, with the state the engine has set
    void Draw();

private:
    CEventQueue* m_eventQueue;          // where controls post their events
    Gfx::CEngine* m_engine;             // cursor and drawing
    CControl* m_table[MAXCONTROL] = {}; // the slots; the container owns their controls
};

} // namespace Ui
