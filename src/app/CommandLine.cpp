/*
 * Turns the argument list into a ProgramOptions, or into one error line, and supplies the help
 * text. The parser makes a single pass from left to right and returns at the first bad flag, so
 * options read before it are already filled in when an error comes back. The one rule that spans
 * two flags is checked after the pass, which lets them come in either order. The list must not
 * contain the program name, since a word that is no known flag is an error.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace {
// Succeeds only if the number takes up the whole text: "12x" stops at the x and fails. Empty text,
// a leading space or plus sign, and a value out of T's range fail too.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

std::string UsageText() {
    return "usage: torvi [options]\n"
           "  --headless         run without window or sound, frames of 1/60 s as fast as possible\n"
           "  --hub              start in the sweepstakes hub\n"
           "  --data-dir DIR     persistent data folder (default $XDG_DATA_HOME/torvi)\n"
           "  --config FILE      settings file merged over the shipped config/settings.json\n"
           "  --frames N         run N frames, then exit\n"
           "  --seed N           seed of the random generator\n"
           "  --screenshot FILE  write a PNG of the last frame (with --frames)\n"
           "  --drive            read JSON commands from standard input (see docs/driver.md)\n"
           "  --help             show this text\n"
           "  --version          show the version\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    ProgramOptions& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Takes the next argument as the flag's value and moves i past it, so the loop doesn't
        // read it as a flag. A next argument starting with "--" counts as a missing value:
        // "--data-dir --hub" is an error.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                result.error = "torvi: " + flag + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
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
        else if (flag == "--data-dir") {
            if (!value(o.dataDir)) return result;
        } else if (flag == "--config") {
            if (!value(o.configFile)) return result;
        } else if (flag == "--screenshot") {
            if (!value(o.screenshot)) return result;
        } else if (flag == "--frames") {
            if (!value(text)) return result;
            // Signed, so "-3" parses and is then turned down by the n < 0 test. Zero is accepted.
            int64_t n = 0;
            if (!ParseNumber(text, n) || n < 0) {
                result.error = "torvi: --frames needs a whole number of frames, not \"" + text + "\"";
                return result;
            }
            o.frames = n;
        } else if (flag == "--seed") {
            if (!value(text)) return result;
            // No sign test is needed here: from_chars takes no minus sign for an unsigned type, so
            // "-1" already fails to parse.
            uint64_t n = 0;
            if (!ParseNumber(text, n)) {
                result.error = "torvi: --seed needs a non-negative whole number, not \"" + text + "\"";
                return result;
            }
            o.seed = n;
        } else {
            result.error = "torvi: unknown option \"" + flag + "\"";
            return result;
        }
    }
    // Tests whether --frames was given, not its value, so "--frames 0" satisfies it.
    if (!o.screenshot.empty() && !o.frames) result.error = "torvi: --screenshot needs --frames N";
    return result;
}
