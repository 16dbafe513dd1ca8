// Tests of morvane-datagen as the build runs it: every file the game names is made, readable, seamless where it loops, and the same on every run.
#include "datagen/satellitemaps.h"
#include "datagen/sounds.h"

#include "object/models/fixed_model.h"

#include "common/image.h"
#include "common/logger.h"
#include "graphics/engine/modelfile.h"
#include "object/models/vehicle_models.h"
#include "level/robotmain.h"

#include "support/engine_fixture.h"

#include <boost/filesystem.hpp>
#include <boost/filesystem/fstream.hpp>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = boost::filesystem;

namespace
{

// The files the game names ----------------------------------------------------------------------

enum class FileKind
{
    FONT,     //!< a TrueType font
    SOUND,    //!< a 16-bit mono WAV effect
    MUSIC,    //!< a stereo Ogg Vorbis loop of 10 to 30 seconds
    PICTURE,  //!< a picture the game loads, of the size its layout needs
    MODEL,    //!< a model of the game format whose textures are in the set
    BELT,     //!< such a model with a caterpillar belt that the engine scrolls
};

struct ExpectedFile
{
    std::string path;  //!< relative to the data directory
    FileKind kind;     //!< what it must be
    int side = 0;      //!< pictures: width and height in pixels, 0 when any size serves
};

//! Side of the interface and particle sheets: the game's texture rectangles are fractions of it
const int SHEET_SIDE = 256;
//! Side of the test terrain's relief and resource pictures: 20 tiles of 16 bricks, plus one
const int TEST_TERRAIN_SIDE = 321;
//! Side of the full-screen backgrounds, a power of two so the engine need not pad them
const int BACKGROUND_SIDE = 1024;
//! Side of the planets' terrains (20 tiles of 16 bricks, plus one) and of the exercises' (10)
const int WORLD_SIDE = 321;
const int EXERCISE_SIDE = 161;

//! Every file of the data set that the game loads by name. Later layers add their rows here.
std::vector<ExpectedFile> ExpectedFiles()
{
    std::vector<ExpectedFile> files = {
        {"fonts/dvu_sans.ttf", FileKind::FONT},
        {"fonts/dvu_sans_bold.ttf", FileKind::FONT},
        {"fonts/dvu_sans_italic.ttf", FileKind::FONT},
        {"fonts/dvu_sans_mono.ttf", FileKind::FONT},
        {"fonts/dvu_sans_mono_bold.ttf", FileKind::FONT},
        {"music/Intro1.ogg", FileKind::MUSIC},
        {"music/Intro2.ogg", FileKind::MUSIC},
        {"music/music010.ogg", FileKind::MUSIC},
        {"music/music011.ogg", FileKind::MUSIC},
    };
    // The sound loader asks for sound001.wav to sound080.wav.
    for (int number = 1; number <= 80; ++number)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "sounds/sound%03d.wav", number);
        files.push_back({name, FileKind::SOUND});
    }
    // The engine's standard textures, the control sheets and the particle sheets.
    for (const char* sheet : {"text.png", "mouse.png", "button1.png", "button2.png", "button3.png", "effect00.png",
                              "effect01.png", "effect02.png", "map.png"})
        files.push_back({std::string("textures/") + sheet, FileKind::PICTURE, SHEET_SIDE});
    // Second textures: a model names them by number, the engine's dirt setting picks 0 to 20.
    for (int number = 0; number <= 20; ++number)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "textures/dirty%02d.png", number);
        files.push_back({name, FileKind::PICTURE});
    }
    // The test terrain and the test models of the engine's tests and benchmark.
    files.push_back({"textures/testrelief.png", FileKind::PICTURE, TEST_TERRAIN_SIDE});
    files.push_back({"textures/testresource.png", FileKind::PICTURE, TEST_TERRAIN_SIDE});
    for (const char* ground : {"testground000.png", "testground001.png", "testground002.png", "testground003.png"})
        files.push_back({std::string("textures/") + ground, FileKind::PICTURE, SHEET_SIDE});
    files.push_back({"models/testcube.mod", FileKind::MODEL});
    files.push_back({"models/bench300.mod", FileKind::MODEL});
    // Full-screen backgrounds: the menu pages' picture and the plain one
    files.push_back({"textures/interface.png", FileKind::PICTURE, BACKGROUND_SIDE});
    files.push_back({"textures/generic.png", FileKind::PICTURE, BACKGROUND_SIDE});
    // The start-up screens (studio, title, language) and the credits' background
    for (const char* page : {"vrk.png", "morvane.png", "tesk.png", "generico.png"})
        files.push_back({std::string("textures/") + page, FileKind::PICTURE, BACKGROUND_SIDE});
    // The campaign's two planets: relief, resources, ground textures, lake, sky; the planets
    // their skies show; the exercises' ground
    for (const char* world : {"world1", "world2"})
    {
        const std::string base = std::string("textures/") + world;
        files.push_back({base + "relief.png", FileKind::PICTURE, WORLD_SIDE});
        files.push_back({base + "resource.png", FileKind::PICTURE, WORLD_SIDE});
        for (const char* ground : {"ground000.png", "ground001.png", "ground002.png", "ground003.png", "water.png"})
            files.push_back({base + ground, FileKind::PICTURE, SHEET_SIDE});
        files.push_back({base + "sky.png", FileKind::PICTURE});  // 2048 x 1024: it pans with the view
    }
    for (const char* planet : {"planet01.png", "planet02.png", "planet03.png", "planet04.png"})
        files.push_back({std::string("textures/") + planet, FileKind::PICTURE, SHEET_SIDE});
    // The skies of the space ship's flights between planets (its runs 11, 12 and 13), 2048 x 1024
    for (const char* space : {"back46.png", "back01.png", "back22.png"})
        files.push_back({std::string("textures/") + space, FileKind::PICTURE});
    // The missions' satellite reports show a map of their planet
    for (const char* map : {"icons/satellite1.png", "icons/satellite2.png"})
        files.push_back({map, FileKind::PICTURE, DataGen::SATELLITE_MAP_SIDE});
    files.push_back({"textures/exerciserelief.png", FileKind::PICTURE, EXERCISE_SIDE});
    for (const char* ground : {"exerciseground000.png", "exerciseground001.png"})
        files.push_back({std::string("textures/") + ground, FileKind::PICTURE, SHEET_SIDE});
    // Every model the builders of buildings, items, plants and scenery load, and the textures
    // they name, at the 256 texels the engine's gauge and track mappings count on.
    std::set<std::string> models;
    for (const Models::FixedObjectModel& object : Models::FixedObjectModels())
        for (const Models::ModelPart& part : object.parts)
            if (!part.model.empty())
                models.insert(part.model);
    for (const std::string& model : models)
        files.push_back({"models/" + model, FileKind::MODEL});
    for (const char* texture : {"lemt.png", "base1.png", "factory.png", "convert.png", "derrick.png", "search.png",
                                "roller.png", "plant.png", "rock.png", "items.png"})
        files.push_back({std::string("textures/") + texture, FileKind::PICTURE, SHEET_SIDE});
    // The robots and vehicles: chassis, running gear, tools and the special vehicles' parts.
    for (const char* model :
         {"lem1w.mod", "lem1wt.mod", "lem1t.mod", "lem1f.mod", "lem1i.mod", "trainerw.mod", "trainert.mod", "trainerf.mod",
          "traineri.mod", "roller1.mod", "subm1.mod", "target.mod", "drawer1.mod", "apolloj1.mod", "lem2w.mod", "lem2f.mod",
          "lem2.mod", "lem3.mod", "lem4.mod", "lem5.mod", "lem6.mod", "lem4s.mod", "canon.mod", "canoni1.mod", "canoni2.mod",
          "roller2t.mod", "roller3t.mod", "roller3p.mod", "recover1.mod", "recover2.mod", "recover3.mod",
          "roller2s.mod", "roller3s.mod", "roller4s.mod", "subm2.mod", "subm3.mod", "drawer4.mod", "drawer5.mod",
          "apolloj3.mod", "apolloj4.mod", "apolloj5.mod", "apolloj6.mod"})
        files.push_back({std::string("models/") + model, FileKind::MODEL});
    for (const char* belt : {"lem2t.mod", "lem3t.mod", "roller2.mod", "roller3.mod", "subm4.mod", "subm5.mod", "drawer2.mod", "drawer3.mod"})
        files.push_back({std::string("models/") + belt, FileKind::BELT});
    for (int pen = 10; pen <= 17; ++pen)
        files.push_back({"models/drawer" + std::to_string(pen) + ".mod", FileKind::MODEL});
    // The astronaut and the technician: bodies, heads of the four faces with and without helmet,
    // glasses 1 to 9, limbs and tool; the helper robot, the worm and the insects.
    for (const char* model : {"human1c.mod", "human1h.mod", "human1v.mod", "human2t.mod", "human3.mod", "human4r.mod", "human4l.mod",
                              "human5.mod", "human6.mod", "human7.mod", "human8.mod", "human9.mod", "toto1.mod", "toto2.mod",
                              "toto3.mod", "toto4.mod", "toto5.mod", "worm1.mod", "worm2.mod", "worm3.mod", "ant1.mod", "ant2.mod",
                              "ant3.mod", "ant4.mod", "ant5.mod", "ant6.mod", "spider1.mod", "spider2.mod", "spider3.mod",
                              "spider4.mod", "spider5.mod", "spider6.mod", "spider7.mod", "bee1.mod", "bee2.mod", "bee3.mod",
                              "bee7.mod", "mother1.mod", "mother2.mod", "mother3.mod", "mother4.mod", "mother5.mod", "mother6.mod",
                              "mother7.mod"})
        files.push_back({std::string("models/") + model, FileKind::MODEL});
    for (int face = 1; face <= 4; ++face)
    {
        files.push_back({"models/human2c" + std::to_string(face) + ".mod", FileKind::MODEL});
        files.push_back({"models/human2h" + std::to_string(face) + ".mod", FileKind::MODEL});
        files.push_back({"textures/face0" + std::to_string(face) + ".png", FileKind::PICTURE, SHEET_SIDE});
    }
    for (int glasses = 1; glasses <= 9; ++glasses)
        files.push_back({"models/human2g" + std::to_string(glasses) + ".mod", FileKind::MODEL});
    // Their textures: the recolouring of the appearance and the scenes gives its rectangles in
    // 256ths of them
    for (const char* texture : {"subm.png", "drawer.png", "jeep.png", "human.png", "toto.png", "ant.png", "mother.png"})
        files.push_back({std::string("textures/") + texture, FileKind::PICTURE, SHEET_SIDE});
    return files;
}

// Running the generator ------------------------------------------------------------------------

struct RunResult
{
    int exitCode;        //!< the process's exit code, -1 when it did not exit normally
    std::string output;  //!< standard output and error together
};

std::string Quoted(const fs::path& path)
{
    return "'" + path.string() + "'";
}

RunResult RunGenerator(const std::string& arguments)
{
    const fs::path program = MORVANE_DATAGEN_PROGRAM;
    FILE* pipe = popen((Quoted(program) + " " + arguments + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return {-1, "cannot start " + program.string()};
    RunResult result{-1, ""};
    char buffer[512];
    while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr)
        result.output += buffer;
    const int status = pclose(pipe);
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    return result;
}

fs::path RepositoryData()
{
    return MORVANE_HANDWRITTEN_DATA;
}

std::string GenerateArguments(const fs::path& source, const fs::path& output)
{
    return "--source " + Quoted(source) + " --output " + Quoted(output);
}

std::vector<uint8_t> ReadBytes(const fs::path& path)
{
    fs::ifstream stream(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

//! Every regular file below the folder, as paths relative to it, sorted
std::vector<std::string> ListFiles(const fs::path& folder)
{
    std::vector<std::string> files;
    for (fs::recursive_directory_iterator entry(folder), end; entry != end; ++entry)
        if (fs::is_regular_file(entry->path()))
            files.push_back(fs::relative(entry->path(), folder).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

//! A fresh temporary folder per test, removed afterwards
class DataGenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / fs::unique_path("morvane-datagen-test-%%%%-%%%%-%%%%");
        fs::create_directories(m_folder);
    }

    void TearDown() override
    {
        boost::system::error_code error;
        fs::remove_all(m_folder, error);
    }

    //! Generates the data set from the repository's hand-written data into the named subfolder
    fs::path Generate(const std::string& name)
    {
        const fs::path output = m_folder / name;
        const RunResult result = RunGenerator(GenerateArguments(RepositoryData(), output));
        EXPECT_EQ(result.exitCode, 0) << result.output;
        return output;
    }

    fs::path m_folder;
    CLogger m_logger;  //!< the model and picture classes report through it
};

// Checking the files ---------------------------------------------------------------------------

//! The samples of a sound file as 16-bit values, channels interleaved; empty when unreadable
std::vector<short> ReadSamples(const fs::path& path, SF_INFO& info)
{
    info = SF_INFO();
    SNDFILE* file = sf_open(path.string().c_str(), SFM_READ, &info);
    if (file == nullptr)
        return {};
    std::vector<short> samples(static_cast<size_t>(info.frames * info.channels));
    samples.resize(static_cast<size_t>(sf_read_short(file, samples.data(), static_cast<sf_count_t>(samples.size()))));
    sf_close(file);
    return samples;
}

void ExpectPicture(const fs::path& path, const ExpectedFile& file)
{
    CImage image;
    ASSERT_TRUE(image.Load(path.string())) << file.path << ": " << image.GetError();
    if (file.side != 0)
    {
        EXPECT_EQ(image.GetSize().x, file.side) << file.path;
        EXPECT_EQ(image.GetSize().y, file.side) << file.path;
    }
}

//! Every texture a model names must be in the set, or the engine blacklists it and draws the
//! model untextured
void ExpectModel(const fs::path& data, const ExpectedFile& file)
{
    Gfx::CModelFile model;
    ASSERT_TRUE(model.ReadModel((data / file.path).string())) << file.path;
    ASSERT_GT(model.GetTriangleCount(), 0) << file.path;
    for (const Gfx::ModelTriangle& t : model.GetTriangles())
    {
        EXPECT_TRUE(fs::is_regular_file(data / "textures" / t.tex1Name)) << file.path << " names " << t.tex1Name;
        if (!t.variableTex2 && !t.tex2Name.empty())
        {
            EXPECT_TRUE(fs::is_regular_file(data / "textures" / t.tex2Name)) << file.path << " names " << t.tex2Name;
        }
    }
}

//! The engine scrolls a belt's texture along the triangles it finds by the belt's material, the
//! marker of its side and its texture, when they are a list of at least 12 corners in steps of 6
void ExpectBelt(const fs::path& data, const ExpectedFile& file)
{
    Gfx::CModelFile model;
    ASSERT_TRUE(model.ReadModel((data / file.path).string())) << file.path;
    int corners = 0;
    for (const Gfx::ModelTriangle& t : model.GetTriangles())
    {
        if ((t.state & (Models::TRACK_MARK_NEG_Z | Models::TRACK_MARK_POS_Z)) == 0)
            continue;
        corners += 3;
        EXPECT_TRUE(t.material == Models::RemappedMaterial()) << file.path;
        EXPECT_TRUE(t.tex1Name == Models::TRACK_TEXTURE || t.tex1Name == Models::DRAWER_TRACK_TEXTURE) << file.path;
    }
    EXPECT_GE(corners, 12) << file.path;
    EXPECT_EQ(corners % 6, 0) << file.path;
}

void ExpectReadable(const fs::path& data, const ExpectedFile& file)
{
    const fs::path path = data / file.path;
    ASSERT_TRUE(fs::is_regular_file(path)) << file.path << " is missing";
    if (file.kind == FileKind::PICTURE)
        return ExpectPicture(path, file);
    if (file.kind == FileKind::MODEL)
        return ExpectModel(data, file);
    if (file.kind == FileKind::BELT)
    {
        ExpectModel(data, file);
        return ExpectBelt(data, file);
    }
    if (file.kind == FileKind::FONT)
    {
        // TrueType outlines: the scaler type 0x00010000 opens the file.
        const std::vector<uint8_t> bytes = ReadBytes(path);
        ASSERT_GE(bytes.size(), 4u) << file.path;
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<uint8_t>{0, 1, 0, 0}))
            << file.path;
        return;
    }
    SF_INFO info;
    const std::vector<short> samples = ReadSamples(path, info);
    ASSERT_FALSE(samples.empty()) << file.path << ": " << sf_strerror(nullptr);
    const float seconds = static_cast<float>(info.frames) / info.samplerate;
    if (file.kind == FileKind::SOUND)
    {
        EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16) << file.path;
        EXPECT_EQ(info.channels, 1) << file.path;
        EXPECT_GT(seconds, 0.05f) << file.path;
        EXPECT_LT(seconds, 5.0f) << file.path;
    }
    else
    {
        EXPECT_EQ(info.format, SF_FORMAT_OGG | SF_FORMAT_VORBIS) << file.path;
        EXPECT_EQ(info.channels, 2) << file.path;
        EXPECT_GE(seconds, 10.0f) << file.path;
        EXPECT_LE(seconds, 30.0f) << file.path;
    }
    const short peak = *std::max_element(samples.begin(), samples.end(), [](short a, short b) {
        return std::abs(a) < std::abs(b);
    });
    EXPECT_GT(std::abs(peak), 1000) << file.path << " is all but silent";
}

float Rms(const std::vector<short>& samples, size_t from, size_t count)
{
    double sum = 0.0;
    for (size_t i = from; i < from + count; ++i)
        sum += static_cast<double>(samples[i % samples.size()]) * samples[i % samples.size()];
    return static_cast<float>(std::sqrt(sum / count));
}

//! A looping sound must run from its end into its start as smoothly as it runs anywhere else:
//! no step between samples larger than its own, and no change of loudness across the seam
//! larger than between any two neighbouring stretches of the sound (a rhythm has its own jumps)
void ExpectSeamless(const std::vector<short>& samples, int rate, const std::string& name)
{
    int largestStep = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
    EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep) << name;

    const size_t window = static_cast<size_t>(rate / 20);  // 50 ms
    const size_t windows = samples.size() / window;
    // Window k starts at the seam minus one window plus k windows, so windows 0 and 1 meet at the seam.
    auto level = [&](size_t k) { return Rms(samples, samples.size() - window + k * window, window) + 1.0f; };
    auto change = [&](size_t k) { return std::max(level(k), level(k + 1)) / std::min(level(k), level(k + 1)); };
    float largestChange = 1.0f;
    for (size_t k = 1; k + 1 < windows; ++k)
        largestChange = std::max(largestChange, change(k));
    EXPECT_LE(change(0), largestChange * 1.1f) << name;
}

// The tests --------------------------------------------------------------------------------------

TEST_F(DataGenTest, MakesEveryFileTheGameNames)
{
    const fs::path data = Generate("data");
    for (const ExpectedFile& file : ExpectedFiles())
        ExpectReadable(data, file);
    for (const char* folder : {"ai", "fonts", "help", "icons", "levels", "models", "music", "sounds", "textures"})
        EXPECT_TRUE(fs::is_directory(data / folder)) << folder;
}

// The table above lists what the game names; this runs the game's own start-up and every phase
// change on the build's data set, so a name the game asks for that the data set lacks fails
// here even when nobody added it to the table.
TEST(DataSetInUse, TheGameFindsEveryFileItLoadsAtStartAndOnEveryPhaseChange)
{
    RecordingEngine f;
    ASSERT_TRUE(f.Create());
    for (int phase = PHASE_MAINMENU; phase <= PHASE_GENERIC; ++phase)
        f.main->ChangePhase(static_cast<Phase>(phase));
    // The walk reaches the game from the user levels' page, whose folder is empty here: that
    // mission has no scene. Every other file, the levels of the game, the endings and the
    // appearance page included, must be there.
    const char* const userLevelErrors[] = {
        "[ERROR]: No user level for the rank",
        "[ERROR]: Unable to open scene file '' of scene user 0",
    };
    std::istringstream lines(f.LogText());
    std::string errors;
    for (std::string line; std::getline(lines, line);)
    {
        bool expected = false;
        for (const char* userError : userLevelErrors)
            expected = expected || line.rfind(userError, 0) == 0;
        if (line.rfind("[ERROR]", 0) == 0 && !expected)
            errors += line + "\n";
    }
    EXPECT_EQ(errors, "");
}

TEST_F(DataGenTest, SoundsLoopSeamlesslyWhereTheGameLoopsThemAndStartAndEndInSilence)
{
    const fs::path data = Generate("data");
    const DataGen::SoundEffect* effects = DataGen::GetSoundEffects();
    for (int i = 0; i < DataGen::SOUND_COUNT; ++i)
    {
        const std::string name = DataGen::SoundFileName(effects[i].number);
        SF_INFO info;
        const std::vector<short> samples = ReadSamples(data / "sounds" / name, info);
        ASSERT_FALSE(samples.empty()) << name;
        if (effects[i].loop)
        {
            ExpectSeamless(samples, info.samplerate, name);
        }
        else
        {
            // A one-shot that starts or stops on a non-zero sample clicks.
            EXPECT_LE(std::abs(samples.front()), 2) << name;
            EXPECT_LE(std::abs(samples.back()), 2) << name;
        }
    }
}

TEST_F(DataGenTest, MusicLoopsSeamlessly)
{
    const fs::path data = Generate("data");
    for (const char* name : {"Intro1.ogg", "Intro2.ogg", "music010.ogg", "music011.ogg"})
    {
        SF_INFO info;
        const std::vector<short> stereo = ReadSamples(data / "music" / name, info);
        ASSERT_FALSE(stereo.empty()) << name;
        for (int channel = 0; channel < 2; ++channel)
        {
            std::vector<short> samples;
            for (size_t i = channel; i < stereo.size(); i += 2)
                samples.push_back(stereo[i]);
            ExpectSeamless(samples, info.samplerate, std::string(name) + " channel " + std::to_string(channel));
        }
    }
}

TEST_F(DataGenTest, EveryRunMakesTheSameBytes)
{
    const fs::path first = Generate("first");
    const fs::path second = Generate("second");
    const std::vector<std::string> files = ListFiles(first);
    ASSERT_EQ(files, ListFiles(second));
    for (const std::string& file : files)
        EXPECT_TRUE(ReadBytes(first / file) == ReadBytes(second / file)) << file << " differs between runs";
}

TEST_F(DataGenTest, ASecondRunSkipsWhatIsUpToDateAndRemakesWhatIsMissing)
{
    const fs::path data = Generate("data");
    const fs::path sound = data / "sounds" / "sound042.wav";
    const fs::path font = data / "fonts" / "dvu_sans.ttf";
    const std::vector<uint8_t> soundBytes = ReadBytes(sound);
    // Dates far in the past: any rewrite would show.
    fs::last_write_time(sound, 1000000);
    fs::last_write_time(font, 1000000);

    RunResult again = RunGenerator(GenerateArguments(RepositoryData(), data));
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(again.output.find("0 generated"), std::string::npos) << again.output;
    EXPECT_EQ(fs::last_write_time(sound), 1000000);
    EXPECT_EQ(fs::last_write_time(font), 1000000);

    fs::remove(sound);
    again = RunGenerator(GenerateArguments(RepositoryData(), data));
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(again.output.find("1 generated"), std::string::npos) << again.output;
    EXPECT_TRUE(ReadBytes(sound) == soundBytes);
    EXPECT_EQ(fs::last_write_time(font), 1000000);  // only the sounds' generator ran again
}

TEST_F(DataGenTest, CopiesHandWrittenFilesButNotHiddenOnes)
{
    const fs::path source = m_folder / "source";
    fs::create_directories(source / "levels" / "train");
    fs::create_directories(source / ".git");
    fs::ofstream(source / "levels" / "train" / "scene.txt") << "Title text=\"First steps\"\n";
    fs::ofstream(source / ".gitkeep");
    fs::ofstream(source / ".git" / "config") << "x\n";

    const fs::path output = m_folder / "data";
    const RunResult result = RunGenerator(GenerateArguments(source, output));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(ReadBytes(output / "levels" / "train" / "scene.txt") ==
                ReadBytes(source / "levels" / "train" / "scene.txt"));
    EXPECT_FALSE(fs::exists(output / ".gitkeep"));
    EXPECT_FALSE(fs::exists(output / ".git"));

    // A changed hand-written file is copied again on the next run.
    fs::ofstream(source / "levels" / "train" / "scene.txt") << "Title text=\"Changed\"\n";
    ASSERT_EQ(RunGenerator(GenerateArguments(source, output)).exitCode, 0);
    EXPECT_TRUE(ReadBytes(output / "levels" / "train" / "scene.txt") ==
                ReadBytes(source / "levels" / "train" / "scene.txt"));
}

TEST_F(DataGenTest, FailsClearly)
{
    const fs::path source = m_folder / "source";
    fs::create_directories(source / "sounds");
    const fs::path output = m_folder / "data";
    struct Case
    {
        const char* name;
        std::string arguments;
        int exitCode;
        const char* message;  //!< a piece of what the person at the build must read
    };
    const Case cases[] = {
        {"fonts package missing", GenerateArguments(source, output) + " --fonts " + Quoted(m_folder / "nothing"),
         1, "install Debian's package fonts-dejavu-core"},
        {"no hand-written data folder", GenerateArguments(m_folder / "nowhere", output), 1, "does not exist"},
        {"unknown option", GenerateArguments(source, output) + " --fast", 2, "usage:"},
        {"option without its value", "--source " + Quoted(source) + " --output", 2, "usage:"},
        {"no output", "--source " + Quoted(source), 2, "usage:"},
    };
    for (const Case& c : cases)
    {
        const RunResult result = RunGenerator(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.name << ": " << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << c.name << ": " << result.output;
    }

    // A hand-written file where a generated one belongs would fight it on every run.
    fs::ofstream(source / "sounds" / "sound001.wav") << "not a sound\n";
    const RunResult clash = RunGenerator(GenerateArguments(source, output));
    EXPECT_EQ(clash.exitCode, 1) << clash.output;
    EXPECT_NE(clash.output.find("sound001.wav"), std::string::npos) << clash.output;
}

} // namespace
