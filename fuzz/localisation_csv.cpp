// The localisation table is a data file anyone can edit: every cell of any
// text must read back, and every cell used as a format pattern must fill
// safely, since patterns never reach printf.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ui/GCCsvHelper.h"
#include "ui/LanguageSetting.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    GCCsvHelper table;
    table.parse(text);
    for (unsigned row = 0; row < table.getRowCount(); ++row) {
        const auto columns = static_cast<unsigned>(table.getRows()[row].size());
        if (columns == 0 || static_cast<int>(columns) > table.getMaxColumns()) std::abort();
        if (table.getLine(row) == 0) std::abort();
        (void)table.hasUnterminatedQuote(row);
        // One past the last cell reads as empty rather than out of range.
        for (unsigned column = 0; column <= columns; ++column) {
            const std::string& cell = table.getData(row, column);
            const int placeholders = LanguageSetting::countIntPlaceholders(cell);
            const std::string filled = LanguageSetting::formatInts(cell, {7, -12, 2147483647, -2147483647 - 1});
            if (placeholders == 0 && filled.size() > cell.size()) std::abort();
        }
    }
    return 0;
}
