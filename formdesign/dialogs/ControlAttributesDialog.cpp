/*
 * Carries a control's attributes from its descriptor and style into the dialog and back.
 * SetupWindow fills the field combo first, because the title and the display-only box depend on
 * its selection, and then lets the derived kind load its options. Ok writes the field, title and
 * title position, asks SaveOptions, and closes when that agrees. The writes go straight into desc_
 * and style_, so a caller that wants Cancel to change nothing passes copies.
 */
#include "formdesign/dialogs/ControlAttributesDialog.h"

#include <cstdio>

#include "base/Tokenizer.h"
#include "controls/fieldlists/ValueCombo.h"
#include "db/dictionary/DictRecords.h"
#include "formdesign/ColorCombo.h"
#include "formdesign/SelectFont.h"
#include "forms/controls/ControlHost.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/messages/MsgMgr.h"
#include "services/settings/SettingsStore.h"

namespace {

// Display mode of the field combo: name and description.
constexpr int kFieldComboMode = 2;
constexpr int kMaxFontPoints = 24;

constexpr uint32_t kTitleBits = 0x000F;
// Runs parallel to kTitleFlags: the same index pairs a button with its flag, so both arrays keep
// one order.
constexpr int kTitleButtons[4] = {IDC_CTL_TITLE_LEFT, IDC_CTL_TITLE_RIGHT, IDC_CTL_TITLE_ABOVE,
                                  IDC_CTL_TITLE_BELOW};
constexpr uint32_t kTitleFlags[4] = {0x0001, 0x0002, 0x0004, 0x0008};
// Own font or colours: the flag with every upper bit.
constexpr uint32_t kOwnStyleBits = 0xFFFF8000;

SettingsStore* Settings() { return Services() ? Services()->Settings() : nullptr; }

}  // namespace

int DesignSetting(int index, int fallback) {
  SettingsStore* settings = Settings();
  return settings ? settings->GetInt(index) : fallback;
}

void SetDesignSetting(int index, int value) {
  if (SettingsStore* settings = Settings()) settings->SetInt(index, value);
}

ControlAttributesDialog::ControlAttributesDialog(owl::Window* parent, int resourceId, ControlDesc* desc,
                                                 ControlStyle* style, ControlHost* host, bool newControl)
    : ControlAttributesDialog(parent, resourceId, desc, style, host, newControl, false, false) {}

ControlAttributesDialog::ControlAttributesDialog(owl::Window* parent, int resourceId, ControlDesc* desc,
                                                 ControlStyle* style, ControlHost* host, bool newControl,
                                                 bool fieldCombo, bool fontSection)
    : AppDialog(parent, resourceId),
      desc_(desc),
      style_(style),
      host_(host),
      newControl_(newControl),
      fontSection_(fontSection) {
  if (fieldCombo) fieldCombo_ = new ValueCombo(this, IDC_CTL_FIELD, kFieldComboMode);
  if (fontSection_) {
    // The role points at ownText_ and textColor_, which makes these members the place where the
    // colour choice is kept. SaveFontAndColors therefore reads textColor_ after StoreChoice.
    textRole_ = std::make_unique<ColorRole>();
    textRole_->set = &ownText_;
    textRole_->color = &textColor_;
    textRole_->solid = 1;
    textCombo_ = new ColorCombo(this, IDC_FRAME_COLOR, *textRole_);
  }
}

ControlAttributesDialog::~ControlAttributesDialog() = default;

const owl::MessageMap& ControlAttributesDialog::ClassMap() {
  static const owl::MessageMap map(&AppDialog::ClassMap(),
                                   {owl::OnChild(IDC_FRAME_FONT, &ControlAttributesDialog::ChooseFont)});
  return map;
}

void ControlAttributesDialog::SetupWindow() {
  AppDialog::SetupWindow();
  CenterOver(Parent() ? Parent()->Handle() : nullptr);
  if (fieldCombo_) FillFieldCombo();
  if (HasItem(IDC_CTL_TITLE)) {
    // One less than the width leaves room for the terminating zero in the buffer Ok reads the
    // title into.
    SendDlgItemMessageA(Handle(), IDC_CTL_TITLE, EM_LIMITTEXT, ControlDesc::kTitleWidth - 1, 0);
    // A new control is proposed the description of the preselected field as its title; an existing
    // one shows the title it has.
    if (newControl_ && fieldCombo_)
      ShowFieldDescription();
    else
      SetDlgItemTextA(Handle(), IDC_CTL_TITLE, desc_->title.c_str());
  }
  // The field is chosen while a control is new. The disabled combo keeps its selection, and Ok
  // still reads the name from it.
  if (!newControl_) LockFieldCombo();
  LoadTitlePosition();
  UpdateDisplayOnly();
  LoadOptions();
  if (fontSection_) LoadFontAndColors();
}

bool ControlAttributesDialog::AcceptsField(const std::string&, const FieldDef&) { return false; }

void ControlAttributesDialog::FillFieldCombo() {
  if (!fieldCombo_ || !host_) return;
  Tokenizer names(string(host_->GetViewFieldNames().c_str()));
  for (const char* token = names.NextToken(); token; token = names.NextToken()) {
    const std::string name = token;
    // A name the descriptor cannot hold whole would name another field.
    if (name.empty() || name.size() > ControlDesc::kFieldNameWidth - 1) continue;
    FieldDef def;
    // A result of 1 means the name was resolved. AcceptsField comes after that test because it
    // judges the definition filled in here.
    if (host_->ResolveFieldDef(name, def) != 1 || !AcceptsField(name, def)) continue;
    fieldCombo_->AddItem(name.c_str(), def.Description().c_str());
  }
  // The descriptor's field is preselected, or else the first one offered. With nothing offered
  // there is no selection, and Ok then refuses to close.
  if (fieldCombo_->SelectByName(desc_->fieldName.c_str()) < 0 && fieldCombo_->GetCount() > 0)
    fieldCombo_->SetSelIndex(0);
}

int ControlAttributesDialog::SelectedField(FieldDef& def) const {
  if (!fieldCombo_ || !host_ || fieldCombo_->GetSelIndex() < 0) return 0;
  return host_->ResolveFieldDef(fieldCombo_->GetSelectedName().CStr(), def);
}

// Replaces the text in the title box, including one typed in, each time another field is selected.
// A field that does not resolve leaves the text as it is.
void ControlAttributesDialog::ShowFieldDescription() {
  FieldDef def;
  if (SelectedField(def) == 1) SetDlgItemTextA(Handle(), IDC_CTL_TITLE, def.Description().c_str());
}

void ControlAttributesDialog::LockFieldCombo() {
  if (fieldCombo_) EnableWindow(fieldCombo_->Handle(), FALSE);
}

void ControlAttributesDialog::UpdateDisplayOnly() {
  HWND box = GetDlgItem(Handle(), IDC_CTL_DISPLAY_ONLY);
  if (!box) return;
  // A dot in the name marks a field of a linked table, as in LINK.NAME. Ok reads the box even when
  // it is disabled, so the forced check mark reaches the descriptor.
  const bool linked =
      fieldCombo_ && std::string(fieldCombo_->GetSelectedName().CStr()).find('.') != std::string::npos;
  if (linked) {
    // A field of a linked table can only be shown.
    Check(IDC_CTL_DISPLAY_ONLY, true);
    EnableWindow(box, FALSE);
  } else {
    // Back on a field of the form's own table, the box shows the descriptor's flag again, not what
    // it showed before the change.
    EnableWindow(box, TRUE);
    Check(IDC_CTL_DISPLAY_ONLY, (desc_->flags & kControlDisplayOnly) != 0);
  }
}

// Settles on one button and then walks the ids from IDC_CTL_TITLE_NONE to IDC_CTL_TITLE_BELOW, so
// these have to stay consecutive and include all title buttons.
void ControlAttributesDialog::LoadTitlePosition() {
  if (!HasItem(IDC_CTL_TITLE_NONE)) return;
  int button = IDC_CTL_TITLE_NONE;
  if (newControl_) {
    // The setting holds a button id, as SaveTitlePosition stores it, and not a title flag; 0
    // stands for no title.
    button = DesignSetting(kCtrlTitle, 1);
    if (button == 0) button = IDC_CTL_TITLE_NONE;
  } else {
    // If several title bits are set, the first in the order left, right, above, below wins.
    for (int i = 0; i < 4; ++i)
      if (desc_->flags & kTitleFlags[i]) {
        button = kTitleButtons[i];
        break;
      }
  }
  // A setting that names no button (the default 1) preselects none.
  for (int id = IDC_CTL_TITLE_NONE; id <= IDC_CTL_TITLE_BELOW; ++id) Check(id, id == button);
}

void ControlAttributesDialog::SaveTitlePosition() {
  // Without the title buttons there is nothing to read, and the title bits in the descriptor stay
  // as they are.
  if (!HasItem(IDC_CTL_TITLE_NONE)) return;
  // All four bits go first, so that the old position does not remain beside the new one; "none" is
  // stored as no bit at all.
  desc_->flags &= ~kTitleBits;
  int chosen = IDC_CTL_TITLE_NONE;
  for (int i = 0; i < 4; ++i)
    if (Checked(kTitleButtons[i])) {
      desc_->flags |= kTitleFlags[i];
      chosen = kTitleButtons[i];
    }
  if (newControl_) SetDesignSetting(kCtrlTitle, chosen);
}

void ControlAttributesDialog::Ok(owl::Message&) {
  if (fieldCombo_) {
    // Returning before Destroy keeps the dialog open, with the focus on the combo that lacks a
    // choice.
    if (fieldCombo_->GetSelIndex() < 0) {
      if (MsgMgr* messages = Services() ? Services()->Messages() : nullptr)
        messages->Notify(IDS_CONTROL_NO_FIELD);
      SetFocus(fieldCombo_->Handle());
      return;
    }
    desc_->fieldName = fieldCombo_->GetSelectedName().CStr();
  }
  if (HasItem(IDC_CTL_TITLE)) {
    char title[ControlDesc::kTitleWidth] = {};
    GetDlgItemTextA(Handle(), IDC_CTL_TITLE, title, sizeof title);
    desc_->title = title;
  }
  SaveTitlePosition();
  // When the options are refused, the field, title and position are already in the descriptor; the
  // next OK writes them again.
  if (!SaveOptions()) return;
  // A dialog without this box clears the flag, just as an unchecked box does.
  if (HasItem(IDC_CTL_DISPLAY_ONLY) && Checked(IDC_CTL_DISPLAY_ONLY))
    desc_->flags |= kControlDisplayOnly;
  else
    desc_->flags &= ~kControlDisplayOnly;
  Destroy(IDOK);
}

// Looks at the notifications that link the dialog's items to each other, and still passes each
// message on to AppDialog.
void ControlAttributesDialog::DefChildProc(owl::Message& msg) {
  if (msg.message == WM_COMMAND) {
    const int id = msg.CommandId();
    const int code = msg.NotifyCode();
    if (fieldCombo_ && id == IDC_CTL_FIELD && code == CBN_SELCHANGE) {
      UpdateDisplayOnly();
      ShowFieldDescription();
    }
    if (fontSection_ && code == BN_CLICKED && id == IDC_FRAME_FONT_DEFAULT) ShowFontDescription();
    // Checking the default box puts the form's colour back into the combo. Unchecking it leaves
    // the combo's colour alone.
    if (fontSection_ && code == BN_CLICKED && id == IDC_FRAME_COLOR_DEFAULT &&
        Checked(IDC_FRAME_COLOR_DEFAULT))
      textCombo_->SelectColor(textRole_->defaultColor, false);
    // StoreChoice returning 0 means the default colour was picked, so the check box follows the
    // combo.
    if (fontSection_ && id == IDC_FRAME_COLOR && code == CBN_SELCHANGE)
      Check(IDC_FRAME_COLOR_DEFAULT, textCombo_->StoreChoice() == 0);
  }
  AppDialog::DefChildProc(msg);
}

void ControlAttributesDialog::DefWndProc(owl::Message& msg) {
  // The focus goes to the combo just when it is enabled, which leaves out existing controls with
  // their locked field. With no field selected, the list drops down at once.
  if (msg.message == kMsgSetupDone && fieldCombo_ && fieldCombo_->Handle() &&
      IsWindowEnabled(fieldCombo_->Handle())) {
    SetFocus(fieldCombo_->Handle());
    if (fieldCombo_->GetSelIndex() < 0) SendMessageA(fieldCombo_->Handle(), CB_SHOWDROPDOWN, TRUE, 0);
    msg.result = 0;
    return;
  }
  // Windows sends the owner-draw messages of a control to its parent, so those of the field combo
  // are handed back to it here. TRUE reports them as handled.
  if (msg.message == WM_DRAWITEM || msg.message == WM_MEASUREITEM) {
    const UINT id = msg.message == WM_DRAWITEM ? reinterpret_cast<DRAWITEMSTRUCT*>(msg.lParam)->CtlID
                                               : reinterpret_cast<MEASUREITEMSTRUCT*>(msg.lParam)->CtlID;
    if (fieldCombo_ && id == IDC_CTL_FIELD) {
      if (msg.message == WM_DRAWITEM)
        fieldCombo_->DrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(msg.lParam));
      else
        fieldCombo_->MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(msg.lParam));
      msg.result = TRUE;
      return;
    }
  }
  AppDialog::DefWndProc(msg);
}

void ControlAttributesDialog::LoadFontAndColors() {
  Check(IDC_FRAME_FONT_DEFAULT, style_->ownFont == 0);
  font_ = style_->font;
  // The form's own colours for such a control are its defaults.
  HDC dc = GetDC(Handle());
  COLORREF defaultText = GetSysColor(COLOR_WINDOWTEXT);
  if (Parent() && Parent()->Handle()) {
    // The WM_CTLCOLOR messages follow each other in the order of the CTLCOLOR types, beginning
    // with the message box. CTLCOLOR_EDIT is 1 and gives WM_CTLCOLOREDIT; CTLCOLOR_STATIC is 6 and
    // gives WM_CTLCOLORSTATIC.
    const UINT message = WM_CTLCOLORMSGBOX + static_cast<UINT>(GetCtlColorType());
    SendMessageA(Parent()->Handle(), message, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(Handle()));
    // The parent answers by setting the text colour in the device context, which has to be read
    // before the context is released. Without a parent the system's window text colour stands.
    defaultText = GetTextColor(dc);
  }
  ReleaseDC(Handle(), dc);
  ownText_ = style_->ownTextColor;
  textColor_ = ownText_ ? style_->font.color : defaultText;
  textRole_->defaultColor = defaultText;
  Check(IDC_FRAME_COLOR_DEFAULT, ownText_ == 0);
  textCombo_->SelectColor(textColor_, ownText_ != 0);
  ShowFontDescription();
}

void ControlAttributesDialog::ShowFontDescription() {
  if (!fontSection_) return;
  std::string text = "default for form";
  if (!Checked(IDC_FRAME_FONT_DEFAULT)) {
    char line[64];
    // Gives a text such as "12 pt Courier Bold"; a very long face name is cut to fit the buffer.
    std::snprintf(line, sizeof line, "%d pt %s", font_.points, font_.face.c_str());
    text = line;
    if (font_.flags & kFontBold) text += " Bold";
    if (font_.flags & kFontItalic) text += " Italic";
  }
  SetDlgItemTextA(Handle(), IDC_FRAME_FONT_TEXT, text.c_str());
}

void ControlAttributesDialog::ChooseFont(owl::Message& msg) {
  if (msg.NotifyCode() != BN_CLICKED) return;
  // The font is chosen in a copy, so cancelling leaves font_ alone. Picking the same font again
  // does not uncheck the default box either.
  FontSpec chosen = font_;
  if (!SelectFont(Handle(), chosen, nullptr, kMaxFontPoints, nullptr, kSelectFontScreen)) return;
  if (chosen.IsEqual(font_)) return;
  font_ = chosen;
  Check(IDC_FRAME_FONT_DEFAULT, false);
  ShowFontDescription();
}

// Ok does not call this itself, so a dialog with the font section has to, for instance from its
// SaveOptions.
void ControlAttributesDialog::SaveFontAndColors() {
  style_->ownFont = Checked(IDC_FRAME_FONT_DEFAULT) ? 0 : 1;
  // This assignment also overwrites the colour and flags inside the font, which is why both are
  // set after it.
  if (style_->ownFont) style_->font = font_;
  const int own = textCombo_->StoreChoice();
  style_->ownTextColor = Checked(IDC_FRAME_COLOR_DEFAULT) || own == 0 ? 0 : 1;
  // The colour is stored even when it is the default; kFontColorSet and ownTextColor tell whether
  // it counts.
  style_->font.color = textColor_;
  if (style_->ownTextColor)
    style_->font.flags = static_cast<uint16_t>(style_->font.flags | kFontColorSet);
  else
    style_->font.flags = static_cast<uint16_t>(style_->font.flags & ~kFontColorSet);
  // One own attribute is enough for the descriptor to carry the style bits. The background colour
  // is not changed here but still counts.
  if (style_->ownFont || style_->ownTextColor || style_->ownBackColor)
    desc_->flags |= kOwnStyleBits;
  else
    desc_->flags &= ~kOwnStyleBits;
}
