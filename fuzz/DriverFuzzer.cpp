// Driver command lines, one request per input line, answered by the running game. Requests that
// would only make a run slow (many frames) or write files where the request says are not sent.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "app/Driver.h"
#include "app/GameSetup.h"

namespace {
Driver* driver = nullptr;

bool WorthSending(const std::string& line) {
    auto request = nlohmann::json::parse(line, nullptr, false);
    if (!request.is_object()) return true;
    if (request.value("op", nlohmann::json()) == "screenshot") return false;
    auto above = [&](const char* key, double limit) {
        return request.contains(key) && request[key].is_number() && request[key].get<double>() > limit;
    };
    return !above("frames", 600) && !above("seconds", 10);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    static Driver game(Fuzz::Game());
    AddEngineCommands(game);
    AddGameCommands(game);
    driver = &game;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = Fuzz::Text(data, size);
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        if (WorthSending(line)) driver->Handle(line);
        start = end + 1;
    }
    Fuzz::EndRun();
    return 0;
}
