// Model files: the triangle list, the binary records of the device types and the game format.
#include "graphics/engine/modelfile.h"

#include "graphics/engine/render_state.h"
#include "common/relative_name.h"

#include "common/ioutils.h"
#include "common/logger.h"
#include "common/stringutils.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace Gfx
{

// Binary records of the device types ------------------------------------------------

namespace
{
// End of file alone does not count as damage, so a record that ends exactly with the file still
// passes. Stream errors stay set until cleared, which lets the callers do a whole run of reads or
// writes and ask only once at the end.
bool StreamIntact(const std::ios& stream)
{
    return !stream.fail() && !stream.bad();
}

// Unused floats after the colours of a stored material
const int MATERIAL_UNUSED_FLOATS = 5;
} // namespace

// Eight floats, 32 bytes, in the order position, normal, texture coordinates. WriteBinaryVertex
// lists its values in the same order, and the two must change together.
bool ReadBinaryVertex(std::istream& stream, Vertex& vertex)
{
    vertex.coord.x = IOUtils::ReadBinaryFloat(stream);
    vertex.coord.y = IOUtils::ReadBinaryFloat(stream);
    vertex.coord.z = IOUtils::ReadBinaryFloat(stream);
    vertex.normal.x = IOUtils::ReadBinaryFloat(stream);
    vertex.normal.y = IOUtils::ReadBinaryFloat(stream);
    vertex.normal.z = IOUtils::ReadBinaryFloat(stream);
    vertex.texCoord.x = IOUtils::ReadBinaryFloat(stream);
    vertex.texCoord.y = IOUtils::ReadBinaryFloat(stream);
    return StreamIntact(stream);
}

bool WriteBinaryVertex(Vertex vertex, std::ostream& stream)
{
    const float values[] = { vertex.coord.x, vertex.coord.y, vertex.coord.z, vertex.normal.x, vertex.normal.y,
                             vertex.normal.z, vertex.texCoord.x, vertex.texCoord.y };
    for (float value : values)
        IOUtils::WriteBinaryFloat(value, stream);
    return StreamIntact(stream);
}

bool ReadBinaryVertexTex2(std::istream& stream, VertexTex2& vertex)
{
    Vertex plain;
    ReadBinaryVertex(stream, plain);
    // This assignment replaces the whole vertex, so the second texture coordinates can only be
    // read after it. They are also the last two floats of the record.
    vertex = VertexTex2(plain);
    vertex.texCoord2.x = IOUtils::ReadBinaryFloat(stream);
    vertex.texCoord2.y = IOUtils::ReadBinaryFloat(stream);
    return StreamIntact(stream);
}

bool WriteBinaryVertexTex2(VertexTex2 vertex, std::ostream& stream)
{
    // The first 32 bytes are a plain vertex record and the second coordinates add 8, giving the 40
    // bytes that ReadBinaryVertexTex2 consumes.
    WriteBinaryVertex(Vertex{ vertex.coord, vertex.normal, vertex.texCoord }, stream);
    IOUtils::WriteBinaryFloat(vertex.texCoord2.x, stream);
    IOUtils::WriteBinaryFloat(vertex.texCoord2.y, stream);
    return StreamIntact(stream);
}

bool ReadBinaryMaterial(std::istream& stream, Material& material)
{
    for (Color* color : { &material.diffuse, &material.ambient, &material.specular })
    {
        color->r = IOUtils::ReadBinaryFloat(stream);
        color->g = IOUtils::ReadBinaryFloat(stream);
        color->b = IOUtils::ReadBinaryFloat(stream);
        color->a = IOUtils::ReadBinaryFloat(stream);
    }
    // The values are dropped, but the reads must stay: they move the stream past 20 bytes to the
    // field after the material.
    for (int i = 0; i < MATERIAL_UNUSED_FLOATS; ++i)
        IOUtils::ReadBinaryFloat(stream);
    return StreamIntact(stream);
}

bool WriteBinaryMaterial(const Material& material, std::ostream& stream)
{
    for (const Color* color : { &material.diffuse, &material.ambient, &material.specular })
    {
        IOUtils::WriteBinaryFloat(color->r, stream);
        IOUtils::WriteBinaryFloat(color->g, stream);
        IOUtils::WriteBinaryFloat(color->b, stream);
        IOUtils::WriteBinaryFloat(color->a, stream);
    }
    for (int i = 0; i < MATERIAL_UNUSED_FLOATS; ++i)
        IOUtils::WriteBinaryFloat(0.0f, stream);
    return StreamIntact(stream);
}

// The game format --------------------------------------------------------------------

namespace
{

// Header: revision, version, triangle count, then this many reserved integers
const int HEADER_RESERVED_INTS = 10;
// Size of the first texture's name field; a name of this length has no terminating zero
const size_t TEXTURE_NAME_FIELD = 20;
// Reserved shorts at the end of the V1 and V2 records
const int RECORD_RESERVED_SHORTS = 3;
// Flag bytes at the start of every record, written as they were by the original tools
const uint8_t RECORD_FLAG_FIRST = 1;
const uint8_t RECORD_FLAG_SECOND = 0;
// The revision and version the writer produces (record layout V2)
const int32_t WRITTEN_REVISION = 1;
// LayoutOf must map this pair to the layout WriteRecord produces. Revision 1 with version 2
// matches neither of its tests and so falls through to LAYOUT_V2.
const int32_t WRITTEN_VERSION = 2;

// Second-texture numbers of the V2 layout: 1 is the engine's current dirt texture, 2..10 dark
// dirt (modulated), 11..20 light dirt (added), any other number a texture without either bit
const int TEX2_VARIABLE = 1;
const int TEX2_MODULATE_FIRST = 2;
const int TEX2_MODULATE_LAST = 10;
const int TEX2_ADD_FIRST = 11;
const int TEX2_ADD_LAST = 20;

// The sizes add up from 4 bytes of flags and padding, three vertices, 68 of material, 20 of name
// and 8 of distances: 4 + 3 * 32 + 68 + 20 + 8 = 196 for V0. State, second texture number and
// reserved shorts add 4 + 2 + 6 = 12, giving 208 for V1. The 40-byte vertices add 3 * 8 more,
// giving 232 for V2.
enum RecordLayout
{
    LAYOUT_V0,  // 196 bytes: plain vertices, no state
    LAYOUT_V1,  // 208 bytes: plain vertices, state
    LAYOUT_V2,  // 232 bytes: two-texture vertices, state, second texture
};

// Only the pairs 1/0 and 1/1 select the old layouts. Any other pair, known or not, is read as V2
// instead of being refused.
RecordLayout LayoutOf(int32_t revision, int32_t version)
{
    if (revision == 1 && version == 0)
        return LAYOUT_V0;
    if (revision == 1 && version == 1)
        return LAYOUT_V1;
    return LAYOUT_V2;
}

// The field starts zeroed, so a short read leaves zeros behind whatever arrived. strnlen stops at
// 20 characters, because a name that fills the field has no zero to end it.
std::string ReadNameField(std::istream& stream)
{
    char field[TEXTURE_NAME_FIELD] = {};
    stream.read(field, TEXTURE_NAME_FIELD);
    return std::string(field, strnlen(field, TEXTURE_NAME_FIELD));
}

// Shorter names are padded with zeros and longer ones are cut: of a 25-character name the first 20
// are stored. The field has a fixed size, so the records keep theirs.
void WriteNameField(const std::string& name, std::ostream& stream)
{
    char field[TEXTURE_NAME_FIELD] = {};
    std::memcpy(field, name.data(), name.size() < TEXTURE_NAME_FIELD ? name.size() : TEXTURE_NAME_FIELD);
    stream.write(field, TEXTURE_NAME_FIELD);
}

// Brings the layouts to one vertex type, so that the code after reading handles only VertexTex2.
// V0 and V1 store plain vertices, which are converted here.
void ReadVertexOfLayout(std::istream& stream, RecordLayout layout, VertexTex2& vertex)
{
    if (layout == LAYOUT_V2)
    {
        ReadBinaryVertexTex2(stream, vertex);
        return;
    }
    Vertex plain;
    ReadBinaryVertex(stream, plain);
    vertex = VertexTex2(plain);
}

// The second texture of a V2 record from its number
void ApplySecondTextureNumber(int16_t number, ModelTriangle& triangle)
{
    triangle.variableTex2 = number == TEX2_VARIABLE;
    // Numbers 0 and 1 end here with no name set: 0 means no second texture, 1 the variable one.
    // The unsigned cast lets negative numbers through, as -1 becomes 65535, and they are named
    // like the other numbers outside the two ranges.
    if (static_cast<uint16_t>(number) <= TEX2_VARIABLE)
        return;
    if (number >= TEX2_MODULATE_FIRST && number <= TEX2_MODULATE_LAST)
        triangle.state |= ENGINE_STATE_SECOND_MODULATE;
    else if (number >= TEX2_ADD_FIRST && number <= TEX2_ADD_LAST)
        triangle.state |= ENGINE_STATE_SECOND_ADD;
    char name[32];
    // At least two digits are written: 5 gives "dirty05.png" and 12 gives "dirty12.png". The
    // longest result, "dirty-32768.png", has 15 characters and fits the buffer.
    std::snprintf(name, sizeof(name), "dirty%.2d.png", static_cast<int>(number));
    triangle.tex2Name = name;
}

// The number the writer stores for the second texture: 1 for the variable one, the number of
// a name "dirty<number>..." cut to 16 bits, else 0
int16_t SecondTextureNumber(const ModelTriangle& triangle)
{
    // The flag wins over any name in tex2Name. It is true by default, so a triangle built in
    // memory is stored as variable unless the flag is switched off.
    if (triangle.variableTex2)
        return TEX2_VARIABLE;
    const char PREFIX[] = "dirty";
    const size_t prefixLength = sizeof(PREFIX) - 1;
    if (triangle.tex2Name.compare(0, prefixLength, PREFIX) != 0)
        return 0;
    const char* digits = triangle.tex2Name.c_str() + prefixLength;
    char* end = nullptr;
    // Base 10 is given explicitly because the names carry leading zeros: with base detection
    // "dirty08.png" would be taken as octal and yield 0. Parsing stops at the dot, so the
    // extension plays no part.
    long number = std::strtol(digits, &end, 10);
    if (end == digits)
        return 0;
    // The mask keeps the low 16 bits, so negative numbers survive the round trip: "dirty-01.png"
    // gives -1, then 65535, and is stored as -1 again.
    return static_cast<int16_t>(static_cast<uint16_t>(number & 0xFFFF));
}

// Reads one record into a triangle with the default values; false when the stream failed
bool ReadRecord(std::istream& stream, RecordLayout layout, ModelTriangle& triangle)
{
    IOUtils::ReadBinary<1, uint8_t>(stream);  // flag bytes and padding: ignored
    IOUtils::ReadBinary<1, uint8_t>(stream);
    IOUtils::ReadBinary<2, uint16_t>(stream);
    ReadVertexOfLayout(stream, layout, triangle.p1);
    ReadVertexOfLayout(stream, layout, triangle.p2);
    ReadVertexOfLayout(stream, layout, triangle.p3);
    ReadBinaryMaterial(stream, triangle.material);
    triangle.tex1Name = ReadNameField(stream);
    float min = IOUtils::ReadBinaryFloat(stream);
    float max = IOUtils::ReadBinaryFloat(stream);
    triangle.lodLevel = CModelFile::MinMaxToLodLevel(min, max);

    // A V0 record ends after the distances, so its triangle keeps the defaults: state 0 and the
    // variable second texture.
    if (layout != LAYOUT_V0)
    {
        // The stored state replaces the default, so it has to be set before
        // ApplySecondTextureNumber adds its bits to it.
        triangle.state = IOUtils::ReadBinary<4, int32_t>(stream);
        int16_t secondTexture = IOUtils::ReadBinary<2, int16_t>(stream);
        for (int i = 0; i < RECORD_RESERVED_SHORTS; ++i)
            IOUtils::ReadBinary<2, int16_t>(stream);
        // V1 has the number field too, but its value is ignored and the triangle keeps the
        // variable second texture. The stream test prevents a name being built from a number that
        // was not fully read.
        if (layout == LAYOUT_V2 && StreamIntact(stream))
            ApplySecondTextureNumber(secondTexture, triangle);
    }
    return StreamIntact(stream);
}

// Writes the V2 layout only, field by field in the order ReadRecord takes it. Stream errors are
// left for WriteModel to find after the last record.
void WriteRecord(const ModelTriangle& triangle, std::ostream& stream)
{
    IOUtils::WriteBinary<1, uint8_t>(RECORD_FLAG_FIRST, stream);
    IOUtils::WriteBinary<1, uint8_t>(RECORD_FLAG_SECOND, stream);
    IOUtils::WriteBinary<2, uint16_t>(0, stream);
    WriteBinaryVertexTex2(triangle.p1, stream);
    WriteBinaryVertexTex2(triangle.p2, stream);
    WriteBinaryVertexTex2(triangle.p3, stream);
    WriteBinaryMaterial(triangle.material, stream);
    WriteNameField(triangle.tex1Name, stream);
    float min = 0.0f, max = 0.0f;  // a band outside the table is stored as (0, 0)
    CModelFile::LODLevelToMinMax(triangle.lodLevel, min, max);
    IOUtils::WriteBinaryFloat(min, stream);
    IOUtils::WriteBinaryFloat(max, stream);
    IOUtils::WriteBinary<4, int32_t>(triangle.state, stream);
    IOUtils::WriteBinary<2, int16_t>(SecondTextureNumber(triangle), stream);
    for (int i = 0; i < RECORD_RESERVED_SHORTS; ++i)
        IOUtils::WriteBinary<2, int16_t>(0, stream);
}

std::string ToPngName(const std::string& name)
{
    return StrUtils::Replace(StrUtils::Replace(name, "bmp", "png"), "tga", "png");
}

} // namespace

// File forms of the readers and writers ------------------------------------------------

namespace
{

// Opens the file and hands the stream to the given reader, whose result is passed on. The reader
// is not called when the file cannot be opened.
template<typename Reader>
bool ReadFile(const std::string& fileName, std::ios::openmode mode, Reader read)
{
    std::ifstream stream(fileName, std::ios::in | mode);
    if (!stream.is_open())
    {
        GetLogger()->Error("Could not open file '%s'\n", fileName.c_str());
        return false;
    }
    return read(stream);
}

template<typename Writer>
bool WriteFile(const std::string& fileName, std::ios::openmode mode, Writer write)
{
    std::ofstream stream(fileName, std::ios::out | std::ios::trunc | mode);
    if (!stream.is_open())
    {
        GetLogger()->Error("Could not open file '%s'\n", fileName.c_str());
        return false;
    }
    if (!write(stream))
        return false;
    // Output is buffered, so the last bytes may reach the disk only on closing. Without the
    // explicit close and the test after it, an error at that point would be lost in the
    // destructor.
    stream.close();
    if (stream.fail())
    {
        GetLogger()->Error("Error writing model file\n");
        return false;
    }
    return true;
}

// Text files are opened in text mode, the others in binary mode
const std::ios::openmode TEXT_MODE = std::ios::openmode();

} // namespace

bool CModelFile::ReadModel(const std::string& fileName)
{
    // Cleared here as well as in the stream version, which never runs if the file does not open.
    // Otherwise the previous model would remain after a failed read.
    m_triangles.clear();
    return ReadFile(fileName, std::ios::binary, [this](std::istream& s) { return ReadModel(s); });
}

bool CModelFile::WriteModel(const std::string& fileName)
{
    return WriteFile(fileName, std::ios::binary, [this](std::ostream& s) { return WriteModel(s); });
}

bool CModelFile::ReadBinaryModel(const std::string& fileName)
{
    m_triangles.clear();
    return ReadFile(fileName, std::ios::binary, [this](std::istream& s) { return ReadBinaryModel(s); });
}

bool CModelFile::WriteBinaryModel(const std::string& fileName)
{
    return WriteFile(fileName, std::ios::binary, [this](std::ostream& s) { return WriteBinaryModel(s); });
}

bool CModelFile::ReadTextModel(const std::string& fileName)
{
    m_triangles.clear();
    return ReadFile(fileName, TEXT_MODE, [this](std::istream& s) { return ReadTextModel(s); });
}

bool CModelFile::WriteTextModel(const std::string& fileName)
{
    return WriteFile(fileName, TEXT_MODE, [this](std::ostream& s) { return WriteTextModel(s); });
}

// The triangle list --------------------------------------------------------------------

CModelFile::CModelFile() = default;

CModelFile::~CModelFile() = default;

// Hands out the list itself, so changes made through it are what the writers store. References to
// single triangles end with the next read, which clears the list.
std::vector<ModelTriangle>& CModelFile::GetTriangles()
{
    return m_triangles;
}

int CModelFile::GetTriangleCount()
{
    return static_cast<int>(m_triangles.size());
}

void CModelFile::SetPrintDebugInfo(bool printDebugInfo)
{
    m_printDebugInfo = printDebugInfo;
}

// Exact comparison works because these whole numbers are represented exactly in a float. The pair
// 0 and 1000000 needs no test of its own, since it ends at LOD_CONSTANT like any unlisted pair,
// such as 0 and 99.
LODLevel CModelFile::MinMaxToLodLevel(float min, float max)
{
    if (min == 0.0f && max == 100.0f)
        return LOD_NEAR;
    if (min == 100.0f && max == 200.0f)
        return LOD_MIDDLE;
    if (min == 200.0f && max == 1000000.0f)
        return LOD_FAR;
    return LOD_CONSTANT;
}

void CModelFile::LODLevelToMinMax(LODLevel lodLevel, float& min, float& max)
{
    switch (lodLevel)
    {
        case LOD_NEAR: min = 0.0f; max = 100.0f; break;
        case LOD_MIDDLE: min = 100.0f; max = 200.0f; break;
        case LOD_FAR: min = 200.0f; max = 1000000.0f; break;
        case LOD_CONSTANT: min = 0.0f; max = 1000000.0f; break;
        default: break;
    }
}

void CModelFile::PrintTriangles(bool showVariableTex2) const
{
    if (GetLogger()->GetLogLevel() > LOG_TRACE)
        return;  // the texts of every triangle are not worth building for nothing
    int number = 1;
    for (const ModelTriangle& t : m_triangles)
    {
        GetLogger()->Trace("ModelTriangle %d\n", number++);
        GetLogger()->Trace(" p1: %s\n", t.p1.ToString().c_str());
        GetLogger()->Trace(" p2: %s\n", t.p2.ToString().c_str());
        GetLogger()->Trace(" p3: %s\n", t.p3.ToString().c_str());
        GetLogger()->Trace(" mat: d: %s  a: %s  s: %s\n", t.material.diffuse.ToString().c_str(),
                           t.material.ambient.ToString().c_str(), t.material.specular.ToString().c_str());
        // A variable second texture usually has no name to show, so the marker tells it apart from
        // a triangle without one.
        const std::string tex2 = showVariableTex2 && t.variableTex2 ? "(variable)" : t.tex2Name;
        GetLogger()->Trace(" tex1: %s  tex2: %s\n", t.tex1Name.c_str(), tex2.c_str());
        GetLogger()->Trace(" lod level: %d\n", static_cast<int>(t.lodLevel));
        GetLogger()->Trace(" state: %d\n", t.state);
    }
}

// One bad name rejects the whole model. Empty names pass, since they stand for no texture, and the
// logged name is capped at 255 characters.
bool CModelFile::CheckTextureNames()
{
    for (const ModelTriangle& t : m_triangles)
    {
        for (const std::string* name : { &t.tex1Name, &t.tex2Name })
        {
            if (!name->empty() && !IsPlainRelativeName(*name))
            {
                GetLogger()->Error("Texture name '%.255s' in model file leaves the textures folder\n", name->c_str());
                m_triangles.clear();
                return false;
            }
        }
    }
    return true;
}

bool CModelFile::ReadModel(std::istream& stream)
{
    m_triangles.clear();

    int32_t revision = IOUtils::ReadBinary<4, int32_t>(stream);
    int32_t version = IOUtils::ReadBinary<4, int32_t>(stream);
    int32_t totalTriangles = IOUtils::ReadBinary<4, int32_t>(stream);
    for (int i = 0; i < HEADER_RESERVED_INTS; ++i)
        IOUtils::ReadBinary<4, int32_t>(stream);
    // Tested before the count is used. The header is 3 + 10 integers, 52 bytes, and the records
    // follow directly.
    if (!stream.good())
    {
        GetLogger()->Error("Error reading model file header\n");
        return false;
    }

    // The count is not trusted for memory: a short file ends the loop at its first missing record
    const RecordLayout layout = LayoutOf(revision, version);
    // A count of zero or below skips the loop, and the model is read successfully as empty.
    for (int32_t i = 0; i < totalTriangles; ++i)
    {
        ModelTriangle triangle;
        if (!ReadRecord(stream, layout, triangle))
        {
            GetLogger()->Error("Error reading model data\n");
            // Triangles read before the break stay in the list, so only the result tells a partial
            // model from a whole one.
            return false;
        }
        m_triangles.push_back(triangle);
    }

    if (m_triangles.empty())
        return true;

    for (ModelTriangle& t : m_triangles)
    {
        // The names are converted first because both later steps rely on the final form: a stored
        // "plant.tga" must match "plant.png" to get the alpha test, and CheckTextureNames should
        // judge the names that will be used.
        t.tex1Name = ToPngName(t.tex1Name);
        t.tex2Name = ToPngName(t.tex2Name);
        if (t.tex1Name == "plant.png")
            t.state |= ENGINE_STATE_ALPHA_TEST;
    }
    if (!CheckTextureNames())
        return false;

    if (m_printDebugInfo)
        PrintTriangles(true);
    return true;
}

// Refuses an empty model before anything goes to the stream, although ReadModel accepts one. The
// triangles are written as they stand, with no conversion or check of their names.
bool CModelFile::WriteModel(std::ostream& stream)
{
    if (m_triangles.empty())
    {
        GetLogger()->Error("Empty model\n");
        return false;
    }

    IOUtils::WriteBinary<4, int32_t>(WRITTEN_REVISION, stream);
    IOUtils::WriteBinary<4, int32_t>(WRITTEN_VERSION, stream);
    IOUtils::WriteBinary<4, int32_t>(static_cast<int32_t>(m_triangles.size()), stream);
    for (int i = 0; i < HEADER_RESERVED_INTS; ++i)
        IOUtils::WriteBinary<4, int32_t>(0, stream);

    for (const ModelTriangle& triangle : m_triangles)
        WriteRecord(triangle, stream);

    // A full disk must not pass for a written model
    if (!StreamIntact(stream))
    {
        GetLogger()->Error("Error writing model file\n");
        return false;
    }
    return true;
}

} // namespace Gfx
