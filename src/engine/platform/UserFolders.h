#pragma once
// UserFolders: where a desktop install keeps what. Each follows the XDG base-directory rules (the
// variable when it is set to an absolute path, else the usual folder under $HOME):
//   Config()    $XDG_CONFIG_HOME/torvi  (~/.config/torvi)       the player's settings.json overlay
//   Data()      $XDG_DATA_HOME/torvi    (~/.local/share/torvi)  records and preferences
//   Cache()     $XDG_CACHE_HOME/torvi   (~/.cache/torvi)        what can be fetched again
//   Pictures()  $XDG_PICTURES_DIR, else `xdg-user-dir PICTURES`, else ~/Pictures  screenshots
// ResourceRoot() is the folder holding data/ and config/settings.json: the program's own folder in a
// build tree, <prefix>/share/torvi when installed as <prefix>/bin/torvi.
#include <string>

namespace Engine {

class UserFolders {
public:
    static std::string Config();
    static std::string Data();
    static std::string Cache();
    static std::string Pictures();
    static std::string ResourceRoot();
    // The folder of the running program (/proc/self/exe), "." when unknown.
    static std::string ExecutableDir();
};

}  // namespace Engine
