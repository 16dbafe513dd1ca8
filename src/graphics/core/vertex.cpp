// Texts of the vertex records, for the model trace.
#include "graphics/core/vertex.h"

#include <locale>
#include <sstream>

namespace Gfx
{

std::string VertexTex2::ToString() const
{
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s.precision(3);
    s << "(c: [" << coord.x << ", " << coord.y << ", " << coord.z << "]"
      << ", n: [" << normal.x << ", " << normal.y << ", " << normal.z << "]"
      << ", tc: [" << texCoord.x << ", " << texCoord.y << "]"
      << ", tc2: [" << texCoord2.x << ", " << texCoord2.y << "])";
    return s.str();
}

} // namespace Gfx
