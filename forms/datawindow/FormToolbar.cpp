// The Form's tool strip: filling it for run or design mode, the states of
// its buttons and of the form's own push buttons, and its commands. What
// the strip holds and enables is FormToolStrip's; this file applies it to
// the ControlPad and the button windows.
#include <windows.h>

#include "controls/toolstrip/ControlPad.h"
#include "db/views/DatabaseView.h"
#include "designs/ControlDesc.h"
#include "forms/datawindow/Form.h"
#include "forms/controls/FormControl.h"
#include "forms/lookups/FormLookups.h"
#include "forms/datawindow/FormToolStrip.h"
#include "resources/ResourceIds.h"

namespace {

constexpr int kToolbarGroup = 0;

}  // namespace

// The argument, not the form's own mode, decides what the strip holds, so it can be filled for
// either mode. Without a strip nothing happens, not even to the form's push buttons.
void Form::FillToolbar(bool design) {
  if (!toolbar_) return;
  FormMenuState state = MenuState();
  state.designMode = design;
  // Layout stays off while items are removed and added, and is switched on again as the last step.
  toolbar_->SetAutoLayout(false, false);
  toolbar_->RemoveAll();
  for (const ToolStripItem& item : FormToolStripItems(state)) {
    if (item.gap) {
      toolbar_->AddSpace(item.gap, kToolbarGroup, 0);
      continue;
    }
    toolbar_->AppendItem(item.id, IDB_RECORD_PAD, item.image, item.repeat ? CPI_REPEAT : 0,
                         item.disabled ? kPadDisabled : kPadUp, kToolbarGroup);
  }
  if (design && designer_) designer_->AddAlignmentButtons(*toolbar_);
  // The strip's items were appended with their states already, so kToolbarButtonsOnly leaves them
  // alone and just the form's push buttons are set.
  UpdateToolbar(kToolbarNewAndLookup | kToolbarButtonsOnly);
  // Back from design mode the focus may already stand on a control.
  if (!design) UpdateLookupButtons(focusControl_);
  toolbar_->SetAutoLayout(true, true);
}

void Form::UpdateToolbar(int flags) {
  const ToolbarStates states = ToolbarStatesFor(MenuState(), flags);
  for (FormControl* control : controls_) {
    // A button without a window has no id to read and nothing to enable.
    if (control->GetType() != kControlButton || !control->Handle()) continue;
    HWND button = control->Handle();
    if (states.allFormButtons) {
      EnableWindow(button, TRUE);
      continue;
    }
    const int command = GetDlgCtrlID(button);
    // A button whose command is not in formButtons keeps the state it has.
    for (const MenuItemState& state : states.formButtons)
      if (state.command == command) EnableWindow(button, state.enabled ? TRUE : FALSE);
  }
  if (!toolbar_ || !states.updateStrip) return;
  for (const MenuItemState& state : states.strip)
    toolbar_->SetItemState(state.command, state.enabled ? kPadUp : kPadDisabled);
  const struct {
    int command;
    int image;
  } reportButtons[] = {{CM_NEW_PAGE, kNewPageImage}, {CM_CLOSE_REPORT, kCloseReportImage}};
  for (const auto& button : reportButtons) {
    // Looking first keeps repeated calls from adding a second copy or removing an item that is not
    // there.
    const bool present = toolbar_->FindItem(button.command) >= 0;
    if (states.reportButtons && !present)
      toolbar_->AppendItem(button.command, IDB_RECORD_PAD, button.image, 0, kPadUp, kToolbarGroup);
    else if (!states.reportButtons && present)
      toolbar_->RemoveItem(button.command, true);
  }
}

void Form::UpdateLookupButtons(const FormControl* control) {
  const bool offered = lookups_ && lookups_->LookupOffered(control);
  for (FormControl* button : controls_)
    if (button->GetType() == kControlButton && button->Handle() &&
        GetDlgCtrlID(button->Handle()) == CM_LOOKUP)
      EnableWindow(button->Handle(), offered ? TRUE : FALSE);
  if (toolbar_) toolbar_->SetItemState(CM_LOOKUP, offered ? kPadUp : kPadDisabled);
}

void Form::UseToolbar(ControlPad* strip) {
  toolbar_ = strip;
  // The new strip has not followed earlier focus changes, so its Lookup button is set from the
  // present focus.
  if (!designMode_) UpdateLookupButtons(focusControl_);
}

void Form::Filter() {
  DataWindow::Filter();
  if (toolbar_ && toolbar_->FindItem(CM_FILTER) >= 0)
    toolbar_->SetItem(CM_FILTER, CM_FILTER, filterGroup_ == -1 ? kFilterOffImage : kFilterOnImage);
}

void Form::DoToolbarCommand(int command) {
  // In design mode the designer is asked first; a command it does not take goes on to the record
  // commands.
  if (designMode_ && designer_ && designer_->Command(command)) return;
  DoRecordCommand(command, 0);
}

void Form::PadNotify(owl::Message& msg) {
  // lParam holds the command in its low word and the notification code in its high word; codes
  // other than a click are dropped.
  if (HIWORD(msg.lParam) == kPadCodeClick) DoToolbarCommand(LOWORD(msg.lParam));
  msg.result = 0;
}
