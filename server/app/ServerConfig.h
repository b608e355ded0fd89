#pragma once
// ServerConfig: how corvane-server is set up: a JSON config file (--config FILE) whose keys are
// listed in docs/service.md, then flags over it. An unknown key or flag stops start-up naming it.
// The signing key never comes from argv: environment CORVANE_SIGNING_KEY, else the file named by
// --signing-key-file, else the key the game ships with (from the game's settings at build time).
// The file may hold // and /* */ comments, so that the shipped sample documents every key.
#include <string>
#include <vector>

#include "console/ConsoleSettings.h"
#include "engine/io/Result.h"
#include "games/ServiceSettings.h"
#include "http/HttpSettings.h"

namespace Corvane {

struct HostPort {
    std::string host;
    int port = 0;
};

struct ServerConfig {
    HostPort listen{"127.0.0.1", 8787};
    HostPort adminListen{"127.0.0.1", 8788};
    std::string db = "sqlite:corvane.db";
    std::string logLevel = "info";
    std::string logFormat = "json";
    std::string signingKeyFile;
    std::string publicBaseUrl = "http://127.0.0.1:8787";
    bool testMode = false;
    size_t dbConnections = 4;
    double drainSeconds = 10;
    HttpSettings http;
    ServiceSettings service;  // signingKey and avatarBaseUrl are filled by Finish
    bool signingKeyIsDefault = false;
    ConsoleSettings console;  // config key "console", flag --console-password-file
    bool checkOnly = false;   // --check-config: validate and exit
};

Engine::Result<HostPort> ParseHostPort(const std::string& text);
bool IsLoopback(const std::string& host);

// Flags and config file; `args` without the program name.
Engine::Result<ServerConfig> LoadServerConfig(const std::vector<std::string>& args);

// Every key the config file takes, nested ones as "http.threads"; the shipped sample must hold them all.
const std::vector<std::string>& ServerConfigKeys();

}  // namespace Corvane
