/*
 * Gives each kind of control its own field filter and options on top of the shared attribute
 * dialog. The base calls AcceptsField while it fills the combo, LoadOptions when the window is set
 * up and SaveOptions on OK. Fields with a text form are split between edit box and text box by
 * whether they are variable, while combo box and check box go by the field's validation. The
 * options live as bits in the descriptor's flags, and the edit box also remembers its border in
 * the settings.
 */
#include "formdesign/dialogs/ControlKindDialogs.h"

#include <vector>

#include "db/dictionary/DictRecords.h"
#include "forms/controls/ControlHost.h"
#include "resources/ResourceIds.h"
#include "services/settings/SettingsStore.h"

namespace {

// These bits have a meaning only together with the control's kind: 0x0020 is a border for the edit
// box and text box, but the style bit of scroll region and combo box.
constexpr uint32_t kEditUnderline = 0x0010;
constexpr uint32_t kEditBorder = 0x0020;
constexpr uint32_t kTextBorder = 0x0020;
constexpr uint32_t kTextScrollBar = 0x0040;
constexpr uint32_t kRegionStyle = 0x0020;
constexpr uint32_t kComboStyle = 0x0020;
constexpr uint32_t kComboDescription = 0x0200;
constexpr uint32_t kComboBoth = 0x0400;
// The values CtrlBorder takes.
constexpr int kBorderNone = 0;
// The same numbers as kEditUnderline (0x0010) and kEditBorder (0x0020), so the setting can also
// serve directly as edit box flags.
constexpr int kBorderUnderline = 16;
constexpr int kBorderBox = 32;

bool HasTextForm(const FieldDef& def) { return (def.Flags() & kFieldComparable) != 0; }
bool IsVariable(const FieldDef& def) { return (def.Flags() & kFieldVariable) != 0; }

void SetFlag(uint32_t& flags, uint32_t bit, bool on) { flags = on ? flags | bit : flags & ~bit; }

}  // namespace

EditBoxAttributesDialog::EditBoxAttributesDialog(owl::Window* parent, ControlDesc* desc, ControlStyle* style,
                                                 ControlHost* host, bool newControl)
    : ControlAttributesDialog(parent, IDD_EDIT_BOX_ATTRIBUTES, desc, style, host, newControl, true, false) {}

bool EditBoxAttributesDialog::AcceptsField(const std::string&, const FieldDef& def) {
  return HasTextForm(def) && !IsVariable(def);
}

void EditBoxAttributesDialog::LoadOptions() {
  int button = IDC_CTL_STYLE_NONE;
  if (newControl_) {
    // A new edit box starts with the border last chosen for a new one; a value other than 16 or 32
    // selects no border.
    const int border = DesignSetting(kCtrlBorder, kBorderNone);
    button = border == kBorderUnderline ? IDC_CTL_UNDERLINE : border == kBorderBox ? IDC_CTL_BORDER : button;
  } else {
    // Underline is tested first, so it wins if both bits are set. SaveOptions stores at most one
    // of them.
    button = (desc_->flags & kEditUnderline) ? IDC_CTL_UNDERLINE
             : (desc_->flags & kEditBorder)  ? IDC_CTL_BORDER
                                             : button;
  }
  for (int id : {IDC_CTL_STYLE_NONE, IDC_CTL_UNDERLINE, IDC_CTL_BORDER}) Check(id, id == button);
  Check(IDC_CTL_NO_LINK_CHECK, (desc_->flags & kControlNoLinkCheck) != 0);
}

bool EditBoxAttributesDialog::SaveOptions() {
  desc_->flags &= ~(kEditUnderline | kEditBorder);
  int border = kBorderNone;
  if (Checked(IDC_CTL_UNDERLINE)) {
    desc_->flags |= kEditUnderline;
    border = kBorderUnderline;
  } else if (Checked(IDC_CTL_BORDER)) {
    desc_->flags |= kEditBorder;
    border = kBorderBox;
  }
  // Editing an existing edit box does not change what the next new one starts with.
  if (newControl_) SetDesignSetting(kCtrlBorder, border);
  SetFlag(desc_->flags, kControlNoLinkCheck, Checked(IDC_CTL_NO_LINK_CHECK));
  return true;
}

TextBoxAttributesDialog::TextBoxAttributesDialog(owl::Window* parent, ControlDesc* desc, ControlStyle* style,
                                                 ControlHost* host, bool newControl)
    : ControlAttributesDialog(parent, IDD_TEXT_BOX_ATTRIBUTES, desc, style, host, newControl, true, false) {}

bool TextBoxAttributesDialog::AcceptsField(const std::string&, const FieldDef& def) {
  return HasTextForm(def) && IsVariable(def);
}

void TextBoxAttributesDialog::LoadOptions() {
  // A new text box starts with border and scroll bar. The bits are set before the boxes are loaded
  // from them, and SaveOptions then takes over what the user left checked.
  if (newControl_) desc_->flags |= kTextBorder | kTextScrollBar;
  Check(IDC_CTL_BORDER, (desc_->flags & kTextBorder) != 0);
  Check(IDC_CTL_SCROLL_BAR, (desc_->flags & kTextScrollBar) != 0);
}

bool TextBoxAttributesDialog::SaveOptions() {
  SetFlag(desc_->flags, kTextBorder, Checked(IDC_CTL_BORDER));
  SetFlag(desc_->flags, kTextScrollBar, Checked(IDC_CTL_SCROLL_BAR));
  return true;
}

ScrollRegionAttributesDialog::ScrollRegionAttributesDialog(owl::Window* parent, ControlDesc* desc,
                                                           ControlStyle* style, ControlHost* host,
                                                           bool newControl)
    : ControlAttributesDialog(parent, IDD_SCROLL_REGION_ATTRIBUTES, desc, style, host, newControl, false,
                              false) {}

// There is no option to ask for, so the style bit of a new region is set here and no SaveOptions
// is needed.
void ScrollRegionAttributesDialog::LoadOptions() {
  if (newControl_) desc_->flags |= kRegionStyle;
}

ComboBoxAttributesDialog::ComboBoxAttributesDialog(owl::Window* parent, ControlDesc* desc,
                                                   ControlStyle* style, ControlHost* host, bool newControl)
    : ControlAttributesDialog(parent, IDD_COMBO_BOX_ATTRIBUTES, desc, style, host, newControl, true, false) {}

bool ComboBoxAttributesDialog::AcceptsField(const std::string&, const FieldDef& def) {
  return def.Validation() == kValidateLookup;
}

void ComboBoxAttributesDialog::LoadOptions() {
  // Set for existing combo boxes as well as new ones, and left alone by SaveOptions.
  desc_->flags |= kComboStyle;
  // The description bit wins over the bit for both; with neither, the value alone is shown.
  const int button = (desc_->flags & kComboDescription) ? IDC_CTL_SHOW_DESCRIPTION
                     : (desc_->flags & kComboBoth)      ? IDC_CTL_SHOW_BOTH
                                                        : IDC_CTL_SHOW_VALUE;
  for (int id : {IDC_CTL_SHOW_VALUE, IDC_CTL_SHOW_DESCRIPTION, IDC_CTL_SHOW_BOTH}) Check(id, id == button);
}

bool ComboBoxAttributesDialog::SaveOptions() {
  // Both bits are cleared first, because showing just the value is stored as neither of them.
  desc_->flags &= ~(kComboDescription | kComboBoth);
  if (Checked(IDC_CTL_SHOW_DESCRIPTION)) desc_->flags |= kComboDescription;
  if (Checked(IDC_CTL_SHOW_BOTH)) desc_->flags |= kComboBoth;
  return true;
}

CheckBoxAttributesDialog::CheckBoxAttributesDialog(owl::Window* parent, ControlDesc* desc,
                                                   ControlStyle* style, ControlHost* host, bool newControl)
    : ControlAttributesDialog(parent, IDD_CHECK_BOX_ATTRIBUTES, desc, style, host, newControl, true, false) {}

// Besides set validation, the field needs a value list whose first entry has the code SET; that
// entry's description holds the characters of the set. "YN" is accepted, "X" only for a field that
// is not required, and "XYZ" or an empty text is refused.
bool CheckBoxAttributesDialog::AcceptsField(const std::string& name, const FieldDef& def) {
  if (def.Validation() != kValidateSet || !host_) return false;
  std::vector<ValidValue> values;
  host_->GetValidValues(name, values);
  if (values.empty() || values[0].code != "SET") return false;
  // Two characters: checked and clear; one only when the field may be empty.
  const size_t chars = values[0].description.size();
  return chars == 2 || (chars == 1 && (def.Flags() & kFieldRequired) == 0);
}
