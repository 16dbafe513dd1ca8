// An outdoor scene for gallery pictures of objects standing in a row: sky, fog and sun, a
// ground square under the row, and a view from the front, a little to the left and above, as
// near as lets the whole row be seen.
#pragma once

#include "graphics/engine/engine.h"
#include "math/vector.h"

#include <boost/filesystem.hpp>

namespace TestGL
{

class GalleryScene
{
public:
    //! The name of the ground's texture, which WriteGroundTexture makes
    static constexpr const char* GROUND_TEXTURE = "gallery_ground.png";

    //! Writes the ground's plain texture into a textures folder of the data set; false on failure
    static bool WriteGroundTexture(const boost::filesystem::path& textures);

    //! Sky, fog, view distance, ambient light and the sun of the engine, which must be created
    explicit GalleryScene(Gfx::CEngine& engine);

    //! A flat ground square around the box from \a min to \a max, at height 0; removed by
    //! RemoveGround
    void Ground(const Math::Vector& min, const Math::Vector& max);
    void RemoveGround();

    //! Sets the view onto the box from \a min to \a max
    void LookAt(const Math::Vector& min, const Math::Vector& max);

private:
    //! The distance from the box's centre, along the view direction, at which every corner of
    //! the box falls inside the picture with a margin, for the engine's field of view
    float FittingDistance(const Math::Vector& min, const Math::Vector& max);

    Gfx::CEngine& m_engine;
    int m_ground = -1;  // engine object of the ground; -1 none
};

} // namespace TestGL
