/*
 * Ties a data exchange layout to a form's database view. DxBuildFieldMap picks the Field for each
 * layout entry and, for an import, finds where each primary key segment comes from. DxViewTarget
 * then uses that map to look records up by key, lock and write them, and to answer the field
 * checks. DxViewSource walks the view for an export.
 */
#include "forms/exchange/DxViewRun.h"

#include <algorithm>

#include "base/AnsiCase.h"
#include "db/views/DatabaseView.h"
#include "db/dictionary/DataDictionary.h"
#include "db/dictionary/DictRecords.h"
#include "db/fields/Field.h"
#include "platform/btrieve/BtrCall.h"
#include "resources/ResourceIds.h"

int DxBuildFieldMap(const std::vector<DxLayoutField>& layout, DatabaseView& view,
                    const std::vector<DxControlField>& controls, bool forImport, DxFieldMap& map) {
  map = DxFieldMap();
  for (const DxLayoutField& entry : layout) {
    const DxControlField* control = nullptr;
    for (const DxControlField& candidate : controls) {
      if (AnsiEqualNoCase(candidate.viewFieldName, entry.name)) {
        // The first control with the name wins, whatever its case, even if it has no field; the
        // view is then asked instead.
        control = &candidate;
        break;
      }
    }
    Field* field = control ? control->field : nullptr;
    if (!field) {
      map.onForm = false;
      field = view.FindField(string(entry.name.c_str()));
    }
    if (!field) {
      map.unknownField = entry.name;
      return IDS_DX_UNKNOWN_FIELD;
    }
    // Both lists grow together, one entry per layout field, so an index into the layout fits
    // either of them.
    map.fields.push_back(field);
    map.checked.push_back({field, control && control->field && control->vouched});
  }
  if (!forImport) return 0;

  IndexDef primary;
  if (view.GetIndexDef(0, &primary) != 0) return IDS_DX_NO_PRIMARY_KEY;
  // Each segment must be among the layout's fields. With layout "Name,Code" and a key on Code
  // alone, keyMap becomes {1}.
  for (int s = 0; s < primary.SegmentCount(); ++s) {
    int found = -1;
    for (size_t i = 0; i < map.fields.size() && found < 0; ++i) {
      if (AnsiEqualNoCase(map.fields[i]->GetFieldId(), primary.Segment(s))) found = static_cast<int>(i);
    }
    if (found < 0) return IDS_DX_NO_PRIMARY_KEY;
    map.keyMap.push_back(found);
  }
  // Tested last, so a missing key is reported before a field that is not on the form.
  return map.onForm ? 0 : IDS_DX_FIELDS_NOT_ON_FORM;
}

DxViewTarget::DxViewTarget(DatabaseView& view, DataDictionary& dictionary, const DxFieldMap& map,
                           DxFormSide& form)
    : view_(view), dictionary_(dictionary), map_(map), form_(form) {
  // Paired with the release in the destructor.
  dictionary_.HoldCodeLookups();
  for (const DxCheckedField& entry : map_.checked) {
    if (entry.field == nullptr) continue;
    Checked& checked = checked_[entry.field];
    checked.index = view_.FindFieldIndex(string(entry.field->GetFieldId().c_str()));
    // The qualified call matters: the virtual one would find the entry just made in checked_ and
    // return its initial false.
    checked.own = DxCheckSource::OwnTable(*entry.field);
  }
}

DxViewTarget::~DxViewTarget() { dictionary_.ReleaseCodeLookups(); }

void DxViewTarget::ClearRecord() { view_.ClearRecord(); }

// Copies the mapped field values into the view's key and asks for an exact match, so the line must
// be parsed into the fields first. position_ receives the place of the record found, which Unlock
// later uses.
int DxViewTarget::FindByKey() {
  view_.ClearKey();
  const int segments = std::min(view_.GetKeyFieldCount(), static_cast<int>(map_.keyMap.size()));
  for (int k = 0; k < segments; ++k) view_.GetKeyField(k)->Assign(*map_.fields[map_.keyMap[k]]);
  return view_.Get(btr::kOpGetEqual, &position_);
}

// The no-wait bias returns a status at once when another user holds the record, which lets the
// process wait between steps.
int DxViewTarget::LockFound() { return view_.Lock(btr::kBiasMultipleNoWait); }

int DxViewTarget::Insert() { return view_.Insert(&position_); }

int DxViewTarget::Update() { return view_.Update(&position_); }

void DxViewTarget::Unlock() { view_.Unlock(position_); }

int DxViewTarget::Validate(Field& field) { return field.Validate(dictionary_); }

bool DxViewTarget::LinkedRecordMissing(Field& field) {
  const auto found = checked_.find(&field);
  const int index = found != checked_.end() ? found->second.index
                                            : view_.FindFieldIndex(string(field.GetFieldId().c_str()));
  // A field the view does not know has no link to test and counts as not missing.
  return index >= 0 && view_.RefreshLookup(index, -1) == -1;
}

bool DxViewTarget::OwnTable(const Field& field) {
  const auto found = checked_.find(&field);
  return found != checked_.end() ? found->second.own : DxCheckSource::OwnTable(field);
}

int DxViewSource::First() { return view_.Get(btr::kOpGetFirst, nullptr); }

int DxViewSource::Next() { return view_.Get(btr::kOpGetNext, nullptr); }
