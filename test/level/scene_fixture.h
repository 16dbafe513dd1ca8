// The scene reader's tests: a scene file written into a data folder of the test, read by the
// controller as the game reads a mission, with the errors it logged taken apart.
#pragma once

#include "level/robotmain.h"

#include "common/instancemanager.h"
#include "common/restext.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "screen/maindialog.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

//! What a scene set that the controller keeps to itself
struct SceneReaderAccess
{
    explicit SceneReaderAccess(CRobotMain& main) : m(main) {}

    int EndTakeTotal() { return m.m_endTakeTotal; }
    const EndTakeRecord& EndTake(int i) { return m.m_endTake[i]; }
    float WinDelay() { return m.m_endTakeWinDelay; }
    float LostDelay() { return m.m_endTakeLostDelay; }
    int EndTakeResearch() { return m.m_endTakeResearch; }
    bool EndTakeNever() { return m.m_endTakeNever; }
    int AudioChangeTotal() { return m.m_audioChangeTotal; }
    const AudioChangeRecord& AudioChange(int i) { return m.m_audioChange[i]; }
    const std::string& MainMusic() { return m.m_audioTrack; }
    bool MainMusicRepeat() { return m.m_audioRepeat; }
    const std::string& SatcomMusic() { return m.m_satcomMusic; }
    const std::string& EditorMusic() { return m.m_editorMusic; }
    bool EditorMusicRepeat() { return m.m_editorMusicRepeat; }
    int EndingWin() { return m.m_endingWinRank; }
    int EndingLost() { return m.m_endingLostRank; }
    bool ImmediatSatcom() { return m.m_immediatSatcom; }
    bool LockedSatcom() { return m.m_lockedSatcom; }
    bool ShortCut() { return m.m_shortCut; }
    bool ShipExists() { return m.m_shipExists; }
    bool MapImage() { return m.m_mapImage; }
    const std::string& MapFilename() { return m.m_mapFilename; }
    Gfx::Color NewBotColor() { return m.GetNewColor(CRobotMain::COLOR_PAIR_VEHICLE); }
    Gfx::Color NewWaterColor() { return m.GetNewColor(CRobotMain::COLOR_PAIR_WATER); }
    float WaterShift() { return m.m_colorShiftWater; }

    CRobotMain& m;
};

class SceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitializeRestext();
        ASSERT_TRUE(f.Create());
        m_levels = f.AddDataFolder() / "levels";
        boost::filesystem::create_directories(m_levels);
        boost::filesystem::create_directories(m_levels.parent_path() / "ai");
        f.app.m_language = LANGUAGE_ENGLISH;
        g_unit = 4.0f;
    }

    void TearDown() override
    {
        f.main->DeleteAllObjects();
        f.app.m_sceneTest = false;
        g_unit = 4.0f;
    }

    //! The scene file of family \a base and \a rank
    void WriteScene(const std::string& text, const std::string& base = "train", int rank = 101)
    {
        std::ofstream(ScenePath(base, rank), std::ios::binary) << text;
    }

    //! A program file of the programs' data folder
    void WriteProgram(const std::string& name, const std::string& text)
    {
        std::ofstream((m_levels.parent_path() / "ai" / name).string(), std::ios::binary) << text;
    }

    //! Reads the scene \a base \a rank as the game does; the log it left
    std::string ReadScene(const std::string& base = "train", int rank = 101, bool soluce = false,
                          bool fixScene = false, bool resetObject = false)
    {
        f.LogText();
        f.main->GetMainDialog()->SetSceneName(base.c_str());
        f.main->GetMainDialog()->SetSceneRank(rank);
        f.main->CreateScene(soluce, fixScene, resetObject);
        return f.LogText();
    }

    //! Writes and reads a scene of family "train", rank 101
    std::string Read(const std::string& text)
    {
        WriteScene(text);
        return ReadScene();
    }

    //! The scene file's path as the errors name it
    std::string ScenePath(const std::string& base = "train", int rank = 101)
    {
        char name[40];
        std::snprintf(name, sizeof(name), "%.19s%.3d.txt", base.c_str(), rank);
        return (m_levels / name).string();
    }

    //! The syntax errors of a log: "line N: message" each, in order
    static std::vector<std::string> SyntaxErrors(const std::string& log)
    {
        std::vector<std::string> errors;
        std::istringstream lines(log);
        const std::string mark = "[ERROR]: Syntax error in file '";
        for (std::string line; std::getline(lines, line);)
        {
            if (line.compare(0, mark.size(), mark) != 0)
                continue;
            const std::size_t place = line.find("' (line ");
            const std::size_t end = line.find("): ", place);
            if (place == std::string::npos || end == std::string::npos)
                continue;
            errors.push_back("line " + line.substr(place + 8, end - place - 8) + ": " + line.substr(end + 3));
        }
        return errors;
    }

    //! Every registered object, in registry order
    static std::vector<CObject*> Objects()
    {
        std::vector<CObject*> objects;
        CInstanceManager* instances = CInstanceManager::GetInstancePointer();
        for (int i = 0;; ++i)
        {
            auto* object = static_cast<CObject*>(instances->SearchInstance(CLASS_OBJECT, i));
            if (object == nullptr)
                break;
            objects.push_back(object);
        }
        return objects;
    }

    //! The first object of the type, or null
    static CObject* Find(ObjectType type)
    {
        for (CObject* object : Objects())
        {
            if (object->GetType() == type)
                return object;
        }
        return nullptr;
    }

    RecordingEngine f;
    SceneReaderAccess scene{ *f.main };

private:
    boost::filesystem::path m_levels;
};
