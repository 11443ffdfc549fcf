#pragma once
// Reader for the localisation table's CSV dialect. The table relies on its quirks: lines are split
// before cells (a cell never spans lines), empty cells are not stored (texts are taken by position),
// a quoted cell ends at the very next quote, and every read post-processes the cell in place.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Result.h"

class GCCsvHelper {
public:
    using Row = std::vector<std::string>;

    GCCsvHelper() = default;

    // Resolves `path` through the asset search paths, reads it and replaces the rows.
    // A missing or unreadable file leaves no rows and returns the reason.
    engine::Status openAndResolveFile(const char* path);
    // Parses text already in memory, replacing the rows. A UTF-8 byte-order mark is skipped, and
    // lines that yield no cell at all are not kept as rows.
    void parse(std::string_view text);

    // The cell, post-processed in place: a backslash becomes a space and the character after it a
    // line break ("\n" in the file reads as " " + newline); a trailing double quote becomes a space.
    // A cell the row does not have reads as an empty string.
    const std::string& getData(unsigned row, unsigned column);

    // The file last opened: its full path, or the name asked for when it was not found.
    const std::string& getPath() const { return m_path; }
    const std::vector<Row>& getRows() const { return m_rows; }
    unsigned getRowCount() const { return static_cast<unsigned>(m_rows.size()); }
    int getMaxColumns() const { return m_maxColumns; }
    // Source line (from 1) of a row, and whether it holds a quoted cell with no closing quote.
    unsigned getLine(unsigned row) const { return m_lines.at(row); }
    bool hasUnterminatedQuote(unsigned row) const { return m_unterminated.at(row); }

    // The dialect's steps, public so that each can be checked on its own.
    static void rowSplit(std::vector<std::string>& rows, const std::string& text, const char& separator);
    void fieldSplit(Row& cells, std::string line) const;
    int getFieldWithQuoted(const std::string& line, std::string& field, int pos) const;
    int getFieldNoQuoted(const std::string& line, std::string& field, int pos) const;

    static void postProcess(std::string& cell);

private:
    struct Span {
        std::size_t begin;
        std::size_t end;
    };
    static std::vector<Span> lineSpans(std::string_view text, char separator);
    // fieldSplit that also tells whether a quoted cell ran to the end of the line.
    bool splitFields(Row& cells, std::string line) const;

    std::string m_separator = ",";
    std::string m_path;
    std::vector<Row> m_rows;
    std::vector<unsigned> m_lines;
    std::vector<bool> m_unterminated;
    int m_maxColumns = 0;
};
