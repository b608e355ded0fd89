/*
 * Registers the product table's columns and compiles its record manager.
 */
#include "data/IapProduct.h"

#include "data/RecordManagerImpl.h"

const RecordSchema<IapProduct>& IapProduct::Schema() {
    static const RecordSchema<IapProduct> schema = [] {
        RecordSchema<IapProduct> columns("IapProduct");
        columns.Column("id", &IapProduct::id);
        columns.Column("description", &IapProduct::description);
        columns.Column("iapKey", &IapProduct::iapKey);
        // The price and its label are plain columns although they change at run time: without a
        // progress setter, a replaced value stays in memory only.
        columns.Column("price", &IapProduct::price);
        columns.Column("priceTag", &IapProduct::priceTag);
        columns.Column("consumable", &IapProduct::consumable);
        columns.Column("noticePoint", &IapProduct::noticePoint);
        return columns;
    }();
    return schema;
}

template class RecordManager<IapProduct>;
