/*
 * Describes the constants row with one Column call per member, whatever its type: text, numbers
 * and integer lists alike. The record has no progress columns.
 */
#include "data/GlobalConstData.h"

#include "data/RecordManagerImpl.h"

const RecordSchema<GlobalConstData>& GlobalConstData::Schema() {
    static const RecordSchema<GlobalConstData> schema = [] {
        RecordSchema<GlobalConstData> columns("GlobalConstData");
        columns.Column("id", &GlobalConstData::id);
        columns.Column("amazonCardCoin", &GlobalConstData::amazonCardCoin);
        columns.Column("cashOutCount", &GlobalConstData::cashOutCount);
        columns.Column("lotteryHash", &GlobalConstData::lotteryHash);
        columns.Column("lotteryPath", &GlobalConstData::lotteryPath);
        columns.Column("shortSectionProbability", &GlobalConstData::shortSectionProbability);
        // The member is a vector, so both bounds of the range share this one column instead of
        // taking two.
        columns.Column("shortPieceRange", &GlobalConstData::shortPieceRange);
        return columns;
    }();
    return schema;
}

template class RecordManager<GlobalConstData>;
