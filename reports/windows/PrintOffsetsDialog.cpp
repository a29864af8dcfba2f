/*
 * Moves a PrintOffsets record to and from the controls: ShowOffsets writes the record out and
 * GetOffsets reads it back. Load and Clear change the record at once and then show it, while typed
 * offsets and button choices reach it only on Save or OK. The record belongs to the caller and is
 * held by reference, so a caller that wants Cancel to undo everything must pass a copy.
 */
#include "reports/windows/PrintOffsetsDialog.h"

#include <cstdio>

#include "controls/numeric/NumericEdit.h"
#include "platform/owl/Application.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/messages/MsgMgr.h"

namespace {

// Ties a radio button to the number that the record stores for it.
struct Choice {
  int button;
  int value;
};
const Choice kTray[] = {{IDC_OFFSETS_TRAY_PRINTER, 0},
                        {IDC_OFFSETS_FORCE_LEFT, 1},
                        {IDC_OFFSETS_FORCE_CENTER, 2},
                        {IDC_OFFSETS_FORCE_RIGHT, 3}};
const Choice kRotation[] = {
    {IDC_OFFSETS_ROTATION_PRINTER, 0}, {IDC_OFFSETS_RIGHT_FIRST, 90}, {IDC_OFFSETS_LEFT_FIRST, 270}};

// A stored value without an entry leaves the whole group unchecked: a landscape value of 180
// matches none of 0, 90 and 270, and CheckedChoice would then read the group back as 0.
template <size_t N>
void CheckChoice(HWND dialog, const Choice (&choices)[N], int value) {
  for (const Choice& choice : choices)
    CheckDlgButton(dialog, choice.button, choice.value == value ? BST_CHECKED : BST_UNCHECKED);
}

template <size_t N>
int CheckedChoice(HWND dialog, const Choice (&choices)[N]) {
  for (const Choice& choice : choices)
    if (IsDlgButtonChecked(dialog, choice.button) == BST_CHECKED) return choice.value;
  return 0;
}

// Offsets are whole thousandths of an inch shown with three decimals: 250 appears as 0.250, a step
// is 0.025, and the limits lie ten inches either way.
NumericEditSpec OffsetSpec() {
  NumericEditSpec spec;
  spec.step = 25;
  spec.min = -10000;
  spec.max = 10000;
  spec.decimals = 3;
  return spec;
}

MsgMgr* Messages() { return Services() ? Services()->Messages() : nullptr; }

}  // namespace

PrintOffsetsDialog::PrintOffsetsDialog(owl::Window* parent, int resourceId, PrintOffsets& offsets,
                                       IniFile* defaults)
    : AppDialog(parent, resourceId), offsets_(offsets), defaults_(defaults) {
  attr.style = WS_POPUP;
  const NumericEditSpec spec = OffsetSpec();
  x_ = new NumericEdit(this, IDC_OFFSETS_X, spec);
  y_ = new NumericEdit(this, IDC_OFFSETS_Y, spec);
}

const owl::MessageMap& PrintOffsetsDialog::ClassMap() {
  static const owl::MessageMap map(&AppDialog::ClassMap(),
                                   {
                                       owl::OnChild(IDC_OFFSETS_LOAD, &PrintOffsetsDialog::CmLoad),
                                       owl::OnChild(IDC_OFFSETS_SAVE, &PrintOffsetsDialog::CmSave),
                                       owl::OnChild(IDC_OFFSETS_CLEAR, &PrintOffsetsDialog::CmClear),
                                       owl::OnChild(IDC_OFFSETS_X, &PrintOffsetsDialog::OffsetChanged),
                                       owl::OnChild(IDC_OFFSETS_Y, &PrintOffsetsDialog::OffsetChanged),
                                   });
  return map;
}

void PrintOffsetsDialog::SetupWindow() {
  AppDialog::SetupWindow();
  CenterOver(Parent() ? Parent()->Handle() : nullptr);
  char format[256] = "";
  // The string is a printf format that receives one argument, the application name, so its text
  // may hold at most one %s. If loading fails the warning stays blank.
  LoadStringA(Module(), IDS_OFFSETS_WARNING, format, sizeof format);
  owl::Application* app = owl::Application::Current();
  char text[320];
  std::snprintf(text, sizeof text, format, app ? app->Name().c_str() : "");
  SetDlgItemTextA(Handle(), IDC_OFFSETS_WARNING, text);
  x_->SetUnitSuffix("in");
  y_->SetUnitSuffix("in");
  // Without a defaults file both buttons are disabled; CmLoad and CmSave test for it again
  // themselves.
  if (!defaults_) {
    EnableWindow(GetDlgItem(Handle(), IDC_OFFSETS_LOAD), FALSE);
    EnableWindow(GetDlgItem(Handle(), IDC_OFFSETS_SAVE), FALSE);
  }
  ShowOffsets();
}

void PrintOffsetsDialog::ShowOffsets() {
  CheckChoice(Handle(), kTray, offsets_.alignment);
  CheckChoice(Handle(), kRotation, offsets_.landscape);
  x_->SetValue(offsets_.x, false);
  y_->SetValue(offsets_.y, false);
  // The direction labels are refreshed explicitly, so they are right even if setting the values
  // sends no change notification.
  ShowDirection(IDC_OFFSETS_X);
  ShowDirection(IDC_OFFSETS_Y);
}

// The sign picks the wording: x = -250 reads "Move left", y = 250 reads "Move down", and 0 leaves
// the label empty.
void PrintOffsetsDialog::ShowDirection(int edit) {
  const bool across = edit == IDC_OFFSETS_X;
  const int value = (across ? x_ : y_)->ReadValue(false);
  const char* text = "";
  if (value > 0) text = across ? "Move right" : "Move down";
  if (value < 0) text = across ? "Move left" : "Move up";
  SetDlgItemTextA(Handle(), across ? IDC_OFFSETS_X_LABEL : IDC_OFFSETS_Y_LABEL, text);
}

void PrintOffsetsDialog::GetOffsets() {
  offsets_.alignment = CheckedChoice(Handle(), kTray);
  offsets_.landscape = CheckedChoice(Handle(), kRotation);
  offsets_.x = x_->ReadValue(false);
  offsets_.y = y_->ReadValue(false);
}

void PrintOffsetsDialog::CmLoad(owl::Message& msg) {
  if (msg.NotifyCode() != BN_CLICKED || !defaults_) return;
  offsets_.LoadDefaults(*defaults_);
  // Showing the record replaces whatever the controls held, including edits not yet read into it.
  ShowOffsets();
}

void PrintOffsetsDialog::CmSave(owl::Message& msg) {
  if (msg.NotifyCode() != BN_CLICKED || !defaults_) return;
  MsgMgr* messages = Messages();
  // Without a message service the question can't be asked, and nothing is saved.
  if (!messages || messages->Ask(IDS_ASK_SAVE_DEFAULTS) != kAnswerYes) return;
  // The defaults are written from the record, so the controls must be read into it first. The
  // record keeps these edits even if the dialog is cancelled afterwards.
  GetOffsets();
  offsets_.SaveDefaults(*defaults_);
}

void PrintOffsetsDialog::CmClear(owl::Message& msg) {
  if (msg.NotifyCode() != BN_CLICKED) return;
  offsets_ = PrintOffsets();
  ShowOffsets();
}

void PrintOffsetsDialog::OffsetChanged(owl::Message& msg) {
  // One handler serves both edits; the command ID tells ShowDirection which label to update.
  if (msg.NotifyCode() == kNumericChanged) ShowDirection(msg.CommandId());
}

void PrintOffsetsDialog::Ok(owl::Message&) {
  GetOffsets();
  Destroy(IDOK);
}
