#pragma once
// Problems: the reasons a set of table sources cannot be compiled, each with the place it was found
// (file, line, column), collected so one run reports all of them instead of the first.
#include <string>
#include <string_view>
#include <vector>

namespace TorviTables {

struct Problem {
    std::string file;        // source file name, e.g. "15_stageData.tsv"
    int line = 0;            // 1-based line in the file; 0 = the file as a whole
    int column = 0;          // 1-based column; 0 = the row as a whole
    std::string columnName;  // the column's field name when column > 0
    std::string message;

    // "15_stageData.tsv line 12, column 6 (blackNumber): <message>"
    std::string ToString() const;
};

class Problems {
public:
    void Add(Problem problem) { problems_.push_back(std::move(problem)); }
    void AddFile(std::string_view file, std::string message);
    void AddRow(std::string_view file, int line, std::string message);
    void AddCell(std::string_view file, int line, int columnIndex, std::string_view columnName,
                 std::string message);  // columnIndex is 0-based, shown 1-based

    bool Empty() const { return problems_.empty(); }
    size_t Count() const { return problems_.size(); }
    const std::vector<Problem>& All() const { return problems_; }

private:
    std::vector<Problem> problems_;
};

}  // namespace TorviTables
