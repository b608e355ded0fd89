/*
 * Takes the program from its arguments to an exit code: parse the command line, load and check the
 * settings, configure paths and seed, then run. Each step may end the program early with a
 * sentence on stderr. Code 2 means a bad request, in flags or settings, and code 1 a failure to
 * configure, start the platform or take the screenshot. The steps share state through the engine's
 * static classes, so their order matters: Configure stores the data path that PrepareDataFolder
 * reads. Run owns the runtime and keeps the game between SetUpGame and TearDownGame.
 */
#include "app/Program.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/CommandLine.h"
#include "app/Driver.h"
#include "app/GameSetup.h"
#include "engine/assets/Resources.h"
#include "engine/core/App.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/io/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/UserFolders.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Toast.h"

namespace {

// The player's own settings file, used when no --config names another.
std::string PlayerSettingsFile() {
    // An absent file gives an empty string, which LoadSettings treats as having no overlay, so a
    // player without a settings file is not an error.
    const std::string file = Engine::Files::Join(Engine::UserFolders::Config(), "settings.json");
    return Engine::Files::Exists(file) ? file : std::string();
}

// The settings the game reads, checked at start: a mistyped one stops the program here with one
// sentence instead of failing later, deep in whatever first reads it.
constexpr Engine::SettingRule kKnownSettings[] = {
    {"app", Engine::SettingType::Object},
    {"app.identifier", Engine::SettingType::Text},
    {"app.version", Engine::SettingType::Text},
    {"app.linkOpener", Engine::SettingType::Text},
    {"app.productName", Engine::SettingType::Text},
    {"tables", Engine::SettingType::Object},
    {"tables.dataKey", Engine::SettingType::Text, Engine::SettingNeed::Required},
    {"window", Engine::SettingType::Object},
    {"window.width", Engine::SettingType::WholeNumber},
    {"window.height", Engine::SettingType::WholeNumber},
    {"window.title", Engine::SettingType::Text},
    {"window.fullscreen", Engine::SettingType::TrueOrFalse},
    {"links", Engine::SettingType::Object},
    {"links.storeDetailsPage", Engine::SettingType::Text},
    {"links.privacyPolicy", Engine::SettingType::Text},
    {"device", Engine::SettingType::Object},
    {"device.language", Engine::SettingType::Text},
    {"render", Engine::SettingType::Object},
    {"render.fontPath", Engine::SettingType::Text},
    {"render.boldFontPath", Engine::SettingType::Text},
    {"plugins", Engine::SettingType::Object},
    {"plugins.iosAppId", Engine::SettingType::Text},
    {"plugins.mediationSdkKey", Engine::SettingType::Text},
    {"plugins.iosBannerId", Engine::SettingType::Text},
    {"plugins.iosInterstitialId1", Engine::SettingType::Text},
    {"plugins.iosInterstitialId2", Engine::SettingType::Text},
    {"plugins.iosRewardedId1", Engine::SettingType::Text},
    {"plugins.iosRewardedId2", Engine::SettingType::Text},
    {"plugins.androidBannerId", Engine::SettingType::Text},
    {"plugins.androidInterstitialId1", Engine::SettingType::Text},
    {"plugins.androidInterstitialId2", Engine::SettingType::Text},
    {"plugins.androidRewardedId1", Engine::SettingType::Text},
    {"plugins.androidRewardedId2", Engine::SettingType::Text},
    {"plugins.developerEmail", Engine::SettingType::Text},
    {"plugins.facebookMainPage", Engine::SettingType::Text},
    {"plugins.androidLeaderBoardKey", Engine::SettingType::Text},
    {"plugins.iosLeaderBoardKey", Engine::SettingType::Text},
    {"plugins.levelPointList", Engine::SettingType::Text},
    {"sdk", Engine::SettingType::Object},
    {"sdk.deviceId", Engine::SettingType::Text},
    {"sdk.ads", Engine::SettingType::Object},
    {"sdk.ads.loadSeconds", Engine::SettingType::Number},
    {"sdk.ads.fill", Engine::SettingType::Text},
    {"sdk.ads.fillChance", Engine::SettingType::Number},
    {"sdk.ads.failLoad", Engine::SettingType::TrueOrFalse},
    {"sdk.ads.failDisplay", Engine::SettingType::TrueOrFalse},
    {"sdk.ads.interstitialSeconds", Engine::SettingType::Number},
    {"sdk.ads.rewardedSeconds", Engine::SettingType::Number},
    {"sdk.ads.skipSeconds", Engine::SettingType::Number},
    {"sdk.ads.units", Engine::SettingType::Object},
    {"sdk.ads.units.*", Engine::SettingType::Object},
    {"sdk.ads.units.*.loadSeconds", Engine::SettingType::Number},
    {"sdk.ads.units.*.fill", Engine::SettingType::Text},
    {"sdk.ads.units.*.fillChance", Engine::SettingType::Number},
    {"sdk.ads.units.*.failLoad", Engine::SettingType::TrueOrFalse},
    {"sdk.ads.units.*.failDisplay", Engine::SettingType::TrueOrFalse},
    {"sdk.remote", Engine::SettingType::Object},
    {"sdk.remote.fetchSeconds", Engine::SettingType::Number},
    {"sdk.remote.outcome", Engine::SettingType::Text},
    {"sdk.remote.values", Engine::SettingType::Object},
    {"sdk.attribution", Engine::SettingType::Object},
    {"sdk.attribution.string", Engine::SettingType::Text},
    {"sdk.attribution.delaySeconds", Engine::SettingType::Number},
    {"sdk.social", Engine::SettingType::Object},
    {"sdk.social.profile", Engine::SettingType::Object},
    {"sdk.social.profile.id", Engine::SettingType::Text},
    {"sdk.social.profile.name", Engine::SettingType::Text},
    {"sdk.social.profile.pictureUrl", Engine::SettingType::Text},
    {"sdk.social.error", Engine::SettingType::Text},
    {"sdk.store", Engine::SettingType::Object},
    {"sdk.store.initialize", Engine::SettingType::Text},
    {"sdk.store.products", Engine::SettingType::List},
    {"sdk.store.products.*", Engine::SettingType::Object},
    {"sdk.store.products.*.id", Engine::SettingType::Text},
    {"sdk.store.products.*.type", Engine::SettingType::Text},
    {"sdk.store.products.*.price", Engine::SettingType::Number},
    {"sdk.store.products.*.priceText", Engine::SettingType::Text},
    {"sdk.store.products.*.available", Engine::SettingType::TrueOrFalse},
    {"iap", Engine::SettingType::Object},
    {"iap.coinPacks", Engine::SettingType::Object, Engine::SettingNeed::Required},
    {"iap.coinPacks.*", Engine::SettingType::WholeNumber},
    {"iap.noAdsProduct", Engine::SettingType::Text},
    {"content", Engine::SettingType::Object},
    {"content.hubBundleUrl", Engine::SettingType::Text},
    {"content.hubBundleFile", Engine::SettingType::Text},
    {"content.hubBundleHash", Engine::SettingType::Text},
    {"content.hubBundleName", Engine::SettingType::Text},
    {"content.downloadTimeoutSeconds", Engine::SettingType::Number},
    {"content.slots", Engine::SettingType::Object},
    {"content.slots.*", Engine::SettingType::Object},
    {"content.slots.*.url", Engine::SettingType::Text},
    {"content.slots.*.hash", Engine::SettingType::Text},
    {"service", Engine::SettingType::Object},
    {"service.baseUrl", Engine::SettingType::Text},
    {"service.signingKey", Engine::SettingType::Text},
    {"service.timeoutSeconds", Engine::SettingType::Number},
};

// How long the warning about a data folder that cannot be written stays on screen, in seconds.
constexpr float kDataFolderWarningSeconds = 8.0f;

// Loads the shipped settings with at most one overlay, then checks the outcome against
// kKnownSettings. It must succeed before anything reads a setting, including Configure and
// StartPlatform.
Engine::Result<> LoadSettings(const ProgramOptions& options) {
    const std::string shipped =
        Engine::Files::Join(Engine::UserFolders::ResourceRoot(), "config/settings.json");
    // A file named on the command line replaces the player's own file; the two are not combined.
    const std::string overlay = options.configFile.empty() ? PlayerSettingsFile() : options.configFile;
    TRY(Engine::Settings::Load(shipped, overlay));
    if (Engine::Result<> checked = Engine::Settings::Check(kKnownSettings); !checked) {
        // The check runs on the loaded settings as a whole, so the message names both files it may
        // concern, as in: (in "shipped.json" or "player.json"). Without an overlay only the
        // shipped one is named.
        std::string files = "\"" + shipped + "\"" + (overlay.empty() ? "" : " or \"" + overlay + "\"");
        return Engine::Fail(checked.error + " (in " + files + ")");
    }
    return Engine::Ok();
}

// Paths and the seed: everything else the engine needs before its first frame.
Engine::Result<> Configure(const ProgramOptions& options) {
    // Set first, so that the chosen level already applies to whatever the steps below log.
    if (options.logLevel) Engine::Log::SetMinimumEchoLevel(*options.logLevel);
    Engine::App::SetDataPath(Engine::Files::Join(Engine::UserFolders::ResourceRoot(), "data"));
    Engine::App::SetContentOverlay(options.contentDir);
    std::string persistent = options.dataDir.empty() ? Engine::UserFolders::Data() : options.dataDir;
    // Only a folder that cannot be created stops the program. One that exists but cannot be
    // written gets through here and is dealt with by PrepareDataFolder, which lets the game run
    // on.
    if (Engine::Result<> made = Engine::Files::CreateDirectories(persistent); !made)
        return Engine::Fail("cannot use the data folder: " + made.error);
    Engine::App::SetPersistentDataPath(persistent);
    Engine::App::SetHeadless(options.headless);
    // The cast keeps the low 32 bits, so a seed of 4294967297 would act like 1. Without a given
    // seed the clock supplies one, and runs differ.
    Engine::Random::Seed(options.seed ? static_cast<uint32_t>(*options.seed)
                                      : static_cast<uint32_t>(Engine::Clock::NowMilliseconds()));
    return Engine::Ok();
}

// Clears what a crash mid-write left in the data folder. Fails, with a sentence for the player (also
// logged), when nothing can be saved there.
Engine::Result<> PrepareDataFolder() {
    // Needs the path that Configure has stored, and has to finish before Prefs opens its store in
    // Run.
    const std::string& folder = Engine::App::PersistentDataPath();
    // Failing to clear old temporaries is only worth a warning, since it says nothing certain
    // about new saves; the write test below decides the result.
    if (Engine::Result<int> removed = Engine::Files::RemoveStaleTemporaries(folder); !removed)
        Engine::Log::Warning(removed.error);
    else if (*removed > 0)
        Engine::Log::Info("removed " + std::to_string(*removed) +
                          " temporary file(s) left by an interrupted save");
    Engine::Result<> writable = Engine::Files::CheckWritable(folder);
    if (writable) return writable;
    // The same sentence serves the log here and the toast that Run shows later, so it is worded
    // for the player.
    std::string warning =
        "Progress cannot be saved: " + writable.error + ". What is already saved is still used.";
    Engine::Log::Error(warning);
    return Engine::Fail(warning);
}

// Frames until --frames is reached or the game quits: fixed 1/60 s headless, paced in a window.
int RunFrames(Engine::Runtime& runtime, const ProgramOptions& options) {
    // Quitting is checked before each frame, so a request made during set-up means that no frame
    // runs. With a limit of 3 the frames are 0, 1 and 2; a limit of 0 runs none, and no limit
    // means until the game quits.
    for (int64_t frame = 0; !Engine::App::QuitRequested() && (!options.frames || frame < *options.frames);
         ++frame)
        runtime.GetWorld().Frame(Engine::Platform::NextFrameDelta());
    return Engine::App::ExitCode();
}

// Only the windowed start can fail; the headless one reports success unconditionally.
Engine::Result<> StartPlatform(Engine::Runtime& runtime, const ProgramOptions& options) {
    if (!options.headless) {
        Engine::WindowOptions window;
        // An explicit choice on the command line wins even when it is false; the setting counts
        // only when no choice was made, and windowed is the fallback.
        window.fullscreen =
            options.fullscreen.value_or(Engine::Settings::GetBool("window.fullscreen", false));
        return Engine::Platform::StartWindowed(runtime.GetWorld(), window);
    }
    Engine::Platform::StartHeadless(runtime.GetWorld());
    return Engine::Ok();
}

// Expects settings and paths to be in place. The runtime is declared first, so it is destroyed
// last, after the teardown calls at the end.
int Run(const ProgramOptions& options) {
    Engine::Runtime runtime;
    // The result is kept rather than acted on, because an unwritable folder doesn't stop the game
    // and there is no UI yet to show the warning with.
    Engine::Result<> dataFolder = PrepareDataFolder();
    // A failure is logged by Prefs, which then serves what it could read in memory.
    (void)Engine::Prefs::OpenDefault();
    if (Engine::Result<> started = StartPlatform(runtime, options); !started) {
        std::fprintf(stderr, "torvi: %s\n", started.error.c_str());
        return 1;
    }
    // A window is drawn into directly unless someone may ask for a picture of it.
    if (!options.screenshot.empty() || options.drive) Engine::Screenshot::KeepFrames();
    SetUpGame(runtime, options);
    // Shown only now because SetUpGame has just installed the UI system and loaded the start
    // scene.
    if (!dataFolder) Engine::Toast::Show(dataFolder.error, kDataFolderWarningSeconds);
    int code = 0;
    if (options.drive) {
        // The driver lives only inside this block, so it is gone before TearDownGame takes apart
        // the runtime it was given.
        Driver driver(runtime);
        AddEngineCommands(driver);
        AddGameCommands(driver);
        AddWindowCommands(driver);
        // Commands from standard input take the place of RunFrames here, so the loop's frame limit
        // is not applied in a driven run.
        code = driver.Run(std::cin, std::cout);
    } else {
        code = RunFrames(runtime, options);
    }
    // Taken before the teardown, while the scenes and the platform still exist.
    if (!options.screenshot.empty()) {
        Engine::Result<> shot = Engine::Screenshot::Capture(options.screenshot);
        if (!shot) {
            std::fprintf(stderr, "torvi: screenshot failed: %s\n", shot.error.c_str());
            // An earlier failure keeps its code: 3 stays 3, and only 0 becomes 1.
            code = code ? code : 1;
        }
    }
    // The order runs from the game down to the storage: the scenes unload while the platform still
    // runs, and Prefs closes last so that values written during the teardown still find it open.
    TearDownGame(runtime);
    Engine::Platform::Stop();
    Engine::Prefs::Close();
    return code;
}

}  // namespace

// The first argument is skipped as the program's name. Help is answered before any settings file
// is read, so it works even with a broken configuration.
int RunProgram(int argc, char** argv) {
    Engine::Result<ProgramOptions> parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed) {
        std::fprintf(stderr, "%s\n%s", parsed.error.c_str(), UsageText().c_str());
        return 2;
    }
    const ProgramOptions& options = *parsed;
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    // A broken configuration is a bad start-up request, like a bad flag.
    if (Engine::Result<> settings = LoadSettings(options); !settings) {
        std::fprintf(stderr, "torvi: %s\n", settings.error.c_str());
        return 2;
    }
    // Comes after the settings check, so a broken settings file ends with code 2 even when only
    // the version was asked for. No data folder has been created by then.
    if (options.version) {
        std::printf("torvi %s\n", Engine::App::Version().c_str());
        return 0;
    }
    if (Engine::Result<> configured = Configure(options); !configured) {
        std::fprintf(stderr, "torvi: %s\n", configured.error.c_str());
        return 1;
    }
    // Errors up to here travel as results; this catch is for settings read while the game runs,
    // where a wrong type is thrown instead.
    try {
        return Run(options);
    } catch (const Engine::SettingError& e) {
        // Code read a setting that kKnownSettings does not declare, and it was missing or mistyped.
        std::fprintf(stderr, "torvi: %s\n", e.what());
        return 2;
    }
}
