// App::OpenURL starting a real opener: the link arrives as its one argument, untouched by any shell,
// and the finished opener does not stay behind as a zombie.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/App.h"
#include "engine/core/Settings.h"
#include "engine/io/Files.h"
#include "support/EngineFixture.h"

using Engine::App;
using namespace std::chrono_literals;

namespace {
// Children of this process that have ended and were not waited for.
int ZombieChildren() {
    int zombies = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // pid (name) state ppid ...; the name may hold blanks, so read after its closing parenthesis.
        const size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        int parent = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) == 2 && state == 'Z' &&
            parent == getpid())
            ++zombies;
    }
    return zombies;
}

// The opener is a real process, so this waits; the bound only turns a hang into a failure.
bool WaitFor(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

class AppLinkIntegrationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        if (Engine::Settings::Has("app.linkOpener"))
            previousOpener = Engine::Settings::GetJson("app.linkOpener");
        opener = temp.File("opener.sh");
        record = temp.File("arguments");
        // Writes its argument count and arguments, one a line, then ends at once.
        ASSERT_TRUE(Engine::Files::WriteAtomically(
            opener, "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"" + record +
                        ".tmp\" && mv \"" + record + ".tmp\" \"" + record + "\"\n"));
        ASSERT_EQ(chmod(opener.c_str(), 0755), 0);
        Engine::Settings::SetJson("app.linkOpener", "\"" + opener + "\"");
        App::SetHeadless(false);
    }
    void TearDown() override {
        App::SetHeadless(true);
        Engine::Settings::SetJson("app.linkOpener", previousOpener.empty() ? "\"xdg-open\"" : previousOpener);
        EngineFixture::TearDown();
    }

    std::string previousOpener, opener, record;
};
}  // namespace

TEST_F(AppLinkIntegrationTest, OpenerGetsTheLinkAsItsOneArgumentAndIsReaped) {
    const std::string link = "https://torvi.example.com/privacy?a=1&b=$(touch x)";
    ASSERT_TRUE(App::OpenURL(link));
    ASSERT_TRUE(WaitFor([&] { return Engine::Files::Exists(record); })) << "the opener never ran";
    std::string arguments;
    ASSERT_TRUE(Engine::Files::ReadText(record, arguments));
    EXPECT_EQ(arguments, "1\n" + link + "\n");
    EXPECT_TRUE(WaitFor([] { return ZombieChildren() == 0; })) << "the ended opener was never waited for";
}
