#pragma once
// ServerConfig: how corvane-server is set up: a JSON config file (--config FILE) whose keys are
// listed in docs/service.md, then flags over it. An unknown key or flag stops start-up naming it.
// The signing key never comes from argv: environment CORVANE_SIGNING_KEY, else the file named by
// --signing-key-file, else the key the game ships with (from the game's settings at build time).
#include <string>
#include <vector>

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
};

Engine::Result<HostPort> ParseHostPort(const std::string& text);
bool IsLoopback(const std::string& host);

// Flags and config file; `args` without the program name.
Engine::Result<ServerConfig> LoadServerConfig(const std::vector<std::string>& args);

}  // namespace Corvane
