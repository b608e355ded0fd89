#pragma once
// Utility: the small helpers the game shares — shuffling, random texts and made-up surnames, number
// and time formatting, the MD5 and AES helpers, toasts, and the links to the store page, the privacy
// page and the developer's mailbox. Stateless; keys and addresses come from Engine::Settings.
// Random draws use Engine::Random, so a seeded generator gives repeatable results.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Random.h"
#include "engine/io/Result.h"
#include "framework/LockLoading.h"

namespace TorviGame {

class Utility {
public:
    Utility() = delete;

    // Key text of the table file's cipher (setting "tables.dataKey", 32 ASCII characters). Throws
    // Engine::SettingError when the setting is missing.
    static std::string DataKey();

    // Shuffles a random-access list (std::vector, std::array, ...) in place; every order is equally
    // likely.
    template <typename List>
    static void ShuffleList(List& list);

    // `length` characters drawn uniformly from `custom` followed by the digits, the lower-case
    // letters, the upper-case letters and the 32 ASCII punctuation characters, each set when asked
    // for. `custom` may hold UTF-8; each of its characters is one entry, and repeating one makes it
    // more likely. A length of 0 or less, or an empty alphabet (logged as an error), gives "".
    static std::string GetRnd(int length, bool useNum, bool useLow, bool useUpp, bool useSpe,
                              std::string_view custom = "");

    // A random English-looking surname of ASCII letters, first letter upper case, never empty. Short
    // names sometimes come with a "Mc" prefix ("McSmee").
    static std::string GenerateSurname();

    // `num` shortened to about `maxLength` characters: thousands separators and a K/M/B/T/Q/S suffix,
    // with one truncated decimal digit when `withDecimal` and it is not 0 (1234567, 4 -> "1,234K" or
    // "1,234.5K"). The minus sign of a negative number counts as a character; numbers that cannot be
    // shortened enough (more than 18 characters over) are written out in full.
    static std::string FormatMoneyString(int64_t num, int maxLength, bool withDecimal = false);

    // `tTime` seconds as "HH:mm:ss", hours not limited to two digits (360000 -> "100:00:00").
    // Countdowns that run past zero show 00:00:00.
    static std::string GetFormatTime(int64_t tTime);

    // A Unix time stamp (seconds) as local date text in the device's time zone, daylight saving time
    // included. `format` uses the date letters yyyy, yy, MM, M, dd, d, HH, H, hh, h, mm, m, ss, s;
    // text in single quotes and any other character is copied as it is ("MM/dd/yyyy").
    static std::string GetRealTime(int64_t timeStamp, std::string_view format = "MM-dd HH:mm:ss");

    // MD5 of the UTF-8 bytes as 32 lower-case hexadecimal digits.
    static std::string Md5Sum(std::string_view strToEncrypt);

    // AES-256 ECB with PKCS#7 padding, the key being the UTF-8 bytes of `pKey` (32 bytes).
    // Decrypt: Base64 text `pString` to plain text in `plain`; fails on bad Base64, a wrong key or
    // a damaged cipher text, leaving `plain` empty. Encrypt: the inverse, Base64 text in `cipherText`.
    [[nodiscard]] static Engine::Result<> RijndaelDecrypt(std::string_view pString, std::string_view pKey,
                                                        std::string& plain);
    [[nodiscard]] static Engine::Result<> RijndaelEncrypt(std::string_view pString, std::string_view pKey,
                                                        std::string& cipherText);

    // Shows `msg` to the player as a long toast (Engine::Toast).
    static void MakeToast(const std::string& msg);
    // A full-cover lock with a spinner over `parent`, from the pool; see LockLoading.h.
    static Engine::SceneObject* CreateLockLoading(Engine::Transform* parent, const Engine::Color& color) {
        return TorviGame::CreateLockLoading(parent, color);
    }

    // Whether the screen has a notch; no supported device reports one.
    static bool IsBangScreen() { return false; }

    // Opens the game's store page: setting "links.storeDetailsPage" followed by the app identifier.
    static void RateUs();
    // Both open the privacy-policy page (setting "links.privacyPolicy").
    static void PrivacyPolicy();
    static void TermOfUse();
    // Opens a new mail to the developer (the plug-in setting "plugins.developerEmail") in the mail
    // app, its subject naming the game (setting "app.productName").
    static void SendEmail();
    // Percent-encodes UTF-8 text for a link: letters and digits stay, a space becomes "%20", every
    // other byte "%XX" (upper-case hex).
    static std::string MyEscapeURL(std::string_view url);
};

template <typename List>
void Utility::ShuffleList(List& list) {
    using std::swap;
    int i = static_cast<int>(list.size());
    while (i > 0) {
        int j = Engine::Random::Range(0, i);
        --i;
        swap(list[i], list[j]);
    }
}

}  // namespace TorviGame
