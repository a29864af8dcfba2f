/*
 * Keeps page size, paper and orientation in step while the user edits them, then checks and stores
 * them. A typed size looks for a matching paper through FindPaper, a chosen paper fills in the
 * size through SetPaperSize, and busy_ keeps one from setting off the other. The margins stay in
 * the controls until Ok, which copies the accepted values to spec_ and work_ and hands over to the
 * base class; PrinterOptions copies size, paper and orientation to spec_ earlier.
 */
#include "reports/windows/ReportLayoutDialog.h"

#include "controls/numeric/NumericEdit.h"
#include "reports/model/Report.h"
#include "reports/windows/OrientationPicture.h"
#include "reports/windows/PageLayoutChecks.h"
#include "reports/windows/PrinterOptionComboBox.h"
#include "resources/ResourceIds.h"

NumericEditSpec LayoutInchesSpec() {
  NumericEditSpec spec;
  // Values are whole thousandths of an inch, so 125 is 0.125 and 8500 stands for 8.500.
  spec.step = 125;
  spec.min = 0;
  spec.max = 30000;
  spec.decimals = 3;
  return spec;
}

ReportLayoutDialog::ReportLayoutDialog(owl::Window* parent, Report& report, int* fontsChanged)
    : PrintLayoutDialog(parent, IDD_REPORT_LAYOUT, report, false, fontsChanged) {
  paper_ =
      new PrinterOptionComboBox(this, IDC_LAYOUT_PAPER, kOptionPaperSize, kOptionsBuiltIn, settings_.get());
  const NumericEditSpec inches = LayoutInchesSpec();
  width_ = new NumericEdit(this, IDC_LAYOUT_WIDTH, inches);
  height_ = new NumericEdit(this, IDC_LAYOUT_HEIGHT, inches);
  left_ = new NumericEdit(this, IDC_LAYOUT_LEFT, inches);
  top_ = new NumericEdit(this, IDC_LAYOUT_TOP, inches);
  right_ = new NumericEdit(this, IDC_LAYOUT_RIGHT, inches);
  bottom_ = new NumericEdit(this, IDC_LAYOUT_BOTTOM, inches);
}

const owl::MessageMap& ReportLayoutDialog::ClassMap() {
  static const owl::MessageMap map(
      &PrintLayoutDialog::ClassMap(),
      {
          owl::OnChild(IDC_LAYOUT_WIDTH, &ReportLayoutDialog::EditChanged),
          owl::OnChild(IDC_LAYOUT_HEIGHT, &ReportLayoutDialog::EditChanged),
          owl::OnChild(IDC_LAYOUT_PAPER, &ReportLayoutDialog::PaperChanged),
          owl::OnChild(IDC_LAYOUT_PORTRAIT, &ReportLayoutDialog::OrientationClicked),
          owl::OnChild(IDC_LAYOUT_LANDSCAPE, &ReportLayoutDialog::OrientationClicked),
          owl::OnChild(IDC_LAYOUT_AVAILABLE, &ReportLayoutDialog::AvailableClicked),
      });
  return map;
}

void ReportLayoutDialog::SetupWindow() {
  // Filling the fields must not count as user edits, or FindPaper could run on half-filled values.
  busy_ = true;
  PrintLayoutDialog::SetupWindow();
  // Without a driver there are no driver papers to list, so the box is disabled.
  if (spec_.driver.empty()) EnableWindow(GetDlgItem(Handle(), IDC_LAYOUT_AVAILABLE), FALSE);
  SetEditValue(width_, work_.PageWidth());
  SetEditValue(height_, work_.PageHeight());
  SetEditValue(top_, work_.TopMargin());
  SetEditValue(bottom_, work_.BottomMargin());
  SetEditValue(left_, work_.LeftMargin());
  SetEditValue(right_, work_.RightMargin());
  CheckRadioButton(Handle(), IDC_LAYOUT_PORTRAIT, IDC_LAYOUT_LANDSCAPE,
                   spec_.orientation == kLandscape ? IDC_LAYOUT_LANDSCAPE : IDC_LAYOUT_PORTRAIT);
  FindPaper();
  ShowOrientation();
  busy_ = false;
}

void ReportLayoutDialog::ShowOrientation() {
  ShowOrientationPicture(Handle(), IDC_LAYOUT_PICTURE, Landscape());
}

void ReportLayoutDialog::SetEditValue(NumericEdit* edit, int value) { edit->SetValue(value, false); }

bool ReportLayoutDialog::Landscape() const {
  return IsDlgButtonChecked(Handle(), IDC_LAYOUT_LANDSCAPE) == BST_CHECKED;
}

int ReportLayoutDialog::SelectedPaper() const { return paper_->GetSelectedCode(); }

void ReportLayoutDialog::FindPaper() {
  int width = width_->ReadValue(false);
  int height = height_->ReadValue(false);
  // Papers are looked up upright: a landscape page of 11000 by 8500 is searched as 8500 by 11000.
  if (Landscape()) std::swap(width, height);
  const bool available = IsDlgButtonChecked(Handle(), IDC_LAYOUT_AVAILABLE) == BST_CHECKED;
  const int code = settings_ ? settings_->FindPaperSize(width, height, kUnitThousandthsInch,
                                                        available ? kFindDriverPapers : 0)
                             : PaperTable::FindPaper({}, width, height, kUnitThousandthsInch, 0);
  // The old value is put back rather than false, because SetupWindow calls this while still busy.
  const bool wasBusy = busy_;
  busy_ = true;
  paper_->SelectCode(code);
  busy_ = wasBusy;
}

void ReportLayoutDialog::SetPaperSize(bool orientationChanged) {
  busy_ = true;
  // Turning the page swaps the two fields, 8500 by 11000 becoming 11000 by 8500, and then looks up
  // the paper again.
  if (orientationChanged) {
    const int width = width_->ReadValue(false);
    SetEditValue(width_, height_->ReadValue(false));
    SetEditValue(height_, width);
    busy_ = false;
    FindPaper();
    return;
  }
  const int code = paper_->GetSelectedCode();
  // With code 0 the size stays as it is.
  if (code) {
    int width, height;
    PaperTable::PaperSize(code, kUnitThousandthsInch, &width, &height);
    // The table's measures are taken as upright, so a landscape page needs them swapped.
    if (Landscape()) std::swap(width, height);
    SetEditValue(width_, width);
    SetEditValue(height_, height);
  }
  busy_ = false;
}

void ReportLayoutDialog::EditChanged(owl::Message& msg) {
  if (msg.NotifyCode() == kNumericChanged && !busy_) FindPaper();
}

void ReportLayoutDialog::PaperChanged(owl::Message& msg) {
  if (msg.NotifyCode() == CBN_SELCHANGE && !busy_) SetPaperSize(false);
}

void ReportLayoutDialog::OrientationClicked(owl::Message& msg) {
  if (msg.NotifyCode() != BN_CLICKED) return;
  if (!busy_) SetPaperSize(true);
  ShowOrientation();
}

void ReportLayoutDialog::AvailableClicked(owl::Message& msg) {
  if (msg.NotifyCode() != BN_CLICKED) return;
  // The choice is read before Fill replaces the list, then selected again in the new one; with no
  // code the custom size entry is taken.
  const int code = paper_->GetSelectedCode();
  const bool available = IsDlgButtonChecked(Handle(), IDC_LAYOUT_AVAILABLE) == BST_CHECKED;
  paper_->Fill(nullptr, available ? kOptionsFromDriver : kOptionsBuiltIn);
  paper_->SelectCode(code ? code : kUserPaper);
}

bool ReportLayoutDialog::PrinterOptions() {
  // The base class works on spec_, so the current state of the controls goes there first; it stays
  // there even when the call returns false.
  spec_.orientation = Landscape() ? kLandscape : kPortrait;
  spec_.paper = SelectedPaper();
  spec_.width = width_->ReadValue(false);
  spec_.height = height_->ReadValue(false);
  if (!PrintLayoutDialog::PrinterOptions()) return false;
  // The printer may have changed, so the paper list is refilled before FindPaper selects in it.
  paper_->Fill(settings_.get(), 0);
  busy_ = true;
  CheckRadioButton(Handle(), IDC_LAYOUT_PORTRAIT, IDC_LAYOUT_LANDSCAPE,
                   spec_.orientation == kLandscape ? IDC_LAYOUT_LANDSCAPE : IDC_LAYOUT_PORTRAIT);
  busy_ = false;
  FindPaper();
  ShowOrientation();
  return true;
}

void ReportLayoutDialog::Ok(owl::Message& msg) {
  PageLayoutValues values{};
  // The checks run in this order and stop at the first field that fails, with nothing yet stored
  // in spec_ or work_.
  if (!CheckField(&values.width, IDC_LAYOUT_WIDTH, IDS_PAGE_SIZE_RANGE) ||
      !CheckField(&values.height, IDC_LAYOUT_HEIGHT, IDS_PAGE_SIZE_RANGE) ||
      !CheckField(&values.top, IDC_LAYOUT_TOP, IDS_VALUE_OUT_OF_RANGE) ||
      !CheckField(&values.bottom, IDC_LAYOUT_BOTTOM, IDS_VALUE_OUT_OF_RANGE) ||
      !CheckField(&values.left, IDC_LAYOUT_LEFT, IDS_VALUE_OUT_OF_RANGE) ||
      !CheckField(&values.right, IDC_LAYOUT_RIGHT, IDS_VALUE_OUT_OF_RANGE))
    return;
  // Indexed by refusal.value, so the order here has to match the numbering CheckPageLayout uses: 0
  // is the width, 2 the left margin, 3 the top.
  static const int kControls[] = {IDC_LAYOUT_WIDTH, IDC_LAYOUT_HEIGHT, IDC_LAYOUT_LEFT,
                                  IDC_LAYOUT_TOP,   IDC_LAYOUT_RIGHT,  IDC_LAYOUT_BOTTOM};
  const LayoutRefusal refusal = CheckPageLayout(values);
  if (refusal.message) return Refuse(refusal.message, kControls[refusal.value]);
  spec_.paper = SelectedPaper();
  spec_.width = values.width;
  spec_.height = values.height;
  spec_.orientation = Landscape() ? kLandscape : kPortrait;
  work_.SetPageWidth(values.width);
  work_.SetPageHeight(values.height);
  work_.SetTopMargin(values.top);
  work_.SetBottomMargin(values.bottom);
  work_.SetLeftMargin(values.left);
  work_.SetRightMargin(values.right);
  // The base class comes last, when spec_ and work_ hold the accepted values.
  PrintLayoutDialog::Ok(msg);
}
