// The generators of the data set: fonts, sound effects and music, and what each one writes.
#include "generator.h"

#include "audiofile.h"
#include "fonts.h"
#include "music.h"
#include "sounds.h"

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
    int GetVersion() const override { return 1; }

    std::vector<std::string> GetOutputs() const override
    {
        std::vector<std::string> outputs;
        for (const FontFile& font : FONT_FILES)
            outputs.push_back(std::string("fonts/") + font.gameName);
        return outputs;
    }

    std::string DescribeInputs(const Options& options) const override
    {
        std::ostringstream text;
        for (const FontFile& font : FONT_FILES)
        {
            const fs::path path = options.fontFolder / font.debianName;
            boost::system::error_code error;
            const auto size = fs::file_size(path, error);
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

    std::vector<std::string> GetOutputs() const override
    {
        std::vector<std::string> outputs;
        for (int number = 1; number <= SOUND_COUNT; ++number)
            outputs.push_back("sounds/" + SoundFileName(number));
        return outputs;
    }

    void Generate(const Options& options) const override
    {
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

    void Generate(const Options& options) const override
    {
        // The pieces are independent, so each is synthesised on a thread of its own (the encoder
        // then takes them one at a time).
        std::string errors[MUSIC_COUNT];
        std::vector<std::thread> threads;
        for (int i = 0; i < MUSIC_COUNT; ++i)
        {
            threads.emplace_back([&options, &errors, i]() {
                try
                {
                    const MusicPiece& piece = GetMusicPieces()[i];
                    Samples left, right;
                    RenderMusic(piece, left, right);
                    const fs::path path = options.output / "music" / piece.fileName;
                    WriteOggVorbis(path.string(), left, right, MUSIC_RATE, MUSIC_QUALITY, MUSIC_SERIAL_BASE + i);
                }
                catch (const std::exception& failure)
                {
                    errors[i] = failure.what();
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        for (const std::string& error : errors)
            if (!error.empty())
                throw GeneratorError(error);
    }
};

} // namespace

std::vector<std::unique_ptr<CGenerator>> MakeGenerators()
{
    std::vector<std::unique_ptr<CGenerator>> generators;
    generators.push_back(std::make_unique<CFontGenerator>());
    generators.push_back(std::make_unique<CSoundGenerator>());
    generators.push_back(std::make_unique<CMusicGenerator>());
    return generators;
}

} // namespace DataGen
