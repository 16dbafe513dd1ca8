// Players' names.
#include "level/player_name.h"

#include "common/relative_name.h"

#include <cctype>

namespace
{

// The cast to unsigned char is needed because std::tolower is undefined for the negative values
// that bytes above 127 have where char is signed.
bool IsPlayerNameCharacter(char c)
{
    // Compared in lower case; the byte itself is kept.
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return (lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9') || lower == ' ' || lower == '_' ||
           lower == ',' || lower == '-' || lower == '.' || lower == '\'';
}

} // namespace

std::string FilterPlayerName(const std::string& typed)
{
    std::string name;
    for (char c : typed)
    {
        if (IsPlayerNameCharacter(c))
            name += c;
    }
    return name;
}

bool IsValidPlayerName(const std::string& name)
{
    // The filter only drops bytes, so an unchanged result proves that none was forbidden: "a/b"
    // becomes "ab" and is refused.
    if (name.empty() || name.size() > PLAYER_NAME_MAX_LENGTH || FilterPlayerName(name) != name)
        return false;
    // ". ." ends here, while ".a" goes on to the path test.
    if (name.find_first_not_of(". ") == std::string::npos)
        return false;
    return IsPlainRelativeName(name);
}
