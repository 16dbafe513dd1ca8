// Missions' names: a family and a rank ("scene102"), as the command line and the menus name them.
#pragma once

#include <string>

//! One of the families a player starts missions of: "train", "defi", "scene", "free", "teen",
//! "user" (the controller alone starts "perso", "win" and "lost")
bool IsMissionFamily(const std::string& base);

//! A family followed by the rank in three digits, chapter 1 to 9 and scene 1 to 99 ("train101");
//! false for anything else, and then \a base and \a rank are left as they were
bool SplitMissionName(const std::string& value, std::string& base, int& rank);
