// The class "file" and "deletefile": text written and read back line by line, names that stay in
// the files folder and those refused, the errors of streams used wrongly, the caps on streams
// and on the folder's bytes, streams closed with their program, and a saved game restored with
// a file open.
#include "script_fixture.h"

#include "script/scriptfile.h"

#include <boost/filesystem.hpp>

#include <fstream>
#include <iterator>

namespace fs = boost::filesystem;

namespace
{

class ScriptFileTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        root = fs::path(::testing::TempDir()) / fs::unique_path("script-files-%%%%-%%%%");
        files = root / "files";
        fs::create_directories(files);
        g_filesDir = files.string();
        robot = Robot(OBJECT_WHEELEDGRABBER);
    }

    void TearDown() override
    {
        ScriptTest::TearDown();
        EXPECT_EQ(ScriptFile::OpenCount(), 0) << "a stream outlived its program";
        g_filesDir.clear();
        fs::remove_all(root);
    }

    //! Runs the body to its end; the program, whatever its error
    CScript* RunBody(const std::string& body)
    {
        Notes().clear();
        CScript* program = Program(robot, Body("ipf(10000); " + body));
        EXPECT_TRUE(program->GetCompile()) << body;
        EXPECT_TRUE(RunToEnd(program, robot, 2.0f)) << body;
        return program;
    }

    std::vector<float> Noted(const std::string& body)
    {
        CScript* program = RunBody(body);
        EXPECT_EQ(program->GetError(), 0) << body;
        return Notes();
    }

    static std::string Read(const fs::path& path)
    {
        std::ifstream in(path.string(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static void Write(const fs::path& path, const std::string& text)
    {
        std::ofstream(path.string(), std::ios::binary) << text;
    }

    //! A Tesk string literal of \a text
    static std::string Literal(const std::string& text)
    {
        std::string literal = "\"";
        for (char c : text)
            literal += c == '\\' ? std::string("\\\\") : std::string(1, c);
        return literal + "\"";
    }

    fs::path root;   // the test's own folder: the files folder and what lies beside it
    fs::path files;  // the files folder
    CObject* robot = nullptr;
};

TEST_F(ScriptFileTest, LinesWrittenAreReadBackUntilTheEnd)
{
    EXPECT_EQ(Noted("file out(\"notes.txt\", \"w\"); out.writeln(\"alpha\"); out.writeln(\"\"); "
                    "out.writeln(\"gamma\"); out.close(); note(1);"),
              std::vector<float>{ 1 });
    EXPECT_EQ(Read(files / "notes.txt"), "alpha\n\ngamma\n");

    EXPECT_EQ(Noted("file in(); if (in.open(\"notes.txt\", \"r\")) note(1); "
                    "if (in.readln() == \"alpha\") note(2); if (in.readln() == \"\") note(3); "
                    "if (!in.eof()) note(4); if (in.readln() == \"gamma\") note(5); "
                    "if (in.readln() == \"\") note(6); if (in.eof()) note(7); in.close();"),
              (std::vector<float>{ 1, 2, 3, 4, 5, 6, 7 }));

    // open(mode) opens the name the instance holds; a line longer than the buffer comes in pieces
    Write(files / "long.txt", std::string(2500, 'x') + "\n");
    EXPECT_EQ(Noted("file in(); in.filename = \"long.txt\"; in.open(\"r\"); note(strlen(in.readln())); "
                    "note(strlen(in.readln())); in.close();"),
              (std::vector<float>{ 1998, 502 }));
}

TEST_F(ScriptFileTest, ANameKeepsItsLastPartInTheFilesFolderAndWhatNamesNoFileIsRefused)
{
    Write(root / "outside.txt", "keep");
    fs::create_directories(files / "box");
    fs::create_symlink(root / "outside.txt", files / "link.txt");
    struct Case
    {
        std::string name;
        const char* lands;  // the file of the files folder written; null when refused
    };
    const Case cases[] = {
        { "plain.txt", "plain.txt" },
        { "../outside.txt", "outside.txt" },
        { "sub/dir/a.txt", "a.txt" },
        { "C:\\games\\b.txt", "b.txt" },
        { "D:c.txt", "c.txt" },
        { "..\\..\\d.txt", "d.txt" },
        { "", nullptr },
        { ".", nullptr },
        { "..", nullptr },
        { "/..", nullptr },
        { "\\..", nullptr },
        { "x/..", nullptr },
        { "C:", nullptr },
        { "folder/", nullptr },
        { "box", nullptr },       // a folder
        { "link.txt", nullptr },  // a link, which could lead anywhere
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string name = Literal(c.name);
        EXPECT_EQ(Noted("file f(); if (f.open(" + name + ", \"w\")) { note(1); f.writeln(\"w\"); f.close(); } "
                        "else note(0); if (f.open(" + name + ", \"r\")) { note(1); f.close(); } else note(0);"),
                  (std::vector<float>{ c.lands != nullptr ? 1.0f : 0.0f, c.lands != nullptr ? 1.0f : 0.0f }));
        if (c.lands != nullptr)
        {
            EXPECT_EQ(Read(files / c.lands), "w\n");
        }
        // The constructor with a mode says so by an error
        CScript* program = RunBody("file f(" + name + ", \"r\"); note(1);");
        EXPECT_EQ(program->GetError(), c.lands != nullptr ? 0 : ScriptFile::ERR_CANNOT_OPEN);
        EXPECT_EQ(Noted("note(deletefile(" + name + ")); note(deletefile(" + name + "));"),
                  (std::vector<float>{ c.lands != nullptr ? 1.0f : 0.0f, 0.0f }));
    }
    EXPECT_EQ(Read(root / "outside.txt"), "keep");
    EXPECT_TRUE(fs::is_directory(files / "box"));
    EXPECT_TRUE(fs::is_symlink(files / "link.txt"));
    // A path written into the name is confined again when the file opens
    EXPECT_EQ(Noted("file f(); f.filename = \"/etc/hostname\"; if (f.open(\"w\")) { f.writeln(\"x\"); f.close(); note(1); }"),
              std::vector<float>{ 1 });
    EXPECT_EQ(Read(files / "hostname"), "x\n");
}

TEST_F(ScriptFileTest, AStreamUsedWronglyEndsTheProgramWithItsError)
{
    Write(files / "in.txt", "line\n");
    struct Case
    {
        const char* body;
        int error;
    };
    const Case cases[] = {
        { "file f(\"in.txt\", \"a\");", TeskErrBadParam },
        { "file f(); f.open(\"in.txt\", \"rw\");", TeskErrBadParam },
        { "file f(\"in.txt\", \"r\"); f.open(\"r\");", ScriptFile::ERR_CANNOT_OPEN },
        { "file f(\"missing.txt\", \"r\");", ScriptFile::ERR_CANNOT_OPEN },
        { "file f(); f.close();", ScriptFile::ERR_NOT_OPEN },
        { "file f(\"in.txt\"); f.writeln(\"x\");", ScriptFile::ERR_NOT_OPEN },
        { "file f(); string s = f.readln();", ScriptFile::ERR_NOT_OPEN },
        { "file f(); bool e = f.eof();", ScriptFile::ERR_NOT_OPEN },
        { "file f(\"in.txt\", \"r\"); f.close(); f.close();", ScriptFile::ERR_NOT_OPEN },
        { "file f(\"in.txt\", \"r\"); f.writeln(\"x\");", ScriptFile::ERR_WRITE },
        { "file f(\"out.txt\", \"w\"); string s = f.readln();", ScriptFile::ERR_READ },
    };
    for (const Case& c : cases)
    {
        CScript* program = RunBody(std::string(c.body) + " note(1);");
        EXPECT_EQ(program->GetError(), c.error) << c.body;
        EXPECT_TRUE(Notes().empty()) << c.body;
    }
    // Whatever the error mode: a file's errors are the program's faults
    EXPECT_EQ(RunBody("errmode(0); file f(); f.close(); note(1);")->GetError(), ScriptFile::ERR_NOT_OPEN);
}

TEST_F(ScriptFileTest, AProgramHoldsSixteenStreamsAndTheFolderTenMegabytes)
{
    std::string body;
    for (int i = 0; i < ScriptFile::MAX_STREAMS_PER_PROGRAM + 1; ++i)
        body += "file f" + std::to_string(i) + "(\"s" + std::to_string(i) + "\", \"w\"); note(" + std::to_string(i) + ");";
    CScript* program = RunBody(body);
    EXPECT_EQ(program->GetError(), ScriptFile::ERR_CANNOT_OPEN);
    EXPECT_EQ(Notes().size(), static_cast<std::size_t>(ScriptFile::MAX_STREAMS_PER_PROGRAM));
    EXPECT_EQ(ScriptFile::OpenCount(), 0) << "closed with the program's end";

    // 50 bytes left in the folder: four lines of 11 bytes fit, the fifth does not
    fs::ofstream(files / "big.bin").close();
    fs::resize_file(files / "big.bin", ScriptFile::MAX_FOLDER_BYTES - 50);
    program = RunBody("file f(\"log.txt\", \"w\"); for (int i = 0; i < 10; i++) { f.writeln(\"0123456789\"); note(i); }");
    EXPECT_EQ(program->GetError(), ScriptFile::ERR_WRITE);
    EXPECT_EQ(Notes(), (std::vector<float>{ 0, 1, 2, 3 }));
    EXPECT_EQ(fs::file_size(files / "log.txt"), 44u);
    // Room made again lets a program write
    EXPECT_EQ(Noted("note(deletefile(\"big.bin\")); file f(\"log.txt\", \"w\"); f.writeln(\"ok\"); f.close();"),
              std::vector<float>{ 1 });
    EXPECT_EQ(Read(files / "log.txt"), "ok\n");
}

TEST_F(ScriptFileTest, StreamsCloseWhenTheirProgramStopsOrGoesAndAStaleHandleNamesNone)
{
    const std::string text = Body("file f(\"keep.txt\", \"w\"); f.writeln(\"a\"); wait(0.5); f.writeln(\"b\"); note(1);");
    CScript* program = Program(robot, text);
    ASSERT_TRUE(program->Run());
    for (int i = 0; i < 5; ++i)
        Frame(program, robot);
    ASSERT_TRUE(program->IsContinue()) << "waiting with its file open";
    EXPECT_EQ(ScriptFile::OpenCount(), 1);

    // A saved game holds the running program with its handle
    std::FILE* saved = std::tmpfile();
    ASSERT_NE(saved, nullptr);
    ASSERT_TRUE(program->WriteStack(saved));
    program->Stop();
    EXPECT_EQ(ScriptFile::OpenCount(), 0) << "stopped, its stream is closed";

    // Read back into a program of the loaded game: the handle names no stream any more
    std::rewind(saved);
    Notes().clear();
    CScript* loaded = Program(robot, text);
    ASSERT_TRUE(loaded->ReadStack(saved));
    std::fclose(saved);
    for (int i = 0; i < 100 && loaded->IsRunning(); ++i)
        Frame(loaded, robot);
    EXPECT_FALSE(loaded->IsRunning());
    EXPECT_EQ(loaded->GetError(), ScriptFile::ERR_NOT_OPEN);
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(Read(files / "keep.txt"), "a\n");

    // A program deleted while it holds a stream takes it along
    CScript* other = Program(robot, text);
    ASSERT_TRUE(other->Run());
    Frame(other, robot);
    EXPECT_EQ(ScriptFile::OpenCount(), 1);
    programs.clear();
    EXPECT_EQ(ScriptFile::OpenCount(), 0);
}

} // namespace
