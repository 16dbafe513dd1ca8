// Names of files that come from data: they must stay in their folder.
#include "common/relative_name.h"

#include <cctype>

bool IsPlainRelativeName(const std::string& name)
{
    if (name.empty() || name[0] == '/' || name[0] == '\\')
        return false;
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
        return false;

    // Both separators count: names written on other systems use "\"
    size_t start = 0;
    // The test allows start == size(), so the empty component after a closing separator is still
    // looked at. Then end is size(), start passes it and the loop ends.
    while (start <= name.size())
    {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = name.size();
        // Only a whole component counts: "a..b" and "..." pass, while "a/../b" is refused even
        // though it would end up inside the folder.
        if (name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

std::vector<std::string> PathComponents(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size())
    {
        // Only "/" separates here, so "a//b/./c" gives a, b, c, but "a\b" stays one component.
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        std::string part = path.substr(start, end - start);
        if (!part.empty() && part != ".")
            parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

bool LiesUnder(const std::string& path, const std::string& folder)
{
    std::vector<std::string> inner = PathComponents(path);
    std::vector<std::string> outer = PathComponents(folder);
    // Equal counts fail too, since a folder does not lie under itself. Past this test inner is the
    // longer list, which keeps inner[i] in range below.
    if (inner.size() <= outer.size() || (path[0] == '/') != (!folder.empty() && folder[0] == '/'))
        return false;
    for (std::size_t i = 0; i < outer.size(); ++i)
    {
        if (inner[i] != outer[i])
            return false;
    }
    return true;
}
