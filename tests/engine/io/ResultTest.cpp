/*
 * Tests passing errors up through return values. Three small functions call one another through
 * TRY, which yields the value of a success or returns the failure from the calling function, so an
 * error from the lowest one reaches the top with its text unchanged.
 */
#include "engine/io/Result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Engine::Fail;
using Engine::Result;

Result<int> ParseDigit(char c) {
    if (c < '0' || c > '9') return Fail(std::string("not a digit: ") + c);
    return c - '0';
}

// A bad first character returns before the second is read. An empty string therefore fails on its
// terminator and nothing beyond it is touched.
Result<int> SumOfTwo(const char* text) {
    int a = TRY(ParseDigit(text[0]));
    int b = TRY(ParseDigit(text[1]));
    return a + b;
}

Result<> CheckSmall(const char* text) {
    // The failure crosses from Result<int> to Result<>, so TRY must carry the error over between
    // different value types.
    int sum = TRY(SumOfTwo(text));
    // For "99" the sum is 18, which gives "too large: 18", while "12" gives 3 and passes.
    if (sum > 9) return Fail("too large: " + std::to_string(sum));
    return Engine::Ok();
}

TEST(ResultTest, TryHandsOnTheFirstErrorAndYieldsValues) {
    struct Case {
        const char* text;
        bool ok;
        std::string error;
    };
    const Case cases[] = {
        {"12", true, ""},
        {"x2", false, "not a digit: x"},
        {"1y", false, "not a digit: y"},
        {"99", false, "too large: 18"},
    };
    for (const Case& c : cases) {
        Result<> result = CheckSmall(c.text);
        EXPECT_EQ(result.ok, c.ok) << c.text;
        EXPECT_EQ(result.error, c.error) << c.text;
    }
    EXPECT_EQ(SumOfTwo("34").value(), 7);
}

TEST(ResultTest, MoveOnlyValuesAndMisuse) {
    // A unique_ptr cannot be copied, so this compiles only if Result and TRY move the value out.
    auto make = []() -> Result<std::unique_ptr<int>> { return std::make_unique<int>(5); };
    auto use = [&]() -> Result<int> {
        std::unique_ptr<int> p = TRY(make());
        return *p;
    };
    EXPECT_EQ(use().value(), 5);

    Result<int> failed = Fail("broken");
    EXPECT_FALSE(failed);
    // value_or hands back the fallback on a failure, where value() throws.
    EXPECT_EQ(failed.value_or(3), 3);
    EXPECT_THROW(failed.value(), std::logic_error);  // asking a failure for its value is a bug
}

}  // namespace
