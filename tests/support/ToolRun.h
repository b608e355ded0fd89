#pragma once
// ToolRun: runs one of the build's command-line tools to its end, directly (no shell), with its output
// streams caught in files of a temporary folder.
#include <string>
#include <vector>

#include "support/TempDir.h"

struct ToolRun {
    int exitCode = -1;  // -1 when it could not start or was killed
    std::string out;
    std::string err;
};

ToolRun RunTool(const std::string& executable, const TempDir& temp, std::vector<std::string> args);
