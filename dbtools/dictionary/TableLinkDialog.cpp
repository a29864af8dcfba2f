/*
 * Runs the dialogs in which a table link is edited: the linked table, the fields that match its
 * key, and what happens on deletion. TableLinkDialog fills its key rows from the chosen table and
 * refills them when the choice changes. It keeps a working copy that LinkOptionsDialog edits
 * directly, so accepted options wait there until the link itself is accepted. Ok then checks the
 * entries and writes controls and integrity options to the caller's link.
 */
#include "dbtools/dictionary/TableLinkDialog.h"

#include <windows.h>

#include "db/dictionary/DataDictionary.h"
#include "dbtools/dictionary/DefDialogSupport.h"
#include "dbtools/views/SystemFileViews.h"
#include "dbtools/dictionary/TableDefChecks.h"
#include "dbtools/views/ViewLinkChecks.h"
#include "resources/ResourceIds.h"
#include "services/messages/MsgMgr.h"

namespace {

constexpr int kIdLimit = 8;
constexpr int kNameLimit = 32;
// The mutually exclusive actions, used as a mask to clear the old choice. The kLinkAsk flag is
// left out because it is set separately.
constexpr int kIntegrityActions = kLinkLeave | kLinkSetNull | kLinkDelete | kLinkCancel;

}  // namespace

// The field, link and index lists are held by reference and must outlive the dialog. The link is
// copied at once, so it must not be null.
TableLinkDialog::TableLinkDialog(owl::Window* parent, DataDictionary* dictionary, LinkDef* link,
                                 const std::string& ownTableId, const std::vector<FieldDef>& fields,
                                 const std::vector<LinkDef>& links, bool isNew, int16_t* changed,
                                 const std::vector<IndexDef>& indexes)
    : AppDialog(parent, IDD_VIEW_LINK),
      dictionary_(dictionary),
      changed_(changed),
      isNew_(isNew),
      link_(link),
      ownTableId_(ownTableId),
      fields_(fields),
      links_(links),
      indexes_(indexes),
      work_(*link) {}

void TableLinkDialog::SetupWindow() {
  AppDialog::SetupWindow();
  HWND dialog = Handle();
  CenterOver(nullptr);
  SetDlgItemTextA(dialog, IDC_LINK_VIEW_LABEL, ownTableId_.c_str());
  SendDlgItemMessageA(dialog, IDC_LINK_ID, EM_LIMITTEXT, kIdLimit, 0);
  SendDlgItemMessageA(dialog, IDC_LINK_NAME, EM_LIMITTEXT, kNameLimit, 0);
  // Without a dictionary the table list stays empty, and FillKeyFields then hides all key rows.
  if (dictionary_)
    for (const std::string& table : LinkableTables(*dictionary_, ownTableId_, fields_, SystemFileViews()))
      SendDlgItemMessageA(dialog, IDC_LINK_TABLE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(table.c_str()));
  const std::string linked = link_->AssociatedTable();
  const LRESULT row =
      linked.empty() ? CB_ERR
                     : SendDlgItemMessageA(dialog, IDC_LINK_TABLE, CB_FINDSTRINGEXACT,
                                           static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(linked.c_str()));
  // A new link, or one whose table is not in the list, starts on the first row. Selecting by
  // message sends no CBN_SELCHANGE, so the key rows are filled by the explicit call below.
  SendDlgItemMessageA(dialog, IDC_LINK_TABLE, CB_SETCURSEL, row == CB_ERR ? 0 : static_cast<WPARAM>(row), 0);
  FillKeyFields();
  ShowWindow(GetDlgItem(dialog, IDC_LINK_OPTIONS), SW_SHOW);
}

// Returns an empty string when nothing is selected or the text is longer than the id limit. The
// length is tested before CB_GETLBTEXT, which takes no buffer size and would otherwise write past
// the array.
std::string TableLinkDialog::ChosenTable() const {
  const LRESULT row = SendDlgItemMessageA(Handle(), IDC_LINK_TABLE, CB_GETCURSEL, 0, 0);
  if (row == CB_ERR ||
      SendDlgItemMessageA(Handle(), IDC_LINK_TABLE, CB_GETLBTEXTLEN, static_cast<WPARAM>(row), 0) > kIdLimit)
    return std::string();
  char text[kIdLimit + 1] = "";
  SendDlgItemMessageA(Handle(), IDC_LINK_TABLE, CB_GETLBTEXT, static_cast<WPARAM>(row),
                      reinterpret_cast<LPARAM>(text));
  return text;
}

// Rebuilds everything that depends on the chosen table. Id and name come from the working copy;
// where that has none, they are defaults derived from the table and change with it.
void TableLinkDialog::FillKeyFields() {
  HWND dialog = Handle();
  const std::string table = ChosenTable();
  SetDlgItemTextA(dialog, IDC_LINK_KEY_TABLE, table.c_str());
  std::vector<FieldDef> keys;
  if (!table.empty()) {
    const std::string id = work_.Id(), name = work_.Name();
    SetDlgItemTextA(dialog, IDC_LINK_ID, (id.empty() ? DefaultLinkId(table) : id).c_str());
    SetDlgItemTextA(dialog, IDC_LINK_NAME, (name.empty() ? DefaultLinkName(table) : name).c_str());
    if (dictionary_) keys = LinkKeyFields(*dictionary_, table);
  }
  // Only as many key fields as there are rows are used. The count is kept because StoreInto writes
  // it as the link's key count; with no table or no dictionary it is 0.
  segmentCount_ = std::min(static_cast<int>(keys.size()), kKeyRows);
  for (int i = 0; i < kKeyRows; ++i) {
    HWND label = GetDlgItem(dialog, IDC_LINK_KEY_FIRST + i);
    HWND combo = GetDlgItem(dialog, IDC_LINK_FIELD_FIRST + i);
    SetWindowTextA(label, "");
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    const bool used = i < segmentCount_;
    if (used) {
      const FieldDef& key = keys[static_cast<size_t>(i)];
      SetWindowTextA(label, key.Id().c_str());
      for (const std::string& field : MatchingFields(fields_, key))
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(field.c_str()));
      // The field stored at the same key position is selected again if it is among the matching
      // ones; otherwise the first match is.
      const std::string foreign = work_.KeyField(i);
      const LRESULT at = foreign.empty() ? CB_ERR
                                         : SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                        reinterpret_cast<LPARAM>(foreign.c_str()));
      SendMessageA(combo, CB_SETCURSEL, at == CB_ERR ? 0 : static_cast<WPARAM>(at), 0);
    }
    ShowWindow(label, used ? SW_SHOW : SW_HIDE);
    ShowWindow(combo, used ? SW_SHOW : SW_HIDE);
  }
}

// Copies the controls into a link but leaves its integrity options alone. It serves both the
// working copy and the caller's link.
void TableLinkDialog::StoreInto(LinkDef& link) const {
  HWND dialog = Handle();
  link.SetAssociatedTable(ChosenTable().c_str());
  link.SetId(DlgText(dialog, IDC_LINK_ID, kIdLimit).c_str());
  link.SetName(DlgText(dialog, IDC_LINK_NAME, kNameLimit).c_str());
  link.SetKeyCount(segmentCount_);
  // Runs over all segments, not just the used ones, so that a link going from 3 key fields to 1
  // keeps no old names behind. The temporary string lives until SetKeyField returns.
  for (int i = 0; i < kMaxSegments; ++i)
    link.SetKeyField(i, i < segmentCount_ ? DlgText(dialog, IDC_LINK_FIELD_FIRST + i, kIdLimit).c_str() : "");
}

void TableLinkDialog::DefChildProc(owl::Message& msg) {
  if (msg.message == WM_COMMAND) {
    if (msg.CommandId() == IDC_LINK_TABLE && msg.NotifyCode() == CBN_SELCHANGE) FillKeyFields();
    if (msg.CommandId() == IDC_LINK_OPTIONS && msg.NotifyCode() == BN_CLICKED) {
      // The options dialog derives the matching index and the required key from the link it is
      // given, so the current entries must be stored first.
      StoreInto(work_);
      LinkOptionsDialog options(this, &work_, indexes_, fields_);
      options.Execute();
    }
  }
  AppDialog::DefChildProc(msg);
}

void TableLinkDialog::Ok(owl::Message&) {
  const std::string linkId = DlgText(Handle(), IDC_LINK_ID, kIdLimit);
  // The check comes before anything is written, so a refusal leaves the caller's link and changed
  // flag as they were.
  const DefCheck check = CheckLinkEntry(ChosenTable(), linkId, isNew_, links_);
  if (check.Failed()) return ShowRefusal(*this, check);
  // StoreInto does not carry the integrity options, so they are taken from the working copy, where
  // the options dialog puts them.
  const int integrity = work_.Integrity();
  StoreInto(*link_);
  link_->SetIntegrity(integrity);
  *changed_ = 1;
  Destroy(IDOK);
}

// Both conditions are worked out once from the link as passed and stay fixed while the dialog is
// open.
LinkOptionsDialog::LinkOptionsDialog(owl::Window* parent, LinkDef* link, const std::vector<IndexDef>& indexes,
                                     const std::vector<FieldDef>& fields)
    : AppDialog(parent, IDD_LINK_OPTIONS),
      link_(link),
      matchingIndex_(MatchingIndex(*link, indexes)),
      keyRequired_(KeyRequired(*link, fields)) {}

void LinkOptionsDialog::SetupWindow() {
  AppDialog::SetupWindow();
  HWND dialog = Handle();
  const int note = matchingIndex_ < 0 ? IDS_LINK_NO_INTEGRITY
                   : keyRequired_     ? IDS_LINK_INTEGRITY_DELETE
                                      : IDS_LINK_INTEGRITY_NULL;
  MsgMgr* messages = DefMessages();
  SetDlgItemTextA(dialog, IDC_LINKOPT_NOTE, messages ? messages->GetString(note).c_str() : "");
  int checked = IDC_LINKOPT_LEAVE;
  // A negative index means no index matches the link, and then no action can be chosen. The loop
  // relies on the radio button ids being consecutive from LEAVE to CANCEL.
  if (matchingIndex_ < 0) {
    for (int id = IDC_LINKOPT_LEAVE; id <= IDC_LINKOPT_CANCEL; ++id)
      EnableWindow(GetDlgItem(dialog, id), FALSE);
  } else {
    if (keyRequired_) EnableWindow(GetDlgItem(dialog, IDC_LINKOPT_NULL), FALSE);
    // The actions are tested in a fixed order and the first one found is checked. A stored
    // set-null action falls back to LEAVE when the key is required, because its button is
    // disabled.
    const int options = link_->Integrity();
    if (options & kLinkSetNull)
      checked = keyRequired_ ? IDC_LINKOPT_LEAVE : IDC_LINKOPT_NULL;
    else if (options & kLinkDelete)
      checked = IDC_LINKOPT_DELETE;
    else if (options & kLinkCancel)
      checked = IDC_LINKOPT_CANCEL;
  }
  CheckRadioButton(dialog, IDC_LINKOPT_LEAVE, IDC_LINKOPT_CANCEL, checked);
  // The stored prompt setting goes in first, since UpdatePrompt then clears it if the checked
  // action does not allow it.
  CheckDlgButton(dialog, IDC_LINKOPT_PROMPT, (link_->Integrity() & kLinkAsk) ? BST_CHECKED : BST_UNCHECKED);
  UpdatePrompt();
}

// The prompt is available only when neither LEAVE nor CANCEL is checked. For those two it is
// cleared as well as disabled, because Ok reads the check mark and not the enabled state.
void LinkOptionsDialog::UpdatePrompt() {
  HWND dialog = Handle();
  const bool off =
      IsDlgButtonChecked(dialog, IDC_LINKOPT_LEAVE) || IsDlgButtonChecked(dialog, IDC_LINKOPT_CANCEL);
  if (off) CheckDlgButton(dialog, IDC_LINKOPT_PROMPT, BST_UNCHECKED);
  EnableWindow(GetDlgItem(dialog, IDC_LINKOPT_PROMPT), !off);
}

void LinkOptionsDialog::DefChildProc(owl::Message& msg) {
  if (msg.message == WM_COMMAND && msg.CommandId() >= IDC_LINKOPT_LEAVE &&
      msg.CommandId() <= IDC_LINKOPT_CANCEL && msg.NotifyCode() == BN_CLICKED)
    UpdatePrompt();
  AppDialog::DefChildProc(msg);
}

void LinkOptionsDialog::Ok(owl::Message&) {
  HWND dialog = Handle();
  // Flags other than the actions are kept. A disabled button still reports its check mark, so a
  // link without a matching index is stored with kLinkLeave.
  int options = link_->Integrity() & ~kIntegrityActions;
  if (IsDlgButtonChecked(dialog, IDC_LINKOPT_LEAVE)) options |= kLinkLeave;
  if (IsDlgButtonChecked(dialog, IDC_LINKOPT_NULL)) options |= kLinkSetNull;
  if (IsDlgButtonChecked(dialog, IDC_LINKOPT_DELETE)) options |= kLinkDelete;
  if (IsDlgButtonChecked(dialog, IDC_LINKOPT_CANCEL)) options |= kLinkCancel;
  options = IsDlgButtonChecked(dialog, IDC_LINKOPT_PROMPT) ? options | kLinkAsk : options & ~kLinkAsk;
  link_->SetIntegrity(options);
  Destroy(IDOK);
}
