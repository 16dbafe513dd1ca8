// Model files: the binary format with length-prefixed names and the text format.
#include "graphics/engine/modelfile.h"

#include "common/ioutils.h"
#include "common/logger.h"

#include <cstdint>
#include <locale>
#include <sstream>

namespace Gfx
{

namespace
{

// The only version of both formats
const int32_t FORMAT_VERSION = 1;
// A name is stored with a one-byte length
const size_t MAX_BINARY_NAME_LENGTH = 255;

// Level codes of both formats, indexed by code
const LODLevel LEVEL_OF_CODE[] = { LOD_CONSTANT, LOD_FAR, LOD_MIDDLE, LOD_NEAR };
const int LEVEL_CODE_COUNT = sizeof(LEVEL_OF_CODE) / sizeof(LEVEL_OF_CODE[0]);

// Code 2 gives LOD_MIDDLE; a code outside the table, such as -1 or 7, falls back to LOD_CONSTANT.
// A bad level in a file therefore never reads past the table and does not make the load fail.
LODLevel LevelOfCode(int code)
{
    return code >= 0 && code < LEVEL_CODE_COUNT ? LEVEL_OF_CODE[code] : LOD_CONSTANT;
}

// Searches the same table backwards, so LevelOfCode undoes it for each level listed there. A level
// that is not listed is written as 0 and comes back as LOD_CONSTANT.
int CodeOfLevel(LODLevel level)
{
    for (int code = 0; code < LEVEL_CODE_COUNT; ++code)
    {
        if (LEVEL_OF_CODE[code] == level)
            return code;
    }
    return 0;
}

// The end-of-file flag does not count here: a read that finishes exactly at the last character may
// set it and still have succeeded, and good() would reject that record.
bool StreamIntact(const std::ios& stream)
{
    return !stream.fail() && !stream.bad();
}

// Both writers go through this record, so the level is turned into its file code in one place. A
// new field of ModelTriangle reaches the files only if it is copied here and in FromRecord.
NewModelTriangle1 ToRecord(const ModelTriangle& t)
{
    NewModelTriangle1 record;
    record.p1 = t.p1;
    record.p2 = t.p2;
    record.p3 = t.p3;
    record.material = t.material;
    record.tex1Name = t.tex1Name;
    record.tex2Name = t.tex2Name;
    record.variableTex2 = t.variableTex2;
    record.lodLevel = CodeOfLevel(t.lodLevel);
    record.state = t.state;
    return record;
}

ModelTriangle FromRecord(const NewModelTriangle1& record)
{
    ModelTriangle t;
    t.p1 = record.p1;
    t.p2 = record.p2;
    t.p3 = record.p3;
    t.material = record.material;
    t.tex1Name = record.tex1Name;
    t.tex2Name = record.tex2Name;
    t.variableTex2 = record.variableTex2;
    t.lodLevel = LevelOfCode(record.lodLevel);
    t.state = record.state;
    return t;
}

// Text numbers are "C" numbers whatever the process locale: the stream uses the classic
// locale while the guard lives
class ClassicLocale
{
public:
    // imbue installs the new locale and returns the former one, so a single call both switches and
    // saves. The guard holds a reference: the stream must outlive it.
    explicit ClassicLocale(std::ios& stream) : m_stream(stream), m_saved(stream.imbue(std::locale::classic())) {}
    ~ClassicLocale() { m_stream.imbue(m_saved); }
    ClassicLocale(const ClassicLocale&) = delete;
    ClassicLocale& operator=(const ClassicLocale&) = delete;

private:
    std::ios& m_stream;
    std::locale m_saved;
};

// The next line that is not a comment, its first word, and the stream after that word;
// false at the end of the stream or when the first word is not the key
bool ReadKeyedLine(std::istream& stream, const std::string& key, std::istringstream& rest)
{
    while (true)
    {
        if (!stream.good())
            return false;
        std::string line;
        std::getline(stream, line);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();  // files written on systems with two-byte line ends
        if (line.empty() || line[0] == '#')
            continue;

        rest.str(line);
        rest.clear();
        rest.imbue(std::locale::classic());
        std::string word;
        rest >> word;
        // The line is used up even when its key is the wrong one. Callers cannot try another key
        // on it, so the keys of a file must come in exactly the order in which they are asked for.
        return word == key;
    }
}

// The caller's value doubles as the default. For a tex2 line with no name behind the key the
// function still returns true and the string stays empty, which is how a triangle without a second
// texture survives writing and reading.
template<typename T>
bool ReadLineValueOf(std::istream& stream, const std::string& key, T& value)
{
    std::istringstream rest;
    if (!ReadKeyedLine(stream, key, rest))
        return false;
    rest >> value;  // nothing after the key leaves the value as it was
    return true;
}

// Reads a keyed word and n numbers after it
bool ReadWordAndNumbers(std::istream& stream, const char* word, float* values, int n)
{
    std::string read;
    stream >> read;
    if (read != word)
        return false;
    for (int i = 0; i < n; ++i)
        stream >> values[i];
    // The last number usually ends the text and sets end-of-file, so only fail() is tested; a
    // missing number or one that does not parse sets it.
    return !stream.fail();
}

} // namespace

// Lines of the text format ------------------------------------------------------------

bool ReadLineValue(std::istream& stream, const std::string& key, std::string& value)
{
    return ReadLineValueOf(stream, key, value);
}

bool ReadLineValue(std::istream& stream, const std::string& key, char& value)
{
    return ReadLineValueOf(stream, key, value);
}

bool ReadLineValue(std::istream& stream, const std::string& key, int& value)
{
    return ReadLineValueOf(stream, key, value);
}

bool ReadLineString(std::istream& stream, const std::string& key, std::string& value)
{
    std::istringstream rest;
    if (!ReadKeyedLine(stream, key, rest))
        return false;
    const std::string& line = rest.str();
    // tellg gives -1 once the key has run up to the end of the line, and the value is then empty.
    // For the line "p1 c 1 2 3" it gives 2 and the value is " c 1 2 3", its leading blank kept;
    // the vertex and material parsers skip that blank.
    std::streampos afterKey = rest.tellg();
    value = afterKey < 0 ? std::string() : line.substr(static_cast<size_t>(afterKey));
    return true;
}

bool ReadTextVertexTex2(const std::string& text, VertexTex2& vertex)
{
    std::istringstream s(text);
    s.imbue(std::locale::classic());
    float coord[3], normal[3], tex1[2], tex2[2];
    // The groups must come in the order c, n, t1, t2. Each is stored only when complete, and the
    // first failure skips the rest, so after false the vertex may hold new coordinates beside its
    // old normal and texture points.
    bool ok = ReadWordAndNumbers(s, "c", coord, 3);
    if (ok)
        vertex.coord = Math::Vector(coord[0], coord[1], coord[2]);
    ok = ok && ReadWordAndNumbers(s, "n", normal, 3);
    if (ok)
        vertex.normal = Math::Vector(normal[0], normal[1], normal[2]);
    ok = ok && ReadWordAndNumbers(s, "t1", tex1, 2);
    if (ok)
        vertex.texCoord = Math::Point(tex1[0], tex1[1]);
    ok = ok && ReadWordAndNumbers(s, "t2", tex2, 2);
    if (ok)
        vertex.texCoord2 = Math::Point(tex2[0], tex2[1]);
    return ok;
}

bool WriteTextVertexTex2(const VertexTex2& vertex, std::ostream& stream)
{
    ClassicLocale locale(stream);
    stream << "c " << vertex.coord.x << " " << vertex.coord.y << " " << vertex.coord.z;
    stream << " n " << vertex.normal.x << " " << vertex.normal.y << " " << vertex.normal.z;
    stream << " t1 " << vertex.texCoord.x << " " << vertex.texCoord.y;
    stream << " t2 " << vertex.texCoord2.x << " " << vertex.texCoord2.y;
    stream << "\n";
    return StreamIntact(stream);
}

bool ReadTextMaterial(const std::string& text, Material& material)
{
    std::istringstream s(text);
    s.imbue(std::locale::classic());
    bool ok = true;
    const char* words[] = { "dif", "amb", "spc" };
    // The pointers lead into the caller's material and run parallel to words, so both arrays must
    // keep the same order. As with vertices, the colours read before a failure stay changed.
    Color* colors[] = { &material.diffuse, &material.ambient, &material.specular };
    for (int i = 0; i < 3 && ok; ++i)
    {
        float values[4];
        ok = ReadWordAndNumbers(s, words[i], values, 4);
        if (ok)
            *colors[i] = Color(values[0], values[1], values[2], values[3]);
    }
    return ok;
}

bool WriteTextMaterial(const Material& material, std::ostream& stream)
{
    ClassicLocale locale(stream);
    const char* words[] = { "dif", "amb", "spc" };
    const Color* colors[] = { &material.diffuse, &material.ambient, &material.specular };
    for (int i = 0; i < 3; ++i)
    {
        stream << (i == 0 ? "" : " ") << words[i];
        stream << " " << colors[i]->r << " " << colors[i]->g << " " << colors[i]->b << " " << colors[i]->a;
    }
    stream << "\n";
    return StreamIntact(stream);
}

// The binary format ----------------------------------------------------------------

bool CModelFile::ReadBinaryModel(std::istream& stream)
{
    // Cleared before anything can fail, so the triangles of an earlier model never remain; after a
    // failure in the middle the list holds the triangles read up to then.
    m_triangles.clear();

    int32_t version = IOUtils::ReadBinary<4, int32_t>(stream);
    int32_t totalTriangles = IOUtils::ReadBinary<4, int32_t>(stream);
    if (!stream.good())
    {
        GetLogger()->Error("Error reading model file header\n");
        return false;
    }
    if (version != FORMAT_VERSION)
    {
        GetLogger()->Error("Unknown model file version\n");
        return false;
    }

    // The count from the file only limits the loop and reserves no memory: a count larger than the
    // data ends with an error at the first record that cannot be read, and a count of 0 gives an
    // empty list.
    for (int32_t i = 0; i < totalTriangles; ++i)
    {
        NewModelTriangle1 record;
        // The format has no field names or record sizes, so these reads must match the writes in
        // WriteBinaryModel in order and width; changing one side alone shifts everything after it.
        ReadBinaryVertexTex2(stream, record.p1);
        ReadBinaryVertexTex2(stream, record.p2);
        ReadBinaryVertexTex2(stream, record.p3);
        ReadBinaryMaterial(stream, record.material);
        record.tex1Name = IOUtils::ReadBinaryString(stream);
        record.tex2Name = IOUtils::ReadBinaryString(stream);
        record.variableTex2 = IOUtils::ReadBinaryBool(stream);
        record.lodLevel = IOUtils::ReadBinary<4, int32_t>(stream);
        record.state = IOUtils::ReadBinary<4, int32_t>(stream);
        // Tested once per record, after its last field, so no part of a truncated record gets into
        // the list.
        if (!StreamIntact(stream))
        {
            GetLogger()->Error("Error reading model data\n");
            return false;
        }
        m_triangles.push_back(FromRecord(record));
    }

    if (!CheckTextureNames())
        return false;
    if (m_printDebugInfo && !m_triangles.empty())
        PrintTriangles(false);
    return true;
}

bool CModelFile::WriteBinaryModel(std::ostream& stream)
{
    if (m_triangles.empty())
    {
        GetLogger()->Error("Empty model\n");
        return false;
    }
    // A cut name would change the model silently: such a model is refused before a byte is written
    for (const ModelTriangle& t : m_triangles)
    {
        if (t.tex1Name.size() > MAX_BINARY_NAME_LENGTH || t.tex2Name.size() > MAX_BINARY_NAME_LENGTH)
        {
            GetLogger()->Error("Texture name longer than %d bytes: model not written\n",
                               static_cast<int>(MAX_BINARY_NAME_LENGTH));
            return false;
        }
    }

    IOUtils::WriteBinary<4, int32_t>(FORMAT_VERSION, stream);
    IOUtils::WriteBinary<4, int32_t>(static_cast<int32_t>(m_triangles.size()), stream);

    for (const ModelTriangle& triangle : m_triangles)
    {
        NewModelTriangle1 record = ToRecord(triangle);
        WriteBinaryVertexTex2(record.p1, stream);
        WriteBinaryVertexTex2(record.p2, stream);
        WriteBinaryVertexTex2(record.p3, stream);
        WriteBinaryMaterial(record.material, stream);
        IOUtils::WriteBinaryString(record.tex1Name, stream);
        IOUtils::WriteBinaryString(record.tex2Name, stream);
        IOUtils::WriteBinaryBool(record.variableTex2, stream);
        IOUtils::WriteBinary<4, int32_t>(record.lodLevel, stream);
        IOUtils::WriteBinary<4, int32_t>(record.state, stream);
        if (!StreamIntact(stream))
        {
            GetLogger()->Error("Error writing model file\n");
            return false;
        }
    }
    return true;
}

// The text format ----------------------------------------------------------------

bool CModelFile::ReadTextModel(std::istream& stream)
{
    m_triangles.clear();
    ClassicLocale locale(stream);

    // A version line without a number leaves this 0, which is not FORMAT_VERSION, so the file is
    // refused below.
    int version = 0;
    int totalTriangles = 0;
    // The keys are asked for in this fixed order. good() also refuses a header whose last line
    // ends the file without a line end.
    if (!ReadLineValue(stream, "version", version) || !ReadLineValue(stream, "total_triangles", totalTriangles) ||
        !stream.good())
    {
        GetLogger()->Error("Error reading model file header\n");
        return false;
    }
    if (version != FORMAT_VERSION)
    {
        GetLogger()->Error("Unknown model file version\n");
        return false;
    }

    for (int i = 0; i < totalTriangles; ++i)
    {
        NewModelTriangle1 record;
        std::string p1, p2, p3, mat;
        char varTex2 = 'N';
        // The && chain stops at the first key or group that does not fit, so later lines are not
        // consumed. Its order is that of WriteTextModel, and both have to change together.
        bool ok = ReadLineString(stream, "p1", p1) && ReadTextVertexTex2(p1, record.p1) &&
                  ReadLineString(stream, "p2", p2) && ReadTextVertexTex2(p2, record.p2) &&
                  ReadLineString(stream, "p3", p3) && ReadTextVertexTex2(p3, record.p3) &&
                  ReadLineString(stream, "mat", mat) && ReadTextMaterial(mat, record.material) &&
                  ReadLineValue(stream, "tex1", record.tex1Name) && ReadLineValue(stream, "tex2", record.tex2Name) &&
                  ReadLineValue(stream, "var_tex2", varTex2) && ReadLineValue(stream, "lod_level", record.lodLevel) &&
                  ReadLineValue(stream, "state", record.state);
        if (!ok || !StreamIntact(stream))
        {
            GetLogger()->Error("Error reading model data\n");
            return false;
        }
        // One character is read, so "Yes" counts as 'Y', while 'y' and everything else mean no
        // variable texture.
        record.variableTex2 = varTex2 == 'Y';
        m_triangles.push_back(FromRecord(record));
    }

    if (!CheckTextureNames())
        return false;
    // This reader always traces, whatever SetPrintDebugInfo says: it serves inspection
    if (!m_triangles.empty())
        PrintTriangles(false);
    return true;
}

bool CModelFile::WriteTextModel(std::ostream& stream)
{
    if (m_triangles.empty())
    {
        GetLogger()->Error("Empty model\n");
        return false;
    }
    // The guard also covers the integers: a locale that groups digits could write 1200 triangles
    // as 1,200, which the reader would take as 1.
    ClassicLocale locale(stream);

    stream << "# Morvane text model\n";
    stream << "\n";
    stream << "### HEAD\n";
    stream << "version " << FORMAT_VERSION << "\n";
    stream << "total_triangles " << m_triangles.size() << "\n";
    stream << "\n";
    stream << "### TRIANGLES\n";

    for (const ModelTriangle& triangle : m_triangles)
    {
        NewModelTriangle1 record = ToRecord(triangle);
        stream << "p1 ";
        // Adds the rest of the line and its end, giving for example p1 c 1 2 3 n 0 1 0 t1 0 0 t2
        // 0.5 0.5.
        WriteTextVertexTex2(record.p1, stream);
        stream << "p2 ";
        WriteTextVertexTex2(record.p2, stream);
        stream << "p3 ";
        WriteTextVertexTex2(record.p3, stream);
        stream << "mat ";
        WriteTextMaterial(record.material, stream);
        stream << "tex1 " << record.tex1Name << "\n";
        stream << "tex2 " << record.tex2Name << "\n";
        stream << "var_tex2 " << (record.variableTex2 ? 'Y' : 'N') << "\n";
        stream << "lod_level " << record.lodLevel << "\n";
        stream << "state " << record.state << "\n";
        stream << "\n";
        if (!StreamIntact(stream))
        {
            GetLogger()->Error("Error writing model file\n");
            return false;
        }
    }
    return true;
}

} // namespace Gfx
