// The import and export processes: background process windows that move
// one record per step between a form's view and a text file laid out by
// the form's data exchange template. The form answers for itself through
// DxProcessForm.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "forms/exchange/DxDialogs.h"
#include "forms/exchange/DxViewRun.h"
#include "services/process/WProcess.h"

class DataDictionary;
class DatabaseView;
class IniFile;

// What the processes need of the form they run for.
class DxProcessForm {
 public:
  // The form's process modes.
  static constexpr int kNoProcess = 0;
  static constexpr int kImporting = 2;
  static constexpr int kExporting = 3;

  virtual ~DxProcessForm() = default;
  virtual DatabaseView* View() = 0;
  virtual DataDictionary* Dictionary() = 0;
  // The form's template, made empty when it had none.
  virtual DxTemplate& Template() = 0;
  virtual std::vector<DxOfferedField> OfferedFields() = 0;
  virtual std::vector<DxControlField> ControlFields() = 0;
  virtual bool CanAdd() = 0;
  virtual bool CanEdit() = 0;
  // Sets the mode and shows it in the caption.
  virtual void SetProcessMode(int mode) = 0;
  // The form's Filter command, and whether its view has a filter now.
  virtual void RunFilter() = 0;
  virtual bool HasFilter() = 0;
  // Brings the form forward with the view's record buffer in its controls,
  // for the user to save (the form then calls ImportProcess::ResumeFromForm)
  // or cancel.
  virtual void HandToForm(bool isNew) = 0;
  // Drops a handed record the user did not save, as Cancel does.
  virtual void DropHandedRecord() = 0;
  // Shows the database's detailed message for a failed insert (operation 2)
  // or update (3), over the window.
  virtual void ShowDbError(HWND window, int status, int operation) = 0;
  // Shows the record at the position once the import is over.
  virtual void ShowRecordAt(int32_t position) = 0;
  // The form's frame window, shown again once the run ends.
  virtual owl::Window* FrameWindow() = 0;
  // The process window is going away.
  virtual void ProcessGone() = 0;
};

// The process windows outlive their runs; a form that goes away first
// tells its process with ForgetForm, and nothing reaches the form after.
class ImportProcess : public WProcess, public DxFormSide {
 public:
  ImportProcess(owl::Window* parent, ProcessList* list, MsgMgr* messages, HelpManager* help,
                DxProcessForm& form, IniFile& ini);
  ~ImportProcess() override;

  int Start() override;
  void Step() override;
  void Cleanup(int reason) override;
  void CancelButton() override;
  // The form saved the handed record with this status, or its user
  // cancelled it (saved false).
  void ResumeFromForm(bool saved, int status);
  void ForgetForm() { form_ = nullptr; }

 private:
  bool CanAdd() override { return form_ && form_->CanAdd(); }
  bool CanEdit() override { return form_ && form_->CanEdit(); }
  void Warn(int id, int length, int expected) override;
  void ShowError(int status, int operation) override;
  void HandToForm(bool isNew) override {
    if (form_) form_->HandToForm(isNew);
  }
  void Count();
  // Refuses the start with a message (0 for none) and the reason.
  int Refuse(int id, int reason, const char* argument = "");

  DxProcessForm* form_;
  IniFile& ini_;
  MsgMgr* messages_;
  ImportSettings settings_;
  DxTemplate tmpl_;
  DxFieldMap map_;
  std::unique_ptr<DxViewTarget> target_;
  std::unique_ptr<DxImportRun> run_;
  int savedIndex_ = 0;
  bool started_ = false;
};

class ExportProcess : public WProcess {
 public:
  ExportProcess(owl::Window* parent, ProcessList* list, MsgMgr* messages, HelpManager* help,
                DxProcessForm& form, IniFile& ini);
  ~ExportProcess() override;

  int Start() override;
  void Step() override;
  void Cleanup(int reason) override;
  void ForgetForm() { form_ = nullptr; }

 private:
  DxProcessForm* form_;
  IniFile& ini_;
  MsgMgr* messages_;
  ExportSettings settings_;
  DxTemplate tmpl_;
  DxFieldMap map_;
  std::unique_ptr<DxViewSource> source_;
  std::unique_ptr<DxExportRun> run_;
  bool started_ = false;
};
