#include "TableRules.h"

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>

#include "CellValue.h"

namespace TorviTables {
namespace {

// Parsed values are finite, so an infinite upper limit refuses nothing; Number prints it as "any".
constexpr double kNoLimit = std::numeric_limits<double>::infinity();

// Claim timers the game asks for by name; each raffle names one more.
constexpr std::string_view kRequiredTimers[] = {"daily_reward", "spin_card_refresh", "new_spin_card",
                                                "scratch_card_refresh", "spin_game_refresh"};

// Allowed values of a number column; for an array column, of each element.
struct Bound {
    std::string_view table, column;
    // Both ends are allowed values: a bound of 0 to 9 accepts 0 and 9.
    double low, high;
};

// CheckAll walks this list, so a new entry is enough to have a column checked, provided its table
// and column exist in the schemas. The blackNumber limit is 11 and not 10 because the pair is
// half-open: [1,11] is needed to reach shape 10.
constexpr Bound kBounds[] = {
    {"ballData", "unlock", 0, 1},
    {"ballData", "unlockType", 0, 2},
    {"ballData", "ballPrice", 0, kNoLimit},
    {"ballData", "lookCount", 0, kNoLimit},
    {"claimTimerData", "period", 1, kNoLimit},
    {"globalConstData", "amazonCardCoin", 1, kNoLimit},
    {"globalConstData", "cashOutCount", 1, kNoLimit},
    {"globalConstData", "shortSectionProbability", 0, 1},
    {"globalConstData", "shortPieceRange", 1, kNoLimit},
    {"iapProduct", "price", 0, kNoLimit},
    {"glimDailyRewardData", "reward", 0, kNoLimit},
    {"glimGlobalConfigData", "adsRewardCoin", 20, kNoLimit},  // the free-token popup pays this +- 20
    {"glimGlobalConfigData", "coinForOneDollar", 1, kNoLimit},
    {"glimGlobalConfigData", "freeSpinGameCount", 0, kNoLimit},
    {"glimGlobalConfigData", "adsSpinGameCount", 0, kNoLimit},
    {"glimHomeSpinData", "targetId", 0, 9},
    {"glimHomeSpinData", "token", 0, kNoLimit},
    {"glimHomeSpinData", "dollar", 0, kNoLimit},
    {"glimHomeSpinData", "otherToken", 0, kNoLimit},
    {"glimHomeSpinData", "otherDollar", 0, kNoLimit},
    {"glimHomeSpinData", "hitTargetChance", 0, 1},
    {"glimHomeSpinData", "hitOtherChance", 0, 1},
    {"glimHomeSpinData", "freeSpin", 0, 1},
    {"glimHomeSpinData", "choose", 0, 1},
    {"glimLottoData", "token", 0, kNoLimit},
    {"glimLottoData", "dollar", 0, kNoLimit},
    {"glimLottoNumberData", "count", 0, kNoLimit},
    {"glimRaffleData", "value", 0, kNoLimit},
    {"glimRaffleData", "price", 1, kNoLimit},
    {"glimRaffleData", "count", 0, kNoLimit},
    {"glimScratchData", "targetId", 0, 9},
    {"glimScratchData", "token", 0, kNoLimit},
    {"glimScratchData", "dollar", 0, kNoLimit},
    {"glimScratchData", "otherToken", 0, kNoLimit},
    {"glimScratchData", "otherDollar", 0, kNoLimit},
    {"glimScratchData", "hitTargetChance", 0, 1},
    {"glimScratchData", "hitOtherChance", 0, 1},
    {"glimScratchData", "raffleChance", 0, 1},
    {"glimScratchData", "expireTime", 1, kNoLimit},
    {"glimScratchData", "unlock", 0, 1},
    {"glimScratchData", "available", 0, 1},
    {"glimSpinGameData", "type", 0, 3},
    {"glimSpinGameData", "count", 0, kNoLimit},
    {"glimSpinGameData", "chance", 0, kNoLimit},
    {"profile", "coin", 0, kNoLimit},
    {"profile", "dollar", 0, kNoLimit},
    {"profile", "adsCount", 0, kNoLimit},
    {"profile", "spinGameFreeCount", 0, kNoLimit},
    {"profile", "spinGameAdsCount", 0, kNoLimit},
    {"profile", "dollarFinishStage", 0, kNoLimit},
    {"profile", "stage", 0, kNoLimit},
    {"releaseData", "coinReleaseSum", 0, kNoLimit},
    {"releaseData", "dollarReleaseSum", 0, kNoLimit},
    {"stageData", "coinReward", 0, kNoLimit},
    {"stageData", "sectionNumber", 1, kNoLimit},
    {"stageData", "pieceRange", 1, kNoLimit},
    {"stageData", "blackNumber", 0, 11},  // a level has platform shapes 1 to 10
    {"stageData", "speedRange", 0, kNoLimit},
    {"stageData", "singleTime", 0.05, kNoLimit},  // a pillar phase of no time would never end
};

// Allowed element counts of an array column, and how its elements must rise.
enum class Order { Rising, StrictlyRising };

struct Shape {
    std::string_view table, column;
    // Both counts are allowed; equal ones ask for an exact number of elements.
    size_t minimum, maximum;
    Order order;
    std::string_view orderRule;  // said when the order is broken
};

// Half-open pairs must rise strictly, since [3,3) would hold nothing. Closed pairs may have equal
// ends, since [2,2] still holds one value.
constexpr Shape kShapes[] = {
    {"globalConstData", "amazonCardCoin", 3, 16, Order::StrictlyRising, "gift-card prices go cheapest first"},
    {"globalConstData", "shortPieceRange", 2, 2, Order::StrictlyRising, "[low, high) needs low < high"},
    {"stageData", "pieceRange", 2, 2, Order::StrictlyRising, "[low, high) needs low < high"},
    {"stageData", "blackNumber", 2, 2, Order::StrictlyRising, "[low, high) needs low < high"},
    {"stageData", "speedRange", 2, 2, Order::Rising, "[min, max] needs min <= max"},
    {"stageData", "singleTime", 2, 2, Order::Rising, "[min, max] needs min <= max"},
};

// std::to_string writes six decimals, so 0.05 arrives as "0.050000" and is cut to "0.05". For 20
// the zeros after the point go first and then the point itself; the point is what stops the erase
// from eating the zero of "20".
std::string Number(double value) {
    if (std::isinf(value)) return "any";
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

class RuleChecker {
public:
    RuleChecker(const std::vector<SourceTable>& tables, Problems& problems)
        : tables_(tables), problems_(problems) {}

    // No check waits for the outcome of another. A wrong row count does not stop the later checks,
    // so each must cope with an empty table, and one cell can be reported for both its bound and
    // its shape.
    void CheckAll() {
        for (const SourceTable& table : tables_) CheckRowCount(table);
        for (const Bound& bound : kBounds) CheckBound(bound);
        for (const Shape& shape : kShapes) CheckShape(shape);
        CheckIdsArePositions("ballData", "the game turns a skin id back into its row number");
        CheckIdsArePositions("releaseData", "the budget is looked up by ads count");
        CheckBallUnlocks();
        CheckTimerNames();
        CheckLotteryHash();
        CheckLottoNumbers();
        CheckReleaseGrows();
        CheckWheelWeights();
        CheckProfile();
    }

private:
    // The name must be that of a schema, because the lookup result is dereferenced without a test.
    const SourceTable& Table(std::string_view name) const {
        return tables_[size_t(FindSchema(name)->section)];
    }

    // The message is printed after the place and a colon, so callers pass text that reads on from
    // the column name, such as "is 0; allowed: 1 to any".
    void Fail(const SourceTable& table, const SourceRow& row, std::string_view column, std::string message) {
        problems_.AddCell(table.file, row.line, ColumnIndex(*table.schema, column), column,
                          std::move(message));
    }

    void CheckRowCount(const SourceTable& table) {
        const TableSchema& schema = *table.schema;
        int rows = int(table.rows.size());
        if (rows < schema.minimumRows)
            problems_.AddFile(table.file, "has " + std::to_string(rows) + " rows; the game needs at least " +
                                              std::to_string(schema.minimumRows));
        // A maximum of 0 means the table has no upper limit on its rows.
        if (schema.maximumRows > 0 && rows > schema.maximumRows)
            problems_.AddFile(
                table.file,
                "has " + std::to_string(rows) + " rows; the game uses " +
                    std::string(schema.minimumRows == schema.maximumRows ? "exactly " : "at most ") +
                    std::to_string(schema.maximumRows));
    }

    // A single number comes back as a vector of one, so CheckBound can use the same loop for
    // numbers and arrays, and callers with a plain number column take element 0. Int cells may go
    // through ParseDecimal as well, since a double holds every int32 exactly. The column must be a
    // number or array column; text would leave nothing to dereference.
    std::vector<double> Values(const SourceTable& table, const SourceRow& row,
                               std::string_view column) const {
        CellType type = table.schema->columns[size_t(ColumnIndex(*table.schema, column))].type;
        const std::string& cell = table.Cell(row, column);
        if (type == CellType::IntArray || type == CellType::FloatArray)
            return *ParseNumberArray(cell, type == CellType::IntArray);
        return {*ParseDecimal(cell)};
    }

    void CheckBound(const Bound& bound) {
        const SourceTable& table = Table(bound.table);
        for (const SourceRow& row : table.rows) {
            std::vector<double> values = Values(table, row, bound.column);
            for (size_t i = 0; i < values.size(); ++i) {
                if (values[i] >= bound.low && values[i] <= bound.high) continue;
                // Arrays name the element, counted from 1: pieceRange [0,5] gives "element 1 is 0;
                // allowed: 1 to any".
                std::string what = values.size() > 1 ? "element " + std::to_string(i + 1) + " is " : "is ";
                Fail(table, row, bound.column,
                     what + Number(values[i]) + "; allowed: " + Number(bound.low) + " to " +
                         Number(bound.high));
                // Only the first element out of range is reported for a cell.
                break;
            }
        }
    }

    void CheckShape(const Shape& shape) {
        const SourceTable& table = Table(shape.table);
        for (const SourceRow& row : table.rows) {
            std::vector<double> values = Values(table, row, shape.column);
            // Catches the empty array too, which passes CheckBound because it has no element to
            // test.
            if (values.size() < shape.minimum || values.size() > shape.maximum) {
                std::string wanted = shape.minimum == shape.maximum ? std::to_string(shape.minimum)
                                                                    : std::to_string(shape.minimum) + " to " +
                                                                          std::to_string(shape.maximum);
                Fail(table, row, shape.column,
                     "has " + std::to_string(values.size()) + " elements; needs " + wanted);
                // With the wrong number of elements the order is not looked at, so the cell gets
                // one message from this check.
                continue;
            }
            // Compares neighbours, which is enough to prove the whole array: [3,5,5] fails a
            // strict order at its last pair.
            for (size_t i = 1; i < values.size(); ++i) {
                bool fine =
                    shape.order == Order::Rising ? values[i - 1] <= values[i] : values[i - 1] < values[i];
                if (fine) continue;
                Fail(table, row, shape.column, "elements are out of order: " + std::string(shape.orderRule));
                break;
            }
        }
    }

    // Positions count records from 0, not lines of the file. Ids are compared as text, so "01" is
    // refused in row 1. Leaving out one row in the middle makes each row after it fail, as they
    // all move up by one.
    void CheckIdsArePositions(std::string_view name, std::string_view why) {
        const SourceTable& table = Table(name);
        for (size_t i = 0; i < table.rows.size(); ++i) {
            const SourceRow& row = table.rows[i];
            if (row.cells[0] != std::to_string(i))
                Fail(table, row, "id",
                     "is \"" + row.cells[0] + "\"; row " + std::to_string(i) + " must have id \"" +
                         std::to_string(i) + "\" (" + std::string(why) + ")");
            // The budget lookup uses the ads count as a row position, so that column has to agree
            // with the id as well.
            if (name == "releaseData" && table.Cell(row, "adsCount") != row.cells[0])
                Fail(table, row, "adsCount", "must equal the id \"" + row.cells[0] + "\"");
        }
    }

    // The shop frees stage skins only on its second page and sells only coin skins.
    void CheckBallUnlocks() {
        const SourceTable& table = Table("ballData");
        for (size_t i = 0; i < table.rows.size(); ++i) {
            const SourceRow& row = table.rows[i];
            int type = *ParseInt32(table.Cell(row, "unlockType"));
            bool locked = table.Cell(row, "unlock") == "0";
            // For other unlock types the target is not looked at, so only stage skins are held to
            // a whole number here.
            if (type == 1 && !ParseInt32(table.Cell(row, "unlockTarget")))
                Fail(table, row, "unlockTarget", "must be a stage number for a stage skin (unlockType 1)");
            // The index i counts from 0, and both 16 and 31 are allowed. Stage skins that start
            // unlocked may stand in any row.
            if (type == 1 && locked && (i < 16 || i > 31))
                Fail(table, row, "unlockType",
                     "a locked stage skin must be in rows 16 to 31, the only ones the shop frees by stage");
            // The general bound on ballPrice already lets 0 through; this stricter rule is for
            // locked coin skins alone.
            if (type == 0 && locked && *ParseInt32(table.Cell(row, "ballPrice")) <= 0)
                Fail(table, row, "ballPrice", "a locked coin skin (unlockType 0) needs a price above 0");
            if (!IsHtmlColor(table.Cell(row, "stampColor")))
                Fail(table, row, "stampColor",
                     "\"" + table.Cell(row, "stampColor") + "\" is not #RRGGBB or #RRGGBBAA");
        }
    }

    static bool IsHtmlColor(std::string_view text) {
        // The length is tested first, so text[0] is not reached for an empty cell. Seven
        // characters are "#" and six digits, nine are "#" and eight.
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
        return text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string_view::npos;
    }

    // Gathers the timer names first and then uses the map for two questions: whether each required
    // name is there, and whether each raffle points at a known one. The map is also what finds
    // repeated names.
    void CheckTimerNames() {
        const SourceTable& timers = Table("claimTimerData");
        std::map<std::string, int> lines;
        for (const SourceRow& row : timers.rows) {
            // A repeated name leaves the first entry in place, so the message can give the line
            // that holds the name already.
            auto [first, added] = lines.emplace(timers.Cell(row, "timerName"), row.line);
            if (!added)
                Fail(timers, row, "timerName",
                     "\"" + first->first + "\" is already the name of line " + std::to_string(first->second) +
                         "; the game would ignore this row");
        }
        // A missing timer has no row to point at, so it is reported against the file as a whole.
        for (std::string_view name : kRequiredTimers)
            if (!lines.count(std::string(name)))
                problems_.AddFile(timers.file,
                                  "has no timer named \"" + std::string(name) + "\"; the game asks for it");
        const SourceTable& raffles = Table("glimRaffleData");
        for (const SourceRow& row : raffles.rows)
            if (!lines.count(raffles.Cell(row, "timerName")))
                Fail(raffles, row, "timerName",
                     "\"" + raffles.Cell(row, "timerName") + "\" is not a timer of " + timers.file);
    }

    void CheckLotteryHash() {
        const SourceTable& table = Table("globalConstData");
        for (const SourceRow& row : table.rows) {
            const std::string& hash = table.Cell(row, "lotteryHash");
            // Digits of either case pass; 32 of them at four bits each make the 128 bits.
            if (hash.size() != 32 || hash.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                Fail(table, row, "lotteryHash",
                     "\"" + hash + "\" is not 32 hexadecimal digits (a 128-bit hash)");
        }
    }

    // Whether `numbers` is a draw: five blue numbers from 1 to 60, then the red one from 1 to 40.
    static Engine::Result<> CheckLottoDraw(const std::vector<double>& numbers) {
        if (numbers.size() != 6)
            return Engine::Fail("has " + std::to_string(numbers.size()) + " numbers; a draw holds 6");
        for (size_t i = 0; i < 6; ++i) {
            double highest = i < 5 ? 60 : 40;
            if (numbers[i] < 1 || numbers[i] > highest)
                return Engine::Fail("number " + std::to_string(i + 1) + " is " + Number(numbers[i]) +
                                    "; allowed: 1 to " + Number(highest));
        }
        return Engine::Ok();
    }

    // A free ticket slot may hold [] or anything of six numbers; a filled one holds a draw.
    void CheckLottoNumbers() {
        const SourceTable& tickets = Table("glimLottoNumberData");
        for (const SourceRow& row : tickets.rows) {
            std::vector<double> numbers = Values(tickets, row, "numbers");
            bool filled = *ParseInt32(tickets.Cell(row, "timestamp")) > 0;
            Engine::Result<> checked = Engine::Ok();
            if (filled)
                checked = CheckLottoDraw(numbers);
            else if (!numbers.empty() && numbers.size() != 6)
                checked =
                    Engine::Fail("has " + std::to_string(numbers.size()) + " numbers; a ticket holds 6");
            if (!checked) Fail(tickets, row, "numbers", checked.error);
        }
        const SourceTable& profiles = Table("profile");
        for (const SourceRow& row : profiles.rows)
            if (Engine::Result<> checked = CheckLottoDraw(Values(profiles, row, "lottoNumber")); !checked)
                Fail(profiles, row, "lottoNumber", checked.error);
    }

    // Each row is compared with the one just before it, and equal values pass. Starting at 1 means
    // a table of no rows or one row has nothing to compare.
    void CheckReleaseGrows() {
        const SourceTable& table = Table("releaseData");
        for (std::string_view column : {"coinReleaseSum", "dollarReleaseSum"}) {
            for (size_t i = 1; i < table.rows.size(); ++i) {
                if (Values(table, table.rows[i], column)[0] >= Values(table, table.rows[i - 1], column)[0])
                    continue;
                Fail(table, table.rows[i], column,
                     "falls below the row before; the budget only grows with ads watched");
                // Leaves only the row loop, so the other column is still checked. For sums of 100,
                // 80, 70 the row with 80 is reported and the one with 70 is not.
                break;
            }
        }
    }

    // Single weights may be 0, and the bounds list reports negative ones; what remains to be
    // proved here is that the sum is above 0.
    void CheckWheelWeights() {
        const SourceTable& table = Table("glimSpinGameData");
        double total = 0;
        for (const SourceRow& row : table.rows) total += Values(table, row, "chance")[0];
        // An empty table also sums to 0, so the test for rows keeps this message for wheels that
        // do have cells.
        if (!table.rows.empty() && total <= 0)
            problems_.AddFile(table.file, "every cell has chance 0; the wheel needs something to draw");
    }

    // Ties the starting profile to two other tables: its skin must exist and be unlocked, and its
    // stage numbers must point at existing rows.
    void CheckProfile() {
        const SourceTable& profiles = Table("profile");
        const SourceTable& balls = Table("ballData");
        const SourceTable& stages = Table("stageData");
        for (const SourceRow& row : profiles.rows) {
            const std::string& ballId = profiles.Cell(row, "ballId");
            // Points into the skin table's own rows, which stay unchanged during the checks. The
            // parser has already refused repeated ids, so at most one row can match.
            const SourceRow* ball = nullptr;
            for (const SourceRow& candidate : balls.rows)
                if (candidate.cells[0] == ballId) ball = &candidate;
            // The unknown skin is handled first, so the branch that dereferences the pointer runs
            // only when a row was found.
            if (!ball)
                Fail(profiles, row, "ballId", "\"" + ballId + "\" is not a skin id of " + balls.file);
            else if (balls.Cell(*ball, "unlock") != "1")
                Fail(profiles, row, "ballId",
                     "the starting skin \"" + ballId + "\" must be unlocked in " + balls.file);
            // Both columns are used as row positions counted from 0, so with 50 stage rows 49 is
            // the highest value that passes.
            for (std::string_view column : {"stage", "dollarFinishStage"})
                if (Values(profiles, row, column)[0] >= double(stages.rows.size()))
                    Fail(profiles, row, column, "is beyond the last row of " + stages.file);
        }
    }

    const std::vector<SourceTable>& tables_;
    Problems& problems_;
};

}  // namespace

void CheckTableRules(const std::vector<SourceTable>& tables, Problems& problems) {
    // The checker lives for this one statement, well within the lifetime of both arguments it
    // refers to.
    RuleChecker(tables, problems).CheckAll();
}

}  // namespace TorviTables
