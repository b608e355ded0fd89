#pragma once
// AppStore: the desktop stand-in for the phone's in-app purchase service, a component on the object
// that owns the game's purchase layer.
//   catalogue   "sdk.store.products": the store's products, each with "id", "type" ("consumable" or
//               "nonConsumable"), "price", "priceText" and "available". Init answers on the next frame
//               with the products asked for that the catalogue has, or fails when
//               "sdk.store.initialize" is "failure".
//   purchase    Purchase draws a Buy / Cancel sheet over the game. The answer is one of: buy (the
//               purchase succeeds), cancel (the player cancelled), decline (the payment was declined)
//               or pending (the payment is deferred; it succeeds at the next start). A one-time product
//               the player owns is refused at once, as are unknown and unavailable products.
//   delivery    A success reaches the listener's onPurchased; the transaction stays unfinished until
//               Confirm, and every unfinished transaction is delivered again after the next Init.
//   restore     RestoreTransactions delivers every owned one-time product again.
// Owned products and unfinished and deferred transactions are kept in the preference store.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {

class SceneObject;

enum class StoreProductType { Consumable, NonConsumable };
enum class StoreAnswer { Buy, Cancel, Decline, Pending };
enum class StoreFailure { Cancelled, Declined, Unavailable, Duplicate, NotInitialized, Busy };

struct StoreProduct {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
    double price = 0;
    std::string priceText;
    bool available = true;
};

struct StoreTransaction {
    std::string id;         // transaction id
    std::string productId;  // the store's product id
    bool restored = false;
};

struct StoreListener {
    std::function<void(const std::vector<StoreProduct>&)> onInitialized;
    std::function<void(const std::string& reason)> onInitializeFailed;
    std::function<void(const StoreTransaction&)> onPurchased;
    std::function<void(const std::string& productId, StoreFailure failure)> onPurchaseFailed;
    std::function<void(const std::string& productId)> onPurchaseDeferred;  // the payment is pending
};

const char* StoreFailureName(StoreFailure failure);
bool ParseStoreAnswer(const std::string& text, StoreAnswer& out);

class AppStore : public Component {
public:
    static constexpr const char* kStateKey = "sdk_store_state";

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Asks for the products `productIds`; the answer comes on the next frame.
    void Init(std::vector<std::string> productIds, StoreListener listener);
    bool Initialized() const { return initialized_; }
    const std::vector<StoreProduct>& Products() const { return products_; }
    const StoreProduct* Product(const std::string& id) const;
    void Purchase(const std::string& productId);
    // The game has granted the purchase: the transaction is finished.
    void Confirm(const std::string& transactionId);
    void RestoreTransactions(std::function<void(bool)> done);

    // --- steering and reading (tests, driver) ---
    bool SheetOpen() const { return bool(sheet_); }
    const std::string& SheetProduct() const { return sheetProduct_; }
    // The player's answer to the sheet; false when no sheet is open.
    bool Answer(StoreAnswer answer);
    const std::vector<StoreProduct>& Catalogue() const { return catalogue_; }
    const std::vector<StoreTransaction>& Unfinished() const { return unfinished_; }
    const std::vector<std::string>& Deferred() const { return deferred_; }
    const std::vector<std::string>& Owned() const { return owned_; }

private:
    void Later(std::function<void()> step) { later_.push_back(std::move(step)); }
    void Load();
    void Save() const;
    bool Owns(const std::string& productId) const;
    void Succeed(const std::string& productId);
    void FailPurchase(const std::string& productId, StoreFailure failure);
    void DeliverUnfinished();

    std::vector<StoreProduct> catalogue_, products_;
    std::vector<StoreTransaction> unfinished_;
    std::vector<std::string> deferred_, owned_;
    int nextTransaction_ = 1;
    bool initialized_ = false;
    bool failInit_ = false;
    StoreListener listener_;
    Ref<SceneObject> sheet_;
    std::string sheetProduct_;
    std::vector<std::function<void()>> later_;
};

}  // namespace Engine
