#pragma once
// StackType: the shape of a platform. The number in a name is its piece count; the value is also the
// exclusive upper bound of the deadly piece indices a level may give the shape.
#include <cstdint>

enum class StackType : int32_t {
    STACK_4_FangXing = 1,
    Stack_4_feibiao = 2,
    Stack_4_huaban = 3,
    Stack_6_feibiao = 4,
    STACK_6_LiuBianXing = 5,
    STACK_12_BingHua = 6,
    STACK_12_ChiLun = 7,
    STACK_12_HuaCi = 8,
    STACK_12_HuaBan = 9,
    STACK_12_Yuan = 10,
};

constexpr int kFirstStackType = 1;
constexpr int kLastStackType = 10;
