#pragma once
// WheelAngles: which cell of a turning disc sits under its pointer (or a reel's window), and how far to
// turn so that a chosen cell ends there. Both read the same mapping, so the cell shown after a stop is
// the cell that was chosen and paid.
//
// Angles are the disc's own accumulated angle in degrees about the view axis, any real number: turns
// beyond 360 and negative angles (an angle read back from the engine lies in (-180, 180]) are folded
// into [0, 360) by a floor modulo first. A disc of n cells has cells of 360 / n degrees (integer
// division); cell c is under the pointer from just above c * step - 1 up to c * step + step - 1 degrees,
// shifted by the disc's pointer offset in cells.
#include <cstdint>

struct WheelGeometry {
    int cellCount = 18;     // cells on the disc
    int pointerOffset = 0;  // cell under the pointer at angle 0
    int Step() const { return 360 / cellCount; }
};

// The cell under the pointer: ((ceil(angle) folded into [0, 360)) / step + pointerOffset) mod cellCount.
int CellUnderPointer(const WheelGeometry& wheel, float angle);

// Cells to turn forward, 0 to cellCount - 1, from the cell now under the pointer to `cell`.
int ExtraCells(const WheelGeometry& wheel, int currentCell, int cell);

// The whole turn, in degrees, for `extraCells` cells after `baseTurns` full turns.
float TurnDegrees(const WheelGeometry& wheel, int extraCells, int baseTurns);

// The angle a disc now at `angle` stops at to show `cell` after `baseTurns` full turns.
float StopAngle(const WheelGeometry& wheel, float angle, int cell, int baseTurns);
