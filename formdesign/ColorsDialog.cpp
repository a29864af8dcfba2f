/*
 * Shows colour roles as rows of label, combo and palette button and hides the rows left over. The
 * control ids of each sort must be consecutive, since a row number is added to the first id, or
 * taken back out of it on a click. The clamped count bounds each use of the roles and combos.
 */
#include "formdesign/ColorsDialog.h"

#include "platform/ctl3d/Ctl3d.h"
#include "resources/ResourceIds.h"

// A null `roles` or a negative count gives no rows, and a count of 6 gives 4.
ColorsDialog::ColorsDialog(owl::Window* parent, int count, ColorRole* roles)
    : AppDialog(parent, IDD_COLORS),
      roles_(roles),
      count_(roles ? (count < 0           ? 0
                      : count > kMaxRoles ? kMaxRoles
                                          : count)
                   : 0) {
  for (int i = 0; i < count_; ++i) combos_[i] = new ColorCombo(this, IDC_COLORS_FIRST_COMBO + i, roles[i]);
}

// One entry stands here for each of the kMaxRoles rows; raising that constant needs more entries,
// or the new buttons have no handler.
const owl::MessageMap& ColorsDialog::ClassMap() {
  static const owl::MessageMap map(
      &AppDialog::ClassMap(), {
                                  owl::OnChild(IDC_COLORS_FIRST_PALETTE, &ColorsDialog::PaletteClicked),
                                  owl::OnChild(IDC_COLORS_FIRST_PALETTE + 1, &ColorsDialog::PaletteClicked),
                                  owl::OnChild(IDC_COLORS_FIRST_PALETTE + 2, &ColorsDialog::PaletteClicked),
                                  owl::OnChild(IDC_COLORS_FIRST_PALETTE + 3, &ColorsDialog::PaletteClicked),
                              });
  return map;
}

void ColorsDialog::SetupWindow() {
  AppDialog::SetupWindow();
  CenterOver(nullptr);
  Ctl3dSubclassDlgEx(Handle(), kCtl3dAll & ~kCtl3dComboBoxes);
  for (int row = 0; row < kMaxRoles; ++row) {
    if (row < count_) {
      SetDlgItemTextA(Handle(), IDC_COLORS_FIRST_LABEL + row, roles_[row].name);
      continue;
    }
    for (int id :
         {IDC_COLORS_FIRST_LABEL + row, IDC_COLORS_FIRST_COMBO + row, IDC_COLORS_FIRST_PALETTE + row})
      if (HWND control = GetDlgItem(Handle(), id)) ShowWindow(control, SW_HIDE);
  }
}

void ColorsDialog::PaletteClicked(owl::Message& msg) {
  const int row = msg.CommandId() - IDC_COLORS_FIRST_PALETTE;
  // The third button's id is the first plus 2, which picks combos_[2]. The combo selects the
  // chosen colour itself, so its answer is not needed.
  if (msg.NotifyCode() == BN_CLICKED && row >= 0 && row < count_) combos_[row]->ChooseCustomColor();
}

void ColorsDialog::Ok(owl::Message&) {
  // This must precede Destroy, because StoreChoice reads the selection from the combo's window.
  for (int row = 0; row < count_; ++row) combos_[row]->StoreChoice();
  Destroy(IDOK);
}

void ColorsDialog::DefWndProc(owl::Message& msg) {
  // Only the set-up's own choice of controls gets the 3-D look.
  if (msg.message == kCtl3dSubclassRequest) {
    // The answer goes both through the pointer, when there is one, and into the result; the
    // message then ends here without reaching AppDialog.
    if (msg.lParam) *reinterpret_cast<DWORD*>(msg.lParam) = 0;
    msg.result = 0;
    return;
  }
  AppDialog::DefWndProc(msg);
}
