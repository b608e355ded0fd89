/*
 * Reads one tab-separated source file into rows that match a schema, gathering problems instead of
 * stopping at the first. ParseSourceTable walks the lines: the first non-blank one goes to
 * CheckHeader, and each later one is trimmed, split, counted, checked cell by cell and tested for
 * a repeated id. A row that fails a step is reported and left out, so the returned table may be
 * incomplete and the caller has to consult the problems before relying on it.
 */
#include "SourceTable.h"

#include <cstdint>
#include <map>
#include <stdexcept>

#include "CellValue.h"

namespace TorviTables {
namespace {

// Tab is both trimmed and the cell separator, so an empty first or last cell vanishes along with
// its tab. CellCountMessage exists to explain this.
bool IsTrimmed(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsTrimmed(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsTrimmed(text.back())) text.remove_suffix(1);
    return text;
}

// Gives one cell more than there are tabs, keeping empty ones: "a", two tabs and "b" make three
// cells, the middle one empty.
std::vector<std::string> SplitAtTabs(std::string_view row) {
    std::vector<std::string> cells;
    size_t start = 0;
    while (true) {
        size_t tab = row.find('\t', start);
        cells.emplace_back(
            row.substr(start, tab == std::string_view::npos ? row.size() - start : tab - start));
        if (tab == std::string_view::npos) return cells;
        start = tab + 1;
    }
}

// Length of the UTF-8 sequence at `i`, or 0 when the bytes there are not valid UTF-8.
size_t Utf8SequenceLength(std::string_view s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte give the length: 0xE2 shifted right by 4 is 0xe, so three
    // bytes. A continuation byte in first place matches no case and gives 0.
    size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    if (length == 0 || i + length > s.size()) return 0;
    // The mask drops the length bits, leaving five, four or three payload bits for lengths 2, 3
    // and 4. Bytes E2 82 AC go from 0x2 through 0x82 to 0x20AC, the euro sign.
    uint32_t code = length == 1 ? c : c & (0x7f >> length);
    for (size_t k = 1; k < length; ++k) {
        unsigned char next = static_cast<unsigned char>(s[i + k]);
        if ((next >> 6) != 0x2) return 0;
        code = (code << 6) | (next & 0x3f);
    }
    static const uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses code points written in more bytes than needed (C0 80 decodes to 0, below the 0x80
    // that two bytes must reach), values beyond Unicode and UTF-16 surrogates.
    if (code < kSmallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
    return length;
}

// Whether a cell's bytes can go into the table file.
Engine::Result<> CheckText(std::string_view cell) {
    for (size_t i = 0; i < cell.size();) {
        unsigned char c = static_cast<unsigned char>(cell[i]);
        if (c < 0x20 || c == 0x7f)
            return Engine::Fail("holds the control character " + std::to_string(c) + " at byte " +
                                std::to_string(i + 1));
        size_t length = Utf8SequenceLength(cell, i);
        if (length == 0) return Engine::Fail("is not valid UTF-8 at byte " + std::to_string(i + 1));
        i += length;
    }
    return Engine::Ok();
}

// Stops at the first column that differs, because one missing or extra name shifts all those after
// it and would bury the real cause.
void CheckHeader(const TableSchema& schema, std::string_view file, int line, std::string_view header,
                 Problems& problems) {
    std::vector<std::string> names = SplitAtTabs(header);
    for (size_t i = 0; i < schema.columns.size(); ++i) {
        std::string_view expected = schema.columns[i].name;
        if (i >= names.size()) {
            problems.AddCell(file, line, int(i), expected,
                             "header row ends here; expected the column \"" + std::string(expected) + "\"");
            return;
        }
        if (names[i] != expected) {
            problems.AddCell(file, line, int(i), expected,
                             "header row names \"" + names[i] + "\" here; expected \"" +
                                 std::string(expected) + "\" (columns: " + ColumnList(schema) + ")");
            return;
        }
    }
    if (names.size() > schema.columns.size())
        problems.AddRow(file, line,
                        "header row has " + std::to_string(names.size()) + " columns, the table has " +
                            std::to_string(schema.columns.size()) + ": " + ColumnList(schema));
}

// Explains a wrong cell count, pointing at the empty edge cell the loader's trimming would lose.
std::string CellCountMessage(const TableSchema& schema, std::string_view raw, size_t count) {
    // The count comes from the trimmed row, but the raw one is examined for lost edges: in a
    // three-column table, a tab, "5", a tab and "7" are counted as two cells.
    std::string message = "row has " + std::to_string(count) + " cells, the table has " +
                          std::to_string(schema.columns.size()) + " (" + ColumnList(schema) + ")";
    std::string_view untrimmed = raw;
    // With Windows line ends the carriage return would otherwise hide a trailing tab.
    if (!untrimmed.empty() && untrimmed.back() == '\r') untrimmed.remove_suffix(1);
    if (!untrimmed.empty() && untrimmed.front() == '\t')
        message += "; the row starts with an empty cell, which the loader drops, shifting every column";
    else if (!untrimmed.empty() && untrimmed.back() == '\t')
        message += "; the row ends with an empty cell, which the loader drops";
    return message;
}

// Needs a row with at least as many cells as the schema has columns; the caller checks the count
// first. Every bad cell in the row is reported, each with one problem at most, as the type is
// checked only once the bytes pass.
bool CheckCells(const TableSchema& schema, std::string_view file, const SourceRow& row, Problems& problems) {
    bool ok = true;
    for (size_t i = 0; i < schema.columns.size(); ++i) {
        const Column& column = schema.columns[i];
        Engine::Result<> checked = CheckText(row.cells[i]);
        if (checked) checked = CheckCell(column.type, row.cells[i]);
        if (!checked) {
            problems.AddCell(file, row.line, int(i), column.name,
                             std::string(CellTypeName(column.type)) + " cell " + checked.error);
            ok = false;
        }
    }
    return ok;
}

}  // namespace

const std::string& SourceTable::Cell(const SourceRow& row, std::string_view column) const {
    int index = ColumnIndex(*schema, column);
    // An unknown column name is a mistake in the calling code, not in the table source, so it
    // throws instead of becoming a Problem.
    if (index < 0)
        throw std::logic_error("table " + std::string(schema->name) + " has no column " +
                               std::string(column));
    return row.cells[size_t(index)];
}

SourceTable ParseSourceTable(const TableSchema& schema, std::string_view file, std::string_view text,
                             Problems& problems) {
    // The table keeps a pointer to the schema, which Cell follows later, so the schema must
    // outlive the table.
    SourceTable table{&schema, std::string(file), {}};
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // spreadsheet exports add a BOM
    bool headerSeen = false;
    std::map<std::string, int> idLines;
    int line = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a newline runs to the end of the text; start then lands past the end
        // and the loop finishes.
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines are skipped, so reported numbers match those in an editor.
        ++line;
        std::string_view trimmed = Trim(raw);
        if (trimmed.empty()) continue;  // the loader skips blank rows too
        if (!headerSeen) {
            CheckHeader(schema, file, line, trimmed, problems);
            // Set even when the header was wrong, so the rows below are still checked against the
            // schema and their problems show up in the same run.
            headerSeen = true;
            continue;
        }
        SourceRow row{line, std::string(trimmed), SplitAtTabs(trimmed)};
        if (row.cells.size() != schema.columns.size()) {
            problems.AddRow(file, line, CellCountMessage(schema, raw, row.cells.size()));
            continue;
        }
        if (!CheckCells(schema, file, row, problems)) continue;
        // Column 0 is the id, compared as text. For a repeated id emplace leaves the stored entry
        // alone, so each repeat is reported against the first line that used it. Rows refused
        // above never get here and so do not claim an id.
        auto [first, added] = idLines.emplace(row.cells[0], line);
        if (!added) {
            problems.AddCell(file, line, 0, schema.columns[0].name,
                             "id \"" + row.cells[0] + "\" is already used on line " +
                                 std::to_string(first->second) + "; ids must be unique");
            continue;
        }
        table.rows.push_back(std::move(row));
    }
    if (!headerSeen)
        problems.AddFile(
            file, "file is empty; it must start with the header row of the columns " + ColumnList(schema));
    return table;
}

}  // namespace TorviTables
