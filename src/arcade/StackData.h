#pragma once
// StackData: one generated section of a level — a run of identical platforms.
#include <vector>

#include "arcade/StackType.h"
#include "engine/render/Color.h"

struct StackData {
    int StackNumber = 0;                                 // platforms in the section
    ::StackType StackType = ::StackType::STACK_12_Yuan;  // shape; also the bound of the deadly indices
    Engine::Color StackColor;                            // colour of the normal pieces
    std::vector<int> ListIndexOfDeadlyPart;              // the same for every platform of the section
    float StackAngle = 10;                               // y rotation of the first platform, degrees
    float RotationChangeAmount = 5;                      // added per following platform, degrees
    bool IsShort = false;  // a short section (never first, never twice in a row)
};
