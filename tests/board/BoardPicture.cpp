/*
 * Turns boards drawn as text into the level codes, cell types and level JSON that tests start
 * from. pictureCodes and pictureTypes walk the same 81 cell indices and read each cell through
 * charAt, so they agree on which character lies where; they differ only in the table they look it
 * up in. levelJson wraps the result of pictureCodes in a level file. A character missing from a
 * table makes the lookup throw, so a mistyped picture stops the test.
 */
#include "BoardPicture.h"

#include <cassert>
#include <sstream>

namespace boardtest {
namespace {

// This table and typeOfChar must keep the same keys, or a picture would work in one function and
// throw in the other.
const std::map<char, std::string> codeOfChar = {
    {'x', "x"}, {'.', "n"},  {'*', "*"}, {'Y', "1"}, {'G', "2"}, {'B', "3"}, {'P', "4"},   {'R', "5"},
    {'-', "7"}, {'|', "8"},  {'+', "9"}, {'c', "i"}, {'k', "fc"}, {'e', "f"}, {'a', "w"}, {'s', "c"},
    {'t', "t"}, {'h', "h,1"}, {'r', "r"}, {'o', "o"}, {'w', "wb"},
};

const std::map<char, StarType> typeOfChar = {
    {'x', StarType::None},
    {'.', StarType::Empty},
    {'*', StarType::Normal},
    {'Y', StarType::Normal},
    {'G', StarType::Normal},
    {'B', StarType::Normal},
    {'P', StarType::Normal},
    {'R', StarType::Normal},
    {'-', StarType::BridgeHorizontal},
    {'|', StarType::BridgeVertical},
    {'+', StarType::BridgeFourWay},
    {'c', StarType::Cage},
    {'k', StarType::FeatherCrown},
    {'e', StarType::Egg},
    {'a', StarType::Eagle},
    {'s', StarType::SnowBlock},
    {'t', StarType::Grass},
    {'h', StarType::Hatchery},
    {'r', StarType::Rabbit},
    {'o', StarType::Owl},
    {'w', StarType::WoodBird},
};

// The picture's character at a board position, 'x' outside the picture.
char charAt(const std::vector<std::string>& picture, int row, int col) {
    const int rows = static_cast<int>(picture.size());
    assert(rows <= 9);
    if (row >= rows) return 'x';
    const std::string& line = picture[static_cast<std::size_t>(rows - 1 - row)];
    assert(line.size() <= 9);
    return col < static_cast<int>(line.size()) ? line[static_cast<std::size_t>(col)] : 'x';
}

}  // namespace

std::vector<std::string> pictureCodes(const std::vector<std::string>& picture,
                                      const std::map<int, std::string>& overrides) {
    std::vector<std::string> codes;
    for (int index = 0; index < 81; ++index) {
        auto over = overrides.find(index);
        // Index 11 is row 1, column 2. An override wins before the picture is looked at.
        codes.push_back(over != overrides.end() ? over->second : codeOfChar.at(charAt(picture, index / 9, index % 9)));
    }
    return codes;
}

Grid2D<StarType> pictureTypes(const std::vector<std::string>& picture) {
    Grid2D<StarType> grid(9, 9, StarType::None);
    for (int index = 0; index < 81; ++index) grid[index] = typeOfChar.at(charAt(picture, index / 9, index % 9));
    return grid;
}

std::string levelJson(const std::vector<std::string>& picture, const std::vector<std::string>& members,
                      const std::map<int, std::string>& overrides) {
    std::ostringstream out;
    out << "{\n  \"Matrix\": [";
    const auto codes = pictureCodes(picture, overrides);
    for (std::size_t i = 0; i < codes.size(); ++i) out << (i ? ", " : "") << '"' << codes[i] << '"';
    out << "]";
    bool hasType = false;
    bool hasRate = false;
    for (const auto& member : members) {
        // A quoted key found in a member suppresses its default, so the key is not written twice.
        hasType = hasType || member.find("\"Type\"") != std::string::npos;
        hasRate = hasRate || member.find("\"rate\"") != std::string::npos;
        out << ",\n  " << member;
    }
    if (!hasType) out << ",\n  \"Type\": \"n\"";
    if (!hasRate) out << ",\n  \"rate\": [1, 1, 1, 1, 1]";
    out << "\n}\n";
    return out.str();
}

}  // namespace boardtest
