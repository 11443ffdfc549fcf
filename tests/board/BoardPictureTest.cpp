// The board-picture alphabet as the tests read it from docs/board-pictures.txt.
#include "BoardPicture.h"

#include <gtest/gtest.h>

namespace {

using boardtest::pictureChar;
using boardtest::pictureCodes;

// Row 1 starts at index 9 and row 2 at index 18, so "k1", the top line, is found at 18 and 19.
// Index 4 lies to the right of the four-character bottom line and 80 is the far corner, so both
// are holes.
TEST(BoardPicture, CharactersStandForTheirLevelCodesFromTheBottomRowUp) {
    // Row 0 is the last line; what the picture leaves out is holes.
    const auto codes = pictureCodes({"k1", "Y.*R", "-|+c"});
    const std::vector<std::string> bottom(codes.begin(), codes.begin() + 5);
    EXPECT_EQ(bottom, (std::vector<std::string>{"7", "8", "9", "i", "x"}));
    EXPECT_EQ(codes[9], "1");
    EXPECT_EQ(codes[10], "n");
    EXPECT_EQ(codes[11], "*");
    EXPECT_EQ(codes[12], "5");
    EXPECT_EQ(codes[18], "fc");
    EXPECT_EQ(codes[19], "ib1");
    EXPECT_EQ(codes[80], "x");
    EXPECT_EQ(pictureCodes({"Y"}, {{0, "h,3"}})[0], "h,3") << "an override wins";
}

// Colour 5 and colour -1 both read back as the random bird, while the hatchery and the wooden bird
// are given a colour that must make no difference.
TEST(BoardPicture, ACellReadsBackAsItsCharacter) {
    const struct {
        StarType type;
        int colour;
        char ch;
    } cases[] = {
        {StarType::None, -1, 'x'},          {StarType::Empty, -1, '.'},    {StarType::Normal, 0, 'Y'},
        {StarType::Normal, 4, 'R'},         {StarType::Normal, 5, '*'},    {StarType::Normal, -1, '*'},
        {StarType::Hatchery, 2, 'h'},       {StarType::IceBird2, -1, '2'}, {StarType::WoodBird, 1, 'w'},
        {StarType::BridgeFourWay, -1, '+'},
    };
    for (const auto& c : cases) EXPECT_EQ(pictureChar(c.type, c.colour), c.ch) << static_cast<int>(c.type);
}

}  // namespace
