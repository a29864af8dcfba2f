#include "formdesign/dialogs/ControlPlacement.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdio>

#include "designs/FormDesign.h"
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

FormDesignTools::~FormDesignTools() { CancelPlacement(); }

bool FormDesignTools::Command(int id) {
  for (const NewCommand& entry : kNewCommands) {
    if (entry.command != id) continue;
    CancelPlacement();
    if (NeedsView(entry.kind) && !form_.View()) {
      if (MsgMgr* messages = Services() ? Services()->Messages() : nullptr)
        messages->Notify(IDS_NO_DATA_VIEW);
      return true;
    }
    desc_.Clear(entry.kind);
    style_.Clear();
    if (AskAttributes(entry.kind)) BeginPlacement();
    return true;
  }
  return FormDesignMode::Command(id);
}

bool FormDesignTools::AskAttributes(int16_t kind) {
  int answer = IDCANCEL;
  switch (kind) {
    case kControlEdit:
      answer = EditBoxAttributesDialog(&form_, &desc_, &style_, &form_, true).Execute();
      break;
    case kControlText:
      answer = TextBoxAttributesDialog(&form_, &desc_, &style_, &form_, true).Execute();
      break;
    case kControlScrollRegion:
      answer = ScrollRegionAttributesDialog(&form_, &desc_, &style_, &form_, true).Execute();
      break;
    case kControlCombo:
      answer = ComboBoxAttributesDialog(&form_, &desc_, &style_, &form_, true).Execute();
      break;
    case kControlCheck:
      answer = CheckBoxAttributesDialog(&form_, &desc_, &style_, &form_, true).Execute();
      break;
    case kControlFrame:
      answer = FrameAttributesDialog(&form_, &desc_, &style_, &form_, true).Execute();
      break;
    case kControlButton:
      answer = ButtonAttributesDialog(&form_, &desc_, &style_).Execute();
      break;
    default:
      break;
  }
  return answer == IDOK;
}

void FormDesignTools::BeginPlacement() {
  HWND form = form_.Handle();
  if (!form) return;
  placing_ = true;
  SetCapture(form);
  RECT client;
  GetClientRect(form, &client);
  MapWindowPoints(form, nullptr, reinterpret_cast<POINT*>(&client), 2);
  ClipCursor(&client);
  POINT cursor;
  GetCursorPos(&cursor);
  if (!PtInRect(&client, cursor))
    SetCursorPos((client.left + client.right) / 2, (client.top + client.bottom) / 2);
  ::SetCursor(LoadCursorA(nullptr, IDC_CROSS));
}

void FormDesignTools::CancelPlacement() {
  if (!placing_) return;
  placing_ = false;
  if (GetCapture() == form_.Handle()) ReleaseCapture();
  ClipCursor(nullptr);
  ::SetCursor(LoadCursorA(nullptr, IDC_ARROW));
}

void FormDesignTools::PlaceNewControl(POINT point) {
  CancelPlacement();
  RECT client = {0, 0, 0, 0};
  if (form_.Handle()) GetClientRect(form_.Handle(), &client);
  if (PtInRect(&client, point)) {
    const LONG units = form_.GetBaseUnits();
    const int baseX = std::max(1, static_cast<int>(LOWORD(units)));
    const int baseY = std::max(1, static_cast<int>(HIWORD(units)));
    // Dialog units of the form, the scroll offset included.
    desc_.left = static_cast<int16_t>(MulDiv(point.x + form_.GetScrollX(), 4, baseX));
    desc_.top = static_cast<int16_t>(MulDiv(point.y + form_.GetScrollY(), 8, baseY));
    desc_.right = 0;
    desc_.bottom = 0;
    ControlDesign design;
    design.desc = desc_;
    design.style = style_;
    if (FormControl* control = form_.CreateControl(design, true, 0)) {
      form_.MarkDesignChanged();
      const std::vector<FormControl*>& controls = form_.Controls();
      auto at = std::find(controls.begin(), controls.end(), control);
      if (at != controls.end()) SelectControl(static_cast<int>(at - controls.begin()), false, true);
    }
  }
  if (form_.Handle()) SetFocus(form_.Handle());
}

void FormDesignTools::ShowPosition(POINT point) {
  AppServices* services = Services();
  DDStatusBar* bar = services ? services->StatusBar() : nullptr;
  if (!bar || !bar->Handle()) return;
  char text[40];
  std::snprintf(text, sizeof text, "x: %d  y: %d", static_cast<int>(point.x), static_cast<int>(point.y));
  bar->SetText(text, -1);
}

bool FormDesignTools::Input(owl::Message& msg) {
  if (!placing_) return FormDesignMode::Input(msg);
  switch (msg.message) {
    case WM_LBUTTONDOWN:
      PlaceNewControl(POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)});
      msg.result = 0;
      return true;
    case WM_MOUSEMOVE:
      ShowPosition(POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)});
      msg.result = 0;
      return true;
    case WM_SETCURSOR:
      ::SetCursor(LoadCursorA(nullptr, IDC_CROSS));
      msg.result = TRUE;
      return true;
    case WM_KEYDOWN:
      if (msg.wParam == VK_ESCAPE) CancelPlacement();
      msg.result = 0;
      return true;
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
  CancelPlacement();
  FormDesignMode::Leave();
}

std::unique_ptr<FormDesigner> FormDesignToolsMaker::Make(Form& form) {
  return std::make_unique<FormDesignTools>(form);
}
