/*
 * Chooses text colour, background and brush for one asking window by the message type, then by the
 * asker's kind and flags. The answer starts with nothing set and kBrush3D, and each branch fills
 * in just what it decides, so an untouched answer leaves the painting to the 3-D library.
 */
#include "forms/controls/ControlColors.h"

#include "designs/ControlDesc.h"
#include "designs/FormDef.h"

namespace {

constexpr uint32_t kUnderline = 0x0010;
constexpr uint32_t kBorder = 0x0020;

bool IsDataControl(int16_t kind) { return kind != 0 && kind != kControlFrame && kind != kControlButton; }

}  // namespace

ColorAnswer ControlColorFor(int type, const ColorAsker& asker, bool designMode, const FormDef& def,
                            const FormColors& colors) {
  ColorAnswer answer;
  switch (type) {
    case kCtlColorMsgBox:
      answer.setText = true;
      if (asker.kind == kControlEdit) {
        answer.text = colors.dataText;
        answer.setBack = true;
        answer.back = def.dataBackColor;
        answer.brush = kBrushData;
      } else {
        answer.text = colors.titleText;
        answer.brush = kBrushForm;
      }
      break;
    case kCtlColorEdit:
      // Frames, buttons and windows of kind 0 leave with the default answer.
      if (!IsDataControl(asker.kind)) break;
      answer.setText = true;
      answer.text = colors.dataText;
      answer.transparent = asker.kind != kControlText;
      // Outside design mode a field with neither underline nor border takes the form's background.
      // In design mode, or with either flag, it takes the data background, or keeps the default
      // brush when none is set.
      if (!designMode && !(asker.flags & (kUnderline | kBorder))) {
        answer.setBack = true;
        answer.back = def.formColor;
        answer.brush = kBrushForm;
      } else if (def.dataBackColorSet) {
        answer.setBack = true;
        answer.back = def.dataBackColor;
        // Only a text control gets the near solid brush, and only when the form has one.
        answer.brush = asker.kind == kControlText && colors.hasNearBrush ? kBrushDataNear : kBrushData;
      }
      break;
    case kCtlColorListBox:
      answer.setText = true;
      answer.text = colors.dataText;
      answer.setBack = true;
      if (def.dataBackColorSet) {
        answer.back = def.dataBackColor;
        answer.brush = kBrushData;
      } else {
        answer.back = colors.systemWindow;
      }
      break;
    case kCtlColorButton:
      if (asker.kind == kControlCheck) {
        answer.setText = true;
        answer.text = colors.titleText;
      }
      break;
    case kCtlColorStatic:
      answer.setText = true;
      answer.text = colors.titleText;
      answer.setBack = true;
      answer.back = def.formColorSet ? def.formColor : colors.systemWindow;
      answer.brush = kBrushForm;
      break;
    default:
      break;
  }
  return answer;
}
