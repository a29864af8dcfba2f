// Dialog templates read from the program's module under Xvfb: a missing
// resource, and the base units of a template with and without its own font.
#include <windows.h>

#include <gtest/gtest.h>

#include "services/fonts/AppFont.h"
#include "services/fonts/FontSpec.h"
#include "services/dialogs/DialogResource.h"
#include "services/fonts/FontBaseUnits.h"
#include "resources/ResourceIds.h"
#include "tests/services/FormsTemplates.h"

namespace {

HINSTANCE Module() { return GetModuleHandleA(nullptr); }

TEST(DialogResourceTest, AMissingResourceGivesAnUnloadedTemplate) {
  DialogTemplate d = LoadDialogTemplate(Module(), 3999);
  EXPECT_FALSE(d.loaded);
  EXPECT_EQ(d.Count(), 0);
  EXPECT_EQ(d.GetBaseUnits(), 0);
}

TEST(DialogResourceTest, ATemplateWithoutFontHasTheSystemDialogBaseUnits) {
  DialogTemplate d = LoadDialogTemplate(Module(), IDD_TEST_PLAIN);
  ASSERT_TRUE(d.loaded);
  EXPECT_EQ(d.Count(), 2);
  EXPECT_EQ(d.GetBaseUnits(), GetDialogBaseUnits());
  EXPECT_EQ(GetFontBaseUnits(nullptr), GetDialogBaseUnits());
}

TEST(DialogResourceTest, ATemplateWithAFontHasTheBaseUnitsOfThatFontInBold) {
  DialogTemplate page = LoadDialogTemplate(Module(), IDD_OPTIONS_FAST_MENU);
  DialogTemplate extended = LoadDialogTemplate(Module(), IDD_TEST_EXTENDED);
  ASSERT_TRUE(page.loaded);
  ASSERT_TRUE(extended.loaded);
  EXPECT_EQ(page.Count(), 16);
  AppFont sansSerif("MS Sans Serif", 8, kFontBold, nullptr, 0);
  AppFont courier("Courier", 10, kFontBold, nullptr, 0);
  EXPECT_EQ(page.GetBaseUnits(), GetFontBaseUnits(sansSerif.Handle()));
  EXPECT_EQ(extended.GetBaseUnits(), GetFontBaseUnits(courier.Handle()));
  EXPECT_NE(page.GetBaseUnits(), extended.GetBaseUnits());
  // A line of the font is as high as the font's cell.
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, sansSerif.Handle());
  TEXTMETRICA metrics;
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  EXPECT_EQ(HIWORD(page.GetBaseUnits()), metrics.tmHeight);
  EXPECT_GT(LOWORD(page.GetBaseUnits()), 0);
}

}  // namespace
