#pragma once
// Per-type tables of board cells. A lookup with a type that is not a key is a caller's error (use at()).
#include <map>
#include <string>
#include <vector>

#include "core/Enums.h"

namespace Global {

// True for the types that sit on the overlay layer above a bird (cage, feather crown).
extern const std::map<StarType, bool> isSpeicalStar;
// Armatures built for a cell, one per colour index where a type has several (index 0 first).
extern const std::map<StarType, std::vector<std::string>> starArmatures;
// Texture atlas of each type's armatures.
extern const std::map<StarType, std::string> starsTextureNames;
// Still pictures of a cell, one per colour index where there are several; grass, hatcheries and ice birds have none.
extern const std::map<StarType, std::vector<std::string>> starImages;

}  // namespace Global
