/*
 * Works out a disc's angle from elapsed time in two phases, a swing and an ease-out, which meet at
 * start + 360. Begin sets up the turn; Advance moves it on and reports the arrival once.
 */
#include "hub/games/DiscTurn.h"

#include <algorithm>

#include "engine/tween/Ease.h"

void DiscTurn::Begin(float start, float total, float speed) {
    start_ = start;
    total_ = total;
    // With total 1080 and speed 360 this gives 3 - 1 = 2 seconds. At 0, Advance skips the ease-out
    // and its division.
    easeSeconds_ = std::max(total / speed - kSwingSeconds, 0.0f);
    elapsed_ = 0;
    angle_ = start;
    turning_ = true;
}

bool DiscTurn::Advance(float seconds) {
    if (!turning_) return false;
    elapsed_ += seconds;
    if (elapsed_ < kSwingSeconds) {
        angle_ = start_ + kSwingDegrees * Engine::Evaluate(Engine::Ease::InBack, elapsed_ / kSwingSeconds);
        return false;
    }
    const float into = elapsed_ - kSwingSeconds;
    if (into < easeSeconds_) {
        const float t = Engine::Evaluate(Engine::Ease::OutSine, into / easeSeconds_);
        angle_ = start_ + kSwingDegrees + (total_ - kSwingDegrees) * t;
        return false;
    }
    angle_ = start_ + total_;
    turning_ = false;
    return true;
}

void DiscTurn::Place(float angle) {
    angle_ = angle;
    turning_ = false;
}
