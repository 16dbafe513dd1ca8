// The mini-map of a game, as the controller and the scene reader reach it: the window in the
// lower right corner with the map and its zoom slider.
#pragma once

#include "common/color.h"
#include "math/point.h"

#include <memory>

class CImage;
class CObject;

namespace Ui
{

class CInterface;
class CMap;
class CSlider;
class CWindow;

/**
 * The controller's mini-map. The map control itself is Ui::CMap; this holds its window
 * (EVENT_WINDOW1), the zoom slider and what the scene set. Every operation does nothing, or
 * gives the neutral value, while the window or the map is missing.
 */
class CMainMap
{
public:
    CMainMap();
    ~CMainMap();

    //! The window with the map and the zoom slider, when missing
    void CreateMap();
    //! Places the map and the slider, shown as the show flag says, the slider at the map's zoom
    void DimMap();
    //! Shows the map (DimMap) or hides the map and the slider
    void ShowMap(bool show);
    //! The map is one the game shows (hidden only for a while: movies, the editor, menus)
    bool GetShowMap();
    //! The zoom, held within 1..16 (a value that is not a number changes nothing)
    void ZoomMap(float zoom);
    //! The zoom the slider stands for: 1 + 15 v², so its lower half covers the first few steps
    void ZoomMap();
    //! The map's zoom; 1 without a map
    float GetZoomMap();
    //! A disabled map shows only its frame; its slider is disabled too
    void MapEnable(bool enable);
    void SetToy(bool toy);
    //! The view of a scene's own picture: zoom, centre, turn (radians), mode and the debug flag
    void SetFixParam(float zoom, float offsetX, float offsetY, float angle, int mode, bool debug);
    void FloorColorMap(Gfx::Color floor, Gfx::Color water);
    //! The scene's picture in place of the terrain's; it has no zoom, so the slider goes
    void SetFixImage(const char* filename);
    bool GetFixImage();
    //! Paints the terrain's picture again
    void UpdateMap();
    //! The object of the mark under \a pos; \a inMap: the point lies on the map
    CObject* DetectMap(Math::Point pos, bool& inMap);
    //! Frames the object's mark; null: none
    void SetHighlight(CObject* object);
    //! Forgets the marks of the last frame: the scene's objects have gone
    void FlushObject();

private:
    CWindow* GetWindow();
    CMap* GetMap();
    CSlider* GetSlider();

    CInterface* m_interface;
    bool m_showMap = true;    // the map belongs to the game's screen: hiding it is for a while
    bool m_fixImage = false;  // the scene's own picture is shown
    std::unique_ptr<::CImage> m_terrainPicture;  // the map's last painting, painted over by the next
};

} // namespace Ui
