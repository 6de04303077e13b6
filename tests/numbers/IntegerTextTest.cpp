// The one reader of whole numbers in text, in each of the forms its callers take.

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "numbers/IntegerText.h"

namespace {

using numbers::IntegerForm;
using numbers::integerText;
using numbers::readInteger;

// Each form accepts what the one before it does and more. A minus sign needs no flag: "-3" reads
// as -3 in all three.
constexpr IntegerForm kStrict{};                                         // the browser's store, sizes
constexpr IntegerForm kSigned{.plusSign = true};                         // the store file's values
constexpr IntegerForm kWritten{.blanksAround = true, .plusSign = true};  // labels, command lines

// One text and what each form should make of it; an empty optional means the text is refused.
struct Case {
    std::string text;
    std::optional<int32_t> strict, signedOnly, written;
};

class IntegerTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(IntegerTextTest, ReadsTheWholeTextOrNothing) {
    const Case& c = GetParam();
    // The quotes in the message make blanks and an empty text visible when a case fails.
    EXPECT_EQ(readInteger(c.text, kStrict), c.strict) << "'" << c.text << "'";
    EXPECT_EQ(readInteger(c.text, kSigned), c.signedOnly) << "'" << c.text << "'";
    EXPECT_EQ(readInteger(c.text, kWritten), c.written) << "'" << c.text << "'";
}

constexpr std::nullopt_t no = std::nullopt;

// "+3" separates kStrict from the other two, and " 3" separates kWritten. At most one sign may
// stand, directly before the digits, and leading zeros stay decimal. Both 32-bit limits are read,
// while one step past either gives nothing instead of wrapping round.
INSTANTIATE_TEST_SUITE_P(
    Forms, IntegerTextTest,
    ::testing::Values(Case{"12", 12, 12, 12}, Case{"007", 7, 7, 7}, Case{"-3", -3, -3, -3},
                      Case{"+3", no, 3, 3}, Case{" 3", no, no, 3}, Case{"3 \t\r\n", no, no, 3},
                      Case{"+-3", no, no, no}, Case{"-+3", no, no, no}, Case{"--3", no, no, no},
                      Case{"- 3", no, no, no}, Case{"+", no, no, no}, Case{"-", no, no, no},
                      Case{"", no, no, no}, Case{"   ", no, no, no}, Case{"3x", no, no, no},
                      Case{"1 2", no, no, no}, Case{"0x10", no, no, no}, Case{"1.0", no, no, no},
                      Case{"2147483647", 2147483647, 2147483647, 2147483647},
                      Case{"-2147483648", INT32_MIN, INT32_MIN, INT32_MIN}, Case{"2147483648", no, no, no},
                      Case{"-2147483649", no, no, no}, Case{"99999999999999999999", no, no, no}));

// A suite name of its own, since gtest does not let a plain TEST share a suite with a fixture's
// tests.
TEST(IntegerText, WritesWhatToStringWrites) {
    // The braces give every element the same type, which the list needs. The minimum is the hard
    // case: its magnitude is one more than the maximum, so it cannot be negated within int64_t.
    for (int64_t v : {int64_t{0}, int64_t{7}, int64_t{-7}, int64_t{10}, int64_t{-360}, int64_t{1234567890123},
                      std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()})
        EXPECT_EQ(integerText(v), std::to_string(v));
}

}  // namespace
