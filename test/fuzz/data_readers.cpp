// The data readers driven by arbitrary bytes: models in their three formats, pictures from
// memory, terrain reliefs and resources, the settings file, scene files and saved games.
#include "data_readers.h"

#include "app/app.h"
#include "app/gamedata.h"
#include "app/system_linux.h"
#include "common/image.h"
#include "common/instancemanager.h"
#include "common/logger.h"
#include "common/profile.h"
#include "graphics/core/recording_device.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/modelfile.h"
#include "graphics/engine/terrain.h"
#include "screen/gamerperso.h"
#include "screen/gamerprogress.h"
#include "screen/scenetext.h"
#include "level/robotmain.h"
#include "object/brain.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "screen/maindialog.h"

#include "datagen/fonts.h"

#include <SDL/SDL_image.h>
#include <boost/filesystem.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace fs = boost::filesystem;

namespace DataFuzz
{

namespace
{

// What the readers fetch, made once per process in the order the program makes it.
struct Services
{
    CLogger logger;
    CSystemUtilsLinux system;
    std::unique_ptr<CApplication> app;       // creates the settings, data directories and registries
    std::unique_ptr<Gfx::CRecordingDevice> device;
    std::unique_ptr<Gfx::CEngine> engine;    // the terrain fetches it; created for the scenes only
    std::unique_ptr<CRobotMain> main;        // the scenes' reader, made at the first scene
    fs::path root;                           // private folder: data directory and settings
    std::string logPath;                     // where the log goes; empty for nowhere
    bool inputPrograms = false;              // the saved game's input folder holds programs
    bool inputRun = false;                   // and a run file
};

Services* g_services = nullptr;

//! The services live until the process ends (the readers' singletons outlive any one input), so
//! their private folder goes at the exit, never left behind in the temporary directory.
void RemovePrivateFolder()
{
    if (g_services == nullptr)
        return;
    boost::system::error_code error;
    fs::remove_all(g_services->root, error);
}

//! Where the private folder goes: memory when the system offers it, since every saved game is
//! synced to its disk and a fuzz run saves thousands a minute; else the temporary directory
fs::path PrivateFolderParent()
{
    const fs::path memory("/dev/shm");
    boost::system::error_code error;
    if (fs::is_directory(memory, error) && access(memory.c_str(), W_OK) == 0)
        return memory;
    return fs::temp_directory_path();
}

// The terrain's pictures are read from the textures folder under this name.
const char* const TERRAIN_PICTURE = "fuzz-terrain.png";
// The scene read is this mission's file of the levels folder.
const char* const SCENE_BASE = "train";
const int SCENE_RANK = 101;
const char* const SCENE_FILE = "train101.txt";
// An empty mission of the same family, which every input's world is left for
const int EMPTY_RANK = 100;
const char* const EMPTY_FILE = "train100.txt";

//! Writes the bytes without a stream: a saved game's input writes some twenty files, and a
//! stream's buffers and locale under the sanitizers cost more than the writing
void WriteFile(const fs::path& path, const uint8_t* data, size_t size)
{
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0)
        return;
    for (size_t done = 0; done < size;)
    {
        const ssize_t written = write(file, data + done, size - done);
        if (written <= 0)
            break;
        done += static_cast<size_t>(written);
    }
    close(file);
}

bool RunModel(const uint8_t* data, size_t size)
{
    if (size < 1)
        return false;
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    Gfx::CModelFile model;
    bool read = false;
    switch (data[0] % 3)
    {
        case 0: read = model.ReadModel(stream); break;
        case 1: read = model.ReadBinaryModel(stream); break;
        case 2: read = model.ReadTextModel(stream); break;
    }
    if (!read)
        return false;  // the triangles before a broken record may stay: the callers drop the model
    // A model that was read converts to the game format and reads back whole: the converter and
    // the game rely on it.
    std::stringstream converted;
    DATA_FUZZ_CHECK(model.GetTriangleCount() == 0 || model.WriteModel(converted));
    if (model.GetTriangleCount() == 0)
        return true;
    Gfx::CModelFile again;
    DATA_FUZZ_CHECK(again.ReadModel(converted));
    DATA_FUZZ_CHECK(again.GetTriangleCount() == model.GetTriangleCount());
    return true;
}

bool RunImage(const uint8_t* data, size_t size)
{
    CImage image;
    if (!image.LoadFromMemory(data, size))
    {
        DATA_FUZZ_CHECK(image.IsEmpty());
        DATA_FUZZ_CHECK(!image.GetError().empty());
        return false;
    }
    // What the engine does with a texture: the 32-bit layout, power-of-two sides
    Math::IntPoint pictureSize = image.GetSize();
    DATA_FUZZ_CHECK(pictureSize.x > 0 && pictureSize.y > 0);
    image.GetPixelInt(Math::IntPoint(pictureSize.x - 1, pictureSize.y - 1));
    image.ConvertToRGBA();
    image.PadToNearestPowerOfTwo();
    return true;
}

bool RunTerrain(const uint8_t* data, size_t size)
{
    WriteFile(g_services->root / "data" / "textures" / TERRAIN_PICTURE, data, size);
    Gfx::CTerrain terrain;
    // A small terrain (2 tiles of 8 bricks: 17 x 17 pictures), so most pictures have the size
    DATA_FUZZ_CHECK(terrain.Generate(2, 3, 10.0f, 1.0f, 1, 1));
    const bool relief = terrain.LoadRelief(TERRAIN_PICTURE, 1.0f, true);
    if (relief)
        DATA_FUZZ_CHECK(std::isfinite(terrain.GetFloorLevel(Math::Vector(3.0f, 0.0f, -4.0f), true, false)));
    if (terrain.LoadResources(TERRAIN_PICTURE))
    {
        int resource = terrain.GetResource(Math::Vector(3.0f, 0.0f, -4.0f));
        DATA_FUZZ_CHECK(resource >= 0 && resource <= 7);
    }
    return relief;
}

//! The engine with its companions and the mission controller, as the game has them when it
//! reads a scene; the engine's text needs the game's fonts, taken from the system's
CRobotMain* SceneController()
{
    if (g_services->main != nullptr)
        return g_services->main.get();
    const fs::path fonts = g_services->root / "data" / "fonts";
    fs::create_directories(fonts);
    // Linked, not copied: the folder lies in memory, and a run the fuzzer kills leaves it.
    for (const DataGen::FontFile& font : DataGen::FONT_FILES)
    {
        boost::system::error_code error;
        fs::create_symlink(fs::path(DataGen::DEFAULT_FONT_FOLDER) / font.debianName, fonts / font.gameName, error);
    }
    fs::create_directories(g_services->root / "data" / "levels");
    WriteFile(g_services->root / "data" / "levels" / EMPTY_FILE, nullptr, 0);
    g_services->device->Create();
    if (!g_services->engine->Create())
        Fail(__FILE__, __LINE__, "the engine of the scenes cannot be created (fonts-dejavu-core missing?)");
    g_services->main.reset(new CRobotMain(g_services->app.get(), false));
    return g_services->main.get();
}

bool RunScene(const uint8_t* data, size_t size)
{
    CRobotMain* main = SceneController();
    fs::create_directories(g_services->root / "data" / "levels");
    WriteFile(g_services->root / "data" / "levels" / SCENE_FILE, data, size);
    main->GetMainDialog()->SetSceneName(SCENE_BASE);
    main->GetMainDialog()->SetSceneRank(SCENE_RANK);

    // As the game starts the mission, then as a program's end restarts it. The world must be
    // one the game can go on with: a unit scale that is a size, objects at places that are
    // numbers.
    main->ChangePhase(PHASE_SIMULATION);
    const bool read = main->IsSceneFileRead();
    for (int pass = 0; pass < 2; ++pass)
    {
        DATA_FUZZ_CHECK(GetUnitScale() == g_unit);
        for (int i = 0;; ++i)
        {
            auto* object = static_cast<CObject*>(CInstanceManager::GetInstancePointer()->SearchInstance(CLASS_OBJECT, i));
            if (object == nullptr)
                break;
            const Math::Vector pos = object->GetPosition(0);
            DATA_FUZZ_CHECK(std::isfinite(pos.x) && std::isfinite(pos.y) && std::isfinite(pos.z));
        }
        if (pass == 0)
            main->ResetCreate();
    }
    // The world is left before the input ends, as for the next mission: the fuzzer takes the
    // memory an input made and did not free for a possible leak, and runs every input again
    // that left a bigger world than the one it found.
    main->GetMainDialog()->SetSceneRank(EMPTY_RANK);
    main->ChangePhase(PHASE_SIMULATION);
    return read;
}

// A saved game is loaded into the mission train101 of this text: the save makes the objects.
const char* const SAVE_MISSION = "MissionFile version=2\nBeginObject\n";
// Robots that find the input's program beside the save: as many as a small save holds
const int SAVE_PROGRAMS = 16;
// Frames of the loaded robots' brains: the restored programs take steps from their saved points
const int SAVE_FRAMES = 3;
// The seeds' missions run their programs this many frames before they are saved.
const int SEED_FRAMES = 5;

//! The registered objects, in registry order
std::vector<CObject*> RegisteredObjects()
{
    std::vector<CObject*> objects;
    for (int i = 0;; ++i)
    {
        auto* object = static_cast<CObject*>(CInstanceManager::GetInstancePointer()->SearchInstance(CLASS_OBJECT, i));
        if (object == nullptr)
            return objects;
        objects.push_back(object);
    }
}

void StepBrains(int frames)
{
    Event frame(EVENT_FRAME);
    frame.rTime = 0.02f;
    for (int i = 0; i < frames; ++i)
    {
        for (CObject* object : RegisteredObjects())
        {
            if (object->GetBrain() != nullptr)
                object->GetBrain()->EventFrame(frame);
        }
    }
}

fs::path SaveFolder(const char* name)
{
    return g_services->root / "saves" / name;
}

//! Loads the save of \a folder as the menus do: the mission's reader makes the save's objects.
//! The world is left and the scene read again without a change of phase, whose clearing of the
//! engine would take most of each input's time.
void LoadSave(CRobotMain* main, const fs::path& folder)
{
    fs::create_directories(g_services->root / "data" / "levels");
    const std::string mission = SAVE_MISSION;
    WriteFile(g_services->root / "data" / "levels" / SCENE_FILE, reinterpret_cast<const uint8_t*>(mission.data()),
              mission.size());
    main->GetMainDialog()->SetSceneName(SCENE_BASE);
    main->GetMainDialog()->SetSceneRank(SCENE_RANK);
    main->GetMainDialog()->SetSceneRead((folder / "data.sav").string().c_str());
    main->GetMainDialog()->SetStackRead((folder / "tesk.run").string().c_str());
    main->DeleteAllObjects();
    main->CreateScene(false, false, false);
}

bool SaveInto(CRobotMain* main, const fs::path& folder)
{
    fs::create_directories(folder);
    return main->IOWriteScene((folder / "data.sav").string().c_str(), (folder / "tesk.run").string().c_str(),
                              "fuzz");
}

std::string ReadBytes(const fs::path& path)
{
    std::string bytes;
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return bytes;
    char buffer[4096];
    for (ssize_t count; (count = read(file, buffer, sizeof(buffer))) > 0;)
        bytes.append(buffer, static_cast<size_t>(count));
    close(file);
    return bytes;
}

//! The files of a save folder, by name, with their bytes
std::map<std::string, std::string> FolderFiles(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    boost::system::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        files[it->path().filename().string()] = ReadBytes(it->path());
    return files;
}

bool RunSaveGame(const uint8_t* data, size_t size)
{
    CRobotMain* main = SceneController();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t textEnd = std::min(input.find('\0'), input.size());
    const std::size_t programEnd = std::min(input.find('\0', std::min(textEnd + 1, input.size())), input.size());
    // The folder holds only the files the input gives: each is written, and one that an earlier
    // input gave and this one does not is removed (the folder is not emptied and made again,
    // which listed, removed and made twenty files and the folder for every input).
    const fs::path folder = SaveFolder("input");
    fs::create_directories(folder);
    WriteFile(folder / "data.sav", data, textEnd);
    const bool programs = programEnd > textEnd + 1;
    if (programs || g_services->inputPrograms)
    {
        for (int n = 0; n < SAVE_PROGRAMS; ++n)
        {
            char name[20];
            std::snprintf(name, sizeof(name), "prog%.3d0.txt", n);
            if (programs)
                WriteFile(folder / name, data + textEnd + 1, programEnd - textEnd - 1);
            else
                unlink((folder / name).c_str());
        }
    }
    g_services->inputPrograms = programs;
    const bool run = programEnd < size;
    if (run)
        WriteFile(folder / "tesk.run", data + programEnd + 1, size - programEnd - 1);
    else if (g_services->inputRun)
        unlink((folder / "tesk.run").c_str());
    g_services->inputRun = run;

    LoadSave(main, folder);
    // Every object has an id of its own that the counter has passed, at a place that is a number.
    const std::vector<CObject*> objects = RegisteredObjects();
    for (CObject* object : objects)
    {
        const Math::Vector pos = object->GetPosition(0);
        DATA_FUZZ_CHECK(std::isfinite(pos.x) && std::isfinite(pos.y) && std::isfinite(pos.z));
        DATA_FUZZ_CHECK(object->GetID() > 0 && object->GetID() <= g_id);
        DATA_FUZZ_CHECK(CObjectManager::GetInstancePointer()->SearchInstance(object->GetID()) == object);
    }

    // The first save is what the game keeps of the input (numbers of two decimals, a part at
    // no offset not written, so the part's own place comes back); from then on every load and
    // save gives the same files: a save that changes at each load loses a little of the
    // player's world each time.
    // A second save whose files are the first's byte for byte already is that point: loading
    // it again would read the very files the second load read, so the third round runs only
    // where the second save moved (most inputs stop one round earlier, a third of their time).
    DATA_FUZZ_CHECK(SaveInto(main, SaveFolder("first")));
    LoadSave(main, SaveFolder("first"));
    DATA_FUZZ_CHECK(SaveInto(main, SaveFolder("second")));
    if (FolderFiles(SaveFolder("first")) != FolderFiles(SaveFolder("second")))
    {
        LoadSave(main, SaveFolder("second"));
        DATA_FUZZ_CHECK(SaveInto(main, SaveFolder("third")));
        DATA_FUZZ_CHECK(ReadBytes(SaveFolder("second") / "data.sav") == ReadBytes(SaveFolder("third") / "data.sav"));
        DATA_FUZZ_CHECK(ReadBytes(SaveFolder("second") / "tesk.run") == ReadBytes(SaveFolder("third") / "tesk.run"));
    }

    StepBrains(SAVE_FRAMES);
    // The world is left before the input ends (see RunScene).
    main->DeleteAllObjects();
    return !objects.empty();
}

bool RunProfile(const uint8_t* data, size_t size)
{
    const fs::path file = g_services->root / "config" / "morvane" / "morvane.ini";
    WriteFile(file, data, size);
    CProfile* profile = GetProfile();
    if (!profile->InitCurrentDirectory())
        return false;
    // Whatever was read is written back and must read again: a settings file the game wrote
    // itself and then refuses loses every setting at the next start.
    std::string value;
    profile->GetLocalProfileString("Gamer", "LastName", value);
    profile->GetLocalProfileSection("Setup", "Key");
    DATA_FUZZ_CHECK(profile->SetLocalProfileString("Fuzz", "Written", "1"));
    DATA_FUZZ_CHECK(profile->SaveCurrentDirectory());
    DATA_FUZZ_CHECK(profile->InitCurrentDirectory());
    std::string written;
    DATA_FUZZ_CHECK(profile->GetLocalProfileString("Fuzz", "Written", written) && written == "1");
    return true;
}

//! The bytes as a file read from its start, without touching the disk
std::unique_ptr<std::FILE, int (*)(std::FILE*)> MemoryFile(const uint8_t* data, size_t size)
{
    // fmemopen takes no empty buffer: an empty file is one byte's buffer read for no byte
    static const uint8_t nothing = 0;
    std::FILE* file = size == 0 ? fmemopen(const_cast<uint8_t*>(&nothing), 1, "r")
                                : fmemopen(const_cast<uint8_t*>(data), size, "r");
    if (file != nullptr && size == 0)
        std::fseek(file, 0, SEEK_END);
    return std::unique_ptr<std::FILE, int (*)(std::FILE*)>(file, &std::fclose);
}

bool RunProgress(const uint8_t* data, size_t size)
{
    auto file = MemoryFile(data, size);
    DATA_FUZZ_CHECK(file != nullptr);
    Ui::GamerProgress progress;
    Ui::ReadGamerProgressFile(file.get(), progress);
    // What the lists index and count with stays in range, and what is written reads back.
    DATA_FUZZ_CHECK(progress.chapter >= 0 && progress.scene >= 0);
    for (const Ui::ProgressRecord& record : progress.records)
        DATA_FUZZ_CHECK(record.numTry >= 0 && record.numTry <= Ui::PROGRESS_MAX_TRIES);
    const std::string written = Ui::FormatGamerProgress(progress);
    auto again = MemoryFile(reinterpret_cast<const uint8_t*>(written.data()), written.size());
    Ui::GamerProgress read;
    Ui::ReadGamerProgressFile(again.get(), read);
    DATA_FUZZ_CHECK(Ui::FormatGamerProgress(read) == written);
    return true;
}

bool RunPerso(const uint8_t* data, size_t size)
{
    auto file = MemoryFile(data, size);
    DATA_FUZZ_CHECK(file != nullptr);
    Ui::GamerPerso perso;
    Ui::DefaultPerso(perso);
    Ui::ReadGamerPersoFile(file.get(), perso);
    // The models named exist and the colours paint: the astronaut is built from them.
    DATA_FUZZ_CHECK(perso.face == Ui::ClampPersoFace(perso.face));
    DATA_FUZZ_CHECK(perso.glasses == Ui::ClampPersoGlasses(perso.glasses));
    for (const Gfx::Color* color : { &perso.colorHair, &perso.colorCombi, &perso.colorBand })
    {
        for (int c = 0; c < 4; ++c)
            DATA_FUZZ_CHECK(color->Array()[c] >= 0.0f && color->Array()[c] <= 1.0f);
    }
    const std::string written = Ui::FormatGamerPerso(perso);
    auto again = MemoryFile(reinterpret_cast<const uint8_t*>(written.data()), written.size());
    Ui::GamerPerso read;
    Ui::ReadGamerPersoFile(again.get(), read);
    DATA_FUZZ_CHECK(Ui::FormatGamerPerso(read) == written);
    return true;
}

bool RunSaveTitle(const uint8_t* data, size_t size)
{
    auto file = MemoryFile(data, size);
    DATA_FUZZ_CHECK(file != nullptr);
    const std::string title = Ui::ReadSaveTitle(file.get());
    // One line's text at most, for one line of the save list
    DATA_FUZZ_CHECK(title.size() < static_cast<size_t>(Ui::SCENE_LINE_LENGTH));
    DATA_FUZZ_CHECK(title.find('\n') == std::string::npos);
    return !title.empty();
}

} // namespace

const char* ReaderName(Reader reader)
{
    switch (reader)
    {
        case Reader::Model: return "model";
        case Reader::Image: return "image";
        case Reader::Terrain: return "terrain";
        case Reader::Profile: return "profile";
        case Reader::Progress: return "progress";
        case Reader::Perso: return "perso";
        case Reader::SaveTitle: return "savetitle";
        case Reader::Scene: return "scene";
        case Reader::SaveGame: return "savegame";
    }
    return "";
}

void SetUp(const std::string& logPath)
{
    if (g_services != nullptr)
        return;
    g_services = new Services();
    g_services->root = PrivateFolderParent() / fs::unique_path("morvane-data-fuzz-%%%%-%%%%");
    fs::create_directories(g_services->root / "data" / "textures");
    fs::create_directories(g_services->root / "config" / "morvane");
    std::atexit(RemovePrivateFolder);
    setenv("XDG_CONFIG_HOME", (g_services->root / "config").c_str(), 1);
    g_services->logPath = logPath;
    if (logPath.empty())
        g_services->logger.SetLogLevel(LOG_NONE);
    else
        g_services->logger.SetOutputFile(logPath);

    g_services->app.reset(new CApplication());
    GetGameData()->SetDataDir((g_services->root / "data").string());
    g_services->device.reset(new Gfx::CRecordingDevice(Math::IntPoint(800, 600)));
    // Nothing reads the device's records back: kept, they would grow with every input.
    g_services->device->SetKeepRecords(false);
    g_services->engine.reset(new Gfx::CEngine(g_services->app.get()));
    g_services->engine->SetDevice(g_services->device.get());
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

std::string TakeLog()
{
    if (g_services == nullptr || g_services->logPath.empty())
        return std::string();
    g_services->logger.Close();
    std::ifstream in(g_services->logPath);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::ofstream(g_services->logPath, std::ios::trunc).close();
    g_services->logger.SetOutputFile(g_services->logPath);
    return text.str();
}

bool Run(Reader reader, const uint8_t* data, size_t size)
{
    SetUp();
    switch (reader)
    {
        case Reader::Model: return RunModel(data, size);
        case Reader::Image: return RunImage(data, size);
        case Reader::Terrain: return RunTerrain(data, size);
        case Reader::Profile: return RunProfile(data, size);
        case Reader::Progress: return RunProgress(data, size);
        case Reader::Perso: return RunPerso(data, size);
        case Reader::SaveTitle: return RunSaveTitle(data, size);
        case Reader::Scene: return RunScene(data, size);
        case Reader::SaveGame: return RunSaveGame(data, size);
    }
    return false;
}

std::string PackSaveGame(const std::string& text, const std::string& program, const std::string& run)
{
    return text + '\0' + program + '\0' + run;
}

namespace
{

// A class with a static field and a program that counts with it, cargo, a cell, a controller
// and a building; a lone robot whose loop keeps an integer and a float; objects without programs
const char* const SEED_PROGRAM = "public class Tally\n{\n    static int total = 0;\n"
                                 "    void Add()\n    {\n        total = total + 1;\n    }\n}\n\n"
                                 "extern void object::Count()\n{\n    Tally tally = new Tally();\n    int n = 0;\n"
                                 "    float f = 0.5;\n    while (true)\n    {\n        n = n + 1;\n"
                                 "        f = f * 2;\n        tally.Add();\n    }\n}\n";
const char* const SEED_MISSIONS[][2] = {
    { "mission.sav",
      "MissionFile version=2\nTerrainBlitz sleep=20 delay=3 magnetic=40\nDoneResearch type=TRACKER\nBeginObject\n"
      "CreateObject type=Me pos=0;0\nCreateObject type=TrackedShooter pos=-5;0 script1=\"count.txt\" run=1\n"
      "CreateObject type=WheeledGrabber pos=5;0 script1=\"count.txt\" run=1\n"
      "CreateObject type=Derrick pos=20;20\nCreateObject type=Titanium pos=30;10\n"
      "MissionController script=\"count.txt\"\n" },
    { "robot.sav", "MissionFile version=2\nBeginObject\nCreateObject type=WheeledSniffer pos=1;1 script1=\"count.txt\" run=1\n" },
    // Without a program: a save of objects alone, which loads in a few milliseconds
    { "items.sav", "MissionFile version=2\nBeginObject\nCreateObject type=WheeledGrabber pos=1;1\n"
                   "CreateObject type=Titanium pos=3;3\nCreateObject type=PowerCell pos=4;4 power=0.5\n" },
};

} // namespace

int WriteSaveGameSeeds(const std::string& folder)
{
    SetUp();
    CRobotMain* main = SceneController();
    fs::create_directories(g_services->root / "data" / "levels");
    fs::create_directories(g_services->root / "data" / "ai");
    std::ofstream((g_services->root / "data" / "ai" / "count.txt").string(), std::ios::binary) << SEED_PROGRAM;
    int written = 0;
    for (const auto& seed : SEED_MISSIONS)
    {
        const std::string mission = seed[1];
        WriteFile(g_services->root / "data" / "levels" / SCENE_FILE, reinterpret_cast<const uint8_t*>(mission.data()),
                  mission.size());
        main->GetMainDialog()->SetSceneName(SCENE_BASE);
        main->GetMainDialog()->SetSceneRank(SCENE_RANK);
        main->ChangePhase(PHASE_SIMULATION);
        StepBrains(SEED_FRAMES);
        const fs::path save = SaveFolder("seed");
        if (!SaveInto(main, save))
            continue;
        std::ofstream((fs::path(folder) / seed[0]).string(), std::ios::binary)
            << PackSaveGame(ReadBytes(save / "data.sav"), ReadBytes(save / "prog0000.txt").empty()
                                                             ? ReadBytes(save / "prog0010.txt")
                                                             : ReadBytes(save / "prog0000.txt"),
                            ReadBytes(save / "tesk.run"));
        ++written;
    }
    return written;
}

void Fail(const char* file, int line, const char* condition)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    std::abort();
}

} // namespace DataFuzz
