// The shortcut bar of a game: a button per robot (and the astronaut) or per building along the
// top left of the screen, or the single lock button while something else holds the game.
#pragma once

#include "common/event.h"
#include "math/point.h"

class CObject;
class CRobotMain;

namespace Gfx
{
class CEngine;
} // namespace Gfx

namespace Ui
{

class CInterface;

/**
 * The controller's shortcut bar. Entry 0 is the mode button; entries 1 to 19 are the listed
 * objects, kept by id between rebuilds: an object may go at any time (destroyed, recycled), and
 * its button then selects nothing.
 */
class CMainShort
{
public:
    //! Objects the bar lists at most
    static constexpr int MAX_SHORTCUTS = 19;

    CMainShort();
    ~CMainShort();

    //! False lists robots and the astronaut, true buildings
    void SetMode(bool buildings);
    //! Forgets the objects of every entry; the buttons stay until the next rebuild
    void FlushShortcuts();
    //! Rebuilds the bar; false in a fixed scene, where there is none
    bool CreateShortcuts();
    //! Each object's button shows whether it is selected and whether it runs a program
    bool UpdateShortcuts();
    //! A press of a button of the bar: the mode button switches the list, another selects
    void SelectShortcut(EventType event);
    //! The next object of the bar (the "next object" key): after the selected one, else the first,
    //! else the astronaut
    void SelectNext();
    //! The object whose button lies under \a pos, or null
    CObject* DetectShort(Math::Point pos);
    //! Frames the button of the object the mouse points at; null: none
    void SetHighlight(CObject* object);

private:
    //! The object of an entry, or null when it has none or the object has gone
    CObject* GetEntry(int rank);
    //! The object's type has a button in the current mode
    bool IsListed(CObject* object);

    CRobotMain* m_main;
    CInterface* m_interface;
    Gfx::CEngine* m_engine;
    bool m_buildings = false;                 // the bar lists buildings
    int m_shortcuts[MAX_SHORTCUTS + 1];       // object id of each entry, -1 none; entry 0 the mode button's
};

} // namespace Ui
