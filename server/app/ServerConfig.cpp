/*
 * Builds the service's settings from four sources: the defaults in ServerConfig, the JSON file
 * given with --config, the command line's flags, and the environment for the signing key.
 * LoadServerConfig applies the file, then the flags, and lets Finish test the merged result and
 * choose the key. The first failure ends the load through TRY and comes back as a Result with its
 * message. Here only the form of values and the rules between settings are tested; most number
 * ranges are left to CheckServerConfig.
 */
#include "app/ServerConfig.h"

#include <cstdlib>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "http/JsonLog.h"

#ifndef CORVANE_DEFAULT_SIGNING_KEY
#error "the build passes the game's signing key as CORVANE_DEFAULT_SIGNING_KEY"
#endif

namespace Corvane {

using Engine::Fail;
using Engine::Result;
using Json = nlohmann::json;

namespace {

// Serves both the config file and the signing key file; binary mode hands the bytes over
// unchanged.
Result<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail("cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A misspelt key is refused, as it would otherwise leave the default in force unnoticed. `where`
// ends in a dot, which is cut when the section itself is named: "http." becomes "http".
Result<> KnownKeys(const Json& object, const std::set<std::string>& known, const std::string& where) {
    if (!object.is_object())
        return Fail("config: " + (where.empty() ? "the file" : where.substr(0, where.size() - 1)) +
                    " must be an object");
    for (const auto& [key, value] : object.items())
        if (!known.count(key)) return Fail("config: unknown key " + where + key);
    return Engine::Ok();
}

// `where` is the key's section ("http.", ...), so that the error names the key as the file has it.
template <class T>
Result<> Take(const Json& object, const char* key, T& out, const std::string& where = "") {
    auto it = object.find(key);
    // An absent key is no error and leaves `out` as it was, which is how the defaults survive.
    if (it == object.end()) return Engine::Ok();
    // The library would wrap -1 into a huge count (threads, connections, the body cap) and cut 3.7 to 3.
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        // For an int32_t, 3000000000 is above 2147483647 and fails; 3.7 is a number but no integer
        // and fails; -1 fails for any unsigned T. A string passes this test and is refused by the
        // conversion below.
        bool fits =
            !it->is_number() ||
            (it->is_number_unsigned()
                 ? it->template get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max())
                 : it->is_number_integer() && std::is_signed_v<T> &&
                       it->template get<int64_t>() >= static_cast<int64_t>(std::numeric_limits<T>::min()));
        if (!fits)
            return Fail("config: " + where + key + " must be a whole number" +
                        (std::is_unsigned_v<T> ? " of 0 or more" : " within range"));
    }
    // The JSON library reports a wrong type by throwing; it is turned into a Result here, so that
    // callers need only TRY.
    try {
        out = it->get<T>();
    } catch (const Json::exception&) {
        return Fail("config: " + where + key + " has the wrong type");
    }
    return Engine::Ok();
}

// Days in the file, seconds in the settings. A count out of range is refused, never left at its
// default unseen (zero, where it cannot work, is the start-up check's to name).
Result<> TakeDays(const Json& object, const char* key, int64_t& seconds) {
    // Without the key, `seconds` keeps its default; going on would overwrite it with 0.
    if (!object.contains(key)) return Engine::Ok();
    double days = 0;
    TRY(Take(object, key, days));
    if (!(days >= 0 && days <= 3650))
        return Fail(std::string("config: ") + key + " must be from 0 to 3650 days");
    // Fractions of a day count: 1.5 days gives 129600 seconds. The limit of 3650 days gives
    // 315360000.
    seconds = static_cast<int64_t>(days * 86400);
    return Engine::Ok();
}

// An absent key and an empty string both keep the address already set; other text must parse as
// HOST:PORT.
Result<> TakeHostPort(const Json& object, const char* key, HostPort& out) {
    std::string text;
    TRY(Take(object, key, text));
    if (!text.empty()) out = TRY(ParseHostPort(text));
    return Engine::Ok();
}

// These sets must agree with the keys ApplyFile takes: a key read there but not listed is refused
// as unknown, and one listed but not read is accepted without effect. ServerConfigKeys lists them
// too.
const std::set<std::string> kTopKeys = {
    "listen", "adminListen",    "db",       "logLevel",      "logFormat",         "tlsCert",
    "tlsKey", "signingKeyFile", "testMode", "publicBaseUrl", "dbConnections",     "drainSeconds",
    "http",   "payouts",        "lotto",    "tokenIdleDays", "newDeviceHoldDays", "console"};
const std::set<std::string> kHttpKeys = {
    "maxBodyBytes",          "readTimeoutSeconds", "writeTimeoutSeconds", "threads",
    "requestCodesPerMinute", "requestCodeBurst",   "signInsPerMinute",    "signInBurst"};
const std::set<std::string> kPayoutKeys = {"dollars", "tokens"};
const std::set<std::string> kLottoKeys = {"drawOffsetSeconds", "rewardType", "rewardCount"};
const std::set<std::string> kConsoleKeys = {"passwordFile", "sessionMinutes", "deviceWindowDays"};

// Writes into `config` key by key, so a failure midway leaves it partly changed; the caller must
// then drop it, as LoadServerConfig does by returning the error.
Result<> ApplyFile(const std::string& path, ServerConfig& config) {
    std::string text = TRY(ReadText(path));
    // Exceptions are turned off, so bad JSON gives a discarded value, tested on the next line.
    // Comments in the file are allowed.
    Json json = Json::parse(text, nullptr, false, /*ignore_comments=*/true);
    if (json.is_discarded()) return Fail("config: " + path + " is not JSON");
    TRY(KnownKeys(json, kTopKeys, ""));
    TRY(TakeHostPort(json, "listen", config.listen));
    TRY(TakeHostPort(json, "adminListen", config.adminListen));
    TRY(Take(json, "db", config.db));
    TRY(Take(json, "logLevel", config.logLevel));
    TRY(Take(json, "logFormat", config.logFormat));
    TRY(Take(json, "tlsCert", config.http.tlsCert));
    TRY(Take(json, "tlsKey", config.http.tlsKey));
    TRY(Take(json, "signingKeyFile", config.signingKeyFile));
    TRY(Take(json, "testMode", config.testMode));
    TRY(Take(json, "publicBaseUrl", config.publicBaseUrl));
    TRY(Take(json, "dbConnections", config.dbConnections));
    TRY(Take(json, "drainSeconds", config.drainSeconds));
    TRY(TakeDays(json, "tokenIdleDays", config.service.tokenIdleSeconds));
    TRY(TakeDays(json, "newDeviceHoldDays", config.service.newDeviceHoldSeconds));
    // Each section is asked for with contains first, because operator[] on this non-const object
    // would insert a null, which KnownKeys would refuse as not an object.
    if (json.contains("http")) {
        const Json& http = json["http"];
        TRY(KnownKeys(http, kHttpKeys, "http."));
        TRY(Take(http, "maxBodyBytes", config.http.maxBodyBytes, "http."));
        TRY(Take(http, "readTimeoutSeconds", config.http.readTimeoutSeconds, "http."));
        TRY(Take(http, "writeTimeoutSeconds", config.http.writeTimeoutSeconds, "http."));
        TRY(Take(http, "threads", config.http.threads, "http."));
        TRY(Take(http, "requestCodesPerMinute", config.http.requestCodesPerMinute, "http."));
        TRY(Take(http, "requestCodeBurst", config.http.requestCodeBurst, "http."));
        TRY(Take(http, "signInsPerMinute", config.http.signInsPerMinute, "http."));
        TRY(Take(http, "signInBurst", config.http.signInBurst, "http."));
    }
    if (json.contains("payouts")) {
        const Json& payouts = json["payouts"];
        TRY(KnownKeys(payouts, kPayoutKeys, "payouts."));
        // A list in the file replaces the default list whole; nothing is added to it.
        TRY(Take(payouts, "dollars", config.service.dollarPayouts, "payouts."));
        TRY(Take(payouts, "tokens", config.service.tokenCards, "payouts."));
    }
    if (json.contains("lotto")) {
        const Json& lotto = json["lotto"];
        TRY(KnownKeys(lotto, kLottoKeys, "lotto."));
        TRY(Take(lotto, "drawOffsetSeconds", config.service.lottoDrawOffsetSeconds, "lotto."));
        TRY(Take(lotto, "rewardType", config.service.lottoRewardType, "lotto."));
        TRY(Take(lotto, "rewardCount", config.service.lottoRewardCount, "lotto."));
    }
    if (json.contains("console")) {
        const Json& console = json["console"];
        TRY(KnownKeys(console, kConsoleKeys, "console."));
        TRY(Take(console, "passwordFile", config.console.passwordFile, "console."));
        TRY(Take(console, "sessionMinutes", config.console.sessionMinutes, "console."));
        TRY(Take(console, "deviceWindowDays", config.console.deviceWindowDays, "console."));
    }
    return Engine::Ok();
}

// Must run after the file and all flags, since its rules span several settings: a certificate from
// the file with a key from a flag is a valid pair. It also fills the fields derived from others.
Result<> Finish(ServerConfig& config) {
    TRY(ParseLogLevel(config.logLevel));
    if (config.logFormat != "json" && config.logFormat != "text")
        return Fail("log format must be json or text");
    // Both set or both empty passes; one alone fails.
    if (config.http.tlsCert.empty() != config.http.tlsKey.empty())
        return Fail("--tls-cert and --tls-key go together");
    // Both listeners must be on loopback, because test mode lets requests set the clock and the
    // draws.
    if (config.testMode && !(IsLoopback(config.listen.host) && IsLoopback(config.adminListen.host)))
        return Fail("--test-mode is only for services on a loopback address");
    if (config.http.maxBodyBytes < 1024) return Fail("http.maxBodyBytes is below 1024");
    if (config.http.threads < 2) return Fail("http.threads is below 2");
    if (config.console.Enabled() && !IsLoopback(config.adminListen.host))
        return Fail("the operator console is only served on a loopback admin address");
    // The environment wins over the key file, which is then not even read. A variable that is set
    // but empty counts as unset.
    if (const char* key = std::getenv("CORVANE_SIGNING_KEY"); key && *key) {
        config.service.signingKey = key;
    } else if (!config.signingKeyFile.empty()) {
        auto text = ReadText(config.signingKeyFile);
        if (!text) return Fail("signing key file " + config.signingKeyFile + " cannot be read");
        // Line breaks at the end, as editors leave them, are not part of the key; spaces and tabs
        // are kept and do count.
        std::string key = *text;
        while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) key.pop_back();
        if (key.empty()) return Fail("signing key file " + config.signingKeyFile + " is empty");
        config.service.signingKey = key;
    } else {
        // The flag lets CheckServerConfig warn about this key on an address that is not loopback.
        config.service.signingKey = CORVANE_DEFAULT_SIGNING_KEY;
        config.signingKeyIsDefault = true;
    }
    config.service.avatarBaseUrl = config.publicBaseUrl + "/img/avatar_";
    return Engine::Ok();
}

}  // namespace

Result<HostPort> ParseHostPort(const std::string& text) {
    size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return Fail("address " + text + " is not HOST:PORT");
    std::string host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    std::string port = text.substr(colon + 1);
    // At most five digits keeps std::stoi within int: the largest, 99999, converts and then fails
    // the 65535 limit.
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos)
        return Fail("address " + text + " has no port");
    int value = std::stoi(port);
    if (value > 65535) return Fail("address " + text + " has no port");
    return HostPort{host, value};
}

// Compares text and looks up no names. An empty host is not loopback, so the rules in Finish
// refuse it for test mode and the console.
bool IsLoopback(const std::string& host) {
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

Result<ServerConfig> LoadServerConfig(const std::vector<std::string>& args) {
    ServerConfig config;
    // The config file first, so that flags win wherever they stand.
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--config") TRY(ApplyFile(args[i + 1], config));
    // The second pass skips --config and its value, already applied above. When a flag is
    // repeated, the last one wins.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // These two stand alone, so they are handled before the step that takes the next argument
        // as a value.
        if (flag == "--test-mode" || flag == "--check-config") {
            (flag == "--test-mode" ? config.testMode : config.checkOnly) = true;
            continue;
        }
        // Reached by any other flag in last place, known or not, hence the message with two
        // readings.
        if (i + 1 >= args.size()) return Fail("flag " + flag + " needs a value or is unknown");
        const std::string& value = args[++i];
        if (flag == "--config") continue;
        if (flag == "--listen")
            config.listen = TRY(ParseHostPort(value));
        else if (flag == "--admin-listen")
            config.adminListen = TRY(ParseHostPort(value));
        else if (flag == "--db")
            config.db = value;
        else if (flag == "--log-level")
            config.logLevel = value;
        else if (flag == "--log-format")
            config.logFormat = value;
        else if (flag == "--tls-cert")
            config.http.tlsCert = value;
        else if (flag == "--tls-key")
            config.http.tlsKey = value;
        else if (flag == "--signing-key-file")
            config.signingKeyFile = value;
        else if (flag == "--console-password-file")
            config.console.passwordFile = value;
        else
            return Fail("unknown flag " + flag);
    }
    TRY(Finish(config));
    return config;
}

// Built at the first call and kept for the life of the process, so the reference stays valid.
// Top-level keys come first, section names such as "http" among them, then the nested keys with
// their prefix, as in "http.threads"; each group is in the sorted order of its set.
const std::vector<std::string>& ServerConfigKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all(kTopKeys.begin(), kTopKeys.end());
        for (const auto& [prefix, nested] :
             {std::pair{"http.", &kHttpKeys}, std::pair{"payouts.", &kPayoutKeys},
              std::pair{"lotto.", &kLottoKeys}, std::pair{"console.", &kConsoleKeys}})
            for (const std::string& key : *nested) all.push_back(prefix + key);
        return all;
    }();
    return keys;
}

}  // namespace Corvane
