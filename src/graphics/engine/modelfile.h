// Model files: the triangle list of one model in memory, and its game, binary and text formats.
#pragma once

#include "graphics/core/material.h"
#include "graphics/core/vertex.h"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace Gfx
{

//! Distance bands in which a triangle is drawn
enum LODLevel
{
    LOD_CONSTANT = -1,  //!< every distance
    LOD_FAR = 1,        //!< from 200 on
    LOD_MIDDLE = 2,     //!< 100 to 200
    LOD_NEAR = 4,       //!< up to 100
};

//! One triangle of a model
struct ModelTriangle
{
    VertexTex2 p1;                    //!< first corner, in drawing order
    VertexTex2 p2;                    //!< second corner
    VertexTex2 p3;                    //!< third corner
    Material material;                //!< diffuse, ambient and specular colour
    std::string tex1Name;             //!< file name of the first texture, in the textures folder
    std::string tex2Name;             //!< file name of the second ("dirt") texture; empty for none
    bool variableTex2 = true;         //!< the second texture is the engine's current dirt texture
    LODLevel lodLevel = LOD_CONSTANT; //!< distance band
    int state = 0;                    //!< EngineRenderState bits
};

//! The triangle record of the binary and text formats
struct NewModelTriangle1
{
    VertexTex2 p1;             //!< first corner
    VertexTex2 p2;             //!< second corner
    VertexTex2 p3;             //!< third corner
    Material material;         //!< colours
    std::string tex1Name;      //!< first texture
    std::string tex2Name;      //!< second texture
    bool variableTex2 = true;  //!< the second texture is the current dirt texture
    int lodLevel = 0;          //!< level code: 0 constant, 1 far, 2 middle, 3 near
    int state = 0;             //!< EngineRenderState bits
};

// Binary records of the device types, little-endian; true when the stream is still free of
// the fail and bad states afterwards.
bool ReadBinaryVertex(std::istream& stream, Vertex& vertex);
bool WriteBinaryVertex(Vertex vertex, std::ostream& stream);
bool ReadBinaryVertexTex2(std::istream& stream, VertexTex2& vertex);
bool WriteBinaryVertexTex2(VertexTex2 vertex, std::ostream& stream);
//! 17 floats: diffuse, ambient, specular r, g, b, a, then 5 unused (read and ignored, written 0)
bool ReadBinaryMaterial(std::istream& stream, Material& material);
bool WriteBinaryMaterial(const Material& material, std::ostream& stream);

// Lines of the text format. Empty lines and lines beginning with "#" are skipped; the first
// word of the next line must be the key, or the line is consumed and the result is false.
bool ReadLineValue(std::istream& stream, const std::string& key, std::string& value);
bool ReadLineValue(std::istream& stream, const std::string& key, char& value);
bool ReadLineValue(std::istream& stream, const std::string& key, int& value);
//! The value is the rest of the line after the key, the separating blank included
bool ReadLineString(std::istream& stream, const std::string& key, std::string& value);

//! "c x y z n x y z t1 u v t2 u v"
bool ReadTextVertexTex2(const std::string& text, VertexTex2& vertex);
bool WriteTextVertexTex2(const VertexTex2& vertex, std::ostream& stream);
//! "dif r g b a amb r g b a spc r g b a"
bool ReadTextMaterial(const std::string& text, Material& material);
bool WriteTextMaterial(const Material& material, std::ostream& stream);

/**
 * One model as a list of triangles.
 *
 * The game reads only the game format (ReadModel); the binary and text formats exist for
 * converting and inspecting models. File names are full paths: finding a model in the data
 * directories is the caller's work.
 */
class CModelFile
{
public:
    CModelFile();
    ~CModelFile();

    //! Game format; false on a short file or an unsafe texture name
    bool ReadModel(std::istream& stream);
    bool ReadModel(const std::string& fileName);
    //! Game format, newest record layout; false for an empty model or a failed write
    bool WriteModel(std::ostream& stream);
    bool WriteModel(const std::string& fileName);

    bool ReadBinaryModel(std::istream& stream);
    bool ReadBinaryModel(const std::string& fileName);
    bool WriteBinaryModel(std::ostream& stream);
    bool WriteBinaryModel(const std::string& fileName);

    bool ReadTextModel(std::istream& stream);
    bool ReadTextModel(const std::string& fileName);
    bool WriteTextModel(std::ostream& stream);
    bool WriteTextModel(const std::string& fileName);

    std::vector<ModelTriangle>& GetTriangles();
    int GetTriangleCount();

    //! When set, the readers log every triangle at trace level
    void SetPrintDebugInfo(bool printDebugInfo);

    //! The band of a stored distance pair (exact values; anything else is LOD_CONSTANT)
    static LODLevel MinMaxToLodLevel(float min, float max);
    //! The distance pair of a band; other values leave the outputs unchanged
    static void LODLevelToMinMax(LODLevel lodLevel, float& min, float& max);

private:
    //! Logs every triangle at trace level; the second texture as "(variable)" when asked
    void PrintTriangles(bool showVariableTex2) const;
    //! False, with the list emptied and the name logged, when a texture name leaves its folder
    bool CheckTextureNames();

    std::vector<ModelTriangle> m_triangles;  // the model
    bool m_printDebugInfo = false;           // log every triangle read
};

} // namespace Gfx
