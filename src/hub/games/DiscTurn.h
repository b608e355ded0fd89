#pragma once
// DiscTurn: the turning motion of the hub's wheel and reels, as a value that a component advances each
// frame. A turn of `total` degrees from `start` first makes one full turn forward in 1 s that swings
// slightly backwards before it goes (in-back), then turns the rest easing out (out-sine) in
// total / speed - 1 seconds, and ends exactly on start + total. The angle is the disc's own accumulated
// angle: it only grows, and the cell under the pointer is read from it (WheelAngles.h).
//
// Plain value, no allocation: a frame of a turning disc costs a few float operations.
class DiscTurn {
public:
    static constexpr float kSwingSeconds = 1.0f;
    static constexpr float kSwingDegrees = 360.0f;

    // Starts a turn (a turn under way is replaced). `total` must be above 360 degrees.
    void Begin(float start, float total, float speed);
    // Moves the turn on by `seconds`; true in the call in which it arrives at its end.
    bool Advance(float seconds);
    // The angle now: the end angle once arrived, the start angle before any turn.
    float Angle() const { return angle_; }
    bool Turning() const { return turning_; }
    // Length of the whole turn in seconds (total / speed).
    float Duration() const { return kSwingSeconds + easeSeconds_; }
    // Puts the disc at `angle` with no turn under way.
    void Place(float angle);

private:
    float start_ = 0;
    float total_ = 0;
    float easeSeconds_ = 0;
    float elapsed_ = 0;
    float angle_ = 0;
    bool turning_ = false;
};
