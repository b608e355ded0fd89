#include "engine/platform/UserFolders.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/io/Files.h"

namespace Engine {

namespace {

constexpr const char* kAppFolder = "torvi";

// The variable when it holds an absolute path (the rules say relative ones are to be ignored).
std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

std::string Home() {
    std::string home = AbsoluteEnv("HOME");
    return home.empty() ? "." : home;
}

std::string BaseFolder(const char* variable, const char* underHome) {
    std::string base = AbsoluteEnv(variable);
    return Files::Join(base.empty() ? Files::Join(Home(), underHome) : base, kAppFolder);
}

// `xdg-user-dir PICTURES`, which reads ~/.config/user-dirs.dirs; empty when the tool is missing.
// The command is fixed text: nothing from outside goes into it.
std::string AskUserDirTool() {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen("xdg-user-dir PICTURES 2>/dev/null", "r"), pclose);
    if (!pipe) return {};
    char line[4096];
    if (!std::fgets(line, sizeof line, pipe.get())) return {};
    std::string path = line;
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
    // The tool answers $HOME itself when no pictures folder is configured.
    if (path.empty() || path[0] != '/' || path == Home()) return {};
    return path;
}

}  // namespace

std::string UserFolders::Config() {
    return BaseFolder("XDG_CONFIG_HOME", ".config");
}

std::string UserFolders::Data() {
    return BaseFolder("XDG_DATA_HOME", ".local/share");
}

std::string UserFolders::Cache() {
    return BaseFolder("XDG_CACHE_HOME", ".cache");
}

std::string UserFolders::Pictures() {
    if (std::string set = AbsoluteEnv("XDG_PICTURES_DIR"); !set.empty()) return set;
    if (std::string asked = AskUserDirTool(); !asked.empty()) return asked;
    return Files::Join(Home(), "Pictures");
}

std::string UserFolders::ExecutableDir() {
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return ".";
    buffer[n] = '\0';
    return Files::DirectoryOf(buffer);
}

std::string UserFolders::ResourceRoot() {
    const std::string here = ExecutableDir();
    if (Files::Exists(Files::Join(here, "config/settings.json"))) return here;
    return Files::Join(Files::DirectoryOf(here), std::string("share/") + kAppFolder);
}

}  // namespace Engine
