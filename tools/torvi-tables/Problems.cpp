/*
 * Each helper fills in as much of the place as it is given and leaves the rest zero; ToString
 * leaves the zero parts out of the text.
 */
#include "Problems.h"

namespace TorviTables {

std::string Problem::ToString() const {
    std::string text = file;
    if (line > 0) text += " line " + std::to_string(line);
    if (column > 0) text += ", column " + std::to_string(column) + " (" + columnName + ")";
    return text + ": " + message;
}

void Problems::AddFile(std::string_view file, std::string message) {
    Add({std::string(file), 0, 0, "", std::move(message)});
}

void Problems::AddRow(std::string_view file, int line, std::string message) {
    Add({std::string(file), line, 0, "", std::move(message)});
}

void Problems::AddCell(std::string_view file, int line, int columnIndex, std::string_view columnName,
                       std::string message) {
    // Column 0 stands for the whole row, so index 0 has to become column 1.
    Add({std::string(file), line, columnIndex + 1, std::string(columnName), std::move(message)});
}

}  // namespace TorviTables
