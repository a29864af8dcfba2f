/*
 * Edits a private copy of an envelope style and gives it back to the caller only on OK. A choice,
 * click or typed value goes into the copy, the controls are filled or enabled to match, and the
 * preview is laid out again from it. While the code fills controls itself busy_ is up, so the
 * notifications this causes are not taken for the user's edits. Typed values are read leniently
 * for the preview and strictly on Save and OK. Saving, deleting and settling unsaved changes are
 * left to shared style helpers, which work on the list described by Place.
 */
#include "reportdesign/styles/EnvelopeStyleDialog.h"

#include <memory>
#include <string>

#include "controls/numeric/NumericEdit.h"
#include "reportdesign/styles/EnvelopeStyleEntry.h"
#include "reportdesign/styles/StyleComboBox.h"
#include "reportdesign/styles/StyleSequences.h"
#include "reportdesign/styles/TvEnvWin.h"
#include "reports/model/ReportManager.h"
#include "reports/output/PrinterOptionList.h"
#include "reports/windows/PrinterOptionComboBox.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/messages/MsgMgr.h"

namespace {

// Index 0 of the style list is handled as this entry; StyleChosen loads a saved style only for an
// index above 0.
constexpr char kUntitled[] = "(untitled)";
// The preview lies this far inside its frame.
constexpr int kPreviewInset = 4;
// In kind order, like kEnvelopeLeftEdits and kEnvelopeTopEdits: the index of a check box is the
// kind of its element, and ElementClicked relies on that.
constexpr int kAddressChecks[] = {IDC_ENV_RETURN, IDC_ENV_DELIVERY, IDC_ENV_MESSAGE};

// Values are thousandths of an inch: a step of 125 is 0.125 in and the upper end 12000 is 12 in.
// Sizes start at 1000 (1 in), positions at 0.
NumericEditSpec Inches(int min) {
  NumericEditSpec spec;
  spec.step = 125;
  spec.min = min;
  spec.max = 12000;
  spec.decimals = 3;
  return spec;
}

// The buffer starts empty, so a text that cannot be fetched reads as an empty one; a text over 63
// characters is cut.
std::string ItemText(HWND dialog, int id) {
  char text[64] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

}  // namespace

// `style` must not be null and must outlive the dialog: it is copied here and written again in Ok.
// Leaving the dialog any other way keeps the caller's style as it was.
EnvelopeStyleDialog::EnvelopeStyleDialog(owl::Window* parent, EnvelopeStyle* style, PrinterSettings* printer,
                                         ReportManager* reports)
    : AppDialog(parent, IDD_ENVELOPE_STYLE), caller_(style), printer_(printer), reports_(reports) {
  style_.Assign(*style);
  list_ = new StyleComboBox(this, IDC_ENV_STYLE_LIST, reports);
  sizes_ = new PrinterOptionComboBox(this, IDC_ENV_SIZE_LIST, kOptionEnvelopeSize, kOptionsBuiltIn, printer);
  width_ = new NumericEdit(this, IDC_ENV_WIDTH, Inches(1000));
  height_ = new NumericEdit(this, IDC_ENV_HEIGHT, Inches(1000));
  for (int kind = 0; kind < kEnvelopeAddressKinds; ++kind) {
    left_[kind] = new NumericEdit(this, kEnvelopeLeftEdits[kind], Inches(0));
    top_[kind] = new NumericEdit(this, kEnvelopeTopEdits[kind], Inches(0));
  }
}

const owl::MessageMap& EnvelopeStyleDialog::ClassMap() {
  // The map is keyed by control only, so each handler checks the notification code itself before
  // it acts.
  static const owl::MessageMap map(
      &AppDialog::ClassMap(), {
                                  owl::OnChild(IDC_ENV_STYLE_LIST, &EnvelopeStyleDialog::StyleChosen),
                                  owl::OnChild(IDC_ENV_SIZE_LIST, &EnvelopeStyleDialog::SizeChosen),
                                  owl::OnChild(IDC_ENV_RETURN, &EnvelopeStyleDialog::ElementClicked),
                                  owl::OnChild(IDC_ENV_DELIVERY, &EnvelopeStyleDialog::ElementClicked),
                                  owl::OnChild(IDC_ENV_MESSAGE, &EnvelopeStyleDialog::ElementClicked),
                                  owl::OnChild(IDC_ENV_WIDTH, &EnvelopeStyleDialog::ValueChanged),
                                  owl::OnChild(IDC_ENV_HEIGHT, &EnvelopeStyleDialog::ValueChanged),
                                  owl::OnChild(IDC_ENV_RETURN_LEFT, &EnvelopeStyleDialog::ValueChanged),
                                  owl::OnChild(IDC_ENV_DELIVERY_LEFT, &EnvelopeStyleDialog::ValueChanged),
                                  owl::OnChild(IDC_ENV_MESSAGE_LEFT, &EnvelopeStyleDialog::ValueChanged),
                                  owl::OnChild(IDC_ENV_RETURN_TOP, &EnvelopeStyleDialog::ValueChanged),
                                  owl::OnChild(IDC_ENV_DELIVERY_TOP, &EnvelopeStyleDialog::ValueChanged),
                                  owl::OnChild(IDC_ENV_MESSAGE_TOP, &EnvelopeStyleDialog::ValueChanged),
                                  owl::OnChild(IDC_ENV_SAVE, &EnvelopeStyleDialog::CmSave),
                                  owl::OnChild(IDC_ENV_DELETE, &EnvelopeStyleDialog::CmDelete),
                              });
  return map;
}

StyleListPlace EnvelopeStyleDialog::Place() { return {this, reports_, list_, kStyleEnvelope, -1}; }

void EnvelopeStyleDialog::SetupWindow() {
  // Raised before the base class sets up the controls, since creating and filling edits and lists
  // can already send change notifications.
  busy_ = true;
  AppDialog::SetupWindow();
  CenterOver(Parent() ? Parent()->Handle() : nullptr);
  list_->Fill(kStyleEnvelope, -1, kUntitled);
  sizes_->Fill(nullptr, 0);
  busy_ = false;
  list_->SelectStyle(style_.Name(), true);
  HWND frame = GetDlgItem(Handle(), IDC_ENV_PREVIEW_FRAME);
  RECT place;
  GetWindowRect(frame, &place);
  // The frame's rectangle is in screen coordinates, but a child window is placed in the dialog's
  // client coordinates; the RECT is converted as two points.
  MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&place), 2);
  InflateRect(&place, -kPreviewInset, -kPreviewInset);
  preview_ = new TvEnvWin(this, style_, *caller_, place);
  // Above the frame it lies in; it takes no focus, so the tab order stays.
  if (preview_->Create())
    SetWindowPos(preview_->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // Comes last because it needs the filled lists, and its Relayout needs preview_, which is null
  // until just before.
  ShowStyle(true);
}

// Both callers raise busy_ first; otherwise the new numbers would come back through ValueChanged
// and mark the style as changed.
void EnvelopeStyleDialog::ShowPlace(int kind) {
  const EnvelopeItem item = style_.Item(kind);
  left_[kind]->SetValue(item.x, false);
  top_[kind]->SetValue(item.y, false);
}

// The old busy_ is put back rather than cleared, so a call from inside another guarded stretch
// does not end that guard early. The edits of an element that is off are not refilled.
void EnvelopeStyleDialog::ShowStyle(bool checkBoxes) {
  const bool wasBusy = busy_;
  busy_ = true;
  // A custom size may be stored as 0 or as kUserPaper; the list is asked for kUserPaper in both
  // cases.
  sizes_->SelectCode(IsCustomEnvelope(style_.PaperCode()) ? kUserPaper : style_.PaperCode());
  width_->SetValue(style_.Width(), false);
  height_->SetValue(style_.Height(), false);
  for (int kind = 0; kind < kEnvelopeAddressKinds; ++kind) {
    const bool on = style_.Item(kind).enabled != 0;
    if (checkBoxes) CheckDlgButton(Handle(), kAddressChecks[kind], on ? BST_CHECKED : BST_UNCHECKED);
    if (on) ShowPlace(kind);
  }
  // Must follow the filling above: it looks at the selected size and the check boxes, not at the
  // style's own values.
  EnableControls();
  busy_ = wasBusy;
  Relayout();
}

// Width and height open only for a custom size, since a listed envelope fixes them, and a position
// opens only while its element is checked. A style that may not be edited disables all of these
// controls, but the style list stays usable so that another can be chosen.
void EnvelopeStyleDialog::EnableControls() {
  const bool editable = StyleEditable(style_);
  auto enable = [this](int id, bool on) { EnableWindow(GetDlgItem(Handle(), id), on ? TRUE : FALSE); };
  const bool custom = IsCustomEnvelope(sizes_->GetSelectedCode());
  enable(IDC_ENV_WIDTH, editable && custom);
  enable(IDC_ENV_HEIGHT, editable && custom);
  enable(IDC_ENV_SIZE_LIST, editable);
  for (int kind = 0; kind < kEnvelopeAddressKinds; ++kind) {
    const bool on = IsDlgButtonChecked(Handle(), kAddressChecks[kind]) == BST_CHECKED;
    enable(kAddressChecks[kind], editable);
    enable(kEnvelopeLeftEdits[kind], editable && on);
    enable(kEnvelopeTopEdits[kind], editable && on);
  }
  enable(IDC_ENV_SAVE, editable);
  enable(IDC_ENV_DELETE, editable && list_->GetSelIndex() > 0);
}

void EnvelopeStyleDialog::Relayout() {
  if (preview_) preview_->Relayout();
}

bool EnvelopeStyleDialog::ReadValues(bool check) {
  if (!StyleEditable(style_)) return true;
  EnvelopeStyleEntry entry;
  entry.width = ItemText(Handle(), IDC_ENV_WIDTH);
  entry.height = ItemText(Handle(), IDC_ENV_HEIGHT);
  for (int kind = 0; kind < kEnvelopeAddressKinds; ++kind) {
    entry.left[kind] = ItemText(Handle(), kEnvelopeLeftEdits[kind]);
    entry.top[kind] = ItemText(Handle(), kEnvelopeTopEdits[kind]);
  }
  // Kept to tell afterwards whether reading the edits altered anything.
  EnvelopeStyle before;
  before.Assign(style_);
  const EntryRefusal refusal = ReadEnvelopeStyle(entry, check, &style_);
  // Can happen only with `check`. Without a message service the value is still refused and its
  // edit focused, just without a notice.
  if (refusal.message) {
    if (MsgMgr* messages = Services() ? Services()->Messages() : nullptr) messages->Notify(refusal.message);
    FocusItem(refusal.control, true);
    return false;
  }
  // ReadEnvelopeStyle keeps the style's former paper code, so the code selected in the list is set
  // after it, with a custom size stored as 0.
  const int code = sizes_->GetSelectedCode();
  style_.SetPaper(IsCustomEnvelope(code) ? 0 : code, style_.Width(), style_.Height());
  // A value typed and not yet announced by its edit is a change too.
  if (!style_.IsEqual(before)) MarkChanged();
  return true;
}

void EnvelopeStyleDialog::StyleChosen(owl::Message& msg) {
  if (msg.NotifyCode() != CBN_SELCHANGE || busy_) return;
  const int index = list_->GetSelIndex();
  if (index > 0) {
    // The loaded object is only copied from and is freed on return. If nothing loads, or it is no
    // envelope style, the edited style stays as it was.
    std::unique_ptr<ReportStyle> loaded =
        reports_ ? reports_->LoadStyle(list_->GetString(index).c_str()) : nullptr;
    if (auto* envelope = dynamic_cast<EnvelopeStyle*>(loaded.get())) {
      style_.Assign(*envelope);
      ShowStyle(true);
    }
    return;
  }
  // The untitled entry keeps the current size and places as a starting point and takes away only
  // the tie to a saved style.
  MakeStyleUntitled(&style_);
  const bool wasBusy = busy_;
  busy_ = true;
  sizes_->SelectCode(IsCustomEnvelope(style_.PaperCode()) ? kUserPaper : style_.PaperCode());
  busy_ = wasBusy;
  EnableControls();
}

void EnvelopeStyleDialog::SizeChosen(owl::Message& msg) {
  if (msg.NotifyCode() != CBN_SELCHANGE || busy_) return;
  const int code = sizes_->GetSelectedCode();
  // Choosing the same size again must not reset the places; 0 and kUserPaper count as the same
  // custom size.
  if (code == style_.PaperCode() || (IsCustomEnvelope(code) && IsCustomEnvelope(style_.PaperCode()))) return;
  if (!IsCustomEnvelope(code) && PaperTable::IsEnvelope(code)) {
    int width = 0, height = 0;
    // A listed size replaces width and height and puts the elements back at their default places,
    // so the edits are refilled; the check boxes already agree.
    PaperTable::PaperSize(code, kUnitThousandthsInch, &width, &height);
    ChooseEnvelopeSize(&style_, code, width, height);
    ShowStyle(false);
  } else {
    // Going over to a custom size keeps the present width and height, which the user then changes
    // from there.
    style_.SetPaper(0, style_.Width(), style_.Height());
  }
  MarkChanged();
  EnableControls();
}

void EnvelopeStyleDialog::ElementClicked(owl::Message& msg) {
  if (msg.NotifyCode() != BN_CLICKED || busy_) return;
  const int id = LOWORD(msg.wParam);
  int kind = 0;
  while (kind < kEnvelopeAddressKinds && kAddressChecks[kind] != id) ++kind;
  if (kind == kEnvelopeAddressKinds) return;
  MarkChanged();
  const bool on = IsDlgButtonChecked(Handle(), id) == BST_CHECKED;
  // Only a real switch resets the placement; an element already in the wanted state keeps the
  // position the user gave it.
  if (on != (style_.Item(kind).enabled != 0)) {
    SetEnvelopeElement(&style_, kind, on);
    busy_ = true;
    ShowPlace(kind);
    busy_ = false;
  }
  EnableControls();
  Relayout();
}

void EnvelopeStyleDialog::ValueChanged(owl::Message& msg) {
  if (msg.NotifyCode() != kNumericChanged || busy_) return;
  MarkChanged();
  if (!preview_) return;
  // Unchecked, so a half-typed or too large position leaves the style's last value in force. The
  // edits are not rewritten here, which would disturb the typing.
  ReadValues(false);
  Relayout();
}

void EnvelopeStyleDialog::CmSave(owl::Message& msg) {
  // The edits are read first, so what is saved is what the dialog shows; a refused value stops the
  // save.
  if (msg.NotifyCode() != BN_CLICKED || !ReadValues(true)) return;
  SaveEditedStyle(Place(), &style_);
  EnableControls();
}

void EnvelopeStyleDialog::CmDelete(owl::Message& msg) {
  if (msg.NotifyCode() != BN_CLICKED) return;
  DeleteEditedStyle(Place(), &style_);
  EnableControls();
}

// The order matters: reading can mark the style changed, which settling then has to see, and
// either step can keep the dialog open with the caller's style untouched.
void EnvelopeStyleDialog::Ok(owl::Message&) {
  if (!ReadValues(true) || !SettleChangedStyle(Place(), &style_)) return;
  caller_->Assign(style_);
  Destroy(IDOK);
}
