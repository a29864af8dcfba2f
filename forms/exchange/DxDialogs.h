// The data exchange dialogs: the template with its record layout and field
// length, and the options of one import or one export run. Each works on
// copies and writes back only on OK.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "forms/exchange/DxEntries.h"
#include "forms/exchange/DxSettings.h"
#include "designs/DxTemplate.h"
#include "services/dialogs/AppDialog.h"

class FileDialogs;

class DxTemplateDialog : public AppDialog {
 public:
  // `offered`: the view's fields a layout may use (DxOfferedFields).
  DxTemplateDialog(owl::Window* parent, DxTemplate& tmpl, std::vector<DxOfferedField> offered);
  void SetupWindow() override;
  void Ok(owl::Message& msg) override;
  void DefChildProc(owl::Message& msg) override;

 private:
  DxTemplate& tmpl_;
  std::vector<DxOfferedField> offered_;
  std::vector<DxLayoutEntry> entries_;
};

class DxLayoutDialog : public AppDialog {
 public:
  // `fixed`: fixed fields, so widths and the sample line matter.
  DxLayoutDialog(owl::Window* parent, std::vector<DxLayoutEntry>& entries,
                 const std::vector<DxOfferedField>& offered, bool fixed);
  ~DxLayoutDialog() override;
  void SetupWindow() override;
  void Ok(owl::Message& msg) override;
  void DefChildProc(owl::Message& msg) override;

 private:
  void AddField(bool insert);
  void EditEntry();
  void DeleteEntry();
  void Refill(int select);
  void UpdateButtons();
  void ShowSample();
  void MarkSample();
  int SelectedEntry() const;
  int SelectedField() const;

  std::vector<DxLayoutEntry>& target_;
  std::vector<DxLayoutEntry> entries_;
  const std::vector<DxOfferedField>& offered_;
  bool fixed_;
  std::string sample_;
  HFONT sampleFont_ = nullptr;
};

class FieldLengthDialog : public AppDialog {
 public:
  FieldLengthDialog(owl::Window* parent, int index, std::vector<DxLayoutEntry>& entries);
  void SetupWindow() override;
  void Ok(owl::Message& msg) override;

 private:
  int index_;
  std::vector<DxLayoutEntry>& entries_;
};

// The path filter of both run dialogs' Browse buttons.
extern const char kDxFileFilter[];

class DataImportDialog : public AppDialog {
 public:
  // `tmpl` is the form's template (null: the form has none).
  DataImportDialog(owl::Window* parent, ImportSettings& settings, DxTemplate* tmpl,
                   std::vector<DxOfferedField> offered, FileDialogs* dialogs = nullptr);
  void SetupWindow() override;
  void Ok(owl::Message& msg) override;
  void DefChildProc(owl::Message& msg) override;

 private:
  void UpdateSuspenseButtons();
  void Browse(int editId);

  ImportSettings& settings_;
  DxTemplate* tmpl_;
  std::vector<DxOfferedField> offered_;
  FileDialogs* dialogs_;
};

class DataExportDialog : public AppDialog {
 public:
  // `filter` runs the form's Filter command; `hasFilter` says whether the
  // form's view has a filter now.
  DataExportDialog(owl::Window* parent, ExportSettings& settings, DxTemplate* tmpl,
                   std::vector<DxOfferedField> offered, std::function<void()> filter,
                   std::function<bool()> hasFilter, FileDialogs* dialogs = nullptr);
  void SetupWindow() override;
  void Ok(owl::Message& msg) override;
  void DefChildProc(owl::Message& msg) override;

 private:
  void ShowFilterMark();

  ExportSettings& settings_;
  DxTemplate* tmpl_;
  std::vector<DxOfferedField> offered_;
  std::function<void()> filter_;
  std::function<bool()> hasFilter_;
  FileDialogs* dialogs_;
};
