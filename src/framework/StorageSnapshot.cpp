/*
 * Stores a list of strings as text, an array of single-quoted strings, and parses such text back.
 * Read drives a Reader, a cursor that moves over the text and stops at the first error. It accepts
 * more than Write produces: white space between the parts, double quotes and JSON's escapes.
 */
#include "framework/StorageSnapshot.h"

#include <cstdint>
#include <optional>

namespace TorviGame {
namespace {

// A cursor over the snapshot text; every Fail names the offset where reading stopped.
class Reader {
public:
    explicit Reader(std::string_view text) : text(text) {}

    void SkipSpace() {
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
            ++at;
    }
    bool AtEnd() const { return at >= text.size(); }
    // The cursor moves only on a match, so a caller can try one character after another at the
    // same place.
    bool Take(char c) {
        if (AtEnd() || text[at] != c) return false;
        ++at;
        return true;
    }
    Engine::Result<> Fail(const std::string& what) const {
        return Engine::Result<>::Fail("storage snapshot: " + what + " at offset " + std::to_string(at));
    }

    // Appends to out without clearing it; Read passes a fresh string for each element.
    Engine::Result<> String(std::string& out) {
        if (AtEnd() || (text[at] != '\'' && text[at] != '"')) return Fail("a quoted string expected");
        // The opening quote decides which one closes, so "it's" in double quotes needs no escape.
        const char quote = text[at++];
        while (!AtEnd() && text[at] != quote) {
            char c = text[at++];
            if (c != '\\') {
                // Line breaks and bytes of multi-byte characters pass unchanged, which Write
                // relies on, as it does not escape them.
                out.push_back(c);
                continue;
            }
            if (Engine::Result<> escaped = Escape(out); !escaped) return escaped;
        }
        // The loop stops at the closing quote or at the end of the text, so this fails only at the
        // end.
        if (!Take(quote)) return Fail("unterminated string");
        return Engine::Result<>::Ok();
    }

private:
    Engine::Result<> Escape(std::string& out) {
        if (AtEnd()) return Fail("unterminated escape");
        char c = text[at++];
        switch (c) {
            case '"':
            case '\'':
            case '\\':
            case '/':
                out.push_back(c);
                return Engine::Result<>::Ok();
            case 'b':
                out.push_back('\b');
                return Engine::Result<>::Ok();
            case 'f':
                out.push_back('\f');
                return Engine::Result<>::Ok();
            case 'n':
                out.push_back('\n');
                return Engine::Result<>::Ok();
            case 'r':
                out.push_back('\r');
                return Engine::Result<>::Ok();
            case 't':
                out.push_back('\t');
                return Engine::Result<>::Ok();
            case 'u':
                return Unicode(out);
            default:
                // The cursor is already past the letter: in ['a\q'] the backslash is at offset 3
                // and the error names offset 5.
                return Fail(std::string("unknown escape \\") + c);
        }
    }

    // Moves the cursor only when all four digits are valid; otherwise it stays on the first one.
    std::optional<uint32_t> Hex4() {
        if (at + 4 > text.size()) return std::nullopt;
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            char c = text[at + i];
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0) return std::nullopt;
            value = value * 16 + uint32_t(digit);
        }
        at += 4;
        return value;
    }

    Engine::Result<> Unicode(std::string& out) {
        std::optional<uint32_t> unit = Hex4();
        if (!unit) return Fail("\\u needs four hexadecimal digits");
        uint32_t code = *unit;
        if (code >= 0xD800 && code <= 0xDBFF && text.substr(at, 2) == "\\u") {
            // If the second escape is not a low half, the cursor returns here and String reads it
            // as an escape of its own.
            size_t back = at;
            at += 2;
            std::optional<uint32_t> low = Hex4();
            if (low && *low >= 0xDC00 && *low <= 0xDFFF)
                code = 0x10000 + ((code - 0xD800) << 10) + (*low - 0xDC00);
            else
                at = back;
        }
        AppendUtf8(out, code);
        return Engine::Result<>::Ok();
    }

    // Picks the shortest UTF-8 form for the code: 0xE9 gives C3 A9, 0x20AC gives E2 82 AC, and
    // 0x1F600 gives F0 9F 98 80.
    static void AppendUtf8(std::string& out, uint32_t code) {
        if (code < 0x80) {
            out.push_back(char(code));
        } else if (code < 0x800) {
            out.push_back(char(0xC0 | (code >> 6)));
            out.push_back(char(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(char(0xE0 | (code >> 12)));
            out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(char(0x80 | (code & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (code >> 18)));
            out.push_back(char(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(char(0x80 | (code & 0x3F)));
        }
    }

    std::string_view text;
    size_t at = 0;
};

}  // namespace

std::string StorageSnapshot::Write(const std::vector<std::string>& elements) {
    std::string text = "[";
    for (size_t i = 0; i < elements.size(); ++i) {
        if (i > 0) text += ',';
        text += '\'';
        for (char c : elements[i]) {
            // Only these two would be misread between single quotes: it's becomes 'it\'s'.
            if (c == '\\' || c == '\'') text += '\\';
            text += c;
        }
        text += '\'';
    }
    text += ']';
    return text;
}

Engine::Result<> StorageSnapshot::Read(std::string_view text, std::vector<std::string>& elements) {
    // Elements gather here first, so a failure halfway leaves the caller's list untouched.
    std::vector<std::string> read;
    Reader reader(text);
    reader.SkipSpace();
    if (!reader.Take('[')) return reader.Fail("\"[\" expected");
    reader.SkipSpace();
    // The empty array is settled before the loop, where a string must follow each comma; ['a',] is
    // therefore refused.
    if (!reader.Take(']')) {
        while (true) {
            reader.SkipSpace();
            std::string element;
            if (Engine::Result<> string = reader.String(element); !string) return string;
            read.push_back(std::move(element));
            reader.SkipSpace();
            if (reader.Take(']')) break;
            if (!reader.Take(',')) return reader.Fail("\",\" or \"]\" expected");
        }
    }
    reader.SkipSpace();
    if (!reader.AtEnd()) return reader.Fail("text after the array");
    // Replaces the caller's earlier elements rather than adding to them.
    elements = std::move(read);
    return Engine::Result<>::Ok();
}

}  // namespace TorviGame
