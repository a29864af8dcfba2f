/*
 * Turns the designer's commands into new or changed controls on the form. A new control takes two
 * steps: Command has a dialog fill desc_ and style_, and BeginPlacement then captures the mouse
 * until Input receives the click that makes PlaceNewControl create the control from those two
 * members. They must therefore stay untouched in between, and CancelPlacement ends the waiting
 * state on every way out. Editing works on copies of each selected control's data, and Quick
 * Layout fills an empty form in one go.
 */
#include "formdesign/dialogs/ControlPlacement.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdio>

#include "base/Tokenizer.h"
#include "db/Database.h"
#include "db/dictionary/DataDictionary.h"
#include "designs/FormDesign.h"
#include "formdesign/dialogs/QuickLayoutDialog.h"
#include "formdesign/dialogs/QuickLayoutPlan.h"
#include "formdesign/undo/UndoKinds.h"
#include "services/settings/SettingsStore.h"
#include "formdesign/dialogs/ButtonAttributesDialog.h"
#include "formdesign/dialogs/ControlKindDialogs.h"
#include "formdesign/dialogs/FrameAttributesDialog.h"
#include "forms/controls/FormControl.h"
#include "forms/datawindow/Form.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/messages/MsgMgr.h"
#include "services/statusbar/DDStatusBar.h"

namespace {

struct NewCommand {
  int command;
  int16_t kind;
};

// A further kind needs an entry here and a case in AskAttributes, which otherwise answers as if
// cancelled.
constexpr NewCommand kNewCommands[] = {
    {CM_NEW_EDIT_BOX, kControlEdit},
    {CM_NEW_TEXT_BOX, kControlText},
    {CM_NEW_SCROLL_REGION, kControlScrollRegion},
    {CM_NEW_COMBO_BOX, kControlCombo},
    {CM_NEW_CHECK_BOX, kControlCheck},
    {CM_NEW_FRAME, kControlFrame},
    {CM_NEW_BUTTON, kControlButton},
};

// Kinds that show a field need the form's view.
bool NeedsView(int16_t kind) {
  return kind == kControlEdit || kind == kControlText || kind == kControlCombo || kind == kControlCheck;
}

}  // namespace

FormDesignTools::FormDesignTools(Form& form) : FormDesignMode(form), form_(form) {}

// The cursor clip applies to the whole screen, so it must not outlast the tools.
FormDesignTools::~FormDesignTools() { CancelPlacement(); }

bool FormDesignTools::Command(int id) {
  if (id == CM_EDIT_CONTROL) {
    CancelPlacement();
    EditSelectedAttributes();
    return true;
  }
  if (id == CM_QUICK_LAYOUT) {
    CancelPlacement();
    QuickLayout();
    return true;
  }
  for (const NewCommand& entry : kNewCommands) {
    if (entry.command != id) continue;
    CancelPlacement();
    // Refusing still returns true: the command was handled and must not go on to the base mode.
    if (NeedsView(entry.kind) && !form_.View()) {
      if (MsgMgr* messages = Services() ? Services()->Messages() : nullptr)
        messages->Notify(IDS_NO_DATA_VIEW);
      return true;
    }
    // Both are emptied first, so nothing from the previous new control or a cancelled dialog
    // carries over.
    desc_.Clear(entry.kind);
    style_.Clear();
    if (AskAttributes(entry.kind, &desc_, &style_, true)) BeginPlacement();
    return true;
  }
  return FormDesignMode::Command(id);
}

// The form serves as parent window and as the host that resolves fields. Execute returns once the
// dialog has closed; a kind without a case leaves the answer at IDCANCEL and gives false.
bool FormDesignTools::AskAttributes(int16_t kind, ControlDesc* desc, ControlStyle* style, bool newControl) {
  int answer = IDCANCEL;
  switch (kind) {
    case kControlEdit:
      answer = EditBoxAttributesDialog(&form_, desc, style, &form_, newControl).Execute();
      break;
    case kControlText:
      answer = TextBoxAttributesDialog(&form_, desc, style, &form_, newControl).Execute();
      break;
    case kControlScrollRegion:
      answer = ScrollRegionAttributesDialog(&form_, desc, style, &form_, newControl).Execute();
      break;
    case kControlCombo:
      answer = ComboBoxAttributesDialog(&form_, desc, style, &form_, newControl).Execute();
      break;
    case kControlCheck:
      answer = CheckBoxAttributesDialog(&form_, desc, style, &form_, newControl).Execute();
      break;
    case kControlFrame:
      answer = FrameAttributesDialog(&form_, desc, style, &form_, newControl).Execute();
      break;
    case kControlButton:
      answer = ButtonAttributesDialog(&form_, desc, style).Execute();
      break;
    default:
      break;
  }
  return answer == IDOK;
}

void FormDesignTools::EditSelectedAttributes() {
  const std::vector<int> selected = Selection().Items();
  if (selected.empty()) return;
  // Recorded before the first change, while the controls are still in the state undo has to bring
  // back.
  Record(kUndoEditControl);
  bool changed = false;
  for (int index : selected) {
    const std::vector<FormControl*>& controls = form_.Controls();
    // The control list is fetched again for each index, and an index that no longer fits it is
    // skipped.
    if (index < 0 || static_cast<size_t>(index) >= controls.size()) continue;
    FormControl& control = *controls[static_cast<size_t>(index)];
    // The dialog writes into these copies, so Cancel leaves the control as it was. The loop then
    // goes on with the next selected control.
    ControlDesc desc = control.GetDescriptor();
    ControlStyle style = control.GetStyle();
    if (!AskAttributes(control.GetType(), &desc, &style, false)) continue;
    ApplyControl(index, desc, style);
    changed = true;
    if (control.GetType() == kControlFrame && control.Handle())
      InvalidateRect(control.Handle(), nullptr, TRUE);
  }
  // Every dialog cancelled: there is nothing to take back.
  if (!changed) {
    DropRecord();
    return;
  }
  form_.MarkDesignChanged();
  if (form_.Handle()) InvalidateRect(form_.Handle(), nullptr, TRUE);
}

void FormDesignTools::BeginPlacement() {
  HWND form = form_.Handle();
  if (!form) return;
  placing_ = true;
  SetCapture(form);
  RECT client;
  GetClientRect(form, &client);
  // ClipCursor and the cursor position work in screen coordinates, so the client area is converted
  // once for both.
  MapWindowPoints(form, nullptr, reinterpret_cast<POINT*>(&client), 2);
  ClipCursor(&client);
  POINT cursor;
  GetCursorPos(&cursor);
  // A cursor outside the form, for instance still over a menu, is moved to the middle of the
  // client area. Its position is read again afterwards because of this.
  if (!PtInRect(&client, cursor))
    SetCursorPos((client.left + client.right) / 2, (client.top + client.bottom) / 2);
  GetCursorPos(&cursor);
  ScreenToClient(form, &cursor);
  ShowPlacingCursor(cursor);
}

void FormDesignTools::CancelPlacement() {
  // Makes the call harmless when nothing is being placed, so callers need not check first.
  if (!placing_) return;
  placing_ = false;
  // ReleaseCapture notifies the window at once, and placing_ is already false by then. A capture
  // that belongs to another window is left alone.
  if (GetCapture() == form_.Handle()) ReleaseCapture();
  ClipCursor(nullptr);
  ::SetCursor(LoadCursorA(nullptr, IDC_ARROW));
}

void FormDesignTools::PlaceNewControl(POINT point) {
  // Placement ends with the click wherever it falls; outside the design area no control is made.
  CancelPlacement();
  const RECT area = form_.GetDesignArea();
  if (PtInRect(&area, point)) {
    const LONG units = form_.GetBaseUnits();
    // The low word is the horizontal base unit, the high word the vertical one. The minimum of 1
    // keeps MulDiv from dividing by zero.
    const int baseX = std::max(1, static_cast<int>(LOWORD(units)));
    const int baseY = std::max(1, static_cast<int>(HIWORD(units)));
    // Dialog units of the form, the scroll offset included.
    desc_.left = static_cast<int16_t>(MulDiv(point.x + form_.GetScrollX(), 4, baseX));
    // With base units 8 and 16 and no scrolling, a click at 100, 100 gives left 100 * 4 / 8 = 50
    // and top 100 * 8 / 16 = 50.
    desc_.top = static_cast<int16_t>(MulDiv(point.y + form_.GetScrollY(), 8, baseY));
    desc_.right = 0;
    desc_.bottom = 0;
    ControlDesign design;
    design.desc = desc_;
    design.style = style_;
    // Creation comes before the undo record, which needs the id of the finished control.
    if (FormControl* control = form_.CreateControl(design, true, 0)) {
      // Undo takes the new control away again.
      Record(kUndoNewControl, control->ControlId());
      form_.MarkDesignChanged();
      const std::vector<FormControl*>& controls = form_.Controls();
      // Selection goes by position in the form's list, so the new control is looked up there.
      auto at = std::find(controls.begin(), controls.end(), control);
      if (at != controls.end()) SelectControl(static_cast<int>(at - controls.begin()), false, true);
    }
  }
  if (form_.Handle()) SetFocus(form_.Handle());
}

void FormDesignTools::ShowPlacingCursor(POINT point) {
  // The cross only where a click places the control.
  const RECT area = form_.GetDesignArea();
  ::SetCursor(LoadCursorA(nullptr, PtInRect(&area, point) ? IDC_CROSS : IDC_ARROW));
}

// Shows client pixels as they come with the mouse message, not the dialog units a control is
// stored in. Without a status bar window nothing happens.
void FormDesignTools::ShowPosition(POINT point) {
  AppServices* services = Services();
  DDStatusBar* bar = services ? services->StatusBar() : nullptr;
  if (!bar || !bar->Handle()) return;
  char text[40];
  std::snprintf(text, sizeof text, "x: %d  y: %d", static_cast<int>(point.x), static_cast<int>(point.y));
  bar->SetText(text, -1);
}

void FormDesignTools::QuickLayout() {
  Database* database = form_.GetDatabase();
  DataDictionary* dictionary = database ? database->GetDictionary() : nullptr;
  // Works on a form that has no controls yet and needs the dictionary to look up the chosen
  // fields.
  if (!form_.Controls().empty() || !dictionary) return;
  const std::string table = form_.Def().viewSpec.TableId();
  string available = form_.Def().viewSpec.FieldList().c_str();
  string selected;
  if (QuickFormLayoutDialog(&form_, database, &available, &selected, table.c_str()).Execute() != IDOK) return;
  QuickLayoutSettings settings;
  settings.verticalSep = DesignSetting(kVerticalSep, 4);
  settings.leftMargin = DesignSetting(kLeftMargin, 4);
  // The setting's values match the edit box flags, so it is passed on as bits.
  settings.border = static_cast<uint32_t>(DesignSetting(kCtrlBorder, 0));
  const int baseY = std::max(1, static_cast<int>(HIWORD(form_.GetBaseUnits())));
  int y = settings.verticalSep;
  std::vector<FormControl*> made;
  std::vector<int> titleLefts;
  Tokenizer names(selected);
  for (const char* token = names.NextToken(); token; token = names.NextToken()) {
    const std::string name = token;
    FieldDef def;
    // Fields the dictionary no longer knows, or that have no text form, are left out.
    if (name.empty() || name.size() > ControlDesc::kFieldNameWidth - 1 ||
        dictionary->FindFieldPath(name.c_str(), table.c_str(), def) != 1 || !QuickLayoutOffers(def))
      continue;
    FormControl* control = form_.CreateControl(QuickLayoutControl(name, def, settings, y), true, 0);
    // A control that could not be created leaves y unchanged, so the next field takes its place
    // without a gap.
    if (!control) continue;
    made.push_back(control);
    // This rectangle's left edge goes into the shift worked out below, and its height into the top
    // of the next control.
    const RECT outer = control->GetTitleRect();
    titleLefts.push_back(outer.left);
    y = QuickLayoutNextTop(y, settings, outer.bottom - outer.top, baseY);
  }
  // The widest title starts at the margin.
  const int shift = QuickLayoutShift(titleLefts, settings);
  for (FormControl* control : made) {
    if (shift > 0 && control->Handle()) {
      RECT r;
      GetWindowRect(control->Handle(), &r);
      // SetWindowPos expects a child window's position in the client coordinates of its parent,
      // while GetWindowRect gives screen coordinates.
      MapWindowPoints(nullptr, form_.Handle(), reinterpret_cast<POINT*>(&r), 2);
      // The zero size is ignored because of SWP_NOSIZE. Redrawing waits for the InvalidateRect at
      // the end, which covers all moved controls at once.
      SetWindowPos(control->Handle(), nullptr, r.left + shift, r.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
      // Follows the move, so that the position stored is the shifted one.
      control->StorePosition();
      control->Reposition();
    }
  }
  if (!made.empty()) form_.MarkDesignChanged();
  if (form_.Handle()) InvalidateRect(form_.Handle(), nullptr, TRUE);
}

bool FormDesignTools::Input(owl::Message& msg) {
  // Outside a placement the ordinary design mode gets every message.
  if (!placing_) return FormDesignMode::Input(msg);
  switch (msg.message) {
    case WM_LBUTTONDOWN:
      // The signed macros matter here: a captured mouse can report negative coordinates.
      PlaceNewControl(POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)});
      msg.result = 0;
      return true;
    case WM_MOUSEMOVE: {
      const POINT point = {GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
      ShowPosition(point);
      // The form has the mouse captured, so no WM_SETCURSOR comes.
      ShowPlacingCursor(point);
      msg.result = 0;
      return true;
    }
    case WM_SETCURSOR: {
      POINT cursor;
      GetCursorPos(&cursor);
      ScreenToClient(form_.Handle(), &cursor);
      ShowPlacingCursor(cursor);
      msg.result = TRUE;
      return true;
    }
    case WM_KEYDOWN:
      // Escape gives up the placement; other keys are swallowed so that they do not act on the
      // form meanwhile.
      if (msg.wParam == VK_ESCAPE) CancelPlacement();
      msg.result = 0;
      return true;
    // Consumed, so the ordinary design mode sees no clicks while a control waits to be placed.
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
      msg.result = 0;
      return true;
    default:
      return false;
  }
}

void FormDesignTools::Leave() {
  // Capture and cursor clip are given back before the base mode leaves.
  CancelPlacement();
  FormDesignMode::Leave();
}

std::unique_ptr<FormDesigner> FormDesignToolsMaker::Make(Form& form) {
  return std::make_unique<FormDesignTools>(form);
}
