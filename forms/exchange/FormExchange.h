// A form's data exchange: its Import, Export and Data Exchange Template
// commands, and what the import and export processes ask of the form.
#pragma once

#include "forms/exchange/DxProcesses.h"

class Form;

class FormExchange : public DxProcessForm {
 public:
  explicit FormExchange(Form& form) : form_(form) {}
  ~FormExchange() override;

  // CM_IMPORT, CM_EXPORT or CM_DX_TEMPLATE.
  void Run(int command);
  // The import that is running, or null: the form hands it the records the
  // user saves or cancels, and refuses to close while it runs.
  ImportProcess* RunningImport() const {
    return import_ && import_->State() != kProcEnded ? import_ : nullptr;
  }
  // A run is going on (a process window that stays open after its end
  // no longer counts).
  bool Running() const { return RunningImport() || (export_ && export_->State() != kProcEnded); }

  DatabaseView* View() override;
  DataDictionary* Dictionary() override;
  DxTemplate& Template() override;
  std::vector<DxOfferedField> OfferedFields() override;
  std::vector<DxControlField> ControlFields() override;
  bool CanAdd() override;
  bool CanEdit() override;
  void SetProcessMode(int mode) override;
  void RunFilter() override;
  bool HasFilter() override;
  void HandToForm(bool isNew) override;
  void DropHandedRecord() override;
  void ShowDbError(HWND window, int status, int operation) override;
  void ShowRecordAt(int32_t position) override;
  owl::Window* FrameWindow() override;
  void ProcessGone() override;

 private:
  Form& form_;
  ImportProcess* import_ = nullptr;
  ExportProcess* export_ = nullptr;
};
