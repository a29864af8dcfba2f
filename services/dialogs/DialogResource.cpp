/*
 * Finds, parses and measures one dialog resource: a step that fails returns a template with loaded
 * false and base units 0, while a good one gets its units from its own font, or from a null font
 * handle.
 */
#include "services/dialogs/DialogResource.h"

#include "services/fonts/AppFont.h"
#include "services/fonts/FontSpec.h"
#include "services/fonts/FontBaseUnits.h"

DialogTemplate LoadDialogTemplate(HINSTANCE module, int resourceId) {
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(resourceId), reinterpret_cast<LPCSTR>(RT_DIALOG));
  HGLOBAL data = found ? LoadResource(module, found) : nullptr;
  const void* bytes = data ? LockResource(data) : nullptr;
  if (!bytes) return DialogTemplate();
  DialogTemplate dialog(static_cast<const uint8_t*>(bytes), SizeofResource(module, found));
  if (!dialog.loaded) return dialog;
  if (dialog.HasFont()) {
    FontSpec spec;
    dialog.GetFont(spec);
    // Only the measured number is kept, so the font object may end with this block.
    AppFont font(spec, nullptr);
    dialog.SetBaseUnits(GetFontBaseUnits(font.Handle()));
  } else {
    dialog.SetBaseUnits(GetFontBaseUnits(nullptr));
  }
  return dialog;
}
