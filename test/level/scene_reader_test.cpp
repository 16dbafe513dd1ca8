// The scene reader's frame: a scene file read from top to bottom, the lines it refuses, the
// modes of a reading (restart, saved game, scene test), the languages, the file versions and
// the mission's texts, files, music and settings.
#include "level/scene_fixture.h"

#include "app/app.h"
#include "common/event.h"
#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "object/brain.h"

#include "math/const.h"

#include <clocale>
#include <cstdlib>

namespace
{

using SceneReaderTest = SceneTest;

// One small scene with a unit scale of 2 is read and then checked in three steps: no line is
// refused, the texts and the scale hold, and each object carries the values of its own line.
TEST_F(SceneReaderTest, ASceneFileBuildsItsObjectsInFileOrder)
{
    const std::string log = Read("MissionFile version=2\n"
                                 "Title.E text=\"First steps\"\n"
                                 "Resume.E text=\"Take the cell\"\n"
                                 "Mission unitScale=2\n"
                                 "BeginObject\n"
                                 "CreateObject type=Me pos=5;-3 dir=0.5 select=1\n"
                                 "CreateObject type=PowerCell pos=10;10 power=0.25\n"
                                 "CreateObject type=WheeledGrabber pos=-1;2 dir=1 trainer=1 selectable=0\n");
    // The errors are compared as a list, so a failure shows which lines were refused; the whole
    // log is printed with it.
    EXPECT_EQ(SyntaxErrors(log), std::vector<std::string>{}) << log;
    EXPECT_TRUE(f.main->IsSceneFileRead());
    EXPECT_EQ(f.main->GetVersion(), 2);
    EXPECT_STREQ(f.main->GetTitle(), "First steps");
    EXPECT_STREQ(f.main->GetResume(), "Take the cell");
    EXPECT_EQ(g_unit, 2.0f);

    std::vector<CObject*> objects = Objects();
    // At least three, not exactly three: the lookups below go by type, so a further object in the
    // world would not disturb them.
    ASSERT_GE(objects.size(), 3u);
    CObject* human = Find(OBJECT_ME);
    CObject* cell = Find(OBJECT_POWERCELL);
    CObject* robot = Find(OBJECT_WHEELEDGRABBER);
    // These three stop the test instead of letting it go on, because the pointers are used
    // directly below.
    ASSERT_NE(human, nullptr);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(robot, nullptr);

    // Positions are the file's times the unit scale, directions half-turns.
    EXPECT_FLOAT_EQ(human->GetPosition(0).x, 10.0f);
    // The second number of pos is the z of the ground plane, not a height: -3 * 2 = -6.
    EXPECT_FLOAT_EQ(human->GetPosition(0).z, -6.0f);
    // dir=0.5 is half of a half-turn, so PI / 2. The comparison has a tolerance because the angle
    // is a product of floats.
    EXPECT_NEAR(human->GetAngleY(0), Math::PI * 0.5f, 1e-5f);
    // Energy is no length: 0.25 stays 0.25 under a unit scale of 2.
    EXPECT_FLOAT_EQ(cell->GetEnergy(), 0.25f);
    EXPECT_NEAR(robot->GetAngleY(0), Math::PI, 1e-5f);
    EXPECT_TRUE(robot->GetTrainer());
    EXPECT_FALSE(robot->GetSelectable());

    // Definition ranks follow the lines; the scene's selection is the astronaut.
    EXPECT_EQ(human->GetDefRank(), 0);
    // Ranks count the CreateObject lines from 0, so the lines before BeginObject do not shift
    // them.
    EXPECT_EQ(cell->GetDefRank(), 1);
    EXPECT_EQ(robot->GetDefRank(), 2);
    // select=1 on the astronaut's line has to reach three places: the scene's selection, the
    // current selection and the object the camera follows.
    EXPECT_EQ(f.main->GetSelectObject(), human);
    EXPECT_EQ(f.main->GetSelect(), human);
    EXPECT_EQ(f.main->GetCamera()->GetControllingObject(), human);
    // The place to reset to is the place of creation after scaling, here -1 * 2 = -2.
    EXPECT_EQ(robot->GetResetPosition().x, robot->GetPosition(0).x);
}

} // namespace

namespace
{

// The scene mixes every kind of blank and line end in one file; the two objects at its end show
// that nothing before them stopped the reading.
TEST_F(SceneReaderTest, LinesAreCommandsWhateverTheirEndsBlanksAndComments)
{
    // Line ends CR LF, tabs, comments after a command, empty and comment-only lines
    const std::string log = Read("MissionFile version=2\r\n"
                                 "\r\n"
                                 "   \t \r\n"
                                 "// a remark\r\n"
                                 "Title.E\ttext=\"A // B\"\r\n"
                                 "BeginObject // objects follow\r\n"
                                 "CreateObject\ttype=TitaniumOre\tpos=1;1\r\n"
                                 "CreateObject type=Titanium pos=2;2");  // no end on the last line
    EXPECT_EQ(SyntaxErrors(log), std::vector<std::string>{}) << log;
    // Quotes do not protect a text from the comment mark. The line is cut at the two slashes,
    // which also takes the closing quote, and the title keeps what is left, with its trailing
    // blank.
    EXPECT_STREQ(f.main->GetTitle(), "A ") << "the comment cuts a text too";
    EXPECT_NE(Find(OBJECT_TITANIUMORE), nullptr);
    // This object stands on the last line, which has no line end: the reader must not drop an
    // unfinished last line.
    EXPECT_NE(Find(OBJECT_TITANIUM), nullptr);
}

// A command has to match in full and in case. The four bad lines are a letter too many, a plural,
// a lower-case name and a lower-case language letter.
TEST_F(SceneReaderTest, AnUnknownCommandIsLoggedWithItsWholeLineAndReadingGoesOn)
{
    const std::string log = Read("BeginObject\n"
                                 "Titles.E text=\"x\"\n"
                                 "BeginObjects\n"
                                 "beginobject\n"
                                 "Title.e text=\"x\"\n"
                                 "CreateObject type=Titanium pos=2;2\n");
    // Lines are counted from 1 and BeginObject is the first, so the first bad line is number 2.
    // The order of the list is the order of the file.
    EXPECT_EQ(SyntaxErrors(log), (std::vector<std::string>{ "line 2: Unknown command: Titles.E text=\"x\"",
                                                             "line 3: Unknown command: BeginObjects",
                                                             "line 4: Unknown command: beginobject",
                                                             "line 5: Unknown command: Title.e text=\"x\"" }));
    EXPECT_NE(log.find("Syntax error in file '" + ScenePath() + "' (line 2)"), std::string::npos) << log;
    // The good line after four refused ones is still obeyed.
    EXPECT_NE(Find(OBJECT_TITANIUM), nullptr);
}

// One file is read under three languages. Each text falls back on its own when the language has no
// line for it: the title and the resume to the scene's name and rank, the script name to "New".
TEST_F(SceneReaderTest, TheTitleIsTheCurrentLanguagesOrTheScenesName)
{
    const std::string file = "Title.E text=\"Landing\"\n"
                             "Title.F text=\"Atterrissage\"\n"
                             "Resume.F text=\"Poser\"\n"
                             "ScriptName.D text=\"Neu\"\n";
    // In English only the title has a line, so the resume falls back although a French one exists.
    // In German only the script name has a line, so title and resume both fall back.
    const struct
    {
        Language language;
        const char* title;
        const char* resume;
        const char* scriptName;
    } cases[] = {
        { LANGUAGE_ENGLISH, "Landing", "Scene train 101", "New" },
        { LANGUAGE_FRENCH, "Atterrissage", "Poser", "New" },
        { LANGUAGE_GERMAN, "Scene train 101", "Scene train 101", "Neu" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.title);
        // The language has to be set before the reading, whose results the getters below return.
        f.app.m_language = c.language;
        const std::string log = Read(file);
        EXPECT_EQ(SyntaxErrors(log), std::vector<std::string>{}) << "other languages' lines are no error";
        EXPECT_STREQ(f.main->GetTitle(), c.title);
        EXPECT_STREQ(f.main->GetResume(), c.resume);
        EXPECT_STREQ(f.main->GetScriptName(), c.scriptName);
    }
}

// Nearly the same lines are read with and without the version line, so a difference in the results
// comes from the version alone.
TEST_F(SceneReaderTest, FileVersionsDecideWhichLinesCount)
{
    // In the second case version 2 passes over "Global" and takes the scale 3 from "Mission",
    // gives no main music for a track number, and obeys the lock and the one music rule. The third
    // case names no scale and gets the default 4.
    const struct
    {
        const char* file;
        float unit;
        const char* mainMusic;
        bool locked;
        int changes;
    } cases[] = {
        // version 1: "Global", the track number, no lock, no music rules
        { "Global unitScale=2\nMission unitScale=3\nAudio track=3\n"
          "Instructions name=\"a.txt\" lock=1\nAudioChange filename=\"x.ogg\"\n",
          2.0f, "music003.ogg", false, 0 },
        { "MissionFile version=2\nGlobal unitScale=2\nMission unitScale=3\nAudio track=3\n"
          "Instructions name=\"a.txt\" lock=1\nAudioChange filename=\"x.ogg\"\n",
          3.0f, "", true, 1 },
        { "MissionFile version=2\nAudio main=\"m.ogg\" satcom=\"s.ogg\" editor=\"e.ogg\" editorRepeat=0\n",
          4.0f, "m.ogg", false, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        const std::string log = Read(c.file);
        // Lines that do not count for the file's version are passed over without an error.
        EXPECT_EQ(SyntaxErrors(log), std::vector<std::string>{}) << log;
        EXPECT_EQ(g_unit, c.unit);
        EXPECT_EQ(scene.MainMusic(), c.mainMusic);
        EXPECT_EQ(scene.LockedSatcom(), c.locked);
        EXPECT_EQ(scene.AudioChangeTotal(), c.changes);
    }
    // These checks look at what the last case of the table left behind, so that case must stay
    // last.
    EXPECT_EQ(scene.SatcomMusic(), "s.ogg");
    EXPECT_EQ(scene.EditorMusic(), "e.ogg");
    EXPECT_FALSE(scene.EditorMusicRepeat());
    // The line names editorRepeat but no repeat for the main music, which therefore keeps its
    // default of repeating.
    EXPECT_TRUE(scene.MainMusicRepeat());
}

// The scale acts from its line on, not on the whole file, so the order of lines in a scene
// matters. The second half feeds values that must be refused, the third checks that a scale does
// not outlive its scene.
TEST_F(SceneReaderTest, TheUnitScaleMultipliesEveryLaterLengthAndOnlyAPositiveNumberIsOne)
{
    std::string log = Read("MissionFile version=2\n"
                           "DeepView air=100 water=10\n"
                           "Mission unitScale=2\n"
                           "FogStart air=0.5\n"
                           "BeginObject\n"
                           "CreateObject type=Titanium pos=3;0\n");
    // The DeepView line stands before the scale line, so 100 * 4 = 400 and not 200.
    EXPECT_FLOAT_EQ(f.engine.GetDeepView(0), 400.0f) << "scaled by the default 4 before the line";
    // The fog start is a proportion and not a length: 0.5 is unchanged although the scale of 2 is
    // already in force.
    EXPECT_FLOAT_EQ(f.engine.GetFogStart(0), 0.5f);
    EXPECT_FLOAT_EQ(Find(OBJECT_TITANIUM)->GetPosition(0).x, 6.0f);

    // A scale that is no positive number would put every length at 0, infinity or NaN.
    for (const char* value : { "0", "-1", "nan", "inf", "-inf" })
    {
        SCOPED_TRACE(value);
        // The objects of the reading before must go first, or Find could return an old titanium
        // and the position check would prove nothing.
        f.main->DeleteAllObjects();
        log = Read(std::string("MissionFile version=2\nMission unitScale=") + value +
                   " retro=1\nBeginObject\nCreateObject type=Titanium pos=3;0\n");
        EXPECT_EQ(SyntaxErrors(log),
                  std::vector<std::string>{ "line 2: unitScale must be a number above 0: the line is not obeyed" });
        // The default is still in force after the refusal, which the position below confirms: 3 *
        // 4 = 12.
        EXPECT_EQ(g_unit, 4.0f);
        EXPECT_FALSE(f.main->GetRetroMode()) << "nothing of the refused line is obeyed";
        EXPECT_FLOAT_EQ(Find(OBJECT_TITANIUM)->GetPosition(0).x, 12.0f);
    }

    // A scene that names no scale does not inherit the last scene's.
    Read("MissionFile version=2\nMission unitScale=2\n");
    // The first scene left a scale of 2. If it were inherited, the titanium would stand at 3 * 2 =
    // 6 instead of 12.
    f.main->DeleteAllObjects();
    Read("BeginObject\nCreateObject type=Titanium pos=3;0\n");
    EXPECT_EQ(g_unit, 4.0f);
    EXPECT_FLOAT_EQ(Find(OBJECT_TITANIUM)->GetPosition(0).x, 12.0f);
}

// Every setting is given a value that differs from what the empty scene at the end yields or is
// checked by name, so both the obeying and the clearing can be seen.
TEST_F(SceneReaderTest, MissionSettingsAndFiles)
{
    const std::string log = Read("MissionFile version=2\n"
                                 "Mission traceQuality=2 shortcut=0 retro=1\n"
                                 "ScriptFile name=\"template.txt\"\n"
                                 "Instructions name=\"train101.txt\" immediat=1\n"
                                 "Satellite name=\"sat.txt\"\n"
                                 "Loading name=\"load.txt\"\n"
                                 "HelpFile name=\"help.txt\"\n"
                                 "SoluceFile name=\"soluce.txt\"\n"
                                 "EndingFile win=2 lost=-1\n");
    EXPECT_EQ(SyntaxErrors(log), std::vector<std::string>{}) << log;
    EXPECT_NE(log.find("[INFO]: Retro mode enabled.\n"), std::string::npos);
    EXPECT_TRUE(f.main->GetRetroMode());
    EXPECT_FALSE(scene.ShortCut());
    // The trace quality is handed on to the engine and is read back from there.
    EXPECT_FLOAT_EQ(f.engine.GetTracePrecision(), 2.0f);
    EXPECT_STREQ(f.main->GetScriptFile(), "template.txt");
    EXPECT_TRUE(scene.ImmediatSatcom());
    EXPECT_EQ(scene.EndingWin(), 2);
    // The ending's number may be negative and is kept as written.
    EXPECT_EQ(scene.EndingLost(), -1);

    // Information pages are files of the language's help folder; entry 2 is the objects' page.
    const char* names[] = { "train101.txt", "sat.txt", nullptr, "load.txt", "help.txt", "soluce.txt" };
    // The table has one entry for each page index. It must grow with SATCOM_MAX, or names[i] would
    // read past its end.
    for (int i = 0; i < SATCOM_MAX; ++i)
    {
        const std::string path = f.main->GetDisplayInfoName(i);
        // The null entry marks the page that no line of the file sets; it is checked by itself
        // after the loop.
        if (names[i] != nullptr)
        {
            EXPECT_NE(path.find(std::string("help/E/") + names[i]), std::string::npos) << i << ": " << path;
        }
    }
    EXPECT_STREQ(f.main->GetDisplayInfoName(SATCOM_OBJECTS), "objects.txt");
    // SATCOM_MAX is one past the last page: an index out of range gives an empty name.
    EXPECT_STREQ(f.main->GetDisplayInfoName(SATCOM_MAX), "");

    // The next scene starts from nothing of these.
    Read("");
    // An empty file is a valid scene, so what is found now is the state each reading starts from.
    // The objects' page keeps its fixed name while the other names are emptied.
    EXPECT_FALSE(f.main->GetRetroMode());
    EXPECT_STREQ(f.main->GetScriptFile(), "");
    EXPECT_STREQ(f.main->GetDisplayInfoName(SATCOM_INSTRUCTIONS), "");
    EXPECT_STREQ(f.main->GetDisplayInfoName(SATCOM_OBJECTS), "objects.txt");
    EXPECT_EQ(scene.EndingWin(), 0);
    EXPECT_STREQ(f.main->GetTitle(), "Scene train 101");
}

// A program name may not lead out of its folder: the cases are a parent folder, an absolute path,
// a backslash and a plain subfolder. The refusal concerns the single name, not the whole line.
TEST_F(SceneReaderTest, ProgramNamesOfAScenePathOutsideTheProgramsFolderAreRefused)
{
    const std::string log = Read("MissionFile version=2\n"
                                 "ScriptFile name=\"../secret.txt\"\n"
                                 "BeginObject\n"
                                 "CreateObject type=WheeledGrabber pos=1;1 script1=\"ok.txt\" script2=\"/etc/passwd\" "
                                 "script3=\"a\\b.txt\"\n"
                                 "NewScript name=\"x/y.txt\"\n");
    EXPECT_EQ(SyntaxErrors(log),
              (std::vector<std::string>{
                  "line 2: program \"../secret.txt\" of name is no name of the programs' folder",
                  "line 4: program \"/etc/passwd\" of script2 is no name of the programs' folder",
                  "line 4: program \"a\\b.txt\" of script3 is no name of the programs' folder",
                  "line 5: program \"x/y.txt\" of name is no name of the programs' folder" }));
    EXPECT_STREQ(f.main->GetScriptFile(), "");
    CBrain* brain = Find(OBJECT_WHEELEDGRABBER)->GetBrain();
    // script1 fills slot 0, script2 slot 1 and script3 slot 2. A refused name leaves its own slot
    // empty and does not move the others.
    EXPECT_STREQ(brain->GetScriptName(0), "ok.txt");
    EXPECT_STREQ(brain->GetScriptName(1), "");
    EXPECT_STREQ(brain->GetScriptName(2), "");
    EXPECT_EQ(f.main->GetNewScriptName(OBJECT_NULL, 0), "");
}

// Two limits on the music lines: a fixed number of rules, and the MissionController line, after
// which they no longer count.
TEST_F(SceneReaderTest, MusicRulesStopAtTenAndAtTheMissionController)
{
    std::string file = "MissionFile version=2\n";
    // One rule more than the limit, each with its own file name, so that the one dropped can be
    // told from those kept.
    for (int i = 0; i < 11; ++i)
        file += "AudioChange pos=1;2 dist=3 type=Titanium min=2 max=5 powermin=0.5 tool=Grabber drive=Wheeled "
                "filename=\"m" + std::to_string(i) + ".ogg\" repeat=0\n";
    Read(file);
    // The test must stop here if the count is wrong, because the record with index 9 is read next.
    ASSERT_EQ(scene.AudioChangeTotal(), 10) << "the eleventh is ignored";
    const AudioChangeRecord& change = scene.AudioChange(9);
    // No scale is named, so the default 4 applies: pos 1;2 becomes 4 and 8, and dist 3 becomes 12.
    // The counts min and max and the power are not scaled.
    EXPECT_EQ(change.pos.x, 4.0f);
    EXPECT_EQ(change.pos.z, 8.0f);
    EXPECT_EQ(change.dist, 12.0f);
    EXPECT_EQ(change.type, OBJECT_TITANIUM);
    EXPECT_EQ(change.min, 2);
    EXPECT_EQ(change.max, 5);
    EXPECT_EQ(change.powerMin, 0.5f);
    // The line gives no upper power, so the default of 100 stands.
    EXPECT_EQ(change.powerMax, 100.0f);
    EXPECT_EQ(change.tool, TOOL_GRABBER);
    EXPECT_EQ(change.drive, DRIVE_WHEELED);
    // Index 9 holds m9.ogg: the first ten rules are kept in order and m10.ogg is the one dropped.
    EXPECT_EQ(change.music, "m9.ogg");
    EXPECT_FALSE(change.repeat);
    EXPECT_FALSE(change.changed);

    // After the mission controller its program decides the music.
    Read("MissionFile version=2\n"
         "Audio main=\"before.ogg\"\n"
         "MissionController\n"
         "Audio main=\"after.ogg\"\n"
         "AudioChange filename=\"x.ogg\"\n");
    // The line before the controller was obeyed and the one after it was not. The total of 0 also
    // shows that the ten rules of the reading before are gone.
    EXPECT_EQ(scene.MainMusic(), "before.ogg");
    EXPECT_EQ(scene.AudioChangeTotal(), 0);
}

TEST_F(SceneReaderTest, AMissingSceneFileIsLoggedAndLeavesAnEmptyWorldThatIsNotRead)
{
    CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(), 0.0f, OBJECT_TITANIUM);
    // The world is emptied by the test itself, so the check for no objects below tells that the
    // failed reading made none.
    f.main->DeleteAllObjects();
    // No scene file of rank 909 is written, so opening it must fail.
    const std::string log = ReadScene("train", 909);
    EXPECT_NE(log.find("[ERROR]: Unable to open scene file '"), std::string::npos) << log;
    EXPECT_NE(log.find("train909.txt' of scene train 909\n"), std::string::npos) << log;
    EXPECT_FALSE(f.main->IsSceneFileRead()) << "no goal check may win it";
    EXPECT_TRUE(Objects().empty());
    // The title falls back to name and rank even when there was no file to read.
    EXPECT_STREQ(f.main->GetTitle(), "Scene train 909");

    // A readable scene is read again.
    Read("");
    EXPECT_TRUE(f.main->IsSceneFileRead());
}

// A mission asked for at the start must end the program with an error code if its scene cannot be
// opened; the same failure of an ending scene must not.
TEST_F(SceneReaderTest, AMissionOfTheCommandLineWhoseSceneIsMissingEndsTheProgramWithOne)
{
    f.main->LoadSceneOnStart("train", 909);
    // Older events are dropped, so the one found below comes from this reading.
    f.app.GetEventQueue()->Flush();
    ReadScene("train", 909);
    EXPECT_EQ(f.app.GetExitCode(), 1);
    Event event;
    ASSERT_TRUE(f.app.GetEventQueue()->GetEvent(event));
    EXPECT_EQ(event.type, EVENT_QUIT);

    // A missing ending scene of that mission is no error of the mission.
    f.app.SetExitCode(0);
    ReadScene("win", 909, false, true);
    EXPECT_EQ(f.app.GetExitCode(), 0);
    // The quit event was taken out above, so an empty queue means that no second one was sent.
    EXPECT_FALSE(f.app.GetEventQueue()->GetEvent(event));
}

TEST_F(SceneReaderTest, ASavedGameWhoseSceneCannotBeOpenedIsNotLoadedIntoTheNextMission)
{
    Ui::CMainDialog* dialog = f.main->GetMainDialog();
    // These two names make the next reading that of a saved game.
    dialog->SetSceneRead("savegame/Alice/save000/data.sav");
    dialog->SetStackRead("savegame/Alice/save000/tesk.run");
    ReadScene("train", 909);
    // The failed reading must clear both names. If they stayed, the next mission would be read as
    // a saved game and its CreateObject line would be passed over.
    EXPECT_STREQ(dialog->GetSceneRead(), "");
    EXPECT_STREQ(dialog->GetStackRead(), "");

    // The next mission is no saved game: its objects are its own, its lines its commands.
    const std::string log = Read("BeginObject\nCreateObject type=Titanium pos=1;1\nNoSuchCommand\n");
    EXPECT_NE(Find(OBJECT_TITANIUM), nullptr);
    EXPECT_EQ(SyntaxErrors(log), std::vector<std::string>{ "line 3: Unknown command: NoSuchCommand" });
    EXPECT_EQ(log.find("Unable to open the saved game"), std::string::npos);
}

// With a saved game the scene file still gives the setting of the mission, but not the state that
// play has changed.
TEST_F(SceneReaderTest, ASavedGameTakesNoObjectsResearchOrControllerOfTheScene)
{
    Ui::CMainDialog* dialog = f.main->GetMainDialog();
    dialog->SetSceneRead("data.sav");
    dialog->SetStackRead("tesk.run");
    // The last line has the form of a saved game's object, with an id. Standing in the scene file,
    // it must make nothing either.
    WriteScene("MissionFile version=2\n"
               "DoneResearch type=TRACKER\n"
               "EnableResearch type=WINGER\n"
               "MissionController\n"
               "BeginObject\n"
               "CreateObject type=Titanium pos=1;1\n"
               "CreateObject type=Titanium id=3 pos=1.00;0.00;1.00\n");  // a saved game's line
    const std::string log = ReadScene();
    EXPECT_EQ(SyntaxErrors(log), std::vector<std::string>{}) << log;
    // The saved game cannot be opened, which is logged in its own words and not as a syntax error
    // of the scene.
    EXPECT_NE(log.find("Unable to open the saved game \"data.sav\": its objects are not made"), std::string::npos)
        << log;
    EXPECT_TRUE(Objects().empty());
    EXPECT_EQ(f.main->GetControllerObject(), nullptr);
    EXPECT_EQ(g_researchDone, 0);
    // EnableResearch is still obeyed, unlike DoneResearch above: what may be researched belongs to
    // the mission.
    EXPECT_EQ(g_researchEnable, RESEARCH_FLY);
}

// The scene is read once, its file is replaced by one that differs in nearly every line, and the
// restart reads the new file. Old values show what a restart skips, new ones what it takes.
TEST_F(SceneReaderTest, ARestartMakesObjectsAndCameraAgainAndKeepsTheRest)
{
    WriteScene("MissionFile version=2\n"
               "Title.E text=\"First\"\n"
               "Mission unitScale=2\n"
               "EndMissionTake type=Titanium\n"
               "EnableBuild type=Derrick\n"
               "TerrainGenerate\n"
               "NoSuchCommand\n"
               "Camera eye=0;10;0 lookat=10;5;0 delay=3\n"
               "BeginObject\n"
               "CreateObject type=Titanium pos=1;1\n"
               "CreateObject type=Titanium pos=2;1\n");
    ReadScene();
    ASSERT_EQ(Objects().size(), 2u);

    // The file changed since: only its objects, controller and camera are taken.
    WriteScene("MissionFile version=1\n"
               "Title.E text=\"Second\"\n"
               "EndMissionTake type=Derrick\n"
               "EnableBuild type=Converter\n"
               "TerrainRelief image=\"none.png\"\n"
               "NoSuchCommand\n"
               "Camera eye=0;10;0 lookat=10;5;0 delay=3\n"
               "BeginObject\n"
               "CreateObject type=TitaniumOre pos=1;1\n");
    // The objects of the first reading are removed here, so the count of one below is what the
    // restart made.
    f.main->DeleteAllObjects();
    // The id counter is moved away from its start, so that an id of 1 afterwards proves that the
    // reading set it back.
    g_id = 40;
    // The last argument makes this reading a restart.
    const std::string log = ReadScene("train", 101, false, false, true);
    // The terrain line names a picture that the test does not supply, yet gives no error because
    // it is skipped. An unknown command is still reported, in a restart too.
    EXPECT_EQ(SyntaxErrors(log), std::vector<std::string>{ "line 6: Unknown command: NoSuchCommand" })
        << "a restart logs nothing of the commands it skips";
    EXPECT_STREQ(f.main->GetTitle(), "First");
    EXPECT_EQ(f.main->GetVersion(), 2);
    // Still one goal: the restart neither clears the list nor adds the new file's line to it.
    EXPECT_EQ(scene.EndTakeTotal(), 1);
    EXPECT_EQ(g_build, BUILD_DERRICK);
    EXPECT_EQ(g_unit, 2.0f) << "the objects are placed at the first reading's scale";
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(Objects()[0]->GetType(), OBJECT_TITANIUMORE);
    // 1 * 2 = 2; at the default scale the object would stand at 4.
    EXPECT_FLOAT_EQ(Objects()[0]->GetPosition(0).x, 2.0f);
    EXPECT_EQ(Objects()[0]->GetID(), 1) << "ids start again";
}

TEST_F(SceneReaderTest, InSceneTestModeEveryReadableSceneIsWonAtOnce)
{
    // The mode must be set before the reading, which sends the winning event itself.
    f.app.m_sceneTest = true;
    f.app.GetEventQueue()->Flush();
    Read("Instructions name=\"a.txt\" immediat=1\n");
    // The same immediat=1 opens the instructions in an ordinary reading.
    EXPECT_FALSE(scene.ImmediatSatcom()) << "a test opens no instructions";
    Event event;
    ASSERT_TRUE(f.app.GetEventQueue()->GetEvent(event));
    EXPECT_EQ(event.type, EVENT_WIN);

    ReadScene("train", 909);
    EXPECT_FALSE(f.app.GetEventQueue()->GetEvent(event)) << "a scene that cannot be read is not won";
}

// Missions of the "scene" kind add to what the free game offers, while a "train" scene adds
// nothing. The free game's own file is then read to see which of the two counts.
TEST_F(SceneReaderTest, TheFreeGameHasTheResearchAndBuildingsOfTheMissions)
{
    // What the missions played gave the free game, as its file holds it
    Read("EnableBuild type=ResearchCenter\nEnableBuild type=Derrick\nDoneResearch type=TRACKER\n");
    WriteScene("EnableBuild type=Converter\n", "scene", 201);
    ReadScene("scene", 201);
    // Only the converter of scene 201 is there: the derrick and the research of the training scene
    // before it were not collected.
    EXPECT_EQ(f.main->GetFreeBuild(), BUILD_CONVERT);
    EXPECT_EQ(f.main->GetFreeResearch(), 0);
    WriteScene("EnableBuild type=ResearchCenter\nEnableBuild type=Derrick\nDoneResearch type=WINGER\n", "scene", 202);
    ReadScene("scene", 202);

    WriteScene("EnableBuild type=PowerPlant\nDoneResearch type=SHOOTER\n", "free", 101);
    ReadScene("free", 101);
    // The research comes from WINGER in scene 202; SHOOTER in the free game's own file is not
    // taken.
    EXPECT_EQ(g_researchDone, RESEARCH_FLY);
    // The converter comes from scene 201 and the derrick from 202. Factory, flat ground and flag
    // are named by no file here, so the free game adds them itself. The power plant of its file is
    // absent.
    EXPECT_EQ(g_build, BUILD_CONVERT | BUILD_DERRICK | BUILD_FACTORY | BUILD_GFLAT | BUILD_FLAG)
        << "the file's buildings are replaced, the research centre is no free building";
}

// A player whose numbers are written with a comma: scene files still read with a point, and
// the player's locale is the same after the reading.
TEST_F(SceneReaderTest, NumbersReadTheSameInACommaDecimalLocaleWhichStaysAfterTheReading)
{
    // A name of its own for each run keeps runs at the same time from sharing or removing each
    // other's folder.
    const boost::filesystem::path locales = boost::filesystem::path(::testing::TempDir()) /
                                            boost::filesystem::unique_path("locales-%%%%-%%%%");
    boost::filesystem::create_directories(locales);
    const std::string made = (locales / "de_DE.UTF-8").string();
    const std::string command = "localedef -i de_DE -f UTF-8 '" + made + "' >/dev/null 2>&1";
    // The machine's locales and the test's own, put back whatever the test's end
    struct Restore
    {
        // With a null pointer setlocale only asks for the current name. The text it returns may be
        // overwritten by a later call, so it is copied.
        std::string locale = std::setlocale(LC_NUMERIC, nullptr);
        const char* path = std::getenv("LOCPATH");
        // The value is copied before setenv replaces it; the pointer serves afterwards only to
        // tell an unset variable from an empty one.
        std::string savedPath = path != nullptr ? path : "";
        boost::filesystem::path folder;
        // The destructor also runs when a skip or a failed ASSERT leaves the test early, so the
        // tests after this one find their own locale.
        ~Restore()
        {
            std::setlocale(LC_NUMERIC, locale.c_str());
            if (path != nullptr)
                setenv("LOCPATH", savedPath.c_str(), 1);
            else
                unsetenv("LOCPATH");
            boost::filesystem::remove_all(folder);
        }
    } restore;
    // The folder is handed over before anything that can end the test, so that it is removed in
    // each case.
    restore.folder = locales;
    // LOCPATH has to point to the folder before setlocale looks for the new locale there.
    setenv("LOCPATH", locales.c_str(), 1);
    // The order of the two conditions matters: the locale has to be made before it can be chosen.
    if (std::system(command.c_str()) != 0 || std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no comma-decimal locale can be made here";
    const std::string player = std::setlocale(LC_NUMERIC, nullptr);
    // Without a comma in force the readings below would pass and prove nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    // Read by the rules of this locale, the numbers would end at the point: 2 instead of 2.5 and 1
    // instead of 1.5.
    Read("MissionFile version=2\nMission unitScale=2.5\nBeginObject\nCreateObject type=Titanium pos=1.5;0\n");
    EXPECT_EQ(g_unit, 2.5f);
    // 1.5 * 2.5 = 3.75, which needs both numbers read in full; cut at the point they would give 2.
    EXPECT_FLOAT_EQ(Find(OBJECT_TITANIUM)->GetPosition(0).x, 3.75f);
    // Both the name and the decimal sign are compared, as the reading must leave the player's
    // locale in force.
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), player);
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
}

} // namespace
