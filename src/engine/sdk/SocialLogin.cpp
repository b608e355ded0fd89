/*
 * Simulates a social login with a sheet built from overlay objects, a session flag in the
 * preferences and a queue of delayed answers. LogIn opens the sheet and keeps the caller's
 * callback; a button or a direct call to Answer closes it, stores the session and reports back.
 * Init, GraphGet and Share put their callbacks in the queue, which Update empties, so they never
 * answer inside the call itself.
 */
#include "engine/sdk/SocialLogin.h"

#include <nlohmann/json.hpp>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Sprite.h"
#include "engine/sdk/Overlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {
Image* Painted(SceneObject* object, const char* sprite, Color fallback) {
    Image* image = object->AddComponent<Image>();
    image->sprite = Sprite::LoadResource(sprite);
    image->type = ImageType::Sliced;
    // The colour only stands in for a sprite that did not load; a loaded sprite keeps the image's
    // own colour.
    if (!image->sprite) image->color = fallback;
    return image;
}

void Caption(SceneObject* parent, std::string text, int size, Color color) {
    Text* label = CreateOverlayChild("Text", parent, {0, 0}, {1, 1}, {0, 0})->AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = size;
    label->bold = true;
    label->color = color;
    // The label covers its whole parent, so it must let taps through to the button beneath.
    label->raycastTarget = false;
}

SceneObject* SheetButton(const char* name, SceneObject* parent, glm::vec2 position, const char* sprite,
                         std::string caption, std::function<void()> onClick) {
    SceneObject* button = CreateOverlayChild(name, parent, {0.5f, 0}, {0.5f, 0}, {340, 130}, position);
    Painted(button, sprite, Color{0.3f, 0.5f, 0.9f, 1});
    button->AddComponent<Button>()->onClick.AddListener(std::move(onClick));
    Caption(button, std::move(caption), 48, Color::White());
    return button;
}

// The consent sheet: a dimmed cover that takes every tap, a panel with the question and two buttons.
SceneObject* BuildSheet(std::function<void(bool)> answer) {
    SceneObject* root = CreateOverlayCanvas("LoginSheet", 1);  // above a shown ad
    CreateOverlayCover("blocker", root)->AddComponent<Image>()->color = Color{0, 0, 0, 0.6f};
    SceneObject* panel = CreateOverlayChild("panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 620});
    Painted(panel, "sprites/ui/panel", Color{0.95f, 0.95f, 0.97f, 1});
    Text* question =
        CreateOverlayChild("question", panel, {0, 1}, {1, 1}, {-100, 300}, {0, -200})->AddComponent<Text>();
    question->text = Settings::GetString("app.productName", "This game") + " would like your public profile";
    question->fontSize = 52;
    question->color = Color{0.15f, 0.15f, 0.2f, 1};
    question->raycastTarget = false;
    // The button centres are 380 apart and each button is 340 wide, which leaves a gap of 40.
    SheetButton("Btn_cancel", panel, {-190, 130}, "sprites/ui/btn_grey", "Cancel",
                [answer] { answer(false); });
    SheetButton("Btn_allow", panel, {190, 130}, "sprites/ui/btn_blue", "Allow", [answer] { answer(true); });
    return root;
}

// Turns the flat setting into the nested shape of a profile answer. A missing, malformed or
// non-object setting gives an empty object.
std::string ScriptedProfile() {
    if (!Settings::Has("sdk.social.profile")) return "{}";
    nlohmann::json script = nlohmann::json::parse(Settings::GetJson("sdk.social.profile"), nullptr, false);
    nlohmann::json answer = nlohmann::json::object();
    if (!script.is_object()) return answer.dump();
    if (script.contains("id")) answer["id"] = script["id"];
    if (script.contains("name")) answer["name"] = script["name"];
    // Indexing creates the nested objects on the way, so they exist only when a picture is
    // scripted.
    if (script.contains("pictureUrl")) answer["picture"]["data"]["url"] = script["pictureUrl"];
    return answer.dump();
}
}  // namespace

void SocialLogin::Awake() {
    profileJson = ScriptedProfile();
    graphError = Settings::GetString("sdk.social.error", "");
}

void SocialLogin::OnDestroy() {
    // The sheet's canvas is a root object kept across scene loads, so it would not go away with
    // this component.
    if (sheet_) SceneObject::Destroy(sheet_.Get());
}

void SocialLogin::Init(std::function<void()> done, std::function<void(bool)> visibility) {
    // Stored at once, not on the next frame, so a login begun before then already reports
    // visibility.
    visibility_ = std::move(visibility);
    Later([this, done = std::move(done)] {
        initialized_ = true;
        if (done) done();
    });
}

bool SocialLogin::IsLoggedIn() const {
    return Prefs::GetInt(kSessionKey, 0) == 1;
}

void SocialLogin::LogIn(const std::vector<std::string>& permissions,
                        std::function<void(SocialLoginResult)> done) {
    // The second caller's callback is dropped without being called; the first login keeps its own.
    if (sheet_) {
        Log::Warning("social login: a login is already waiting for its answer");
        return;
    }
    std::string asked;
    for (const auto& p : permissions) asked += (asked.empty() ? "" : ", ") + p;
    Log::Info("social login: asking for " + asked);
    loginDone_ = std::move(done);
    sheet_ = BuildSheet([this](bool allow) { Answer(allow); });
    if (visibility_) visibility_(false);
}

bool SocialLogin::Answer(bool allow) {
    if (!sheet_) return false;
    // The sheet is let go before any callback runs, so a callback sees it closed and may start a
    // new login, and a second answer returns false.
    SceneObject::Destroy(sheet_.Get());
    sheet_.Reset();
    // Written before the callbacks, so IsLoggedIn already holds when they run. Cancel writes
    // nothing.
    if (allow) (void)Prefs::SetInt(kSessionKey, 1);  // not stored: logged by Prefs; the session still holds
    if (visibility_) visibility_(true);
    // Moved to a local first, so a callback that calls LogIn can store its own successor without
    // replacing the function being run.
    if (auto done = std::move(loginDone_)) done(SocialLoginResult{allow, !allow});
    return true;
}

void SocialLogin::LogOut() {
    (void)Prefs::DeleteKey(kSessionKey);
}

void SocialLogin::GraphGet(const std::string& query, std::function<void(SocialGraphResult)> done) {
    // The query is only recorded; it does not affect the answer.
    queries_.push_back(query);
    Later([this, done = std::move(done)] {
        SocialGraphResult result;
        // Session and error are looked up when the step runs, so a LogOut right after the request
        // still makes it fail.
        if (!IsLoggedIn())
            result.error = "no user is logged in";
        else if (!graphError.empty())
            result.error = graphError;
        else
            result.json = profileJson;
        if (done) done(result);
    });
}

void SocialLogin::Share(SocialShare share, std::function<void()> done) {
    shares_.push_back(std::move(share));
    Later(std::move(done));
}

void SocialLogin::Update() {
    if (later_.empty()) return;
    // The queue is taken out before it runs: a step that queues another adds to the emptied
    // member, not to the list being walked, and that one waits for the next frame.
    auto steps = std::move(later_);
    later_.clear();
    for (auto& step : steps)
        if (step) step();
}

}  // namespace Engine
