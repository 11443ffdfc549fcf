/*
 * Feeds small CSV texts and fixture files to GCCsvHelper and compares the rows it builds. parse
 * splits text into lines and then cells, and getData cleans a cell up when it is read and stores
 * the result, so getRows shows raw text until then. Most dialect rules sit in one table of input
 * and expected rows. Later tests cover out-of-range reads, source line numbers and the splitting
 * steps alone. The file-based ones go through the shared FileUtils instance, whose asset root must
 * be set before a table is opened.
 */
#include "ui/GCCsvHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseName.h"
#include "engine/FileUtils.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Every cell read through getData, so the post-processing is part of what is compared.
Rows readAll(GCCsvHelper& csv) {
    Rows rows;
    // Rows may differ in length because empty cells are dropped, so the inner loop asks each row
    // for its own size instead of using getMaxColumns.
    for (unsigned r = 0; r < csv.getRowCount(); ++r) {
        std::vector<std::string> cells;
        for (unsigned c = 0; c < csv.getRows()[r].size(); ++c) {
            cells.push_back(csv.getData(r, c));
        }
        rows.push_back(cells);
    }
    return rows;
}

struct DialectCase {
    const char* what;
    std::string text;
    Rows rows;
};

// What ctest shows beside the case's name.
void PrintTo(const DialectCase& c, std::ostream* out) { *out << c.what; }

class CsvDialect : public ::testing::TestWithParam<DialectCase> {};

TEST_P(CsvDialect, ParsesAsTheTableExpects) {
    GCCsvHelper csv;
    csv.parse(GetParam().text);
    EXPECT_EQ(readAll(csv), GetParam().rows) << GetParam().what;
}

// Two rules can meet in one case. In the cell that cannot span lines, the first line is k,"one
// with no closing quote, so it loses its last character and gives "on". The second line starts
// with two", an unquoted cell whose trailing quote turns into a space, giving "two ".
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvDialect,
    ::testing::Values(
        DialectCase{"three plain cells", "Hello,Hi there,你好", {{"Hello", "Hi there", "你好"}}},
        DialectCase{"a quoted cell keeps its comma", "k,\"Tap, then drop\",点击", {{"k", "Tap, then drop", "点击"}}},
        DialectCase{"an empty cell is dropped, the text moves left", "k,,中文", {{"k", "中文"}}},
        DialectCase{"an empty quoted cell is dropped too", "k,\"\",x", {{"k", "x"}}},
        DialectCase{"a run of separators", "k,,,x", {{"k", "x"}}},
        DialectCase{"backslash n reads as a space and a line break", "k,Line one\\nLine two,x",
                    {{"k", "Line one \nLine two", "x"}}},
        DialectCase{"a trailing backslash becomes a space", "k,abc\\", {{"k", "abc "}}},
        DialectCase{"a trailing quote of an unquoted cell becomes a space", "k,abc\",x", {{"k", "abc ", "x"}}},
        DialectCase{"a quote inside an unquoted cell stays", "k,a\"b,x", {{"k", "a\"b", "x"}}},
        DialectCase{"a doubled quote ends the quoted cell", "k,\"say \"\"hi\"\"\",x", {{"k", "say ", "hi", "x"}}},
        DialectCase{"text after a closing quote is a further cell", "k,\"ab\"cd,x", {{"k", "ab", "cd", "x"}}},
        DialectCase{"an unterminated quoted cell loses the line's last character", "k,\"abc", {{"k", "ab"}}},
        DialectCase{"a lone opening quote at the end yields nothing", "k,\"", {{"k"}}},
        DialectCase{"a cell cannot span lines", "k,\"one\ntwo\",x", {{"k", "on"}, {"two ", "x"}}},
        DialectCase{"blank lines are ignored, no final line break needed", "\n\na,b,c\n\n\nd,e,f",
                    {{"a", "b", "c"}, {"d", "e", "f"}}},
        DialectCase{"CR LF reads like LF, blank CR LF lines too", "a,b,c\r\n\r\nd,e,f\r\n",
                    {{"a", "b", "c"}, {"d", "e", "f"}}},
        DialectCase{"a line of separators holds no row", "a,b,c\n,,,\nd,e,f", {{"a", "b", "c"}, {"d", "e", "f"}}},
        DialectCase{"a leading byte-order mark is skipped", "\xEF\xBB\xBFHello,Hi,你好", {{"Hello", "Hi", "你好"}}},
        DialectCase{"a byte-order mark later on is text", "a,b\n\xEF\xBB\xBFk,v", {{"a", "b"}, {"\xEF\xBB\xBFk", "v"}}},
        DialectCase{"nothing at all", "", {}}),
    testnames::ByWhat());

// Row 0 has two cells and row 1 has three. Column 2 is therefore inside the table's width yet past
// the end of row 0, and it reads as empty just like column 200 or the absent row 7.
TEST(CsvHelper, CellsPastTheRowReadEmpty) {
    GCCsvHelper csv;
    csv.parse("k,only english\nfull,English,中文");
    EXPECT_EQ(csv.getData(0, 1), "only english");
    EXPECT_EQ(csv.getData(0, 2), "");
    EXPECT_EQ(csv.getData(0, 200), "");
    EXPECT_EQ(csv.getData(7, 0), "");
    EXPECT_EQ(csv.getMaxColumns(), 3);
}

TEST(CsvHelper, PostProcessingChangesTheStoredCellOnceAndForAll) {
    GCCsvHelper csv;
    csv.parse("k,a\\nb\"");
    // This raw check has to come before the first getData, which rewrites the stored cell. The
    // second getData then shows that cleaning an already cleaned cell changes nothing.
    EXPECT_EQ(csv.getRows()[0][1], "a\\nb\"");
    EXPECT_EQ(csv.getData(0, 1), "a \nb ");
    EXPECT_EQ(csv.getRows()[0][1], "a \nb ");
    EXPECT_EQ(csv.getData(0, 1), "a \nb ");
}

TEST(CsvHelper, RowsRememberTheirSourceLineAndUnclosedQuotes) {
    GCCsvHelper csv;
    csv.parse("\na,b,c\r\n\r\nk,\"open\n\n,,\nz,y,x");
    ASSERT_EQ(csv.getRowCount(), 3u);
    EXPECT_EQ(csv.getLine(0), 2u);
    EXPECT_EQ(csv.getLine(1), 4u);
    EXPECT_EQ(csv.getLine(2), 7u);
    EXPECT_FALSE(csv.hasUnterminatedQuote(0));
    EXPECT_TRUE(csv.hasUnterminatedQuote(1));
    EXPECT_FALSE(csv.hasUnterminatedQuote(2));
}

TEST(CsvHelper, StepsOnTheirOwn) {
    std::vector<std::string> lines;
    // Empty pieces at the start, middle and end are all dropped.
    GCCsvHelper::rowSplit(lines, ";;a;;b;", ';');
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b"}));

    GCCsvHelper csv;
    std::string field = "stale";
    // Index 0 holds a letter, not an opening quote, so the result is -1 and the old field content
    // is cleared.
    EXPECT_EQ(csv.getFieldWithQuoted("ab\"c\"", field, 0), -1);
    EXPECT_EQ(field, "");
    // On success the result is the index of the closing quote: the quotes stand at 2 and 4.
    EXPECT_EQ(csv.getFieldWithQuoted("ab\"c\",d", field, 2), 4);
    EXPECT_EQ(field, "c");
    EXPECT_EQ(csv.getFieldNoQuoted("ab,cd", field, 3), 5);
    EXPECT_EQ(field, "cd");
    // A start past the end yields the text's length, here 2, and an empty field.
    EXPECT_EQ(csv.getFieldNoQuoted("ab", field, 9), 2);
    EXPECT_EQ(field, "");

    GCCsvHelper::Row cells;
    csv.fieldSplit(cells, "x,\"y,z\"\r");
    EXPECT_EQ(cells, (GCCsvHelper::Row{"x", "y,z"}));
}

// FileUtils is shared by the whole process, so it is reset on both sides of a test to keep one
// test's asset root from reaching the next.
class CsvTableFile : public ::testing::Test {
protected:
    void SetUp() override { engine::FileUtils::resetInstance(); }
    void TearDown() override { engine::FileUtils::resetInstance(); }
    static void useRoot(const std::string& name) {
        engine::FileUtils::getInstance().setAssetRoots({std::string(PINDORA_FIXTURE_DIR) + "/l10n/" + name});
    }
};

TEST_F(CsvTableFile, ReadsThroughTheAssetSearchPaths) {
    useRoot("crlf");
    GCCsvHelper csv;
    ASSERT_TRUE(csv.openAndResolveFile("res/Localization/localization.csv").ok());
    EXPECT_EQ(readAll(csv), (Rows{{"Hello", "Hi there", "你好"}, {"Bye", "See you, soon", "再见"}}));
}

TEST_F(CsvTableFile, ByteOrderMarkDoesNotStickToTheFirstKey) {
    useRoot("bom");
    GCCsvHelper csv;
    ASSERT_TRUE(csv.openAndResolveFile("res/Localization/localization.csv").ok());
    EXPECT_EQ(csv.getData(0, 0), "Hello");
}

TEST_F(CsvTableFile, MissingFileIsAnErrorNamingItAndLeavesNoRows) {
    useRoot("crlf");
    GCCsvHelper csv;
    // Rows are loaded first so that the empty result below proves the failed open discarded them.
    csv.parse("left,over,rows");
    auto status = csv.openAndResolveFile("res/Localization/missing.csv");
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().find("res/Localization/missing.csv"), std::string::npos);
    EXPECT_EQ(csv.getRowCount(), 0u);
    EXPECT_EQ(csv.getData(0, 0), "");
}

}  // namespace
