// The mission controller: the scene reader's commands that set up the world: colours and fog,
// depth of view, sky and planets, the terrain with its relief, textures and materials, water,
// clouds and lightning, lights, fog particles, ground spots, the mini-map, the flying limits
// and the start camera. Every one but "Camera" is obeyed only when a scene is read anew, not
// when a mission restarts.
#include "level/robotmain.h"
#include "level/scenereading.h"

#include "common/misc.h"
#include "common/profile.h"
#include "graphics/engine/camera.h"
#include "graphics/engine/cloud.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/lightmanager.h"
#include "graphics/engine/lightning.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/planet.h"
#include "graphics/engine/terrain.h"
#include "graphics/engine/water.h"
#include "level/sceneline.h"
#include "level/scenenames.h"
#include "math/const.h"
#include "screen/mainmap.h"

#include <cstdint>
#include <vector>

namespace
{

//! The colour of a scene's light and fog where the line names none
const Gfx::Color GREY(0.533f, 0.533f, 0.533f, 0.533f);
//! Texture numbers of one "TerrainInitTextures" table at most, as players' files keep to
const std::int64_t TEXTURE_TABLE_MAX = 100;
//! Material ids of one "TerrainLevel" list at most
const int LEVEL_IDS_MAX = 50;
//! The fog particles: "CreateFog" type 0 to 7 gives PARTI_107 to PARTI_114
const int FOG_TYPES = 8;
//! A user level's files are named with this mark, copied to the temporary folder when used
const char* const USER_MARK = "%user%";

} // namespace

// Compares the line with one command after another and returns true as soon as a name matches,
// even if the line is then skipped on a restart or refused for a bad value. So true means
// "recognised", not "carried out", and false means that no command here has this name. That is why
// the name is tested before the restart flag: a skipped line still counts as known.
bool CRobotMain::ReadSceneWorldLine(SceneReading& reading)
{
    const char* line = reading.line;
    const bool reset = reading.resetObject;

    // Colours and fog
    if (Cmd(line, "AmbientColor"))
    {
        if (!reset)
        {
            // Index 0 is the air and index 1 the water. Both are set by every such line, so a line
            // that names only one of them gives the other its default instead of leaving it as it
            // was. The fog colour, the depth of view and the fog start follow the same pattern.
            m_engine->SetAmbientColor(OpColor(line, "air", GREY), 0);
            m_engine->SetAmbientColor(OpColor(line, "water", GREY), 1);
        }
        return true;
    }
    if (Cmd(line, "FogColor"))
    {
        if (!reset)
        {
            m_engine->SetFogColor(OpColor(line, "air", GREY), 0);
            m_engine->SetFogColor(OpColor(line, "water", GREY), 1);
        }
        return true;
    }
    if (Cmd(line, "VehicleColor"))
    {
        // A line without a colour still sets one: GREY, here as for the insects and the greenery.
        if (!reset)
            SetNewColor(COLOR_PAIR_VEHICLE, OpColor(line, "color", GREY));
        return true;
    }
    if (Cmd(line, "InsectColor"))
    {
        if (!reset)
            SetNewColor(COLOR_PAIR_INSECT, OpColor(line, "color", GREY));
        return true;
    }
    if (Cmd(line, "GreeneryColor"))
    {
        if (!reset)
            SetNewColor(COLOR_PAIR_GREENERY, OpColor(line, "color", GREY));
        return true;
    }
    if (Cmd(line, "DeepView"))
    {
        if (!reset)
        {
            // The two depths are lengths and are scaled by g_unit, so a line without values gives
            // 500 and 100 scene units. The fog start further down goes to the engine unscaled.
            m_engine->SetDeepView(OpFloat(line, "air", 500.0f) * g_unit, 0, true);
            m_engine->SetDeepView(OpFloat(line, "water", 100.0f) * g_unit, 1, true);
        }
        return true;
    }
    if (Cmd(line, "FogStart"))
    {
        if (!reset)
        {
            m_engine->SetFogStart(OpFloat(line, "air", 0.5f), 0);
            m_engine->SetFogStart(OpFloat(line, "water", 0.5f), 1);
        }
        return true;
    }
    if (Cmd(line, "SecondTexture"))
    {
        if (!reset)
            m_engine->SetSecondTexture(OpInt(line, "rank", 1));
        return true;
    }

    // The sky
    if (Cmd(line, "Background"))
    {
        if (!reset)
        {
            // Colours the line leaves out become black with zero alpha, not GREY as for the lights
            // and fog.
            const Gfx::Color none(0.0f, 0.0f, 0.0f, 0.0f);
            m_engine->SetBackground(OpString(line, "image"), OpColor(line, "up", none), OpColor(line, "down", none),
                                    OpColor(line, "cloudUp", none), OpColor(line, "cloudDown", none),
                                    OpInt(line, "full", 0) != 0);
        }
        return true;
    }
    if (Cmd(line, "Planet"))
    {
        if (!reset)
        {
            // OpPos gives a vector, but the sky needs flat points: x and z become the two
            // coordinates and y is dropped. Nothing is scaled by g_unit here, as these are not
            // places in the world.
            Math::Vector pos = OpPos(line, "pos");
            Math::Vector uv1 = OpPos(line, "uv1");
            Math::Vector uv2 = OpPos(line, "uv2");
            // The file name alone decides on transparency: "planet" may stand anywhere in it, but
            // in lower case, so "planet3.png" is transparent and "Planet3.png" is not. Renaming a
            // picture can therefore change how it is drawn.
            const std::string image = OpString(line, "image");
            // A planet's picture has a transparent ground; other sprites cover the sky.
            const bool transparent = image.find("planet") != std::string::npos;
            m_engine->GetPlanet()->Create(OpInt(line, "mode", 0), Math::Point(pos.x, pos.z),
                                          OpFloat(line, "dim", 0.2f), OpFloat(line, "speed", 0.0f),
                                          OpFloat(line, "dir", 0.0f), image, Math::Point(uv1.x, uv1.z),
                                          Math::Point(uv2.x, uv2.z), transparent);
        }
        return true;
    }
    if (Cmd(line, "ForegroundName"))
    {
        if (!reset)
            m_engine->SetForegroundName(OpString(line, "image"));
        return true;
    }
    if (Cmd(line, "WaterColor"))
    {
        if (!reset)
            m_engine->SetWaterAddColor(OpColor(line, "color", Gfx::Color(0.0f, 0.0f, 0.0f, 1.0f)));
        return true;
    }

    // Lights, fog particles and ground spots
    if (Cmd(line, "CreateFog"))
    {
        if (reset)
            return true;
        int type = OpInt(line, "type", 0);
        // The check must precede the cast below, which adds the type to PARTI_107: 7 still gives
        // PARTI_114, while 8 or -1 would pick a particle that is none of these fogs.
        if (type < 0 || type >= FOG_TYPES)
        {
            reading.Error("CreateFog type %d is none of the fogs 0 to 7: the line is not obeyed", type);
            return true;
        }
        Math::Vector pos = OpPos(line, "pos") * g_unit;
        float height = OpFloat(line, "height", 1.0f) * g_unit;
        float dim = OpFloat(line, "dim", 50.0f) * g_unit;
        float delay = OpFloat(line, "delay", 2.0f);
        // The point is put on the floor first and raised afterwards, so that "height" counts from
        // the ground at that place. In the other order the raised point would go through the floor
        // adjustment.
        m_terrain->AdjustToFloor(pos, false, false);
        pos.y += height;
        m_engine->GetParticle()->CreateParticle(pos, Math::Vector(0.0f, 0.0f, 0.0f), Math::Point(dim, dim),
                                                static_cast<Gfx::ParticleType>(Gfx::PARTI_107 + type), delay,
                                                0.0f, 0.0f, 0);
        return true;
    }
    if (Cmd(line, "CreateLight") || Cmd(line, "CreateSpot"))
    {
        if (reset)
            return true;
        // Both commands share this branch, so the name is tested again to tell them apart. A spot
        // has a position, scaled by g_unit; the other light has only a direction, which is passed
        // unscaled.
        const bool spot = Cmd(line, "CreateSpot");
        Gfx::Color color = OpColor(line, "color", Gfx::Color(0.5f, 0.5f, 0.5f, 1.0f));
        // Without a type the value is ENGINE_OBJECT_NONE, which matches none of the cases below,
        // and the light gets no restriction here.
        Gfx::EngineObjectType type = OpTypeTerrain(line, "type", Gfx::ENGINE_OBJECT_NONE);
        Gfx::CLightManager* lights = m_engine->GetLightManager();
        int rank = spot ? CreateSpot(OpDir(line, "pos") * g_unit, color) : CreateLight(OpDir(line, "dir"), color);
        // A rank of -1 means that no light was made. The settings below need a valid rank, so they
        // are skipped, and the line still counts as read.
        if (rank == -1)
            return true;
        // A scene's light may light only the ground or a kind of decoration, or all but the ground.
        if (type == Gfx::ENGINE_OBJECT_TERRAIN)
        {
            // Only a directional light for the ground is raised to the highest priority; a spot
            // keeps the one it was created with.
            if (!spot)
                lights->SetLightPriority(rank, Gfx::LIGHT_PRI_HIGHEST);
            lights->SetLightIncludeType(rank, Gfx::ENGINE_OBJECT_TERRAIN);
        }
        else if (type == Gfx::ENGINE_OBJECT_QUARTZ || type == Gfx::ENGINE_OBJECT_METAL)
        {
            lights->SetLightIncludeType(rank, type);
        }
        else if (type == Gfx::ENGINE_OBJECT_FIXED)
        {
            // Here ENGINE_OBJECT_FIXED is not a filter for that type itself: it selects the
            // opposite rule, where the ground is left out and everything else stays lit.
            lights->SetLightExcludeType(rank, Gfx::ENGINE_OBJECT_TERRAIN);
        }
        return true;
    }
    if (Cmd(line, "GroundSpot"))
    {
        if (reset)
            return true;
        int rank = m_engine->CreateGroundSpot();
        // The rank is the handle for all the setters below, so nothing may be set when the engine
        // returns -1.
        if (rank == -1)
            return true;
        m_engine->SetObjectGroundSpotPos(rank, OpPos(line, "pos") * g_unit);
        m_engine->SetObjectGroundSpotRadius(rank, OpFloat(line, "radius", 10.0f) * g_unit);
        m_engine->SetObjectGroundSpotColor(rank, OpColor(line, "color", GREY));
        m_engine->SetObjectGroundSpotSmooth(rank, OpFloat(line, "smooth", 1.0f));
        m_engine->SetObjectGroundSpotMinMax(rank, OpFloat(line, "min", 0.0f) * g_unit,
                                            OpFloat(line, "max", 0.0f) * g_unit);
        return true;
    }

    // The mini-map, the flying limits and the camera
    if (Cmd(line, "MapColor"))
    {
        if (reset)
            return true;
        const bool image = OpInt(line, "image", 0) != 0;
        // The mini-map divides by its zoom.
        float zoom = OpFloat(line, "zoom", 1.0f);
        // The zoom is tested before the map is touched, so a refused line leaves the colours, the
        // visibility and the image as they were. Without an image the zoom is not used, and a bad
        // value does not matter.
        if (image && !reading.Usable("zoom", zoom, true))
            return true;
        m_map->FloorColorMap(OpColor(line, "floor", GREY), OpColor(line, "water", GREY));
        // The choice is kept in m_showMap as well as given to the map. StartSuspend hides the map
        // without changing this field, and StopSuspend reads it to restore what the scene asked
        // for.
        m_showMap = OpInt(line, "show", 1) != 0;
        m_map->ShowMap(m_showMap);
        m_map->SetToy(OpInt(line, "toyIcon", 0) != 0);
        m_mapImage = image;
        if (image)
        {
            m_mapFilename = OpString(line, "filename");
            Math::Vector offset = OpPos(line, "offset");
            // The angle is written in degrees and passed in radians: 90 becomes 90 * PI / 180,
            // about 1.571. Of the offset only x and z are used.
            m_map->SetFixParam(zoom, offset.x, offset.z, OpFloat(line, "angle", 0.0f) * Math::PI / 180.0f,
                               OpInt(line, "mode", 0), OpInt(line, "debug", 0) != 0);
        }
        return true;
    }
    if (Cmd(line, "MapZoom"))
    {
        if (reset)
            return true;
        float factor = OpFloat(line, "factor", 2.0f);
        // Tested before both calls below, so a refused factor also leaves the map's enabled state
        // unchanged.
        if (!reading.Usable("factor", factor, true))
            return true;
        m_map->ZoomMap(factor);
        m_map->MapEnable(OpInt(line, "enable", 1) != 0);
        return true;
    }
    if (Cmd(line, "MaxFlyingHeight"))
    {
        // This limit is scaled by g_unit, unlike the "maxHeight" of AddFlyingHeight below, so the
        // same number need not mean the same height in both commands.
        if (!reset)
            m_terrain->SetFlyingMaxHeight(OpFloat(line, "max", 280.0f) * g_unit);
        return true;
    }
    if (Cmd(line, "AddFlyingHeight"))
    {
        // The height is absolute: only the zone is scaled.
        if (!reset)
        {
            m_terrain->AddFlyingLimit(OpPos(line, "center") * g_unit, OpFloat(line, "extRadius", 20.0f) * g_unit,
                                      OpFloat(line, "intRadius", 10.0f) * g_unit,
                                      OpFloat(line, "maxHeight", 200.0f));
        }
        return true;
    }
    if (Cmd(line, "Camera"))
    {
        // Also on a restart, then at once.
        float delay = reset ? 0.0f : OpFloat(line, "delay", 0.0f);
        m_camera->Init(OpDir(line, "eye") * g_unit, OpDir(line, "lookat") * g_unit, delay);
        // Only the value 1 starts the fade, and since the restart flag is not tested here, a
        // restart fades in again too.
        if (OpInt(line, "fadeIn", 0) == 1)
            m_camera->StartOver(Gfx::CAM_OVER_FADEIN, Math::Vector(0.0f, 0.0f, 0.0f), 1.0f);
        // The value is a fraction of a half turn: the default 0.25 gives PI / 4, or 45 degrees.
        m_camera->SetFixDirection(OpFloat(line, "fixDirection", 0.25f) * Math::PI);
        return true;
    }
    return false;
}

// Returns true for a recognised line, obeyed or not, like ReadSceneWorldLine. Four flags record
// how far the terrain has come: m_terrainGenerate, m_terrainInitTextures, m_terrainInit and
// m_terrainCreate. Each is set once its command has been carried out, and the later lines are
// checked against them. This method never clears them, so they must be false before a new scene is
// read, or its first terrain lines would be refused.
bool CRobotMain::ReadSceneTerrainLine(SceneReading& reading)
{
    const char* line = reading.line;
    const bool reset = reading.resetObject;

    // The terrain's commands come in order: the grid, then its relief and wind, then either a
    // texture table or materials, then the mesh. A line out of its place is refused.
    struct OrderRule
    {
        // True when the line must be refused, so a rule that demands an earlier step is written
        // with a negated flag.
        bool refused;
        const char* message;
    };
    // Goes through the rules in the order given, reports only the first one broken and returns
    // true. An empty result, with no rule broken, gives false and the command goes on.
    auto refusedByOrder = [&reading](std::initializer_list<OrderRule> rules) {
        for (const OrderRule& rule : rules)
        {
            if (rule.refused)
            {
                // The message is passed as an argument and not as the format, so a percent sign in
                // it would be printed as it is.
                reading.Error("%s", rule.message);
                return true;
            }
        }
        return false;
    };

    if (Cmd(line, "TerrainGenerate"))
    {
        // The restart flag must come first: it ends the test before the rules are looked at. On a
        // restart the flags may still be set from the first reading, and each terrain line would
        // otherwise report an error.
        if (reset || refusedByOrder({ { m_terrainCreate, "TerrainGenerate after TerrainCreate" },
                                      { m_terrainInit, "TerrainGenerate after TerrainInit" } }))
            return true;
        m_terrain->Generate(OpInt(line, "mosaic", 20), OpInt(line, "brick", 3), OpFloat(line, "size", 20.0f),
                            OpFloat(line, "vision", 500.0f) * g_unit, OpInt(line, "depth", 2),
                            OpFloat(line, "hard", 0.5f));
        // Opens the way for the wind, the relief, the resources and the levels, which are all
        // refused before this.
        m_terrainGenerate = true;
        return true;
    }
    if (Cmd(line, "TerrainWind"))
    {
        if (reset || refusedByOrder({ { m_terrainCreate, "TerrainWind after TerrainCreate" },
                                      { m_terrainInit, "TerrainWind after TerrainInit" },
                                      { !m_terrainGenerate, "TerrainWind before TerrainGenerate" } }))
            return true;
        // Only x and z are taken, so the wind is always level, whatever the line says.
        Math::Vector speed = OpPos(line, "speed");
        m_terrain->SetWind(Math::Vector(speed.x, 0.0f, speed.z));
        return true;
    }
    if (Cmd(line, "TerrainRelief"))
    {
        if (reset || refusedByOrder({ { m_terrainCreate, "TerrainRelief after TerrainCreate" },
                                      { m_terrainInit, "TerrainRelief after TerrainInit" },
                                      { !m_terrainGenerate, "TerrainRelief before TerrainGenerate" } }))
            return true;
        m_terrain->LoadRelief(OpString(line, "image"), OpFloat(line, "factor", 1.0f), OpInt(line, "border", 1) != 0);
        return true;
    }
    if (Cmd(line, "TerrainRandomRelief"))
    {
        if (!reset)
            m_terrain->RandomizeRelief();
        return true;
    }
    if (Cmd(line, "TerrainResource"))
    {
        if (reset || refusedByOrder({ { m_terrainCreate, "TerrainResource after TerrainCreate" },
                                      { m_terrainInit, "TerrainResource after TerrainInit" },
                                      { !m_terrainGenerate, "TerrainResource before TerrainGenerate" } }))
            return true;
        m_terrain->LoadResources(OpString(line, "image"));
        return true;
    }
    if (Cmd(line, "TerrainInitTextures"))
    {
        // A texture table and materials exclude each other. TerrainInit closes this command
        // through m_terrainInit, and this command closes TerrainInit and TerrainMaterial through
        // m_terrainInitTextures.
        if (reset || refusedByOrder({ { m_terrainInit, "TerrainInitTextures and TerrainInit at same time" } }))
            return true;
        int dx = OpInt(line, "dx", 1);
        int dy = OpInt(line, "dy", 1);
        // Counted in 64 bits: two large sides would overflow an int into a small product.
        const std::int64_t count = static_cast<std::int64_t>(dx) * dy;
        // The sides are tested one by one because the product alone is not enough: -2 by -3 gives
        // 6 and would pass. A table of 20 by 5 gives 100 and is accepted, while 65536 by 65536
        // gives 4294967296 and is refused, though in 32 bits it would wrap to 0. The vector below
        // is sized from this count, so the check must stay ahead of it.
        if (dx < 1 || dy < 1 || count > TEXTURE_TABLE_MAX)
        {
            reading.Error("TerrainInitTextures with dx=%d and dy=%d: a table holds 1 to 100 textures", dx, dy);
            return true;
        }
        std::string image = OpString(line, "image");
        AddExt(image, ".png");
        std::vector<int> table(static_cast<std::size_t>(count));
        const char* values = SearchOp(line, "table");
        // The table is filled up to dx * dy entries whatever the length of the list, with 0 as the
        // default for the entries the line leaves out.
        for (std::size_t i = 0; i < table.size(); ++i)
            table[i] = GetInt(values, static_cast<int>(i), 0);
        // The extension is already added at this point, so the mark is looked for in the complete
        // name. The copy is made before the terrain receives the name, and with the same table of
        // numbers.
        if (image.find(USER_MARK) != std::string::npos)
            CopyFileListToTemp(image, table.data(), static_cast<int>(count));
        m_terrain->InitTextures(image, table, dx, dy);
        m_terrainInitTextures = true;
        return true;
    }
    if (Cmd(line, "TerrainInit"))
    {
        if (reset || refusedByOrder({ { m_terrainInitTextures, "TerrainInit and TerrainInitTextures at same time" } }))
            return true;
        m_terrain->InitMaterials(OpInt(line, "id", 1));
        // From here on TerrainMaterial is refused and TerrainLevel is allowed. A scene therefore
        // lists its materials first, then gives TerrainInit, then the levels.
        m_terrainInit = true;
        return true;
    }
    if (Cmd(line, "TerrainMaterial"))
    {
        if (reset || refusedByOrder({ { m_terrainCreate, "TerrainMaterial after TerrainCreate" },
                                      { m_terrainInit, "TerrainMaterial after TerrainInit" },
                                      { m_terrainInitTextures, "TerrainMaterial and TerrainInitTextures at same time" } }))
            return true;
        std::string image = OpString(line, "image");
        AddExt(image, ".png");
        // One material has one picture, so a single file is copied here, where the texture table
        // needs a list. It must be there before AddMaterial is given the name.
        if (image.find(USER_MARK) != std::string::npos)
            CProfile::GetInstancePointer()->CopyFileToTemp(image);
        m_terrain->AddMaterial(OpInt(line, "id", 0), image,
                               Math::Point(OpFloat(line, "u", 0.0f), OpFloat(line, "v", 0.0f)), OpInt(line, "up", 1),
                               OpInt(line, "right", 1), OpInt(line, "down", 1), OpInt(line, "left", 1),
                               OpFloat(line, "hard", 0.5f));
        return true;
    }
    if (Cmd(line, "TerrainLevel"))
    {
        if (reset || refusedByOrder({ { m_terrainCreate, "TerrainLevel after TerrainCreate" },
                                      { !m_terrainInit, "TerrainLevel before TerrainInit" },
                                      { !m_terrainGenerate, "TerrainLevel before TerrainGenerate" } }))
            return true;
        // The list runs to its first 0, which the terrain needs at its end in every case.
        std::vector<int> ids;
        // The loop stores each value before testing it, so the closing 0 is part of the list: 3
        // and 5 give { 3, 5, 0 }. At least one value is always stored, which keeps the calls to
        // back() valid.
        const char* values = SearchOp(line, "id");
        for (int i = 0; i < LEVEL_IDS_MAX; ++i)
        {
            ids.push_back(GetInt(values, i, 0));
            if (ids.back() == 0)
                break;
        }
        // Reached with a last value other than 0 only when all 50 values were ids. The end mark
        // then becomes the 51st entry.
        if (ids.back() != 0)
            ids.push_back(0);
        // The heights, the centre and the radius are lengths and are scaled by g_unit; the slope
        // and the frequency are passed as written.
        m_terrain->GenerateMaterials(ids, OpFloat(line, "min", 0.0f) * g_unit, OpFloat(line, "max", 100.0f) * g_unit,
                                     OpFloat(line, "slope", 5.0f), OpFloat(line, "freq", 100.0f),
                                     OpPos(line, "center") * g_unit, OpFloat(line, "radius", 0.0f) * g_unit);
        return true;
    }
    if (Cmd(line, "TerrainCreate"))
    {
        if (!reset)
        {
            m_terrain->CreateObjects();
            // Closes the terrain: the grid, wind, relief, resources, materials and levels are
            // refused after this, as changes to them would come after the mesh was built.
            m_terrainCreate = true;
        }
        return true;
    }

    // Water, lava, clouds and lightning
    if (Cmd(line, "TerrainWater"))
    {
        if (reset)
            return true;
        const Gfx::Color white(1.0f, 1.0f, 1.0f, 1.0f);
        float moveX = OpFloat(line, "moveX", 0.0f);
        float moveY = OpFloat(line, "moveY", 0.0f);
        // The movement has only two values in the scene: moveX serves for both x and z, and moveY
        // for the height.
        m_engine->GetWater()->Create(OpTypeWater(line, "air", Gfx::WATER_TT), OpTypeWater(line, "water", Gfx::WATER_TT),
                                     OpString(line, "image"), OpColor(line, "diffuse", white),
                                     OpColor(line, "ambient", white), OpFloat(line, "level", 100.0f) * g_unit,
                                     OpFloat(line, "glint", 1.0f), Math::Vector(moveX, moveY, moveX));
        // The default is the water's own reference colour, so a line without a colour falls back
        // to that and not to GREY, as it would for vehicles or insects.
        SetNewColor(COLOR_PAIR_WATER, OpColor(line, "color", GetRefColor(COLOR_PAIR_WATER)));
        SetWaterColorShift(OpFloat(line, "brightness", 0.0f));
        return true;
    }
    if (Cmd(line, "TerrainLava"))
    {
        if (!reset)
            m_engine->GetWater()->SetLava(OpInt(line, "mode", 0) != 0);
        return true;
    }
    if (Cmd(line, "TerrainCloud"))
    {
        if (!reset)
        {
            const Gfx::Color white(1.0f, 1.0f, 1.0f, 1.0f);
            m_engine->GetCloud()->Create(OpString(line, "image"), OpColor(line, "diffuse", white),
                                         OpColor(line, "ambient", white), OpFloat(line, "level", 500.0f) * g_unit);
        }
        return true;
    }
    if (Cmd(line, "TerrainBlitz"))
    {
        if (!reset)
        {
            // "magnetic" is a length and is scaled by g_unit; "sleep" and "delay" are passed as
            // written.
            m_engine->GetLightning()->Create(OpFloat(line, "sleep", 0.0f), OpFloat(line, "delay", 3.0f),
                                             OpFloat(line, "magnetic", 50.0f) * g_unit);
        }
        return true;
    }
    return false;
}
