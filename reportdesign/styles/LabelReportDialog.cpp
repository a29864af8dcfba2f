/*
 * Runs the layout dialog of a label report, for design and for printing. It works on its own copy
 * of the report's label style plus the two margins and the direction, which are taken from the
 * report's sheet region and label element at the start and written back by SaveLayout. ReadLayout
 * must have run before that, because it moves the typed margins into the members and makes the
 * page the size of the label sheet. An optional preview window stands beside the dialog and is
 * told of style and direction changes while preview_ is not null.
 */
#include "reportdesign/styles/LabelReportDialog.h"

#include "controls/numeric/NumericEdit.h"
#include "reportdesign/styles/LabelGrid.h"
#include "reportdesign/styles/LabelStyleDialog.h"
#include "reportdesign/styles/LabelStyleEntry.h"
#include "reportdesign/styles/StyleComboBox.h"
#include "reportdesign/styles/TvLabelWin.h"
#include "reports/model/Report.h"
#include "reports/model/ReportManager.h"
#include "reports/output/PrinterSpec.h"
#include "reports/windows/ReportLayoutDialog.h"
#include "resources/ResourceIds.h"

namespace {

constexpr char kUntitled[] = "(untitled)";
// The report's parts are found by these names, in Fits as well as in the constructor.
constexpr char kLabelSheetName[] = "Label Sheet";
constexpr char kLabelName[] = "Label";

}  // namespace

bool LabelReportDialog::Fits(const Report& report) {
  return report.settings.Kind() == kReportLabels && report.FindRegion(kLabelSheetName) &&
         report.FindElement(kLabelName);
}

// The region and element pointers belong to the report, which must outlive the dialog. Either may
// be null when Fits was not asked first, so each use of them is guarded; a report without a label
// style leaves style_ as constructed.
LabelReportDialog::LabelReportDialog(owl::Window* parent, Report& report, bool printMode, int* fontsChanged,
                                     ReportManager* reports)
    : PrintLayoutDialog(parent, printMode ? IDD_PRINT_LABELS : IDD_LABEL_REPORT, report, printMode,
                        fontsChanged),
      reports_(reports),
      sheet_(report.FindRegion(kLabelSheetName)),
      label_(report.FindElement(kLabelName)) {
  if (const LabelStyle* style = report.GetLabelStyle()) style_.Assign(*style);
  if (label_) {
    leftMargin_ = label_->def.LeftMargin();
    topMargin_ = label_->def.TopMargin();
  }
  direction_ = sheet_ && sheet_->def.Repeat() == kRepeatByColumns ? kLabelByColumns : kLabelByRows;
  list_ = new StyleComboBox(this, IDC_LABEL_STYLE_LIST, reports);
  left_ = new NumericEdit(this, IDC_LAYOUT_LEFT, LayoutInchesSpec());
  top_ = new NumericEdit(this, IDC_LAYOUT_TOP, LayoutInchesSpec());
}

LabelReportDialog::~LabelReportDialog() = default;

const owl::MessageMap& LabelReportDialog::ClassMap() {
  static const owl::MessageMap map(
      &PrintLayoutDialog::ClassMap(),
      {
          owl::OnChild(IDC_LABEL_SHEET, &LabelReportDialog::TypeClicked),
          owl::OnChild(IDC_LABEL_PIN_FEED, &LabelReportDialog::TypeClicked),
          owl::OnChild(IDC_LABEL_BY_ROWS, &LabelReportDialog::DirectionClicked),
          owl::OnChild(IDC_LABEL_BY_COLUMNS, &LabelReportDialog::DirectionClicked),
          owl::OnChild(IDC_LABEL_STYLE_LIST, &LabelReportDialog::ListChanged),
          owl::OnChild(IDC_LABEL_PREVIEW, &LabelReportDialog::PreviewClicked),
          owl::OnChild(IDC_LABEL_EDIT_STYLE, &LabelReportDialog::EditStyleClicked),
      });
  return map;
}

void LabelReportDialog::SetupWindow() {
  // Keeps TypeClicked and ListChanged from answering the selections made here, which would replace
  // the style just taken from the report.
  busy_ = true;
  PrintLayoutDialog::SetupWindow();
  CheckRadioButton(Handle(), IDC_LABEL_SHEET, IDC_LABEL_PIN_FEED,
                   style_.Type() == kLabelPinFeed ? IDC_LABEL_PIN_FEED : IDC_LABEL_SHEET);
  list_->Fill(kStyleLabel, style_.Type(), nullptr);
  SelectStyleInList();
  CheckRadioButton(Handle(), IDC_LABEL_BY_ROWS, IDC_LABEL_BY_COLUMNS,
                   direction_ == kLabelByColumns ? IDC_LABEL_BY_COLUMNS : IDC_LABEL_BY_ROWS);
  left_->SetValue(leftMargin_, false);
  top_->SetValue(topMargin_, false);
  if (printMode_) ShowFont();
  ShowDescription();
  busy_ = false;
}

int LabelReportDialog::CheckedType() const {
  return IsDlgButtonChecked(Handle(), IDC_LABEL_PIN_FEED) == BST_CHECKED ? kLabelPinFeed : kLabelSheet;
}

int LabelReportDialog::CheckedDirection() const {
  return IsDlgButtonChecked(Handle(), IDC_LABEL_BY_COLUMNS) == BST_CHECKED ? kLabelByColumns : kLabelByRows;
}

void LabelReportDialog::SelectStyleInList() {
  const std::string& name = style_.Name();
  // The name is looked up first, because a style with a name may still be absent from the list,
  // for instance when it is of the other label type.
  if (!name.empty() && list_->IndexOf(name) >= 0) {
    list_->SelectStyle(name, false);
    return;
  }
  // A style the list does not hold (untitled, or not in this database's
  // _STYLES) is shown by its own name first rather than by another's.
  const std::string shown = name.empty() ? kUntitled : name;
  // The text at index 0 is compared first, so calling this twice on the same list does not add the
  // name a second time.
  if (list_->GetCount() == 0 || list_->GetString(0) != shown) list_->InsertString(shown.c_str(), 0);
  list_->SetSelIndex(0);
}

void LabelReportDialog::ShowDescription() {
  SetDlgItemTextA(Handle(), IDC_LABEL_DESCRIPTION, LabelStyleDescription(style_).c_str());
}

void LabelReportDialog::ShowFont() {
  SetDlgItemTextA(Handle(), IDC_LABEL_FONT_TEXT, work_.Font().Describe());
}

void LabelReportDialog::FontsEdited() {
  // The font line is shown only when printing; SetupWindow makes the same distinction.
  if (printMode_) ShowFont();
}

void LabelReportDialog::TypeClicked(owl::Message& msg) {
  if (msg.NotifyCode() != BN_CLICKED || busy_) return;
  const int type = CheckedType();
  // A click on the type already set does not refill the list and so keeps its selection.
  if (type == style_.Type()) return;
  style_.SetType(type);
  busy_ = true;
  // The list holds styles of one type only, so a new type needs a new list, this time with an
  // untitled entry.
  list_->Fill(kStyleLabel, type, kUntitled);
  list_->SelectStyle(style_.Name(), false);
  busy_ = false;
  ShowDescription();
}

void LabelReportDialog::DirectionClicked(owl::Message& msg) {
  if (msg.NotifyCode() != BN_CLICKED) return;
  direction_ = CheckedDirection();
  if (preview_) preview_->Update(nullptr, direction_);
}

void LabelReportDialog::ListChanged(owl::Message& msg) {
  if (msg.NotifyCode() != CBN_SELCHANGE || busy_) return;
  const int index = list_->GetSelIndex();
  const std::string name = index >= 0 ? list_->GetString(index) : std::string();
  std::unique_ptr<ReportStyle> loaded =
      reports_ && !name.empty() ? reports_->LoadStyle(name.c_str()) : nullptr;
  // The category test is what makes the cast below valid, since LoadStyle answers the base type.
  if (loaded && loaded->Category() == kStyleLabel) {
    // The checked type is put back after the copy, so the style stays in step with the radio
    // buttons and the list filled for them.
    const int type = CheckedType();
    style_.Assign(static_cast<const LabelStyle&>(*loaded));
    style_.SetType(type);
  } else if (const LabelStyle* own = report_.GetLabelStyle()) {
    style_.Assign(*own);
  } else {
    style_.SetDefaults();
  }
  if (preview_) preview_->Update(&style_, 0);
  ShowDescription();
}

void LabelReportDialog::PreviewClicked(owl::Message& msg) {
  // One preview at a time: a click while it is open does nothing.
  if (msg.NotifyCode() != BN_CLICKED || preview_) return;
  // Its parent is the dialog's parent, not the dialog, so it does not go away with the dialog by
  // itself; BeforeDestroy closes it.
  auto* window = new TvLabelWin(Parent(), style_, &preview_);
  preview_ = window;
  if (!window->Create()) {
    // The pointer is cleared before the window is deleted, as the other handlers take a non-null
    // preview_ for an open window.
    preview_ = nullptr;
    delete window;
    return;
  }
  preview_->Update(nullptr, direction_);
  preview_->StayBelow(Handle());
}

void LabelReportDialog::EditStyleClicked(owl::Message& msg) {
  if (msg.NotifyCode() != BN_CLICKED || printMode_) return;
  // The style dialog gets style_ and the preview pointer themselves, so both may differ when it
  // returns.
  LabelStyleDialog dialog(this, style_, &preview_, reports_);
  if (dialog.Execute() == IDOK) {
    busy_ = true;
    CheckRadioButton(Handle(), IDC_LABEL_SHEET, IDC_LABEL_PIN_FEED,
                     style_.Type() == kLabelPinFeed ? IDC_LABEL_PIN_FEED : IDC_LABEL_SHEET);
    list_->Fill(kStyleLabel, style_.Type(), nullptr);
    SelectStyleInList();
    busy_ = false;
    ShowDescription();
  }
  // Done after Cancel too, so the preview shows the style in force whatever was shown in between.
  if (preview_) preview_->Update(&style_, 0);
}

// Both margins are checked before any member is set; a refused field leaves the earlier values
// whole.
bool LabelReportDialog::ReadLayout() {
  int left = 0, top = 0;
  if (!CheckField(&left, IDC_LAYOUT_LEFT, IDS_VALUE_OUT_OF_RANGE) ||
      !CheckField(&top, IDC_LAYOUT_TOP, IDS_VALUE_OUT_OF_RANGE))
    return false;
  leftMargin_ = left;
  topMargin_ = top;
  direction_ = CheckedDirection();
  // The page is the whole sheet, not one label. The paper code is then looked up from the same two
  // lengths, so that size and code agree.
  work_.SetPageWidth(style_.SheetWidth());
  work_.SetPageHeight(style_.SheetHeight());
  spec_.width = style_.SheetWidth();
  spec_.height = style_.SheetHeight();
  spec_.paper = PaperTable::FindPaper({}, spec_.width, spec_.height, kUnitThousandthsInch, 0);
  work_.SetPaperSize(spec_.paper);
  return true;
}

bool LabelReportDialog::Validate() { return ReadLayout(); }

void LabelReportDialog::Ok(owl::Message& msg) {
  // Before printing the margins and direction shown are the run's too.
  if (printMode_ && !ReadLayout()) return;
  PrintLayoutDialog::Ok(msg);
}

// Writes members only and reads no control, so it relies on ReadLayout having stored the shown
// margins and direction.
void LabelReportDialog::SaveLayout(Report& report) {
  report.SetLabelStyle(&style_);
  if (sheet_) sheet_->def.SetRepeat(direction_ == kLabelByColumns ? kRepeatByColumns : kRepeatByRows);
  if (label_) {
    label_->def.SetLeftMargin(leftMargin_);
    label_->def.SetTopMargin(topMargin_);
  }
}

void LabelReportDialog::BeforeDestroy() {
  // Must happen while the dialog still exists, because the preview was given the address of its
  // preview_ member.
  if (preview_) preview_->Destroy();
  preview_ = nullptr;
  PrintLayoutDialog::BeforeDestroy();
}

// False means either that the report lacks the parts needed, in which case no dialog appears, or
// that the user did not confirm.
bool RunPrintLabelsDialog(owl::Window* parent, Report& report, ReportManager* reports) {
  if (!LabelReportDialog::Fits(report)) return false;
  LabelReportDialog dialog(parent, report, true, nullptr, reports);
  return dialog.Execute() == IDOK;
}
