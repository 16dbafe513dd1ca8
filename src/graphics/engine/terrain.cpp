// The terrain's grid: sizing, the relief and resource pictures, the random relief, the texture
// table, the straightening of tile borders and the meshes of the tiles.
#include "graphics/engine/terrain.h"

#include "graphics/engine/engine.h"

#include "app/gamedata.h"
#include "common/image.h"
#include "common/logger.h"
#include "common/relative_name.h"

#include "math/func.h"
#include "math/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Gfx
{

namespace
{

//! Resource codes by the exact colour of the resource picture (code = index + 1)
struct ResourceColor
{
    uint8_t r, g, b;
};
// The order of the rows is the code: red gives 1 and the last row 7. Inserting or moving a row
// would renumber the resources after it.
const ResourceColor RESOURCE_COLORS[] = {
    { 255, 0, 0 },    // titanium ore
    { 255, 255, 0 },  // uranium ore
    { 0, 255, 0 },    // energy
    { 0, 204, 0 },    // key A
    { 51, 204, 0 },   // key B
    { 102, 204, 0 },  // key C
    { 153, 204, 0 },  // key D
};

//! The outer tenth of a terrain with straightened borders rises to between these heights
const float BORDER_SHARE = 0.9f;
// The outermost points end up between 300 and 320, whatever the picture says there.
const float BORDER_HEIGHT = 300.0f;
const float BORDER_HEIGHT_RANDOM = 20.0f;

//! Noise octaves of the random relief, 2 to 64 values per side
const int RELIEF_OCTAVES = 6;
//! The random relief's heights span the grey levels of a relief picture
const float RELIEF_RANDOM_HEIGHT = 255.0f;

//! Tiles covered by one ground-spot texture, per side
const int GROUND_SPOT_TILES = 5;
//! The ground-spot textures' coordinates stay half a texel inside their 256 texels
const float GROUND_SPOT_TEXELS = 256.0f;

//! Texture coordinates stay inside a texture cell by this much, so that filtering does not
//! reach the neighbouring cell
const float CELL_INSET = 1.0f / 512.0f;

//! A normal shorter than this is left as it is
const float NORMAL_EPSILON = 1e-6f;

//! Loads a picture of the textures folder by a name that must stay inside that folder
bool LoadTerrainPicture(const std::string& fileName, CImage& image, std::string& path)
{
    // The name is checked before any path is built from it. path is filled even on refusal,
    // because the callers print it in their own message.
    if (!IsPlainRelativeName(fileName))
    {
        GetLogger()->Error("Terrain picture name '%s' leaves the textures folder\n", fileName.c_str());
        path = fileName;
        return false;
    }
    path = GetGameData()->GetFilePath(DIR_TEXTURES, fileName);
    if (image.Load(path))
        return true;
    GetLogger()->Error("Picture '%s': %s\n", path.c_str(), image.GetError().c_str());
    return false;
}

} // namespace

CTerrain::CTerrain() : m_engine(CEngine::GetInstancePointer())
{
    // A new terrain takes a revision of its own at once, so it cannot be mistaken for an earlier
    // one. The engine must exist by then, as its pointer is fetched in the initialiser.
    Changed();
}

void CTerrain::Changed()
{
    // One count for every terrain of the process, so that no two states share a revision.
    static std::uint64_t revisions = 0;
    // The counter is raised before it is stored, so the first revision is 1.
    m_revision = ++revisions;
}

Math::Vector CTerrain::NormalizeUnlessTiny(Math::Vector n)
{
    // Dividing by a length near 0 would give huge or undefined components.
    if (n.Length() >= NORMAL_EPSILON)
        n.Normalize();
    return n;
}

// The engine's tile objects are known here only by number and are not deleted with the terrain;
// FlushRelief does that.
CTerrain::~CTerrain() = default;

// Sizes ---------------------------------------------------------------------------------------

int CTerrain::GetSize() const
{
    // Counted in bricks, not in grid points, of which there is one more per side: 20 tiles of 16
    // bricks give 320 bricks and 321 points.
    return m_mosaicCount * m_brickCount;
}

bool CTerrain::HasRelief() const
{
    // The length is compared with the current sizes, so a table that was flushed or belongs to
    // another grid size counts as missing.
    size_t side = static_cast<size_t>(GetSize()) + 1;
    return m_relief.size() == side * side;
}

bool CTerrain::IsFlatAtZero() const
{
    // Without the grid's table every height reads 0 (GetVector).
    return !HasRelief() || std::all_of(m_relief.begin(), m_relief.end(), [](float h) { return h == 0.0f; });
}

int CTerrain::GridIndex(int x, int y) const
{
    // Rows follow each other with one entry per grid point: in a grid of 320 bricks, point (3, 2)
    // is entry 3 + 2 * 321 = 645. The caller has to keep x and y within 0 to GetSize().
    return x + y * (GetSize() + 1);
}

bool CTerrain::Generate(int mosaicCount, int brickPower, float brickSize, float vision, int depth, float hardness)
{
    // All the tests come before the first member is changed, so a refused call leaves the present
    // grid as it was.
    if (mosaicCount < 1 || mosaicCount > MAX_MOSAIC_COUNT)
    {
        GetLogger()->Error("Terrain mosaic count %d outside 1..%d\n", mosaicCount, MAX_MOSAIC_COUNT);
        return false;
    }
    if (brickPower < 0 || brickPower > MAX_BRICK_POWER)
    {
        GetLogger()->Error("Terrain brick power %d outside 0..%d\n", brickPower, MAX_BRICK_POWER);
        return false;
    }
    // Both numbers can be within their own limits and still give too large a grid together, so the
    // product is tested as well.
    if ((mosaicCount << brickPower) > MAX_GRID_SIDE)
    {
        GetLogger()->Error("Terrain of %d tiles of %d bricks a side: more than %d bricks\n", mosaicCount,
                           1 << brickPower, MAX_GRID_SIDE);
        return false;
    }
    // Written as a negation so that a NaN is refused too.
    if (!(brickSize > 0.0f))
    {
        GetLogger()->Error("Terrain brick size %g is not positive\n", brickSize);
        return false;
    }

    Changed();
    m_mosaicCount = mosaicCount;
    m_brickCount = 1 << brickPower;
    m_brickSize = brickSize;
    m_vision = vision;
    m_engine->SetTerrainVision(vision);
    m_depth = depth;
    m_defaultHardness = hardness;
    m_textureSubdivCount = 1;
    m_useMaterials = false;
    // The inverse of a tile's width in world units, so that texture coordinates run from 0 to 1
    // across a tile. With 16 bricks of size 10 it is 1/160.
    m_textureScale = 1.0f / (m_brickCount * brickSize);

    size_t side = static_cast<size_t>(GetSize()) + 1;
    // The grid starts flat at height 0, with texture number 0 everywhere.
    m_relief.assign(side * side, 0.0f);
    m_textures.assign(static_cast<size_t>(m_mosaicCount * m_mosaicCount * m_textureSubdivCount * m_textureSubdivCount),
                      0);
    // -1 marks a tile without an engine object, which is what DeleteTile tests for.
    m_objRanks.assign(static_cast<size_t>(m_mosaicCount * m_mosaicCount), -1);
    return true;
}

int CTerrain::GetMosaicCount() { return m_mosaicCount; }
int CTerrain::GetBrickCount() { return m_brickCount; }
float CTerrain::GetBrickSize() { return m_brickSize; }
float CTerrain::GetReliefScale() { return m_reliefScale; }

// Pictures ---------------------------------------------------------------------------------------

bool CTerrain::LoadRelief(const std::string& fileName, float scale, bool adjustBorder)
{
    // The revision and the scale change even when the picture is then refused; the heights are
    // left as they are in that case.
    Changed();
    m_reliefScale = scale;

    CImage image;
    std::string path;
    if (!LoadTerrainPicture(fileName, image, path))
    {
        GetLogger()->Error("Could not load relief file: '%s'!\n", path.c_str());
        return false;
    }

    const int size = GetSize();
    Math::IntPoint pictureSize = image.GetSize();
    // The picture needs one pixel per grid point, so 320 bricks call for 321 x 321 pixels.
    if (pictureSize.x != size + 1 || pictureSize.y != size + 1)
    {
        GetLogger()->Error("Invalid relief file!\n");
        return false;
    }

    if (!HasRelief())  // a relief before the grid was sized: the grid of the current sizes
        m_relief.assign(static_cast<size_t>(size + 1) * (size + 1), 0.0f);

    // For 320 bricks half is 160 and c is -160, so c + i runs from -160 at one edge through 0 in
    // the middle to 160 at the other.
    const int half = (size + 1) / 2;
    const int c = -half;
    for (int k = 0; k <= size; ++k)
    {
        for (int i = 0; i <= size; ++i)
        {
            // Picture rows count from the top and grid rows from the bottom, hence size - k.
            IntColor pixel = image.GetPixelInt(Math::IntPoint(i, size - k));
            // Dark is high: black gives 255 times the scale and white gives 0. Coloured pixels
            // count by the mean of their three channels.
            float height = scale * (255.0f - (pixel.r + pixel.g + pixel.b) / 3.0f);
            if (adjustBorder && half > 0)
            {
                // The larger of the two offsets makes the distance grow in square rings: 0 in the
                // middle and 1 along the whole edge.
                float d = std::max(std::abs(c + i), std::abs(c + k)) / static_cast<float>(half);
                if (d > BORDER_SHARE)
                {
                    float t = Math::Rand();
                    // Blends from the picture's height to the border height. At d = 0.95 it is
                    // halfway: a height of 100 with t = 0.5 aims at 310 and becomes 205. Drawing t
                    // anew for each point keeps the rim uneven.
                    height += (BORDER_HEIGHT + BORDER_HEIGHT_RANDOM * t - height) *
                              std::min(1.0f, (d - BORDER_SHARE) / (1.0f - BORDER_SHARE));
                }
            }
            m_relief[GridIndex(i, k)] = height;
        }
    }
    return true;
}

bool CTerrain::LoadResources(const std::string& fileName)
{
    CImage image;
    std::string path;
    if (!LoadTerrainPicture(fileName, image, path))
    {
        GetLogger()->Error("Cannot load resource file: '%s'\n", path.c_str());
        return false;
    }

    const int size = GetSize();
    // The old codes are cleared before the size is tested, so a picture of the wrong size leaves
    // no resources at all, while one that cannot be loaded leaves the old ones.
    m_resources.assign(static_cast<size_t>(size + 1) * (size + 1), 0);

    Math::IntPoint pictureSize = image.GetSize();
    if (pictureSize.x != size + 1 || pictureSize.y != size + 1)
    {
        GetLogger()->Error("Invalid resource file\n");
        return false;
    }

    for (int k = 0; k <= size; ++k)
    {
        for (int i = 0; i <= size; ++i)
        {
            // Rows are flipped as in LoadRelief, so that both pictures lie the same way on the
            // ground.
            IntColor pixel = image.GetPixelInt(Math::IntPoint(i, size - k));
            uint8_t code = 0;
            for (size_t n = 0; n < sizeof(RESOURCE_COLORS) / sizeof(RESOURCE_COLORS[0]); ++n)
            {
                const ResourceColor& color = RESOURCE_COLORS[n];
                // All three channels must match exactly. A colour that is off by a single step, as
                // lossy compression may cause, gives code 0, meaning no resource.
                if (pixel.r == color.r && pixel.g == color.g && pixel.b == color.b)
                {
                    code = static_cast<uint8_t>(n + 1);
                    break;
                }
            }
            m_resources[GridIndex(i, k)] = code;
        }
    }
    return true;
}

// Builds the relief from six squares of random values, 2 to 64 per side, each stretched over the
// whole terrain and smoothed between its values. The coarse ones make hills and the fine ones
// roughness.
bool CTerrain::RandomizeRelief()
{
    Changed();
    const int size = GetSize();
    if (!HasRelief())
        m_relief.assign(static_cast<size_t>(size + 1) * (size + 1), 0.0f);

    std::vector<std::vector<float>> octaves(RELIEF_OCTAVES);
    for (int k = 0; k < RELIEF_OCTAVES; ++k)
    {
        int n = 2 << k;
        octaves[k].resize(static_cast<size_t>(n * n));
        for (float& value : octaves[k])
            value = Math::Rand();
    }

    // Dividing by size + 1 keeps x / f below 1, so ix + 1 and iy + 1 stay inside the octave. For
    // 320 bricks and 64 values, the last point gives 63 * 320 / 321 = 62.8, which reads values 62
    // and 63.
    const float f = static_cast<float>(size + 1);
    for (int y = 0; y <= size; ++y)
    {
        for (int x = 0; x <= size; ++x)
        {
            float sum = 0.0f;
            for (int k = 0; k < RELIEF_OCTAVES; ++k)
            {
                // Must follow the same rule as the loop that filled the octaves, as it is the row
                // stride of v.
                const int n = 2 << k;
                const std::vector<float>& v = octaves[k];
                float ex = (n - 1) * (x / f), ey = (n - 1) * (y / f);
                int ix = static_cast<int>(ex), iy = static_cast<int>(ey);
                float px = ex - ix, py = ey - iy;
                // Interpolates along x on the two rows around the point; the sum below then blends
                // those two along y.
                float low = (1.0f - px) * v[ix + iy * n] + px * v[ix + 1 + iy * n];
                float high = (1.0f - px) * v[ix + (iy + 1) * n] + px * v[ix + 1 + (iy + 1) * n];
                sum += (1.0f - py) * low + py * high;
            }
            // The octaves count equally. Their mean lies between 0 and 1 and is stretched to 0 to
            // 255; m_reliefScale is not applied.
            m_relief[GridIndex(x, y)] = sum / RELIEF_OCTAVES * RELIEF_RANDOM_HEIGHT;
        }
    }
    return true;
}

bool CTerrain::InitTextures(const std::string& baseName, const std::vector<int>& table, int dx, int dy)
{
    // The sizes are tested before the product is formed, and the table must cover all dx * dy
    // numbers that the loop below can read. A refusal changes nothing.
    if (dx < 1 || dy < 1 || static_cast<size_t>(dx) * static_cast<size_t>(dy) > table.size())
    {
        GetLogger()->Error("Terrain texture table of %d x %d needs at least that many numbers (%d given)\n", dx, dy,
                           static_cast<int>(table.size()));
        return false;
    }
    if (!IsPlainRelativeName(baseName))
    {
        GetLogger()->Error("Terrain texture name '%s' leaves the textures folder\n", baseName.c_str());
        return false;
    }

    m_useMaterials = false;
    // The name is split at its first dot, so that TextureName can put the number in between.
    // Without a dot the ending is .png.
    size_t dot = baseName.find('.');
    if (dot == std::string::npos)
    {
        m_texBaseName = baseName;
        m_texBaseExt = ".png";
    }
    else
    {
        m_texBaseName = baseName.substr(0, dot);
        m_texBaseExt = baseName.substr(dot);
    }

    // The table's row stride is the tile count, the one the mesh reads it with.
    const int cells = m_mosaicCount * m_textureSubdivCount;
    // The small table repeats over the whole terrain like a pattern. With dx and dy of 2, row 3
    // and column 2 take entry 1 * 2 + 0 = 2.
    for (int i = 0; i < cells; ++i)
    {
        for (int j = 0; j < cells; ++j)
        {
            size_t index = static_cast<size_t>(j + i * m_mosaicCount);
            if (index < m_textures.size())  // a terrain not yet sized has no cells
                m_textures[index] = table[(i % dy) * dx + (j % dx)];
        }
    }
    return true;
}

std::string CTerrain::TextureName(int number) const
{
    char digits[16];
    // Numbers are padded to three digits: 7 with the base "ground" and ".png" gives
    // "ground007.png".
    std::snprintf(digits, sizeof(digits), "%03d", number);
    return m_texBaseName + digits + m_texBaseExt;
}

// Border straightening ----------------------------------------------------------------------------

void CTerrain::AdjustRelief()
{
    // Straightens the heights along the tile borders between the points of the coarsest step, so
    // that two tiles meeting there share one straight line. The inside of the tiles keeps its
    // relief.
    Changed();
    if (m_depth <= 1 || !HasRelief())
        return;

    // The step of the coarsest mesh; never more than a tile, so that the cells stay in the grid
    int s = 1;
    // The step doubles for each level after the first: a depth of 4 gives 8. With 16 bricks a tile
    // it stops at 16 however large the depth. As both are powers of two, the step divides the tile
    // evenly.
    for (int level = 1; level < m_depth && s < m_brickCount; ++level)
        s *= 2;
    if (s == 1)
        return;

    const int size = GetSize();
    // Both end points stay as they are and the s - 1 points between them are put on the line:
    // heights 10 and 18 with a step of 4 give 12, 14 and 16.
    auto straighten = [this, s](int x0, int y0, int dx, int dy) {
        float h0 = m_relief[GridIndex(x0, y0)];
        float h1 = m_relief[GridIndex(x0 + dx * s, y0 + dy * s)];
        for (int i = 1; i < s; ++i)
            m_relief[GridIndex(x0 + dx * i, y0 + dy * i)] = h0 + (h1 - h0) / s * i;
    };

    // Goes through the coarse cells and handles those of their four edges that lie on a tile
    // border. An edge shared by two cells is done twice, which changes nothing, since its end
    // points never move.
    for (int g = 0; g < size; g += s)
    {
        for (int u = s; u <= size; u += s)
        {
            if (g % m_brickCount == 0)
                straighten(u - s, g, 1, 0);
            if ((g + s) % m_brickCount == 0)
                straighten(u - s, g + s, 1, 0);
            if ((u - s) % m_brickCount == 0)
                straighten(u - s, g, 0, 1);
            if (u % m_brickCount == 0)
                straighten(u, g, 0, 1);
        }
    }
}

// Grid points ------------------------------------------------------------------------------------

Math::Vector CTerrain::GetVector(int x, int y)
{
    // The grid is centred on the origin: with 320 bricks of size 10, x = 0 lies at -1600 and x =
    // 160 at 0. Points outside the grid are allowed and get height 0.
    const int size = GetSize();
    const float half = size * m_brickSize / 2.0f;
    Math::Vector p(x * m_brickSize - half, 0.0f, y * m_brickSize - half);
    if (x >= 0 && y >= 0 && x <= size && y <= size && HasRelief())
        p.y = m_relief[GridIndex(x, y)];
    return p;
}

float CTerrain::GetHeight(int x, int y)
{
    if (!HasRelief())
        return 0.0f;
    const int size = GetSize();
    // Unlike GetVector, this takes the height of the nearest edge point for a place outside the
    // grid.
    x = std::max(0, std::min(size, x));
    y = std::max(0, std::min(size, y));
    return m_relief[GridIndex(x, y)];
}

// Collects the points once so that the many vertices of a cell need not compute them again. The
// block may reach past the terrain's edge; GetVertex leaves such points out by its own test.
CTerrain::GridBlock CTerrain::ReadGridBlock(int x0, int y0, int side)
{
    GridBlock block;
    block.x0 = x0;
    block.y0 = y0;
    block.side = side;
    block.places.reserve(static_cast<size_t>(side) * side);
    for (int y = y0; y < y0 + side; ++y)
        for (int x = x0; x < x0 + side; ++x)
            block.places.push_back(GetVector(x, y));
    return block;
}

// The block must hold the point, its neighbours at the given step and the corner of its texture
// cell.
VertexTex2 CTerrain::GetVertex(int x, int y, int step, const GridBlock& block)
{
    VertexTex2 vertex;
    const Math::Vector o = block.At(x, y);
    vertex.coord = o;

    // The six triangles around the point, of a grid whose cells are cut from (x + 1, y) to (x, y + 1)
    const int neighbours[6][2] = { { -1, 0 }, { -1, 1 }, { 0, 1 }, { 1, 0 }, { 1, -1 }, { 0, -1 } };
    const int size = GetSize();
    auto inGrid = [size](int gx, int gy) { return gx >= 0 && gy >= 0 && gx <= size && gy <= size; };
    Math::Vector sum;
    // Neighbours are taken in pairs going round the point, in the order that makes the cross
    // product point up on flat ground. Reversing the order would turn the normals downward.
    for (int i = 0; i < 6; ++i)
    {
        const int* a = neighbours[i];
        const int* b = neighbours[(i + 1) % 6];
        int ax = x + a[0] * step, ay = y + a[1] * step, bx = x + b[0] * step, by = y + b[1] * step;
        // At the edge only the triangles that exist count: one at grid corner (0, 0), six inside.
        // Otherwise the height 0 read outside would bend the normals.
        if (!inGrid(x, y) || !inGrid(ax, ay) || !inGrid(bx, by))
            continue;
        // Each triangle is brought to length 1 first, so a steep, large one weighs no more than a
        // flat one.
        sum += NormalizeUnlessTiny(Math::CrossProduct(block.At(ax, ay) - o, block.At(bx, by) - o));
    }
    vertex.normal = NormalizeUnlessTiny(sum);

    const int cellBricks = m_brickCount / m_textureSubdivCount;
    if (cellBricks > 0)
    {
        // Integer division finds the first point of the cell. A point on the far edge counts as
        // the start of the next cell here and gets the wrong end of the texture, which
        // CreateMosaic replaces.
        const Math::Vector& corner = block.At(cellBricks * (x / cellBricks), cellBricks * (y / cellBricks));
        vertex.texCoord.x = m_textureSubdivCount * m_textureScale * (o.x - corner.x);
        vertex.texCoord.y = 1.0f - m_textureSubdivCount * m_textureScale * (o.z - corner.z);
    }
    vertex.texCoord2 = vertex.texCoord;
    return vertex;
}

// Meshes -------------------------------------------------------------------------------------------

bool CTerrain::CreateObjects()
{
    // The borders must be straight before any mesh reads the heights.
    AdjustRelief();
    if (static_cast<int>(m_objRanks.size()) != m_mosaicCount * m_mosaicCount)
        return true;  // not sized yet: no tiles to build
    for (int y = 0; y < m_mosaicCount; ++y)
        for (int x = 0; x < m_mosaicCount; ++x)
            CreateSquare(x, y);
    return true;
}

bool CTerrain::CreateSquare(int x, int y)
{
    Material material;
    material.diffuse = Color(1.0f, 1.0f, 1.0f, 0.0f);
    material.ambient = Color(0.0f, 0.0f, 0.0f, 0.0f);
    material.specular = Color(0.0f, 0.0f, 0.0f, 0.0f);

    // A tile built again (a second "TerrainCreate", terraforming) replaces the one standing
    // there: kept, its base object and buffers would outlive every scene.
    size_t index = static_cast<size_t>(x + y * m_mosaicCount);
    if (index < m_objRanks.size())
        DeleteTile(index);
    int objRank = m_engine->CreateObject();
    m_engine->SetObjectType(objRank, ENGINE_OBJECT_TERRAIN);
    // The rank is kept so that a rebuild or FlushRelief can find this object again.
    if (index < m_objRanks.size())
        m_objRanks[index] = objRank;

    // One detail level: the engine cannot choose between levels of a tile by distance, and
    // coarser ones drawn over the finest cut through concave ground and hide its marks.
    CreateMosaic(x, y, 1, objRank, material);
    return true;
}

bool CTerrain::CreateMosaic(int ox, int oy, int step, int objRank, const Material& material)
{
    const int cellBricks = GetCellBricks();
    // A step below 1 would keep the loops below from advancing, and cells of 0 bricks have nothing
    // to draw.
    if (cellBricks == 0 || step < 1)
        return true;

    // The base object is created on the first call for this object and reused after that.
    int baseObjRank = m_engine->GetObjectBaseRank(objRank);
    if (baseObjRank == -1)
    {
        baseObjRank = m_engine->CreateBaseObject();
        m_engine->SetObjectBaseRank(objRank, baseObjRank);
    }

    std::string tex2Name;
    if (step == 1 && m_engine->GetGroundSpot())
    {
        char name[32];
        // The textures are numbered row by row in blocks of 5 x 5 tiles. With 20 tiles a side
        // there are 4 blocks to a row, so tile (7, 11) uses 1 + 2 * 4 = 9, "shadow09.png".
        int number = ox / GROUND_SPOT_TILES + oy / GROUND_SPOT_TILES * (m_mosaicCount / GROUND_SPOT_TILES);
        std::snprintf(name, sizeof(name), "shadow%02d.png", number);
        tex2Name = name;
    }

    const Math::Vector centre = GetVector(ox * m_brickCount + m_brickCount / 2, oy * m_brickCount + m_brickCount / 2);
    const int w = cellBricks;
    // With materials, a cell covers only its share of the texture, so the upper limit is a quarter
    // less the inset for 4 subdivisions, not 1 less the inset.
    const float insetHigh = m_useMaterials ? 1.0f / m_textureSubdivCount - CELL_INSET : 1.0f - CELL_INSET;

    for (int l = 0; l < m_textureSubdivCount; ++l)
    {
        for (int m = 0; m < m_textureSubdivCount; ++m)
        {
            const int cornerX = ox * m_brickCount + m * w;
            const int cornerY = oy * m_brickCount + l * w;

            std::string tex1Name;
            Math::Point uv(0.0f, 0.0f);
            if (m_useMaterials)
            {
                GetTexture(cornerX, cornerY, tex1Name, uv);
            }
            else
            {
                size_t cell = static_cast<size_t>((ox * m_textureSubdivCount + m) +
                                                  (oy * m_textureSubdivCount + l) * m_mosaicCount);
                if (cell < m_textures.size())
                    tex1Name = TextureName(m_textures[cell]);
            }

            // Every vertex of the cell once, from the places of its points and their neighbours
            // read once: a strip shares its upper row with the next one's lower row.
            const int across = w / step + 1;              // vertices of a row
            const int rows = (w + step - 1) / step + 1;   // rows of the strips, the last one's upper row included
            // The block reaches one step past the cell on every side, for the normals. A cell of
            // 16 bricks at step 1 has 17 rows and needs 19 x 19 points.
            const GridBlock block =
                ReadGridBlock(cornerX - step, cornerY - step, (rows + 1) * step + 1);
            std::vector<VertexTex2> vertices;
            vertices.reserve(static_cast<size_t>(across) * rows);
            for (int row = 0; row < rows; ++row)
                for (int a = 0; a <= w; a += step)
                    vertices.push_back(GetVertex(cornerX + a, cornerY + row * step, step, block));

            for (int r = 0; r < w; r += step)
            {
                EngineBaseObjDataTier strip;
                strip.type = ENGINE_SURFACE;
                strip.material = material;
                strip.state = ENGINE_STATE_WRAP | ENGINE_STATE_SECOND_SPOT;
                if (step == 1)
                    strip.state |= ENGINE_STATE_SECOND_MODULATE;
                strip.vertices.reserve(static_cast<size_t>(2 * (w / step + 1)));

                for (int a = 0; a <= w; a += step)
                {
                    // These are copies on purpose: the upper row serves again as the next strip's
                    // lower row, and changing it in place would subtract the centre twice and keep
                    // the wrong edge coordinates.
                    VertexTex2 p1 = vertices[static_cast<size_t>(r / step * across + a / step)];
                    VertexTex2 p2 = vertices[static_cast<size_t>((r / step + 1) * across + a / step)];
                    for (VertexTex2* p : { &p1, &p2 })
                    {
                        // Only x and z become relative to the tile's centre; the heights stay
                        // absolute, which is why the transform at the end moves by 0 in y.
                        p->coord.x -= centre.x;
                        p->coord.z -= centre.z;
                        if (m_useMaterials)
                            p->texCoord = p->texCoord / static_cast<float>(m_textureSubdivCount);
                    }

                    // The edges get fixed coordinates just inside the texture, replacing the ones
                    // GetVertex computed, which jump to the next cell on the far edge.
                    if (a == 0)
                        p1.texCoord.x = p2.texCoord.x = CELL_INSET;
                    if (a == w)
                        p1.texCoord.x = p2.texCoord.x = insetHigh;
                    if (r == 0)
                        p1.texCoord.y = insetHigh;
                    if (r == w - step)
                        p2.texCoord.y = CELL_INSET;

                    // The offset comes last, because the scaling and the edge values above are
                    // relative to a texture cell that starts at 0.
                    if (m_useMaterials)
                    {
                        p1.texCoord = p1.texCoord + uv;
                        p2.texCoord = p2.texCoord + uv;
                    }

                    // The ground-spot texture spans 5 x 5 tiles, half a texel inside its edges.
                    const float span = static_cast<float>(GROUND_SPOT_TILES * m_brickCount);
                    // Maps 0 to about 0.0039 and 1 to 255/256, about 0.9961, so that filtering
                    // does not reach over the rim of the ground-spot texture.
                    auto second = [span](float f) {
                        f /= span;
                        return (f + 1.0f / GROUND_SPOT_TEXELS) * ((GROUND_SPOT_TEXELS - 1.0f) / GROUND_SPOT_TEXELS) /
                               ((GROUND_SPOT_TEXELS + 1.0f) / GROUND_SPOT_TEXELS);
                    };
                    float su = second(static_cast<float>((ox % GROUND_SPOT_TILES) * m_brickCount + m * w + a));
                    float sv = static_cast<float>((oy % GROUND_SPOT_TILES) * m_brickCount + l * w + r);
                    p1.texCoord2 = Math::Point(su, second(sv));
                    // The upper row lies one brick further, which fits the step of 1 that
                    // CreateSquare passes.
                    p2.texCoord2 = Math::Point(su, second(sv + 1.0f));

                    // Lower and upper vertices alternate, which is the order of a triangle strip;
                    // 16 bricks give 34 vertices.
                    strip.vertices.push_back(p1);
                    strip.vertices.push_back(p2);
                }

                m_engine->AddBaseObjQuick(baseObjRank, strip, tex1Name, tex2Name, LOD_CONSTANT, true);
            }
        }
    }

    Math::Matrix transform;
    Math::LoadTranslationMatrix(transform, Math::Vector(centre.x, 0.0f, centre.z));
    m_engine->SetObjectTransform(objRank, transform);
    return true;
}

// Empties the grid but keeps its sizes. After it the heights read 0 and CreateObjects builds
// nothing until Generate has set up the tables again.
void CTerrain::FlushRelief()
{
    Changed();
    m_relief.clear();
    m_resources.clear();
    m_textures.clear();
    // The tiles have to go before the list is cleared, as their ranks are recorded nowhere else in
    // the terrain.
    for (size_t index = 0; index < m_objRanks.size(); ++index)
        DeleteTile(index);
    m_objRanks.clear();
}

void CTerrain::DeleteTile(size_t index)
{
    const int objRank = m_objRanks[index];
    if (objRank == -1)
        return;
    // The base object is found through the object, so its rank is read before the object is
    // deleted. The index must lie within m_objRanks.
    int baseObjRank = m_engine->GetObjectBaseRank(objRank);
    if (baseObjRank != -1)
        m_engine->DeleteBaseObject(baseObjRank);
    m_engine->DeleteObject(objRank);
    // Makes a second call for the same tile harmless, since the rank may by then belong to
    // something else.
    m_objRanks[index] = -1;
}

} // namespace Gfx
