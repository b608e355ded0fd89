#include "engine/core/App.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <string_view>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/io/Result.h"

// POSIX leaves it to the program to declare this variable; OpenURL passes it on so the opener
// inherits the environment.
extern char** environ;

namespace Engine {
namespace {
std::string dataPath = "data";
std::string persistentPath = ".";
std::string contentOverlay;
int targetFrameRate = 60;
SleepTimeout sleepTimeout = SleepTimeout::SystemSetting;
bool quitRequested = false;
int exitCode = 0;
bool headless = true;

// The links opened in one world, for tests and the driver.
struct OpenedLinks : WorldSystem {
    std::vector<std::string> urls;
};

constexpr std::array<std::string_view, 3> kLinkSchemes = {"http", "https", "mailto"};

// Links lead to web pages and mail only: the desktop's opener would just as well run a file, a
// desktop entry or a custom handler's address, so a link that came from outside could start programs.
Result<> CheckLink(std::string_view url) {
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return Fail("it holds a control character");
    const size_t colon = url.find(':');
    const std::string_view scheme = url.substr(0, colon == std::string_view::npos ? 0 : colon);
    const bool schemeForm = !scheme.empty() && std::isalpha(static_cast<unsigned char>(scheme[0])) &&
                            std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
                                return std::isalnum(c) || c == '+' || c == '-' || c == '.';
                            });
    if (!schemeForm) return Fail("it does not start with a scheme");
    std::string lower(scheme);
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (std::find(kLinkSchemes.begin(), kLinkSchemes.end(), lower) == kLinkSchemes.end())
        return Fail("its scheme is \"" + lower + "\"");
    return Ok();
}

// Waits for the opener to end so that it does not stay behind as a zombie; xdg-open may take as long
// as the browser it hands the link to, so the wait runs on a thread of its own.
void ReapWhenDone(pid_t pid) {
    try {
        std::thread([pid] {
            while (waitpid(pid, nullptr, 0) == -1 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        Log::Warning("the link opener (process " + std::to_string(pid) +
                     ") cannot be waited for; it stays as a finished process until the game ends");
    }
}
}  // namespace

const std::string& App::DataPath() {
    return dataPath;
}
const std::string& App::PersistentDataPath() {
    return persistentPath;
}
void App::SetDataPath(std::string path) {
    dataPath = std::move(path);
}
void App::SetPersistentDataPath(std::string path) {
    persistentPath = std::move(path);
}
const std::string& App::ContentOverlay() {
    return contentOverlay;
}
void App::SetContentOverlay(std::string folder) {
    contentOverlay = std::move(folder);
}

std::string App::Version() {
    return Settings::GetString("app.version", "0.0.0");
}
std::string App::Identifier() {
    return Settings::GetString("app.identifier", "torvi");
}

int App::TargetFrameRate() {
    return targetFrameRate;
}
void App::SetTargetFrameRate(int fps) {
    targetFrameRate = fps;
}
SleepTimeout App::ScreenSleepTimeout() {
    return sleepTimeout;
}
void App::SetScreenSleepTimeout(SleepTimeout t) {
    sleepTimeout = t;
}

bool App::OpenURL(const std::string& url) {
    if (auto allowed = CheckLink(url); !allowed) {
        Log::Warning("link not opened: " + allowed.error + "; only http, https and mailto links are opened");
        return false;
    }
    if (World* world = World::Current()) world->Need<OpenedLinks>().urls.push_back(url);
    Log::Info("open url " + url);
    if (headless) return true;
    // The link is one argument of the opener, so nothing in it can reach a shell; it starts with its
    // scheme, so the opener cannot take it for an option.
    std::string opener = Settings::GetString("app.linkOpener", "xdg-open");
    char* argv[] = {opener.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("cannot start \"" + opener + "\" to open a link");
        return false;
    }
    ReapWhenDone(pid);
    return true;
}

const std::vector<std::string>& App::OpenedURLs() {
    static const std::vector<std::string> none;
    const OpenedLinks* opened = World::Find<OpenedLinks>();
    return opened ? opened->urls : none;
}

// A later call replaces the code of an earlier one.
void App::Quit(int code) {
    quitRequested = true;
    exitCode = code;
}
bool App::QuitRequested() {
    return quitRequested;
}
int App::ExitCode() {
    return exitCode;
}
void App::ResetQuit() {
    quitRequested = false;
    exitCode = 0;
}

bool App::IsHeadless() {
    return headless;
}
void App::SetHeadless(bool h) {
    headless = h;
}

}  // namespace Engine
