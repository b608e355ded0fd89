#include "TableCompiler.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "SourceTable.h"
#include "TableRules.h"
#include "TableSchema.h"
#include "engine/io/Files.h"
#include "engine/tables/TableFile.h"

namespace TorviTables {
namespace {

// Source files that no section reads are most likely misnamed sections; refuse them.
void CheckForStrayFiles(const std::string& sourcesDir, Problems& problems) {
    std::set<std::string> expected;
    for (const TableSchema& schema : Schemas()) expected.insert(SourceFileName(schema));
    // With an error code, a folder that cannot be opened gives an empty walk here instead of an
    // exception.
    std::error_code error;
    std::vector<std::string> strays;
    for (const auto& entry : std::filesystem::directory_iterator(sourcesDir, error)) {
        std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".tsv" && !expected.count(name)) strays.push_back(name);
    }
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(strays.begin(), strays.end());
    for (const std::string& name : strays)
        problems.AddFile(name, "is not a table source; section files are named like " +
                                   SourceFileName(Schemas().front()) + " ... " +
                                   SourceFileName(Schemas().back()));
}

std::string JoinRows(const SourceTable& table) {
    std::string text;
    for (const SourceRow& row : table.rows) {
        if (!text.empty()) text += '\n';
        text += row.text;
    }
    return text;
}

}  // namespace

Engine::Result<CompiledTables> CompileSources(const std::string& sourcesDir, Problems& problems) {
    if (!Engine::Files::IsDirectory(sourcesDir)) {
        problems.AddFile(sourcesDir, "is not a folder of table sources");
        return Engine::Fail(sourcesDir + " is not a folder of table sources");
    }
    CheckForStrayFiles(sourcesDir, problems);
    std::vector<SourceTable> tables;
    for (const TableSchema& schema : Schemas()) {
        std::string file = SourceFileName(schema);
        std::string text;
        if (Engine::Result<> read = Engine::Files::ReadText(Engine::Files::Join(sourcesDir, file), text);
            !read) {
            problems.AddFile(file, "cannot be read: " + read.error);
            tables.push_back({&schema, file, {}});
            continue;
        }
        tables.push_back(ParseSourceTable(schema, file, text, problems));
    }
    // Rules compare rows and tables; on rows that failed to parse they would only repeat the faults.
    if (problems.Empty()) CheckTableRules(tables, problems);
    if (!problems.Empty())
        return Engine::Fail(std::to_string(problems.All().size()) + " problem(s) in " + sourcesDir);

    CompiledTables out;
    std::vector<std::string> sections;
    for (const SourceTable& table : tables) {
        sections.push_back(JoinRows(table));
        out.rowCounts.push_back(table.rows.size());
    }
    out.plainText = Engine::TableFile::JoinSections({sections.begin(), sections.end()});
    return out;
}

}  // namespace TorviTables
