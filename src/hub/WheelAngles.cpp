#include "hub/WheelAngles.h"

#include <cmath>

namespace {
int FloorMod(int64_t value, int modulus) {
    const int64_t r = value % modulus;
    return int(r < 0 ? r + modulus : r);
}
}  // namespace

int CellUnderPointer(const WheelGeometry& wheel, float angle) {
    const int degrees = FloorMod(int64_t(std::ceil(double(angle))), 360);
    return FloorMod(degrees / wheel.Step() + wheel.pointerOffset, wheel.cellCount);
}

int ExtraCells(const WheelGeometry& wheel, int currentCell, int cell) {
    return FloorMod(cell - currentCell, wheel.cellCount);
}

float TurnDegrees(const WheelGeometry& wheel, int extraCells, int baseTurns) {
    return float(wheel.Step() * (extraCells + wheel.cellCount * baseTurns));
}

float StopAngle(const WheelGeometry& wheel, float angle, int cell, int baseTurns) {
    const int extra = ExtraCells(wheel, CellUnderPointer(wheel, angle), cell);
    return angle + TurnDegrees(wheel, extra, baseTurns);
}
