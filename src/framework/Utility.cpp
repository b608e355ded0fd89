/*
 * Static helpers for random texts and surnames, number and date formats, hashing and encryption,
 * toasts and outside links. The public methods are mostly thin: the unnamed namespace holds the
 * drawing, padding and formatting steps, and engine calls do the rest. Every random choice goes
 * through Engine::Random, and the link methods read their targets through LinkSetting, which logs
 * a missing one instead of throwing. The only state kept here is the constant syllable table,
 * built on first use.
 */
#include "framework/Utility.h"
#include "framework/TorviGameFramework.h"

#include <array>
#include <cctype>
#include <ctime>
#include <optional>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/crypto/Crypto.h"
#include "engine/tables/TableFile.h"
#include "engine/ui/Toast.h"

namespace TorviGame {
namespace {

// --- random texts ----------------------------------------------------------------------------

// The characters of UTF-8 text, each as its own string (a lead byte with its continuation bytes).
std::vector<std::string> Utf8Characters(std::string_view text) {
    std::vector<std::string> characters;
    for (char c : text) {
        // Continuation bytes have the form 10xxxxxx. For "é" (C3 A9), C3 starts a new entry and A9
        // joins it, so a random draw cannot split a character. A continuation byte with nothing
        // before it becomes an entry of its own.
        bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
        if (continuation && !characters.empty())
            characters.back() += c;
        else
            characters.emplace_back(1, c);
    }
    return characters;
}

// The printable ASCII characters that are neither letters nor digits, in code order.
std::string Punctuation() {
    std::string punctuation;
    for (char c = '!'; c <= '~'; ++c)
        if (!std::isalnum(static_cast<unsigned char>(c))) punctuation += c;
    return punctuation;
}

void AppendEach(std::vector<std::string>& alphabet, std::string_view characters) {
    for (char c : characters) alphabet.emplace_back(1, c);
}

// --- surnames --------------------------------------------------------------------------------

std::vector<std::string> SplitAtCommas(std::string_view text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        // At the last part `comma` is npos, and substr cuts the huge count down to the rest of the
        // text. Empty text gives one empty part.
        parts.emplace_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) return parts;
        start = comma + 1;
    }
}

// Syllable parts; an entry written more than once is drawn more often.
struct SurnameParts {
    std::vector<std::string> vowels = SplitAtCommas(
        "a,a,a,a,a,e,e,e,e,e,e,e,e,e,e,e,i,i,i,o,o,o,u,y,ee,ee,ea,ea,ey,eau,eigh,oa,oo,ou,ough,ay");
    std::vector<std::string> firstConsonants =
        SplitAtCommas("s,s,s,s,t,t,t,t,t,n,n,r,l,d,sm,sl,sh,sh,th,th,th");
    std::vector<std::string> secondConsonants = SplitAtCommas("sh,sh,st,st,b,c,f,g,h,k,l,m,p,p,ph,wh");
    std::vector<std::string> innerClusters =
        SplitAtCommas("x,ss,ss,ch,ch,ck,ck,dd,kn,rt,gh,mm,nd,nd,nn,pp,ps,tt,ff,rr,rk,mp,ll");
    std::vector<std::string> rareConsonants = SplitAtCommas("j,j,j,v,v,w,w,w,z,qu,qu");
    // Weights by repetition: 2 comes up in 6 of 13 draws and 3 in 3 of 13. Keep the array size
    // equal to the number of entries, since a larger size would add zeros.
    std::array<int, 13> syllableCounts = {2, 2, 2, 2, 2, 2, 3, 3, 3, 4, 5, 6, 7};
};

const SurnameParts& Parts() {
    // Built once and kept until the program ends, because Pick and SyllableConsonants hand out
    // references into it.
    static const SurnameParts parts;
    return parts;
}

// A uniform whole number from 0 to 999: every choice of the surname generator is one of these.
int DrawPermille() {
    return Engine::Random::Range(0, 1000);
}

template <typename List>
const auto& Pick(const List& list) {
    // The upper bound is exclusive, so each index is valid, but the list must not be empty. The
    // result refers into the list and lives only as long as it does.
    return list[Engine::Random::Range(0, static_cast<int>(list.size()))];
}

// The consonant list of a syllable: mostly plain first consonants, inner clusters only after the
// first syllable, and the rare letters seldom.
const std::vector<std::string>& SyllableConsonants(int syllable) {
    const SurnameParts& parts = Parts();
    // One draw decides all the cases. The first syllable takes plain consonants in 77.5% of draws,
    // second consonants in 21% (775 to 984) and rare ones in 1.5% (985 to 999). Later syllables
    // give 775 to 874 to the inner clusters, which leaves 11% for the second consonants.
    int c = DrawPermille();
    if (c < 775) return parts.firstConsonants;
    if (syllable >= 1 && c < 875) return parts.innerClusters;
    if (c > 984) return parts.rareConsonants;
    return parts.secondConsonants;
}

// Whether enough syllables have been built: longer names stop more and more likely.
bool SyllablesDone(const std::string& name, int& syllable, int syllableCount) {
    // A name of 5 or 6 letters stops here in 80% of cases. One of 7 letters faces both draws and
    // goes on in only 1% (0.2 x 0.05).
    if (name.size() >= 5 && DrawPermille() < 800) return true;
    if (name.size() >= 7 && DrawPermille() < 950) return true;
    // Each syllable adds at least two letters, so the fourth brings the name to 8 or more and ends
    // it here at the latest, even when the drawn count is higher.
    if (name.size() > 7) return true;
    // `syllable` belongs to the caller and also tells SyllableConsonants whether the next syllable
    // is the first.
    ++syllable;
    return syllable >= syllableCount;
}

// Names that end in a soft vowel read well behind "Mc" ("Smee" -> "McSmee").
bool EndsInSoftVowel(const std::string& name) {
    for (std::string_view ending : {"ay", "e", "ee", "ea", "oo"})
        if (name.size() > ending.size() && name.ends_with(ending)) return true;
    return false;
}

std::string Capitalized(std::string name) {
    // The cast matters because toupper is undefined for negative char values.
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

// --- formats ---------------------------------------------------------------------------------

// Whole number with a comma every three digits ("#,##0").
std::string Grouped(uint64_t value) {
    std::string digits = std::to_string(value);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits left, itself included, are a multiple of
        // three: 1234567 gets one with 6 left and one with 3 left, giving 1,234,567. The test on i
        // keeps 123 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string Padded(int64_t value, int width) {
    std::string digits = std::to_string(value);
    // The width is a minimum and cuts nothing: 5 at width 2 gives "05", 125 stays "125".
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

// One run of a date letter ("yyyy", "MM", "d") as text; nullopt for letters that are not date fields.
std::optional<std::string> DateField(const std::tm& time, char letter, int run) {
    int value;
    switch (letter) {
        case 'y':
            // One or two letters give the year within its century, three or more the full year:
            // 2005 is "5" for y, "05" for yy and "2005" for yyyy.
            value = run <= 2 ? (time.tm_year + 1900) % 100 : time.tm_year + 1900;
            break;
        case 'M':
            value = time.tm_mon + 1;
            break;
        case 'd':
            value = time.tm_mday;
            break;
        case 'H':
            value = time.tm_hour;
            break;
        case 'h':
            // On the 12-hour clock both midnight (0) and noon (12) read as 12, and 13 reads as 1.
            value = time.tm_hour % 12 == 0 ? 12 : time.tm_hour % 12;
            break;
        case 'm':
            value = time.tm_min;
            break;
        case 's':
            value = time.tm_sec;
            break;
        default:
            return std::nullopt;
    }
    // The run length is the padding width, so months are always numbers: March is "3" for M, "03"
    // for MM and "003" for MMM.
    return Padded(value, run);
}

std::string FormatDate(const std::tm& time, std::string_view format) {
    std::string text;
    for (size_t i = 0; i < format.size();) {
        char c = format[i];
        if (c == '\'') {  // quoted text is copied without its quotes
            size_t end = format.find('\'', i + 1);
            // Without a closing quote the rest of the format is taken as literal; i then passes
            // the end and the loop stops.
            if (end == std::string_view::npos) end = format.size();
            text += format.substr(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        // Equal characters are handled as one run, so "yyyy" is a single field. Separators and
        // other letters are copied as they are; literal text containing y, M, d, H, h, m or s
        // needs quotes.
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == c) ++run;
        if (auto field = DateField(time, c, static_cast<int>(run)))
            text += *field;
        else
            text.append(run, c);
        i += run;
    }
    return text;
}

// --- links -----------------------------------------------------------------------------------

// A link setting, or nullopt (with an error saying what to add) when it is missing or not a text: a
// broken link must not take the game down with it.
std::optional<std::string> LinkSetting(std::string_view key) {
    // An absent key, an empty value and a SettingError all fall through to the one log line below;
    // other exceptions pass to the caller.
    try {
        if (Engine::Settings::Has(key)) {
            std::string value = Engine::Settings::GetString(key);
            if (!value.empty()) return value;
        }
    } catch (const Engine::SettingError&) {
    }
    Engine::Log::Error("link not opened: setting \"" + std::string(key) +
                       "\" is missing or not a text; add it to config/settings.json");
    return std::nullopt;
}

}  // namespace

std::string Utility::DataKey() {
    // Nothing is caught here, so a SettingError from the lookup reaches the caller, unlike in
    // LinkSetting.
    return Engine::Settings::GetString("tables.dataKey");
}

std::string Utility::GetRnd(int length, bool useNum, bool useLow, bool useUpp, bool useSpe,
                            std::string_view custom) {
    if (length <= 0) return "";
    // The alphabet holds whole characters, so `length` counts characters, not bytes. Repeats raise
    // the odds: custom "aab" alone draws a in two of three cases, and a digit in `custom` counts
    // twice when useNum is on.
    std::vector<std::string> alphabet = Utf8Characters(custom);
    if (useNum) AppendEach(alphabet, "0123456789");
    if (useLow) AppendEach(alphabet, "abcdefghijklmnopqrstuvwxyz");
    if (useUpp) AppendEach(alphabet, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    if (useSpe) AppendEach(alphabet, Punctuation());
    // Pick must not see an empty list.
    if (alphabet.empty()) {
        Engine::Log::Error("GetRnd: no characters to draw from; pass custom text or switch on a group");
        return "";
    }
    std::string text;
    for (int i = 0; i < length; ++i) text += Pick(alphabet);
    return text;
}

std::string Utility::GenerateSurname() {
    const SurnameParts& parts = Parts();
    std::string name;
    int syllableCount = Pick(parts.syllableCounts);
    int syllable = 0;
    // The body runs before the test, so a name has at least one syllable, a consonant part
    // followed by a vowel part.
    do {
        name += Pick(SyllableConsonants(syllable));
        name += Pick(parts.vowels);
    } while (!SyllablesDone(name, syllable, syllableCount));

    int length = static_cast<int>(name.size());
    int c = DrawPermille();
    // Short names are pushed towards an ending and long ones away from it. With 5 letters a draw
    // of 800 scores 850 and adds "son"; with 8 letters a draw of 950 scores 750 and adds one plain
    // consonant part. From 7 letters on the score is at most 999 - 175 = 824, so "Mc", "ez", "son"
    // and "ski" go only to shorter names.
    int score = length < 7 ? c + 10 * length : c - 25 * length;
    if (score >= 860) {
        if (EndsInSoftVowel(name) || length <= 4) return "Mc" + Capitalized(name);
        name += "ez";
    } else if (score >= 840) {
        name += "son";
    } else if (score >= 825) {
        name += "ski";
    } else if (score >= 775) {
        name += Pick(parts.secondConsonants);
    } else if (score >= 400) {
        name += Pick(parts.firstConsonants);
    }
    return Capitalized(name);
}

std::string Utility::FormatMoneyString(int64_t num, int maxLength, bool withDecimal) {
    struct Step {
        int cut;
        const char* suffix;
    };
    static constexpr Step kSteps[] = {{3, "K"}, {6, "M"}, {9, "B"}, {12, "T"}, {15, "Q"}, {18, "S"}};

    // The length includes a minus sign but not the commas added later.
    int over = static_cast<int>(std::to_string(num).size()) - maxLength;
    Step step{0, ""};
    // Picks the smallest step that removes at least `over` digits. For 12345678 with maxLength 4,
    // over is 4, the index (4 - 1) / 3 is 1, and the M step gives "12.3M" with the decimal or
    // "12M" without. Digits are cut, not rounded.
    if (over > 0 && over <= 18) step = kSteps[(over - 1) / 3];

    // Cutting digits is division by a power of ten; it also stays correct when the cut is longer
    // than the number (a tiny maxLength), where cutting the text would run out of digits.
    uint64_t magnitude = num < 0 ? 0 - static_cast<uint64_t>(num) : static_cast<uint64_t>(num);
    // The largest cut is 18 digits, and 10^18 fits in uint64_t.
    uint64_t scale = 1;
    for (int i = 0; i < step.cut; ++i) scale *= 10;
    uint64_t whole = magnitude / scale;
    // Without a cut, scale / 10 would be 0 and the division would fail, hence the test.
    uint64_t firstCutDigit = step.cut > 0 ? magnitude / (scale / 10) % 10 : 0;

    // The minus sign is dropped when the whole part and the first cut digit are both zero, so -50
    // cut by three digits reads "0K".
    std::string text = num < 0 && (whole > 0 || firstCutDigit > 0) ? "-" : "";
    text += Grouped(whole);
    if (withDecimal && firstCutDigit != 0) text += "." + std::to_string(firstCutDigit);
    return text + step.suffix;
}

std::string Utility::GetFormatTime(int64_t tTime) {
    // Negative times count as zero. Hours do not wrap into days: 3725 gives "01:02:05" and 360000
    // gives "100:00:00".
    if (tTime < 0) tTime = 0;
    return Padded(tTime / 3600, 2) + ":" + Padded(tTime % 3600 / 60, 2) + ":" + Padded(tTime % 60, 2);
}

std::string Utility::GetRealTime(int64_t timeStamp, std::string_view format) {
    // The offset of the stamp's own date, so that summer dates show summer time.
    std::time_t time = static_cast<std::time_t>(timeStamp);
    std::tm local{};
    // localtime_r fills our own struct instead of a shared one, and returns null when the year
    // does not fit.
    if (!localtime_r(&time, &local)) {
        Engine::Log::Error("GetRealTime: time stamp " + std::to_string(timeStamp) + " is out of range");
        return "";
    }
    return FormatDate(local, format);
}

std::string Utility::Md5Sum(std::string_view strToEncrypt) {
    return Engine::Crypto::Md5Hex(strToEncrypt);
}

Engine::Result<> Utility::RijndaelDecrypt(std::string_view pString, std::string_view pKey,
                                          std::string& plain) {
    // Clearing first leaves `plain` empty on failure. It also means that pString and pKey must not
    // view into `plain`. Decode takes the key first, the reverse of this method's order, and as
    // both are string views a swap would still compile.
    plain.clear();
    Engine::Result<std::string> decoded = Engine::TableFile::Decode(pKey, pString);
    if (!decoded) return Engine::ErrorOf(std::move(decoded));
    plain = std::move(decoded).Take();
    return Engine::Ok();
}

Engine::Result<> Utility::RijndaelEncrypt(std::string_view pString, std::string_view pKey,
                                          std::string& cipherText) {
    // As in RijndaelDecrypt, the output is empty on failure and must not be the storage behind
    // either input.
    cipherText.clear();
    Engine::Result<std::string> encoded = Engine::TableFile::Encode(pKey, pString);
    if (!encoded) return Engine::ErrorOf(std::move(encoded));
    cipherText = std::move(encoded).Take();
    return Engine::Ok();
}

void Utility::MakeToast(const std::string& msg) {
    Engine::Toast::Show(msg, Engine::Toast::kLongSeconds);
}

void Utility::RateUs() {
    // The application identifier is appended directly, so the setting has to end exactly where the
    // identifier belongs.
    if (auto page = LinkSetting("links.storeDetailsPage"))
        Engine::App::OpenURL(*page + Engine::App::Identifier());
    // Runs even when no page could be opened, so the popup is not offered again either way.
    // Instance creates the framework host if there is none yet.
    TorviGameFramework::Instance()->SetAllowRateUsPopup(false);
}

void Utility::PrivacyPolicy() {
    if (auto page = LinkSetting("links.privacyPolicy")) Engine::App::OpenURL(*page);
}

void Utility::TermOfUse() {
    PrivacyPolicy();
}

void Utility::SendEmail() {
    // Both settings are read before the test, so one call logs both when both are missing.
    auto address = LinkSetting("plugins.developerEmail");
    auto productName = LinkSetting("app.productName");
    if (!address || !productName) return;
    // Subject and body are escaped because a space, "&" or "=" in them would break the mailto
    // query; the address goes in as written.
    Engine::App::OpenURL("mailto:" + *address + "?subject=" + MyEscapeURL("To:" + *productName) +
                         "&body=" + MyEscapeURL("To the developer team!"));
}

std::string Utility::MyEscapeURL(std::string_view url) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    // Works byte by byte, so "é" becomes %C3%A9. "/", ":", "-" and "." are escaped too, so pass
    // single query values such as "a&b" (a%26b), not a whole address.
    for (char c : url) {
        auto byte = static_cast<unsigned char>(c);
        // The 0x80 limit keeps a locale whose isalnum accepts higher bytes from letting them
        // through unescaped.
        if (std::isalnum(byte) && byte < 0x80) {
            escaped += c;
        } else if (c == ' ') {
            escaped += "%20";
        } else {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0x0F];
        }
    }
    return escaped;
}

}  // namespace TorviGame
