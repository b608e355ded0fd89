#pragma once
// RewardHitType: the outcome of a scratch card or a home spin, decided before anything is shown.

enum class RewardHitType {
    NoHit = 0,      // no three equal symbols
    HitTarget = 1,  // three goal symbols: the main prize
    HitOther = 2,   // three equal symbols other than the goal: the second prize
};
