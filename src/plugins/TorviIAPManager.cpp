/*
 * Takes a purchase from the game's product id to the store and back to the profile. Init builds
 * two maps keyed by store id and gives the store a listener; once the store has started, its
 * prices go into the rows and a restore is requested. BuyProduct only starts a purchase: the grant
 * comes later in ProcessPurchase, which finds the row again by store id. New grants and failures
 * go out as Iap_Event, while restored transactions are granted without one.
 */
#include "plugins/TorviIAPManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "data/GameData.h"
#include "data/IapProduct.h"
#include "data/Profile.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/prefs/Prefs.h"
#include "engine/sdk/AppStore.h"
#include "framework/LTLocalization.h"
#include "framework/TorviEventManager.h"
#include "framework/Utility.h"
#include "plugins/HostComponent.h"
#include "plugins/PluginManager.h"

namespace {
// Zero means "not a coin pack". Parsing runs without exceptions, so malformed text gives a value
// that is not an object and ends as 0 too. With {"a": 500}, "a" gives 500 and "b" gives 0; a
// quoted "500" would also give 0.
int CoinsOfPack(const std::string& productId) {
    nlohmann::json packs = nlohmann::json::parse(Engine::Settings::GetJson("iap.coinPacks"), nullptr, false);
    if (!packs.is_object() || !packs.contains(productId) || !packs[productId].is_number_integer()) return 0;
    return packs[productId].get<int>();
}

void Announce(bool success, const std::string& productId) {
    TorviGame::TorviEventManager::Instance()->Notify<TorviGame::TorviEventType::Iap_Event>(
        TorviGame::IapEventArgs{success, productId});
}
}  // namespace

TorviIAPManager* TorviIAPManager::Instance() {
    return HostComponent<TorviIAPManager>();
}

bool TorviIAPManager::IsInitialized() const {
    return store_ && store_->Initialized();
}

void TorviIAPManager::Init() {
    if (initStarted_) return;
    // Set at once, so a second Init can neither register the products again nor replace the
    // listener.
    initStarted_ = true;
    store_ = HostComponent<Engine::AppStore>();
    std::vector<std::string> keys;
    for (auto& row : TorviGame::GameData::Instance()->iapProductList) {
        // The map only borrows the row: iapProductList owns it, so the row must stay alive as long
        // as this map is used.
        iapKeyToProductDataDictionary[row->iapKey] = row.get();
        iapKeyToIapIdDictionary[row->iapKey] = row->id;
        keys.push_back(row->iapKey);
    }
    Engine::StoreListener listener;
    listener.onInitialized = [this](const std::vector<Engine::StoreProduct>& p) { OnInitialized(p); };
    listener.onInitializeFailed = [this](const std::string& reason) { OnInitializeFailed(reason); };
    listener.onPurchased = [this](const Engine::StoreTransaction& t) { ProcessPurchase(t); };
    listener.onPurchaseFailed = [this](const std::string& id, Engine::StoreFailure f) {
        OnPurchaseFailed(id, f);
    };
    // A deferred purchase is still undecided, so the player only gets a toast; nothing is granted
    // or announced here.
    listener.onPurchaseDeferred = [](const std::string&) {
        TorviGame::Utility::MakeToast(TorviGame::LTLocalization::GetText(kPendingKey));
    };
    store_->Init(std::move(keys), std::move(listener));
}

IapProduct* TorviIAPManager::RowOfKey(const std::string& iapKey) const {
    auto it = iapKeyToProductDataDictionary.find(iapKey);
    return it == iapKeyToProductDataDictionary.end() ? nullptr : it->second;
}

void TorviIAPManager::OnInitialized(const std::vector<Engine::StoreProduct>& products) {
    for (const Engine::StoreProduct& p : products) {
        IapProduct* row = RowOfKey(p.id);
        // A store product without a row is logged and skipped, and the remaining ones still get
        // their prices.
        if (!row) {
            Engine::Log::Error("iap product List not contain this key:" + p.id);
            continue;
        }
        row->price = float(p.price);
        row->priceTag = p.priceText;
    }
    // Asked for only here, when the store has reported that it is running.
    RestorePurchase();
}

void TorviIAPManager::OnInitializeFailed(const std::string& reason) {
    Engine::Log::Warning("the store could not start: " + reason);
}

void TorviIAPManager::RestorePurchase() {
    if (store_) store_->RestoreTransactions({});
}

void TorviIAPManager::BuyProduct(const std::string& productId) {
    const auto& rows = TorviGame::GameData::Instance()->iapProductList;
    auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row->id == productId; });
    // Must come before the store lookup below, because store_ is unset until Init has run.
    if (!IsInitialized()) {
        Engine::Log::Warning("BuyProductID FAIL. Not initialized.");
        return;
    }
    // The game's id is translated to the store's through the row; an unknown id becomes nullptr
    // and ends in the same warning as an unavailable product.
    const Engine::StoreProduct* product = it == rows.end() ? nullptr : store_->Product((*it)->iapKey);
    if (!product || !product->available) {
        Engine::Log::Warning(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
            "purchase");
        return;
    }
    Engine::Log::Info("Purchasing product asychronously: '" + product->id + "'");
    store_->Purchase(product->id);
}

// Unreadable text or anything but an array gives an empty list, and entries that are not strings
// are dropped.
std::vector<std::string> TorviIAPManager::Granted() const {
    nlohmann::json ids = nlohmann::json::parse(Engine::Prefs::GetString(kGrantedKey, "[]"), nullptr, false);
    std::vector<std::string> out;
    if (ids.is_array())
        for (const auto& id : ids)
            if (id.is_string()) out.push_back(id.get<std::string>());
    return out;
}

void TorviIAPManager::SetGranted(const std::vector<std::string>& ids) const {
    if (!Engine::Prefs::SetString(kGrantedKey, nlohmann::json(ids).dump()).ok)
        Engine::Log::Error("the granted purchases could not be noted");
}

// The two checks are independent, so one product can bring coins and also turn ads off. A pack of
// 500 on a balance of 200 leaves 700.
void TorviIAPManager::Grant(const IapProduct& row) {
    if (const int coins = CoinsOfPack(row.id); coins > 0) {
        auto& profiles = TorviGame::GameData::Instance()->profileList;
        if (!profiles.empty()) profiles.front()->SetCoin(profiles.front()->Coin() + coins);
    }
    if (row.id == Engine::Settings::GetString("iap.noAdsProduct", ""))
        PluginManager::Instance()->SetDontShowAds();
}

void TorviIAPManager::ProcessPurchase(const Engine::StoreTransaction& transaction) {
    IapProduct* row = RowOfKey(transaction.productId);
    if (!row) {
        Engine::Log::Error("iap product List not contain this key:" + transaction.productId);
        return;
    }
    // Restored transactions leave here, without a note in the granted list and without a Confirm.
    if (transaction.restored) {
        Grant(*row);
        return;
    }
    std::vector<std::string> granted = Granted();
    // For a new id "A1" and an empty list, ["A1"] is stored, the product granted, the store
    // confirmed and [] stored at the end. If "A1" is delivered while ["A1"] is still stored, this
    // block is skipped and only the confirm and the clean-up run.
    if (std::find(granted.begin(), granted.end(), transaction.id) == granted.end()) {
        granted.push_back(transaction.id);
        SetGranted(granted);
        Grant(*row);
        // The key is sure to exist, since Init fills both maps together and RowOfKey has just
        // found it in the other one.
        Announce(true, iapKeyToIapIdDictionary[transaction.productId]);
    }
    store_->Confirm(transaction.id);
    // Forgotten only after Confirm: dropping the id earlier would let a repeated delivery pass the
    // check above and be granted twice.
    std::erase(granted, transaction.id);
    SetGranted(granted);
}

void TorviIAPManager::OnPurchaseFailed(const std::string& storeProductId, Engine::StoreFailure failure) {
    // Set before the announcement, so a listener that reads LastFailure sees this failure and not
    // the one before.
    lastFailure_ = failure;
    Announce(false, storeProductId);
}
