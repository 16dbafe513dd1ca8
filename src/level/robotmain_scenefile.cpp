// The mission controller: the scene reader's frame (the file, its lines, the modes of a reading,
// what is reset before and done after) and the commands of the mission's texts, files, music
// and settings. The world's commands are in robotmain_sceneworld.cpp, the objects', goals' and
// rules' in robotmain_sceneobject.cpp.
#include "level/robotmain.h"
#include "level/scenereading.h"

#include "app/app.h"
#include "app/gamedata.h"
#include "common/event.h"
#include "common/logger.h"
#include "common/restext.h"
#include "common/stringutils.h"
#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/terrain.h"
#include "level/linereader.h"
#include "level/sceneline.h"
#include "level/scenenames.h"
#include "object/object.h"
#include "script/programfile.h"
#include "screen/displaytext.h"
#include "screen/maindialog.h"
#include "screen/mainmap.h"
#include "screen/mainshort.h"
#include "sound/sound.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

namespace
{

//! Bytes of a scene line read at once, its end included: a longer line comes in pieces, as
//! players' files were written for
const int SCENE_LINE_SIZE = 500;
//! The unit scale of a scene that names none
const float DEFAULT_UNIT = 4.0f;
//! The interface text that names a new program ("New")
const int TEXT_NEW_PROGRAM = 20;
//! Buildings the free game does not take over from the missions: those that research
const int FREE_BUILD_REMOVED = BUILD_RESEARCH | BUILD_LABO;
//! What the free game always lets the player build
const int FREE_BUILD_ADDED = BUILD_FACTORY | BUILD_GFLAT | BUILD_FLAG;

//! The command is another language's line: \a prefix followed by one capital letter
bool IsLanguageLine(const std::string& command, const char* prefix)
{
    const std::size_t length = std::strlen(prefix);
    return command.size() == length + 1 && command.compare(0, length, prefix) == 0 &&
           command[length] >= 'A' && command[length] <= 'Z';
}

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

} // namespace

void SceneReading::Error(const char* format, ...) const
{
    char message[SCENE_LINE_SIZE + 200];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof(message), format, args);
    va_end(args);
    const std::size_t length = std::strlen(message);
    const char* end = length > 0 && message[length - 1] == '\n' ? "" : "\n";
    GetLogger()->Error("Syntax error in file '%s' (line %d): %s%s", path.c_str(), lineNumber, message, end);
}

bool SceneReading::Usable(const char* param, float value, bool positive) const
{
    if (std::isfinite(value) && (!positive || value > 0.0f))
        return true;
    Error("%s must be a number%s: the line is not obeyed", param, positive ? " above 0" : "");
    return false;
}

// The frame of a reading -----------------------------------------------------------------------

void CRobotMain::CreateScene(bool soluce, bool fixScene, bool resetObject)
{
    SceneReading reading;
    reading.soluce = soluce;
    reading.fixScene = fixScene;
    reading.resetObject = resetObject;
    reading.base = m_dialog->GetSceneName();
    reading.rank = m_dialog->GetSceneRank();
    // The saved game's paths are taken and cleared at once: a scene file that cannot be opened
    // must not leave them to the next mission started, which would receive this save's objects.
    reading.savedScene = m_dialog->GetSceneRead();
    reading.savedState = m_dialog->GetStackRead();
    reading.loading = !reading.savedScene.empty();
    m_dialog->SetSceneRead("");
    m_dialog->SetStackRead("");

    m_dialog->SetUserDir(reading.base.c_str(), reading.rank);
    m_fixScene = fixScene;
    g_id = 0;
    m_shipExists = false;
    m_sceneFileRead = false;
    if (!resetObject)
        ResetSceneState(reading.base.c_str(), reading.rank);

    m_dialog->BuildSceneName(reading.path, reading.base.c_str(), reading.rank);
    File file(reading.path.empty() ? nullptr : std::fopen(reading.path.c_str(), "r"), &std::fclose);
    if (file == nullptr)
    {
        // The world stays empty; a mission of the command line ends with the error.
        GetLogger()->Error("Unable to open scene file '%s' of scene %s %d\n", reading.path.c_str(),
                           reading.base.c_str(), reading.rank);
        if (m_exitAfterMission && !fixScene)
        {
            m_app->SetExitCode(1);
            m_eventQueue->AddEvent(Event(EVENT_QUIT));
        }
        return;
    }

    NumericLocaleScope locale(this);
    char line[SCENE_LINE_SIZE];
    while (ReadTextLine(file.get(), line, sizeof(line)))
    {
        ++reading.lineNumber;
        PrepareSceneLine(line);
        reading.line = line;
        if (ReadSceneMissionLine(reading) || ReadSceneWorldLine(reading) || ReadSceneTerrainLine(reading) ||
            ReadSceneObjectLine(reading) || ReadSceneRuleLine(reading))
            continue;
        // A saved game's scene is read again for its world: the saved objects' lines are not
        // the scene's commands.
        if (!reading.loading && !GetCmd(line).empty())
            reading.Error("Unknown command: %s", line);
    }
    file.reset();
    m_sceneFileRead = true;
    EndScene(reading);
}

void CRobotMain::ResetSceneState(const char* base, int rank)
{
    g_build = 0;
    g_researchDone = 0;
    g_researchEnable = 0;
    // A scene that names no scale has the default one, never the scale of the scene before.
    g_unit = DEFAULT_UNIT;
    FlushDisplayInfo();
    m_terrain->FlushMaterials();

    m_audioTrack.clear();
    m_audioRepeat = true;
    m_satcomMusic.clear();
    m_satcomMusicRepeat = true;
    m_editorMusic.clear();
    m_editorMusicRepeat = true;
    m_displayText->SetDelay(1.0f);
    m_displayText->SetEnable(true);
    m_immediatSatcom = false;
    m_lockedSatcom = false;
    m_endingWinRank = 0;
    m_endingLostRank = 0;
    FlushAudioChange();
    FlushEndMission();
    FlushTokenLists();
    m_showMap = true;
    m_mapImage = false;
    m_mapFilename.clear();
    m_controllerId = -1;

    ResetColorPairs();

    m_title = m_dialog->BuildResumeName(base, rank);
    m_resume = m_title;
    GetResource(RESTEXT_TEXT, TEXT_NEW_PROGRAM, m_scriptName);
    m_scriptFile.clear();

    m_beginObject = false;
    m_terrainGenerate = false;
    m_terrainInitTextures = false;
    m_terrainInit = false;
    m_terrainCreate = false;
    m_version = 1;
    m_retroMode = false;
}

void CRobotMain::EndScene(SceneReading& reading)
{
    if (!reading.loading)
        CompileScript(reading.soluce);
    if (reading.base == "scene" && !reading.resetObject)
        WriteFreeParam();
    if (reading.base == "free" && !reading.resetObject)
    {
        // The free game has the research and buildings of every mission played, and always
        // the factory, flat ground and flags; its buildings that research stay the missions'.
        g_researchDone = m_freeResearch;
        g_build = (m_freeBuild & ~FREE_BUILD_REMOVED) | FREE_BUILD_ADDED;
    }
    if (!reading.resetObject)
    {
        ChangeColor();
        m_short->SetMode(false);
    }

    CreateShortcuts();
    m_map->UpdateMap();
    m_app->ResetKeyStates();
    m_time = 0.0f;
    m_gameTime = 0.0f;
    m_checkEndTime = 0.0f;
    SetSelectObject(reading.select);

    // The scene's own selection and camera; a landing space ship makes its own.
    if (reading.fixScene)
    {
        m_camera->SetType(Gfx::CAM_TYPE_SCRIPT);
    }
    else if (!m_shipExists)
    {
        CObject* select = reading.select != nullptr ? reading.select : SearchHuman();
        if (select != nullptr)
        {
            SelectObject(select, true);
            m_camera->SetControllingObject(select);
            m_camera->SetType(select->GetCameraType());
        }
    }
    if (reading.loading && reading.select != nullptr)
    {
        // A saved game goes on where it was: the camera at the object it had selected.
        Math::Vector pos = reading.select->GetPosition(0);
        m_camera->Init(pos, pos, 0.0f);
        m_camera->FixCamera();
        SelectObject(reading.select, true);
        m_camera->SetControllingObject(reading.select);
        m_beginSatcom = true;
    }

    if (m_app->GetSceneTestMode())
        m_eventQueue->AddEvent(Event(EVENT_WIN));
}

bool CRobotMain::IsSceneFileRead()
{
    return m_sceneFileRead;
}

int CRobotMain::GetVersion()
{
    return m_version;
}

// Mission texts, files, music and settings -------------------------------------------------------

bool CRobotMain::ReadSceneMissionLine(SceneReading& reading)
{
    const char* line = reading.line;
    const bool reset = reading.resetObject;
    const std::string language(1, m_app->GetLanguageChar());

    if (Cmd(line, "MissionFile"))
    {
        if (!reset)
            m_version = OpInt(line, "version", 1);
        return true;
    }
    if (Cmd(line, ("Title." + language).c_str()))
    {
        if (!reset)
            m_title = OpString(line, "text");
        return true;
    }
    if (Cmd(line, ("Resume." + language).c_str()))
    {
        if (!reset)
            m_resume = OpString(line, "text");
        return true;
    }
    if (Cmd(line, ("ScriptName." + language).c_str()))
    {
        if (!reset)
            m_scriptName = OpString(line, "text");
        return true;
    }
    const std::string command = GetCmd(line);
    if (IsLanguageLine(command, "Title.") || IsLanguageLine(command, "Resume.") ||
        IsLanguageLine(command, "ScriptName."))
        return true;  // another language's text

    if (Cmd(line, "ScriptFile"))
    {
        std::string name;
        if (!reset && ReadProgramName(reading, "name", name))
            m_scriptFile = name;
        return true;
    }

    static const struct
    {
        const char* command;
        int entry;
    } infoPages[] = {
        { "Instructions", SATCOM_INSTRUCTIONS },
        { "Satellite", SATCOM_SATELLITE },
        { "Loading", SATCOM_LOADING },
        { "HelpFile", SATCOM_HELP },
        { "SoluceFile", SATCOM_SOLUCE },
    };
    for (const auto& page : infoPages)
    {
        if (!Cmd(line, page.command))
            continue;
        if (reset)
            return true;
        // The help folder of the current language; an empty name leaves the entry without a page.
        const std::string name = OpString(line, "name");
        SetDisplayInfoName(page.entry, name.empty() ? "" : GetGameData()->GetFilePath(DIR_HELP, name));
        if (page.entry == SATCOM_INSTRUCTIONS)
        {
            // A test of the scenes opens nothing: it wins at once.
            m_immediatSatcom = OpInt(line, "immediat", 0) != 0 && !m_app->GetSceneTestMode();
            if (m_version >= 2)
                m_lockedSatcom = OpInt(line, "lock", 0) != 0;
        }
        return true;
    }

    if (Cmd(line, "EndingFile"))
    {
        if (!reset)
        {
            m_endingWinRank = OpInt(line, "win", 0);
            m_endingLostRank = OpInt(line, "lost", 0);
        }
        return true;
    }
    if (Cmd(line, "MessageDelay"))
    {
        if (!reset)
            m_displayText->SetDelay(OpFloat(line, "factor", 1.0f));
        return true;
    }

    // Music. A mission-controller object's program decides the music instead of the scene.
    const bool controlled = GetControllerObject() != nullptr;
    if (Cmd(line, "CacheAudio"))
    {
        if (!reset && m_version >= 2)
            CacheMusic(OpString(line, "filename"));
        return true;
    }
    if (Cmd(line, "AudioChange"))
    {
        if (reset || m_version < 2 || controlled || m_audioChangeTotal >= AUDIO_CHANGE_MAX)
            return true;
        AudioChangeRecord& change = m_audioChange[m_audioChangeTotal++];
        change = AudioChangeRecord();
        change.pos = OpPos(line, "pos") * g_unit;
        change.dist = OpFloat(line, "dist", 1000.0f) * g_unit;
        change.type = OpTypeObject(line, "type", OBJECT_NULL);
        change.min = OpInt(line, "min", 1);
        change.max = OpInt(line, "max", 9999);
        change.powerMin = OpFloat(line, "powermin", -1.0f);
        change.powerMax = OpFloat(line, "powermax", 100.0f);
        change.tool = OpTool(line, "tool");
        change.drive = OpDrive(line, "drive");
        change.music = OpString(line, "filename");
        change.repeat = OpInt(line, "repeat", 1) != 0;
        CacheMusic(change.music);
        return true;
    }
    if (Cmd(line, "Audio"))
    {
        if (reset || controlled)
            return true;
        if (m_version < 2)
        {
            int track = OpInt(line, "track", 0);
            if (track != 0)
            {
                m_audioTrack = StrUtils::Format("music%.3d.ogg", track);
                m_audioRepeat = OpInt(line, "repeat", 1) != 0;
            }
        }
        else
        {
            m_audioTrack = OpString(line, "main");
            m_audioRepeat = OpInt(line, "mainRepeat", 1) != 0;
            m_satcomMusic = OpString(line, "satcom");
            m_satcomMusicRepeat = OpInt(line, "satcomRepeat", 1) != 0;
            m_editorMusic = OpString(line, "editor");
            m_editorMusicRepeat = OpInt(line, "editorRepeat", 1) != 0;
        }
        for (const std::string* music : { &m_audioTrack, &m_satcomMusic, &m_editorMusic })
            CacheMusic(*music);
        return true;
    }

    // Mission settings: "Global" belongs to files of version 1, "Mission" to the later ones.
    const bool global = Cmd(line, "Global");
    const bool mission = Cmd(line, "Mission");
    if (global || mission)
    {
        if (reset || (global && m_version >= 2) || (mission && m_version < 2))
            return true;
        // Every later length of the file is multiplied by the scale.
        float unit = OpFloat(line, "unitScale", DEFAULT_UNIT);
        if (!reading.Usable("unitScale", unit, true))
            return true;
        g_unit = unit;
        m_engine->SetTracePrecision(OpFloat(line, "traceQuality", 1.0f));
        m_shortCut = OpInt(line, "shortcut", 1) != 0;
        if (mission)
        {
            m_retroMode = OpInt(line, "retro", 0) != 0;
            if (m_retroMode)
                GetLogger()->Info("Retro mode enabled.\n");
        }
        return true;
    }
    return false;
}

void CRobotMain::CacheMusic(const std::string& music)
{
    if (m_sound != nullptr && !music.empty())
        m_sound->CacheMusic(music);
}

bool CRobotMain::ReadProgramName(SceneReading& reading, const char* param, std::string& name)
{
    name = OpString(reading.line, param);
    if (name.empty())
        return false;
    if (!IsDataName(name))
    {
        // Programs of a scene are files of the programs' own folder, never a path.
        reading.Error("program \"%.100s\" of %s is no name of the programs' folder", name.c_str(), param);
        name.clear();
        return false;
    }
    return true;
}
