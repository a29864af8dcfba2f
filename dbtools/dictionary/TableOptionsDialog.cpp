/*
 * Lets the user override a table's record length and page size. All changes go to a working copy,
 * which ComputeRecordLayout either checks or fills in, depending on kLayoutSetByHand. That flag
 * must therefore be right before each call. Ok copies the length, page size and flags to the
 * caller's table at the end.
 */
#include "dbtools/dictionary/TableOptionsDialog.h"

#include <windows.h>

#include <cstdlib>
#include <string>

#include "dbtools/dictionary/DefDialogSupport.h"
#include "dbtools/dictionary/TableLayout.h"
#include "resources/ResourceIds.h"
#include "services/messages/MsgMgr.h"

namespace {

constexpr int kLengthLimit = 5;
// Step and count give the page sizes 512 to 4096, the same range ChoosePageSize tries.
constexpr int kPageStep = 512;
constexpr int kPageSizes = 8;
constexpr unsigned long kMaxRecordLength = 0xFFFF;

}  // namespace

// The table is copied, while the fields and indexes are held by reference and must outlive the
// dialog.
TableOptionsDialog::TableOptionsDialog(owl::Window* parent, int resourceId, TableDef* table,
                                       const std::vector<FieldDef>& fields,
                                       const std::vector<IndexDef>& indexes)
    : AppDialog(parent, resourceId), table_(table), work_(*table), fields_(fields), indexes_(indexes) {}

void TableOptionsDialog::SetupWindow() {
  AppDialog::SetupWindow();
  HWND dialog = Handle();
  SendDlgItemMessageA(dialog, IDC_OPTIONS_RECORD_LENGTH, EM_LIMITTEXT, kLengthLimit, 0);
  // Row 0 holds 512, row 1 holds 1024 and so on. ShowLayout and Ok convert between row and size by
  // arithmetic, so the rows must stay in this order.
  for (int i = 1; i <= kPageSizes; ++i)
    SendDlgItemMessageA(dialog, IDC_OPTIONS_PAGE_SIZE, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(std::to_string(i * kPageStep).c_str()));
  ShowLayout();
  const bool byHand = (work_.FileFlags() & kLayoutSetByHand) != 0;
  CheckDlgButton(dialog, IDC_OPTIONS_OVERRIDE, byHand ? BST_CHECKED : BST_UNCHECKED);
  EnableOverride(byHand);
  CenterOver(nullptr);
}

void TableOptionsDialog::ShowLayout() {
  HWND dialog = Handle();
  SetDlgItemTextA(dialog, IDC_OPTIONS_RECORD_LENGTH, std::to_string(work_.RecordLength()).c_str());
  // A page of 2048 selects row 3; a page of 0 clears the selection.
  const int page = work_.PageSize();
  SendDlgItemMessageA(dialog, IDC_OPTIONS_PAGE_SIZE, CB_SETCURSEL,
                      page > 0 ? static_cast<WPARAM>(page / kPageStep - 1) : static_cast<WPARAM>(-1), 0);
}

void TableOptionsDialog::EnableOverride(bool on) {
  for (int id :
       {IDC_OPTIONS_RECORD_LENGTH, IDC_OPTIONS_PAGE_SIZE, IDC_OPTIONS_LENGTH_LABEL, IDC_OPTIONS_PAGE_LABEL})
    EnableWindow(GetDlgItem(Handle(), id), on);
}

void TableOptionsDialog::DefChildProc(owl::Message& msg) {
  if (msg.message == WM_COMMAND && msg.CommandId() == IDC_OPTIONS_OVERRIDE &&
      msg.NotifyCode() == BN_CLICKED) {
    // Switching the override on keeps the current numbers as a starting point. Switching it off
    // recomputes them at once and shows the result.
    const bool on = IsDlgButtonChecked(Handle(), IDC_OPTIONS_OVERRIDE) == BST_CHECKED;
    if (on) {
      work_.SetFileFlags(work_.FileFlags() | kLayoutSetByHand);
    } else {
      // The flag has to go first, or ComputeRecordLayout would keep the hand-set numbers.
      work_.SetFileFlags(work_.FileFlags() & ~kLayoutSetByHand);
      ComputeRecordLayout(work_, fields_, indexes_);
      ShowLayout();
    }
    EnableOverride(on);
  }
  AppDialog::DefChildProc(msg);
}

void TableOptionsDialog::Ok(owl::Message&) {
  HWND dialog = Handle();
  MsgMgr* messages = DefMessages();
  const bool on = IsDlgButtonChecked(dialog, IDC_OPTIONS_OVERRIDE) == BST_CHECKED;
  if (on) {
    // Text without digits gives 0, which the layout check refuses as too short. A minus sign wraps
    // to a huge value and fails the limit test.
    const unsigned long length =
        std::strtoul(DlgText(dialog, IDC_OPTIONS_RECORD_LENGTH, kLengthLimit).c_str(), nullptr, 10);
    // The record length word holds 16 bits; a larger number must not wrap.
    if (length > kMaxRecordLength) {
      if (messages)
        messages->Notify(IDS_VALUE_BETWEEN, "Record Length", "0", std::to_string(kMaxRecordLength));
      return FocusItem(IDC_OPTIONS_RECORD_LENGTH, true);
    }
    const int page = static_cast<int>(SendDlgItemMessageA(dialog, IDC_OPTIONS_PAGE_SIZE, CB_GETCURSEL, 0, 0));
    work_.SetFileFlags(work_.FileFlags() | kLayoutSetByHand);
    work_.SetRecordLength(static_cast<int>(length));
    // Row 3 gives 2048; with no row selected the page becomes 512.
    work_.SetPageSize(page >= 0 ? (page + 1) * kPageStep : kPageStep);
  } else {
    work_.SetFileFlags(work_.FileFlags() & ~kLayoutSetByHand);
  }
  const int result = ComputeRecordLayout(work_, fields_, indexes_);
  // Only hand-set numbers are refused here, and the focus goes to the control that has to change:
  // the page size list for a small page, otherwise the length.
  if (on &&
      (result == kLayoutBadRecordLength || result == kLayoutPageTooSmall || result == kLayoutNoRecordData)) {
    if (messages) messages->Notify(LayoutMessage(result));
    return FocusItem(result == kLayoutPageTooSmall ? IDC_OPTIONS_PAGE_SIZE : IDC_OPTIONS_RECORD_LENGTH, true);
  }
  table_->SetRecordLength(work_.RecordLength());
  table_->SetPageSize(work_.PageSize());
  table_->SetFileFlags(work_.FileFlags());
  Destroy(IDOK);
}
