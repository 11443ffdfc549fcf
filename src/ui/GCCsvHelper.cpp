/*
 * Turns the text of a CSV file into rows of cells that can be read by position. openAndResolveFile
 * finds and reads the file, then parse cuts it into line spans and splitFields cuts each line into
 * cells through the two getField methods. Rows, line numbers and quote flags sit in three vectors
 * that share one index. Escapes are left alone while parsing and are replaced only when getData
 * reads a cell.
 */
#include "ui/GCCsvHelper.h"

#include <algorithm>

#include "engine/FileUtils.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

engine::Status GCCsvHelper::openAndResolveFile(const char* path) {
    // Drops the previous file's rows first, so neither of the early returns below can leave them
    // behind.
    parse({});
    const auto& files = engine::FileUtils::getInstance();
    const std::string fullPath = files.fullPathForFilename(path);
    m_path = fullPath.empty() ? path : fullPath;
    if (fullPath.empty()) {
        return engine::fail(std::string(path) + ": file not found");
    }
    auto text = files.getStringFromFile(fullPath);
    if (!text) {
        return engine::fail(text.error());
    }
    parse(*text);
    return engine::success();
}

void GCCsvHelper::parse(std::string_view text) {
    m_rows.clear();
    m_lines.clear();
    m_unterminated.clear();
    m_maxColumns = 0;
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    unsigned line = 1;
    std::size_t counted = 0;
    for (const Span& span : lineSpans(text, '\n')) {
        line += static_cast<unsigned>(std::count(text.begin() + static_cast<std::ptrdiff_t>(counted),
                                                 text.begin() + static_cast<std::ptrdiff_t>(span.begin), '\n'));
        // Must come before the skip below, or the breaks already counted would be counted again
        // for the next row.
        counted = span.begin;
        Row cells;
        const bool unterminated = splitFields(cells, std::string(text.substr(span.begin, span.end - span.begin)));
        // A CR LF blank line (or one made only of separators) holds nothing, like an LF blank line.
        if (cells.empty()) {
            continue;
        }
        m_maxColumns = std::max(m_maxColumns, static_cast<int>(cells.size()));
        m_rows.push_back(std::move(cells));
        m_lines.push_back(line);
        m_unterminated.push_back(unterminated);
    }
}

// The returned reference points into the stored rows, so it is good only until the next parse.
// Reading a cell again changes nothing, as the first read leaves no backslash and no trailing
// quote.
const std::string& GCCsvHelper::getData(unsigned row, unsigned column) {
    static const std::string empty;
    if (row >= m_rows.size() || column >= m_rows[row].size()) {
        return empty;
    }
    std::string& cell = m_rows[row][column];
    postProcess(cell);
    return cell;
}

void GCCsvHelper::postProcess(std::string& cell) {
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == '\\') {
            // Both characters are overwritten, so the length stays the same. A backslash at the
            // very end has no successor and becomes just a space.
            cell[i] = ' ';
            if (i + 1 < cell.size()) {
                cell[i + 1] = '\n';
            }
        }
    }
    if (!cell.empty() && cell.back() == '"') {
        cell.back() = ' ';
    }
}

// Runs of separators count as one, so no span is empty: "\n\na\nb" gives 2..3 and 4..5, with the
// end exclusive.
std::vector<GCCsvHelper::Span> GCCsvHelper::lineSpans(std::string_view text, char separator) {
    std::vector<Span> spans;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t start = text.find_first_not_of(separator, pos);
        if (start == std::string_view::npos) {
            break;
        }
        const std::size_t end = text.find(separator, start);
        spans.push_back({start, end == std::string_view::npos ? text.size() : end});
        if (end == std::string_view::npos) {
            break;
        }
        pos = end;
    }
    return spans;
}

void GCCsvHelper::rowSplit(std::vector<std::string>& rows, const std::string& text, const char& separator) {
    for (const Span& span : lineSpans(text, separator)) {
        rows.push_back(text.substr(span.begin, span.end - span.begin));
    }
}

void GCCsvHelper::fieldSplit(Row& cells, std::string line) const {
    splitFields(cells, std::move(line));
}

bool GCCsvHelper::splitFields(Row& cells, std::string line) const {
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    const int length = static_cast<int>(line.size());
    bool unterminated = false;
    std::string field;
    int pos = 0;
    int last = 0;
    // last is the index where the cell stopped, and the next one starts just after it. For "a,b",c
    // with its quotes, the quoted cell stops at 4, an empty cell at the comma at 5 is dropped, and
    // c ends at 7, the length.
    while (last < length) {
        if (line[static_cast<std::size_t>(pos)] == '"') {
            last = getFieldWithQuoted(line, field, pos);
            // A quote that is the line's last character returns the length; indexing there reads
            // the string's terminating null, so the cell counts as unterminated.
            unterminated = unterminated || line[static_cast<std::size_t>(last)] != '"';
        } else {
            last = getFieldNoQuoted(line, field, pos);
        }
        if (!field.empty()) {
            cells.push_back(field);
        }
        pos = last + 1;
    }
    return unterminated;
}

// Returns the index of the closing quote, or of the last character if there is none: "ab without a
// closing quote yields a and index 2. If pos is not on a quote, the result is -1 and the field is
// empty.
int GCCsvHelper::getFieldWithQuoted(const std::string& line, std::string& field, int pos) const {
    field.clear();
    const int length = static_cast<int>(line.size());
    if (pos < 0 || pos >= length || line[static_cast<std::size_t>(pos)] != '"') {
        return -1;
    }
    // The line's last character is never taken, even when it is not a closing quote.
    for (++pos; pos < length - 1 && line[static_cast<std::size_t>(pos)] != '"'; ++pos) {
        field += line[static_cast<std::size_t>(pos)];
    }
    return pos;
}

int GCCsvHelper::getFieldNoQuoted(const std::string& line, std::string& field, int pos) const {
    const std::size_t start = std::min(static_cast<std::size_t>(std::max(pos, 0)), line.size());
    // With no separator left, find returns npos, which min turns into the line's length; that
    // value ends the loop in splitFields.
    const std::size_t end = std::min(line.find(m_separator, start), line.size());
    field = line.substr(start, end - start);
    return static_cast<int>(end);
}
