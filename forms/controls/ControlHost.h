// What a form control asks of the form it lives on: base units, fonts, the
// design flag, the scroll origin, focus and edit permission, the valid
// values of a field, and the fields of the view its dialogs offer. The defaults
// are what a control without a form gets.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "forms/records/ValidValues.h"

class AppFont;
struct FieldDef;
class FormControl;

class ControlHost {
 public:
  virtual ~ControlHost() = default;

  // Low word the character width, high word the line height (pixels).
  virtual LONG GetBaseUnits() { return static_cast<LONG>(GetDialogBaseUnits()); }
  virtual AppFont* GetDataFont() { return nullptr; }
  virtual AppFont* GetTitleFont() { return nullptr; }
  virtual bool IsDesignMode() { return false; }
  // A device context of the form with its origin moved to the scroll
  // position; the caller releases it on the form's window. 0 for none.
  virtual HDC GetScrolledDC() { return nullptr; }
  // Loading values must not mark the record changed.
  virtual void SuspendChangeTracking(bool) {}
  // Nonzero: editing the current record may go on.
  virtual int LockCurrentRecord() { return 1; }
  // Nonzero: the focus may move to the control.
  virtual int SetFocusControl(FormControl*) { return 1; }
  // Low word the horizontal scroll offset, high word the vertical (pixels).
  virtual LONG GetScrollOrigin() { return 0; }
  // The codes and descriptions of a lookup-validated field of the view, or
  // a set field's one pair ("SET", its characters); 1 when the field has
  // either validation, else 0 and no pairs.
  virtual int GetValidValues(const std::string&, std::vector<ValidValue>& values) {
    values.clear();
    return 0;
  }
  // The fields of the form's data view as a comma list of (qualified)
  // names; the attribute dialogs offer them.
  virtual std::string GetViewFieldNames() { return std::string(); }
  // The dictionary's definition of a view field, following the links of a
  // qualified name from the view's root table: 1 found, 0 not.
  virtual int ResolveFieldDef(const std::string&, FieldDef&) { return 0; }
};
