/*
 * Builds the folder by copying the shipped table sources, overwriting the stage table with the
 * caller's rows and running the built torvi-tables program over the result, so fixture rows meet
 * the same checks as shipped ones.
 */
#include "support/StageContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/TempDir.h"

namespace {
constexpr int kStageRows = 1000;  // the table compiler wants every stage the game can reach
}

std::string ContentWithStages(const TempDir& dir, const std::vector<std::string>& rows) {
    namespace fs = std::filesystem;
    const std::string sources = dir.File("tables"), content = dir.File("content");
    fs::create_directories(sources);
    fs::create_directories(content + "/GameData/TableData");
    for (const auto& entry : fs::directory_iterator(std::string(TORVI_SOURCE_DIR) + "/assets/tables"))
        fs::copy_file(entry.path(), sources + "/" + entry.path().filename().string(),
                      fs::copy_options::overwrite_existing);
    std::ofstream stages(sources + "/15_stageData.tsv", std::ios::trunc);
    stages
        << "id\tdollarReward\tcoinReward\tsectionNumber\tpieceRange\tblackNumber\tspeedRange\tsingleTime\n";
    // With three rows, ids 0 to 2 take rows 0 to 2 and ids 3 to 999 repeat row 2. The list must
    // not be empty, or size() - 1 would wrap.
    for (int id = 0; id < kStageRows; ++id)
        stages << id << "\t" << rows[std::min<size_t>(id, rows.size() - 1)] << "\n";
    // Flushes the rows before the compiler, a separate process, reads them.
    stages.close();
    const std::string command = std::string(TORVI_BUILD_DIR) + "/torvi-tables compile --config " +
                                TORVI_SOURCE_DIR + "/config/settings.json --sources " + sources + " --out " +
                                content + "/GameData/TableData/gamedata > " + dir.File("tables.log") +
                                " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << "torvi-tables refused the fixture rows";
    return content;
}
