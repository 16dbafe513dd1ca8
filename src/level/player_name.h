// Players' names: the one test of a name that becomes a folder of the savegame folder.
#pragma once

#include <cstddef>
#include <string>

//! Bytes of a player's name at most, as the name field holds them
const std::size_t PLAYER_NAME_MAX_LENGTH = 15;

//! A typed name with only the characters a player's name may have: letters, digits, blank,
//! "_", ",", "-", "." and "'" (every byte of other characters is dropped)
std::string FilterPlayerName(const std::string& typed);

//! A name that may name a player's folder: 1 to 15 bytes, only the characters of
//! FilterPlayerName, not only dots and blanks ("..", " " would name no folder of its own), and a
//! plain name inside the savegame folder. A stored name is refused, not filtered: a name that
//! filtering would change is another player's.
bool IsValidPlayerName(const std::string& name);
