/*
 * Edits one index definition by picking its fields into an ordered list. The order of the selected
 * rows is the order of the index segments, and each row carries two check marks, for descending
 * order and for case sensitivity. FillLists turns the stored segments into rows and marks, and Ok
 * turns them back, writing the index only once the row count is accepted. Both directions must
 * treat the marks alike, or an index would change just by being opened and confirmed.
 */
#include "dbtools/dictionary/DefineIndexDialog.h"

#include <windows.h>

#include "controls/fieldlists/DragListLayout.h"
#include "dbtools/dictionary/DefDialogSupport.h"
#include "resources/ResourceIds.h"
#include "services/messages/MsgMgr.h"

namespace {

constexpr uint16_t kIndexPickerFlags = kPickerAvailableList | kPickerSelectedList | kPickerDragIn;
constexpr int kNameLimit = 32;
// Both marks sit at the right edge of a row, the descending one first.
constexpr int kDescendingOffset = -18;
// Negative offsets count from the right edge, so -18 puts the descending mark to the left of the
// case mark at -4.
constexpr int kCaseOffset = -4;

bool Checked(const DragListItem* item, int column) {
  // A missing row counts as unchecked.
  return item && (item->GetGadgetState(column) & kGadgetChecked) != 0;
}

void SetChecked(DragListItem* item, int column, bool on) {
  if (!item) return;
  // Changes only the checked bit, since the gadget state can hold other bits.
  const int state = item->GetGadgetState(column);
  item->SetGadgetState(on ? state | kGadgetChecked : state & ~kGadgetChecked, column);
}

}  // namespace

DefineIndexDialog::DefineIndexDialog(owl::Window* parent, IndexDef* index,
                                     const std::vector<FieldDef>& fields, int16_t* changed)
    : PickerDialog(parent, IDD_DEFINE_INDEX, nullptr, nullptr, kIndexPickerFlags, nullptr, string()),
      changed_(changed),
      index_(index),
      fields_(fields) {
  // The mark columns are set up in the constructor, so they exist before FillLists sets any row's
  // marks.
  SelectedList()->SetColumnGadget(IDB_CHECK_BOXES, kGadgetClickable, kDescendingOffset, kDescendingMark, 0);
  SelectedList()->SetColumnGadget(IDB_CHECK_BOXES, kGadgetClickable, kCaseOffset, kCaseSensitiveMark, 0);
}

void DefineIndexDialog::SetupWindow() {
  PickerDialog::SetupWindow();
  HWND dialog = Handle();
  SendDlgItemMessageA(dialog, IDC_INDEX_NAME, EM_LIMITTEXT, kNameLimit, 0);
  SetDlgItemTextA(dialog, IDC_INDEX_NAME, index_->Name().c_str());
  const int flags = index_->Flags();
  CheckDlgButton(dialog, IDC_INDEX_MODIFIABLE, (flags & kIndexModifiable) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, IDC_INDEX_DUPLICATES, (flags & kIndexDuplicates) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, IDC_INDEX_NULLS, (flags & kIndexNullKey) ? BST_CHECKED : BST_UNCHECKED);
}

void DefineIndexDialog::DefWndProc(owl::Message& msg) {
  PickerDialog::DefWndProc(msg);
  // The focus goes to the name only after the base class has handled the end of setup.
  if (msg.message == kMsgSetupDone) FocusItem(IDC_INDEX_NAME, true);
}

void DefineIndexDialog::FillLists() {
  FieldListBox* available = AvailableList();
  FieldListBox* selected = SelectedList();
  // Every field is listed as available, including those already in the index.
  for (const FieldDef& field : fields_) available->AddFieldDef(string(field.Id().c_str()), field);
  // Caps a stored count above the number of segment slots.
  const int segments = std::min(index_->SegmentCount(), kMaxSegments);
  for (int s = 0; s < segments; ++s) {
    const std::string id = index_->Segment(s);
    for (const FieldDef& field : fields_) {
      // A segment whose field is no longer in the table gets no row. With segments A, X, C and X
      // gone, the list shows A, C, and OK stores two segments.
      if (!SameId(field.Id(), id.c_str())) continue;
      const int at = selected->AddFieldDef(string(field.Id().c_str()), field);
      DragListItem* item = selected->GetItem(at);
      SetChecked(item, kDescendingMark, (index_->SegmentFlags(s) & kSegmentDescending) != 0);
      // The mark is the inverse of the stored flag: a ticked box means kSegmentNoCase is not set.
      // Ok inverts it again.
      SetChecked(item, kCaseSensitiveMark, (index_->SegmentFlags(s) & kSegmentNoCase) == 0);
      break;
    }
  }
  available->SetSelIndex(0);
  selected->SetSelIndex(0);
}

bool DefineIndexDialog::Full() const { return SelectedList()->GetCount() >= kMaxSegments; }

// An index has eight segment slots.
void DefineIndexDialog::AddSelected() {
  if (Full()) {
    MessageBeep(0);
    return;
  }
  PickerDialog::AddSelected();
}

// Inserting takes a slot just as adding does, so the same limit applies.
void DefineIndexDialog::InsertSelected() {
  if (Full()) {
    MessageBeep(0);
    return;
  }
  PickerDialog::InsertSelected();
}

void DefineIndexDialog::Ok(owl::Message& msg) {
  FieldListBox* selected = SelectedList();
  const int count = selected->GetCount();
  // Checked again because Full guards only the add and insert commands. An empty list gets a
  // message, an overfull one just a beep, and both return to the list with the index untouched.
  if (count == 0 || count > kMaxSegments) {
    if (count == 0)
      if (MsgMgr* messages = DefMessages()) messages->Notify(IDS_INDEX_NO_FIELDS);
    if (count > kMaxSegments) MessageBeep(0);
    return FocusControl(selected, false);
  }
  HWND dialog = Handle();
  index_->SetName(DlgText(dialog, IDC_INDEX_NAME, kNameLimit).c_str());
  // Clears every slot first, so an index cut from five segments to two keeps no old fields or
  // flags in the last three.
  for (int s = 0; s < kMaxSegments; ++s) {
    index_->SetSegment(s, "");
    index_->SetSegmentFlags(s, 0);
  }
  index_->SetSegmentCount(count);
  for (int s = 0; s < count; ++s) {
    const DragListItem* item = selected->GetItem(s);
    index_->SetSegment(s, selected->GetFieldName(s).CStr());
    int segment = 0;
    if (Checked(item, kDescendingMark)) segment |= kSegmentDescending;
    if (!Checked(item, kCaseSensitiveMark)) segment |= kSegmentNoCase;
    index_->SetSegmentFlags(s, segment);
  }
  // Replaces only the flags that have a check box and keeps the others.
  int flags = index_->Flags() & ~(kIndexModifiable | kIndexDuplicates | kIndexNullKey);
  if (IsDlgButtonChecked(dialog, IDC_INDEX_MODIFIABLE)) flags |= kIndexModifiable;
  if (IsDlgButtonChecked(dialog, IDC_INDEX_DUPLICATES)) flags |= kIndexDuplicates;
  if (IsDlgButtonChecked(dialog, IDC_INDEX_NULLS)) flags |= kIndexNullKey;
  index_->SetFlags(flags);
  *changed_ = 1;
  // The base class finishes the dialog last, when the index and the caller's changed flag are
  // already set.
  PickerDialog::Ok(msg);
}
