#pragma once
// Boards written as pictures: one character per cell, the last line is row 0
// (the bottom), column 0 at the left. A picture smaller than 9 x 9 fills the
// bottom-left corner; the rest of the board is holes. The characters are the
// board-picture alphabet of docs/board-pictures.txt (x hole, . empty, * random
// bird, Y G B P R coloured birds, ...), which tools/levelgen reads too.
#include <map>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/Grid2D.h"

namespace boardtest {

// The level code of each cell in storage order (81 strings); `overrides` replaces
// the code of single cells by cell index (for parameters such as "i,3").
std::vector<std::string> pictureCodes(const std::vector<std::string>& picture,
                                      const std::map<int, std::string>& overrides = {});

// The cell types of a picture as the level loader would read them (cages and
// crowns are still in the one grid, as in a level file).
Grid2D<StarType> pictureTypes(const std::vector<std::string>& picture);

// The character of a board cell of that type and colour index (-1 for none):
// a bird by its colour ('*' for one outside the five), any other cell by its
// type; '?' for a type the alphabet has no character for.
char pictureChar(StarType type, int colorIndex);

// A whole level file: the picture's matrix plus the given members, which are
// JSON text such as "\"Spawner\": [true]". "Type" defaults to "n" and "rate"
// to every colour weighted 1.
std::string levelJson(const std::vector<std::string>& picture, const std::vector<std::string>& members = {},
                      const std::map<int, std::string>& overrides = {});

}  // namespace boardtest
