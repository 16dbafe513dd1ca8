// The saved games' tests: a player of the test's own, missions read as the game reads them,
// saves written into folders of the test and loaded back as the menus load them, and the run
// file taken apart into its records.
#pragma once

#include "scene_fixture.h"

#include "app/temp_dir.h"
#include "common/atomicfile.h"
#include "common/atomicfolder.h"
#include "object/brain.h"

#include <cstdint>
#include <cstdlib>
#include <map>

class SaveGameTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        const char* previous = std::getenv("XDG_DATA_HOME");
        m_hadDataHome = previous != nullptr;
        if (m_hadDataHome)
            m_previousDataHome = previous;
        home = UniqueTempDir("savegame");
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        // The menus take the savegame folder when they are made.
        f.main.reset();
        f.CreateMissionController();
        player = home / "morvane" / "savegame" / "Ann";
        boost::filesystem::create_directories(player);
        f.main->SetGamerName("Ann");
        saves = home / "saves";
    }

    void TearDown() override
    {
        CAtomicFile::SetFailingStep(CAtomicFile::STEP_NONE);
        CAtomicFolder::SetFailingStep(CAtomicFolder::STEP_NONE);
        SceneTest::TearDown();
        if (m_hadDataHome)
            setenv("XDG_DATA_HOME", m_previousDataHome.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        boost::filesystem::remove_all(home);
    }

    boost::filesystem::path Folder(const std::string& save) { return saves / save; }

    //! Saves the running game into the folder \a save, made first as the save page makes it
    bool Save(const std::string& save, const char* title = "Ann's game")
    {
        boost::filesystem::create_directories(Folder(save));
        return f.main->IOWriteScene((Folder(save) / "data.sav").string().c_str(),
                                    (Folder(save) / "tesk.run").string().c_str(), title);
    }

    //! Leaves the world and loads the save \a save into the mission train 101, as the menus do;
    //! the log it left
    std::string Load(const std::string& save)
    {
        f.main->DeleteAllObjects();
        f.main->GetMainDialog()->SetSceneRead((Folder(save) / "data.sav").string().c_str());
        f.main->GetMainDialog()->SetStackRead((Folder(save) / "tesk.run").string().c_str());
        return ReadScene();
    }

    static std::string Bytes(const boost::filesystem::path& path)
    {
        std::ifstream in(path.string(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static void WriteBytes(const boost::filesystem::path& path, const std::string& bytes)
    {
        std::ofstream(path.string(), std::ios::binary | std::ios::trunc) << bytes;
    }

    //! The names of the files of a folder, sorted
    static std::vector<std::string> Files(const boost::filesystem::path& folder)
    {
        std::vector<std::string> names;
        boost::system::error_code error;
        for (boost::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
            names.push_back(it->path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static int32_t Long(const std::string& bytes, std::size_t at)
    {
        uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return static_cast<int32_t>(value);
    }

    static std::string LongBytes(int32_t value)
    {
        std::string bytes;
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>(static_cast<uint32_t>(value) >> (8 * i) & 0xFF);
        return bytes;
    }

    //! The records of a framed run file by save number, and what follows them (the classes'
    //! static fields)
    struct RunFile
    {
        int32_t version = 0;
        std::map<int32_t, std::string> records;
        std::string statics;
    };
    static RunFile Records(const std::string& bytes)
    {
        RunFile file;
        EXPECT_EQ(Long(bytes, 0), 2) << "framed";
        file.version = Long(bytes, 4);
        std::size_t at = 8;
        while (at + 4 <= bytes.size() && Long(bytes, at) != -1)
        {
            const int32_t length = Long(bytes, at + 4);
            file.records[Long(bytes, at)] = bytes.substr(at + 8, length);
            at += 8 + length;
        }
        file.statics = bytes.substr(at + 4);
        return file;
    }

    //! A run file of the given records and static fields
    static std::string RunFileBytes(int32_t version, const std::map<int32_t, std::string>& records,
                                    const std::string& statics)
    {
        std::string bytes = LongBytes(2) + LongBytes(version);
        for (const auto& record : records)
            bytes += LongBytes(record.first) + LongBytes(static_cast<int32_t>(record.second.size())) + record.second;
        return bytes + LongBytes(-1) + statics;
    }

    //! Frames of a robot's brain: its program's run steps
    static void Step(CObject* robot, int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            Event frame(EVENT_FRAME);
            frame.rTime = 0.02f;
            robot->GetBrain()->EventFrame(frame);
        }
    }

    //! The n-th registered object of a type, or null
    static CObject* Nth(ObjectType type, int n)
    {
        for (CObject* object : Objects())
        {
            if (object->GetType() == type && n-- == 0)
                return object;
        }
        return nullptr;
    }

    boost::filesystem::path home;
    boost::filesystem::path player;
    boost::filesystem::path saves;

private:
    std::string m_previousDataHome;
    bool m_hadDataHome = false;
};
