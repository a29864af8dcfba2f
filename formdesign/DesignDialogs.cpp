/*
 * Each function builds its dialog on the stack over the caller's own objects, runs it to its end
 * with Execute and reduces the result to true for IDOK and false for any other. References are
 * handed on as pointers, so the dialogs work on the caller's definition, options and view, which
 * have to stay alive for the call.
 */
#include "formdesign/DesignDialogs.h"

#include "formdesign/ColorsDialog.h"
#include "formdesign/FontsDialog.h"
#include "formdesign/dialogs/FormAttributesDialog.h"
#include "formdesign/dialogs/ListAttributesDialog.h"
#include "formdesign/dialogs/ListColumnFieldsDialog.h"

bool EditFonts(owl::Window* parent, int count, FontRole* roles, int maxPoints) {
  FontsDialog dialog(parent, count, roles, maxPoints);
  return dialog.Execute() == IDOK;
}

bool EditColors(owl::Window* parent, int count, ColorRole* roles) {
  ColorsDialog dialog(parent, count, roles);
  return dialog.Execute() == IDOK;
}

bool EditListAttributes(owl::Window* parent, FormDef& def, ListOptions& list, bool embedded) {
  ListAttributesDialog dialog(parent, &def, &list, embedded);
  return dialog.Execute() == IDOK;
}

// The address of the owning pointer is passed, not the view itself, so the dialog can put another
// view in the caller's hands.
bool EditListColumns(owl::Window* parent, Database* database, ListOptions& list,
                     std::unique_ptr<DataView>& view, uint16_t viewFlags, bool& viewChanged) {
  ListColumnFieldsDialog dialog(parent, database, &list, &view, viewFlags, &viewChanged);
  return dialog.Execute() == IDOK;
}

bool EditFormAttributes(owl::Window* parent, Database* database, FormDef& def,
                        std::unique_ptr<DataView>& view, DxTemplate* exchange, bool& viewChanged) {
  FormAttributesDialog dialog(parent, database, &def, &view, exchange, &viewChanged);
  return dialog.Execute() == IDOK;
}
