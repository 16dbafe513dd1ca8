// Model files: the game format's record layouts, names, dirt numbers and bands on byte buffers,
// a golden dump of a written model, and round trips of all three formats.
#include "graphics/engine/modelfile.h"
#include "graphics/engine/render_state.h"

#include "common/logger.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>

using namespace Gfx;

namespace
{

// Little-endian bytes of a model file, built field by field
class Bytes
{
public:
    // Raw copies the value as it lies in memory, so the bytes come out little-endian on a
    // little-endian machine, which the golden dump also relies on.
    Bytes& I32(int32_t v) { return Raw(&v, 4); }
    Bytes& I16(int16_t v) { return Raw(&v, 2); }
    Bytes& U8(uint8_t v) { return Raw(&v, 1); }
    Bytes& F32(float v) { return Raw(&v, 4); }
    Bytes& Zeros(size_t n) { m_data.append(n, '\0'); return *this; }
    // Cuts the name at 20 bytes and fills the rest with zeros: "a.png" gives 5 characters and 15
    // zeros. A name of 20 bytes or more leaves no room for a terminator.
    Bytes& Name20(const std::string& name)
    {
        m_data += name.substr(0, 20);
        return Zeros(20 - (name.size() < 20 ? name.size() : 20));
    }
    // Three numbers of 4 bytes and 40 reserved bytes: 52 bytes in all.
    Bytes& Header(int32_t revision, int32_t version, int32_t count)
    {
        return I32(revision).I32(version).I32(count).Zeros(40);
    }
    //! One record of the layout the header chooses, corner 1 at (x, 0, 0)
    Bytes& Record(int layoutVersion, const std::string& name, float x, float min, float max, int32_t state,
                  int16_t secondTexture)
    {
        // Two flag bytes and two bytes of padding, so that the vertices start 4 bytes into the
        // record.
        U8(1).U8(0).Zeros(2);
        // Layout 2 stores a second pair of texture coordinates with each vertex, 40 bytes instead
        // of 32.
        const int floatsPerVertex = layoutVersion == 2 ? 10 : 8;
        for (int corner = 0; corner < 3; ++corner)
        {
            // Only the first float of corner 1 comes from the caller. All the others have fixed
            // values, so a reader that loses its place in the record meets the wrong number.
            F32(corner == 0 ? x : 0.0f);
            for (int i = 1; i < floatsPerVertex; ++i)
                F32(0.25f);
        }
        // Diffuse, ambient and specular, four floats each.
        for (int i = 0; i < 12; ++i)
            F32(0.5f);
        Zeros(20);  // the 5 unused floats of the material
        Name20(name).F32(min).F32(max);
        // Layout 0 ends with the distance band. The later ones add 12 bytes: the state, the second
        // texture's number and 6 reserved bytes.
        if (layoutVersion >= 1)
            I32(state).I16(secondTexture).Zeros(6);
        return *this;
    }
    std::string Str() const { return m_data; }

private:
    Bytes& Raw(const void* p, size_t n)
    {
        m_data.append(static_cast<const char*>(p), n);
        return *this;
    }
    std::string m_data;
};

// Two lower-case digits for each byte, in stream order. The loop variable is unsigned because a
// negative char would index before the start of the digits.
std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes)
    {
        out += digits[c >> 4];
        out += digits[c & 0xF];
    }
    return out;
}

// Gives each test a model of its own and a log file to check messages in. Tests feed bytes through
// Read, look at the result through Triangle, and compare what Log returns.
class ModelFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_logger.SetOutputFile(m_logPath);
    }

    //! What the log received since the last call
    std::string Log()
    {
        // Closing first puts everything written so far into the file before it is read back.
        m_logger.Close();
        std::ifstream in(m_logPath);
        std::stringstream s;
        s << in.rdbuf();
        m_logger.SetOutputFile(m_logPath);  // starts the file again
        return s.str();
    }

    // The result is that of ReadModel. A test may call this repeatedly, as each read replaces the
    // triangles of the one before, even when it fails.
    bool Read(const std::string& bytes)
    {
        std::istringstream stream(bytes);
        return m_model.ReadModel(stream);
    }

    // Uses at(), so an index past the last triangle throws and fails the test instead of reading
    // outside the vector.
    ModelTriangle& Triangle(size_t i = 0) { return m_model.GetTriangles().at(i); }

    CLogger m_logger;
    // One log per test: ctest runs the tests of this file in parallel processes
    std::string m_logPath = ::testing::TempDir() + "modelfile_test_" +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log";
    CModelFile m_model;
};

// A triangle the game format can store almost unchanged: its second texture has a dirt number and
// its level has a distance band. The second coordinates of p1 and the specular color keep their
// defaults, which the golden dump expects as zeros. Changing a value here changes that dump too.
ModelTriangle SampleTriangle()
{
    ModelTriangle t;
    t.p1.coord = Math::Vector(1, 2, 3);
    t.p1.normal = Math::Vector(0, 1, 0);
    t.p1.texCoord = Math::Point(0.5f, 0.25f);
    t.p2.coord = Math::Vector(4, 5, 6);
    t.p2.normal = Math::Vector(0, 1, 0);
    t.p2.texCoord = Math::Point(1, 0);
    t.p2.texCoord2 = Math::Point(0.5f, 0.5f);
    t.p3.coord = Math::Vector(-1, 0, 0);
    t.p3.normal = Math::Vector(0, 1, 0);
    t.p3.texCoord = Math::Point(0, 1);
    t.p3.texCoord2 = Math::Point(1, 1);
    t.material.diffuse = Color(1, 1, 1, 1);
    t.material.ambient = Color(0.5f, 0.5f, 0.5f, 1);
    t.tex1Name = "base.png";
    t.tex2Name = "dirty07.png";
    t.variableTex2 = false;
    t.lodLevel = LOD_MIDDLE;
    t.state = ENGINE_STATE_WRAP;
    return t;
}

// No tolerance is passed, so the default one of the Math helpers applies.
void ExpectSameVertex(const VertexTex2& a, const VertexTex2& b)
{
    EXPECT_TRUE(Math::VectorsEqual(a.coord, b.coord));
    EXPECT_TRUE(Math::VectorsEqual(a.normal, b.normal));
    EXPECT_TRUE(Math::PointsEqual(a.texCoord, b.texCoord));
    EXPECT_TRUE(Math::PointsEqual(a.texCoord2, b.texCoord2));
}

} // namespace

// The game format ----------------------------------------------------------------------

TEST_F(ModelFileTest, RevisionAndVersionChooseTheRecordLayout)
{
    struct Case { int32_t revision, version; int layout; size_t recordSize; };
    // The sizes add up from the parts of a record. Layout 2 has 4 for flags, 3 * 40 for vertices,
    // 68 for the material, 20 for the name, 8 for the band and 12 for the rest: 232. Layout 1 has
    // vertices of 32 bytes, which gives 208, and layout 0 also lacks the last 12, which gives 196.
    // Revision 2 uses layout 2 even with version 0.
    const Case cases[] = { { 1, 0, 0, 196 }, { 1, 1, 1, 208 }, { 1, 2, 2, 232 }, { 2, 0, 2, 232 } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "revision " << c.revision << " version " << c.version);
        std::string record = Bytes().Record(c.layout, "a.png", 7.0f, 0, 100, 0x8, 0).Str();
        // Checks the builder itself first, so that a mistake in it is not taken for one in the
        // reader.
        ASSERT_EQ(record.size(), c.recordSize);
        // Two equal records: if the reader took a wrong record size, the second would start at the
        // wrong byte. That is why the checks below look at triangle 1.
        std::string file = Bytes().Header(c.revision, c.version, 2).Str() + record + record;

        ASSERT_TRUE(Read(file));
        ASSERT_EQ(m_model.GetTriangleCount(), 2);
        EXPECT_EQ(Triangle(1).p1.coord.x, 7.0f);
        EXPECT_EQ(Triangle(1).p3.normal.z, 0.25f);
        EXPECT_EQ(Triangle(1).material.specular.a, 0.5f);
        EXPECT_EQ(Triangle(1).tex1Name, "a.png");
        EXPECT_EQ(Triangle(1).lodLevel, LOD_NEAR);
        // Plain vertices get second coordinates (0, 0); only V0 has no state
        EXPECT_EQ(Triangle(1).p2.texCoord2.x, c.layout == 2 ? 0.25f : 0.0f);
        EXPECT_EQ(Triangle(1).state, c.layout == 0 ? 0 : 0x8);
        EXPECT_EQ(Triangle(1).variableTex2, c.layout != 2);  // number 0 in V2: no second texture
        EXPECT_EQ(Triangle(1).tex2Name, "");

        // One byte short: the first record stays, unprocessed
        ASSERT_FALSE(Read(file.substr(0, file.size() - 1)));
        EXPECT_EQ(m_model.GetTriangleCount(), 1);
        EXPECT_NE(Log().find("[ERROR]: Error reading model data\n"), std::string::npos);
    }
}

// A header with a count of 0 is a valid file without triangles; the same header cut to 51 bytes is
// an error. Comparing the whole log also shows that the first read logged nothing.
TEST_F(ModelFileTest, HeaderOfExactly52BytesAndOneShort)
{
    std::string header = Bytes().Header(1, 2, 0).Str();
    EXPECT_TRUE(Read(header));
    EXPECT_EQ(m_model.GetTriangleCount(), 0);

    EXPECT_FALSE(Read(header.substr(0, 51)));
    EXPECT_EQ(Log(), "[ERROR]: Error reading model file header\n");
}

TEST_F(ModelFileTest, StoredCountIsNotTrustedForMemory)
{
    // The header announces 2147483647 triangles but only one record follows. The read has to fail
    // at the end of the data, with the one complete record kept, and not by reserving room for the
    // announced number.
    std::string file = Bytes().Header(1, 2, INT32_MAX).Record(2, "a.png", 1, 0, 100, 0, 0).Str();
    EXPECT_FALSE(Read(file));
    EXPECT_EQ(m_model.GetTriangleCount(), 1);
}

TEST_F(ModelFileTest, SecondTextureNumbersOfTheNewestLayout)
{
    struct Case { int16_t number; bool variable; const char* name; int bits; };
    // Number 0 means no second texture and 1 a variable one; the other numbers become part of a
    // file name. The cases sit on both sides of the limits 10/11 and 20/21, where the blending bit
    // changes from modulate to add and then to none.
    const Case cases[] = {
        { 0, false, "", 0 },
        { 1, true, "", 0 },
        { 5, false, "dirty05.png", ENGINE_STATE_SECOND_MODULATE },
        { 10, false, "dirty10.png", ENGINE_STATE_SECOND_MODULATE },
        { 11, false, "dirty11.png", ENGINE_STATE_SECOND_ADD },
        { 20, false, "dirty20.png", ENGINE_STATE_SECOND_ADD },
        { 21, false, "dirty21.png", 0 },
        { -3, false, "dirty-03.png", 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.number);
        // The stored state 0x1000 must survive: the bits chosen by the number are added to it.
        // Number 5, for example, gives 0x1000 | ENGINE_STATE_SECOND_MODULATE.
        ASSERT_TRUE(Read(Bytes().Header(1, 2, 1).Record(2, "a.png", 0, 0, 100, 0x1000, c.number).Str()));
        EXPECT_EQ(Triangle().variableTex2, c.variable);
        EXPECT_EQ(Triangle().tex2Name, c.name);
        EXPECT_EQ(Triangle().state, 0x1000 | c.bits);
    }
}

TEST_F(ModelFileTest, TextureNamesAreRewritten)
{
    struct Case { const char* stored; const char* read; int bits; };
    // The replacement is not limited to the extension: "bmpwall.tga" changes at both ends.
    // "plant.tga" also gains the alpha test bit, while the other .tga name does not. For the name
    // that fills all 20 bytes, the reader must stop at the field's end and not run on into the
    // band.
    const Case cases[] = {
        { "wall.bmp", "wall.png", 0 },
        { "plant.tga", "plant.png", ENGINE_STATE_ALPHA_TEST },
        { "bmpwall.tga", "pngwall.png", 0 },
        { "abcdefghijklmnop.png", "abcdefghijklmnop.png", 0 },  // 20 bytes, no terminator
        { "sub/ground.png", "sub/ground.png", 0 },
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(Read(Bytes().Header(1, 1, 1).Record(1, c.stored, 0, 0, 100, 0, 0).Str())) << c.stored;
        EXPECT_EQ(Triangle().tex1Name, c.read);
        EXPECT_EQ(Triangle().state, c.bits) << c.stored;
    }
}

TEST_F(ModelFileTest, TextureNamesThatLeaveTheirFolderAreRefused)
{
    // Steps to the parent folder at the start and in the middle, a leading slash or backslash, a
    // drive letter, and a parent step with a backslash. A plain subfolder is accepted, as
    // "sub/ground.png" shows in the test above.
    const char* names[] = { "../secret.png", "a/../../b.png", "/etc/x.png", "\\x.png", "C:x.png", "..\\x.png" };
    for (const char* name : names)
    {
        EXPECT_FALSE(Read(Bytes().Header(1, 1, 1).Record(1, name, 0, 0, 100, 0, 0).Str())) << name;
        // The triangle with the refused name is not kept either.
        EXPECT_EQ(m_model.GetTriangleCount(), 0) << name;
        EXPECT_NE(Log().find("leaves the textures folder"), std::string::npos) << name;
    }
}

TEST_F(ModelFileTest, DistancePairsGiveBands)
{
    struct Case { float min, max; LODLevel level; };
    // The first four pairs are the exact limits of the levels. A pair that matches none of them,
    // such as 150 to 200, is read as LOD_CONSTANT.
    const Case cases[] = {
        { 0, 100, LOD_NEAR }, { 100, 200, LOD_MIDDLE }, { 200, 1000000, LOD_FAR },
        { 0, 1000000, LOD_CONSTANT }, { 150, 200, LOD_CONSTANT },
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CModelFile::MinMaxToLodLevel(c.min, c.max), c.level) << c.min << ".." << c.max;
        // The way back is checked only for the exact limits. LOD_CONSTANT always gives 0 to
        // 1000000, so 150 to 200 cannot be recovered from it.
        if (c.level != LOD_CONSTANT || c.min == 0)
        {
            float min = -1, max = -1;
            CModelFile::LODLevelToMinMax(c.level, min, max);
            EXPECT_EQ(min, c.min);
            EXPECT_EQ(max, c.max);
        }
    }
    float min = -1, max = -1;
    // For a value that is none of the levels, both outputs must stay as the caller set them, here
    // -1.
    CModelFile::LODLevelToMinMax(static_cast<LODLevel>(3), min, max);
    EXPECT_EQ(min, -1);
    EXPECT_EQ(max, -1);
}

TEST_F(ModelFileTest, GoldenBytesOfAOneTriangleModel)
{
    // A round trip would still pass if reader and writer changed in the same way; fixed bytes do
    // not allow that. The whole string stands for 284 bytes, a header of 52 and one record of 232.
    const char* golden =
        // header: revision 1, version 2, 1 triangle, 10 reserved
        "0100000002000000010000000000000000000000000000000000000000000000"
        "0000000000000000000000000000000000000000"
        // flags 1, 0 and two padding bytes
        "01000000"
        // p1
        "0000803f0000004000004040000000000000803f000000000000003f0000803e"
        "0000000000000000"
        // p2
        "000080400000a0400000c040000000000000803f000000000000803f00000000"
        "0000003f0000003f"
        // p3
        "000080bf0000000000000000000000000000803f00000000000000000000803f"
        "0000803f0000803f"
        // material: diffuse, ambient, specular, 5 unused
        "0000803f0000803f0000803f0000803f0000003f0000003f0000003f0000803f"
        "0000000000000000000000000000000000000000000000000000000000000000"
        "00000000"
        // tex1 "base.png" in 20 bytes
        "626173652e706e67000000000000000000000000"
        // band 100..200, state 8, second texture 7, 3 reserved
        "0000c84200004843080000000700000000000000";

    m_model.GetTriangles().push_back(SampleTriangle());
    std::ostringstream out;
    ASSERT_TRUE(m_model.WriteModel(out));
    EXPECT_EQ(Hex(out.str()), golden);
}

TEST_F(ModelFileTest, GameFormatRoundTrip)
{
    // One triangle for each level. Each is stored as its pair of distances and has to come back
    // from that pair as the same level.
    const LODLevel levels[] = { LOD_CONSTANT, LOD_FAR, LOD_MIDDLE, LOD_NEAR };
    for (LODLevel level : levels)
    {
        ModelTriangle t = SampleTriangle();
        t.lodLevel = level;
        m_model.GetTriangles().push_back(t);
    }
    // This triangle cannot be stored in full. Its first name has 25 characters for a field of 20,
    // and "spot.png" has no dirt number that could stand for it.
    ModelTriangle lost = SampleTriangle();
    lost.tex1Name = "a-name-of-twenty-five.png";
    lost.tex2Name = "spot.png";
    m_model.GetTriangles().push_back(lost);

    std::stringstream file;
    ASSERT_TRUE(m_model.WriteModel(file));
    CModelFile read;
    ASSERT_TRUE(read.ReadModel(file));
    ASSERT_EQ(read.GetTriangleCount(), 5);
    for (int i = 0; i < 4; ++i)
    {
        const ModelTriangle& t = read.GetTriangles()[i];
        ExpectSameVertex(t.p1, SampleTriangle().p1);
        ExpectSameVertex(t.p2, SampleTriangle().p2);
        ExpectSameVertex(t.p3, SampleTriangle().p3);
        EXPECT_EQ(t.material, SampleTriangle().material);
        EXPECT_EQ(t.lodLevel, levels[i]);
        EXPECT_EQ(t.tex2Name, "dirty07.png");
        EXPECT_FALSE(t.variableTex2);
        // The sample has only the wrap bit. The reader adds the modulate bit because of the number
        // 7, so the state read is not the state written.
        EXPECT_EQ(t.state, ENGINE_STATE_WRAP | ENGINE_STATE_SECOND_MODULATE);  // 7 is dark dirt
    }
    // The first 20 characters remain, and the second texture comes back as none. Neither loss
    // makes the writer or the reader fail.
    EXPECT_EQ(read.GetTriangles()[4].tex1Name, "a-name-of-twenty-fiv");
    EXPECT_EQ(read.GetTriangles()[4].tex2Name, "");
}

// The model is refused before the first byte, so not even a header reaches the stream.
TEST_F(ModelFileTest, EmptyModelIsNotWritten)
{
    std::ostringstream out;
    EXPECT_FALSE(m_model.WriteModel(out));
    EXPECT_TRUE(out.str().empty());
    EXPECT_EQ(Log(), "[ERROR]: Empty model\n");
}

TEST_F(ModelFileTest, FilesThatCannotBeOpened)
{
    // The folder itself does not exist, so opening fails for writing as well as for reading.
    std::string missing = ::testing::TempDir() + "no-such-folder/model.mod";
    EXPECT_FALSE(m_model.ReadModel(missing));
    m_model.GetTriangles().push_back(SampleTriangle());
    EXPECT_FALSE(m_model.WriteModel(missing));
    EXPECT_FALSE(m_model.WriteTextModel(missing));
    std::string log = Log();
    EXPECT_NE(log.find("Could not open file '" + missing + "'\n"), std::string::npos);

    // The overloads that take a path must work on a file that can be opened. The test removes the
    // file at its end.
    std::string path = ::testing::TempDir() + "modelfile_test.mod";
    ASSERT_TRUE(m_model.WriteModel(path));
    CModelFile read;
    ASSERT_TRUE(read.ReadModel(path));
    EXPECT_EQ(read.GetTriangleCount(), 1);
    std::remove(path.c_str());
}

TEST_F(ModelFileTest, TraceOfEachTriangle)
{
    // The trace lines have the level LOG_TRACE, so the logger has to let that level through,
    // besides the model being told to print.
    m_logger.SetLogLevel(LOG_TRACE);
    m_model.SetPrintDebugInfo(true);
    ASSERT_TRUE(Read(Bytes().Header(1, 2, 1).Record(2, "a.bmp", 0, 0, 100, 0x2000, 1).Str()));
    std::string log = Log();
    EXPECT_NE(log.find("[TRACE]: ModelTriangle 1\n"), std::string::npos);
    EXPECT_NE(log.find("[TRACE]:  p1: (c: [0, 0.25, 0.25], n: [0.25, 0.25, 0.25], tc: [0.25, 0.25], tc2: [0.25, 0.25])\n"),
              std::string::npos);
    EXPECT_NE(log.find("[TRACE]:  mat: d: (0.5, 0.5, 0.5, 0.5)  a: (0.5, 0.5, 0.5, 0.5)  s: (0.5, 0.5, 0.5, 0.5)\n"),
              std::string::npos);
    // The trace shows the triangle after processing: "a.bmp" has already become "a.png", and the
    // number 1 is shown as a variable texture.
    EXPECT_NE(log.find("[TRACE]:  tex1: a.png  tex2: (variable)\n"), std::string::npos);
    // The band 0 to 100 is LOD_NEAR, whose value in memory is 4. The text format writes the same
    // level as 3, so the two numbers must not be mixed up.
    EXPECT_NE(log.find("[TRACE]:  lod level: 4\n"), std::string::npos);
    // The state is printed in decimal: 0x2000 is 8192.
    EXPECT_NE(log.find("[TRACE]:  state: 8192\n"), std::string::npos);
}

// The binary and text formats ------------------------------------------------------------

namespace
{

// Every field with a value of its own, all four bands, both dirt kinds
void FillDistinctModel(CModelFile& model)
{
    const LODLevel levels[] = { LOD_CONSTANT, LOD_FAR, LOD_MIDDLE, LOD_NEAR };
    for (int i = 0; i < 4; ++i)
    {
        ModelTriangle t = SampleTriangle();
        // More digits than the text format keeps, so the same value tests both the exact binary
        // copy and the rounding to six digits.
        t.p1.coord.x = 1.23456789f * (i + 1);
        t.p3.texCoord2.y = -0.000123456f;
        t.material.specular = Color(0.1f, 0.2f, 0.3f, 0.4f);
        t.tex1Name = "texture" + std::to_string(i) + ".png";
        t.tex2Name = i == 2 ? "" : "dirt.png";
        // Triangle 0 is variable and has a name, triangle 2 is variable without one, and triangles
        // 1 and 3 are fixed. The flag and the name must therefore be stored independently.
        t.variableTex2 = i % 2 == 0;
        t.lodLevel = levels[i];
        // 0x12345 needs 17 bits, so a state cut to 16 bits would be noticed.
        t.state = 0x12345 + i;
        model.GetTriangles().push_back(t);
    }
}

// The tolerance is relative, and 0 demands equality. ASSERT_EQ leaves only this function, which
// still prevents the loop from indexing past a shorter model.
void ExpectSameModel(CModelFile& read, CModelFile& written, float tolerance)
{
    ASSERT_EQ(read.GetTriangleCount(), written.GetTriangleCount());
    for (int i = 0; i < written.GetTriangleCount(); ++i)
    {
        const ModelTriangle& a = read.GetTriangles()[i];
        const ModelTriangle& b = written.GetTriangles()[i];
        // With 1e-5, the value 1.2345679 may differ by about 0.0000123; its text form 1.23457
        // differs by about 0.0000021.
        EXPECT_NEAR(a.p1.coord.x, b.p1.coord.x, tolerance * std::fabs(b.p1.coord.x));
        EXPECT_NEAR(a.p3.texCoord2.y, b.p3.texCoord2.y, tolerance * std::fabs(b.p3.texCoord2.y));
        // Compared exactly even for the text format: values such as 0.5 and 0.2 have so few digits
        // that they come back as the same float.
        EXPECT_EQ(a.p2.texCoord2.x, b.p2.texCoord2.x);
        EXPECT_EQ(a.material.specular.g, b.material.specular.g);
        EXPECT_EQ(a.tex1Name, b.tex1Name);
        EXPECT_EQ(a.tex2Name, b.tex2Name);
        EXPECT_EQ(a.variableTex2, b.variableTex2);
        EXPECT_EQ(a.lodLevel, b.lodLevel);
        EXPECT_EQ(a.state, b.state);
    }
}

} // namespace

TEST_F(ModelFileTest, BinaryFormatRoundTripIsExact)
{
    FillDistinctModel(m_model);
    std::stringstream file;
    ASSERT_TRUE(m_model.WriteBinaryModel(file));
    CModelFile read;
    ASSERT_TRUE(read.ReadBinaryModel(file));
    ExpectSameModel(read, m_model, 0.0f);
}

TEST_F(ModelFileTest, BinaryFormatVersionsCodesAndTruncation)
{
    FillDistinctModel(m_model);
    std::stringstream file;
    ASSERT_TRUE(m_model.WriteBinaryModel(file));
    // The bytes are copied out first, because m_model is also the target of the reads below and
    // loses its triangles.
    std::string bytes = file.str();

    std::string version2 = bytes;
    // The version is the first number of the file, so its lowest byte is enough to turn 1 into 2.
    version2[0] = 2;
    std::istringstream in2(version2);
    EXPECT_FALSE(m_model.ReadBinaryModel(in2));
    EXPECT_EQ(Log(), "[ERROR]: Unknown model file version\n");

    // The level code is the 4 bytes before the state at the end of the first record
    const size_t firstRecordEnd = 8 + 3 * 40 + 68 + 1 + 12 + 1 + 8 + 1 + 8;
    std::string code7 = bytes;
    // A code that stands for no level does not make the read fail. The unchanged state shows that
    // only the level code was touched.
    code7[firstRecordEnd - 8] = 7;
    std::istringstream in7(code7);
    ASSERT_TRUE(m_model.ReadBinaryModel(in7));
    EXPECT_EQ(m_model.GetTriangles()[0].lodLevel, LOD_CONSTANT);
    EXPECT_EQ(m_model.GetTriangles()[0].state, 0x12345);

    // The missing byte belongs to the state of the fourth record, so the three complete ones
    // before it stay.
    std::istringstream cut(bytes.substr(0, bytes.size() - 1));
    EXPECT_FALSE(m_model.ReadBinaryModel(cut));
    EXPECT_EQ(m_model.GetTriangleCount(), 3);
    EXPECT_EQ(Log(), "[ERROR]: Error reading model data\n");
}

TEST_F(ModelFileTest, BinaryWriterRefusesNamesItCannotStore)
{
    ModelTriangle t = SampleTriangle();
    // The length of a name is stored in one byte, which holds at most 255. The writer has to find
    // this out before it writes anything, or a partial file would remain.
    t.tex2Name = std::string(256, 'a');
    m_model.GetTriangles().push_back(t);
    std::ostringstream out;
    EXPECT_FALSE(m_model.WriteBinaryModel(out));
    EXPECT_TRUE(out.str().empty());
}

TEST_F(ModelFileTest, TextFormatRoundTripKeepsSixDigits)
{
    FillDistinctModel(m_model);
    std::stringstream file;
    ASSERT_TRUE(m_model.WriteTextModel(file));
    EXPECT_EQ(file.str().compare(0, 21, "# Morvane text model\n"), 0);
    // The key is written even when the name is empty, because the reader expects every key in its
    // place.
    EXPECT_NE(file.str().find("\ntex2 \n"), std::string::npos);  // the empty second texture
    CModelFile read;
    ASSERT_TRUE(read.ReadTextModel(file));
    ExpectSameModel(read, m_model, 1e-5f);
    // 1.23456789 is written as 1.23457, and reading it gives exactly the float nearest to that
    // text.
    EXPECT_EQ(read.GetTriangles()[0].p1.coord.x, 1.23457f);
}

namespace
{
// A locale whose numbers use a decimal comma, as some players' systems do
struct CommaNumbers : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
};
} // namespace

TEST_F(ModelFileTest, TextNumbersAreClassicWhateverTheGlobalLocale)
{
    FillDistinctModel(m_model);
    // A stream takes the global locale when it is constructed, so this has to come before the
    // stream below. The locale owns the new facet and deletes it.
    std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    std::stringstream file;
    // The results are kept and checked only after the saved locale is back. A failing ASSERT here
    // would leave the test at once, with the decimal comma still set for whatever runs next in the
    // process.
    bool written = m_model.WriteTextModel(file);
    CModelFile read;
    bool readBack = read.ReadTextModel(file);
    std::locale::global(saved);

    ASSERT_TRUE(written);
    EXPECT_NE(file.str().find("c 1.23457 "), std::string::npos);
    ASSERT_TRUE(readBack);
    ExpectSameModel(read, m_model, 1e-5f);
}

TEST_F(ModelFileTest, TextReaderSkipsCommentsAndNeedsTheKeysInOrder)
{
    // A comment, an empty line and a line ending in "\r\n" lie between the keyed lines, and none
    // of them may disturb the order of the keys.
    const std::string triangle =
        "p1 c 1 2 3 n 0 1 0 t1 0 0 t2 0 0\n"
        "# a comment between keyed lines\n"
        "\n"
        "p2 c 0 0 0 n 0 1 0 t1 0 0 t2 0 0\r\n"
        "p3 c 0 0 0 n 0 1 0 t1 0 0 t2 0 0\n"
        "mat dif 1 1 1 1 amb 0 0 0 0 spc 0 0 0 0\n";
    const std::string header = "# Morvane text model\n\n### HEAD\nversion 1\ntotal_triangles 1\n\n### TRIANGLES\n";
    // Here "tex2" has no space after it, unlike in a written file; both forms mean an empty name.
    const std::string good = header + triangle + "tex1 a.png\ntex2\nvar_tex2 N\nlod_level 3\nstate 8\n";
    std::istringstream in(good);
    ASSERT_TRUE(m_model.ReadTextModel(in));
    EXPECT_EQ(Triangle().p1.coord.z, 3.0f);
    EXPECT_EQ(Triangle().tex1Name, "a.png");
    EXPECT_EQ(Triangle().tex2Name, "");
    EXPECT_FALSE(Triangle().variableTex2);
    EXPECT_EQ(Triangle().lodLevel, LOD_NEAR);
    EXPECT_EQ(Triangle().state, 8);

    struct Case { const char* name; std::string text; const char* message; };
    // Each case breaks one thing and must give its own message. The version and header cases leave
    // out the "###" headings: these start with '#', so they count as comments and are not
    // required.
    const Case cases[] = {
        { "tex2 before tex1", header + triangle + "tex2 b.png\ntex1 a.png\nvar_tex2 N\nlod_level 3\nstate 8\n",
          "[ERROR]: Error reading model data\n" },
        { "bad vertex word", header + "p1 c 1 2 3 x 0 1 0 t1 0 0 t2 0 0\n", "[ERROR]: Error reading model data\n" },
        { "version 2", "version 2\ntotal_triangles 1\n", "[ERROR]: Unknown model file version\n" },
        { "no header", "total_triangles 1\n", "[ERROR]: Error reading model file header\n" },
        { "unsafe name", header + triangle + "tex1 ../a.png\ntex2\nvar_tex2 N\nlod_level 3\nstate 8\n",
          "[ERROR]: Texture name '../a.png' in model file leaves the textures folder\n" },
    };
    for (const Case& c : cases)
    {
        std::istringstream bad(c.text);
        EXPECT_FALSE(m_model.ReadTextModel(bad)) << c.name;
        // Log starts the file again at each call, so every case sees only its own message. The
        // first comparison also shows that the good text above logged nothing.
        EXPECT_EQ(Log(), c.message) << c.name;
    }
}
