// Writes the seed corpora of the data-reader fuzz targets from a generated data set:
//   morvane_fuzz_seeds DATA_DIR OUTPUT_DIR
// model/: every model in the game format and converted to the binary and text formats, each
// behind the byte that picks its format; image/: the small pictures of the data set; terrain/:
// reliefs and resource maps of the fuzzed terrain's size; profile/: settings files; progress/,
// perso/, savetitle/: the players' files and a saved game's text.
#include "common/image.h"
#include "common/logger.h"
#include "graphics/engine/modelfile.h"

#include <boost/filesystem.hpp>

#include <cstdio>
#include <fstream>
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

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s DATA_DIR OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    CLogger logger;
    logger.SetLogLevel(LOG_NONE);
    const fs::path data = argv[1];
    const fs::path out = argv[2];
    for (const char* target : {"model", "image", "terrain", "profile", "progress", "perso", "savetitle"})
        fs::create_directories(out / target);

    int written = WriteModelSeeds(data, out / "model") + WriteImageSeeds(data, out / "image") +
                  WriteTerrainSeeds(out / "terrain") + WriteProfileSeeds(out / "profile") + WritePlayerSeeds(out);
    std::printf("%d seeds written\n", written);
    return written > 0 ? 0 : 1;
}
