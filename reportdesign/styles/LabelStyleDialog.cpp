/*
 * Edits a working copy of a label style and gives it back to the caller on OK. The copy goes out
 * to the edits through ShowStyle and comes back through Entry and ReadValues, loosely for the
 * preview and with checks for Save and OK. List selections and preview requests are posted as
 * messages, so ListChanged and PreviewClicked run after the code that asked for them. busy_ marks
 * changes the program makes itself, which must not count as the user's edits.
 */
#include "reportdesign/styles/LabelStyleDialog.h"

#include "base/Thousandths.h"
#include "controls/numeric/NumericEdit.h"
#include "reportdesign/styles/LabelGrid.h"
#include "reportdesign/styles/LabelStyleEntry.h"
#include "reportdesign/styles/StyleComboBox.h"
#include "reportdesign/styles/StyleSequences.h"
#include "reportdesign/styles/TvLabelWin.h"
#include "reports/model/ReportManager.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/messages/MsgMgr.h"

namespace {

// Entry 0 of the list. ListChanged and the Delete button take any higher index to be a stored
// style.
constexpr char kUntitled[] = "(untitled)";

// step, min and max count units of the last decimal: with decimals 3, a step of 250 is 0.250 and a
// max of 30000 is 30.000. With decimals 0 they are plain counts.
struct EditRule {
  int id;
  int step;
  int decimals;
  int min;
  int max;
};

// In the order of the style's fields.
constexpr EditRule kEdits[] = {
    {IDC_LABEL_PAGE_WIDTH, 250, 3, 250, 30000},
    {IDC_LABEL_PAGE_HEIGHT, 250, 3, 250, 30000},
    {IDC_LABEL_LEFT_MARGIN, 125, 3, 0, 30000},
    {IDC_LABEL_TOP_MARGIN, 125, 3, 0, 30000},
    {IDC_LABEL_ACROSS, 1, 0, 1, 100},
    {IDC_LABEL_DOWN, 1, 0, 1, 100},
    {IDC_LABEL_HORIZONTAL_PITCH, 125, 3, 125, 30000},
    {IDC_LABEL_VERTICAL_PITCH, 125, 3, 125, 30000},
    {IDC_LABEL_WIDTH, 125, 3, 125, 30000},
    {IDC_LABEL_HEIGHT, 125, 3, 125, 30000},
};
// edits_ in the class is sized 10 by hand, and the arrays in ShowStyle and Entry pair with kEdits
// by index, so a new row or another order must be carried through them all.
constexpr int kEditCount = sizeof kEdits / sizeof kEdits[0];

// Null when there are no services; ReadValues then still refuses, but without a message.
MsgMgr* Messages() { return Services() ? Services()->Messages() : nullptr; }

// Text beyond 63 characters is cut, and a missing control reads as an empty text.
std::string Text(HWND dialog, int id) {
  char text[64] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

}  // namespace

LabelStyleDialog::LabelStyleDialog(owl::Window* parent, LabelStyle& style, TvLabelWin** preview,
                                   ReportManager* reports)
    : AppDialog(parent, IDD_LABEL_STYLE), caller_(style), preview_(preview), reports_(reports) {
  // A copy, so that closing the dialog without OK leaves the caller's style as it was.
  style_.Assign(style);
  list_ = new StyleComboBox(this, IDC_LABEL_STYLE_LIST, reports);
  for (int i = 0; i < kEditCount; ++i) {
    NumericEditSpec spec;
    spec.step = kEdits[i].step;
    spec.decimals = kEdits[i].decimals;
    spec.min = kEdits[i].min;
    spec.max = kEdits[i].max;
    edits_[i] = new NumericEdit(this, kEdits[i].id, spec);
  }
}

const owl::MessageMap& LabelStyleDialog::ClassMap() {
  static const owl::MessageMap map(
      &AppDialog::ClassMap(), {
                                  owl::OnChild(IDC_LABEL_SHEET, &LabelStyleDialog::TypeClicked),
                                  owl::OnChild(IDC_LABEL_PIN_FEED, &LabelStyleDialog::TypeClicked),
                                  owl::OnChild(IDC_LABEL_STYLE_LIST, &LabelStyleDialog::ListChanged),
                                  owl::OnChild(IDC_LABEL_PREVIEW, &LabelStyleDialog::PreviewClicked),
                                  owl::OnChild(IDC_LABEL_AUTO_PREVIEW, &LabelStyleDialog::AutoPreviewClicked),
                                  owl::OnChild(IDC_LABEL_SAVE, &LabelStyleDialog::SaveClicked),
                                  owl::OnChild(IDC_LABEL_DELETE, &LabelStyleDialog::DeleteClicked),
                                  owl::OnChild(IDC_LABEL_PAGE_WIDTH, &LabelStyleDialog::EditNotified),
                                  owl::OnChild(IDC_LABEL_PAGE_HEIGHT, &LabelStyleDialog::EditNotified),
                                  owl::OnChild(IDC_LABEL_LEFT_MARGIN, &LabelStyleDialog::EditNotified),
                                  owl::OnChild(IDC_LABEL_TOP_MARGIN, &LabelStyleDialog::EditNotified),
                                  owl::OnChild(IDC_LABEL_ACROSS, &LabelStyleDialog::EditNotified),
                                  owl::OnChild(IDC_LABEL_DOWN, &LabelStyleDialog::EditNotified),
                                  owl::OnChild(IDC_LABEL_HORIZONTAL_PITCH, &LabelStyleDialog::EditNotified),
                                  owl::OnChild(IDC_LABEL_VERTICAL_PITCH, &LabelStyleDialog::EditNotified),
                                  owl::OnChild(IDC_LABEL_WIDTH, &LabelStyleDialog::EditNotified),
                                  owl::OnChild(IDC_LABEL_HEIGHT, &LabelStyleDialog::EditNotified),
                              });
  return map;
}

void LabelStyleDialog::SetupWindow() {
  busy_ = true;
  AppDialog::SetupWindow();
  CenterOver(Parent() ? Parent()->Handle() : nullptr);
  ShowStyle();
  FillList();
  // This posts a CBN_SELCHANGE that is handled after busy_ is cleared: ListChanged then loads the
  // stored style of that name, or makes the style untitled when the list has none.
  list_->SelectStyle(style_.Name(), true);
  busy_ = false;
}

bool LabelStyleDialog::Editable() const { return StyleEditable(style_); }

void LabelStyleDialog::FillList() { list_->Fill(kStyleLabel, style_.Type(), kUntitled); }

void LabelStyleDialog::ShowStyle() {
  // The previous state is put back at the end rather than false, so a caller that is already busy,
  // such as SetupWindow, stays so.
  const bool wasBusy = busy_;
  busy_ = true;
  CheckRadioButton(Handle(), IDC_LABEL_SHEET, IDC_LABEL_PIN_FEED,
                   style_.Type() == kLabelPinFeed ? IDC_LABEL_PIN_FEED : IDC_LABEL_SHEET);
  const int values[kEditCount] = {style_.SheetWidth(),      style_.SheetHeight(),   style_.LeftMargin(),
                                  style_.TopMargin(),       style_.Across(),        style_.Down(),
                                  style_.HorizontalPitch(), style_.VerticalPitch(), style_.LabelWidth(),
                                  style_.LabelHeight()};
  // Through the text: a stored value outside an edit's range still shows.
  const LabelStyleEntry entry = LabelStyleEntry::Of(style_);
  const std::string* texts[kEditCount] = {
      &entry.pageWidth, &entry.pageHeight,      &entry.leftMargin,    &entry.topMargin,  &entry.across,
      &entry.down,      &entry.horizontalPitch, &entry.verticalPitch, &entry.labelWidth, &entry.labelHeight};
  for (int i = 0; i < kEditCount; ++i)
    if (!edits_[i]->SetValue(values[i], false)) SetDlgItemTextA(Handle(), kEdits[i].id, texts[i]->c_str());
  EnableControls();
  busy_ = wasBusy;
  // An open preview follows the style just shown, whatever the automatic preview box says.
  if (preview_ && *preview_) PostPreview();
}

void LabelStyleDialog::EnableControls() {
  // Disabling the focus leaves it nowhere: taken before the buttons change.
  HWND focus = GetFocus();
  const bool editable = Editable();
  const bool sheet = IsDlgButtonChecked(Handle(), IDC_LABEL_PIN_FEED) != BST_CHECKED;
  auto enable = [this](int id, bool on) { EnableWindow(GetDlgItem(Handle(), id), on ? TRUE : FALSE); };
  for (int id : {IDC_LABEL_PAGE_WIDTH, IDC_LABEL_ACROSS, IDC_LABEL_HORIZONTAL_PITCH, IDC_LABEL_VERTICAL_PITCH,
                 IDC_LABEL_LEFT_MARGIN, IDC_LABEL_WIDTH, IDC_LABEL_HEIGHT, IDC_LABEL_SAVE})
    enable(id, editable);
  // On a pin-feed form these three are worked out by ShowPinFeedPage, so they can be typed for a
  // sheet only.
  for (int id : {IDC_LABEL_PAGE_HEIGHT, IDC_LABEL_TOP_MARGIN, IDC_LABEL_DOWN}) enable(id, editable && sheet);
  enable(IDC_LABEL_DELETE, editable && list_->GetSelIndex() > 0);
  // A button disabled under the focus (Delete after deleting) would leave
  // the keyboard with nowhere to go.
  if (focus && IsChild(Handle(), focus) && !IsWindowEnabled(focus)) SetFocus(list_->Handle());
  if (!sheet) ShowPinFeedPage();
}

// A pitch that does not read counts as 0 and gives a page height of 0. If PinFeedLabelsDown
// answers 5 for a pitch of 2000, the edits show 5 labels down and a page height of 10.000.
// ApplyPinFeedPage does the same sum on a style, so the two must be kept alike.
void LabelStyleDialog::ShowPinFeedPage() {
  int pitch = 0;
  if (!TextToThousandths(Text(Handle(), IDC_LABEL_VERTICAL_PITCH).c_str(), pitch, 3, 0, 30000)) pitch = 0;
  const int down = PinFeedLabelsDown(pitch);
  const bool wasBusy = busy_;
  // Without busy_ these texts would come back as EN_CHANGE and mark the style as changed by the
  // user.
  busy_ = true;
  SetDlgItemTextA(Handle(), IDC_LABEL_DOWN, std::to_string(down).c_str());
  SetDlgItemTextA(Handle(), IDC_LABEL_TOP_MARGIN, ThousandthsToText(0).c_str());
  SetDlgItemTextA(Handle(), IDC_LABEL_PAGE_HEIGHT, ThousandthsToText(down * pitch).c_str());
  busy_ = wasBusy;
}

LabelStyleEntry LabelStyleDialog::Entry() const {
  LabelStyleEntry entry;
  entry.type = IsDlgButtonChecked(Handle(), IDC_LABEL_PIN_FEED) == BST_CHECKED ? kLabelPinFeed : kLabelSheet;
  std::string* texts[kEditCount] = {
      &entry.pageWidth, &entry.pageHeight,      &entry.leftMargin,    &entry.topMargin,  &entry.across,
      &entry.down,      &entry.horizontalPitch, &entry.verticalPitch, &entry.labelWidth, &entry.labelHeight};
  for (int i = 0; i < kEditCount; ++i) *texts[i] = Text(Handle(), kEdits[i].id);
  return entry;
}

// A style that may not be edited answers true without being read, so style_ keeps its values.
// Without `check` nothing is refused, so false can come from a checked read only.
bool LabelStyleDialog::ReadValues(bool check) {
  if (!Editable()) return true;
  // The pitch may have been typed since the page was last worked out, so the derived edits are
  // refreshed before they are read.
  if (IsDlgButtonChecked(Handle(), IDC_LABEL_PIN_FEED) == BST_CHECKED) ShowPinFeedPage();
  const EntryRefusal refusal = ReadLabelStyle(Entry(), check, &style_);
  if (!refusal.message) return true;
  if (MsgMgr* messages = Messages()) messages->Notify(refusal.message);
  FocusItem(refusal.control, true);
  return false;
}

// Posted and not called, so the preview is brought up to date after the running handler has
// finished and restored busy_. It then takes the same path as a click on the button.
void LabelStyleDialog::PostPreview() {
  PostMessageA(Handle(), WM_COMMAND, MAKEWPARAM(IDC_LABEL_PREVIEW, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(Handle(), IDC_LABEL_PREVIEW)));
}

void LabelStyleDialog::TypeClicked(owl::Message& msg) {
  if (msg.NotifyCode() != BN_CLICKED || busy_) return;
  ReadValues(false);
  // Needed besides the read above, which skips a style that may not be edited; FillList lists the
  // styles of this type.
  style_.SetType(IsDlgButtonChecked(Handle(), IDC_LABEL_PIN_FEED) == BST_CHECKED ? kLabelPinFeed
                                                                                 : kLabelSheet);
  busy_ = true;
  FillList();
  busy_ = false;
  EnableControls();
  // A name that the new type's list lacks falls to entry 0, and the posted CBN_SELCHANGE then
  // makes the style untitled.
  list_->SelectStyle(style_.Name(), true);
}

void LabelStyleDialog::ListChanged(owl::Message& msg) {
  if (msg.NotifyCode() != CBN_SELCHANGE) return;
  const int index = list_->GetSelIndex();
  if (index > 0) {
    std::unique_ptr<ReportStyle> loaded =
        reports_ ? reports_->LoadStyle(list_->GetString(index).c_str()) : nullptr;
    // A style that does not load is passed over.
    if (loaded && loaded->Category() == kStyleLabel) {
      // The category is checked first because the cast holds for label styles only.
      style_.Assign(static_cast<const LabelStyle&>(*loaded));
      ShowStyle();
    }
    return;
  }
  // Entry 0 keeps the values in the edits as the start of a new style. The style's flags change
  // here, so the controls are enabled afresh.
  MakeStyleUntitled(&style_);
  EnableControls();
}

void LabelStyleDialog::PreviewClicked(owl::Message& msg) {
  if (msg.NotifyCode() != BN_CLICKED || !preview_) return;
  // While busy_ is set the edits are not read, and the preview shows style_ as it stands.
  if (!busy_) ReadValues(false);
  if (*preview_) {
    (*preview_)->Update(&style_, 0);
    return;
  }
  auto* window = new TvLabelWin(Parent(), style_, preview_);
  *preview_ = window;
  // A window that could not be created is taken out of the holder before it is deleted, so the
  // holder is not left with a dangling pointer.
  if (!window->Create()) {
    *preview_ = nullptr;
    delete window;
    return;
  }
  window->StayBelow(Handle());
}

void LabelStyleDialog::AutoPreviewClicked(owl::Message& msg) {
  if (msg.NotifyCode() == BN_CLICKED && IsDlgButtonChecked(Handle(), IDC_LABEL_AUTO_PREVIEW) == BST_CHECKED &&
      preview_ && *preview_)
    PostPreview();
}

void LabelStyleDialog::EditNotified(owl::Message& msg) {
  if (busy_ || (msg.NotifyCode() != kNumericChanged && msg.NotifyCode() != EN_CHANGE)) return;
  // This flag makes SaveSequence store the style and SettleChangedStyle ask about it.
  style_.SetFlags(kStyleChanged, 1);
  // EN_CHANGE comes with each change of the text, so it marks the style but does not renew the
  // preview; kNumericChanged does both.
  if (msg.NotifyCode() == kNumericChanged &&
      IsDlgButtonChecked(Handle(), IDC_LABEL_AUTO_PREVIEW) == BST_CHECKED && preview_ && *preview_)
    PostPreview();
}

StyleListPlace LabelStyleDialog::Place() { return {this, reports_, list_, kStyleLabel, style_.Type()}; }

bool LabelStyleDialog::SaveSequence() {
  if (!style_.TestFlags(kStyleChanged)) return true;
  // style_ must hold the checked edits first, because the shared step stores that object and not
  // the texts.
  if (!ReadValues(true)) return false;
  busy_ = true;
  const bool saved = SaveEditedStyle(Place(), &style_);
  busy_ = false;
  return saved;
}

void LabelStyleDialog::DeleteSequence() {
  busy_ = true;
  // The refilled list lacks the deleted name, so entry 0 is selected, unless another style has the
  // name in another case, and ListChanged keeps the values as an untitled style.
  DeleteEditedStyle(Place(), &style_);
  busy_ = false;
}

void LabelStyleDialog::SaveClicked(owl::Message& msg) {
  if (msg.NotifyCode() == BN_CLICKED) SaveSequence();
}

void LabelStyleDialog::DeleteClicked(owl::Message& msg) {
  if (msg.NotifyCode() == BN_CLICKED) DeleteSequence();
}

// The order matters: read and check, settle a changed named style, then copy to the caller. If
// either of the first two is refused or cancelled, the dialog stays open and the caller's style is
// untouched.
void LabelStyleDialog::Ok(owl::Message&) {
  if (!ReadValues(true)) return;
  busy_ = true;
  const bool settled = SettleChangedStyle(Place(), &style_);
  busy_ = false;
  if (!settled) return;
  caller_.Assign(style_);
  Destroy(IDOK);
}
