// The data exchange runs over a form's database view: which Field carries
// each layout field (a control's first, else the view's own), the import's
// key, and the view as the import target and the export source.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "forms/exchange/DxExport.h"
#include "forms/exchange/DxImport.h"

class DataDictionary;
class DatabaseView;

// A form control bound to a view field.
struct DxControlField {
  std::string viewFieldName;
  Field* field = nullptr;
  // The control turns off validation through table links.
  bool vouched = false;
};

struct DxFieldMap {
  std::vector<Field*> fields;  // one per layout field
  std::vector<DxCheckedField> checked;
  // For each segment of the primary key, the index in `fields` of its value.
  std::vector<int> keyMap;
  bool onForm = true;
  // The layout field the view lacks, when the result names one.
  std::string unknownField;
};

// Fills `map` for the layout. Answers 0, or the string number that refuses
// the run: a field the view does not have (IDS_DX_UNKNOWN_FIELD, named in
// unknownField) and, for an import, a primary key the layout lacks
// (IDS_DX_NO_PRIMARY_KEY) or a layout not wholly on the form
// (IDS_DX_FIELDS_NOT_ON_FORM).
int DxBuildFieldMap(const std::vector<DxLayoutField>& layout, DatabaseView& view,
                    const std::vector<DxControlField>& controls, bool forImport, DxFieldMap& map);

// What the import needs of the form beyond its view.
class DxFormSide {
 public:
  virtual ~DxFormSide() = default;
  virtual bool CanAdd() = 0;
  virtual bool CanEdit() = 0;
  virtual void Warn(int id, int length, int expected) = 0;
  virtual void ShowError(int status, int operation) = 0;
  virtual void HandToForm(bool isNew) = 0;
};

class DxViewTarget : public DxImportTarget, public DxCheckSource {
 public:
  // The dictionary's validation lookups are kept for the target's life:
  // every line asks the same.
  DxViewTarget(DatabaseView& view, DataDictionary& dictionary, const DxFieldMap& map, DxFormSide& form);
  ~DxViewTarget() override;
  DxViewTarget(const DxViewTarget&) = delete;
  DxViewTarget& operator=(const DxViewTarget&) = delete;

  void ClearRecord() override;
  int FindByKey() override;
  int LockFound() override;
  int Insert() override;
  int Update() override;
  void Unlock() override;
  bool CanAdd() override { return form_.CanAdd(); }
  bool CanEdit() override { return form_.CanEdit(); }
  void Warn(int id, int length, int expected) override { form_.Warn(id, length, expected); }
  void ShowError(int status, int operation) override { form_.ShowError(status, operation); }
  void HandToForm(bool isNew) override { form_.HandToForm(isNew); }

  int Validate(Field& field) override;
  bool LinkedRecordMissing(Field& field) override;
  bool OwnTable(const Field& field) override;

  // The position of the record found, inserted or updated last.
  int32_t Position() const { return position_; }

 private:
  DatabaseView& view_;
  DataDictionary& dictionary_;
  const DxFieldMap& map_;
  DxFormSide& form_;
  int32_t position_ = 0;
  // For each checked field, found once: its index in the view and whether
  // it is the primary table's. Every line asks for them.
  struct Checked {
    int index = -1;
    bool own = false;
  };
  std::unordered_map<const Field*, Checked> checked_;
};

// The view in its current order with its filter, for the export.
class DxViewSource : public DxExportSource {
 public:
  explicit DxViewSource(DatabaseView& view) : view_(view) {}
  int First() override;
  int Next() override;

 private:
  DatabaseView& view_;
};
