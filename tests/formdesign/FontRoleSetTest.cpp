/*
 * Exercises the editing of a set of font roles, in which one role may be the default that others
 * follow. The set is built over the caller's role array, changed through its setters or Apply, and
 * hands its results back only on WriteBack, so most checks read the set itself and not the
 * caller's fonts. Short role arrays are set up for each case. The last test covers the separate
 * list of point sizes that raster and scalable fonts add to.
 */
#include "formdesign/FontRoleSet.h"

#include <gtest/gtest.h>

#include "formdesign/FontSizeList.h"
#include "tests/formdesign/FontOf.h"

namespace {

// A report's roles: the default report font and two elements, the first
// following the default.
struct ReportRoles {
  FontSpec report = FontOf("Arial", 10);
  FontSpec title = FontOf("Arial", 10);
  FontSpec body = FontOf("Courier", 12);
  // The roles point at the three fonts above, so a copied ReportRoles would still refer to the
  // fonts of the one it was copied from.
  FontRole roles[3];
  ReportRoles() {
    roles[0] = {&report, "Default Report Font", 0, 1};
    roles[1] = {&title, "Title", 1, 0};
    roles[2] = {&body, "Body", 0, 0};
  }
};

TEST(FontRoleSetTest, NothingReachesTheCallerBeforeWriteBack) {
  ReportRoles r;
  FontRoleSet set(3, r.roles, 72);
  set.SetFont(0, FontOf("Times New Roman", 14));
  set.SetUseDefault(2, true);
  EXPECT_EQ("Arial", r.report.face);
  EXPECT_EQ("Courier", r.body.face);
  EXPECT_EQ(0, r.roles[2].useDefault);
  set.WriteBack();
  // Title was never set directly: it follows the default role and so receives its font. Body
  // receives it because SetUseDefault ticked it after the default had changed.
  EXPECT_EQ("Times New Roman", r.report.face);
  EXPECT_EQ("Times New Roman", r.title.face);
  EXPECT_EQ(14, r.body.points);
  EXPECT_EQ(1, r.roles[2].useDefault);
}

TEST(FontRoleSetTest, FollowersTakeTheDefaultRolesChanges) {
  ReportRoles r;
  FontRoleSet set(3, r.roles, 72);
  EXPECT_EQ(0, set.DefaultRole());
  std::vector<int> changed;
  ASSERT_EQ(kFontSizeOk, set.Apply(0, 18, true, false, 0, &changed));
  // The changed list names the edited role and its followers. Role 2 does not follow yet and is
  // left out.
  EXPECT_EQ((std::vector<int>{0, 1}), changed);
  EXPECT_EQ(18, set.Font(1).points);
  EXPECT_EQ(kFontBold, set.Font(1).flags);
  // A role that does not follow keeps its own font.
  EXPECT_EQ("Courier", set.Font(2).face);
  // Ticking copies the default's font; clearing keeps it but frees the role.
  set.SetUseDefault(2, true);
  EXPECT_EQ(18, set.Font(2).points);
  EXPECT_FALSE(set.OwnControlsEnabled(2));
  set.SetUseDefault(2, false);
  EXPECT_TRUE(set.OwnControlsEnabled(2));
  EXPECT_EQ(18, set.Font(2).points);
  set.SetFont(0, FontOf("Arial", 8));
  // Role 2 was freed before the default went to 8 points, so it stays at the 18 it copied when
  // ticked.
  EXPECT_EQ(18, set.Font(2).points);
}

TEST(FontRoleSetTest, TheDefaultRoleNeverFollowsAndOffersNoUseDefault) {
  ReportRoles r;
  // Even a caller that marks the default role as following itself gets the mark dropped when the
  // set is built.
  r.roles[0].useDefault = 1;
  FontRoleSet set(3, r.roles, 72);
  EXPECT_FALSE(set.UseDefault(0));
  EXPECT_FALSE(set.UseDefaultEnabled(0));
  EXPECT_TRUE(set.UseDefaultEnabled(1));
  set.SetUseDefault(0, true);
  EXPECT_FALSE(set.UseDefault(0));
  // Without a default role nothing follows and every control is offered.
  FontSpec a = FontOf("Arial", 10), b = FontOf("Arial", 12);
  // Titles asks to follow, but neither role is marked as the default. DefaultRole is therefore -1
  // and the role's own controls stay enabled.
  FontRole plain[2] = {{&a, "Titles", 1, 0}, {&b, "Data", 0, 0}};
  FontRoleSet none(2, plain, 24);
  EXPECT_EQ(-1, none.DefaultRole());
  EXPECT_TRUE(none.OwnControlsEnabled(0));
  EXPECT_FALSE(none.UseDefaultEnabled(1));
}

TEST(FontRoleSetTest, SizesOutsideOneToTheMaximumAreRefused) {
  FontSpec a = FontOf("Arial", 10);
  FontRole role{&a, "Titles", 0, 0};
  struct Case {
    int max;
    int points;
    int status;
  } cases[] = {
      {24, 1, kFontSizeOk},          {24, 24, kFontSizeOk},        {24, 25, kFontSizeOutOfRange},
      {24, 30, kFontSizeOutOfRange}, {24, 0, kFontSizeOutOfRange}, {24, -3, kFontSizeOutOfRange},
      {0, 500, kFontSizeOk},         {0, 0, kFontSizeOutOfRange},
  };
  // A maximum of 0 means no upper limit, so 500 passes, while 0 points is refused even then.
  // Nothing is written back, so each new set starts from the same 10 points.
  for (const Case& c : cases) {
    FontRoleSet set(1, &role, c.max);
    EXPECT_EQ(c.status, set.Apply(0, c.points, false, false, 0, nullptr)) << c.max << " " << c.points;
    // A refused size changes nothing.
    EXPECT_EQ(c.status == kFontSizeOk ? c.points : 10, set.Font(0).points);
  }
}

TEST(FontRoleSetTest, ApplyReplacesTheStyleBitsAndKeepsTheOthers) {
  FontSpec a = FontOf("Arial", 10, kFontUnderline | kFontItalic | kFontColorSet);
  FontRole role{&a, "Titles", 0, 0};
  FontRoleSet set(1, &role, 24);
  ASSERT_EQ(kFontSizeOk, set.Apply(0, 12, true, false, 0x000080, nullptr));
  // The colour-set mark is no style: losing it would turn an own colour into
  // the default one.
  EXPECT_EQ(kFontBold | kFontColorSet, set.Font(0).flags);
  EXPECT_EQ(0x000080u, set.Font(0).color);
}

TEST(FontRoleSetTest, TheRoleListShowsAtMostTwentyFourPoints) {
  FontSpec big = FontOf("Arial", 36);
  FontRole role{&big, "Heading", 0, 0};
  FontRoleSet set(1, &role, 72);
  // The limit of 24 holds for the list's display font only; the role keeps its 36 points, which
  // its maximum of 72 allows.
  EXPECT_EQ(24, set.ListFont(0).points);
  EXPECT_EQ(36, set.Font(0).points);
}

TEST(FontRoleSetTest, NoRolesMeansNothingToWrite) {
  // A null array counts as no roles even though the count passed is 3, and WriteBack must cope
  // with that.
  FontRoleSet set(3, nullptr, 24);
  EXPECT_EQ(0, set.Count());
  set.WriteBack();
}

TEST(FontSizeListTest, RasterSizesAscendUniqueAndScalableFontsEmptyTheList) {
  FontSizeList sizes;
  // (cell height - internal leading) x 72 / 96.
  sizes.AddRaster(32, 0, 96);  // 24
  sizes.AddRaster(13, 2, 96);  // 8
  // 13 x 72 / 96 is 9.75 and the list holds 9: the fraction is dropped, not rounded.
  sizes.AddRaster(16, 3, 96);  // 9
  sizes.AddRaster(13, 2, 96);  // 8 again
  EXPECT_EQ((std::vector<int32_t>{8, 9, 24}), sizes.Sizes());
  sizes.AddScalable();
  // Once a scalable font has been added, raster sizes no longer enter the list. Only Clear makes
  // it collect them again, here 16 x 72 / 96 = 12.
  sizes.AddRaster(16, 0, 96);
  EXPECT_TRUE(sizes.Sizes().empty());
  EXPECT_TRUE(sizes.Scalable());
  sizes.Clear();
  sizes.AddRaster(16, 0, 96);
  EXPECT_EQ((std::vector<int32_t>{12}), sizes.Sizes());
}

}  // namespace
