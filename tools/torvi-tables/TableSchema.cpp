/*
 * Holds a fixed in-memory description of the table sections and answers questions about it. The
 * list is built once, on first use, and later calls share that read-only copy. Lookups by section
 * name hand out pointers into it, and the remaining helpers take one entry and derive a file name,
 * a header listing or a column position from it. Nothing here reads a file or checks a row, so
 * changing an entry changes what callers expect of the sources.
 */
#include "TableSchema.h"

#include <cstdio>

namespace TorviTables {
namespace {
// Short aliases keep each column's type beside its name in the list below; they are local to this
// source file.
constexpr CellType T = CellType::Text;
constexpr CellType I = CellType::Int;
constexpr CellType F = CellType::Float;
constexpr CellType IA = CellType::IntArray;
constexpr CellType FA = CellType::FloatArray;

// Each entry follows the member order of TableSchema, so the two closing numbers are the minimum
// and maximum row counts. The wheel's 18 and 18 demand exactly 18 rows, while 48 and 0 ask for at
// least 48 with no upper bound.
std::vector<TableSchema> Build() {
    // Entries must stay in section order, because the header promises section i at index i and
    // nothing here sorts or verifies them. Names are views of string literals, which live as long
    // as the program; a view of a temporary string would dangle.
    return {
        {0,
         "ballData",
         "BallData",
         {{"id", T},
          {"name", T},
          {"unlock", I},
          {"unlockTarget", T},
          {"unlockType", I},
          {"ballPrice", I},
          {"lookCount", I},
          {"stampColor", T}},
         // The shop shows three pages of 16 skins.
         48,
         0},
        {1,
         "claimTimerData",
         "ClaimTimerData",
         {{"id", T}, {"timerName", T}, {"period", I}, {"startAvailable", I}},
         5,
         0},
        {2,
         "globalConstData",
         "GlobalConstData",
         {{"id", T},
          {"amazonCardCoin", IA},
          {"cashOutCount", I},
          {"lotteryHash", T},
          {"lotteryPath", T},
          {"shortSectionProbability", F},
          {"shortPieceRange", IA}},
         1,
         0},
        {3,
         "iapProduct",
         "IapProduct",
         {{"id", T},
          {"description", T},
          {"iapKey", T},
          {"price", F},
          {"priceTag", T},
          {"consumable", I},
          {"noticePoint", I}},
         1,
         0},
        {4, "glimDailyRewardData", "GlimDailyRewardData", {{"id", T}, {"type", I}, {"reward", I}}, 7, 0},
        {5,
         "glimGlobalConfigData",
         "GlimGlobalConfigData",
         {{"id", T},
          {"adsRewardCoin", I},
          {"adsRewardDollar", F},
          {"coinForOneDollar", I},
          {"adsForCashOut", I},
          {"freeSpinGameCount", I},
          {"adsSpinGameCount", I}},
         1,
         0},
        {6,
         "glimHomeSpinData",
         "GlimHomeSpinData",
         {{"id", T},
          {"targetId", I},
          {"hitType", I},
          {"token", I},
          {"dollar", F},
          {"otherToken", I},
          {"otherDollar", F},
          {"hitTargetChance", F},
          {"hitOtherChance", F},
          {"freeSpin", I},
          {"choose", I},
          {"imageId", T}},
         // The hub offers 12 cards at a time.
         12,
         0},
        {7,
         "glimLeaderboardData",
         "GlimLeaderboardData",
         {{"id", T}, {"coin", I}, {"currentRanking", I}, {"lastRanking", I}},
         1,
         0},
        {8,
         "glimLottoData",
         "GlimLottoData",
         {{"id", T}, {"hitType", I}, {"token", I}, {"dollar", F}, {"chance", F}},
         1,
         0},
        {9,
         "glimLottoNumberData",
         "GlimLottoNumberData",
         {{"id", T}, {"numbers", IA}, {"timestamp", I}, {"count", I}},
         1,
         0},
        {10,
         "glimRaffleData",
         "GlimRaffleData",
         {{"id", T}, {"name", T}, {"value", I}, {"price", I}, {"timerName", T}, {"count", I}},
         1,
         0},
        {11,
         "glimScratchData",
         "GlimScratchData",
         {{"id", T},
          {"targetId", I},
          {"hitType", I},
          {"token", I},
          {"dollar", F},
          {"otherToken", I},
          {"otherDollar", F},
          {"hitTargetChance", F},
          {"hitOtherChance", F},
          {"raffleChance", F},
          {"expireTime", I},
          {"unlock", I},
          {"available", I},
          {"imageId", T}},
         // A set starts with three unlocked cards.
         3,
         0},
        {12,
         "glimSpinGameData",
         "GlimSpinGameData",
         {{"id", T}, {"type", I}, {"count", F}, {"chance", I}},
         // One row per cell of the wheel, which has exactly 18.
         18,
         18},
        {13,
         "profile",
         "Profile",
         {{"id", I},
          {"userId", T},
          {"facebookId", T},
          {"facebookName", T},
          {"avatar", T},
          {"version", I},
          {"coin", I},
          {"dollar", F},
          {"adsCount", I},
          {"spinGameFreeCount", I},
          {"spinGameAdsCount", I},
          {"lottoNumber", IA},
          {"lottoTimestamp", I},
          {"lottoRewardType", I},
          {"lottoRewardCount", I},
          {"dollarFinishStage", I},
          {"stage", I},
          {"ballId", T},
          {"bootTimes", I},
          {"allowRate", I}},
         1,
         1},
        {14,
         "releaseData",
         "ReleaseData",
         {{"id", T}, {"adsCount", I}, {"coinReleaseSum", I}, {"dollarReleaseSum", F}},
         // The level logic looks rows up by ads count up to 499.
         500,
         0},
        {15,
         "stageData",
         "StageData",
         {{"id", T},
          {"dollarReward", F},
          {"coinReward", F},
          {"sectionNumber", I},
          {"pieceRange", IA},
          {"blackNumber", IA},
          {"speedRange", IA},
          {"singleTime", FA}},
         // Row i is level i; players must not run out of levels.
         1000,
         0},
    };
}
}  // namespace

// Returns a reference to the shared list, so pointers and references to its entries stay valid
// until static destruction.
const std::vector<TableSchema>& Schemas() {
    // The static local is initialised on the first call, which also makes it usable from other
    // static initialisers whatever their order.
    static const std::vector<TableSchema> schemas = Build();
    return schemas;
}

// Compares names exactly, including case: "ballData" finds section 0, while "BallData", its record
// class, finds nothing. The caller must not delete the result.
const TableSchema* FindSchema(std::string_view name) {
    // Iterating by reference matters, since the address returned must be that of the stored entry
    // and not of a loop copy.
    for (const TableSchema& schema : Schemas())
        if (schema.name == name) return &schema;
    return nullptr;
}

// Section 4 gives "04_" plus its name and extension, "04_glimDailyRewardData.tsv".
std::string SourceFileName(const TableSchema& schema) {
    // Two digits, the underscore and the terminating null take four bytes for sections 0 to 15;
    // snprintf would cut off anything longer than the buffer.
    char number[8];
    std::snprintf(number, sizeof number, "%02d_", schema.section);
    return number + std::string(schema.name) + ".tsv";
}

// For claimTimerData the result is "id, timerName, period, startAvailable"; a schema without
// columns gives an empty string.
std::string ColumnList(const TableSchema& schema) {
    std::string list;
    for (const Column& column : schema.columns) {
        // The separator goes in front of every name but the first, so none trails at the end.
        if (!list.empty()) list += ", ";
        list += column.name;
    }
    return list;
}

// In claimTimerData "period" gives 2. Test for -1 before indexing, because converted to size_t it
// becomes a huge position.
int ColumnIndex(const TableSchema& schema, std::string_view column) {
    for (size_t i = 0; i < schema.columns.size(); ++i)
        if (schema.columns[i].name == column) return int(i);
    return -1;
}

// The switch has no default, so compilers that warn about unhandled enumerators can point here
// when a cell type is added.
std::string_view CellTypeName(CellType type) {
    switch (type) {
        case CellType::Text:
            return "text";
        case CellType::Int:
            return "int32";
        case CellType::Float:
            return "float";
        case CellType::IntArray:
            return "int array";
        case CellType::FloatArray:
            return "float array";
    }
    // Reached only by a value outside the listed enumerators.
    return "?";
}

}  // namespace TorviTables
