/*
 * Keeps process-wide program state in file-level variables behind static accessors, reads version
 * and identifier from Settings on each call, and starts the desktop's link opener. Quit only
 * records a request and a code; the caller keeps running until the main loop reads them.
 */
#include "engine/core/App.h"

#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

// POSIX leaves it to the program to declare this variable; OpenURL passes it on so the opener
// inherits the environment.
extern char** environ;

namespace Engine {
namespace {
std::string dataPath = "data";
std::string persistentPath = ".";
int targetFrameRate = 60;
SleepTimeout sleepTimeout = SleepTimeout::SystemSetting;
std::vector<std::string> openedUrls;
bool quitRequested = false;
int exitCode = 0;
// Starts true, so OpenURL launches no process until SetHeadless(false) is called.
bool headless = true;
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
    // Recorded before anything can fail, so links whose opener did not start are listed too.
    openedUrls.push_back(url);
    Log::Info("open url " + url);
    if (headless) return true;
    // The link is one argument of the opener, so nothing in it can reach a shell.
    std::string opener = Settings::GetString("app.linkOpener", "xdg-open");
    // The array must end with a null pointer. The opener setting is one program name, searched in
    // PATH and not split into arguments.
    char* argv[] = {opener.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("cannot start \"" + opener + "\" to open a link");
        return false;
    }
    // True means the opener was started, not that the link was shown.
    return true;
}

const std::vector<std::string>& App::OpenedURLs() {
    return openedUrls;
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
