// A new form: made without a design, its set-up asks for its attributes and
// its view, then it is laid out in design mode.
#include <memory>

#include "db/views/DataView.h"
#include "db/views/DatabaseView.h"
#include "designs/DxTemplate.h"
#include "designs/FormDesign.h"
#include "forms/datawindow/DataWindowHost.h"
#include "forms/datawindow/Form.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/messages/MsgMgr.h"

namespace {

// The Data View dialog's options for a form's view.
constexpr uint16_t kFormViewOptions = 36;

std::unique_ptr<FormDesign> NewFormDesign() {
  auto design = std::make_unique<FormDesign>();
  design->def.windowStyle = WS_CHILD | WS_VISIBLE;
  return design;
}

}  // namespace

// The delegated constructor finishes before this body runs, so the flags set here are the ones
// that stand. A new design counts as changed from the start, which makes Save available before the
// first edit.
Form::Form(owl::Window* parent, Database* database, const CreateInfo& info)
    : Form(parent, database, info, NewFormDesign()) {
  newDesign_ = true;
  designChanged_ = true;
}

bool Form::SetupNewForm() {
  DataWindowHost* host = FormsHost();
  if (!host || !database_) return false;
  // The attributes dialog gets a template to edit even if the design has none; it is dropped again
  // below unless the exchange ends up enabled, also when the dialog was cancelled.
  if (!design_->exchange) design_->exchange = std::make_unique<DxTemplate>();
  auto view = std::make_unique<DataView>(&def_.viewSpec, database_);
  bool viewChanged = false;
  const bool ok = host->EditFormAttributes(this, database_, def_, view, design_->exchange.get(), viewChanged);
  if (!def_.dxEnabled) design_->exchange.reset();
  if (!ok) return false;
  // A view already changed in the attributes dialog is taken as it is. Otherwise the Data View
  // dialog runs on a copy, and cancelling it leaves the view specification unwritten.
  if (viewChanged) {
    SetDataView(std::move(view));
  } else {
    DataView copy(&def_.viewSpec, database_);
    if (!host->EditDataView(this, database_, copy, kFormViewOptions)) return false;
    copy.WriteSpec(def_.viewSpec);
    copy.SetFieldListMode(0);
    SetDataView(std::make_unique<DataView>(copy));
  }
  OpenView();
  if (view_ && view_->GetSorter())
    if (MsgMgr* messages = Services() ? Services()->Messages() : nullptr)
      messages->Notify(IDS_FORM_SORT_NOT_INDEX);
  return true;
}

// Edits a copy, so cancelling changes nothing. Once accepted, the specification and the live view
// are both replaced before the view is reloaded.
bool Form::EditDataView() {
  DataWindowHost* host = FormsHost();
  if (!host || !database_) return false;
  DataView copy(&def_.viewSpec, database_);
  if (!host->EditDataView(this, database_, copy, kFormViewOptions)) return false;
  copy.WriteSpec(def_.viewSpec);
  copy.SetFieldListMode(0);
  SetDataView(std::make_unique<DataView>(copy));
  designChanged_ = true;
  ReloadView();
  if (Handle()) SetFocus(Handle());
  return true;
}
