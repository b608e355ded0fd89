/*
 * Turns the program's argument list into a ProgramOptions value, or into one error line that
 * starts with "torvi:". ParseCommandLine walks the list once from the left, while an
 * ArgumentReader keeps the position and hands out flags and their values. The first problem ends
 * the walk, and its message is returned instead of the options. A flag given twice keeps its last
 * value. Rules that involve two flags are checked after the walk, so the order of flags does not
 * matter there.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdint>

using Engine::Fail;
using Engine::Result;

namespace {
// The whole text has to be the number. from_chars stops at the first character it cannot use, so
// "12x" yields 12 with `end` before the x and is refused. Empty text, leading spaces, a plus sign
// and values too large for T fail as well, and so does a minus sign when T is unsigned.
template <class T>
std::optional<T> ParseNumber(const std::string& text) {
    T out{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return out;
}

// Matches exact lower-case names; "warning" is accepted as a second spelling of "warn".
std::optional<Engine::LogLevel> ParseLogLevel(const std::string& text) {
    using Engine::LogLevel;
    if (text == "error") return LogLevel::Error;
    if (text == "warn" || text == "warning") return LogLevel::Warning;
    if (text == "info") return LogLevel::Info;
    if (text == "debug") return LogLevel::Debug;
    return std::nullopt;
}

// Walks the arguments; each flag that takes a value reads the next one.
class ArgumentReader {
public:
    explicit ArgumentReader(const std::vector<std::string>& args) : args_(args) {}
    bool Done() const { return next_ >= args_.size(); }
    // Call only while Done() is false, as there is no bounds check. The reference points into the
    // caller's vector, so it stays valid while Value moves on.
    const std::string& Flag() { return args_[next_++]; }

    Result<std::string> Value(const std::string& flag) {
        // Text that begins with "--" counts as the next flag, so "--frames --hub" reports a
        // missing value instead of swallowing --hub. A single dash passes, which lets "--frames
        // -5" reach the range check.
        if (Done() || args_[next_].rfind("--", 0) == 0) return Fail("torvi: " + flag + " needs a value");
        return args_[next_++];
    }
    // A value that names a file or folder: an empty one would silently mean "the default".
    Result<std::string> Path(const std::string& flag, const char* what) {
        std::string value = TRY(Value(flag));
        if (value.empty()) return Fail("torvi: " + flag + " needs " + what + ", not an empty text");
        return value;
    }

private:
    const std::vector<std::string>& args_;
    size_t next_ = 0;
};
}  // namespace

std::string UsageText() {
    return "usage: torvi [options]\n"
           "  --headless         run without window or sound, frames of 1/60 s as fast as possible\n"
           "  --hub              start in the sweepstakes hub\n"
           "  --fullscreen       start in full screen (F11 toggles it while playing)\n"
           "  --windowed         start in a window, whatever the settings say\n"
           "  --log-level LEVEL  error, warn, info or debug: the least serious messages shown\n"
           "  --data-dir DIR     persistent data folder (default $XDG_DATA_HOME/torvi)\n"
           "  --config FILE      settings file merged over the shipped config/settings.json\n"
           "                     (default $XDG_CONFIG_HOME/torvi/settings.json when it exists)\n"
           "  --content-dir DIR  look resources (tables, templates) up in DIR before the data folder\n"
           "  --frames N         run N frames, then exit\n"
           "  --seed N           seed of the random generator\n"
           "  --screenshot FILE  write a PNG of the last frame (with --frames)\n"
           "  --drive            read JSON commands from standard input (see docs/driver.md)\n"
           "  --help             show this text\n"
           "  --version          show the version\n";
}

Result<ProgramOptions> ParseCommandLine(const std::vector<std::string>& args) {
    ProgramOptions o;
    ArgumentReader reader(args);
    // --help and --version only set a field and the walk goes on, so a bad flag after them still
    // gives an error.
    while (!reader.Done()) {
        const std::string& flag = reader.Flag();
        if (flag == "--headless")
            o.headless = true;
        else if (flag == "--drive")
            o.drive = true;
        else if (flag == "--hub")
            o.hub = true;
        else if (flag == "--help" || flag == "-h")
            o.help = true;
        else if (flag == "--version")
            o.version = true;
        else if (flag == "--fullscreen" || flag == "--windowed")
            o.fullscreen = flag == "--fullscreen";
        else if (flag == "--log-level") {
            std::string text = TRY(reader.Value(flag));
            auto level = ParseLogLevel(text);
            if (!level)
                return Fail("torvi: --log-level needs error, warn, info or debug, not \"" + text + "\"");
            o.logLevel = *level;
        } else if (flag == "--data-dir")
            o.dataDir = TRY(reader.Path(flag, "a folder"));
        else if (flag == "--config")
            o.configFile = TRY(reader.Path(flag, "a settings file"));
        else if (flag == "--content-dir")
            o.contentDir = TRY(reader.Path(flag, "a folder"));
        else if (flag == "--screenshot")
            o.screenshot = TRY(reader.Path(flag, "a file name"));
        else if (flag == "--frames") {
            std::string text = TRY(reader.Value(flag));
            auto n = ParseNumber<int64_t>(text);
            // The signed parse accepts -5, so it is refused here; 0 is allowed.
            if (!n || *n < 0)
                return Fail("torvi: --frames needs a whole number of frames, not \"" + text + "\"");
            o.frames = *n;
        } else if (flag == "--seed") {
            std::string text = TRY(reader.Value(flag));
            // Parsed as 64 bits so that 4294967296 is read correctly and gets the message about
            // the limit.
            auto n = ParseNumber<uint64_t>(text);
            if (!n) return Fail("torvi: --seed needs a non-negative whole number, not \"" + text + "\"");
            // The generator takes 32 bits: a larger seed would silently play as another one.
            if (*n > UINT32_MAX)
                return Fail("torvi: --seed must be at most 4294967295, not \"" + text + "\"");
            o.seed = *n;
        } else {
            return Fail("torvi: unknown option \"" + flag + "\"");
        }
    }
    // Tests whether --frames was given, not its value, so "--frames 0" satisfies it.
    if (!o.screenshot.empty() && !o.frames) return Fail("torvi: --screenshot needs --frames N");
    return o;
}
