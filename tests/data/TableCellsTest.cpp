/*
 * Pins down how text cells of a table row become numbers, arrays and strings, and how a table file
 * is split, encrypted and decrypted. The strict reader reports a refusal with an error and leaves
 * the target as it was; the quick in-row reader is checked against it, cell by cell. The
 * expectations use start values that no cell contains, so a target written to by mistake shows up.
 */
#include "engine/tables/TableCells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tables/TableFile.h"

namespace {

using Engine::TableCells::Read;

// Surrounding spaces and a plus sign are accepted, but a whole number may not have a fraction or
// an exponent, even when its value would be whole, as in 1.0 or 1e3.
TEST(TableCellsTest, NumbersReadAsDecimalTextWithinTheirRange) {
    struct Case {
        const char* cell;
        bool reads;
        int32_t whole;  // when reads as int32
    };
    // 2147483647 is the largest int32, so the cell one above it must be refused, not wrapped to a
    // negative number.
    const std::vector<Case> ints = {
        {"12", true, 12},         {" -3 ", true, -3}, {"+7", true, 7},   {"2147483647", true, 2147483647},
        {"2147483648", false, 0}, {"1.0", false, 0},  {"5x0", false, 0}, {"", false, 0},
        {"+-1", false, 0},        {"1e3", false, 0},
    };
    for (const Case& c : ints) {
        int32_t value = -99;
        Engine::Result<> read = Read(c.cell, value);
        EXPECT_EQ(read.ok, c.reads) << c.cell;
        // After a refusal the target must still be -99.
        EXPECT_EQ(value, c.reads ? c.whole : -99) << c.cell;
        if (!read) {
            // The error has to quote the cell exactly as it was given, so that the faulty text can
            // be found in a table.
            EXPECT_NE(read.error.find(std::string("\"") + c.cell + "\""), std::string::npos) << read.error;
        }
    }
    struct FloatCase {
        const char* cell;
        bool reads;
        float value;
    };
    // 1e39 fits a double but not a float, while 1e400 fits neither; both are refused and do not
    // become infinity. The comparison below is exact, so 1e-3 must give the same float as the
    // literal 0.001f.
    const std::vector<FloatCase> floats = {
        {"0.25", true, 0.25f}, {" 3 ", true, 3.0f}, {"1e-3", true, 0.001f}, {"1e39", false, 0},
        {"1e400", false, 0},   {"inf", false, 0},   {"nan", false, 0},      {"0,5", false, 0},
    };
    for (const FloatCase& c : floats) {
        float value = -99;
        EXPECT_EQ(Read(c.cell, value).ok, c.reads) << c.cell;
        EXPECT_EQ(value, c.reads ? c.value : -99.0f) << c.cell;
    }
}

TEST(TableCellsTest, ArraysReadWithoutThrowingWhateverTheElements) {
    struct Case {
        const char* cell;
        bool reads;
        std::vector<int32_t> values;
        const char* said;  // part of the error when it does not read
    };
    // Positions in messages count from one: the only element of [1e400] is element 1. The cell
    // null is accepted and gives an empty array.
    const std::vector<Case> cases = {
        {"[3,5,8]", true, {3, 5, 8}, ""},
        {" [ 3 , 5 ] ", true, {3, 5}, ""},
        {"[]", true, {}, ""},
        {"[ ]", true, {}, ""},
        {"null", true, {}, ""},
        {"[1e400]", false, {}, "element 1"},
        {"[1,2147483648]", false, {}, "out of range"},
        {"[1.5]", false, {}, "not a whole number"},
        {"[1,]", false, {}, "ends with a comma"},
        {"[,1]", false, {}, "element 1"},
        {"[1 2]", false, {}, "comma is missing"},
        {"3,5", false, {}, "not an array"},
        {"[3,5", false, {}, "not an array"},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> values = {-1};
        Engine::Result<> read = Read(c.cell, values);
        EXPECT_EQ(read.ok, c.reads) << c.cell;
        // A failed read leaves the whole vector alone: [1,2147483648] has a good first element,
        // yet the old {-1} must remain.
        EXPECT_EQ(values, c.reads ? c.values : std::vector<int32_t>{-1}) << c.cell;
        // For cells that read, said is empty, and searching for an empty text always succeeds, so
        // this line only constrains failures.
        EXPECT_NE(read.error.find(c.said), std::string::npos) << c.cell << ": " << read.error;
    }

    std::vector<float> floats;
    ASSERT_TRUE(Read("[1.5, 3, -2e2]", floats));
    EXPECT_EQ(floats, (std::vector<float>{1.5f, 3.0f, -200.0f}));
    EXPECT_FALSE(Read("[1e400]", floats));
    EXPECT_FALSE(Read("[1e39]", floats));
    EXPECT_FALSE(Read("[nan]", floats));

    // Longer than the reader's stack buffer.
    std::string longCell = "[";
    // Gives 40 elements, 0 to 39, in 111 characters once the closing bracket is added.
    for (int i = 0; i < 40; ++i) longCell += (i ? "," : "") + std::to_string(i);
    std::vector<int32_t> many;
    ASSERT_TRUE(Read(longCell + "]", many));
    ASSERT_EQ(many.size(), 40u);
    EXPECT_EQ(many[39], 39);
}

// The quick in-row reader either gives exactly what Read gives, ending at the cell's tab, or hands
// the cell back (null) for Read to decide; it never accepts what Read refuses.
TEST(TableCellsTest, InRowReaderAgreesWithReadOrHandsTheCellOver) {
    using Engine::TableCells::ReadInRow;
    // Runs both readers on one cell from the same start value and returns whether the quick one
    // accepted it. The type of value chooses the overload under test.
    auto check = [](const std::string& cell, auto value) {
        SCOPED_TRACE(cell);
        // The tab and the text after it show that the quick reader stops at the end of its cell;
        // the pointer it returns must be that of the tab.
        const std::string row = cell + "\tnext";
        auto quick = value, full = value;
        const char* end = ReadInRow(row.data(), row.data() + row.size(), quick);
        const bool reads = bool(Read(cell, full));
        if (end) {
            EXPECT_TRUE(reads);
            EXPECT_EQ(end, row.data() + cell.size());
            EXPECT_EQ(quick, full);
        } else {
            EXPECT_EQ(quick, value);  // untouched
        }
        // As the last cell of its row, too.
        auto last = value;
        // Without a tab the cell ends at the end of the range. Handing over is allowed here, but a
        // value that is accepted must match the full reader's.
        if (ReadInRow(cell.data(), cell.data() + cell.size(), last)) {
            EXPECT_EQ(last, full);
        }
        return end != nullptr;
    };
    // Nine digits are still read quickly, while the ten digits of 2147483647 below are handed over
    // although they fit.
    for (const char* cell : {"12", "-3", "0", "-0", "007", "999999999"})
        EXPECT_TRUE(check(cell, int32_t{-99}));
    // Being handed over is not a refusal: Read accepts " 3", "+7" and 2147483647.
    for (const char* cell : {" 3", "+7", "1e3", "1.0", "2147483647", "2147483648", "", "-", "5x0"})
        EXPECT_FALSE(check(cell, int32_t{-99})) << cell;
    // The same kind of limit for floats: seven digits are taken here, and eight are handed over
    // below.
    for (const char* cell : {"2.49", "-0.5", "3", "1234567", "0.1234"}) EXPECT_TRUE(check(cell, -99.0f));
    for (const char* cell : {"1.", ".5", "1e-3", "12345678", "inf", "0,5"}) EXPECT_FALSE(check(cell, -99.0f));
    const std::vector<int32_t> untouched = {-1};
    for (const char* cell : {"[3,5]", "[]", "[-1,0,2]"}) EXPECT_TRUE(check(cell, untouched));
    for (const char* cell : {"null", "[ 3 ]", "[1,]", "[,1]", "[1 2]", "[3,5", "[3,5]x", "[1.5]"})
        EXPECT_FALSE(check(cell, untouched));
    EXPECT_TRUE(check("[1.5,3]", std::vector<float>{-1.0f}));
    EXPECT_TRUE(check("a b", std::string("old")));
}

// The separator is a tab, a backquote and a tab together, and n separators give n + 1 sections,
// empty ones included. The results are views into the text passed in, which must outlive them.
TEST(TableFileTest, SectionsSplitOnlyAtTabQuoteTab) {
    using Engine::TableFile::SplitSections;
    EXPECT_EQ(SplitSections("a\t`\tb\t`\t"), (std::vector<std::string_view>{"a", "b", ""}));
    EXPECT_EQ(SplitSections("\t`\tx"), (std::vector<std::string_view>{"", "x"}));
    EXPECT_EQ(SplitSections("a`b\t`c\t``\t"), (std::vector<std::string_view>{"a`b\t`c\t``\t"}));
    EXPECT_EQ(SplitSections(""), (std::vector<std::string_view>{""}));
    // The tab that closes the first separator cannot also open a second one, so the rest stays one
    // section.
    EXPECT_EQ(SplitSections("a\t`\t`\tb"), (std::vector<std::string_view>{"a", "`\tb"}));
}

TEST(TableFileTest, EncodeAndDecodeRoundTripAndSayWhatFailed) {
    const std::string key = "k3Yf0rT3sts0nly-k3Yf0rT3sts0nly!";
    // Contains a section separator and a letter outside ASCII, both of which must come back
    // unchanged.
    const std::string plain = "0\tknife\t`\t1\tZoë";
    Engine::Result<std::string> file = Engine::TableFile::Encode(key, plain);
    ASSERT_TRUE(file);
    Engine::Result<std::string> back = Engine::TableFile::Decode(key, *file);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, plain);

    Engine::Result<std::string> otherKey =
        Engine::TableFile::Decode("another key of thirty-two bytes!", *file);
    ASSERT_FALSE(otherKey);
    EXPECT_NE(otherKey.error.find("cannot be decrypted"), std::string::npos) << otherKey.error;
    // An asterisk is not in the Base64 alphabet, so decoding has to stop before any decryption.
    Engine::Result<std::string> notBase64 = Engine::TableFile::Decode(key, "*" + *file);
    ASSERT_FALSE(notBase64);
    EXPECT_NE(notBase64.error.find("is not Base64"), std::string::npos) << notBase64.error;
    EXPECT_FALSE(Engine::TableFile::Encode("short", plain));
}

}  // namespace
