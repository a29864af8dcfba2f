// The colours a form answers to its controls, by who asks and the form's
// colour settings.
#include "forms/controls/ControlColors.h"

#include <gtest/gtest.h>

#include "designs/ControlDesc.h"
#include "designs/FormDef.h"

namespace {

// The five colours all differ, so an answer built from the wrong source cannot match the expected
// one by chance.
constexpr uint32_t kTitle = 0x000080;
constexpr uint32_t kData = 0x008000;
constexpr uint32_t kWindow = 0xFFFFFF;
constexpr uint32_t kForm = 0xC0C0C0;
constexpr uint32_t kBack = 0xE0FFFF;
// Descriptor flags of one bit each. A row sets one of them or neither, never both.
constexpr uint32_t kBordered = 0x0020;
constexpr uint32_t kUnderlined = 0x0010;

// Both colours are filled in even when their flag is false. A rule that ignored the flag would
// answer kForm or kBack where the table expects kWindow, and the row would fail.
FormDef Colours(bool formSet, bool dataSet) {
  FormDef def;
  def.formColor = kForm;
  def.formColorSet = formSet;
  def.dataBackColor = kBack;
  def.dataBackColorSet = dataSet;
  return def;
}

// Each row is one question put to ControlColorFor: the kind of colour message, the asking control,
// the mode and which form colours are set. The remaining members are the expected answer.
TEST(ControlColorsTest, EachAskerGetsItsColoursAndBrush) {
  // The last member is true here, which lets the text box row expect kBrushDataNear. The test
  // after this one sets it to false.
  FormColors colors{kTitle, kData, kWindow, true};
  struct Case {
    const char* what;
    int type;
    // Control kind and flags of the asking window. A kind of 0 stands for a window that is no form
    // control.
    ColorAsker asker;
    bool design;
    bool formSet, dataSet;
    // When this is false, the text member of the row is only a filler 0 and is not compared.
    bool setText;
    uint32_t text;
    bool transparent;
    // Works like setText: back counts only when this is true. The edit box without data colour,
    // for example, expects no background colour but still a brush.
    bool setBack;
    uint32_t back;
    ColorBrush brush;
  } cases[] = {
      {"bordered edit box",
       kCtlColorEdit,
       {kControlEdit, kBordered},
       false,
       true,
       true,
       true,
       kData,
       true,
       true,
       kBack,
       kBrushData},
      {"underlined edit box",
       kCtlColorEdit,
       {kControlEdit, kUnderlined},
       false,
       true,
       true,
       true,
       kData,
       true,
       true,
       kBack,
       kBrushData},
      // Neither border nor underline: the box lies on the form.
      {"plain edit box",
       kCtlColorEdit,
       {kControlEdit, 0},
       false,
       true,
       true,
       true,
       kData,
       true,
       true,
       kForm,
       kBrushForm},
      {"plain edit box in design mode",
       kCtlColorEdit,
       {kControlEdit, 0},
       true,
       true,
       true,
       true,
       kData,
       true,
       true,
       kBack,
       kBrushData},
      {"text box, nearest colour",
       kCtlColorEdit,
       {kControlText, kBordered},
       false,
       true,
       true,
       true,
       kData,
       false,
       true,
       kBack,
       kBrushDataNear},
      {"edit box without data colour",
       kCtlColorEdit,
       {kControlEdit, kBordered},
       false,
       true,
       false,
       true,
       kData,
       true,
       false,
       0,
       kBrush3D},
      {"window that is no control",
       kCtlColorEdit,
       {0, 0},
       false,
       true,
       true,
       false,
       0,
       false,
       false,
       0,
       kBrush3D},
      {"static on a coloured form",
       kCtlColorStatic,
       {kControlFrame, 0},
       false,
       true,
       true,
       true,
       kTitle,
       false,
       true,
       kForm,
       kBrushForm},
      {"static on a plain form",
       kCtlColorStatic,
       {0, 0},
       false,
       false,
       false,
       true,
       kTitle,
       false,
       true,
       kWindow,
       kBrushForm},
      {"list box without data colour",
       kCtlColorListBox,
       {kControlCombo, 0},
       false,
       true,
       false,
       true,
       kData,
       false,
       true,
       kWindow,
       kBrush3D},
      {"list box",
       kCtlColorListBox,
       {kControlCombo, 0},
       false,
       true,
       true,
       true,
       kData,
       false,
       true,
       kBack,
       kBrushData},
      {"check box",
       kCtlColorButton,
       {kControlCheck, 0},
       false,
       true,
       true,
       true,
       kTitle,
       false,
       false,
       0,
       kBrush3D},
      {"push button",
       kCtlColorButton,
       {kControlButton, 0},
       false,
       true,
       true,
       false,
       0,
       false,
       false,
       0,
       kBrush3D},
      {"read-only edit box",
       kCtlColorMsgBox,
       {kControlEdit, 0},
       false,
       true,
       true,
       true,
       kData,
       false,
       true,
       kBack,
       kBrushData},
      {"other",
       kCtlColorMsgBox,
       {kControlFrame, 0},
       false,
       true,
       true,
       true,
       kTitle,
       false,
       false,
       0,
       kBrushForm},
      {"dialog", kCtlColorDialog, {0, 0}, false, true, true, false, 0, false, false, 0, kBrush3D},
  };
  for (const Case& c : cases) {
    // The form is built anew for each row from its two flags, so no row depends on the one before
    // it.
    ColorAnswer a = ControlColorFor(c.type, c.asker, c.design, Colours(c.formSet, c.dataSet), colors);
    EXPECT_EQ(c.setText, a.setText) << c.what;
    // A colour means something only if the answer says it is to be set, so an unset one may hold
    // any value.
    if (c.setText) {
      EXPECT_EQ(c.text, a.text) << c.what;
    }
    EXPECT_EQ(c.transparent, a.transparent) << c.what;
    EXPECT_EQ(c.setBack, a.setBack) << c.what;
    if (c.setBack) {
      EXPECT_EQ(c.back, a.back) << c.what;
    }
    // The brush is compared in every row, because even an asker that gets no colours, such as the
    // dialog, is answered with one.
    EXPECT_EQ(c.brush, a.brush) << c.what;
  }
}

// Same asker and form as the "text box, nearest colour" row. Only the last member of FormColors
// differs, and the brush changes from kBrushDataNear to kBrushData.
TEST(ControlColorsTest, ATextBoxWithoutANearestColourTakesTheDataBrush) {
  FormColors colors{kTitle, kData, kWindow, false};
  ColorAnswer a =
      ControlColorFor(kCtlColorEdit, {kControlText, kBordered}, false, Colours(true, true), colors);
  EXPECT_EQ(kBrushData, a.brush);
}

}  // namespace
