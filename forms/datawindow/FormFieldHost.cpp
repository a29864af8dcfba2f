// The form as its controls' attribute dialogs see it: the fields of its
// data view and their definitions.
#include "db/Database.h"
#include "db/dictionary/DataDictionary.h"
#include "db/views/DataView.h"
#include "forms/datawindow/Form.h"

std::string Form::GetViewFieldNames() {
  if (DataView* view = GetDataView()) return view->GetFieldNames(-1).CStr();
  return def_.viewSpec.FieldList();
}

int Form::ResolveFieldDef(const std::string& name, FieldDef& def) {
  DataDictionary* dictionary = database_ ? database_->GetDictionary() : nullptr;
  if (!dictionary) return 0;
  const std::string table = GetDataView() ? GetDataView()->GetPrimaryTable().CStr() : def_.viewSpec.TableId();
  return dictionary->FindFieldPath(name.c_str(), table.c_str(), def) == 1 ? 1 : 0;
}
