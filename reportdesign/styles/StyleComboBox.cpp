/*
 * Fills a list with style names from the style table and selects one by name, falling back on the
 * extra entry when Fill was given one.
 */
#include "reportdesign/styles/StyleComboBox.h"

#include "base/AnsiCase.h"
#include "db/fields/Field.h"
#include "db/tables/BtrieveTable.h"
#include "platform/btrieve/BtrCall.h"
#include "reports/model/ReportManager.h"

namespace {

// The most of a NAME field that is listed.
constexpr int kListedName = 79;

}  // namespace

StyleComboBox::StyleComboBox(owl::Window* parent, int resourceId, ReportManager* reports)
    : owl::ComboBox(parent, resourceId), reports_(reports) {}

StyleComboBox::StyleComboBox(owl::Window* parent, int id, int x, int y, int w, int h, ReportManager* reports)
    : owl::ComboBox(parent, id, x, y, w, h, CBS_DROPDOWNLIST), reports_(reports) {}

void StyleComboBox::Fill(int category, int type, const char* extra) {
  ClearList();
  hasExtra_ = extra != nullptr;
  // Added first, because SelectStyle takes it to be index 0, and before the table is looked for,
  // so it is there even without one.
  if (extra) AddString(extra);
  BtrieveTable* styles = reports_ ? reports_->GetStyleTable() : nullptr;
  if (!styles) return;
  const int group = reports_->FilterStyles(category, type);
  Field* name = styles->FindField(string("NAME"));
  // Any status but 0 ends the list, the end of the table and an error alike; the filter is still
  // restored.
  for (int status = styles->Get(btr::kOpGetFirst, nullptr); name && status == 0;
       status = styles->Get(btr::kOpGetNext, nullptr)) {
    char text[kListedName + 1] = "";
    name->GetText(text, sizeof text);
    std::string listed = text;
    while (!listed.empty() && listed.back() == ' ') listed.pop_back();
    AddString(listed.c_str());
  }
  reports_->RestoreStyleFilter(group);
}

// With entries ABC and abc, a search for abc gives index 1, where a single pass ignoring case
// would stop at 0.
int StyleComboBox::IndexOf(const std::string& name) const {
  // The exact name first; the names of _STYLES differ by more than case.
  for (int i = 0; i < GetCount(); ++i)
    if (GetString(i) == name) return i;
  for (int i = 0; i < GetCount(); ++i)
    if (AnsiEqualNoCase(GetString(i), name)) return i;
  return -1;
}

void StyleComboBox::SelectStyle(const std::string& name, bool notify) {
  int found = IndexOf(name);
  if (found < 0 && hasExtra_) found = 0;
  SetSelIndex(found);
  // Selecting by program sends no CBN_SELCHANGE, so it is posted and reaches the parent after the
  // running code is done.
  if (notify && Parent() && Parent()->Handle())
    PostMessageA(Parent()->Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(Handle()), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(Handle()));
}
