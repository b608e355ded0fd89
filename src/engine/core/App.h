#pragma once
// App: facts about the running program and the few things it asks of the operating system.
#include <string>
#include <vector>

namespace Engine {

enum class SleepTimeout { SystemSetting, NeverSleep };

class App {
public:
    // The resource folder Resources::Load reads from (templates, scenes, texts, table file, art).
    static const std::string& DataPath();
    // The per-installation writable folder (records, preferences).
    static const std::string& PersistentDataPath();
    static void SetDataPath(std::string path);
    static void SetPersistentDataPath(std::string path);
    // A folder Resources searches before the data folder (--content-dir: fixture tables, templates);
    // "" for none. Files found there shadow the data folder's for every resource loaded afterwards.
    static const std::string& ContentOverlay();
    static void SetContentOverlay(std::string folder);

    static std::string Version();     // setting "app.version"
    static std::string Identifier();  // setting "app.identifier"

    // Frames per second the window loop aims at; headless runs ignore it (fixed 1/60 s frames).
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static SleepTimeout ScreenSleepTimeout();
    static void SetScreenSleepTimeout(SleepTimeout timeout);

    // Opens a link with the desktop's opener (setting "app.linkOpener", xdg-open), started directly,
    // never through a shell, with the link as its one argument; the opener is waited for in the
    // background, so none stays behind as a zombie. Only http, https and mailto links are opened
    // (scheme in any letter case): others are refused with a warning in the log and false. Headless
    // runs only log an allowed link. Every opened link is remembered by the running world for tests
    // and the driver.
    // There is no "--" before the link: xdg-open refuses it as an unknown option, and a link that
    // starts with its scheme cannot be taken for an option anyway.
    static bool OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedURLs();

    // Asks the main loop to stop after the current frame.
    static void Quit(int exitCode = 0);
    static bool QuitRequested();
    static int ExitCode();
    static void ResetQuit();

    static bool IsHeadless();
    static void SetHeadless(bool headless);
};

}  // namespace Engine
