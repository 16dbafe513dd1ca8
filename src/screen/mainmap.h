// The mini-map of a game, as the controller and the scene reader reach it.
#pragma once

#include "math/point.h"

class CObject;

namespace Ui
{

/**
 * The controller's mini-map. The map control and its pictures come with the in-game displays;
 * until then there is no map: nothing is drawn, detected or zoomed, and the zoom stays 1.
 */
class CMainMap
{
public:
    CMainMap();
    ~CMainMap();

    //! Builds the map's window. Does nothing until the map control exists.
    void CreateMap();
    //! Shows the scene's own picture in place of the terrain. Does nothing until the map exists.
    void SetFixImage(const char* filename);
    //! Shows or hides the map. Does nothing until the map exists.
    void ShowMap(bool show);
    //! Refills the map's marks. Does nothing until the map exists.
    void UpdateMap();
    //! The next zoom step. Does nothing until the map exists.
    void ZoomMap();
    float GetZoomMap();
    //! The object whose mark lies under \a pos: none without a map; \a inMap false
    CObject* DetectMap(Math::Point pos, bool& inMap);
};

} // namespace Ui
