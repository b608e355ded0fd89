#pragma once
// LottoTickets: the ticket slots (GlimLottoNumberData rows) and the held draw (the profile's lotto
// fields), as the lotto page and its views read and change them.
//
// A slot is free (Timestamp <= 0), pending (filled after the held draw, see CountPending),
// waiting to be judged at the next draw, or released. Numbers that a restored snapshot brought in out
// of range never count: such a ticket is released unjudged, with a log line.
#include <cstdint>
#include <vector>

#include "hubgames/LottoRules.h"

class GlimLottoNumberData;
class Profile;

namespace LottoTickets {

Profile* CurrentProfile();
// All slots in table order (empty before the tables are loaded).
std::vector<GlimLottoNumberData*> Slots();
// The game clock now (0 before the clock runs).
int64_t Now();

// The tickets filled after the held draw that a coming draw can still judge (filled within a day
// after the held draw, or within the last day) are pending; other tickets filled after the held
// draw are released. Returns the number pending.
int CountPending(int64_t drawStamp);
// Stores `numbers` in the first free slot, filled now with weight 1; false when no slot is free.
bool Fill(const LottoRules::Numbers& numbers);
// Adds the taking-part tickets of the draw at `drawStamp` into `matrix` and releases them.
void TallyAndRelease(int64_t drawStamp, LottoRules::HitMatrix& matrix);
// The slots holding a ticket (Timestamp > 0), in table order.
std::vector<GlimLottoNumberData*> Listed();

}  // namespace LottoTickets
