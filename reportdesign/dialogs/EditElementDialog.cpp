/*
 * Edits one element definition of a report. SetupWindow fills the controls from the definition,
 * the Update methods keep dependent controls in step with the user's choices, and Ok gathers the
 * entries, checks them and only then writes them back. The filter is edited in a working copy,
 * filter_, which reaches the caller's filter only on OK. The report supplies the events and
 * regions on offer, and its kind decides which controls are disabled.
 */
#include "reportdesign/dialogs/EditElementDialog.h"

#include <string>

#include "base/Date.h"
#include "controls/numeric/NumericEdit.h"
#include "db/views/ReportViewEvent.h"
#include "dbtools/views/FilterRulesDialog.h"
#include "reportdesign/dialogs/DialogItems.h"
#include "reportdesign/dialogs/ItemChecks.h"
#include "reportdesign/dialogs/ReportItemEditor.h"
#include "reports/model/Report.h"
#include "resources/ResourceIds.h"

namespace {

// The date formats in the order the list offers them.
constexpr int kDateFormatOrder[kDateFormatCount] = {0, 7, 8, 10, 9, 3, 5, 1, 4, 6, 2};
constexpr int kShownDateLength = 30;
// These codes are also the line positions in the page break list, so their order must match the
// texts added in SetupWindow.
constexpr int kPageBreakNone = 0;
constexpr int kPageBreakBefore = 1;
constexpr int kPageBreakAfter = 2;
constexpr int kFilterOptions = 31;
// A mark kept above the low 16 bits of a trigger line's data, with the event id below it: stale
// event 5 is stored as 0x10005, and masking with 0xFFFF gives 5 again.
constexpr LPARAM kOrphanedEvent = 0x10000;

// The minimum also picks the maximum: 0 means a size or margin, limited by kMaxDesignSize, and any
// other minimum gets kMaxSpacingPoints.
NumericEditSpec Spec(int step, int decimals, int min) {
  NumericEditSpec spec;
  spec.step = step;
  spec.decimals = decimals;
  spec.min = min;
  spec.max = min == 0 ? kMaxDesignSize : kMaxSpacingPoints;
  return spec;
}

}  // namespace

EditElementDialog::EditElementDialog(owl::Window* parent, ElementDef& def, FilterDef* filter, Report& report,
                                     bool isNew)
    : AppDialog(parent, IDD_EDIT_ELEMENT),
      def_(def),
      callerFilter_(filter),
      report_(report),
      isNew_(isNew),
      kind_(report.settings.Kind()) {
  // With no caller filter the working copy keeps its default state, and Ok has nowhere to copy it.
  if (filter) filter_ = *filter;
  const NumericEditSpec size = Spec(125, 3, 0);
  const NumericEditSpec margin = Spec(100, 3, 0);
  width_ = new NumericEdit(this, IDC_ELEMENT_WIDTH, size);
  height_ = new NumericEdit(this, IDC_ELEMENT_HEIGHT, size);
  points_ = new NumericEdit(this, IDC_ELEMENT_POINTS, Spec(1, 0, kMinSpacingPoints));
  left_ = new NumericEdit(this, IDC_ELEMENT_LEFT, margin);
  top_ = new NumericEdit(this, IDC_ELEMENT_TOP, margin);
  right_ = new NumericEdit(this, IDC_ELEMENT_RIGHT, margin);
  bottom_ = new NumericEdit(this, IDC_ELEMENT_BOTTOM, margin);
}

// Messages not listed here go on to the base dialog's map. Trigger and page break share one
// handler because both decide whether the page can be reset.
const owl::MessageMap& EditElementDialog::ClassMap() {
  static const owl::MessageMap map(
      &AppDialog::ClassMap(),
      {
          owl::OnChild(IDC_ELEMENT_TRIGGER, &EditElementDialog::TriggerOrBreakChanged),
          owl::OnChild(IDC_ELEMENT_PAGE_BREAK, &EditElementDialog::TriggerOrBreakChanged),
          owl::OnChild(IDC_ELEMENT_FIXED_SIZE, &EditElementDialog::FixedSizeClicked),
          owl::OnChild(IDC_ELEMENT_AUTOMATIC, &EditElementDialog::SpacingClicked),
          owl::OnChild(IDC_ELEMENT_SET_TO, &EditElementDialog::SpacingClicked),
          owl::OnChild(IDC_ELEMENT_FILTER, &EditElementDialog::FilterClicked),
      });
  return map;
}

void EditElementDialog::SetupWindow() {
  AppDialog::SetupWindow();
  HWND d = Handle();
  CenterOver(Parent() ? Parent()->Handle() : nullptr);
  if (isNew_) SetWindowTextA(d, "New Element");
  // One less than the field's width leaves room for the terminator; Ok cuts the name to the same
  // length.
  SendDlgItemMessageA(d, IDC_ELEMENT_NAME, EM_LIMITTEXT, ElementDef::kNameWidth - 1, 0);
  SetDlgItemTextA(d, IDC_ELEMENT_NAME, def_.Name().c_str());

  ReportDataView& view = report_.GetDataView();
  for (int i = 0; i < view.GetEventCount(); ++i) {
    const ReportViewEvent* event = view.GetEvent(i);
    std::string name = event->GetName().CStr();
    LPARAM data = event->id;
    // A stale event stays in the list, marked, so that an element still using it shows its
    // trigger; Ok passes the mark to the entry check.
    if (event->stale) {
      name += " <Invalid>";
      data |= kOrphanedEvent;
    }
    const int line = AddComboLine(d, IDC_ELEMENT_TRIGGER, name.c_str(), data);
    // Compares the bare id, not the line's data, so a stale event is matched too. If no event
    // matches, nothing is selected and Ok reports the trigger as not chosen.
    if (event->id == def_.Trigger()) SendDlgItemMessageA(d, IDC_ELEMENT_TRIGGER, CB_SETCURSEL, line, 0);
  }
  for (int i = 0; i < report_.GetRegionCount(); ++i) {
    const RegionPlacement* region = report_.RegionAt(i);
    AddComboLine(d, IDC_ELEMENT_REGION, region->def.Name().c_str(), region->def.Id());
  }
  // A region that is no longer in the report falls back to the first line. In a report without
  // regions the list stays unselected, which Ok reports as no region chosen.
  if (!SelectComboData(d, IDC_ELEMENT_REGION, def_.RegionId()))
    SendDlgItemMessageA(d, IDC_ELEMENT_REGION, CB_SETCURSEL, 0, 0);

  const char* const breaks[] = {"None", "Before", "After"};
  for (int i = 0; i < 3; ++i) AddComboLine(d, IDC_ELEMENT_PAGE_BREAK, breaks[i], i);
  const int flags = def_.Flags();
  // If both break flags are set, the break before wins, and OK then stores only that one.
  const int pageBreak = (flags & kElementBreakBefore)  ? kPageBreakBefore
                        : (flags & kElementBreakAfter) ? kPageBreakAfter
                                                       : kPageBreakNone;
  SendDlgItemMessageA(d, IDC_ELEMENT_PAGE_BREAK, CB_SETCURSEL, pageBreak, 0);
  SetChecked(d, IDC_ELEMENT_RESET_PAGE, flags & kElementResetPage);
  SetChecked(d, IDC_ELEMENT_RENDER_ON_BREAK, flags & kElementRenderOnBreak);
  SetChecked(d, IDC_ELEMENT_WORD_WRAP, flags & kElementWordWrap);
  SetChecked(d, IDC_ELEMENT_NO_BLANK_LINES, flags & kElementNoBlankLines);
  SetChecked(d, IDC_ELEMENT_FIXED_SIZE, flags & kElementFixedSize);
  SetChecked(d, IDC_ELEMENT_COMMON_TABS, def_.CommonTabs() != 0);
  // Has to follow the trigger, page break and reset settings above, since it reads the first two
  // and may clear the third.
  UpdatePageBreak();

  Date today;
  today.SetToday();
  // Each line shows today's date as a sample and keeps its format number as data, because position
  // and number differ: the second format offered is number 7.
  for (int format : kDateFormatOrder) {
    char text[kShownDateLength + 1] = "";
    today.Format(format, sizeof text, text);
    AddComboLine(d, IDC_ELEMENT_DATE_FORMAT, text, format);
  }
  if (!SelectComboData(d, IDC_ELEMENT_DATE_FORMAT, def_.DateFormat()))
    SendDlgItemMessageA(d, IDC_ELEMENT_DATE_FORMAT, CB_SETCURSEL, 0, 0);

  // The stored values go in before UpdateSizeFields and UpdateSpacingField run, as those replace
  // fields that do not apply with 0.
  ShowStoredValue(width_, def_.Width());
  ShowStoredValue(height_, def_.Height());
  ShowStoredValue(left_, def_.LeftMargin());
  ShowStoredValue(top_, def_.TopMargin());
  ShowStoredValue(right_, def_.RightMargin());
  ShowStoredValue(bottom_, def_.BottomMargin());
  ShowStoredValue(points_, def_.SpacingPoints());

  // Disabled controls are still read by Ok, so what they show here is what goes back into the
  // definition.
  if (kind_ == kReportLabels || kind_ == kReportEnvelopes)
    for (int id : {IDC_ELEMENT_NAME, IDC_ELEMENT_TRIGGER, IDC_ELEMENT_REGION, IDC_ELEMENT_COMMON_TABS})
      EnableItem(d, id, false);
  if (kind_ == kReportLabels)
    for (int id : {IDC_ELEMENT_FIXED_SIZE, IDC_ELEMENT_WIDTH, IDC_ELEMENT_HEIGHT, IDC_ELEMENT_WIDTH_LABEL,
                   IDC_ELEMENT_HEIGHT_LABEL, IDC_ELEMENT_RIGHT, IDC_ELEMENT_BOTTOM})
      EnableItem(d, id, false);
  if (kind_ == kReportEnvelopes)
    for (int id : {IDC_ELEMENT_PAGE_BREAK, IDC_ELEMENT_RESET_PAGE, IDC_ELEMENT_RENDER_ON_BREAK})
      EnableItem(d, id, false);

  UpdateSizeFields();
  // The radio button must be set before UpdateSpacingField, which reads it. Any spacing mode other
  // than 1 shows as automatic.
  CheckRadioButton(d, IDC_ELEMENT_AUTOMATIC, IDC_ELEMENT_SET_TO,
                   def_.SpacingMode() == 1 ? IDC_ELEMENT_SET_TO : IDC_ELEMENT_AUTOMATIC);
  UpdateSpacingField(false);
  ShowFilterMark();
  ShowWindow(GetDlgItem(d, IDC_ELEMENT_FILTER), callerFilter_ ? SW_SHOW : SW_HIDE);
}

void EditElementDialog::ShowFilterMark() {
  // Looks at the working copy, so the mark follows filter edits that OK has not yet confirmed.
  ShowWindow(GetDlgItem(Handle(), IDC_ELEMENT_FILTER_MARK), filter_.RuleCount() > 0 ? SW_SHOW : SW_HIDE);
}

void EditElementDialog::UpdateSizeFields() {
  // In label reports the size controls stay disabled as SetupWindow left them; going on could
  // enable them again.
  if (kind_ == kReportLabels) return;
  HWND d = Handle();
  const bool fixed = Checked(d, IDC_ELEMENT_FIXED_SIZE);
  for (int id : {IDC_ELEMENT_WIDTH, IDC_ELEMENT_HEIGHT, IDC_ELEMENT_WIDTH_LABEL, IDC_ELEMENT_HEIGHT_LABEL})
    EnableItem(d, id, fixed);
  // Turning fixed size off discards the sizes shown, so turning it on again starts from 0.
  if (!fixed) {
    SetDlgItemTextA(d, IDC_ELEMENT_WIDTH, "0");
    SetDlgItemTextA(d, IDC_ELEMENT_HEIGHT, "0");
  }
}

// `focus` is true only after a click; while the dialog opens, the focus is not moved.
void EditElementDialog::UpdateSpacingField(bool focus) {
  HWND d = Handle();
  const bool setTo = Checked(d, IDC_ELEMENT_SET_TO);
  EnableItem(d, IDC_ELEMENT_POINTS, setTo);
  if (!setTo)
    SetDlgItemTextA(d, IDC_ELEMENT_POINTS, "0");
  else if (focus)
    FocusItem(IDC_ELEMENT_POINTS, true);
}

void EditElementDialog::UpdatePageBreak() {
  HWND d = Handle();
  // Masking off the stale mark lets a stale page header or footer event still count as a page
  // event.
  const LPARAM trigger = SelectedComboData(d, IDC_ELEMENT_TRIGGER, kEventNone) & 0xFFFF;
  const bool pageEvent = trigger == kEventPageHeader || trigger == kEventPageFooter;
  const bool envelope = kind_ == kReportEnvelopes;
  // An element on a page header or footer gets no page break. Setting the selection by message
  // sends no CBN_SELCHANGE, so this does not call itself again.
  if (pageEvent) SendDlgItemMessageA(d, IDC_ELEMENT_PAGE_BREAK, CB_SETCURSEL, kPageBreakNone, 0);
  const bool breakEnabled = !pageEvent && !envelope;
  EnableItem(d, IDC_ELEMENT_PAGE_BREAK, breakEnabled);
  // Resetting the page number needs a break before or after. With a page header trigger the list
  // was just set to None, so the reset box is disabled and cleared as well.
  const bool reset =
      breakEnabled && SendDlgItemMessageA(d, IDC_ELEMENT_PAGE_BREAK, CB_GETCURSEL, 0, 0) > kPageBreakNone;
  EnableItem(d, IDC_ELEMENT_RESET_PAGE, reset);
  // Cleared as well as disabled, because Ok reads the box without asking whether it is enabled.
  if (!reset) SetChecked(d, IDC_ELEMENT_RESET_PAGE, false);
}

void EditElementDialog::TriggerOrBreakChanged(owl::Message& msg) {
  if (msg.NotifyCode() == CBN_SELCHANGE) UpdatePageBreak();
}

void EditElementDialog::FixedSizeClicked(owl::Message& msg) {
  if (msg.NotifyCode() == BN_CLICKED) UpdateSizeFields();
}

void EditElementDialog::SpacingClicked(owl::Message& msg) {
  if (msg.NotifyCode() == BN_CLICKED) UpdateSpacingField(true);
}

void EditElementDialog::FilterClicked(owl::Message& msg) {
  if (msg.NotifyCode() == BN_CLICKED && callerFilter_) EditFilter();
}

void EditElementDialog::EditFilter() {
  // Takes the name as it stands in the edit field, which may differ from the one in the
  // definition.
  const std::string name = ItemText(Handle(), IDC_ELEMENT_NAME);
  FilterRulesDialog dialog(this, report_.GetDatabase(), &report_.GetDataView(), &filter_, kFilterOptions,
                           name.c_str());
  if (dialog.Execute() == IDOK) ShowFilterMark();
}

void EditElementDialog::Ok(owl::Message&) {
  HWND d = Handle();
  const LPARAM trigger = SelectedComboData(d, IDC_ELEMENT_TRIGGER, -1);
  const LPARAM region = SelectedComboData(d, IDC_ELEMENT_REGION, -1);
  ElementEntry entry;
  entry.name = ItemText(d, IDC_ELEMENT_NAME);
  entry.triggerChosen = trigger != -1;
  // The test for -1 is needed here: -1 has every bit set, so an empty selection would otherwise
  // count as orphaned.
  entry.triggerOrphaned = trigger != -1 && (trigger & kOrphanedEvent) != 0;
  entry.regionChosen = region != -1;
  entry.fixedSize = Checked(d, IDC_ELEMENT_FIXED_SIZE);
  entry.width = width_->ReadValue(false);
  entry.height = height_->ReadValue(false);
  entry.left = left_->ReadValue(false);
  entry.top = top_->ReadValue(false);
  entry.right = right_->ReadValue(false);
  entry.bottom = bottom_->ReadValue(false);
  entry.spacingSetTo = Checked(d, IDC_ELEMENT_SET_TO);
  entry.points = points_->ReadValue(false);
  // Nothing has been written to the definition up to this point, so a failed check leaves it
  // untouched and the dialog open for correction.
  const EntryFailure failure = CheckElementEntry(entry);
  if (failure.Failed()) {
    ShowFailure(*this, failure);
    return;
  }
  // Sizes are kept only for a fixed size element and points only for set spacing; otherwise 0 is
  // stored.
  def_.SetWidth(entry.fixedSize ? entry.width : 0);
  def_.SetHeight(entry.fixedSize ? entry.height : 0);
  def_.SetLeftMargin(entry.left);
  def_.SetTopMargin(entry.top);
  def_.SetRightMargin(entry.right);
  def_.SetBottomMargin(entry.bottom);
  def_.SetSpacingPoints(entry.spacingSetTo ? entry.points : 0);
  // EM_LIMITTEXT limits typing only, so the length is enforced again here.
  def_.SetName(entry.name.substr(0, ElementDef::kNameWidth - 1).c_str());
  def_.SetTrigger(static_cast<int>(trigger & 0xFFFF));
  def_.SetCommonTabs(Checked(d, IDC_ELEMENT_COMMON_TABS) ? 1 : 0);
  def_.SetRegionId(static_cast<int>(region));
  // The flags are built from zero, not from the old value: a bit without a control here is lost on
  // OK, so a new flag needs a line both here and in SetupWindow.
  int flags = 0;
  if (entry.fixedSize) flags |= kElementFixedSize;
  if (Checked(d, IDC_ELEMENT_WORD_WRAP)) flags |= kElementWordWrap;
  const LRESULT pageBreak = SendDlgItemMessageA(d, IDC_ELEMENT_PAGE_BREAK, CB_GETCURSEL, 0, 0);
  // The list holds one choice, so at most one of the two break bits is set.
  if (pageBreak == kPageBreakBefore) flags |= kElementBreakBefore;
  if (pageBreak == kPageBreakAfter) flags |= kElementBreakAfter;
  if (Checked(d, IDC_ELEMENT_RESET_PAGE)) flags |= kElementResetPage;
  if (Checked(d, IDC_ELEMENT_RENDER_ON_BREAK)) flags |= kElementRenderOnBreak;
  if (Checked(d, IDC_ELEMENT_NO_BLANK_LINES)) flags |= kElementNoBlankLines;
  def_.SetFlags(flags);
  def_.SetSpacingMode(entry.spacingSetTo ? 1 : 0);
  def_.SetDateFormat(static_cast<int>(SelectedComboData(d, IDC_ELEMENT_DATE_FORMAT, 0)));
  // The only place where the caller's filter changes.
  if (callerFilter_) *callerFilter_ = filter_;
  report_.modified = 1;
  Destroy(IDOK);
}
