/*
 * Fills and draws a drop-down list of colour swatches over one colour role, leaving to the model
 * which entry has which colour. Entries are added in the model's order, and selecting, drawing and
 * storing use the list index as the model's entry number, so the list must stay unsorted. Set-up
 * and the palette chooser both select through SelectColor.
 */
#include "formdesign/ColorCombo.h"

#include <string>

#include "formdesign/CustomColors.h"
#include "platform/ctl3d/Ctl3d.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/dialogs/AppDialog.h"
#include "services/help/HelpMessages.h"
#include "services/settings/SettingsStore.h"
#include "services/windows/WindowHelpers.h"

namespace {

// Null when there are no services or no settings store; the chooser then works without loading or
// saving custom colours.
IniFile* SettingsFile() {
  SettingsStore* settings = Services() ? Services()->Settings() : nullptr;
  return settings ? &settings->File() : nullptr;
}

}  // namespace

UINT_PTR CALLBACK COLORHOOKPROC(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_INITDIALOG) return 0;
  // Windows passes the chooser's own structure with WM_INITDIALOG, and lCustData in it carries the
  // role's name: "Text" gives the caption "Text Color".
  const auto* chooser = reinterpret_cast<const CHOOSECOLORA*>(lParam);
  if (chooser && chooser->lCustData) {
    const std::string caption = std::string(reinterpret_cast<const char*>(chooser->lCustData)) + " Color";
    SetWindowTextA(dialog, caption.c_str());
  }
  CenterWindow(nullptr, dialog);
  Ctl3dSubclassDlgEx(dialog, kCtl3dAll);
  return 0;
}

ColorCombo::ColorCombo(owl::Window* parent, int resourceId, ColorRole& role)
    : owl::ComboBox(parent, resourceId), role_(role), model_(role.defaultColor) {}

void ColorCombo::SetupWindow() {
  owl::ComboBox::SetupWindow();
  for (int entry = 0; entry < kColorEntries; ++entry) AddString(ColorComboModel::Name(entry));
  SetWindowTextA(Handle(), role_.name);
  // A role without a flag pointer opens on "Default"; a missing colour pointer counts as 0, black.
  SelectColor(role_.color ? *role_.color : 0, role_.set && *role_.set != 0);
}

void ColorCombo::SelectColor(COLORREF color, bool own) {
  // The mask drops the top byte, which would keep a colour from matching: 0x020000FF becomes
  // 0x0000FF and opens on "Red".
  SetSelIndex(model_.EntryFor(own, color & 0xFFFFFF));
  // "Custom" may already be selected with another colour, so the swatch needs repainting even when
  // the index stays the same.
  InvalidateRect(Handle(), nullptr, FALSE);
}

int ColorCombo::StoreChoice() { return model_.StoreChoice(GetSelIndex(), role_); }

int ColorCombo::ChooseCustomColor() {
  CustomColors& custom = SharedCustomColors();
  IniFile* file = SettingsFile();
  // Another combo, or another running copy, may have saved colours since.
  if (file) custom.Load(*file);
  const int selected = GetSelIndex();
  CHOOSECOLORA chooser = {};
  chooser.lStructSize = sizeof chooser;
  chooser.hwndOwner = Parent() ? Parent()->Handle() : GetParent(Handle());
  chooser.rgbResult = model_.Color(selected < 0 ? kColorEntryDefault : selected);
  chooser.lpCustColors = reinterpret_cast<COLORREF*>(custom.Colors());
  chooser.Flags = CC_RGBINIT | CC_ENABLEHOOK;
  chooser.lCustData = reinterpret_cast<LPARAM>(role_.name);
  chooser.lpfnHook = COLORHOOKPROC;
  HWND main = AppDialog::MainWindowHandle();
  if (main) SendHelpContext(main, Handle(), HELP_COLOR_CHOOSER, kHelpContextPush);
  const BOOL chosen = ChooseColorA(&chooser);
  // Popped before the test for Cancel, so that the push above is undone on both ways out.
  if (main) SendHelpContext(main, Handle(), HELP_COLOR_CHOOSER, kHelpContextPop);
  if (!chosen) return 0;
  if (file) custom.Save(*file);
  SelectColor(chooser.rgbResult, true);
  return 1;
}

void ColorCombo::DrawItem(DRAWITEMSTRUCT& item) {
  // Windows sends item -1 for an empty combo; as an unsigned number it is huge and ends here too.
  if (item.itemID >= static_cast<UINT>(kColorEntries)) return;
  HDC dc = item.hDC;
  const bool selected = item.itemState & ODS_SELECTED;
  FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const int entry = static_cast<int>(item.itemID);
  COLORREF swatch = model_.Color(entry);
  if (entry != kColorEntryDefault && role_.solid) swatch = GetNearestColor(dc, swatch);
  const int top = item.rcItem.top + 2;
  const int bottom = item.rcItem.bottom - 2;
  const int left = item.rcItem.left + 1;
  // The swatch is one and a half times as wide as high, rounded up: height 12 gives 18, height 13
  // gives 20.
  const int right = left + ((bottom - top) * 3 + 1) / 2;
  HBRUSH brush = CreateSolidBrush(swatch);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  Rectangle(dc, left, top, right, bottom);
  // The brush has to leave the device context before it can be deleted.
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  SetBkMode(dc, TRANSPARENT);
  const UINT align = SetTextAlign(dc, TA_BOTTOM | TA_LEFT);
  const char* name = ColorComboModel::Name(entry);
  TextOutA(dc, right + 2, bottom, name, lstrlenA(name));
  SetTextAlign(dc, align);
  if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_COMBOBOXEDIT)) DrawFocusRect(dc, &item.rcItem);
}
