// Missions' names.
#include "level/mission_name.h"

namespace
{

// Recognises mission names made of a known family followed by a three-digit rank, and splits them
// into those two parts. SplitMissionName cuts the digits off the end and has IsMissionFamily
// compare the remainder exactly, case included.
const char* const MISSION_FAMILIES[] = { "train", "defi", "scene", "free", "teen", "user" };

//! Digits of the rank at the end of a mission's name: chapter, then scene in two
const std::size_t RANK_DIGITS = 3;
const int CHAPTER_MIN = 1;
const int CHAPTER_MAX = 9;
const int SCENE_MIN = 1;
const int SCENE_MAX = 99;

} // namespace

bool IsMissionFamily(const std::string& base)
{
    for (const char* family : MISSION_FAMILIES)
    {
        if (base == family)
            return true;
    }
    return false;
}

bool SplitMissionName(const std::string& value, std::string& base, int& rank)
{
    // Also keeps the subtraction below from wrapping round on short names.
    if (value.size() <= RANK_DIGITS)
        return false;
    const std::string family = value.substr(0, value.size() - RANK_DIGITS);
    if (!IsMissionFamily(family))
        return false;

    int number = 0;
    for (std::size_t i = family.size(); i < value.size(); ++i)
    {
        if (value[i] < '0' || value[i] > '9')
            return false;
        number = number * 10 + (value[i] - '0');
    }
    // "scene104" gives chapter 1, scene 4; "scene100" fails, its scene being 0.
    const int chapter = number / 100;
    const int scene = number % 100;
    if (chapter < CHAPTER_MIN || chapter > CHAPTER_MAX || scene < SCENE_MIN || scene > SCENE_MAX)
        return false;

    // Written only after every check, so a refused name leaves the caller's variables unchanged.
    base = family;
    rank = number;
    return true;
}
