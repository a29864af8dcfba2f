/*
 * Edits one table definition in working copies, which the constructor reads from the dictionary
 * and Ok hands back in the request as one block once all checks pass. The list box shows the
 * fields, the indexes or the links, and a row's number is its position in the matching vector, so
 * adding and deleting must change both in step. Every such change ends in UpdateStats, which lays
 * the record out anew and leaves its verdict in layoutError_ for Ok. The changed flag of the
 * request, shared with the nested dialogs, feeds the question whether the file needs a rebuild.
 */
#include "dbtools/dictionary/DatabaseTableDialog.h"

#include <windows.h>

#include "base/PathMapping.h"
#include "db/dictionary/CodeArray.h"
#include "db/dictionary/DataDictionary.h"
#include "dbtools/dictionary/DefDialogSupport.h"
#include "dbtools/dictionary/DefineFieldDialog.h"
#include "dbtools/dictionary/DefineIndexDialog.h"
#include "dbtools/dictionary/TableDefChecks.h"
#include "dbtools/dictionary/TableFilePath.h"
#include "dbtools/dictionary/TableLinkDialog.h"
#include "dbtools/dictionary/TableOptionsDialog.h"
#include "dbtools/tables/TableRows.h"
#include "platform/btrieve/BtrCall.h"
#include "resources/ResourceIds.h"
#include "services/files/HostPath.h"
#include "services/files/OpSys.h"
#include "services/fonts/FontSpec.h"
#include "services/messages/MessageBoxes.h"
#include "services/messages/MsgMgr.h"
#include "services/settings/SettingsStore.h"

namespace {

constexpr int kIdLimit = 8;
// Ok reads more of the id than the box lets the user type, so that the header check sees the whole
// text; it is cut to 8 characters only when it is stored.
constexpr int kIdReadLimit = 40;
constexpr int kNameLimit = 32;
// Just enough for an id of 8 characters and ".DBF".
constexpr int kFileLimit = 12;
constexpr int kDirectoryLimit = 40;
constexpr int kFieldTab = 48, kIndexTab = 12, kLinkTab = 40;
// Average characters a tab of the details spans: the system's eight end
// right at a label as long as "  Length", and its value then touches it.
constexpr int kDetailsTabChars = 10;

// Despite its name it does not move a number into range: with 3 items, 2 stays 2, while 3 gives
// -1. The list box answers -1 when nothing is selected, which passes through as -1.
template <typename T>
int Clamp(int selected, const std::vector<T>& items) {
  return selected >= 0 && selected < static_cast<int>(items.size()) ? selected : -1;
}

}  // namespace

DatabaseTableDialog::DatabaseTableDialog(owl::Window* parent, int resourceId, DataDictionary* dictionary,
                                         TableEditRequest* request)
    : AppDialog(parent, resourceId), dictionary_(dictionary), request_(request) {
  markFont_ = std::make_unique<AppFont>("MS Sans Serif", 10, kFontBold, nullptr, AppFont::DefaultTextColor());
  // The object is still built without a dictionary; SetupWindow then cancels the dialog at once.
  if (!dictionary_) return;
  if (request_->mode == TableEditRequest::kEdit) {
    const std::string id = request_->TableId();
    if (dictionary_->FindTable(id.c_str(), table_) >= 0) {
      // The field, index and link reads below work on the selected table, so the selection has to
      // come first; it is taken back when they are done. Each loop ends at the first negative
      // position.
      dictionary_->SelectTable(id.c_str());
      FieldDef field;
      for (int i = dictionary_->GetField(kGetFirst, 0, field); i >= 0;
           i = dictionary_->GetField(kGetNext, i, field))
        fields_.push_back(field);
      IndexDef index;
      for (int i = dictionary_->GetIndex(kGetFirst, 0, index); i >= 0;
           i = dictionary_->GetIndex(kGetNext, i, index))
        indexes_.push_back(index);
      LinkDef link;
      for (int i = dictionary_->GetLink(kGetFirst, 0, link); i >= 0;
           i = dictionary_->GetLink(kGetNext, i, link))
        links_.push_back(link);
      dictionary_->SelectTable("");
      stored_ = true;
      // Taken after all parts are read, as the state Ok compares the edits with. When the table is
      // not found, stored_ is not set here and Ok compares with nothing.
      storedBlock_ = Edited();
    }
  }
  if (request_->codes && dictionary_->GetCodeTable())
    dictionary_->ReadCodes(request_->TableId().c_str(), *request_->codes);
}

// Copies all parts, so edits made later do not reach a block taken earlier; storedBlock_ relies on
// this.
TableBlock DatabaseTableDialog::Edited() const {
  TableBlock block;
  block.table = table_;
  block.fields = fields_;
  block.indexes = indexes_;
  block.links = links_;
  return block;
}

std::string DatabaseTableDialog::EditText(int id, int limit) const { return DlgText(Handle(), id, limit); }

void DatabaseTableDialog::SetupWindow() {
  AppDialog::SetupWindow();
  if (!dictionary_) {
    Destroy(IDCANCEL);
    return;
  }
  HWND dialog = Handle();
  SendDlgItemMessageA(dialog, IDC_TABLE_ID, EM_LIMITTEXT, kIdLimit, 0);
  SendDlgItemMessageA(dialog, IDC_TABLE_NAME, EM_LIMITTEXT, kNameLimit, 0);
  SendDlgItemMessageA(dialog, IDC_TABLE_FILE, EM_LIMITTEXT, kFileLimit, 0);
  SendDlgItemMessageA(dialog, IDC_TABLE_DIRECTORY, EM_LIMITTEXT, kDirectoryLimit, 0);
  SendDlgItemMessageA(dialog, IDC_TABLE_TYPE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Tavrin"));
  SetDlgItemTextA(dialog, IDC_TABLE_ID, table_.Id().c_str());
  SetDlgItemTextA(dialog, IDC_TABLE_NAME, table_.Description().c_str());
  // Only these copies are put in upper case, for display; table_ keeps its own spelling until Ok.
  std::string file = table_.FileName(), directory = table_.Directory();
  CharUpperA(file.data());
  CharUpperA(directory.data());
  SetDlgItemTextA(dialog, IDC_TABLE_FILE, file.c_str());
  SetDlgItemTextA(dialog, IDC_TABLE_DIRECTORY, directory.c_str());
  // The box counts from 0 and the types from 1, so type 1 is entry 0. A table without a type yet
  // also starts on entry 0.
  const int type = table_.Type() > 0 ? table_.Type() - 1 : 0;
  SendDlgItemMessageA(dialog, IDC_TABLE_TYPE, CB_SETCURSEL, static_cast<WPARAM>(type), 0);
  CheckRadioButton(dialog, IDC_TABLE_SHOW_FIELDS, IDC_TABLE_SHOW_LINKS, IDC_TABLE_SHOW_FIELDS);
  // The id of a stored table is fixed: Ok writes an id into the parts only for a new table.
  if (request_->mode == TableEditRequest::kEdit) EnableWindow(GetDlgItem(dialog, IDC_TABLE_ID), FALSE);
  if (SettingOn(kCustomTableEdit)) ShowWindow(GetDlgItem(dialog, IDC_TABLE_CUSTOM), SW_SHOW);
  // Reads the type back from the combo box, so it must follow the selection made above.
  UpdateStats();
  ShowFields();
  CenterOver(nullptr);
}

void DatabaseTableDialog::DefChildProc(owl::Message& msg) {
  if (msg.message != WM_COMMAND) return AppDialog::DefChildProc(msg);
  HWND dialog = Handle();
  const int id = msg.CommandId();
  const int code = msg.NotifyCode();
  switch (id) {
    case IDC_TABLE_ID:
      // Acts only when the user has typed in the id: leaving the box with CUSTOMER fills in
      // CUSTOMER.DBF. The mark is then cleared, so passing through the box again does not
      // overwrite a file name entered since.
      if (code == EN_KILLFOCUS && SendDlgItemMessageA(dialog, IDC_TABLE_ID, EM_GETMODIFY, 0, 0)) {
        SetDlgItemTextA(dialog, IDC_TABLE_FILE, (EditText(IDC_TABLE_ID, kIdLimit) + ".DBF").c_str());
        SendDlgItemMessageA(dialog, IDC_TABLE_ID, EM_SETMODIFY, FALSE, 0);
      }
      break;
    case IDC_TABLE_TYPE:
      if (code == CBN_SELCHANGE)
        table_.SetType(static_cast<int>(SendDlgItemMessageA(dialog, IDC_TABLE_TYPE, CB_GETCURSEL, 0, 0)) + 1);
      break;
    case IDC_TABLE_SHOW_FIELDS:
    case IDC_TABLE_SHOW_INDEXES:
    case IDC_TABLE_SHOW_LINKS:
      if (code == BN_CLICKED) {
        ShowList(id);
        // Enter now edits the selected row instead of closing the dialog with OK.
        SetDefaultButton(IDC_TABLE_EDIT);
        FocusItem(IDC_TABLE_ITEMS, false);
      }
      break;
    // Also reached by the click UpdateStats posts when the record length is too short, whether or
    // not the button is shown.
    case IDC_TABLE_CUSTOM:
      RunTableOptions();
      SetDefaultButton(IDOK);
      break;
    case IDC_TABLE_ADD:
    case IDC_TABLE_INSERT:
    case IDC_TABLE_EDIT:
    case IDC_TABLE_DELETE:
      if (id == IDC_TABLE_ADD) {
        AddItem(-1);
      } else if (id == IDC_TABLE_INSERT) {
        // Without a selection the list box answers -1, which AddItem takes as the end, so Insert
        // then works like Add.
        AddItem(static_cast<int>(SendDlgItemMessageA(dialog, IDC_TABLE_ITEMS, LB_GETCURSEL, 0, 0)));
      } else if (id == IDC_TABLE_EDIT) {
        EditItem();
      } else {
        DeleteItem();
      }
      // After Add the default stays on Add, so several items can be entered in a row with Enter.
      SetDefaultButton(id == IDC_TABLE_ADD ? IDC_TABLE_ADD : IDC_TABLE_EDIT);
      FocusItem(IDC_TABLE_ITEMS, false);
      ShowDetails();
      break;
    case IDC_TABLE_ITEMS:
      if (code == LBN_SELCHANGE) ShowDetails();
      if (code == LBN_DBLCLK) {
        EditItem();
        ShowDetails();
      }
      break;
    default:
      break;
  }
  // The base class gets the message too, after the dialog's own work.
  AppDialog::DefChildProc(msg);
}

void DatabaseTableDialog::ShowList(int display) {
  if (display == IDC_TABLE_SHOW_INDEXES)
    ShowIndexes();
  else if (display == IDC_TABLE_SHOW_LINKS)
    ShowLinks();
  else
    ShowFields();
}

void DatabaseTableDialog::MarkDisplay(int previous, int display) {
  HWND dialog = Handle();
  const HFONT dialogFont = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
  // The old button comes first, so when both are the same one, as when the index list is filled
  // again after an insert, it ends up with the mark font.
  for (auto [id, font] : {std::pair{previous, dialogFont}, std::pair{display, markFont_->Handle()}}) {
    HWND button = GetDlgItem(dialog, id);
    char caption[64] = "";
    GetWindowTextA(button, caption, sizeof caption);
    // The font is set without a redraw; blanking the caption and putting it back makes the button
    // paint itself in the new font.
    SetWindowTextA(button, " ");
    SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetWindowTextA(button, caption);
  }
}

namespace {

void FillList(HWND list, int tab, const std::vector<std::string>& lines) {
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  SendMessageA(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tab));
  for (const std::string& line : lines)
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  // Selecting by message sends no selection notice, so the callers refresh the details themselves.
  // In an empty list nothing gets selected.
  SendMessageA(list, LB_SETCURSEL, 0, 0);
}

}  // namespace

void DatabaseTableDialog::ShowFields() {
  std::vector<std::string> lines;
  for (const FieldDef& field : fields_) lines.push_back(FieldLine(field));
  SetDlgItemTextA(Handle(), IDC_TABLE_LIST_TITLE, "Fields");
  FillList(GetDlgItem(Handle(), IDC_TABLE_ITEMS), kFieldTab, lines);
  // The old value of display_ is needed here to unmark its button, and ShowDetails below needs the
  // new one, so the order of these three steps matters.
  MarkDisplay(display_, IDC_TABLE_SHOW_FIELDS);
  display_ = IDC_TABLE_SHOW_FIELDS;
  ShowDetails();
}

void DatabaseTableDialog::ShowIndexes() {
  std::vector<std::string> lines;
  // An index line depends on its position, which is why inserting or deleting an index fills the
  // whole list again, while fields and links change single rows.
  for (size_t i = 0; i < indexes_.size(); ++i) lines.push_back(IndexLine(static_cast<int>(i), indexes_[i]));
  SetDlgItemTextA(Handle(), IDC_TABLE_LIST_TITLE, "Indexes");
  FillList(GetDlgItem(Handle(), IDC_TABLE_ITEMS), kIndexTab, lines);
  MarkDisplay(display_, IDC_TABLE_SHOW_INDEXES);
  display_ = IDC_TABLE_SHOW_INDEXES;
  ShowDetails();
}

void DatabaseTableDialog::ShowLinks() {
  std::vector<std::string> lines;
  for (const LinkDef& link : links_) lines.push_back(LinkLine(link));
  SetDlgItemTextA(Handle(), IDC_TABLE_LIST_TITLE, "Links");
  FillList(GetDlgItem(Handle(), IDC_TABLE_ITEMS), kLinkTab, lines);
  MarkDisplay(display_, IDC_TABLE_SHOW_LINKS);
  display_ = IDC_TABLE_SHOW_LINKS;
  ShowDetails();
}

void DatabaseTableDialog::ShowDetails() {
  const int selected = static_cast<int>(SendDlgItemMessageA(Handle(), IDC_TABLE_ITEMS, LB_GETCURSEL, 0, 0));
  // Stays empty when no row is selected or the list is empty, which clears the details of the
  // previous row.
  std::string text;
  if (display_ == IDC_TABLE_SHOW_FIELDS && Clamp(selected, fields_) >= 0)
    text = FieldDetails(fields_[static_cast<size_t>(selected)]);
  else if (display_ == IDC_TABLE_SHOW_INDEXES && Clamp(selected, indexes_) >= 0)
    text = IndexDetails(indexes_[static_cast<size_t>(selected)]);
  else if (display_ == IDC_TABLE_SHOW_LINKS && Clamp(selected, links_) >= 0)
    text = LinkDetails(links_[static_cast<size_t>(selected)]);
  SetDlgItemTextA(Handle(), IDC_TABLE_DETAILS, text.c_str());
}

void DatabaseTableDialog::DrawItem(DRAWITEMSTRUCT& item) {
  if (item.CtlType != ODT_STATIC || static_cast<int>(item.CtlID) != IDC_TABLE_DETAILS)
    return AppDialog::DrawItem(item);
  char text[512] = "";
  GetWindowTextA(item.hwndItem, text, sizeof text);
  // The dialog is asked for the brush it would give a normal static control, so the text drawn
  // here has the same background; the button face colour stands in when it gives none.
  HBRUSH background =
      reinterpret_cast<HBRUSH>(SendMessageA(Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(item.hDC),
                                            reinterpret_cast<LPARAM>(item.hwndItem)));
  FillRect(item.hDC, &item.rcItem, background ? background : GetSysColorBrush(COLOR_BTNFACE));
  HGDIOBJ font =
      SelectObject(item.hDC, reinterpret_cast<HFONT>(SendMessageA(item.hwndItem, WM_GETFONT, 0, 0)));
  SetBkMode(item.hDC, TRANSPARENT);
  RECT rect = item.rcItem;
  // With DT_TABSTOP the second lowest byte of the format holds the tab width, so 10 is shifted to
  // 2560.
  DrawTextA(item.hDC, text, -1, &rect,
            DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS | DT_TABSTOP | (kDetailsTabChars << 8));
  // The font selected before goes back, as the device context belongs to the system.
  SelectObject(item.hDC, font);
}

void DatabaseTableDialog::AddItem(int position) {
  HWND list = GetDlgItem(Handle(), IDC_TABLE_ITEMS);
  const std::string tableId = table_.Id();
  // The row index is taken before the insert: an insert may move the items.
  auto insertAt = [position](auto& items, const auto& item) {
    // With 5 items, position 2 puts the new one before the third, while -1 or 9 both append at 5.
    const int at =
        position < 0 || position > static_cast<int>(items.size()) ? static_cast<int>(items.size()) : position;
    items.insert(items.begin() + at, item);
    return at;
  };
  auto showLine = [&](int at, const std::string& line) {
    SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(line.c_str()));
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
  };
  if (display_ == IDC_TABLE_SHOW_FIELDS) {
    FieldDef field;
    field.SetTableId(tableId.c_str());
    if (RunFieldDialog(field, true) == IDOK) {
      const int at = insertAt(fields_, field);
      showLine(at, FieldLine(field));
      request_->changed = 1;
      // Offsets follow from the order of the fields, so an insert in the middle moves those behind
      // it.
      AssignOffsets(fields_);
    }
  } else if (display_ == IDC_TABLE_SHOW_INDEXES) {
    IndexDef index;
    index.SetTableId(tableId.c_str());
    if (RunIndexDialog(index, true) == IDOK) {
      const int at = insertAt(indexes_, index);
      ShowIndexes();
      // Filling the list selected its first row, so the new index has to be selected again.
      SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
      request_->changed = 1;
    }
  } else {
    LinkDef link;
    link.SetTableId(tableId.c_str());
    if (RunLinkDialog(link, true) == IDOK) {
      const int at = insertAt(links_, link);
      showLine(at, LinkLine(link));
      request_->changed = 1;
    }
  }
  UpdateStats();
}

void DatabaseTableDialog::EditItem() {
  HWND list = GetDlgItem(Handle(), IDC_TABLE_ITEMS);
  const int selected = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
  // A list box cannot change the text of a row, so the row is deleted and inserted at the same
  // place. That loses the selection, which is set again.
  auto replaceLine = [&](const std::string& line) {
    SendMessageA(list, LB_DELETESTRING, static_cast<WPARAM>(selected), 0);
    SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(selected),
                 reinterpret_cast<LPARAM>(line.c_str()));
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
  };
  if (display_ == IDC_TABLE_SHOW_FIELDS && Clamp(selected, fields_) >= 0) {
    // The dialog works on the item in the vector itself, not on a fresh one as in AddItem.
    FieldDef& field = fields_[static_cast<size_t>(selected)];
    if (RunFieldDialog(field, false) == IDOK) {
      replaceLine(FieldLine(field));
      AssignOffsets(fields_);
    }
  } else if (display_ == IDC_TABLE_SHOW_INDEXES && Clamp(selected, indexes_) >= 0) {
    IndexDef& index = indexes_[static_cast<size_t>(selected)];
    // The position stays the same, so this one line can be replaced without filling the list
    // again.
    if (RunIndexDialog(index, false) == IDOK) replaceLine(IndexLine(selected, index));
  } else if (display_ == IDC_TABLE_SHOW_LINKS && Clamp(selected, links_) >= 0) {
    LinkDef& link = links_[static_cast<size_t>(selected)];
    if (RunLinkDialog(link, false) == IDOK) replaceLine(LinkLine(link));
  }
  UpdateStats();
}

void DatabaseTableDialog::DeleteItem() {
  HWND list = GetDlgItem(Handle(), IDC_TABLE_ITEMS);
  const int selected = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
  // Also remembers which kind of item is selected: 0 means nothing to delete, and the branches
  // below go by it.
  int question = 0;
  if (display_ == IDC_TABLE_SHOW_FIELDS && Clamp(selected, fields_) >= 0)
    question = IDS_TABLE_ASK_REMOVE_FIELD;
  else if (display_ == IDC_TABLE_SHOW_INDEXES && Clamp(selected, indexes_) >= 0)
    question = IDS_TABLE_ASK_REMOVE_INDEX;
  else if (display_ == IDC_TABLE_SHOW_LINKS && Clamp(selected, links_) >= 0)
    question = IDS_TABLE_ASK_REMOVE_LINK;
  MsgMgr* messages = DefMessages();
  // Without a message manager nobody can answer, and nothing is deleted.
  if (question == 0 || !messages || messages->Ask(question) != kAnswerYes) return;
  SendMessageA(list, LB_DELETESTRING, static_cast<WPARAM>(selected), 0);
  if (question == IDS_TABLE_ASK_REMOVE_FIELD) {
    // The codes go first, because the field's id is read from the entry that the next line erases.
    DropFieldCodes(fields_[static_cast<size_t>(selected)].Id());
    fields_.erase(fields_.begin() + selected);
    AssignOffsets(fields_);
  } else if (question == IDS_TABLE_ASK_REMOVE_INDEX) {
    indexes_.erase(indexes_.begin() + selected);
    // The indexes behind the deleted one move up by one, so their lines are made anew.
    ShowIndexes();
  } else {
    links_.erase(links_.begin() + selected);
  }
  request_->changed = 1;
  UpdateStats();
}

// Removes the field's codes from the caller's set. The flag matters in Ok, which hands codes back
// only when it is set.
void DatabaseTableDialog::DropFieldCodes(const std::string& fieldId) {
  if (!request_->codes) return;
  ::DropFieldCodes(*request_->codes, table_.Id(), fieldId);
  request_->codesChanged = 1;
}

int DatabaseTableDialog::RunFieldDialog(FieldDef& field, bool isNew) {
  DefineFieldDialog dialog(this, IDD_DEFINE_FIELD, dictionary_, &field, table_, fields_, isNew, request_);
  return dialog.Execute();
}

int DatabaseTableDialog::RunIndexDialog(IndexDef& index, bool) {
  DefineIndexDialog dialog(this, &index, fields_, &request_->changed);
  return dialog.Execute();
}

// The id comes from the edit box because a new table gets it into table_ only in Ok. The other
// nested dialogs are given table_ or no table at all.
int DatabaseTableDialog::RunLinkDialog(LinkDef& link, bool isNew) {
  TableLinkDialog dialog(this, dictionary_, &link, EditText(IDC_TABLE_ID, kIdLimit), fields_, links_, isNew,
                         &request_->changed, indexes_);
  return dialog.Execute();
}

void DatabaseTableDialog::RunTableOptions() {
  // Other table types have no such options, so a click, real or posted, does nothing for them.
  if (table_.Type() != kTableTypeBtrieve) return;
  TableOptionsDialog dialog(this, IDD_TABLE_OPTIONS, &table_, fields_, indexes_);
  if (dialog.Execute() != IDOK) return;
  request_->changed = 1;
  // The options can change the layout. If the record length is still too short, this posts the
  // next click and the dialog opens again; cancelling it leaves above and ends the round.
  UpdateStats();
}

// Takes the type from the combo box, computes the layout, reports what is wrong with it and shows
// the counts. Ok passes true to have the stricter findings count as errors as well; during editing
// they stay silent, since a table still being built may have no fields yet.
void DatabaseTableDialog::UpdateStats(bool onOk) {
  HWND dialog = Handle();
  const int type = static_cast<int>(SendDlgItemMessageA(dialog, IDC_TABLE_TYPE, CB_GETCURSEL, 0, 0));
  // With nothing selected the box answers -1, and the type stays as it is.
  if (type >= 0) table_.SetType(type + 1);
  layoutError_ = false;
  const int result = ComputeRecordLayout(table_, fields_, indexes_);
  MsgMgr* messages = DefMessages();
  if (result == kLayoutBadRecordLength) {
    if (messages) messages->Notify(IDS_TABLE_RECORD_LENGTH_SHORT);
    layoutError_ = true;
    // Posted rather than called, so the options open only after the present command has been
    // handled.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_TABLE_CUSTOM, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_TABLE_CUSTOM)));
  } else if (result == kLayoutVariableTooLarge) {
    if (messages) messages->Notify(IDS_TABLE_VARIABLE_TOO_LONG, static_cast<unsigned>(kMaxVariableRecord));
    layoutError_ = true;
  } else if (onOk && (result == kLayoutPageTooSmall || result == kLayoutNoRecordData)) {
    // A table saved with these would have no file the record manager takes.
    if (messages) messages->Notify(LayoutMessage(result));
    layoutError_ = true;
  }
  unsigned bytes = 0;
  // The plain sum of the field sizes, shown beside the record length: fields of 8, 30 and 4 bytes
  // give 42.
  for (const FieldDef& field : fields_) bytes += static_cast<unsigned>(field.StorageSize());
  const std::pair<int, unsigned> stats[] = {{IDC_TABLE_REC_LEN, static_cast<unsigned>(table_.RecordLength())},
                                            {IDC_TABLE_BYTES, bytes},
                                            {IDC_TABLE_FIELD_COUNT, static_cast<unsigned>(fields_.size())},
                                            {IDC_TABLE_INDEX_COUNT, static_cast<unsigned>(indexes_.size())},
                                            {IDC_TABLE_LINK_COUNT, static_cast<unsigned>(links_.size())}};
  for (auto [id, value] : stats) SetDlgItemTextA(dialog, id, std::to_string(value).c_str());
}

void DatabaseTableDialog::Refuse(const DefCheck& check) { ShowRefusal(*this, check); }

// Looks at the file under the new path and, for a moved table, at the one under the old path, and
// asks the user before going on. Without a message manager both questions are passed over and the
// path is accepted, whereas Ok takes a missing one as a no to its own questions.
bool DatabaseTableDialog::PathAccepted(const std::string& newPath) {
  MsgMgr* messages = DefMessages();
  auto stop = [this]() {
    FocusItem(IDC_TABLE_FILE, true);
    return false;
  };
  // Still the stored path, because Ok changes the file name in table_ only after this call.
  const std::string oldPath = dictionary_->FilePath(table_);
  const std::string shown = ShownPath(newPath);
  const bool pathIsNew = request_->mode == TableEditRequest::kNew || newPath != oldPath;
  TableStatusRow probe;
  TableRows::ReadFileStatus(newPath, probe);
  // These two states refuse the path outright, with or without a message to show.
  if (probe.status == btr::kStatusIoError || probe.status == btr::kStatusNotTableFile) {
    if (messages)
      messages->Notify(
          probe.status == btr::kStatusIoError ? IDS_TABLE_FILE_OPEN_ERROR : IDS_TABLE_FILE_NOT_DATABASE,
          shown);
    return stop();
  }
  // Status 0 means a usable file is already there. That is expected when an edited table keeps its
  // path, so the question comes only for a new table or a changed path.
  if (probe.status == 0 && pathIsNew && messages &&
      messages->NotifyStyle(IDS_TABLE_FILE_EXISTS_ASK, kBoxOkCancel | kBoxIconExclamation, shown) !=
          kAnswerOk)
    return stop();
  if (request_->mode == TableEditRequest::kEdit && newPath != oldPath) {
    TableStatusRow old;
    TableRows::ReadFileStatus(oldPath, old);
    // Any state but "not found" counts as an old file that would be left behind, even one that
    // cannot be read.
    if (old.status != btr::kStatusFileNotFound && messages &&
        messages->NotifyStyle(IDS_TABLE_OLD_FILE_KEPT, kBoxOkCancel | kBoxIconExclamation) != kAnswerOk)
      return stop();
  }
  return true;
}

// Runs from the cheap checks to the ones that touch files, then the questions, and writes to
// table_ and the request's block only at the end. Every early return keeps the dialog open with
// the edits in place.
void DatabaseTableDialog::Ok(owl::Message&) {
  HWND dialog = Handle();
  MsgMgr* messages = DefMessages();
  const std::string id = EditText(IDC_TABLE_ID, kIdReadLimit);
  const std::string fileName = EditText(IDC_TABLE_FILE, kFileLimit);
  const int type = static_cast<int>(SendDlgItemMessageA(dialog, IDC_TABLE_TYPE, CB_GETCURSEL, 0, 0));
  DefCheck check =
      CheckTableHeader(*dictionary_, id, request_->mode, SettingOn(kEditSystemFiles), type, fileName);
  if (!check.Failed()) {
    bool ask = false;
    // Besides failing, the check can ask for a confirmation; any answer but yes returns to the
    // dialog.
    check = CheckPrimaryKey(indexes_, &ask);
    if (!check.Failed() && ask && (!messages || messages->Ask(IDS_INDEX_KEY_MODIFIABLE_ASK) != kAnswerYes))
      return;
  }
  if (!check.Failed()) check = MarkIndexFields(fields_, indexes_);
  if (!check.Failed()) check = CheckLinkFields(fields_, links_);
  if (check.Failed()) return Refuse(check);
  // Sets layoutError_ anew and has told the user the reason already, so the next line can leave
  // without a message.
  UpdateStats(true);
  if (layoutError_) return;

  // The path is tried on a copy: if it is refused, table_ still has the old file name, which
  // PathAccepted needs as the old path.
  TableDef edited = table_;
  edited.SetFileName(fileName.c_str());
  edited.SetDirectory(EditText(IDC_TABLE_DIRECTORY, kDirectoryLimit).c_str());
  std::string newPath;
  check = CheckTableFilePath(*dictionary_, edited, &newPath);
  if (check.Failed()) return Refuse(check);
  if (!PathAccepted(newPath)) return;

  const TableBlock candidate = Edited();
  // Has to read the changed flag before it is set for good below, or every OK would look like a
  // change. A new table has no stored block to compare with.
  request_->needsRebuild =
      NeedsRebuildCheck(request_->changed != 0, stored_ ? &storedBlock_ : nullptr, candidate);
  if (request_->needsRebuild && SettingOn(kConfirmEditTable) &&
      (!messages || messages->Ask(IDS_TABLE_ASK_REBUILD_NOW) != kAnswerYes))
    return;

  request_->changed = 1;
  // Only now is the id of a new table settled, so it is written into the table, the request and
  // every field, index, link and code, all of which must carry the same one.
  if (request_->mode == TableEditRequest::kNew) {
    const std::string newId = id.substr(0, kIdLimit);
    table_.SetId(newId.c_str());
    request_->SetTableId(newId.c_str());
    table_.SetUserTable(1);
    for (FieldDef& field : fields_) field.SetTableId(newId.c_str());
    for (IndexDef& index : indexes_) index.SetTableId(newId.c_str());
    for (LinkDef& link : links_) link.SetTableId(newId.c_str());
    if (request_->codes)
      for (int i = 0; i < request_->codes->Count(); ++i)
        PutFixedText(reinterpret_cast<uint8_t*>(request_->codes->At(i)->tableId), kIdWidth, newId.c_str());
  }
  table_.SetDescription(EditText(IDC_TABLE_NAME, kNameLimit).c_str());
  table_.SetType(type + 1);
  table_.SetFileName(fileName.c_str());
  table_.SetDirectory(EditText(IDC_TABLE_DIRECTORY, kDirectoryLimit).c_str());
  // Built last, so that it holds the id, names and type set above.
  request_->block = BuildBlock(Edited());
  // Codes nobody changed are not handed back: the set is emptied and the request's pointer
  // cleared.
  if (!request_->codesChanged && request_->codes) {
    request_->codes->Clear();
    request_->codes = nullptr;
  }
  Destroy(IDOK);
}
