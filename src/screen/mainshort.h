// The shortcut bar of a game: a button per selectable object and the game's own buttons.
#pragma once

#include "common/event.h"
#include "math/point.h"

class CObject;

namespace Ui
{

/**
 * The controller's shortcut bar. Its buttons come with the in-game displays; until then the bar
 * holds none: nothing is built, detected or selected through it.
 */
class CMainShort
{
public:
    CMainShort();
    ~CMainShort();

    //! Forgets every button (none exists yet)
    void FlushShortcuts();
    //! Builds the bar; false: there is none to show yet
    bool CreateShortcuts();
    //! Refreshes the buttons' looks. Does nothing until the bar has buttons.
    void UpdateShortcuts();
    //! Selects the object of a shortcut button. Does nothing until the bar has buttons.
    void SelectShortcut(EventType event);
    //! Selects the next object of the bar. Does nothing until the bar has buttons.
    void SelectNext();
    //! The object whose button lies under \a pos: none while the bar has no buttons
    CObject* DetectShort(Math::Point pos);
    //! The bar of the game (false) or of the menus. Does nothing until the bar has buttons.
    void SetMode(bool mode);
    //! Highlights an object's button. Does nothing until the bar has buttons.
    void SetHighlight(CObject* object);
};

} // namespace Ui
