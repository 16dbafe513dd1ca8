// The mini-map of a game, as the controller and the scene reader reach it.
#pragma once

#include "common/color.h"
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
    //! The scene's zoom (above 0). Does nothing until the map exists.
    void ZoomMap(float zoom);
    //! The map may be shown. Does nothing until the map exists.
    void MapEnable(bool enable);
    //! The colours of the ground and the water. Do nothing until the map exists.
    void FloorColorMap(Gfx::Color floor, Gfx::Color water);
    //! Objects shown as toy icons. Does nothing until the map exists.
    void SetToy(bool toy);
    //! How the scene's own picture lies over the terrain: zoom (above 0), offset, angle in
    //! radians, mode and debug marks. Does nothing until the map exists.
    void SetFixParam(float zoom, float offsetX, float offsetY, float angle, int mode, bool debug);
    float GetZoomMap();
    //! The object whose mark lies under \a pos: none without a map; \a inMap false
    CObject* DetectMap(Math::Point pos, bool& inMap);
    //! Marks the object's mark highlighted (null: none). Does nothing until the map exists.
    void SetHighlight(CObject* object);
    //! The map shows the scene's own picture: never until the map exists
    bool GetFixImage();
};

} // namespace Ui
