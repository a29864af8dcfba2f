// The numeric edit's value without its window: validity, formatting with the
// suffix, the spin moves with and without a list, and the creation record.
#include "controls/numeric/NumericValue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Spins from `from` and answers the values reached until the spin fails.
std::vector<int32_t> Spin(NumericValue value, int32_t from, bool up) {
  std::vector<int32_t> reached;
  // The value is a copy, so one object can serve several spins. Steps start from the stored value,
  // which is why the start goes in first and each value reached is stored again.
  value.Store(from);
  int32_t next = 0;
  // The limit of 50 ends the loop if a step keeps succeeding, for example by answering the same
  // value again.
  while ((up ? value.StepUp(&next) : value.StepDown(&next)) && reached.size() < 50) {
    reached.push_back(next);
    value.Store(next);
  }
  return reached;
}

TEST(NumericValueTest, SpinByStepWithinTheRange) {
  // The arguments are value, step, decimals, minimum and maximum. A step goes to the next multiple
  // of the step, cut to the range: 10 goes up to 12 instead of 15, and 12 goes down to 10, not to
  // 7.
  NumericValue value(0, 5, 0, 0, 12);
  EXPECT_EQ(Spin(value, 0, true), (std::vector<int32_t>{5, 10, 12}));
  EXPECT_EQ(Spin(value, 12, false), (std::vector<int32_t>{10, 5, 0}));
  EXPECT_EQ(Spin(value, 7, true).front(), 10);
  EXPECT_EQ(Spin(value, 7, false).front(), 5);

  NumericValue negative(0, 5, 0, -20, 100);
  // Below zero the multiple has to be found by rounding down. Plain integer division gives -7 / 5
  // = -1, which leads to -5, the right answer for a step up but not for a step down.
  EXPECT_EQ(Spin(negative, -7, false).front(), -10);
  EXPECT_EQ(Spin(negative, -7, true).front(), -5);
  EXPECT_EQ(Spin(negative, -7, false).back(), -20);
}

TEST(NumericValueTest, SpinNearTheLimitsOfThirtyTwoBits) {
  NumericValue value(0, 5, 0, INT32_MIN, INT32_MAX);
  // INT32_MAX - 2 is 2147483645, itself a multiple of 5. The next multiple, 2147483650, does not
  // fit in 32 bits, so the step has to stop at the maximum without overflowing. The way down
  // mirrors it: -2147483650 lies below INT32_MIN.
  EXPECT_EQ(Spin(value, INT32_MAX - 2, true), (std::vector<int32_t>{INT32_MAX}));
  std::vector<int32_t> down = Spin(value, INT32_MIN + 2, false);
  EXPECT_EQ(down, (std::vector<int32_t>{INT32_MIN}));
}

TEST(NumericValueTest, SpinStepOfZeroIsRefused) {
  NumericValue value(3, 0, 0, 0, 12);
  int32_t next = -1;
  EXPECT_FALSE(value.StepUp(&next));
  EXPECT_FALSE(value.StepDown(&next));
  // A negative step is stored as 0, and with a step of 0 there is no next value to answer.
  NumericValue negativeStep(3, -4, 0, 0, 12);
  EXPECT_EQ(negativeStep.Step(), 0);
  EXPECT_FALSE(negativeStep.StepUp(&next));
}

TEST(NumericValueTest, SpinThroughTheList) {
  // 3 is not in the list, so a step goes to the nearest listed value on either side, 5 or 2. The
  // step of 1 plays no part while a list is set.
  NumericValue value(3, 1, 0, 0, 100);
  int32_t list[] = {1, 2, 5, 10};
  value.SetValueList(4, list);
  int32_t next = 0;
  ASSERT_TRUE(value.StepUp(&next));
  EXPECT_EQ(next, 5);
  ASSERT_TRUE(value.StepDown(&next));
  EXPECT_EQ(next, 2);
  value.Store(10);
  // The list does not wrap round: its last value has no step up and its first no step down.
  EXPECT_FALSE(value.StepUp(&next));
  value.Store(1);
  EXPECT_FALSE(value.StepDown(&next));
  // A count of 0 removes the list even though the pointer is valid.
  value.SetValueList(0, list);
  EXPECT_TRUE(value.ValueList().empty());
}

TEST(NumericValueTest, ValidityByRangeAndList) {
  NumericValue value(0, 1, 0, -5, 5);
  EXPECT_TRUE(value.IsValid(-5));
  EXPECT_TRUE(value.IsValid(5));
  EXPECT_FALSE(value.IsValid(6));
  EXPECT_FALSE(value.IsValid(-6));
  int32_t list[] = {-2, 4};
  value.SetValueList(2, list);
  EXPECT_TRUE(value.IsValid(3)) << "the list binds only with flag 0x10";
  value.SetFlags(kNumListOnly, true);
  EXPECT_FALSE(value.IsValid(3));
  EXPECT_TRUE(value.IsValid(4));
  int32_t outside[] = {9};
  value.SetValueList(1, outside);
  EXPECT_FALSE(value.IsValid(9)) << "a listed value still has to be in the range";
}

TEST(NumericValueTest, FormatWithSuffix) {
  NumericValue value(150, 1, 2, 0, 1000);
  EXPECT_EQ(value.Format(150), "1.50");
  // SetUnitSuffix also sets the show flag, and an empty suffix clears it again.
  value.SetUnitSuffix("in");
  EXPECT_TRUE(value.TestFlags(kNumShowSuffix));
  EXPECT_EQ(value.Format(150), "1.50 in");
  value.SetUnitSuffix("");
  EXPECT_FALSE(value.TestFlags(kNumShowSuffix));
  EXPECT_EQ(value.Format(150), "1.50");
  // A suffix is cut to 19 characters; the 26 letters end at "s".
  value.SetUnitSuffix("abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(value.UnitSuffix(), "abcdefghijklmnopqrs");
  value.SetFlags(kNumShowSuffix, false);
  value.CopyUnitSuffix("mm");
  EXPECT_EQ(value.Format(5), "0.05") << "copying the suffix leaves the flag alone";
  // A negative number of decimals becomes 0.
  value.SetDecimals(-3);
  EXPECT_EQ(value.Decimals(), 0);
}

TEST(NumericValueTest, FromTheCreationRecord) {
  NumericEditSpec spec;
  NumericValue plain(spec);
  EXPECT_EQ(plain.Step(), 1);
  EXPECT_EQ(plain.Max(), INT32_MAX);
  EXPECT_EQ(plain.Min(), 0);
  EXPECT_EQ(plain.Value(), 0);
  EXPECT_EQ(plain.Flags(), kNumDefaultFlags);

  // The record gives no value of its own here, so the default 0 is moved to the nearest end of the
  // range: up to 5 for 5..50, and further down to -10 for -50..-10.
  spec.min = 5;
  spec.max = 50;
  spec.unitSuffix = "pt";
  spec.values = {5, 10, 20};
  EXPECT_EQ(NumericValue(spec).Value(), 5);
  EXPECT_EQ(NumericValue(spec).Format(10), "10") << "the suffix shows only with flag 0x100";
  // Added with |= so that the default flags stay set.
  spec.flags |= kNumShowSuffix;
  EXPECT_EQ(NumericValue(spec).Format(10), "10 pt");
  EXPECT_EQ(NumericValue(spec).ValueList().size(), 3u);

  spec.min = -50;
  spec.max = -10;
  EXPECT_EQ(NumericValue(spec).Value(), -10);
  spec.min = 60;
  spec.max = 50;
  EXPECT_EQ(NumericValue(spec).Value(), 0) << "an empty range leaves 0";
}

}  // namespace
