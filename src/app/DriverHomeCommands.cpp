// The driver's home-screen commands: the home view as the player sees it, the shop's page and every
// cell's state, the back key, what sounded and the music, and the store stand-in with the game's purchase
// layer.
#include "app/Driver.h"
#include "arcade/IngameManager.h"
#include "arcade/PlayerController.h"
#include "arcade/ServicesManager.h"
#include "arcade/SoundManager.h"
#include "data/BallData.h"
#include "data/GameData.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdk/AppStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "framework/AudioManager.h"
#include "plugins/PluginManager.h"
#include "plugins/TorviIAPManager.h"
#include "screens/HomeViewController.h"
#include "screens/ShopCell.h"
#include "screens/ShopSkins.h"
#include "screens/ShopView.h"
#include "ui/LoopScrollViewItem.h"

using Json = Driver::Json;
using Engine::Fail;
using Engine::Ok;
using Engine::Result;

namespace {

// Reports the home view, the shop, sounds and the store as JSON, and acts on them the way a player
// would: a tap, a key, an answer to the payment sheet. Commands that act then step the runtime one
// frame before they read the state, so the reply includes what that frame did. Visibility is read
// in two ways: this helper asks whether an object is active with all its parents, while
// ShownInView looks only at the part below the view's root. In both, a path that finds nothing
// counts as not shown.
bool ShownAt(Engine::Transform* root, const char* path) {
    Engine::Transform* t = root->Find(path);
    return t && t->GetSceneObject()->ActiveInHierarchy();
}

// Whether the view itself shows the object at `path`: true also while the whole view is switched off
// (after play), so the reply tells which face or button the view has up.
bool ShownInView(Engine::Transform* root, const char* path) {
    // Climbs from the object up to, but not including, root: for "SettingBtn/Sound/on" it tests
    // on, Sound and SettingBtn. Leaving root out is what makes the result independent of the view
    // being switched off.
    for (Engine::Transform* t = root->Find(path); t && t != root; t = t->Parent())
        if (!t->GetSceneObject()->ActiveSelf()) return false;
    // A missing path skips the loop altogether, so it has to be told apart here from one whose
    // parents are all on.
    return root->Find(path) != nullptr;
}

// Taken afresh per request, because the home view belongs to the active scene and may be absent
// from the next one.
Result<HomeViewController*> RequireHome() {
    HomeViewController* home = HomeViewController::Instance();
    if (!home) return Fail("the active scene has no home view");
    return home;
}

// Presses the home view's button at `path` as a player would (a tap on its centre).
Result<> TapHomeButton(Engine::Runtime& runtime, HomeViewController& home, const char* path) {
    Engine::Transform* t = home.GetTransform()->Find(path);
    // Uses the full hierarchy, unlike ShownInView: a button in a switched-off view cannot be
    // tapped even if the view has it up.
    if (!t || !t->GetSceneObject()->ActiveInHierarchy())
        return Fail(std::string("the home view shows no ") + path);
    Engine::TapResult tap = Engine::EventSystem::TapObject(t->GetSceneObject());
    // The tap goes through the event system instead of calling the button directly, so something
    // lying over the button makes this fail, as it would for a player.
    if (!tap) return Fail(std::string("the tap on ") + path + " reached no button (covered?)");
    // Gives the game one frame to react to the press.
    runtime.Step(1);
    return Ok();
}

// With "do" the button is pressed first and the reply describes the view afterwards; a press that
// fails ends the command before any state is written.
Result<> Home(Engine::Runtime& runtime, const Json& request, Json& reply) {
    HomeViewController* home = TRY(RequireHome());
    if (request.contains("do")) {
        const std::string what = TRY(Driver::RequireString(request, "do"));
        if (what != "play") return Fail("\"do\" must be play");
        TRY(TapHomeButton(runtime, *home, "Btn_play"));
    }
    Engine::Transform* root = home->GetTransform();
    IngameManager* level = IngameManager::Instance();
    reply["shown"] = home->Shown();
    // False also when the scene has no level manager.
    reply["isHome"] = level && level->isHome;
    reply["starting"] = home->Starting();
    reply["settingButtonTurn"] = home->settingButtonTurn;
    reply["servicesButtonTurn"] = home->servicesButtonTurn;
    reply["soundOn"] = ShownInView(root, "SettingBtn/Sound/on");
    reply["musicOn"] = ShownInView(root, "SettingBtn/Music/on");
    reply["cashOut"] = ShownInView(root, "bottom/Paypal");
    reply["hub"] = ShownInView(root, "GlimraGameBtn");
    reply["enteringHub"] = home->EnteringHub();
    // Yields one entry per path, in the order given, with null for an object that is missing or
    // has no rect. The positions in the array therefore always match the paths.
    auto xs = [root](std::initializer_list<const char*> paths) {
        Json out = Json::array();
        for (const char* path : paths) {
            Engine::Transform* t = root->Find(path);
            Engine::RectTransform* rect = t ? t->GetSceneObject()->GetRectTransform() : nullptr;
            out.push_back(rect ? Json(rect->AnchoredPosition().x) : Json(nullptr));
        }
        return out;
    };
    // The x positions show how far the buttons have folded out, which an on/off flag could not
    // tell in the middle of the movement.
    reply["settingFoldOut"] = xs({"SettingBtn/Sound", "SettingBtn/Music", "SettingBtn/RateApp"});
    reply["shareFoldOut"] =
        xs({"ServicesBtn/NativeShare", "ServicesBtn/FacebookShare", "ServicesBtn/TwitterShare"});
    return Ok();
}

const char* CellState(const BallData& ball) {
    // Tested before the unlock type, since an unlocked ball keeps its type: a coin ball already
    // bought reads "unlocked", not "coin".
    if (ball.Unlock() != 0) return "unlocked";
    // The table's number is cast straight to the enum, so it may match no case; such a ball ends
    // up as plain "locked".
    switch (ShopSkins::ShopCellType(ball.unlockType)) {
        case ShopSkins::ShopCellType::coin:
            return "coin";
        case ShopSkins::ShopCellType::boss:
            return "stage";
        case ShopSkins::ShopCellType::ads:
            return "ad";
    }
    return "locked";
}

// Null means the button does not exist, while shown = false means it exists but is off. The
// interactable key is left out when the object has no Button component.
Json ButtonJson(Engine::Transform* button) {
    if (!button) return nullptr;
    Json out{{"shown", button->GetSceneObject()->ActiveInHierarchy()}};
    if (auto* b = button->GetSceneObject()->GetComponent<Engine::Button>())
        out["interactable"] = b->Interactable();
    // The child paths serve as keys in the reply, so "Coin/Unlock_green" is a single flat key.
    // Each one is true only if the button itself is showing as well.
    for (const char* child : {"Owned", "ads", "Coin", "Boss", "Coin/Unlock_green", "Coin/Unlock_gray"})
        out[child] = ShownAt(button, child);
    return out;
}

// The picture the ball wears now ("knife_01"), null when it wears none.
Json BallSkin() {
    PlayerController* ball = PlayerController::Instance();
    Engine::SpriteRenderer* image = ball ? ball->playerImage.Get() : nullptr;
    if (!image || !image->GetSprite()) return nullptr;
    return image->GetSprite()->name;
}

// Works with the shop closed too: open, current and ballSkin are always there, and the keys about
// the page only when a shop view exists.
Result<> Shop(const Json&, Json& reply) {
    ShopView* shop = ShopView::Instance();
    reply["open"] = shop != nullptr;
    reply["current"] = ShopSkins::CurrentIndex();
    reply["ballSkin"] = BallSkin();
    if (!shop) return Ok();
    reply["page"] = shop->CurrentPage();
    reply["selected"] = shop->CurrentSelectIndex();
    reply["random"] = shop->RandomRunning();
    const Engine::Color beam = shop->BeamColor();
    reply["beam"] = {beam.r, beam.g, beam.b, beam.a};
    Engine::Transform* root = shop->GetTransform();
    reply["buy"] = ButtonJson(root->Find("bg/Buy_Button"));
    reply["adButton"] = ButtonJson(root->Find("bg/Buy_ButtonAds"));
    Json& cells = reply["cells"] = Json::array();
    const auto& balls = TorviGame::GameData::Instance()->ballDataList;
    // The ball table is indexed by the cell's index, so a cell and its row belong together by
    // position, not by id.
    for (ShopCell* cell : shop->AllCells()) {
        auto* item =
            cell->GetTransform()->Parent()->GetSceneObject()->GetComponent<TorviGame::LoopScrollViewItem>();
        // The page number sits on the cell's parent, so cells of other pages are skipped through
        // it. Cells beyond the end of the table are skipped as well: with 20 balls, index 19 is
        // the last one reported.
        if (!item || item->Id() != shop->CurrentPage() || cell->index >= int(balls.size())) continue;
        // Safe to index only after the bounds check above.
        const BallData& ball = *balls[cell->index];
        cells.push_back({{"index", cell->index},
                         {"path", Driver::PathOf(*cell->GetSceneObject())},
                         {"state", CellState(ball)},
                         {"price", ball.ballPrice},
                         {"stage", ShopSkins::UnlockStage(ball)},
                         {"lockShown", ShownAt(cell->GetTransform(), "Image")},
                         {"checked", ShownAt(cell->GetTransform(), "duihao")},
                         {"framed", ShownAt(cell->GetTransform(), "select_frame")}});
    }
    return Ok();
}

// Shared by sounds and audio; withTone adds pitch and volume to each play, so the shorter reply
// stays free of them.
Result<> ReportPlays(const Json& request, Json& reply, bool withTone) {
    if (request.contains("clear") && !request["clear"].is_boolean())
        return Fail("\"clear\" must be true or false");
    // The type check has to come first, because value() throws on a "clear" that is not a boolean.
    // Clearing happens before the list is built, so a request with clear = true does not return
    // the plays it drops.
    if (request.value("clear", false)) Engine::AudioSystem::ClearPlays();
    Json& plays = reply["plays"] = Json::array();
    for (const Engine::AudioPlay& play : Engine::AudioSystem::Plays()) {
        Json entry = {{"clip", play.clip}, {"source", play.source}, {"muted", play.muted}};
        if (withTone) {
            entry["pitch"] = play.pitch;
            entry["volume"] = play.volume;
        }
        plays.push_back(std::move(entry));
    }
    return Ok();
}

// Null when there is no audio manager. A manager without a music source still reports its track
// and switches, with playing = false.
Json MusicState() {
    TorviGame::AudioManager* audio = TorviGame::AudioManager::Instance();
    if (!audio) return nullptr;
    const bool playing = audio->musicAudioSource && audio->musicAudioSource->IsPlaying();
    return {{"track", audio->currentMusicName},
            {"playing", playing},
            {"paused", audio->MusicPaused()},
            {"on", audio->MusicStatus()}};
}

// The arcade's own music source, which is what plays during levels; null outside the level scene.
Json ArcadeMusicState() {
    ServicesManager* services = ServicesManager::Instance();
    SoundManager* sounds = services ? services->GetSoundManager() : nullptr;
    if (!sounds || !sounds->musicSource) return nullptr;
    const Engine::AudioSource& source = *sounds->musicSource;
    // A source with no clip still gives an object with clip = null, so it can be told from having
    // no source at all. The on key reverses the manager's "off" flag, to read the same way as in
    // MusicState.
    return {{"clip", source.Clip() ? Json(source.Clip()->Name()) : Json(nullptr)},
            {"playing", source.IsPlaying()},
            {"volume", source.Volume()},
            {"muted", source.Mute()},
            {"on", !sounds->IsMusicOff()}};
}

// The purchase layer hands out no store until the boot reaches it, so that case is reported as a
// failure and callers can use the pointer without testing it.
Result<Engine::AppStore*> RequireStore() {
    Engine::AppStore* store = TorviIAPManager::Instance()->Store();
    if (!store) return Fail("the store is not running (the boot has not reached the purchase layer)");
    return store;
}

// Answers the open payment sheet if asked to, then reports the whole store. Without "answer" it
// only reads and no frame is stepped.
Result<> Store(Engine::Runtime& runtime, const Json& request, Json& reply) {
    Engine::AppStore* store = TRY(RequireStore());
    if (request.contains("answer")) {
        Engine::StoreAnswer answer;
        // is_string() must come first: get<std::string>() throws on any other JSON type, and the
        // short circuit keeps it from being reached.
        if (!request["answer"].is_string() ||
            !Engine::ParseStoreAnswer(request["answer"].get<std::string>(), answer))
            return Fail("\"answer\" must be buy, cancel, decline or pending");
        // Fails when no sheet is open, so an answer sent too early is reported instead of being
        // lost unnoticed.
        if (!store->Answer(answer)) return Fail("no payment sheet is open");
        // One frame for the game to take in the answer, before the products, unfinished
        // transactions and owned items are read.
        runtime.Step(1);
    }
    reply["initialized"] = store->Initialized();
    Json& products = reply["products"] = Json::array();
    for (const Engine::StoreProduct& p : store->Products())
        products.push_back(
            {{"id", p.id},
             {"type", p.type == Engine::StoreProductType::Consumable ? "consumable" : "nonConsumable"},
             {"price", p.price},
             {"priceText", p.priceText},
             {"available", p.available}});
    // Holds the product the sheet is asking about, or null when no sheet is up.
    reply["sheet"] = store->SheetOpen() ? Json(store->SheetProduct()) : Json(nullptr);
    reply["pending"] = store->Deferred();
    Json& unfinished = reply["unfinished"] = Json::array();
    for (const Engine::StoreTransaction& t : store->Unfinished())
        unfinished.push_back({{"id", t.id}, {"product", t.productId}});
    reply["owned"] = store->Owned();
    return Ok();
}

}  // namespace

void AddHomeCommands(Driver& driver) {
    Engine::Runtime& runtime = driver.GetRuntime();
    driver.Add("home", Home);
    driver.Add("shop", [](const Json& request, Json& reply) { return Shop(request, reply); });
    driver.Add("key", [&runtime](const Json& request, Json&) -> Result<> {
        const std::string key = TRY(Driver::RequireString(request, "key"));
        // Both names inject the same Back key.
        if (key != "back" && key != "escape") return Fail("\"key\" must be back (or escape)");
        Engine::Input::InjectKey(Engine::Key::Back);
        // The injected key is handled by the frame stepped here, so the next request already sees
        // its effect.
        runtime.Step(1);
        return Ok();
    });
    // What sounded (every Play and PlayOneShot, oldest first); "clear" forgets it first.
    driver.Add("sounds", [](const Json& request, Json& reply) -> Result<> {
        return ReportPlays(request, reply, false);
    });
    // The same plays with how they sounded, the framework's music track and the arcade's music source.
    driver.Add("audio", [](const Json& request, Json& reply) -> Result<> {
        TRY(ReportPlays(request, reply, true));
        reply["music"] = MusicState();
        reply["arcadeMusic"] = ArcadeMusicState();
        return Ok();
    });
    driver.Add("store", Store);
    driver.Add("iap.buy", [&runtime](const Json& request, Json& reply) -> Result<> {
        const std::string product = TRY(Driver::RequireString(request, "product"));
        // Fetched before the purchase starts, so a request made too early fails without calling
        // the purchase layer.
        Engine::AppStore* store = TRY(RequireStore());
        // Goes through the game's own purchase layer, not straight to the store, so the game's
        // handling of a purchase is exercised too.
        PluginManager::Instance()->BuyProduct(product);
        runtime.Step(1);
        // Null here means the request opened no sheet within the one frame stepped. An open sheet
        // is then answered with the store command.
        reply["sheet"] = store->SheetOpen() ? Json(store->SheetProduct()) : Json(nullptr);
        return Ok();
    });
}
