#pragma once
// SpinGameOutcome: the prize of a spin of the hub's wheel, chosen before the disc turns. A cell is drawn
// by table weight; a payout guard may refuse it, and then one of the four fallback cells is paid instead.
// The gold wheel, reached through a gold-switch cell, pays x3 once and then gives the normal wheel back.
//
// Cell i of the wheel is row i of the GlimSpinGameData table; CheckSpinGameTable says whether a table can
// be played at all and should be asked once when the hub loads.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/io/Result.h"
#include "hub/PrizeLimits.h"
#include "hub/RandomSource.h"
#include "hub/WheelAngles.h"

class GlimSpinGameData;

using SpinGameRows = std::vector<std::unique_ptr<GlimSpinGameData>>;

enum class SpinGameWheel { Normal, Gold };

// The `type` column of a cell.
enum class SpinGamePrizeType : int32_t {
    Token = 0,   // `count` tokens
    Dollar = 1,  // `count` dollars
    Gold = 2,    // switch to the gold wheel
    Raffle = 3,  // raffle tickets
};

constexpr int kSpinGameCellCount = 18;
constexpr WheelGeometry kSpinGameGeometry{kSpinGameCellCount, 0};
constexpr int kSpinGameBaseTurns = 3;
// The cells paid instead of a refused pick, with equal chance. They must pay tokens.
constexpr std::array<int, 4> kSpinGameFallbackCells{0, 2, 4, 6};

// A table the wheel can play: 18 cells, no negative weight, a positive weight sum, and fallback cells
// that pay tokens. The error names the cell and what to change.
Engine::Result<> CheckSpinGameTable(const SpinGameRows& rows);

// The drawing list: every row index repeated `chance` times, in table order.
std::vector<int> SpinGameCandidates(const SpinGameRows& rows);

// Whether the guard refuses paying `cell` on `wheel` (m = 3 on the gold wheel, else 1):
//   - a token cell when Coin + m * count >= 20000 or the token budget is below m * count;
//   - a dollar cell when Dollar + m * count >= 96 or the dollar budget is below m * count;
//   - any cell while dollar prizes are not offered;
//   - a gold-switch cell on the gold wheel.
// Gold-switch and raffle cells pass the wallet and budget tests.
bool SpinGamePickRefused(const GlimSpinGameData& cell, SpinGameWheel wheel, const PrizeLimits& limits);

struct SpinGameChoice {
    int hitIndex = 0;      // the cell that is turned to and paid
    bool refused = false;  // the weighted pick was refused and hitIndex is a fallback cell
};
// Draws Range(0, candidates) for the weighted pick and, only when it is refused, Range(0, 4) for the
// fallback cell (which is not guarded again). `candidateList` comes from SpinGameCandidates(rows) and
// must not be empty (CheckSpinGameTable).
SpinGameChoice ChooseSpinGameCell(const std::vector<int>& candidateList, const SpinGameRows& rows,
                                  SpinGameWheel wheel, const PrizeLimits& limits, RandomSource& random);

// What the chosen cell pays, as the prize popup shows it before any ad.
struct SpinGamePayout {
    int32_t type = 0;      // the cell's `type`; other values pay nothing
    int32_t tokens = 0;    // token cell: count truncated, x3 on the gold wheel
    float dollars = 0;     // dollar cell: count, x3 on the gold wheel
    int32_t tickets = 0;   // raffle cell: 1, or 3 on the gold wheel
    int raffleIndex = -1;  // raffle cell: the GlimRaffleData row, -1 when none
    bool adOffer = false;  // the popup offers x4: tokens below 50, dollars below 0.5
    SpinGameWheel nextWheel = SpinGameWheel::Normal;  // gold after a gold switch, else the normal wheel
};
// Draws Range(0, raffleCount) for a raffle cell only; a raffle cell pays nothing when there are no
// raffles.
SpinGamePayout SpinGamePayoutFor(const GlimSpinGameData& cell, SpinGameWheel wheel, int raffleCount,
                                 RandomSource& random);
// The payout after the player watched the ad offered in the popup: tokens and dollars x4 when the offer
// was made, raffle tickets x2.
SpinGamePayout WithSpinGameAd(SpinGamePayout payout);
