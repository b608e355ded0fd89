/*
 * Simulates an app store: a payment sheet answers purchases, and their state is kept in Prefs.
 * Init selects the products and opens the store, Purchase puts up the sheet, and Answer takes it
 * down and passes on the outcome. A bought product is an unfinished transaction, saved before the
 * listener hears of it, until Confirm removes it; those left over are delivered again at the next
 * successful Init. Init results, failures and restores are queued with Later and run from Update,
 * while bought and deferred purchases are reported from inside Answer.
 */
#include "engine/sdk/AppStore.h"

#include <algorithm>

#include <nlohmann/json.hpp>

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
using Json = nlohmann::json;

// Reads the products from the settings. A missing list gives an empty catalogue without an error,
// and a bad entry costs only itself, not the rest of the list.
std::vector<StoreProduct> ReadCatalogue() {
    std::vector<StoreProduct> products;
    if (!Settings::Has("sdk.store.products")) return products;
    // Malformed JSON gives a discarded value instead of an exception, and so ends in the same
    // error as a list of the wrong type.
    Json list = Json::parse(Settings::GetJson("sdk.store.products"), nullptr, false);
    if (!list.is_array()) {
        Log::Error("store: \"sdk.store.products\" must be an array of products");
        return products;
    }
    for (const Json& entry : list) {
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string()) {
            Log::Error("store: a product of \"sdk.store.products\" has no text id; it is left out");
            continue;
        }
        StoreProduct p;
        p.id = entry["id"].get<std::string>();
        // Only the exact text "nonConsumable" makes a lasting product; a missing type or any other
        // text means consumable.
        p.type = entry.value("type", std::string("consumable")) == "nonConsumable"
                     ? StoreProductType::NonConsumable
                     : StoreProductType::Consumable;
        p.price = entry.value("price", 0.0);
        p.priceText = entry.value("priceText", std::string());
        p.available = entry.value("available", true);
        products.push_back(std::move(p));
    }
    return products;
}

Image* Painted(SceneObject* object, const char* sprite, Color fallback) {
    Image* image = object->AddComponent<Image>();
    image->sprite = Sprite::LoadResource(sprite);
    image->type = ImageType::Sliced;
    if (!image->sprite) image->color = fallback;
    return image;
}

Text* Caption(SceneObject* parent, const char* name, std::string text, int size, Color color) {
    Text* label = CreateOverlayChild(name, parent, {0, 0}, {1, 1}, {0, 0})->AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = size;
    label->bold = true;
    label->color = color;
    // Lets a tap on the caption reach the button or panel it lies on.
    label->raycastTarget = false;
    label->wrap = true;
    return label;
}

// The payment sheet: a dimmed cover that takes every tap, the product and its price, Buy and Cancel.
SceneObject* BuildSheet(const StoreProduct& product, std::function<void(StoreAnswer)> answer) {
    SceneObject* root = CreateOverlayCanvas("StoreSheet", 1);
    CreateOverlayCover("blocker", root)->AddComponent<Image>()->color = Color{0, 0, 0, 0.6f};
    SceneObject* panel = CreateOverlayChild("panel", root, {0.5f, 0}, {0.5f, 0}, {1000, 560}, {0, 300});
    Painted(panel, "sprites/ui/panel", Color{0.95f, 0.95f, 0.97f, 1});
    SceneObject* question = CreateOverlayChild("question", panel, {0, 1}, {1, 1}, {-100, 260}, {0, -170});
    Caption(question, "Text", product.id + "\n" + product.priceText, 50, Color{0.15f, 0.15f, 0.2f, 1});
    auto button = [&](const char* name, glm::vec2 at, const char* sprite, const char* caption,
                      StoreAnswer a) {
        SceneObject* b = CreateOverlayChild(name, panel, {0.5f, 0}, {0.5f, 0}, {380, 130}, at);
        Painted(b, sprite, Color{0.3f, 0.5f, 0.9f, 1});
        // Captured by copy, since the click comes after BuildSheet has returned and its locals are
        // gone.
        b->AddComponent<Button>()->onClick.AddListener([answer, a] { answer(a); });
        Caption(b, "Text", caption, 48, Color::White());
    };
    // The sheet offers two of the four answers; Decline and Pending have no button.
    button("Btn_cancel", {-210, 120}, "sprites/ui/btn_grey", "Cancel", StoreAnswer::Cancel);
    button("Btn_buy", {210, 120}, "sprites/ui/btn_green", "Buy", StoreAnswer::Buy);
    return root;
}

}  // namespace

const char* StoreFailureName(StoreFailure failure) {
    switch (failure) {
        case StoreFailure::Cancelled:
            return "cancelled";
        case StoreFailure::Declined:
            return "declined";
        case StoreFailure::Unavailable:
            return "unavailable";
        case StoreFailure::Duplicate:
            return "duplicate";
        case StoreFailure::NotInitialized:
            return "notInitialized";
        case StoreFailure::Busy:
            return "busy";
    }
    return "unknown";
}

// Leaves `out` untouched when the text is not one of the four answers.
bool ParseStoreAnswer(const std::string& text, StoreAnswer& out) {
    if (text == "buy")
        out = StoreAnswer::Buy;
    else if (text == "cancel")
        out = StoreAnswer::Cancel;
    else if (text == "decline")
        out = StoreAnswer::Decline;
    else if (text == "pending")
        out = StoreAnswer::Pending;
    else
        return false;
    return true;
}

void AppStore::Awake() {
    catalogue_ = ReadCatalogue();
    // Only the text "failure" makes Init fail; any other value counts as success.
    failInit_ = Settings::GetString("sdk.store.initialize", "success") == "failure";
    Load();
}

void AppStore::OnDestroy() {
    if (sheet_) SceneObject::Destroy(sheet_.Get());
}

void AppStore::Update() {
    std::vector<std::function<void()>> due;
    // Swapping the queue out lets a step call Later safely: the new step goes into the emptied
    // later_ and runs on the next Update.
    due.swap(later_);
    for (auto& step : due) step();
}

void AppStore::Load() {
    // The "{}" default makes a first run read as an empty object, so the error below is kept for
    // state that exists but is damaged.
    Json state = Json::parse(Prefs::GetString(kStateKey, "{}"), nullptr, false);
    if (!state.is_object()) {
        Log::Error("store: the kept purchase state does not read; it starts empty");
        return;
    }
    // Takes the text entries of a list and skips the rest; a missing key gives an empty list.
    auto strings = [&](const char* key) {
        std::vector<std::string> out;
        if (state.contains(key) && state[key].is_array())
            for (const Json& v : state[key])
                if (v.is_string()) out.push_back(v.get<std::string>());
        return out;
    };
    owned_ = strings("owned");
    deferred_ = strings("deferred");
    if (state.contains("unfinished") && state["unfinished"].is_array())
        for (const Json& t : state["unfinished"])
            if (t.is_object() && t.contains("id") && t.contains("product") && t["id"].is_string() &&
                t["product"].is_string())
                unfinished_.push_back({t["id"].get<std::string>(), t["product"].get<std::string>()});
    // Transaction numbers start at 1, even if a smaller number was stored.
    nextTransaction_ = std::max(1, state.value("next", 1));
}

// Writes the whole state each time, so it must follow every change to these four members. After a
// first purchase of "coins", unfinished holds T1 with that product and next is 2.
void AppStore::Save() const {
    Json unfinished = Json::array();
    for (const StoreTransaction& t : unfinished_)
        unfinished.push_back({{"id", t.id}, {"product", t.productId}});
    Json state{
        {"owned", owned_}, {"deferred", deferred_}, {"unfinished", unfinished}, {"next", nextTransaction_}};
    if (!Prefs::SetString(kStateKey, state.dump()).ok)
        Log::Error("store: the purchase state could not be kept");
}

// Searches the products picked by Init, not the whole catalogue, so a product the game did not ask
// for counts as unavailable. Init refills the list, so the pointer must not be held across it.
const StoreProduct* AppStore::Product(const std::string& id) const {
    for (const StoreProduct& p : products_)
        if (p.id == id) return &p;
    return nullptr;
}

// A non-consumable counts as owned once its purchase is confirmed, not when it is paid for.
bool AppStore::Owns(const std::string& productId) const {
    return std::find(owned_.begin(), owned_.end(), productId) != owned_.end();
}

void AppStore::Init(std::vector<std::string> productIds, StoreListener listener) {
    listener_ = std::move(listener);
    Later([this, productIds = std::move(productIds)] {
        if (failInit_) {
            if (listener_.onInitializeFailed) listener_.onInitializeFailed("the store is unavailable");
            return;
        }
        // Keeps the order in which the game listed its ids; an id missing from the catalogue is
        // dropped without a message.
        products_.clear();
        for (const std::string& id : productIds)
            for (const StoreProduct& p : catalogue_)
                if (p.id == id) products_.push_back(p);
        initialized_ = true;
        // Payments deferred in an earlier run have cleared by now.
        for (const std::string& product : std::exchange(deferred_, {}))
            unfinished_.push_back({"T" + std::to_string(nextTransaction_++), product});
        // Saved before the listener runs, so the new transactions are kept even if the game quits
        // inside a handler.
        Save();
        if (listener_.onInitialized) listener_.onInitialized(products_);
        // Comes after onInitialized, so the game knows its products before old purchases arrive.
        DeliverUnfinished();
    });
}

void AppStore::DeliverUnfinished() {
    // Works on a copy, because a handler that calls Confirm erases from unfinished_ during the
    // loop.
    const std::vector<StoreTransaction> due = unfinished_;
    for (const StoreTransaction& t : due)
        if (listener_.onPurchased) listener_.onPurchased(t);
}

void AppStore::Purchase(const std::string& productId) {
    // The first check that fails names the reason, so a purchase made while a sheet is open is
    // reported as busy even if the product does not exist.
    if (!initialized_) return FailPurchase(productId, StoreFailure::NotInitialized);
    if (sheet_) return FailPurchase(productId, StoreFailure::Busy);
    const StoreProduct* product = Product(productId);
    if (!product || !product->available) return FailPurchase(productId, StoreFailure::Unavailable);
    if (product->type == StoreProductType::NonConsumable && Owns(productId))
        return FailPurchase(productId, StoreFailure::Duplicate);
    sheetProduct_ = productId;
    sheet_ = BuildSheet(*product, [this](StoreAnswer a) { Answer(a); });
}

bool AppStore::Answer(StoreAnswer answer) {
    if (!sheet_) return false;
    SceneObject::Destroy(sheet_.Get());
    sheet_.Reset();
    // The sheet and its product are cleared before any callback, so a handler can start the next
    // purchase at once.
    const std::string product = std::exchange(sheetProduct_, {});
    switch (answer) {
        case StoreAnswer::Buy:
            Succeed(product);
            break;
        case StoreAnswer::Cancel:
            FailPurchase(product, StoreFailure::Cancelled);
            break;
        case StoreAnswer::Decline:
            FailPurchase(product, StoreFailure::Declined);
            break;
        case StoreAnswer::Pending:
            // No transaction exists yet; the next successful Init turns the deferred product into
            // one and delivers it.
            deferred_.push_back(product);
            Save();
            Log::Info("store: the payment for " + product + " is pending");
            if (listener_.onPurchaseDeferred) listener_.onPurchaseDeferred(product);
            break;
    }
    return true;
}

void AppStore::Succeed(const std::string& productId) {
    // With nextTransaction_ at 7 this makes T7 and the save below stores 8, so a later run does
    // not reuse the id. The listener gets the local copy, which stays valid when the handler
    // confirms it and the stored one is erased.
    StoreTransaction t{"T" + std::to_string(nextTransaction_++), productId};
    unfinished_.push_back(t);
    Save();
    if (listener_.onPurchased) listener_.onPurchased(t);
}

void AppStore::FailPurchase(const std::string& productId, StoreFailure failure) {
    // Queued, so the game never hears of a failure from inside its own Purchase call.
    Later([this, productId, failure] {
        if (listener_.onPurchaseFailed) listener_.onPurchaseFailed(productId, failure);
    });
}

void AppStore::Confirm(const std::string& transactionId) {
    auto it = std::find_if(unfinished_.begin(), unfinished_.end(),
                           [&](const StoreTransaction& t) { return t.id == transactionId; });
    // An unknown or already confirmed id changes nothing, so confirming twice does no harm.
    if (it == unfinished_.end()) return;
    const StoreProduct* product = Product(it->productId);
    // A non-consumable is recorded as owned once; a consumable leaves no record and can be bought
    // again. This reads `it`, so it has to come before the erase.
    if (product && product->type == StoreProductType::NonConsumable && !Owns(it->productId))
        owned_.push_back(it->productId);
    unfinished_.erase(it);
    Save();
}

void AppStore::RestoreTransactions(std::function<void(bool)> done) {
    Later([this, done = std::move(done)] {
        // Tested when the step runs, not when it is queued: a restore requested right after Init
        // in the same frame runs behind it and finds the store open.
        if (!initialized_) {
            if (done) done(false);
            return;
        }
        // Restored purchases get ids such as "R-gems" and are not added to unfinished_, so
        // confirming one has no effect. `done` follows the last of them.
        for (const std::string& product : owned_)
            if (listener_.onPurchased) listener_.onPurchased({"R-" + product, product, true});
        if (done) done(true);
    });
}

}  // namespace Engine
