/*
 * Builds a grid row's text from the fields' current values and moves the view back to the selected
 * record after a fetch. The row text depends on where the view stands, so the view must be on the
 * row's record when ListRowText is called.
 */
#include "forms/lists/ListRecords.h"

#include <algorithm>
#include <cstring>

#include "db/dictionary/DataDictionary.h"
#include "db/fields/Field.h"
#include "db/tables/Table.h"
#include "forms/lists/ListColumns.h"

namespace {

constexpr int kRowTextSize = 160;
constexpr int kLookupValidation = 2;
constexpr int kNoLock = 0;
constexpr int32_t kNone = -1;

}  // namespace

std::string ListRowText(const std::vector<Field*>& columns, const std::vector<bool>& descriptions,
                        DataDictionary* dictionary) {
  std::vector<std::string> values;
  values.reserve(columns.size());
  for (size_t i = 0; i < columns.size(); ++i) {
    Field* field = columns[i];
    // At least 160 bytes, more when the field's text needs it, with one for the terminator.
    std::string text(static_cast<size_t>(std::max(kRowTextSize, field->GetTextLength() + 1)), '\0');
    field->GetText(&text[0], static_cast<int>(text.size()));
    // Cut at the terminator, or the zero filling would end up in the row.
    text.resize(std::strlen(text.c_str()));
    const FieldDef& def = field->GetFieldDef();
    if (descriptions[i] && def.Validation() == kLookupValidation) {
      char description[kRowTextSize] = "";
      if (!dictionary || dictionary->LookupCode(def.TableId().c_str(), def.Id().c_str(), text.c_str(),
                                                description, sizeof description) != 0)
        description[0] = '\0';
      text = description;
    }
    values.push_back(std::move(text));
  }
  return RowTextOf(values);
}

void RepositionAfterFetch(Table* view, int32_t selected, int32_t& remembered, int32_t& position) {
  if (selected != kNone) remembered = selected;
  if (remembered == kNone || !view || position == remembered) return;
  // A failed read leaves `position` unchanged, so the next call tries again.
  if (view->GetDirect(remembered, kNoLock) == 0) position = remembered;
}
