// Writes the seed corpora of the data-reader fuzz targets from a generated data set:
//   morvane_fuzz_seeds DATA_DIR OUTPUT_DIR
// model/: every model in the game format and converted to the binary and text formats, each
// behind the byte that picks its format; image/: the small pictures of the data set; terrain/:
// reliefs and resource maps of the fuzzed terrain's size; profile/: settings files; progress/,
// perso/, savetitle/: the players' files and a saved game's text; scene/: the data set's scene
// files on small terrain grids and scenes of every kind of line the scene reader's tests read; savegame/: saves the
// game itself makes of missions like the saved games' tests.
#include "data_readers.h"

#include "common/image.h"
#include "common/logger.h"
#include "graphics/engine/modelfile.h"

#include <boost/filesystem.hpp>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace fs = boost::filesystem;

namespace
{

// Pictures larger than this make slow seeds: the fuzzer spends its time decoding pixels.
constexpr uintmax_t MAX_IMAGE_SEED_BYTES = 16 * 1024;
// The fuzzed terrain's pictures are 17 pixels a side.
constexpr int TERRAIN_SIDE = 17;

bool WriteSeed(const fs::path& folder, const std::string& name, const std::string& bytes)
{
    std::ofstream file((folder / name).string(), std::ios::binary);
    file << bytes;
    return static_cast<bool>(file);
}

int WriteModelSeeds(const fs::path& data, const fs::path& out)
{
    int written = 0;
    for (fs::directory_iterator it(data / "models"), end; it != end; ++it)
    {
        if (it->path().extension() != ".mod")
            continue;
        Gfx::CModelFile model;
        if (!model.ReadModel(it->path().string()))
            continue;
        const std::string name = it->path().stem().string();
        std::ostringstream game, binary, text;
        model.WriteModel(game);
        model.WriteBinaryModel(binary);
        model.WriteTextModel(text);
        written += WriteSeed(out, name + ".game", std::string(1, '\0') + game.str());
        written += WriteSeed(out, name + ".binary", std::string(1, '\1') + binary.str());
        written += WriteSeed(out, name + ".text", std::string(1, '\2') + text.str());
    }
    return written;
}

int WriteImageSeeds(const fs::path& data, const fs::path& out)
{
    int written = 0;
    for (fs::directory_iterator it(data / "textures"), end; it != end; ++it)
    {
        boost::system::error_code error;
        if (it->path().extension() != ".png" || fs::file_size(it->path(), error) > MAX_IMAGE_SEED_BYTES)
            continue;
        fs::copy_file(it->path(), out / it->path().filename(), fs::copy_option::overwrite_if_exists, error);
        written += error ? 0 : 1;
    }
    return written;
}

// A picture of the terrain's size coloured by a function of the pixel
template<typename Color>
bool WriteTerrainPicture(const fs::path& path, Color color)
{
    CImage image(Math::IntPoint(TERRAIN_SIDE, TERRAIN_SIDE));
    for (int y = 0; y < TERRAIN_SIDE; ++y)
        for (int x = 0; x < TERRAIN_SIDE; ++x)
            image.SetPixelInt(Math::IntPoint(x, y), color(x, y));
    return image.SavePNG(path.string());
}

int WriteTerrainSeeds(const fs::path& out)
{
    int written = 0;
    written += WriteTerrainPicture(out / "slope.png", [](int x, int) {
        return Gfx::IntColor(x * 15, x * 15, x * 15, 255);
    });
    // The exact resource colours the terrain recognises, in bands
    const Gfx::IntColor resources[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255},
                                       {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}};
    written += WriteTerrainPicture(out / "resources.png", [&](int x, int) {
        return resources[x % (sizeof(resources) / sizeof(resources[0]))];
    });
    return written;
}

int WriteProfileSeeds(const fs::path& out)
{
    int written = 0;
    written += WriteSeed(out, "settings.ini",
                         "[Resources]\nData=./data\n\n[Language]\nLang=1\n\n"
                         "[Setup]\nFullScreen=0\nResolution=800x600\nAudioVolume=80\nKey1=273 1323\n\n"
                         "[Gamer]\nLastName=Player\n\n[Edit]\nFontSize=9\nWindowPosX=0.15\n");
    written += WriteSeed(out, "empty.ini", "");
    written += WriteSeed(out, "comments.ini", "; comment\n# other\n[A]\nb = c d\n[B]\n");
    return written;
}

//! The players' files as the menus write them, and a saved game's text
int WritePlayerSeeds(const fs::path& out)
{
    int written = 0;
    written += WriteSeed(out / "progress", "scene.gam",
                         "CurrentChapter=2 CurrentSel=1\nChapter 1: Scene 0: numTry=2 passed=1\n"
                         "Chapter 1: Scene 1: numTry=0 passed=1\nChapter 1: Scene 2: numTry=5 passed=1\n");
    written += WriteSeed(out / "progress", "empty.gam", "");
    written += WriteSeed(out / "perso", "face.gam",
                         "Head face=2 glasses=1 hair=0.33;0.19;0.04;0.00\n"
                         "Body combi=0.80;0.80;0.80;0.00 band=1.00;0.52;0.00;0.00\n");
    written += WriteSeed(out / "savetitle", "data.sav",
                         "Title text=\"2506011200 - Ulmar 1\"\nVersion maj=0 min=1\n"
                         "Mission base=\"scene\" rank=101\nMap zoom=1.00\n");
    return written;
}

// Scenes as the reader's tests write them: every command family, both file versions, line
// ends of both kinds, and lines the reader refuses.
const char* const SCENE_SEEDS[][2] = {
    { "mission.txt",
      "MissionFile version=2\nTitle.E text=\"First steps\"\nResume.E text=\"Take the cell\"\n"
      "ScriptName.E text=\"Robot\"\nMission unitScale=2 traceQuality=1 shortcut=1 retro=0\n"
      "Instructions name=\"train101.txt\" immediat=1 lock=0\nSatellite name=\"sat.txt\"\n"
      "EndingFile win=2 lost=-1\nMessageDelay factor=1.5\nCacheAudio filename=\"music001.ogg\"\n"
      "Audio main=\"music002.ogg\" satcom=\"s.ogg\" editor=\"e.ogg\" editorRepeat=0\n"
      "AudioChange pos=1;2 dist=30 type=Titanium min=2 max=5 filename=\"music003.ogg\" repeat=0\n" },
    { "world.txt",
      "MissionFile version=2\nAmbientColor air=0.1;0.2;0.3;0.4 water=0.5;0.5;0.5;0.5\n"
      "FogColor air=0.5;0.5;0.5;1\nVehicleColor color=0.1;0.2;0.3;0\nDeepView air=100 water=20\n"
      "FogStart air=0.3 water=0.7\nSecondTexture rank=2\n"
      "Background image=\"sky.png\" up=0;0;1;0 down=1;1;1;0 full=1\n"
      "Planet pos=0.5;0.5 dim=0.2 image=\"planet04.png\" uv1=0;0 uv2=1;1 mode=1\n"
      "TerrainGenerate mosaic=2 brick=2 size=5 vision=100 depth=1 hard=0.5\nTerrainWind speed=1;2\n"
      "TerrainRelief image=\"relief.png\" factor=1 border=1\nTerrainResource image=\"res.png\"\n"
      "TerrainMaterial id=1 image=\"soil\" u=0 v=0 up=1 right=1 down=1 left=1 hard=0.5\n"
      "TerrainMaterial id=2 image=\"rock.png\" up=2 right=2 down=2 left=2\nTerrainInit id=1\n"
      "TerrainLevel id=1;2;0 min=0 max=100 slope=5 freq=50 center=0;0 radius=10\nTerrainCreate\n"
      "TerrainWater image=\"water.png\" level=2 air=TT water=CO color=0.5;0.5;0.5;0 brightness=0.2\n"
      "TerrainLava mode=0\nTerrainCloud image=\"cloud.png\" level=50\nTerrainBlitz sleep=2 delay=3 magnetic=10\n"
      "CreateFog type=3 pos=2;1 height=2 dim=5 delay=2\nCreateLight dir=0;-1;0 color=1;1;1;1 type=Terrain\n"
      "CreateSpot pos=1;2;3 color=1;0;0;1 type=Object\nGroundSpot pos=1;1 radius=5 color=1;0;0;1 min=0 max=5\n"
      "MapColor floor=0.2;0.2;0.2;1 water=0;0;1;1 show=1 image=1 filename=\"map.png\" zoom=2 angle=45\n"
      "MapZoom factor=2 enable=1\nMaxFlyingHeight max=50\nAddFlyingHeight center=1;1 extRadius=5 intRadius=2\n"
      "Camera eye=0;5;-10 lookat=1;1;1 delay=3 fadeIn=1 fixDirection=0.5\n" },
    { "objects.txt",
      "MissionFile version=2\nMissionController script=\"control.txt\"\nBeginObject\n"
      "CreateObject type=Me pos=5;-3 dir=0.5 select=1\nCreateObject type=PowerCell pos=10;10 power=0.25\n"
      "CreateObject type=WheeledGrabber pos=-1;2 dir=1 trainer=1 selectable=0 script1=\"a.txt\" run=1 "
      "cmdline=1;2 camera=FIX cameraDist=30 reset=1 zoom=1;2;1\n"
      "CreateObject type=ExchangePost pos=3;3 info1=\"speed=12.5\" info2=\"x=-1\"\n"
      "CreateObject type=AlienWorm pos=4;4 param=3;4\nCreateObject type=Greenery0 pos=1;0\n"
      "CreateObject type=Derrick pos=8;8 autoType=Titanium autoValue1=2 autoString=\"s\" run=3\n"
      "CreateObject type=SpaceShip pos=20;20 pyro=EGG\n"
      "EndMissionTake pos=1;2 type=Titanium min=2 max=3 powermin=0.5 tool=Sniffer drive=Tracked lost=0\n"
      "EndMissionDelay win=5 lost=-1\nEndMissionResearch type=TRACKER\nEndMissionNever\n"
      "ObligatoryToken text=\"move\"\nProhibitedToken text=\"goto\"\nEnableBuild type=Derrick\n"
      "EnableResearch type=SHOOTER\nDoneResearch type=TRACKER\nNewScript name=\"n.txt\" type=WheeledGrabber\n" },
    { "version1-crlf.txt",
      "Title.E text=\"Old\"\r\nGlobal unitScale=4\r\nAudio track=3 repeat=1\r\n\tTerrainGenerate mosaic=1 // grid of the default bricks\r\n"
      "TerrainInit\r\nTerrainCreate\r\nBeginObject\r\nCreateObject type=Titanium pos=1;1 checkToken=0\r\n"
      "EndMissionTake type=Titanium dist=8\r\n" },
    { "refused.txt",
      "MissionFile version=2\nMission unitScale=0\nTerrainRelief image=\"r.png\"\n"
      "TerrainInitTextures image=\"t\" dx=65536 dy=65536 table=1;2\nCreateFog type=17\n"
      "MapColor image=1 zoom=0\nCreateObject type=Titanium\nBeginObject\n"
      "CreateObject type=Titanium pos=nan;0 z=0\nNoSuchCommand\n" },
};

//! The scene with the grid of its "TerrainGenerate" lines made 2 tiles of 4 bricks a side. The
//! terrain's meshes and pictures grow with the grid (a mission's 320 x 320 takes a second of the
//! fuzzer's time, where the reader takes milliseconds): the seeds read fast, and the fuzzer
//! tries bigger grids itself from the numbers.
std::string WithSmallGrid(const std::string& scene)
{
    static const std::regex mosaic("\\bmosaic=[0-9]+"), brick("\\bbrick=[0-9]+");
    std::istringstream lines(scene);
    std::string small;
    for (std::string line; std::getline(lines, line);)
    {
        if (line.find("TerrainGenerate") != std::string::npos)
            line = std::regex_replace(std::regex_replace(line, mosaic, "mosaic=2"), brick, "brick=2");
        small += line + "\n";
    }
    return small;
}

int WriteSceneSeeds(const fs::path& data, const fs::path& out)
{
    int written = 0;
    boost::system::error_code error;
    if (fs::is_directory(data / "levels", error))
    {
        for (fs::directory_iterator it(data / "levels"), end; it != end; ++it)
        {
            if (it->path().extension() != ".txt")
                continue;
            std::ifstream file(it->path().string(), std::ios::binary);
            std::stringstream scene;
            scene << file.rdbuf();
            written += WriteSeed(out, it->path().filename().string(), WithSmallGrid(scene.str()));
        }
    }
    for (const auto& seed : SCENE_SEEDS)
        written += WriteSeed(out, seed[0], seed[1]);
    return written;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s DATA_DIR OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const fs::path data = argv[1];
    const fs::path out = argv[2];
    for (const char* target : {"model", "image", "terrain", "profile", "progress", "perso", "savetitle", "scene",
                               "savegame"})
        fs::create_directories(out / target);

    int written = 0;
    {
        // The saves' seeds need the game's services, which bring their own logger
        CLogger logger;
        logger.SetLogLevel(LOG_NONE);
        written += WriteModelSeeds(data, out / "model") + WriteImageSeeds(data, out / "image") +
                   WriteTerrainSeeds(out / "terrain") + WriteProfileSeeds(out / "profile") + WritePlayerSeeds(out) +
                   WriteSceneSeeds(data, out / "scene");
    }
    written += DataFuzz::WriteSaveGameSeeds((out / "savegame").string());
    std::printf("%d seeds written\n", written);
    return written > 0 ? 0 : 1;
}
