/*
 * Runs the life of a ticket slot through its Timestamp: Fill claims the first slot where it is not
 * above 0, and CountPending and TallyAndRelease set it back to 0. They change the table rows
 * directly, through the raw pointers that Slots collects, so those pointers are good only as long
 * as the rows exist.
 */
#include "hubgames/LottoTickets.h"

#include "data/GameData.h"
#include "data/GlimLottoNumberData.h"
#include "data/Profile.h"
#include "engine/core/Log.h"
#include "service/TimeManager.h"

namespace LottoTickets {

Profile* CurrentProfile() {
    auto& profiles = TorviGame::GameData::Instance()->profileList;
    return profiles.empty() ? nullptr : profiles[0].get();
}

std::vector<GlimLottoNumberData*> Slots() {
    std::vector<GlimLottoNumberData*> slots;
    for (auto& slot : TorviGame::GameData::Instance()->glimLottoNumberDataList) slots.push_back(slot.get());
    return slots;
}

int64_t Now() {
    TorviGame::TimeManager* clock = TorviGame::TimeManager::Instance();
    return clock ? clock->TimeStamp() : 0;
}

int CountPending(int64_t drawStamp) {
    int pending = 0;
    for (GlimLottoNumberData* slot : Slots()) {
        // Free slots and tickets not newer than the held draw are passed over unchanged; the
        // latter are left for TallyAndRelease.
        if (slot->Timestamp() <= 0 || slot->Timestamp() <= drawStamp) continue;
        // Filled within a day after the held draw, or within the last day: a draw it takes part in
        // can still come (a local draw is always a day old, so the second keeps tickets filled offline).
        const bool nextDrawDue = slot->Timestamp() - drawStamp <= LottoRules::kDrawPeriod - 1;
        // With the held draw at 100000, a ticket stamped 200000 is too late for the first test,
        // but this one keeps it until the clock passes 286399.
        const bool recent = Now() - slot->Timestamp() <= LottoRules::kDrawPeriod - 1;
        if (nextDrawDue || recent)
            ++pending;
        else
            slot->SetTimestamp(0);
    }
    return pending;
}

bool Fill(const LottoRules::Numbers& numbers) {
    for (GlimLottoNumberData* slot : Slots()) {
        // The stamp alone decides whether a slot is free; its old numbers and count are simply
        // overwritten.
        if (slot->Timestamp() > 0) continue;
        slot->SetNumbers({numbers.begin(), numbers.end()});
        slot->SetTimestamp(static_cast<int32_t>(Now()));
        slot->SetCount(1);
        return true;
    }
    return false;
}

void TallyAndRelease(int64_t drawStamp, LottoRules::HitMatrix& matrix) {
    for (GlimLottoNumberData* slot : Slots()) {
        if (!LottoRules::TakesPart(slot->Timestamp(), drawStamp)) continue;
        if (!LottoRules::IsValid(slot->Numbers())) {
            Engine::Log::Warning("lotto: ticket " + slot->id +
                                 " holds numbers out of range and is released without being judged");
        } else if (slot->Count() > 0) {
            LottoRules::Numbers numbers{};
            // IsValid has confirmed the size above, so the copy fills exactly the six entries.
            std::copy(slot->Numbers().begin(), slot->Numbers().end(), numbers.begin());
            LottoRules::Tally(matrix, numbers, slot->Count());
        }
        // Reached for unjudged tickets as well. Clearing both fields means a repeated call for the
        // same draw adds nothing to the matrix.
        slot->SetTimestamp(0);
        slot->SetCount(0);
    }
}

std::vector<GlimLottoNumberData*> Listed() {
    std::vector<GlimLottoNumberData*> listed;
    for (GlimLottoNumberData* slot : Slots())
        if (slot->Timestamp() > 0) listed.push_back(slot);
    return listed;
}

}  // namespace LottoTickets
