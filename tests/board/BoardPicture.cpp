/*
 * Turns board pictures into level codes, cell types and whole level files, and turns a cell back
 * into its character. Both directions rest on one table, read from the alphabet file on first use
 * and kept afterwards. Going in, each of the 81 cell indices is split into row and column, and the
 * character found there is looked up in the table. Going out, the type and a bird's colour are
 * looked up instead. An unreadable table or an unknown character throws, while an unknown type
 * gives '?'.
 */
#include "BoardPicture.h"

#include <cassert>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "level/LevelCodes.h"

namespace boardtest {
namespace {

// Lookups walk the table in file order and take the first match, so if two characters share a
// type, the earlier line decides what a cell reads back as.
struct Letter {
    char ch;
    std::string code;
    StarType type;
    int colorIndex;  // a bird's colour, -1 for any other cell and for a bird of random colour
};

// docs/board-pictures.txt, read once: "character code what", '#' lines are comments.
std::vector<Letter> readAlphabet() {
    std::ifstream in(PINDORA_BOARD_PICTURES);
    if (!in) throw std::runtime_error(std::string(PINDORA_BOARD_PICTURES) + ": cannot be read");
    std::vector<Letter> letters;
    std::string line;
    // Skipped lines are counted too, so the error below names the real line of the file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string ch, code;
        fields >> ch >> code;
        const auto cell = LevelCodes::parseMatrixCell(code);
        if (ch.size() != 1 || !cell)
            throw std::runtime_error(std::string(PINDORA_BOARD_PICTURES) + ":" + std::to_string(number) +
                                     ": not a character and a level code");
        // Level codes number colours from 1 and the game from 0, so code "5" becomes colour 4.
        const bool bird = cell->type == StarType::Normal && !cell->params.empty() && cell->params[0] >= 1;
        letters.push_back({ch[0], code, cell->type, bird ? cell->params[0] - 1 : -1});
    }
    return letters;
}

const std::vector<Letter>& alphabet() {
    static const std::vector<Letter> letters = readAlphabet();
    return letters;
}

const Letter& letterOf(char ch) {
    for (const Letter& letter : alphabet())
        if (letter.ch == ch) return letter;
    throw std::runtime_error(std::string("board picture: '") + ch + "' is not in " + PINDORA_BOARD_PICTURES);
}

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
        // With an override the picture's character is not looked up at all.
        codes.push_back(over != overrides.end() ? over->second : letterOf(charAt(picture, index / 9, index % 9)).code);
    }
    return codes;
}

Grid2D<StarType> pictureTypes(const std::vector<std::string>& picture) {
    Grid2D<StarType> grid(9, 9, StarType::None);
    for (int index = 0; index < 81; ++index) grid[index] = letterOf(charAt(picture, index / 9, index % 9)).type;
    return grid;
}

char pictureChar(StarType type, int colorIndex) {
    // Colours outside 0 to 4 become -1, the value that random birds carry in the table. Other
    // types ignore the colour.
    const int colour = type == StarType::Normal && colorIndex >= 0 && colorIndex < 5 ? colorIndex : -1;
    for (const Letter& letter : alphabet())
        if (letter.type == type && (type != StarType::Normal || letter.colorIndex == colour)) return letter.ch;
    return '?';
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
        // The whole text of a member is searched, so the key holds back the default even when it
        // is nested.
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
