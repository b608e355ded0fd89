#pragma once
// IapProduct: one purchasable product (table section 3). price and priceTag are replaced in memory by the
// store's values once the purchase service is ready; they are never saved.
#include <cstdint>
#include <string>
#include <tuple>

#include "data/RecordManager.h"
#include "data/TableDeclaration.h"

class IapProduct {
public:
    static constexpr TableInfo kTable{"IapProduct", "iapProduct", 3, 1, 0};
    // The columns, in table order.
    static constexpr auto Columns() {
        // clang-format off
        return std::tuple{
            TableColumn("id", &IapProduct::id),
            TableColumn("description", &IapProduct::description),
            TableColumn("iapKey", &IapProduct::iapKey),
            TableColumn("price", &IapProduct::price),
            TableColumn("priceTag", &IapProduct::priceTag),
            TableColumn("consumable", &IapProduct::consumable),
            TableColumn("noticePoint", &IapProduct::noticePoint),
        };
        // clang-format on
    }

    std::string id;           // product id inside the game; buttons and results use it
    std::string description;  // not shown by the game
    std::string iapKey;       // the store's product id
    float price = 0;          // price; the store's price once known
    std::string priceTag;     // price label of purchase buttons; the store's localized price once known
    int32_t consumable = 0;   // 0 = non-consumable; any other value = consumable
    int32_t noticePoint = 0;  // not read by the game
};

// The table of IapProduct, built from its section of the table file.
class IapProductManager : public RecordManager<IapProduct> {};

extern template class RecordManager<IapProduct>;
