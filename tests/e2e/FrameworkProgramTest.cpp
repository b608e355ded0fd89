// The program's start-up promises as a player or a script meets them: settings that are keyed by name
// or listed, command-line values and their exit codes.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/io/Files.h"
#include "support/ProgramProcess.h"
#include "support/TempDir.h"

// Starts the whole program once for each faulty settings overlay and checks that it refuses to
// run, with exit code 2 and one line on stderr. The cases share one overlay.json, rewritten before
// each start, so that a start sees a single fault.
TEST(FrameworkProgramTest, MistypedNamedOrListedSettingsStopTheStartWithOneLineAndExitCode2) {
    TempDir dir;
    struct Case {
        std::string settings, line;
    };
    const Case cases[] = {
        {R"({"sdk":{"store":{"initialize":3}}})",
         "torvi: setting \"sdk.store.initialize\" must be a text, not 3"},
        {R"({"sdk":{"store":{"products":[{"id":"a","price":"x"}]}}})",
         "torvi: setting \"sdk.store.products.0.price\" must be a number, not \"x\""},
        {R"({"sdk":{"ads":{"units":{"rewarded-1":{"loadSeconds":"x"}}}}})",
         "torvi: setting \"sdk.ads.units.rewarded-1.loadSeconds\" must be a number"},
        {R"({"iap":{"coinPacks":{"coins_2000":"lots"}}})",
         "torvi: setting \"iap.coinPacks.coins_2000\" must be a whole number"},
        {R"({"iap":{"noAdsProduct":5}})", "torvi: setting \"iap.noAdsProduct\" must be a text, not 5"},
        {R"({"content":{"slots":{"reels":{"url":5}}}})",
         "torvi: setting \"content.slots.reels.url\" must be a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        ASSERT_TRUE(Engine::Files::WriteAtomically(dir.File("overlay.json"), c.settings));
        std::string out, err;
        EXPECT_EQ(ProgramProcess::Run({"--headless", "--frames", "1", "--data-dir", dir.File("data"),
                                       "--config", dir.File("overlay.json")},
                                      &out, &err),
                  2);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. A case may therefore give just the beginning of the message, up to "must be
        // a number" for example.
        EXPECT_EQ(err.rfind(c.line, 0), 0u) << err;
        // A complete message ends in one newline: 0 would mean a cut line, 2 a second message.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one message: " << err;
    }
}
