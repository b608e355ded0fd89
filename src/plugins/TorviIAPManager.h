#pragma once
// TorviIAPManager: the purchase layer over the store (a component on the framework host). Init, run
// by the boot, registers the products of the IapProduct table with the store under their store ids
// (iapKey), copies the store's local prices into the rows and restores earlier purchases.
// BuyProduct takes the game's product id.
//
// A successful purchase is granted before it is reported complete to the store: coin packs credit
// their coins ("iap.coinPacks": game id -> coins) and the "no ads" product ("iap.noAdsProduct") turns
// interstitials and banners off. A transaction is granted once: its id is noted (in the preference
// store) before the grant and forgotten after the store finished it, so a delivery repeated after a
// crash between the two confirms without granting again. Restore grants "no ads" again. Every
// outcome is announced as Iap_Event (success: the game's id; failure: the store's id).
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class AppStore;
enum class StoreFailure;
struct StoreProduct;
struct StoreTransaction;
}  // namespace Engine
class IapProduct;

class TorviIAPManager : public Engine::Component {
public:
    static constexpr const char* kGrantedKey = "iap_granted_transactions";
    static constexpr const char* kPendingKey = "iap_pending";

    // The component on the framework host, added on first use.
    static TorviIAPManager* Instance();

    void Init();
    bool IsInitialized() const;
    void BuyProduct(const std::string& productId);
    void RestorePurchase();

    // --- the store's callbacks ---
    void OnInitialized(const std::vector<Engine::StoreProduct>& products);
    void OnInitializeFailed(const std::string& reason);
    void ProcessPurchase(const Engine::StoreTransaction& transaction);
    void OnPurchaseFailed(const std::string& storeProductId, Engine::StoreFailure failure);

    // What the last failure was (for the result toast and the driver).
    Engine::StoreFailure LastFailure() const { return lastFailure_; }
    Engine::AppStore* Store() const { return store_.Get(); }

private:
    IapProduct* RowOfKey(const std::string& iapKey) const;
    void Grant(const IapProduct& row);
    std::vector<std::string> Granted() const;
    void SetGranted(const std::vector<std::string>& ids) const;

    Engine::Ref<Engine::AppStore> store_;
    std::unordered_map<std::string, IapProduct*> iapKeyToProductDataDictionary;
    std::unordered_map<std::string, std::string> iapKeyToIapIdDictionary;
    Engine::StoreFailure lastFailure_{};
    bool initStarted_ = false;
};
