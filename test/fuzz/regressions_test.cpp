// The inputs that once broke a data reader or that stand for the files a player may bring
// (a model claiming two thousand million triangles, a truncated or giant picture, a relief of
// the wrong size, a settings file with a broken line, a scene of numbers no world holds or of a
// terrain no machine builds, a saved game of ids no save gives),
// replayed through the fuzz targets' code: each is refused or read, with nothing crashing and
// no promise of the reader broken.
#include "data_readers.h"

#include "common/image.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <fstream>
#include <unistd.h>
#include <iterator>
#include <string>
#include <vector>

namespace fs = boost::filesystem;

namespace
{

const fs::path REGRESSIONS = fs::path(MORVANE_TEST_SOURCE_DIR) / "test" / "fuzz" / "regressions";

class DataReaderRegressions : public ::testing::TestWithParam<DataFuzz::Reader>
{
protected:
    static void SetUpTestSuite()
    {
        DataFuzz::SetUp(::testing::TempDir() + "data_readers." + std::to_string(getpid()) + ".log");
    }
};

std::vector<uint8_t> ReadBytes(const fs::path& path)
{
    std::ifstream file(path.string(), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace

TEST_P(DataReaderRegressions, EveryKeptInputIsReadOrRefused)
{
    const fs::path folder = REGRESSIONS / DataFuzz::ReaderName(GetParam());
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    int replayed = 0;
    for (fs::directory_iterator it(folder), end; it != end; ++it)
    {
        SCOPED_TRACE(it->path().filename().string());
        std::vector<uint8_t> bytes = ReadBytes(it->path());
        DataFuzz::Run(GetParam(), bytes.data(), bytes.size());
        ++replayed;
    }
    EXPECT_GT(replayed, 0) << "no input kept in " << folder;
}

INSTANTIATE_TEST_SUITE_P(Readers, DataReaderRegressions,
                         ::testing::Values(DataFuzz::Reader::Model, DataFuzz::Reader::Image,
                                           DataFuzz::Reader::Terrain, DataFuzz::Reader::Profile,
                                           DataFuzz::Reader::Progress, DataFuzz::Reader::Perso,
                                           DataFuzz::Reader::SaveTitle,
                                           DataFuzz::Reader::Scene, DataFuzz::Reader::SaveGame),
                         [](const ::testing::TestParamInfo<DataFuzz::Reader>& info) {
                             return std::string(DataFuzz::ReaderName(info.param));
                         });

// The files a player or a mod may bring, each with what the reader must make of it: refused ones
// name their fault in the log, so the player learns which file is wrong.
TEST(DataReaderFiles, HostileFilesAreRefusedWithAClearError)
{
    struct Case
    {
        DataFuzz::Reader reader;
        const char* file;       // in the reader's regression folder
        bool accepted;          // the reader takes it
        const char* logged;     // part of the log line it leaves; empty for none expected
    };
    const Case cases[] = {
        {DataFuzz::Reader::Model, "game-header-claims-two-thousand-million-triangles", false, "Error reading model data"},
        {DataFuzz::Reader::Model, "binary-header-claims-two-thousand-million-triangles", false, "Error reading model data"},
        {DataFuzz::Reader::Model, "text-header-claims-two-thousand-million-triangles", false, "Error reading model data"},
        {DataFuzz::Reader::Model, "text-negative-triangle-count", true, ""},  // no records: an empty model
        {DataFuzz::Reader::Image, "truncated.png", false, ""},
        {DataFuzz::Reader::Image, "claims-a-hundred-thousand-pixels-a-side.png", false, ""},
        {DataFuzz::Reader::Image, "claims-zero-width.png", false, ""},
        {DataFuzz::Reader::Image, "bmp-claims-huge-size.bmp", false, ""},
        {DataFuzz::Reader::Image, "jpeg-claims-huge-size.jpg", false, ""},
        {DataFuzz::Reader::Image, "bmp-of-zero-bits-per-pixel.bmp", false, ""},
        {DataFuzz::Reader::Image, "png-chunk-longer-than-the-file.png", false, ""},
        {DataFuzz::Reader::Image, "bmp-of-one-bit-pixels-without-palette.bmp", false, ""},
        {DataFuzz::Reader::Image, "bmp-whose-pixels-crash-the-conversion.bmp", false, ""},
        {DataFuzz::Reader::Terrain, "relief-of-the-wrong-size.png", false, "Invalid relief file"},
        {DataFuzz::Reader::Terrain, "relief-claims-a-giant-size.png", false, "larger than the game reads"},
        {DataFuzz::Reader::Terrain, "grey-relief-of-the-right-size.png", true, ""},
        {DataFuzz::Reader::Profile, "broken-line.ini", false, "Error on parsing profile"},
        {DataFuzz::Reader::Profile, "duplicate-section.ini", false, "Error on parsing profile"},
        // A scene's refused line is logged with its place; the rest of the scene is read
        {DataFuzz::Reader::Scene, "texture-table-of-four-thousand-million-textures.txt", true,
         "(line 2): TerrainInitTextures with dx=65536 and dy=65536: a table holds 1 to 100 textures"},
        {DataFuzz::Reader::Scene, "unit-scale-of-zero.txt", true, "(line 2): unitScale must be a number above 0"},
        {DataFuzz::Reader::Scene, "fog-beyond-the-fog-particles.txt", true, "(line 1): CreateFog type 17 is none"},
        {DataFuzz::Reader::Scene, "object-at-no-place.txt", true, "(line 2): pos must be a number"},
        {DataFuzz::Reader::Scene, "crlf-scene.txt", true, ""},
        {DataFuzz::Reader::Scene, "terrain-of-four-thousand-bricks-a-side.txt", true,
         "Terrain of 64 tiles of 64 bricks a side: more than 1024 bricks"},
        {DataFuzz::Reader::Scene, "level-list-without-its-end.txt", true, ""},
        // A saved game's broken line or record costs only itself
        {DataFuzz::Reader::SaveGame, "line-longer-than-a-saved-line.sav", true,
         "(line 1): longer than 65536 bytes: the line is not read"},
        {DataFuzz::Reader::SaveGame, "ids-no-save-gives.sav", true, "Saved id 2147483647 of a Titanium is out of range"},
        {DataFuzz::Reader::SaveGame, "places-the-unit-scale-takes-beyond-the-floats.sav", true,
         "Saved \"pos\" of a Titanium is too large for the unit scale 4: the object is not made"},
        {DataFuzz::Reader::SaveGame, "reset-of-a-kind-the-game-does-not-know.sav", true,
         "Saved reset kind 8 does not exist (0 to 2): the object is not reset"},
        {DataFuzz::Reader::SaveGame, "record-longer-than-the-run-file.sav", true,
         "claims 2147483647 bytes, more than the file holds"},
        {DataFuzz::Reader::SaveGame, "record-of-no-object.sav", true,
         "record of object -5 is skipped: the save made no such object"},
        {DataFuzz::Reader::SaveGame, "first-format-cut-short.sav", true,
         "The running states after object 0 of the saved game cannot be read"},
    };
    DataFuzz::SetUp(::testing::TempDir() + "data_readers." + std::to_string(getpid()) + ".log");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        std::vector<uint8_t> bytes = ReadBytes(REGRESSIONS / DataFuzz::ReaderName(c.reader) / c.file);
        ASSERT_FALSE(bytes.empty());
        DataFuzz::TakeLog();
        EXPECT_EQ(DataFuzz::Run(c.reader, bytes.data(), bytes.size()), c.accepted);
        const std::string log = DataFuzz::TakeLog();
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        // A picture's reason stays with the picture (its callers log it); every other refusal is logged
        if (!c.accepted && c.reader != DataFuzz::Reader::Image)
        {
            EXPECT_NE(log.find("[ERROR]"), std::string::npos) << log;
        }
    }
}

// A picture refused for its size says so, with the size it claimed.
TEST(DataReaderFiles, AGiantPictureIsRefusedBeforeItsPixelsAreDecoded)
{
    std::vector<uint8_t> bytes = ReadBytes(REGRESSIONS / "image" / "claims-a-hundred-thousand-pixels-a-side.png");
    CImage image;
    EXPECT_FALSE(image.LoadFromMemory(bytes.data(), bytes.size()));
    EXPECT_NE(image.GetError().find("100000 x 100000"), std::string::npos) << image.GetError();
}
