/*
 * Edits one region of a report: its name, size, position, repeat and border. SetupWindow fills the
 * controls from the definition, UpdateFields enables the fields that the width and height modes
 * use, and Ok checks the entries against each other and the neighbouring regions before writing.
 * The mode, repeat and border style lists use the line position itself as the stored code, so the
 * order of their texts is part of the data.
 */
#include "reportdesign/dialogs/EditRegionDialog.h"

#include <string>
#include <vector>

#include "controls/numeric/NumericEdit.h"
#include "reportdesign/dialogs/DialogItems.h"
#include "reportdesign/dialogs/ItemChecks.h"
#include "reports/model/Report.h"
#include "resources/ResourceIds.h"

namespace {

// Pairs a side's check box with its bit in the border word; loading, the All box and Ok walk the
// same table, so a pair added here reaches all three.
struct SideBox {
  int id;
  int bit;
};
const SideBox kSides[] = {{IDC_REGION_BORDER_LEFT, kBorderLeft},
                          {IDC_REGION_BORDER_RIGHT, kBorderRight},
                          {IDC_REGION_BORDER_TOP, kBorderTop},
                          {IDC_REGION_BORDER_BOTTOM, kBorderBottom}};

// Gives the texts the codes 0, 1, 2 and so on and selects the stored one. A code beyond the list
// leaves nothing selected: 7 in a list of four shows blank, and SelectedCode then reads it as 0.
void FillList(HWND d, int id, std::initializer_list<const char*> texts, int selected) {
  int code = 0;
  for (const char* text : texts) AddComboLine(d, id, text, code++);
  SendDlgItemMessageA(d, id, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

int SelectedCode(HWND d, int id) {
  const LRESULT index = SendDlgItemMessageA(d, id, CB_GETCURSEL, 0, 0);
  return index == CB_ERR ? 0 : static_cast<int>(index);
}

NumericEditSpec InchSpec() {
  NumericEditSpec spec;
  spec.step = 125;
  spec.decimals = 3;
  spec.min = 0;
  spec.max = kMaxDesignSize;
  return spec;
}

}  // namespace

// `index` is the region's place in the report's order, which Ok needs to find the regions above
// and below.
EditRegionDialog::EditRegionDialog(owl::Window* parent, ReportRegion& def, Report& report, int index,
                                   bool isNew)
    : AppDialog(parent, IDD_EDIT_REGION), def_(def), report_(report), index_(index), isNew_(isNew) {
  const NumericEditSpec spec = InchSpec();
  width_ = new NumericEdit(this, IDC_REGION_WIDTH, spec);
  height_ = new NumericEdit(this, IDC_REGION_HEIGHT, spec);
  horizontal_ = new NumericEdit(this, IDC_REGION_HORIZONTAL_OFFSET, spec);
  vertical_ = new NumericEdit(this, IDC_REGION_VERTICAL_OFFSET, spec);
}

// The four side boxes share one handler, which tells them apart by command id.
const owl::MessageMap& EditRegionDialog::ClassMap() {
  static const owl::MessageMap map(&AppDialog::ClassMap(),
                                   {
                                       owl::OnChild(IDC_REGION_WIDTH_MODE, &EditRegionDialog::ModeChanged),
                                       owl::OnChild(IDC_REGION_HEIGHT_MODE, &EditRegionDialog::ModeChanged),
                                       owl::OnChild(IDC_REGION_BORDER_ALL, &EditRegionDialog::AllClicked),
                                       owl::OnChild(IDC_REGION_BORDER_LEFT, &EditRegionDialog::SideClicked),
                                       owl::OnChild(IDC_REGION_BORDER_RIGHT, &EditRegionDialog::SideClicked),
                                       owl::OnChild(IDC_REGION_BORDER_TOP, &EditRegionDialog::SideClicked),
                                       owl::OnChild(IDC_REGION_BORDER_BOTTOM, &EditRegionDialog::SideClicked),
                                   });
  return map;
}

void EditRegionDialog::SetupWindow() {
  AppDialog::SetupWindow();
  HWND d = Handle();
  CenterOver(Parent() ? Parent()->Handle() : nullptr);
  if (isNew_) SetWindowTextA(d, "New Region");
  SendDlgItemMessageA(d, IDC_REGION_NAME, EM_LIMITTEXT, ReportRegion::kNameWidth - 1, 0);
  SetDlgItemTextA(d, IDC_REGION_NAME, def_.Name().c_str());
  // The positions must agree with the mode constants: width mode 1 shows "Fixed width", the second
  // text.
  FillList(d, IDC_REGION_WIDTH_MODE, {"Report margins", "Fixed width", "Width of fixed size elements"},
           def_.WidthMode());
  FillList(d, IDC_REGION_HEIGHT_MODE,
           {"Report margins", "Fixed height", "Height of elements", "Float between regions above and below"},
           def_.HeightMode());
  FillList(d, IDC_REGION_REPEAT, {"One column", "By columns", "By rows"}, def_.Repeat());
  FillList(d, IDC_REGION_BORDER_STYLE, {"None", "Dotted", "Thin", "Thick", "Shadowed"}, def_.BorderStyle());
  for (const SideBox& side : kSides) SetChecked(d, side.id, (def_.BorderSides() & side.bit) != 0);
  // The All box is a shortcut and is not stored, so it starts unchecked even when all four sides
  // are set.
  SetChecked(d, IDC_REGION_BORDER_ALL, false);
  // Any value other than kRegionFromRight shows as measured from the left; the vertical pair below
  // falls back to the top in the same way.
  CheckRadioButton(d, IDC_REGION_FROM_LEFT, IDC_REGION_FROM_RIGHT,
                   def_.HorizontalFrom() == kRegionFromRight ? IDC_REGION_FROM_RIGHT : IDC_REGION_FROM_LEFT);
  CheckRadioButton(d, IDC_REGION_FROM_TOP, IDC_REGION_FROM_BOTTOM,
                   def_.VerticalFrom() == kRegionFromBottom ? IDC_REGION_FROM_BOTTOM : IDC_REGION_FROM_TOP);
  ShowStoredValue(width_, def_.Width());
  ShowStoredValue(height_, def_.Height());
  ShowStoredValue(horizontal_, def_.HorizontalOffset());
  ShowStoredValue(vertical_, def_.VerticalOffset());
  // Comes last because it reads the mode lists filled above.
  UpdateFields();
}

// A size can be typed only in fixed mode. Offsets are off for a region that follows the report
// margins, and the vertical one also for a floating region, whose place depends on its neighbours.
// Fields are only disabled, not cleared, so a figure survives switching the mode back and forth.
void EditRegionDialog::UpdateFields() {
  HWND d = Handle();
  const int widthMode = SelectedCode(d, IDC_REGION_WIDTH_MODE);
  const int heightMode = SelectedCode(d, IDC_REGION_HEIGHT_MODE);
  EnableItem(d, IDC_REGION_WIDTH, widthMode == kRegionFixed);
  EnableItem(d, IDC_REGION_HEIGHT, heightMode == kRegionFixed);
  for (int id : {IDC_REGION_HORIZONTAL_OFFSET, IDC_REGION_FROM_LEFT, IDC_REGION_FROM_RIGHT})
    EnableItem(d, id, widthMode != kRegionMargins);
  for (int id : {IDC_REGION_VERTICAL_OFFSET, IDC_REGION_FROM_TOP, IDC_REGION_FROM_BOTTOM})
    EnableItem(d, id, heightMode != kRegionMargins && heightMode != kRegionFloat);
}

void EditRegionDialog::ModeChanged(owl::Message& msg) {
  if (msg.NotifyCode() == CBN_SELCHANGE) UpdateFields();
}

void EditRegionDialog::AllClicked(owl::Message& msg) {
  // Only checking the box acts; unchecking it leaves the sides as they are.
  if (msg.NotifyCode() != BN_CLICKED || !Checked(Handle(), IDC_REGION_BORDER_ALL)) return;
  for (const SideBox& side : kSides) SetChecked(Handle(), side.id, true);
}

void EditRegionDialog::SideClicked(owl::Message& msg) {
  // All cannot stay checked once a side is removed, but checking the fourth side does not check
  // it. Setting a box from code sends no BN_CLICKED, so the two handlers do not set each other
  // off.
  if (msg.NotifyCode() == BN_CLICKED && !Checked(Handle(), msg.CommandId()))
    SetChecked(Handle(), IDC_REGION_BORDER_ALL, false);
}

void EditRegionDialog::Ok(owl::Message&) {
  HWND d = Handle();
  RegionEntry entry;
  entry.name = ItemText(d, IDC_REGION_NAME);
  entry.widthMode = SelectedCode(d, IDC_REGION_WIDTH_MODE);
  entry.heightMode = SelectedCode(d, IDC_REGION_HEIGHT_MODE);
  entry.width = width_->ReadValue(false);
  entry.height = height_->ReadValue(false);
  entry.horizontalOffset = horizontal_->ReadValue(false);
  entry.verticalOffset = vertical_->ReadValue(false);
  std::vector<int> modes;
  // Collects the stored height modes in report order. The mode just chosen is not among them; it
  // travels in the entry, and the list serves to look up the neighbours.
  for (int i = 0; i < report_.GetRegionCount(); ++i) modes.push_back(report_.RegionAt(i)->def.HeightMode());
  RegionNeighbours(modes, index_, isNew_, &entry.aboveHeightMode, &entry.belowHeightMode);
  // The definition is still unchanged here, so a failure only shows its message and keeps the
  // dialog open.
  const EntryFailure failure = CheckRegionEntry(entry);
  if (failure.Failed()) {
    ShowFailure(*this, failure);
    return;
  }
  def_.SetName(entry.name.substr(0, ReportRegion::kNameWidth - 1).c_str());
  def_.SetWidthMode(entry.widthMode);
  def_.SetHeightMode(entry.heightMode);
  def_.SetBorderStyle(SelectedCode(d, IDC_REGION_BORDER_STYLE));
  def_.SetRepeat(SelectedCode(d, IDC_REGION_REPEAT));
  // Sizes and offsets are stored even when the chosen mode does not use them, so they are there
  // again if the mode is changed back later.
  def_.SetWidth(entry.width);
  def_.SetHeight(entry.height);
  def_.SetHorizontalFrom(Checked(d, IDC_REGION_FROM_RIGHT) ? kRegionFromRight : kRegionFromLeft);
  def_.SetVerticalFrom(Checked(d, IDC_REGION_FROM_BOTTOM) ? kRegionFromBottom : kRegionFromTop);
  def_.SetHorizontalOffset(entry.horizontalOffset);
  def_.SetVerticalOffset(entry.verticalOffset);
  // Rebuilt from the boxes alone: left and top checked give kBorderLeft | kBorderTop, and none
  // checked gives 0.
  int sides = 0;
  for (const SideBox& side : kSides)
    if (Checked(d, side.id)) sides |= side.bit;
  def_.SetBorderSides(sides);
  report_.modified = 1;
  Destroy(IDOK);
}
