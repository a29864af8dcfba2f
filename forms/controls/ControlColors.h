// The colours a form gives its child windows when they ask how to paint
// (the control-colour messages): text colour, background and brush, by the
// kind of window asking and the form's colour settings. The window sets
// them on the device context; this decides them.
#pragma once

#include <cstdint>

class FormDef;

// Who asks, as the control-colour messages number them.
enum CtlColorType {
  kCtlColorMsgBox = 0,
  kCtlColorEdit = 1,
  kCtlColorListBox = 2,
  kCtlColorButton = 3,
  kCtlColorDialog = 4,
  kCtlColorScrollBar = 5,
  kCtlColorStatic = 6,
};

enum ColorBrush {
  kBrush3D,        // the 3-D library's answer
  kBrushForm,      // the form background
  kBrushData,      // the background of data controls
  kBrushDataNear,  // the data background in its nearest solid colour
};

// The asking window as the form knows it: kind 0 for a window that is no
// control of the form.
struct ColorAsker {
  int16_t kind = 0;
  uint32_t flags = 0;
};

// The form's colours as its fonts and brushes hold them now.
struct FormColors {
  uint32_t titleText = 0;
  uint32_t dataText = 0;
  uint32_t systemWindow = 0;
  bool hasNearBrush = false;
};

struct ColorAnswer {
  bool setText = false;
  uint32_t text = 0;
  bool transparent = false;
  bool setBack = false;
  uint32_t back = 0;
  ColorBrush brush = kBrush3D;
};

ColorAnswer ControlColorFor(int type, const ColorAsker& asker, bool designMode, const FormDef& def,
                            const FormColors& colors);
