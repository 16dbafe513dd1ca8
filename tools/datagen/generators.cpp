// The generators of the data set: fonts, sound effects, music, textures, terrain and models, and what each one writes.
#include "generator.h"

#include "audiofile.h"
#include "backgrounds.h"
#include "creaturemodels.h"
#include "effects.h"
#include "fixedmodels.h"
#include "fonts.h"
#include "humanmodels.h"
#include "interfacesheets.h"
#include "modelset.h"
#include "robotmodels.h"
#include "satellitemaps.h"
#include "spaceskies.h"
#include "vehiclemodels.h"
#include "music.h"
#include "picturefile.h"
#include "sounds.h"
#include "splashes.h"
#include "terrain.h"
#include "testmodels.h"
#include "worlds.h"

#include <boost/filesystem.hpp>

#include <sstream>
#include <thread>

namespace fs = boost::filesystem;

namespace DataGen
{

namespace
{

//! Vorbis quality 0..1: 0.4 is transparent enough for soft synthesised music at a small size
constexpr double MUSIC_QUALITY = 0.4;
//! Ogg stream serial numbers of the music files, fixed so the bytes repeat; one per file, by
//! its row, as two streams of one file would need different numbers
constexpr uint32_t MUSIC_SERIAL_BASE = 0x4d550001u;

// Fonts ---------------------------------------------------------------------------------------

class CFontGenerator : public CGenerator
{
public:
    const char* GetName() const override { return "fonts"; }
    // Covers the copying alone; the state of the font files on this machine is recorded by
    // DescribeInputs instead.
    int GetVersion() const override { return 1; }

    // Names are relative to options.output and use forward slashes. They must match the paths
    // Generate writes, so both methods walk the same FONT_FILES table.
    std::vector<std::string> GetOutputs() const override
    {
        std::vector<std::string> outputs;
        for (const FontFile& font : FONT_FILES)
            outputs.push_back(std::string("fonts/") + font.gameName);
        return outputs;
    }

    // Gives one line per font: path, size and modification time, or path and "missing". The text
    // therefore changes when a font is replaced, touched, installed or removed, or when fontFolder
    // points elsewhere. No other class here overrides this method.
    std::string DescribeInputs(const Options& options) const override
    {
        std::ostringstream text;
        for (const FontFile& font : FONT_FILES)
        {
            const fs::path path = options.fontFolder / font.debianName;
            // With an error code these calls report a failure instead of throwing, so an absent
            // font becomes a line of the text and the remaining fonts are still described.
            boost::system::error_code error;
            const auto size = fs::file_size(path, error);
            // The time is not asked for after a failed size, because a successful second call
            // would clear the error and hide the first failure from the test below.
            const auto time = error ? 0 : fs::last_write_time(path, error);
            text << path.string() << " ";
            if (error)
                text << "missing\n";
            else
                text << size << " " << time << "\n";
        }
        return text.str();
    }

    void Generate(const Options& options) const override
    {
        // Each font is read under its debianName and written under its gameName, the name that
        // GetOutputs lists.
        for (const FontFile& font : FONT_FILES)
            CopyFont(options.fontFolder / font.debianName, options.output / "fonts" / font.gameName);
    }
};

// Sound effects -------------------------------------------------------------------------------

class CSoundGenerator : public CGenerator
{
public:
    const char* GetName() const override { return "sounds"; }
    // Raise on every change of a recipe or of the synthesis that changes the sounds.
    int GetVersion() const override { return 2; }

    // Lists the files by number from 1 to SOUND_COUNT, whereas Generate takes the numbers from the
    // effects table. The two agree only while the table holds each of these numbers exactly once:
    // a duplicate would write one file twice and leave another listed file unwritten.
    std::vector<std::string> GetOutputs() const override
    {
        std::vector<std::string> outputs;
        for (int number = 1; number <= SOUND_COUNT; ++number)
            outputs.push_back("sounds/" + SoundFileName(number));
        return outputs;
    }

    void Generate(const Options& options) const override
    {
        // The pointer carries no length, so the table must have at least SOUND_COUNT rows. Their
        // order does not matter for the file names, which come from each row's own number.
        const SoundEffect* effects = GetSoundEffects();
        for (int i = 0; i < SOUND_COUNT; ++i)
        {
            const fs::path path = options.output / "sounds" / SoundFileName(effects[i].number);
            WriteWav(path.string(), MakeSoundEffect(effects[i]), EFFECT_RATE);
        }
    }
};

// Music ---------------------------------------------------------------------------------------

class CMusicGenerator : public CGenerator
{
public:
    const char* GetName() const override { return "music"; }
    // Raise on every change of a piece or of the synthesis that changes the music.
    int GetVersion() const override { return 1; }

    std::vector<std::string> GetOutputs() const override
    {
        std::vector<std::string> outputs;
        for (int i = 0; i < MUSIC_COUNT; ++i)
            outputs.push_back(std::string("music/") + GetMusicPieces()[i].fileName);
        return outputs;
    }

    // Starts a thread for each piece, waits for them all and only then reports a failure. A piece
    // that fails does not stop the others, so their files may already be written when this throws.
    void Generate(const Options& options) const override
    {
        // The pieces are independent, so each is synthesised on a thread of its own (the encoder
        // then takes them one at a time).
        std::string errors[MUSIC_COUNT];
        std::vector<std::thread> threads;
        for (int i = 0; i < MUSIC_COUNT; ++i)
        {
            // The references stay valid because the threads are joined before this method returns.
            // The index is captured by value, as the loop changes it while the threads run. Each
            // thread writes only its own errors[i], so the array needs no lock.
            threads.emplace_back([&options, &errors, i]() {
                try
                {
                    // From here to the encoder the threads run side by side, so GetMusicPieces and
                    // RenderMusic must not change state that they share between calls.
                    const MusicPiece& piece = GetMusicPieces()[i];
                    Samples left, right;
                    RenderMusic(piece, left, right);
                    const fs::path path = options.output / "music" / piece.fileName;
                    // The row fixes the serial number: row 0 gets 0x4d550001 and row 2 gets
                    // 0x4d550003. Reordering the table therefore changes the bytes of the files
                    // even when the music stays the same.
                    WriteOggVorbis(path.string(), left, right, MUSIC_RATE, MUSIC_QUALITY, MUSIC_SERIAL_BASE + i);
                }
                catch (const std::exception& failure)
                {
                    // An exception that leaves a thread's function ends the whole program, so its
                    // text is kept here and thrown again from the calling thread.
                    errors[i] = failure.what();
                }
            });
        }
        // Joining comes before the errors are read, so that every thread has finished writing its
        // entry, and before the vector is destroyed, as destroying a thread that is still joinable
        // ends the program.
        for (std::thread& thread : threads)
            thread.join();
        // Only one failure is reported when several pieces fail: the first by row, not the first
        // in time.
        for (const std::string& error : errors)
            if (!error.empty())
                throw GeneratorError(error);
    }
};

// Interface textures ----------------------------------------------------------------------------

class CInterfaceTextureGenerator : public CGenerator
{
public:
    const char* GetName() const override { return "interface"; }
    // Raise on every change of a sheet's layout or pictures.
    int GetVersion() const override { return 1; }

    std::vector<std::string> GetOutputs() const override
    {
        std::vector<std::string> outputs;
        for (const SheetLayout& layout : Layouts())
            outputs.push_back("textures/" + layout.fileName);
        outputs.push_back("textures/" + std::string(MAP_PICTURE));
        return outputs;
    }

    // Walks the same Layouts() as GetOutputs, so a sheet added there is both listed and drawn. The
    // map is no sheet and has its own line in each of the two methods.
    void Generate(const Options& options) const override
    {
        const fs::path folder = options.output / "textures";
        for (const SheetLayout& layout : Layouts())
            SavePicture(DrawSheet(layout), folder / layout.fileName);
        SavePicture(DrawMapPicture(), folder / MAP_PICTURE);
    }

private:
    static constexpr const char* MAP_PICTURE = "map.png";

    // Puts the mouse sheet after the control sheets. The list is built afresh on each call and
    // returned by value, so callers may loop over it directly.
    static std::vector<SheetLayout> Layouts()
    {
        std::vector<SheetLayout> layouts = ControlSheetLayouts();
        layouts.push_back(MouseSheetLayout());
        return layouts;
    }
};

// Particle and dirt textures --------------------------------------------------------------------

class CEffectTextureGenerator : public CGenerator
{
public:
    const char* GetName() const override { return "effects"; }
    // Raise on every change of a particle tile or of the dirt.
    int GetVersion() const override { return 3; }

    std::vector<std::string> GetOutputs() const override
    {
        std::vector<std::string> outputs;
        for (const SheetLayout& layout : EffectSheetLayouts())
            outputs.push_back("textures/" + layout.fileName);
        // Dirt numbers start at 0, unlike those of the sounds: a count of 4 would give the numbers
        // 0 to 3. Generate runs over the same range.
        for (int number = 0; number < DIRT_COUNT; ++number)
            outputs.push_back("textures/" + DirtFileName(number));
        return outputs;
    }

    void Generate(const Options& options) const override
    {
        const fs::path folder = options.output / "textures";
        for (const SheetLayout& layout : EffectSheetLayouts())
            SavePicture(DrawSheet(layout), folder / layout.fileName);
        for (int number = 0; number < DIRT_COUNT; ++number)
            SavePicture(DrawDirt(number), folder / DirtFileName(number));
    }
};

// Test terrain -----------------------------------------------------------------------------------

class CTerrainGenerator : public CGenerator
{
public:
    const char* GetName() const override { return "terrain"; }
    // Raise on every change of the relief, the resources or the ground textures.
    int GetVersion() const override { return 1; }

    std::vector<std::string> GetOutputs() const override
    {
        std::vector<std::string> outputs = {std::string("textures/") + TEST_RELIEF_FILE,
                                            std::string("textures/") + TEST_RESOURCE_FILE};
        for (int number = 0; number < TEST_GROUND_COUNT; ++number)
            outputs.push_back("textures/" + TestGroundFileName(number));
        return outputs;
    }

    // Writes the two single pictures and then the numbered grounds. The file name constants and
    // TestGroundFileName are shared with GetOutputs, which keeps the list and the written files in
    // step.
    void Generate(const Options& options) const override
    {
        const fs::path folder = options.output / "textures";
        SavePicture(DrawTestRelief(), folder / TEST_RELIEF_FILE);
        SavePicture(DrawTestResources(), folder / TEST_RESOURCE_FILE);
        for (int number = 0; number < TEST_GROUND_COUNT; ++number)
            SavePicture(DrawTestGround(number), folder / TestGroundFileName(number));
    }
};

// Test models ------------------------------------------------------------------------------------

class CTestModelGenerator : public CGenerator
{
public:
    const char* GetName() const override { return "testmodels"; }
    // Raise on every change of a solid or of a test model.
    int GetVersion() const override { return 1; }

    // This generator writes to two folders, so each name carries its own folder, and Generate has
    // to pair each file with the same one.
    std::vector<std::string> GetOutputs() const override
    {
        return {std::string("models/") + TEST_CUBE_FILE, std::string("models/") + BENCH_MODEL_FILE,
                std::string("textures/") + TEST_MODEL_TEXTURE};
    }

    void Generate(const Options& options) const override
    {
        WriteModelFile(BuildTestCube(), options.output / "models" / TEST_CUBE_FILE);
        WriteModelFile(BuildBenchModel(), options.output / "models" / BENCH_MODEL_FILE);
        SavePicture(DrawTestModelTexture(), options.output / "textures" / TEST_MODEL_TEXTURE);
    }
};

} // namespace

// Builds the list in a fixed order and hands its ownership to the caller. The seven classes above
// are in an unnamed namespace, so a line here is the only way for other files to reach them; a new
// class has no effect until it is added.
std::vector<std::unique_ptr<CGenerator>> MakeGenerators()
{
    std::vector<std::unique_ptr<CGenerator>> generators;
    generators.push_back(std::make_unique<CFontGenerator>());
    generators.push_back(std::make_unique<CSoundGenerator>());
    generators.push_back(std::make_unique<CMusicGenerator>());
    generators.push_back(std::make_unique<CInterfaceTextureGenerator>());
    generators.push_back(std::make_unique<CEffectTextureGenerator>());
    generators.push_back(std::make_unique<CTerrainGenerator>());
    generators.push_back(std::make_unique<CTestModelGenerator>());
    generators.push_back(MakeWorldGenerator());
    generators.push_back(MakeSatelliteMapGenerator());
    generators.push_back(MakeBackgroundGenerator());
    generators.push_back(MakeSpaceSkyGenerator());
    generators.push_back(MakeSplashGenerator());
    generators.push_back(MakeFixedTextureGenerator());
    generators.push_back(MakeBuildingModelGenerator());
    generators.push_back(MakeItemModelGenerator());
    generators.push_back(MakePlantModelGenerator());
    generators.push_back(MakeBarrierFlagModelGenerator());
    generators.push_back(MakeRuinModelGenerator());
    generators.push_back(MakeDecorationModelGenerator());
    // The last four sets share one class and differ in their arguments. The build and texture
    // functions are passed as functions, not called here.
    generators.push_back(std::make_unique<CModelSetGenerator>("robots", 2, BuildRobotModels, RobotTextures));
    generators.push_back(std::make_unique<CModelSetGenerator>("vehicles", 3, BuildVehicleModels, VehicleTextures));
    generators.push_back(std::make_unique<CModelSetGenerator>("creatures", 2, BuildCreatureModels, CreatureTextures));
    generators.push_back(std::make_unique<CModelSetGenerator>("humans", 2, BuildHumanModels, HumanTextures));
    return generators;
}

} // namespace DataGen
