// The plug-in commands of the driver refuse what they cannot carry out exactly, and a refused request
// changes nothing: no remote value wrapped to 32 bits, no fill changed by a request whose "do" fails.
#include <gtest/gtest.h>

#include "support/ProgramProcess.h"
#include "support/TempDir.h"

namespace {

TEST(PluginsDriverRepliesTest, ARefusedRequestChangesNothing) {
    TempDir dir;
    ProgramProcess torvi({"--headless", "--drive", "--seed", "7", "--data-dir", dir.File("data")});
    torvi.Send({{"op", "advance"}, {"seconds", 1.0}});
    using Json = ProgramProcess::Json;
    const Json refused[] = {
        {{"op", "remote"}, {"values", {{"android_middle", 5000000000LL}}}},
        {{"op", "remote"}, {"values", {{"end", -2147483649LL}}}},
        {{"op", "remote"}, {"values", {{"start", 1.5}}}},
        {{"op", "remote"}, {"values", {{"end", 7}}}, {"outcome", "maybe"}},
        {{"op", "ads"}, {"fill", "never"}, {"do", "complete"}},  // no ad on screen
        {{"op", "ads"}, {"fill", "never"}, {"do", "watch"}},
    };
    for (const Json& request : refused) {
        auto reply = torvi.Send(request);
        EXPECT_EQ(reply["ok"], false) << request.dump();
        EXPECT_TRUE(reply["error"].is_string());
    }
    EXPECT_EQ(torvi.Send({{"op", "ads"}})["fill"], "always");
    torvi.Send(
        {{"op", "remote"}, {"values", {{"start", 2147483647}, {"end", -2147483648LL}}}, {"fetch", true}});
    torvi.Send({{"op", "advance"}, {"seconds", 1.0}});
    auto remote = torvi.Send({{"op", "remote"}});
    EXPECT_EQ(remote["remoteData"]["start"], 2147483647) << remote.dump();
    EXPECT_EQ(remote["remoteData"]["end"], -2147483648LL);
    EXPECT_EQ(remote["remoteData"]["middle"], 100) << "the refused values never arrived";
    torvi.Send({{"op", "quit"}});
    EXPECT_EQ(torvi.Wait(), 0);
}

}  // namespace
