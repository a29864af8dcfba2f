/*
 * Connects a form to its import and export processes. Run handles the template, import and export
 * commands, and the remaining methods answer the questions a running process asks about the form.
 * The pointers import_ and export_ do not own the windows. Whichever side goes first tells the
 * other: the destructor here calls ForgetForm, and a process being destroyed calls ProcessGone.
 */
#include "forms/exchange/FormExchange.h"

#include <memory>

#include "db/Database.h"
#include "db/views/DatabaseView.h"
#include "db/filters/Filter.h"
#include "forms/datawindow/DataWindowHost.h"
#include "forms/datawindow/Form.h"
#include "forms/controls/FormControl.h"
#include "platform/owl/Application.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/messages/MsgMgr.h"
#include "services/windows/TvMDIChild.h"

namespace {

// The control flag that turns off validation through table links.
constexpr uint32_t kNoLinkCheck = 0x1000;

// Null when the application's services are not there, so callers test it.
MsgMgr* Messages() { return Services() ? Services()->Messages() : nullptr; }

}  // namespace

FormExchange::~FormExchange() {
  // A process window may stay open after its run; it must not reach back.
  if (import_) import_->ForgetForm();
  if (export_) export_->ForgetForm();
}

void FormExchange::Run(int command) {
  MsgMgr* messages = Messages();
  DataWindowHost* host = FormsHost();
  if (command == CM_DX_TEMPLATE) {
    // Needs no process window, so it is open even during a run. The form hears of a change only
    // when the dialog is accepted.
    if (DxTemplateDialog(&form_, Template(), OfferedFields()).Execute() == IDOK) form_.ExchangeChanged();
    return;
  }
  // One process at a time for a form, since both share its view and its process mode.
  if (Running() || !host || !host->FormsIni()) return;
  // Only an import is refused under a filter; an export writes just the records the filter lets
  // through.
  if (command == CM_IMPORT && HasFilter()) {
    if (messages) messages->Notify(IDS_DX_FILTER_SET);
    return;
  }
  // Process windows open on the desktop's frame, the program's main window.
  owl::Application* app = owl::Application::Current();
  owl::Window* frame = app ? app->MainWindow() : nullptr;
  if (!frame) return;
  const std::string description = form_.Def().description;
  WProcess* process = nullptr;
  if (command == CM_IMPORT) {
    // Stored before MakeWindow, so that a process destroyed inside that call can still clear the
    // pointer through ProcessGone.
    import_ = new ImportProcess(frame, host->Processes(), messages, Services() ? Services()->Help() : nullptr,
                                *this, *host->FormsIni());
    process = import_;
    process->SetCaption(("Importing to " + description).c_str());
  } else {
    export_ = new ExportProcess(frame, host->Processes(), messages, Services() ? Services()->Help() : nullptr,
                                *this, *host->FormsIni());
    process = export_;
    process->SetCaption(("Exporting from " + description).c_str());
  }
  app->MakeWindow(process);
}

DatabaseView* FormExchange::View() { return form_.View(); }

DataDictionary* FormExchange::Dictionary() {
  return form_.GetDatabase() ? form_.GetDatabase()->GetDictionary() : nullptr;
}

DxTemplate& FormExchange::Template() { return form_.ExchangeTemplate(); }

std::vector<DxOfferedField> FormExchange::OfferedFields() {
  DataDictionary* dictionary = Dictionary();
  // Without a dictionary the dialogs are offered no fields.
  return dictionary ? DxOfferedFields(form_.Def().viewSpec, *dictionary) : std::vector<DxOfferedField>();
}

std::vector<DxControlField> FormExchange::ControlFields() {
  std::vector<DxControlField> fields;
  for (FormControl* control : form_.Controls()) {
    // Controls without a field carry no data and are left out. The order of the rest matters,
    // because the field map takes the first control that matches a name.
    if (!control->GetField()) continue;
    const ControlDesc& desc = control->GetDescriptor();
    // The flag is a single bit: flags of 0x1004 vouch for the value, 0x0004 do not.
    fields.push_back({desc.fieldName, control->GetField(), (desc.flags & kNoLinkCheck) != 0});
  }
  return fields;
}

// The permissions are denials, so a form with no bits set may both add and edit.
bool FormExchange::CanAdd() { return (form_.Def().permissions & kDenyAdding) == 0; }

bool FormExchange::CanEdit() { return (form_.Def().permissions & kDenyEditing) == 0; }

void FormExchange::SetProcessMode(int mode) { form_.SetProcessMode(mode); }

void FormExchange::RunFilter() { form_.Filter(); }

bool FormExchange::HasFilter() {
  DatabaseView* view = form_.View();
  // A filter object without rules counts as no filter and does not block an import.
  return view && view->GetFilter() && view->GetFilter()->GetRuleCount() > 0;
}

void FormExchange::HandToForm(bool isNew) { form_.TakeHandedRecord(isNew); }

// Goes through the form's own cancel command, so the record is dropped just as if the user had
// cancelled it.
void FormExchange::DropHandedRecord() { form_.DoRecordCommand(CM_CANCEL_RECORD, 0); }

// The window is not used; the form reports the status itself.
void FormExchange::ShowDbError(HWND, int status, int operation) { form_.ReportStatus(status, operation); }

void FormExchange::ShowRecordAt(int32_t position) { form_.ShowRecordAt(position); }

owl::Window* FormExchange::FrameWindow() { return form_.Host(); }

// Clears both pointers without asking which process called, which is enough because only one runs
// at a time.
void FormExchange::ProcessGone() {
  import_ = nullptr;
  export_ = nullptr;
}
