/*
 * Checks the Utility helpers against fixed expectations: shuffles, random texts and surnames by
 * their statistics and shape, formats by tables of cases, encryption by a round trip, toasts and
 * links by what the engine recorded. The plain helpers run on a fixture that empties the log and
 * seeds the random generator, so error counts start at zero. The link tests need the full engine
 * fixture and merge their values into settings shared with other suites, so they merge working
 * values again afterwards. The dictionary helpers need no fixture.
 */
#include "engine/prefs/Prefs.h"
#include "framework/Utility.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/ui/Toast.h"
#include "framework/DictionaryExtension.h"

using namespace TorviGame;

namespace {

class UtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        Engine::Log::Clear();
        // With a fixed seed the statistical checks below see the same draws on each run, so they
        // cannot pass once and fail the next time.
        Engine::Random::Seed(20240611);
    }
};

// --- shuffling and random texts --------------------------------------------------------------

TEST_F(UtilityTest, ShuffleListLeavesTinyListsAloneAndKeepsTheElements) {
    std::vector<int> empty;
    Utility::ShuffleList(empty);
    EXPECT_TRUE(empty.empty());

    std::vector<int> one{42};
    Utility::ShuffleList(one);
    EXPECT_EQ(one, std::vector<int>{42});

    // Already sorted, so it can be compared directly with the sorted shuffle. The repeated 2 makes
    // the comparison count copies too: losing one of them would show.
    std::vector<int> many{1, 2, 2, 3, 5, 8, 13, 21, 34, 55};
    std::vector<int> shuffled = many;
    Utility::ShuffleList(shuffled);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, many);
}

TEST_F(UtilityTest, ShuffleListMakesEveryOrderAboutEquallyLikely) {
    std::map<std::vector<char>, int> seen;
    constexpr int kRuns = 6000;
    for (int run = 0; run < kRuns; ++run) {
        std::vector<char> list{'a', 'b', 'c'};
        Utility::ShuffleList(list);
        ++seen[list];
    }
    // Three different letters have 3! = 6 orders. An order that never came up has no entry in the
    // map, so the loop below would not notice it; the size check does.
    ASSERT_EQ(seen.size(), 6u) << "some orders never come out";
    for (const auto& [order, count] : seen) {
        // 6000 runs over 6 orders give 1000 each on average; the limits work out as 800 and 1200,
        // both exclusive. A shuffle that favours some orders drifts out of this band.
        EXPECT_GT(count, kRuns / 6 * 8 / 10) << std::string(order.begin(), order.end());
        EXPECT_LT(count, kRuns / 6 * 12 / 10) << std::string(order.begin(), order.end());
    }
}

TEST_F(UtilityTest, GetRndDrawsFromExactlyTheChosenGroups) {
    const std::string digits = "0123456789";
    const std::string lower = "abcdefghijklmnopqrstuvwxyz";
    const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::string punctuation = R"(!"#$%&'()*+,-./:;<=>?@[\]^_`{|}~)";
    ASSERT_EQ(punctuation.size(), 32u);
    struct Case {
        const char* name;
        bool useNum, useLow, useUpp, useSpe;
        std::string custom;
        std::string alphabet;
    };
    const Case cases[] = {
        {"digits", true, false, false, false, "", digits},
        {"letters", false, true, true, false, "", lower + upper},
        {"punctuation", false, false, false, true, "", punctuation},
        {"everything", true, true, true, true, "", digits + lower + upper + punctuation},
        {"custom and digits", true, false, false, false, "xy", "xy" + digits},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = Utility::GetRnd(3000, c.useNum, c.useLow, c.useUpp, c.useSpe, c.custom);
        ASSERT_EQ(text.size(), 3000u);
        // The set holds each drawn character once, so equality checks both directions: nothing
        // outside the alphabet and nothing left out. The largest alphabet has 94 characters, about
        // 32 draws for each in 3000, so a gap by chance is very unlikely.
        std::set<char> drawn(text.begin(), text.end());
        EXPECT_EQ(drawn, std::set<char>(c.alphabet.begin(), c.alphabet.end()));
    }
}

TEST_F(UtilityTest, GetRndTakesMultiByteCustomCharactersWhole) {
    std::string text = Utility::GetRnd(50, false, false, false, false, "é☃");
    size_t count = 0;
    // Steps through the text by whole characters: "é" takes two bytes in UTF-8 and "☃" three. The
    // header adds one to count for each character, not for each byte, so 50 means that the length
    // argument counts characters.
    for (size_t i = 0; i < text.size(); ++count) {
        if (text.compare(i, 2, "é") == 0) {
            i += 2;
        } else {
            ASSERT_EQ(text.compare(i, 3, "☃"), 0) << "a broken character at byte " << i;
            i += 3;
        }
    }
    EXPECT_EQ(count, 50u);
}

TEST_F(UtilityTest, GetRndWithNothingToDrawGivesEmptyText) {
    EXPECT_EQ(Utility::GetRnd(0, true, true, true, true), "");
    EXPECT_EQ(Utility::GetRnd(-3, true, false, false, false), "");
    // A length of zero or less is a valid request for nothing and logs no error. A positive length
    // with no group and no custom characters cannot be met, and that logs exactly one.
    EXPECT_EQ(Engine::Log::CountLevel(Engine::LogLevel::Error), 0);

    EXPECT_EQ(Utility::GetRnd(5, false, false, false, false), "");
    EXPECT_EQ(Engine::Log::CountLevel(Engine::LogLevel::Error), 1);
}

// Names built with a soft vowel at the end may take "Mc" at any length; others only when short.
bool EndsInSoftVowel(const std::string& body) {
    // The body must be longer than the ending, so at least one letter stands before it: "bay"
    // counts, while "oo" alone does not.
    for (std::string ending : {"ay", "e", "ea", "oo"})
        if (body.size() > ending.size() && body.ends_with(ending)) return true;
    return false;
}

TEST_F(UtilityTest, GenerateSurnameHasTheShapeOfASurname) {
    std::map<std::string, int> endings;
    // Enough names for each of the four endings to turn up; the counts are checked after the loop.
    for (int i = 0; i < 20000; ++i) {
        std::string name = Utility::GenerateSurname();
        SCOPED_TRACE(name);
        ASSERT_FALSE(name.empty());
        ASSERT_TRUE(std::isupper(static_cast<unsigned char>(name[0])));
        bool mc = name.starts_with("Mc");
        std::string body = name.substr(mc ? 2 : 0);
        ASSERT_FALSE(body.empty());
        ASSERT_TRUE(std::isupper(static_cast<unsigned char>(body[0])));
        ASSERT_TRUE(std::all_of(body.begin() + 1, body.end(), [](char c) { return c >= 'a' && c <= 'z'; }));
        body[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(body[0])));
        // Syllables stop past 7 letters; the longest syllable and ending add at most 8 more.
        ASSERT_LE(body.size(), 15u);

        if (mc) {
            // A "Mc" name needs a body of at most four letters or a soft vowel at its end.
            ASSERT_TRUE(body.size() <= 4 || EndsInSoftVowel(body));
            ++endings["Mc"];
        } else if (body.ends_with("ez")) {
            // The same rule from the other side: a stem that qualifies for "Mc" must not carry
            // "ez". A four-letter stem fails here, and so does a longer one that ends in "ay".
            std::string stem = body.substr(0, body.size() - 2);
            ASSERT_TRUE(stem.size() > 4 && !EndsInSoftVowel(stem)) << "should have become Mc" << stem;
            ++endings["ez"];
        } else if (body.ends_with("ski") || body.ends_with("son")) {
            ++endings[body.substr(body.size() - 3)];
        }
    }
    // Looking up an ending that was never counted inserts it with 0, so the check fails with that
    // ending's name.
    for (const char* ending : {"Mc", "ez", "ski", "son"}) EXPECT_GT(endings[ending], 0) << ending;
}

// --- formats ---------------------------------------------------------------------------------

TEST_F(UtilityTest, FormatMoneyStringShortensWithSeparatorsAndSuffix) {
    // The limit counts digits and the sign but not the separators, and each started group of three
    // characters over it cuts three digits. 1234567 at limit 4 is three over: one cut, "1,234K".
    // 987654321 at limit 5 is four over: two cuts, "987M". -1234567 at limit 4 has eight
    // characters, again four over, hence "-1.2M".
    struct Case {
        int64_t num;
        int maxLength;
        bool withDecimal;
        std::string expected;
    };
    const Case cases[] = {
        {1234567, 4, false, "1,234K"},
        {1234567, 4, true, "1,234.5K"},
        {12345, 6, false, "12,345"},
        {987654321, 5, false, "987M"},
        {999, 3, false, "999"},
        {1000, 3, false, "1K"},
        {1000, 3, true, "1K"},    // ".0" is dropped
        {1999, 3, true, "1.9K"},  // truncated, not rounded
        {0, 3, true, "0"},
        {1234567890, 1, true, "1.2B"},
        {1234567890123, 1, true, "1.2T"},
        {1234567890123456, 1, true, "1.2Q"},
        {INT64_MAX, 1, true, "9.2S"},
        {INT64_MAX, 0, false, "9,223,372,036,854,775,807"},  // 19 over: cannot be shortened
        {123456, 2, true, "0.1M"},                           // the cut takes every digit
        {12, 0, false, "0K"},
        {-1234567, 4, true, "-1.2M"},  // the sign counts as a character
        {-5, 3, false, "-5"},
        {-5, 0, false, "0K"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utility::FormatMoneyString(c.num, c.maxLength, c.withDecimal), c.expected)
            << c.num << " in " << c.maxLength << (c.withDecimal ? " with decimal" : "");
}

TEST_F(UtilityTest, GetFormatTimeWritesHoursMinutesSeconds) {
    // Hours are not folded into days, so 360000 seconds read 100 hours, and a negative time is
    // shown as zero.
    const std::pair<int64_t, std::string> cases[] = {
        {0, "00:00:00"},     {59, "00:00:59"},      {3661, "01:01:01"},
        {86399, "23:59:59"}, {360000, "100:00:00"}, {-5, "00:00:00"},
    };
    for (const auto& [seconds, expected] : cases)
        EXPECT_EQ(Utility::GetFormatTime(seconds), expected) << seconds;
}

// Switches the process's time zone for one test.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        // The old value is copied into a string before setenv, because the pointer from getenv may
        // not survive the change.
        if (const char* old = std::getenv("TZ")) previous = old;
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again; the destructor does the same after restoring it.
        tzset();
    }
    ~TimeZone() {
        if (previous)
            setenv("TZ", previous->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all. The destructor then removes the variable, since an empty
    // TZ is not the same as none.
    std::optional<std::string> previous;
};

TEST_F(UtilityTest, GetRealTimeWritesLocalTimeOfTheStampsOwnDate) {
    const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";  // a POSIX rule, so no time zone files are needed
    struct Case {
        const char* zone;
        int64_t stamp;
        std::string format;
        std::string expected;
    };
    // The pattern letters are case-sensitive: MM is the month and mm the minutes, HH runs to 23
    // while h turns 22 into 10, and quoted words are copied as they stand. The last stamp is 03:30
    // on 30 June in UTC; four hours back in New York it is still 29 June.
    const Case cases[] = {
        {"UTC0", 0, "MM-dd HH:mm:ss", "01-01 00:00:00"},
        {"UTC0", 1700000000, "MM/dd/yyyy", "11/14/2023"},
        {"UTC0", 1700000000, "dd/MM/yyyy HH:mm:ss", "14/11/2023 22:13:20"},
        {"UTC0", 1700000000, "d/M/yy h:m:s", "14/11/23 10:13:20"},
        {"UTC0", 1700000000, "'day' dd 'of' yyyy", "day 14 of 2023"},
        {kNewYork, 1700000000, "MM/dd/yyyy HH:mm", "11/14/2023 17:13"},
        {kNewYork, 1688095800, "MM/dd/yyyy HH:mm", "06/29/2023 23:30"},  // summer time
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so the old zone is back before the next case sets its
        // own.
        TimeZone zone(c.zone);
        EXPECT_EQ(Utility::GetRealTime(c.stamp, c.format), c.expected) << c.zone << " " << c.stamp;
    }
    // Without a format argument the result is that of "MM-dd HH:mm:ss", the pattern of the first
    // case.
    TimeZone utc("UTC0");
    EXPECT_EQ(Utility::GetRealTime(0), "01-01 00:00:00");
}

TEST_F(UtilityTest, MyEscapeURLEncodesEverythingButLettersAndDigits) {
    // Stricter than usual URL escaping: "-._~" are encoded too, and a space becomes %20 rather
    // than a plus. Encoding goes byte by byte, so "é" yields two escapes.
    const std::pair<std::string, std::string> cases[] = {
        {"AZaz09", "AZaz09"}, {"a b", "a%20b"},         {"a+b", "a%2Bb"},
        {"To:", "To%3A"},     {"-._~", "%2D%2E%5F%7E"}, {"é", "%C3%A9"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Utility::MyEscapeURL(text), expected) << text;
}

// --- crypto ----------------------------------------------------------------------------------

TEST_F(UtilityTest, RijndaelRoundTripsAndRefusesWrongKeysAndDamagedText) {
    const std::string key = "Qm7rT2vX9pL4sW8zK1nB5cJ6hF3dG0yA";
    const std::string text = "id\tname\n1\tÄpfel ☃\n";
    std::string cipher;
    ASSERT_TRUE(Utility::RijndaelEncrypt(text, key, cipher));
    std::string plain;
    ASSERT_TRUE(Utility::RijndaelDecrypt(cipher, key, plain));
    EXPECT_EQ(plain, text);

    // Differs from the right key in its first character alone, so the length is valid and the
    // refusal comes from the content.
    const std::string otherKey = "xm7rT2vX9pL4sW8zK1nB5cJ6hF3dG0yA";
    EXPECT_FALSE(Utility::RijndaelDecrypt(cipher, otherKey, plain));
    // plain still held the text of the successful round trip, so this shows that a failed call
    // empties its output.
    EXPECT_EQ(plain, "");
    EXPECT_FALSE(Utility::RijndaelDecrypt("not base64 @@", key, plain));
    // Leaves out the first four characters, one whole base64 group, so the rest still decodes and
    // the damage has to be noticed later.
    EXPECT_FALSE(Utility::RijndaelDecrypt(cipher.substr(4), key, plain));
    // Comes last because the refused call empties cipher, which the checks above still need.
    EXPECT_FALSE(Utility::RijndaelEncrypt(text, "short key", cipher));
    EXPECT_EQ(cipher, "");
}

// --- toasts and links ------------------------------------------------------------------------

TEST_F(UtilityTest, MakeToastShowsALongToast) {
    Engine::Runtime runtime;  // toasts belong to the running world
    Utility::MakeToast("Please select review stars!");
    ASSERT_NE(Engine::Toast::Current(), nullptr);
    EXPECT_EQ(Engine::Toast::Current()->text, "Please select review stars!");
    EXPECT_EQ(Engine::Toast::Current()->seconds, Engine::Toast::kLongSeconds);
}

class UtilityLinkTest : public EngineFixture {
protected:
    // Merged over whatever settings the test run has, so other suites keep theirs.
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::App::SetHeadless(true);
        // Fills in an identifier just when the run has none. The rating test reads it back through
        // App::Identifier(), so it works with either value.
        if (!Engine::Settings::Has("app.identifier")) {
            ASSERT_TRUE(Engine::Settings::MergeText(R"({ "app": { "identifier": "com.example.game" } })"));
        }
        ASSERT_TRUE(Engine::Settings::MergeText(kLinks));
    }
    // Broken values must not reach later suites ("plugins" is read by the plug-in settings too).
    void TearDown() override {
        // Merged while the engine fixture is still up. The keys that the broken-settings test
        // overwrites all appear in kLinks, so this one merge repairs them.
        EXPECT_TRUE(Engine::Settings::MergeText(kLinks));
        EngineFixture::TearDown();
    }

    static constexpr const char* kLinks = R"({
        "app": { "productName": "Knife Tower" },
        "links": { "storeDetailsPage": "https://store.example.com/details?id=",
                   "privacyPolicy": "https://example.com/privacy" },
        "plugins": { "developerEmail": "team@example.com" } })";

    // The links opened by `action`.
    std::vector<std::string> Opened(void (*action)()) {
        // The list of opened links keeps growing, so the size before the action marks where its
        // own links begin. An action that opens nothing gives an empty result.
        size_t before = Engine::App::OpenedURLs().size();
        action();
        const auto& all = Engine::App::OpenedURLs();
        return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
    }
};

TEST_F(UtilityLinkTest, LinksOpenTheConfiguredPages) {
    using Links = std::vector<std::string>;
    EXPECT_EQ(Opened(Utility::RateUs),
              Links{"https://store.example.com/details?id=" + Engine::App::Identifier()});
    EXPECT_EQ(Opened(Utility::PrivacyPolicy), Links{"https://example.com/privacy"});
    // The terms of use have no setting of their own here; they open the privacy page.
    EXPECT_EQ(Opened(Utility::TermOfUse), Links{"https://example.com/privacy"});
    // The subject is "To:" followed by the product name and the body "To the developer team!".
    // Both are escaped as in the URL test above, while the address keeps its "@".
    EXPECT_EQ(
        Opened(Utility::SendEmail),
        Links{"mailto:team@example.com?subject=To%3AKnife%20Tower&body=To%20the%20developer%20team%21"});
    EXPECT_EQ(Engine::Log::CountLevel(Engine::LogLevel::Error), 0);
}

TEST_F(UtilityLinkTest, RatingOnceStopsTheRateUsPopup) {
    // Starts from 1 so that the 0 below must come from RateUs; the fallback of -1 would reveal a
    // deleted entry.
    ASSERT_TRUE(Engine::Prefs::SetInt("allow_rate_us", 1));
    Opened(Utility::RateUs);
    EXPECT_EQ(Engine::Prefs::GetInt("allow_rate_us", -1), 0);
}

TEST_F(UtilityLinkTest, BrokenLinkSettingIsReportedAndOpensNothing) {
    // Missing, empty or not texts, as a hand-edited settings file may have them.
    ASSERT_TRUE(Engine::Settings::MergeText(R"({ "app": { "productName": null },
        "links": { "storeDetailsPage": 7, "privacyPolicy": "" }, "plugins": { "developerEmail": [] } })"));
    const std::pair<void (*)(), int> cases[] = {
        {Utility::RateUs, 1}, {Utility::PrivacyPolicy, 1}, {Utility::SendEmail, 2},  // address and name
    };
    for (const auto& [action, missing] : cases) {
        // Cleared for each action, since the expected numbers are for one action alone.
        Engine::Log::Clear();
        EXPECT_TRUE(Opened(action).empty());
        EXPECT_EQ(Engine::Log::CountLevel(Engine::LogLevel::Error), missing);
    }
}

// --- dictionaries ----------------------------------------------------------------------------

TEST(DictionaryExtensionTest, AddOrReplaceOverwritesAndTryAddKeepsWhatIsThere) {
    std::unordered_map<std::string, int> dict;
    // The nested call works because AddOrReplace hands back the dictionary it changed. In the end
    // "a" has gone from 1 to 10, while "b" keeps 2 although 20 was offered.
    DictionaryExtension::TryAdd(DictionaryExtension::AddOrReplace(dict, "a", 1), "b", 2);
    DictionaryExtension::AddOrReplace(dict, "a", 10);
    DictionaryExtension::TryAdd(dict, "b", 20);
    EXPECT_EQ(dict, (std::unordered_map<std::string, int>{{"a", 10}, {"b", 2}}));
}

}  // namespace
