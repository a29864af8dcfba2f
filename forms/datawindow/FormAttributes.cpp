// The Form Attributes dialog on a form that is already a window: what the
// dialog changed of the definition takes effect at once (the tool strip,
// the caption, the search window and its button, the view, the exchange
// template), and the search window as it stands goes into the design
// when the form is stored.
#include <windows.h>

#include <memory>

#include "controls/toolstrip/ControlPad.h"
#include "db/views/DataView.h"
#include "db/views/DatabaseView.h"
#include "designs/DxTemplate.h"
#include "designs/FormDesign.h"
#include "designs/ListDesign.h"
#include "designs/StoredDesign.h"
#include "forms/datawindow/DataWindowHost.h"
#include "forms/datawindow/Form.h"
#include "forms/datawindow/ScrollForm.h"
#include "forms/lookups/FormLookups.h"
#include "services/windows/TvMDIChild.h"

bool Form::EditAttributes(bool& viewChanged) {
  viewChanged = false;
  DataWindowHost* host = FormsHost();
  if (!host || !database_) return false;
  if (!design_->exchange) design_->exchange = std::make_unique<DxTemplate>();
  const bool hadStrip = !TestOptions(kOptNoToolbar);
  auto view = std::make_unique<DataView>(&def_.viewSpec, database_);
  const bool ok = host->EditFormAttributes(this, database_, def_, view, design_->exchange.get(), viewChanged);
  // The Data button wrote the new view into the definition as soon as its
  // own dialog ended with OK, so the form takes it whatever this dialog's
  // answer: the definition and the view the form reads stay one.
  if (viewChanged) SetDataView(std::move(view));
  if (ok) {
    const bool hasStrip = !TestOptions(kOptNoToolbar);
    if (hasStrip != hadStrip) ShowToolbar();
    UpdateCaption();
    if (def_.hasSearchWindow && !lookups_->SearchWindow())
      lookups_->CreateSearchWindow(viewChanged ? nullptr : design_->searchWindow.get());
    else if (!def_.hasSearchWindow && lookups_->SearchWindow())
      lookups_->DestroySearchWindow();
  }
  if (viewChanged) ReloadView();
  if (ok || viewChanged) {
    // The strip's Search, New and Delete buttons follow the options.
    canAdd_ = CanAddRecords();
    FillToolbar(designMode_);
    designChanged_ = true;
  }
  if (!def_.dxEnabled) design_->exchange.reset();
  return ok;
}

void Form::ShowToolbar() {
  if (!toolbar_ || !toolbar_->Handle()) return;
  // In its host the strip is placed by the host's layout, which leaves it
  // out when the form has none.
  if (host_ && host_->Handle() && toolbar_->Parent() == host_) {
    RECT inner;
    GetClientRect(host_->Handle(), &inner);
    SendMessageA(host_->Handle(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(inner.right, inner.bottom));
    return;
  }
  ShowWindow(toolbar_->Handle(), TestOptions(kOptNoToolbar) ? SW_HIDE : SW_SHOWNA);
}

void Form::WriteSearchWindow() {
  if (!def_.hasSearchWindow) {
    design_->searchWindow.reset();
    return;
  }
  ScrollForm* search = lookups_ ? lookups_->SearchWindow() : nullptr;
  const DesignBody* body = search ? search->CurrentDesign() : nullptr;
  std::unique_ptr<DesignBody> copy = body ? CopyDesign(*body) : nullptr;
  // Without a window (or a copy of it) the design keeps the one it read.
  if (copy) design_->searchWindow.reset(static_cast<ListDesign*>(copy.release()));
}
