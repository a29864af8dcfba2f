// Quick Layout without windows: which fields get an edit box, where the
// boxes stand, and how far they move so that the widest title starts at
// the margin.
#include "formdesign/dialogs/QuickLayoutPlan.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "controls/scrollwindow/TabStops.h"

namespace {

FieldDef Field(const char* description, int size, int flags) {
  FieldDef def;
  def.SetDescription(description);
  def.SetSize(size);
  def.SetFlags(flags);
  return def;
}

const BaseUnits kUnits{6, 13};

// Every character of a title 5 pixels wide.
int Width(const std::string& title) { return static_cast<int>(title.size()) * 5; }

class QuickLayoutPlanTest : public ::testing::Test {
 protected:
  std::vector<ControlDesign> Plan(const std::string& names, const QuickLayoutSettings& settings) {
    auto find = [this](const std::string& name, FieldDef& def) {
      auto at = fields_.find(name);
      if (at == fields_.end()) return false;
      def = at->second;
      return true;
    };
    return PlanQuickLayout(names, find, settings, kUnits, Width);
  }

  std::map<std::string, FieldDef> fields_ = {
      {"NO", Field("Number", 6, kFieldComparable)},
      {"NAME", Field("Name of the customer", 30, kFieldComparable)},
      {"NOTES", Field("Notes", 0, kFieldComparable | kFieldVariable)},
      {"PICTURE", Field("Picture", 10, 0)},
      {"CUST.CITY", Field("City", 20, kFieldComparable)},
      {"LONG", Field("A description of thirty-two ch.", 4, kFieldComparable)},
      {"LONGER", Field("A description of thirty-two chrs", 4, kFieldComparable)},
  };
};

TEST_F(QuickLayoutPlanTest, OnlyFieldsWithAFixedTextFormGetABox) {
  const std::vector<ControlDesign> made = Plan("NO,NOTES,GONE,PICTURE,CUST.CITY,,NAME", {});
  ASSERT_EQ(3u, made.size());
  EXPECT_EQ("NO", made[0].desc.fieldName);
  EXPECT_EQ("CUST.CITY", made[1].desc.fieldName);
  EXPECT_EQ("NAME", made[2].desc.fieldName);
  for (const ControlDesign& control : made) {
    EXPECT_EQ(kControlEdit, control.desc.type);
    EXPECT_EQ(0, control.desc.right);
    EXPECT_EQ(0, control.desc.bottom);
  }
  EXPECT_EQ("Name of the customer", made[2].desc.title);
  EXPECT_TRUE(Plan("NOTES,PICTURE", {}).empty());
  EXPECT_TRUE(Plan("", {}).empty());
}

TEST_F(QuickLayoutPlanTest, TitlesKeepThirtyOneCharacters) {
  const std::vector<ControlDesign> made = Plan("LONG,LONGER", {});
  ASSERT_EQ(2u, made.size());
  EXPECT_EQ("A description of thirty-two ch.", made[0].desc.title);
  EXPECT_EQ("A description of thirty-two chr", made[1].desc.title);
}

TEST_F(QuickLayoutPlanTest, BoxesStackByTheirHeightsAndTheWidestTitleStartsAtTheMargin) {
  struct Case {
    const char* what;
    QuickLayoutSettings settings;
    int16_t tops[2];
    uint32_t flags;
  } cases[] = {
      // A plain box is a line (8 units) high.
      {"none", {4, 4, 0}, {4, 16}, 0x0001},
      // A border makes it one and a half lines.
      {"border", {4, 4, 32}, {4, 20}, 0x0021},
      // An underline adds 4 pixels below (13 pixels a line: 2 units).
      {"underline, wider gaps", {10, 4, 16}, {10, 30}, 0x0011},
  };
  for (const Case& c : cases) {
    const std::vector<ControlDesign> made = Plan("NO,NAME", c.settings);
    ASSERT_EQ(2u, made.size()) << c.what;
    EXPECT_EQ(c.tops[0], made[0].desc.top) << c.what;
    EXPECT_EQ(c.tops[1], made[1].desc.top) << c.what;
    EXPECT_EQ(c.flags, made[0].desc.flags) << c.what;
    // "Name of the customer" is 100 pixels wide and stands half a letter
    // left of its box: the boxes start 4 + 100 + 3 pixels from the left.
    EXPECT_EQ(made[0].desc.left, made[1].desc.left) << c.what;
    EXPECT_EQ(MulDivRounded(107, 4, 6), made[1].desc.left) << c.what;
  }
  // Titles that fit within the margin move nothing.
  QuickLayoutSettings wide;
  wide.leftMargin = 200;
  const std::vector<ControlDesign> made = Plan("NO", wide);
  ASSERT_EQ(1u, made.size());
  EXPECT_EQ(200, made[0].desc.left);
}

}  // namespace
