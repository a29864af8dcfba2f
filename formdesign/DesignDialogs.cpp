#include "formdesign/DesignDialogs.h"

#include "formdesign/ColorsDialog.h"
#include "formdesign/FontsDialog.h"

bool EditFonts(owl::Window* parent, int count, FontRole* roles, int maxPoints) {
  FontsDialog dialog(parent, count, roles, maxPoints);
  return dialog.Execute() == IDOK;
}

bool EditColors(owl::Window* parent, int count, ColorRole* roles) {
  ColorsDialog dialog(parent, count, roles);
  return dialog.Execute() == IDOK;
}
