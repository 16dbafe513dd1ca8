// The terrain: the height grid of a mission, its resources, textures and materials, the meshes of
// its tiles, and the ground queries everything that stands on it asks.
#pragma once

#include "graphics/core/material.h"
#include "graphics/core/vertex.h"

#include "math/point.h"
#include "math/vector.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Gfx
{

class CEngine;

//! A ground texture with its hardness and the codes of its four sides
struct TerrainMaterial
{
    int16_t id = 0;                //!< material id; automatic ids count from 1000
    std::string texName;           //!< texture file name
    Math::Point uv;                //!< offset of the material's quarter-size cell in its texture
    float hardness = 0.0f;         //!< ground hardness
    uint8_t neighbors[4] = {};     //!< codes of the sides: up (greater grid y), right, down, left
};

//! One point of the material grid: the material of one texture cell
struct MaterialPoint
{
    int16_t id = 0;                //!< material id; 0 none
    uint8_t neighbors[4] = {};     //!< codes of the sides, in the order of TerrainMaterial
};

//! A flattened zone around a building
struct BuildingLevel
{
    Math::Vector center;     //!< centre; x and z identify the level
    float factor = 0.0f;     //!< ground-effect factor the physics applies inside
    float min = 0.0f;        //!< inner radius: flat floor
    float max = 0.0f;        //!< outer radius: untouched ground
    float level = 0.0f;      //!< raw ground height at the centre
    float height = 0.0f;     //!< floor height above level
    float bboxMinX = 0.0f;   //!< bounding square of the outer circle
    float bboxMaxX = 0.0f;
    float bboxMinZ = 0.0f;
    float bboxMaxZ = 0.0f;
};

//! A zone with a lower flying altitude
struct FlyingLimit
{
    Math::Vector center;      //!< centre; x and z used
    float extRadius = 0.0f;   //!< outer radius: the general limit
    float intRadius = 0.0f;   //!< inner radius: maxHeight
    float maxHeight = 0.0f;   //!< altitude limit inside the inner radius
};

/**
 * The ground of a mission: a square grid of (size + 1)^2 heights, size = tiles x bricks per
 * tile, centred on the origin, grid x along world x and grid y along world z. Each tile is one
 * engine object. Values from scene files are checked: the sizing and texture calls return
 * false for values they refuse, and every query stays inside the tables it reads.
 */
class CTerrain
{
public:
    //! Tiles per side the scene may ask for, and the largest power of two of bricks per tile
    static constexpr int MAX_MOSAIC_COUNT = 64;
    static constexpr int MAX_BRICK_POWER = 6;
    //! Bricks a side of the whole grid at most: its meshes have (side + 1)^2 vertices, a million
    //! at 1024 (a third of a second to build, 130 MB); the 4096 of 64 tiles of 64 bricks took
    //! sixteen times that, a minute and gigabytes, for one line of a scene file.
    static constexpr int MAX_GRID_SIDE = 1024;
    //! Bricks per tile a terrain with materials needs at least (four texture cells per tile side)
    static constexpr int MIN_MATERIAL_BRICK_COUNT = 4;

    //! The engine must exist
    CTerrain();
    ~CTerrain();

    CTerrain(const CTerrain&) = delete;
    CTerrain& operator=(const CTerrain&) = delete;

    // Grid and mesh -------------------------------------------------------------------------

    //! Sizes the grid (heights 0); false, with nothing changed, for a mosaic count outside
    //! 1..64, a brick power outside 0..6 or a brick size that is not positive
    bool Generate(int mosaicCount, int brickPower, float brickSize, float vision, int depth, float hardness);
    int GetMosaicCount();
    int GetBrickCount();
    float GetBrickSize();
    float GetReliefScale();

    //! Heights from a grey picture of the textures folder, (size + 1) pixels square
    bool LoadRelief(const std::string& fileName, float scale, bool adjustBorder);
    //! Resource codes from the exact colours of a picture of the textures folder
    bool LoadResources(const std::string& fileName);
    //! Heights 0..255 from six octaves of noise
    bool RandomizeRelief();
    //! A dx x dy table of texture numbers tiled over the terrain; false for dx or dy below 1,
    //! a table shorter than dx x dy or a name that leaves the textures folder
    bool InitTextures(const std::string& baseName, const std::vector<int>& table, int dx, int dy);

    //! Straightens the tile borders and builds every tile
    bool CreateObjects();
    //! The engine object of one tile with its mesh
    bool CreateSquare(int x, int y);
    //! The mesh of one detail level of a tile, added to the tile's base object
    bool CreateMosaic(int ox, int oy, int step, int objRank, const Material& material);
    //! Empties the tables and deletes the tiles' engine objects
    void FlushRelief();

    // Materials ---------------------------------------------------------------------------------

    //! False for a terrain of fewer than 4 bricks per tile or a name that leaves the textures folder
    bool AddMaterial(int id, const std::string& textureName, const Math::Point& uv, int up, int right, int down,
                     int left, float hardness);
    void FlushMaterials();
    void FlushMaterialPoints();
    //! Every point of the grid gets the material; false when no material has the id
    bool InitMaterials(int id);
    //! Scatters the materials of the list (up to its first 0) by height, slope, frequency and place
    bool GenerateMaterials(const std::vector<int>& ids, float min, float max, float slope, float freq,
                           Math::Vector center, float radius);

    // Queries --------------------------------------------------------------------------------------

    //! Height of the ground under p; 0 off the terrain. Unless raw, building levels apply;
    //! with water, at least the water level
    float GetFloorLevel(const Math::Vector& p, bool raw = false, bool water = false);
    float GetHeightToFloor(const Math::Vector& p, bool raw = false, bool water = false);
    //! False, p unchanged, off the terrain
    bool AdjustToFloor(Math::Vector& p, bool raw = false, bool water = false);
    bool GetNormal(Math::Vector& n, const Math::Vector& p);
    //! Angle of the ground's triangle to the horizontal, radians
    float GetFineSlope(const Math::Vector& p);
    //! Angle from the height range of the cell's four corners, radians
    float GetCoarseSlope(const Math::Vector& p);
    float GetHardness(const Math::Vector& p);
    //! Resource code 0..7
    int GetResource(const Math::Vector& p);
    //! Clamps x and z into the square less the margin; true when nothing was clamped
    bool AdjustToBounds(Math::Vector& p, float margin);
    bool AdjustToStandardBounds(Math::Vector& p);

    bool AddBuildingLevel(Math::Vector center, float min, float max, float height, float factor);
    bool UpdateBuildingLevel(Math::Vector center);
    bool DeleteBuildingLevel(Math::Vector center);
    void FlushBuildingLevel();
    float GetBuildingFactor(const Math::Vector& p);

    void SetFlyingMaxHeight(float height);
    float GetFlyingMaxHeight();
    void AddFlyingLimit(Math::Vector center, float extRadius, float intRadius, float maxHeight);
    void FlushFlyingLimit();
    float GetFlyingLimit(Math::Vector p, bool noLimit);

    //! The radius of flat ground around the centre, up to the maximum
    float GetFlatZoneRadius(Math::Vector center, float maximum);
    //! Shows where building is possible with the engine's ground mark
    void ShowFlatGround(Math::Vector p);

    void SetWind(Math::Vector speed);
    Math::Vector GetWind();

    //! Whether the ground lies at height 0 everywhere: no grid yet, or a grid of heights 0
    bool IsFlatAtZero() const;
    //! Raises a grid point to p.y x scale; false off the terrain
    bool AddReliefPoint(Math::Vector p, float scale);
    //! Levels the rectangle of grid points to its mean plus the height and rebuilds its tiles;
    //! corners outside the terrain are clamped into it
    bool Terraform(const Math::Vector& p1, const Math::Vector& p2, float height);

    //! Changes whenever what floor levels and slopes are read from changes (the sizes, the
    //! relief, the building levels), and differs from every other terrain's: who keeps what it
    //! read from the ground knows when that is out of date
    std::uint64_t GetRevision() const { return m_revision; }

private:
    //! Bricks per side of the whole terrain
    int GetSize() const;
    //! Whether the height table holds the generated grid
    bool HasRelief() const;
    //! Index of a grid point in the tables of the grid
    int GridIndex(int x, int y) const;
    //! The normalised vector, or the vector itself when it is too short to have a direction
    static Math::Vector NormalizeUnlessTiny(Math::Vector n);
    //! A new revision: the ground's shape or its building levels change
    void Changed();

    void AdjustRelief();
    //! Deletes the tile of m_objRanks[index] with its base object; the rank becomes -1
    void DeleteTile(size_t index);
    //! World position of a grid point with its height (0 outside the grid or without relief)
    Math::Vector GetVector(int x, int y);
    //! The places of a square of grid points (GetVector of each), for the vertices built in it
    struct GridBlock
    {
        int x0 = 0, y0 = 0;                //!< the first point
        int side = 0;                      //!< points a side
        std::vector<Math::Vector> places;  //!< row by row from (x0, y0)
        const Math::Vector& At(int x, int y) const { return places[static_cast<size_t>((y - y0) * side + (x - x0))]; }
    };
    GridBlock ReadGridBlock(int x0, int y0, int side);
    //! The vertex of a grid point of the block (not on its edge), with the normal of the six
    //! triangles around it and the texture coordinates within its cell
    VertexTex2 GetVertex(int x, int y, int step, const GridBlock& block);
    //! Height of a grid point, the coordinates clamped into the grid
    float GetHeight(int x, int y);
    //! The file name of a texture number of the table
    std::string TextureName(int number) const;

    //! The grid cell of a world position; false off the terrain
    bool GetCell(const Math::Vector& p, int& x, int& y);
    //! The corners of the ground triangle under p; false off the terrain
    bool GetTriangle(const Math::Vector& p, Math::Vector& a, Math::Vector& b, Math::Vector& c);
    //! Height of the ground under p; false off the terrain or on a triangle without extent in plan
    bool ComputeFloorLevel(const Math::Vector& p, bool raw, bool water, float& height);
    //! The height with the first building level that covers p applied
    float AdjustBuildingLevel(const Math::Vector& p, float height);

    // Materials
    //! Bricks per texture cell; 0 when the subdivision does not fit the bricks
    int GetCellBricks() const;
    //! The material grid exists and fits the current sizes
    bool HasMaterialGrid() const;
    void InitMaterialPoints();
    TerrainMaterial* FindMaterial(int id);
    //! Index of the first material with the codes; -1 none
    int FindMaterialByNeighbors(const uint8_t* neighbors);
    //! The material point, null outside the grid
    MaterialPoint* GetMaterialPoint(int i, int j);
    void GetTexture(int x, int y, std::string& name, Math::Point& uv);
    bool CheckMaterialPoint(int x, int y, float min, float max, float slope);
    void SetMaterialPoint(int i, int j, int id, const uint8_t* neighbors);
    bool CondChangeMaterialPoint(int i, int j, int id, const uint8_t* neighbors);
    bool ChangeMaterialPoint(int x, int y, int id);

    CEngine* m_engine;                    // the engine; the water is asked of it when needed
    std::vector<float> m_relief;          // heights, (size + 1)^2, row by row
    std::vector<uint8_t> m_resources;     // resource codes, (size + 1)^2
    std::vector<int> m_textures;          // texture numbers of the texture cells
    std::vector<int> m_objRanks;          // engine object of each tile; -1 none
    int m_mosaicCount = 20;               // tiles per side
    int m_brickCount = 16;                // bricks per tile side, a power of 2
    int m_materialPointCount = 0;         // points per side of the material grid
    float m_brickSize = 10.0f;            // world units per brick
    float m_reliefScale = 1.0f;           // height scale of the last LoadRelief
    int m_textureSubdivCount = 1;         // texture cells per tile side
    int m_depth = 2;                      // detail levels the border straightening prepares for
    float m_textureScale = 0.01f;         // texture units per world unit
    float m_vision = 200.0f;              // terrain vision distance
    std::string m_texBaseName;            // texture file name before the number
    std::string m_texBaseExt;             // texture file extension with its dot
    float m_defaultHardness = 0.5f;       // hardness where no material applies
    bool m_useMaterials = false;          // material mode
    std::vector<TerrainMaterial> m_materials;      // in order of addition
    std::unordered_map<uint32_t, int> m_materialOfCodes;  // the first material of each four codes (PackCodes)
    std::vector<MaterialPoint> m_materialPoints;   // row by row
    int m_neighborCodeCount = 0;          // one more than the highest code of any material
    int m_nextMaterialID = 1000;          // next automatic material id
    std::vector<BuildingLevel> m_buildingLevels;   // in order of addition
    Math::Vector m_wind;                  // wind speed
    float m_flyingMaxHeight = 280.0f;     // general flying altitude limit
    std::vector<FlyingLimit> m_flyingLimits;       // in order of addition
    std::uint64_t m_revision = 0;         // see GetRevision
};

} // namespace Gfx
