/*
 * Shows the tables of one database as rows of a scrolling list in an MDI child window and carries
 * out the commands on them. The list asks for rows through HandleRowRequest, where a key is the
 * table's dictionary position and rows_ supplies text and colour. Commands arrive in
 * DefCommandProc, and those that change definitions do so between BeginWrite and EndWrite, because
 * the dictionary is otherwise open for reading. Rebuilds and conversions run in
 * TableRebuildProcess windows, which return through RebuildFinished to clear the busy mark and
 * lower the host's count.
 */
#include "dbtools/tables/TableStatusWindow.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/PathMapping.h"
#include "db/Database.h"
#include "db/dictionary/BuiltinData.h"
#include "db/dictionary/CodeArray.h"
#include "db/dictionary/CodeTable.h"
#include "db/dictionary/DataDictionary.h"
#include "db/dictionary/DictRecords.h"
#include "db/dictionary/TableBlock.h"
#include "db/notices/ChangeNotice.h"
#include "db/notices/DbChangeNotifier.h"
#include "db/tables/BtrieveTable.h"
#include "dbtools/diagnostics/DatabaseDiagnostics.h"
#include "dbtools/diagnostics/TvDiagWin.h"
#include "dbtools/dictionary/DatabaseInfoDialog.h"
#include "dbtools/dictionary/DatabaseTableDialog.h"
#include "dbtools/dictionary/TableDefChecks.h"
#include "dbtools/dictionary/TableFilePath.h"
#include "platform/btrieve/BtrCall.h"
#include "platform/owl/Application.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/windows/DesktopObjectWindow.h"
#include "services/help/HelpManager.h"
#include "services/settings/IniFile.h"
#include "services/help/MenuHelp.h"
#include "services/windows/MenuMerge.h"
#include "services/messages/MsgMgr.h"
#include "services/process/ProcessList.h"
#include "services/settings/SettingsStore.h"
#include "services/messages/ShellMessages.h"
#include "services/windows/WindowHelpers.h"

namespace {

constexpr int kTablesIcon = 25;
constexpr int kDefaultWidth = 550;
constexpr int kDefaultHeight = 240;
constexpr int kRowWidth = 80;
constexpr const char* kAppSection = "Tavrin";
constexpr const char* kSystemTablesKey = "SystemTables";
constexpr const char* kTableDefinitionFormat = "Table Definition";
constexpr const char* kTableDefinitionText = "Database Table Definition";
// The popups of menu resource 12: the Tables popup and the context menu.
constexpr int kTablesPopup = 0;
constexpr int kContextPopup = 1;
constexpr int kTablesMenuPosition = 4;

// Makes an 8 point font for the screen's resolution: at 96 dots per inch, 8 * 96 / 72 rounds to
// 11. The minus sign asks for that character height without the internal leading. The caller owns
// the font and must delete it.
HFONT BoldFont() {
  HDC screen = GetDC(nullptr);
  const int height = -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  return CreateFontA(height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "MS Sans Serif");
}

std::string DefaultTitle(const std::string& databaseId) {
  char directory[MAX_PATH] = "";
  if (GetCurrentDirectoryA(sizeof directory, directory) == 0) return "Tables in " + databaseId;
  std::string title = std::string("Tables in ") + directory;
  // A root directory already ends in a backslash. "C:\DATA" with the id SALES gives "Tables in
  // C:\DATA\SALES", and "C:\" gives "Tables in C:\SALES".
  if (!title.empty() && title.back() != '\\') title += '\\';
  return title + databaseId;
}

// Null while there are no application services, so callers test the result before calling through
// it.
MsgMgr* Messages() { return Services() ? Services()->Messages() : nullptr; }

SettingsStore* Settings() { return Services() ? Services()->Settings() : nullptr; }

void Enable(HMENU menu, UINT command, bool on) {
  EnableMenuItem(menu, command, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
}

}  // namespace

TableStatusWindow::TableStatusWindow(owl::Window* frame, TablesWindowHost* host, Database* database,
                                     const char* title)
    : owl::Window(frame, nullptr),
      ListSource(nullptr, nullptr, Settings()),
      host_(host),
      database_(database),
      dictionary_(database ? database->GetDictionary() : nullptr),
      rows_(dictionary_) {
  const std::string caption =
      title && *title ? std::string(title) : DefaultTitle(dictionary_ ? dictionary_->GetId() : std::string());
  SetCaption(caption.c_str());
  if (IniFile* ini = host_->Ini()) showSystemTables_ = ini->Read(kAppSection, kSystemTablesKey) == "1";
  const char* saved = Settings() ? Settings()->GetString(kTableWindowPos) : nullptr;
  if (saved && *saved) {
    ParseWindowPosition(saved, attr.x, attr.y, attr.w, attr.h);
  } else {
    RECT inner = {};
    if (frame && frame->Handle()) GetClientRect(frame->Handle(), &inner);
    // Places the window at the right edge of the frame: a client width of 800 gives x = 250. A
    // frame narrower than the window, or one without a handle, gives 0.
    attr.x = inner.right - kDefaultWidth > 0 ? inner.right - kDefaultWidth : 0;
    attr.y = 10;
    attr.w = kDefaultWidth;
    attr.h = kDefaultHeight;
  }
  // Opens each table's file once for its status. It is done before the window exists, so InitList
  // can give the list its count at once.
  if (dictionary_) rows_.Build();
}

TableStatusWindow::~TableStatusWindow() {
  // The processes are windows of their own and can outlive this one. They must drop their pointer
  // to it before it goes, or their closing report would reach a deleted object.
  for (TableRebuildProcess* process : processes_) process->ForgetOwner();
  host_->ForgetTablesWindow(this);
  if (headerFont_) DeleteObject(headerFont_);
  if (rowFont_) DeleteObject(rowFont_);
}

const owl::MessageMap& TableStatusWindow::ClassMap() {
  static const owl::MessageMap map(&owl::Window::ClassMap(),
                                   {
                                       owl::OnMessage(WM_SIZE, &TableStatusWindow::WMSize),
                                       owl::OnMessage(WM_MDIACTIVATE, &TableStatusWindow::WMMDIActivate),
                                   });
  return map;
}

void TableStatusWindow::GetWindowClass(WNDCLASSA& wc) {
  owl::Window::GetWindowClass(wc);
  wc.hIcon = LoadIconA(wc.hInstance, MAKEINTRESOURCEA(kTablesIcon));
}

void TableStatusWindow::SetupWindow() {
  owl::Window::SetupWindow();
  // Created small and without WS_VISIBLE. The list is filled, given a selection and sized to the
  // client area before it is shown. Its parent is this window, so its row requests arrive in
  // DefWndProc.
  list_ = CreateWindowA("scrollwindow", "", WS_CHILD | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | SWS_WANTCHARS,
                        0, 0, 10, 10, Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)),
                        GetModuleHandleA(nullptr), nullptr);
  SetWindow(list_);
  SetRowWidth(kRowWidth);
  InitList();
  if (HWND parent = GetParent(Handle())) KeepWindowInside(parent, Handle());
  SendMessageA(list_, SWM_RELOAD, 0, 0);
  SendMessageA(list_, SWM_SELECT, 0, SendMessageA(list_, SWM_GETTOPKEY, 0, 0));
  RECT inner;
  GetClientRect(Handle(), &inner);
  MoveWindow(list_, 0, 0, inner.right - 1, inner.bottom - 1, TRUE);
  ShowWindow(list_, SW_SHOW);
}

void TableStatusWindow::InitList() {
  headerFont_ = BoldFont();
  rowFont_ = BoldFont();
  SendMessageA(list_, SWM_SETHEADERFONT, reinterpret_cast<WPARAM>(headerFont_), 0);
  SendMessageA(list_, SWM_SETROWFONT, reinterpret_cast<WPARAM>(rowFont_), 0);
  // Stops in quarter characters with their alignment (0 left, 1 right).
  const int16_t tabs[] = {2, 0, 50, 0, 178, 0, 248, 1, 250, 0};
  // Five stops of two values each. In order they place the id, the description, the status, the
  // record count, aligned right at 248, and the closing tab. The header and TableRows::RowText
  // each hold five tabs to match, so a new column means changing all three.
  SendMessageA(list_, SWM_SETTABS, 5, reinterpret_cast<LPARAM>(tabs));
  SendMessageA(list_, SWM_SETHEADER, 0,
               reinterpret_cast<LPARAM>("\tTable ID\tDescription\tStatus\tRecords\t"));
  SendMessageA(list_, SWM_SETCOUNT, 0, rows_.Count());
  SetFocus(list_);
}

// StartRebuild raises the host's count and RebuildFinished lowers it, so the window stays open
// while a rebuild runs. The test uses the host's count and not processes_, so a rebuild counted
// there by anything else blocks closing too.
bool TableStatusWindow::CanClose() { return host_->RebuildCount() == 0 && owl::Window::CanClose(); }

void TableStatusWindow::Destroy() {
  if (SettingsStore* settings = Settings()) {
    char position[64];
    // The constructor reads this text back with ParseWindowPosition, which ignores negative
    // numbers, so a window left partly outside to the left gets its default x. Four numbers of at
    // most 11 characters, three commas and the end mark need 48 bytes of the 64.
    std::snprintf(position, sizeof position, "%d,%d,%d,%d", attr.x, attr.y, attr.w, attr.h);
    settings->SetString(kTableWindowPos, position);
  }
  owl::Window::Destroy();
}

void TableStatusWindow::ActivationResponse(int activeState, bool iconic) {
  owl::Window::ActivationResponse(activeState, iconic);
  if (activeState == WA_INACTIVE) return;
  if (Services() && Services()->Help()) Services()->Help()->SetContext(kHelpContext, true);
  if (owl::Application* app = owl::Application::Current())
    app->SetAccelerators(LoadAcceleratorsA(app->Instance(), "ScrollFormAccel"));
}

void TableStatusWindow::WMMDIActivate(owl::Message& msg) {
  owl::Window::WMMDIActivate(msg);
  owl::Window* frame = Parent();
  HWND frameHandle = frame ? frame->Handle() : nullptr;
  if (!frameHandle || !owl::Application::Current()) return;
  HMENU shared = LoadMenuA(owl::Application::Current()->Instance(), MAKEINTRESOURCEA(IDM_SHARED_POPUPS));
  // Static, so that the removal on deactivation names the same popup handle that the insertion
  // used.
  static HMENU popup = shared ? GetSubMenu(shared, kTablesPopup) : nullptr;
  HWND client = GetParent(Handle());
  if (msg.MdiActivating())
    InsertPopupMenu(frameHandle, popup, kTablesMenuPosition, "&Tables", client, true);
  else
    RemovePopupMenu(frameHandle, popup, 0, client, true);
}

void TableStatusWindow::WMSize(owl::Message& msg) {
  // The default handling comes first because an MDI child needs WM_SIZE for its own state. The
  // size can arrive before SetupWindow has made the list, hence the test of list_, and a minimized
  // window has no useful client size to give it.
  owl::Window::DefWndProc(msg);
  if (msg.SizeType() != SIZE_MINIMIZED && list_)
    MoveWindow(list_, 0, 0, msg.Width() - 1, msg.Height() - 1, TRUE);
}

void TableStatusWindow::DefWndProc(owl::Message& msg) {
  // The message number comes from a function and is not a constant, so it cannot be a case label
  // below.
  if (msg.message == DbChangeMessage()) {
    OnDbChange(msg.lParam);
    msg.result = 0;
    return;
  }
  switch (msg.message) {
    case WM_SETFOCUS:
      // The window itself takes no keys. The focus goes on to the list whenever the window gets
      // it.
      if (list_) SetFocus(list_);
      return;
    case WM_INITMENUPOPUP:
      WMInitMenuPopup(msg);
      return;
    case WM_MENUSELECT:
      ShowMenuHelp(msg);
      return;
    case WM_PARENTNOTIFY:
      // A right click on the list reaches this window only as a parent notification. The menu
      // request is posted, not sent, so the click is dealt with before the menu opens, and it is
      // made only while this is the active MDI child.
      if (LOWORD(msg.wParam) == WM_RBUTTONDOWN) {
        HWND client = GetParent(Handle());
        if (reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0)) == Handle())
          PostMessageA(Handle(), kMsgContextMenu, 0, msg.lParam);
      }
      break;
    case kMsgWindowKind:
      msg.result = kKindTablesWindow;
      return;
    default:
      if (msg.message == kMsgContextMenu) {
        // The casts to short keep the sign of coordinates left of or above the client area.
        POINT point = {static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
        ClientToScreen(Handle(), &point);
        ShowContextMenu(point);
        return;
      }
      // Relies on the row requests from SWM_NOTIFYCREATE to SWM_GETKEY having consecutive numbers.
      if ((msg.message >= SWM_NOTIFYCREATE && msg.message <= SWM_GETKEY) || msg.message == SWM_CHAR) {
        msg.result = HandleRowRequest(msg.message, msg.wParam, reinterpret_cast<ScrollRow*>(msg.lParam));
        return;
      }
      break;
  }
  owl::Window::DefWndProc(msg);
}

LRESULT TableStatusWindow::HandleRowRequest(UINT message, WPARAM wParam, ScrollRow* row) {
  // The list's creation and removal of rows need no work here, since rows_ holds the data.
  if (message == SWM_NOTIFYCREATE || message == SWM_NOTIFYDESTROY) return 1;
  if (message == SWM_CHAR) return HandleRequest(message, wParam, row);
  if (!row) return 0;
  int position = -1;
  switch (message) {
    case SWM_GETFIRST:
      position = rows_.First(showSystemTables_);
      break;
    case SWM_GETLAST:
      position = rows_.Last(showSystemTables_);
      break;
    case SWM_GETNEXT:
      position = rows_.Next(row->key, showSystemTables_);
      break;
    case SWM_GETPREV:
      position = rows_.Previous(row->key, showSystemTables_);
      break;
    case SWM_GETKEY:
      // The key is checked against the count only, so a request for a known key is answered even
      // where the walk would skip a hidden system table.
      position = row->key >= 0 && row->key < rows_.Count() ? row->key : -1;
      break;
    default:
      return 0;
  }
  if (position < 0) {
    // The list learns that the walk has ended, or that the key is gone, from this key together
    // with the result 0.
    row->key = kNoKey;
    return 0;
  }
  // The text is held in a member because the list gets only a pointer to it and reads it after
  // this method returns. The next request overwrites it.
  text_ = rows_.RowText(position);
  row->key = position;
  row->text = text_.c_str();
  row->colour = rows_.RowColour(position);
  return 1;
}

void TableStatusWindow::TypeAheadSearch(const char* text) {
  const int current = list_ ? static_cast<int>(SendMessageA(list_, SWM_GETCURKEY, 0, 0)) : -1;
  const int found = rows_.TypeAhead(text, KeyNav(), current, showSystemTables_);
  // Without a match the selection stays where it is.
  if (found >= 0) SendMessageA(list_, SWM_SELECT, 0, found);
}

void TableStatusWindow::DefChildProc(owl::Message& msg) {
  if (msg.CommandId() == kListId && msg.NotifyCode() == SWN_DBLCLK) {
    owl::Window* frame = Parent();
    // A double click acts as the Edit Table command, but only if the frame's menu bar holds that
    // command at all; GetMenuState gives -1 when it does not. A greyed entry still passes, and
    // EditTable then makes its own checks.
    HMENU menu = frame && frame->Handle() ? GetMenu(frame->Handle()) : nullptr;
    if (menu && GetMenuState(menu, CM_EDIT_TABLE, MF_BYCOMMAND) != static_cast<UINT>(-1))
      SendMessageA(Handle(), WM_COMMAND, CM_EDIT_TABLE, 0);
    return;
  }
  if (msg.CommandId() == kListId) Notify(msg.NotifyCode());
  owl::Window::DefChildProc(msg);
}

void TableStatusWindow::DefCommandProc(owl::Message& msg) {
  switch (msg.CommandId()) {
    case CM_DATABASE_DIAGNOSTICS:
      RunDiagnostics(false);
      return;
    case CM_TABLE_DIAGNOSTICS:
      RunDiagnostics(true);
      return;
    case CM_SHOW_SYSTEM_TABLES:
      ToggleSystemTables();
      return;
    case CM_EDIT_COPY:
      CopyDefinition();
      return;
    case CM_EDIT_PASTE:
      PasteDefinition();
      return;
    case CM_POPUP_MENU: {
      // The command brings no mouse position, so the menu opens at the top left corner of the
      // client area.
      POINT corner = {0, 0};
      ClientToScreen(Handle(), &corner);
      ShowContextMenu(corner);
      return;
    }
    case CM_REBUILD_TABLE:
      RebuildTable();
      return;
    case CM_EMPTY_TABLE:
      EmptyTable();
      return;
    case CM_NEW_TABLE:
      NewTable();
      return;
    case CM_EDIT_TABLE:
      EditTable();
      return;
    case CM_DELETE_TABLE:
      DeleteTable();
      return;
    case CM_EDIT_DATABASE_INFO:
      EditDatabaseInfo();
      return;
    default:
      owl::Window::DefCommandProc(msg);
  }
}

void TableStatusWindow::WMInitMenuPopup(owl::Message& msg) {
  HMENU menu = reinterpret_cast<HMENU>(msg.wParam);
  const int index = LOWORD(msg.lParam);
  const WORD marker = HIWORD(msg.lParam);
  const bool normal = !IsIconic(Handle());
  // The frame forwards its Edit popup with a marker in the high word, which tells it apart from
  // this window's own popups. Copy needs a selected user table, and Paste needs a definition in
  // the registered format on the clipboard.
  if (marker == kForwardedPopup && index == kEditPopup) {
    Enable(menu, CM_EDIT_UNDO, false);
    Enable(menu, CM_EDIT_DELETE, false);
    const int selected = GetSelectedTable(nullptr);
    Enable(menu, CM_EDIT_COPY, selected >= 0 && rows_.IsUserTable(selected));
    Enable(menu, CM_EDIT_PASTE, IsClipboardFormatAvailable(RegisterClipboardFormatA(kTableDefinitionFormat)));
    return;
  }
  // The Tables popup and the context menu are recognised by a command they both hold, not by their
  // position. Other popups are left as they are.
  if (GetMenuState(menu, CM_NEW_TABLE, MF_BYCOMMAND) == static_cast<UINT>(-1)) return;
  // Commands on an existing table or its file also need all data windows closed. The others need
  // only a window that is not minimized.
  const bool free = normal && !host_->AnyDataWindowOpen();
  for (UINT command : {CM_REBUILD_TABLE, CM_EMPTY_TABLE, CM_EDIT_TABLE, CM_DELETE_TABLE})
    Enable(menu, command, free);
  for (UINT command : {CM_NEW_TABLE, CM_UPDATE_TABLES_WINDOW, CM_EDIT_DATABASE_INFO, CM_DATABASE_DIAGNOSTICS,
                       CM_TABLE_DIAGNOSTICS, CM_SHOW_SYSTEM_TABLES})
    Enable(menu, command, normal);
  CheckMenuItem(menu, CM_SHOW_SYSTEM_TABLES, MF_BYCOMMAND | (showSystemTables_ ? MF_CHECKED : MF_UNCHECKED));
}

void TableStatusWindow::ShowContextMenu(POINT point) {
  owl::Application* app = owl::Application::Current();
  HMENU shared = app ? LoadMenuA(app->Instance(), MAKEINTRESOURCEA(IDM_SHARED_POPUPS)) : nullptr;
  if (!shared) return;
  HMENU popup = GetSubMenu(shared, kContextPopup);
  SendMessageA(Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(kContextPopup, 0));
  TrackPopupMenu(popup, TPM_RIGHTBUTTON, point.x, point.y, 0, Handle(), nullptr);
  // A loaded menu that belongs to no window is not freed by the system. Destroying it takes its
  // popup along.
  DestroyMenu(shared);
}

// Answers the dictionary position of the selected row, or -1 when there is no dictionary, list or
// selection, or when the dictionary no longer has that position. `out` may be null and is written
// only on success.
int TableStatusWindow::GetSelectedTable(TableDef* out) const {
  if (!dictionary_ || !list_) return -1;
  const int key = static_cast<int>(SendMessageA(list_, SWM_GETCURKEY, 0, 0));
  if (key < 0) return -1;
  TableDef table;
  if (dictionary_->GetTable(kGetAt, key, table) < 0) return -1;
  if (out) *out = table;
  return key;
}

void TableStatusWindow::SelectRow(int position) {
  if (!list_) return;
  // A negative position reloads from the first row and selects nothing.
  SendMessageA(list_, SWM_REFRESH, position < 0 ? kReloadFirst : kReloadAtKey, position);
  if (position >= 0) SendMessageA(list_, SWM_SELECT, 0, position);
}

void TableStatusWindow::RefreshStatus(int position) {
  rows_.ReadRowStatus(position);
  if (!list_) return;
  SendMessageA(list_, SWM_SETCOUNT, 0, rows_.Count());
  // The selected key is read before the refresh and set again after it, while the top key keeps
  // the list scrolled where it was. A negative position has reopened each table's file by now,
  // which takes longer than a single row.
  const LPARAM current = SendMessageA(list_, SWM_GETCURKEY, 0, 0);
  SendMessageA(list_, SWM_REFRESH, kReloadAtKey | kReloadKeepCurrent,
               SendMessageA(list_, SWM_GETTOPKEY, 0, 0));
  if (current >= 0) SendMessageA(list_, SWM_SELECT, 0, current);
}

void TableStatusWindow::OnDbChange(LPARAM lParam) {
  DbChangeNotifier* notifier = host_->ChangeNotifier();
  ChangeNotice notice;
  if (!notifier || !dictionary_ || !notifier->Receive(lParam, notice)) return;
  const RowNoticeEffect effect = rows_.ApplyNotice(notice);
  switch (effect.kind) {
    case RowNoticeEffect::kRefreshAll:
      RefreshStatus(-1);
      break;
    case RowNoticeEffect::kRefreshRow:
      RefreshStatus(effect.position);
      break;
    case RowNoticeEffect::kRepaintRow:
      // The new count is already in the row, so a repaint is enough and the file is not opened.
      // Posting lets the handling of the notice finish first.
      if (list_) PostMessageA(list_, SWM_REFRESHKEY, 0, effect.position);
      break;
    case RowNoticeEffect::kNone:
      break;
  }
}

void TableStatusWindow::ToggleSystemTables() {
  showSystemTables_ = !showSystemTables_;
  if (list_) {
    SendMessageA(list_, SWM_RELOAD, 0, 0);
    // The row selected before may be a system table that is now hidden, so the selection moves to
    // the top row.
    SendMessageA(list_, SWM_SELECT, 0, SendMessageA(list_, SWM_GETTOPKEY, 0, 0));
  }
  if (IniFile* ini = host_->Ini()) ini->Write(kAppSection, kSystemTablesKey, showSystemTables_ ? "1" : "0");
}

void TableStatusWindow::RunDiagnostics(bool selectedOnly) {
  MsgMgr* messages = Messages();
  if (!messages || !database_) return;
  DiagWindowHost host(Parent(), *messages);
  DatabaseDiagnostics diagnostics(&host, database_, nullptr);
  if (!selectedOnly) {
    diagnostics.Run(0, false);
    return;
  }
  const int position = GetSelectedTable(nullptr);
  if (position >= 0) diagnostics.RunTable(position, 0, false);
}

int TableStatusWindow::Ask(int id, const char* argument) {
  MsgMgr* messages = Messages();
  // Without a message manager the answer is no, so a step that needs the user's consent is not
  // taken.
  return messages ? messages->Ask(id, argument ? argument : "") : kAnswerNo;
}

void TableStatusWindow::Tell(int id, const char* argument) {
  if (MsgMgr* messages = Messages()) messages->Notify(id, argument ? argument : "");
}

void TableStatusWindow::RefreshCodeTableRow() {
  TableDef codeTable;
  // Looked up by id each time, because adding or removing a table can move its position. The row
  // needs a new count after codes are written or deleted.
  const int position = dictionary_->FindTable("_DDDATA", codeTable);
  if (position >= 0) rows_.ReadRowStatus(position);
}

// Stores the dictionary first and the codes after it. Only a failed dictionary save gives a result
// other than 0, which callers take as the sign to undo the definition in memory. A failure to
// write the codes is reported but still answers 0, because the definition is on disk by then.
int TableStatusWindow::SaveEdited(const std::string& tableId, const TableEditRequest& request) {
  const int saved = dictionary_->Save();
  if (saved != 0) {
    if (MsgMgr* messages = Messages()) messages->Notify(IDS_DICTIONARY_SAVE_ERROR, saved);
    return saved;
  }
  if (request.codesChanged && request.codes) {
    dictionary_->DeleteCodes(tableId.c_str());
    const int status = dictionary_->WriteCodes(tableId.c_str(), *request.codes);
    if (status != 0)
      if (MsgMgr* messages = Messages()) messages->Notify(IDS_DICTIONARY_SAVE_ERROR, status);
    RefreshCodeTableRow();
  }
  return 0;
}

void TableStatusWindow::NewTable() {
  if (!dictionary_ || !BeginWrite()) return;
  TableEditRequest request;
  std::unique_ptr<CodeArray> codes = NewCodeArray();
  // The request only borrows the codes, so `codes` must live until SaveEdited has written them.
  request.codes = codes.get();
  DatabaseTableDialog dialog(this, IDD_DATABASE_TABLE, dictionary_, &request);
  // OK without any change is treated like Cancel. As after each successful BeginWrite, this way
  // out has to pass through EndWrite, or the dictionary would stay open for writing.
  if (dialog.Execute() != IDOK || !(request.changed || request.codesChanged)) {
    EndWrite(false);
    return;
  }
  const int position = dictionary_->ImportTable(request.block.data(), request.block.size(), 0);
  if (position < 0) {
    EndWrite(false);
    return;
  }
  const std::string id = request.TableId();
  // The rows follow the dictionary before the codes refresh the code
  // table's row, which the new table may have moved.
  rows_.InsertRow(position);
  if (SaveEdited(id, request) != 0) {
    // Not on disk: the table leaves the dictionary in memory too.
    rows_.RemoveRow(position);
    dictionary_->DeleteTable(id.c_str(), 0);
    EndWrite(false);
    return;
  }
  // SaveEdited has already stored the definition, so this only puts the dictionary back to
  // reading.
  EndWrite(false);
  TableDef table;
  dictionary_->GetTable(kGetAt, position, table);
  rows_.ReadRowStatus(position);
  // A file the user chose to keep is used as it is.
  if (rows_.Row(position).state == kRowNoFile) CreateEmptyFile(position, table);
  SendMessageA(list_, SWM_SETCOUNT, 0, rows_.Count());
  SelectRow(position);
}

void TableStatusWindow::EditTable() {
  if (!dictionary_ || StoppedByDataWindows("edited")) return;
  TableDef table;
  const int position = GetSelectedTable(&table);
  if (position < 0) return;
  const bool editSystemFiles = Settings() && Settings()->GetInt(kEditSystemFiles) > 0;
  if (!editSystemFiles && StoppedBySystemTable(table)) return;
  CodeTable* codeTable = dictionary_->GetCodeTable();
  // The codes are edited along with the definition, so an edit is refused while the code table is
  // closed. The setting for editing system files lifts this, as it lifts the lock on system
  // tables.
  if (!(codeTable && codeTable->IsOpen()) && !editSystemFiles) {
    TableDef data;
    const std::string file = dictionary_->FindTable("_DDDATA", data) >= 0 ? data.FileName() : std::string();
    Tell(IDS_DDDATA_CLOSED, file.c_str());
    return;
  }
  RefreshStatus(position);
  // A copy, not a reference: the choice between converting and only replacing the definition rests
  // on the file's state before the dialog, whatever later refreshes write into the row.
  const TableStatusRow row = rows_.Row(position);
  // An unreadable file is only reported here; the edit itself goes on.
  if (row.state == kRowFileError) Tell(IDS_TABLE_FILE_STATUS_ERROR, table.Id().c_str());
  if (StoppedByRebuild(position)) return;
  if (Settings() && Settings()->GetInt(kConfirmEditTable) > 0 && row.state == kRowHasRecords &&
      Ask(IDS_TABLE_ASK_EDIT_WITH_RECORDS, table.Id().c_str()) != kAnswerYes)
    return;
  if (!BeginWrite()) return;
  TableEditRequest request;
  request.mode = TableEditRequest::kEdit;
  request.SetTableId(table.Id().c_str());
  std::unique_ptr<CodeArray> codes = NewCodeArray();
  request.codes = codes.get();
  DatabaseTableDialog dialog(this, IDD_DATABASE_TABLE, dictionary_, &request);
  if (dialog.Execute() != IDOK) {
    EndWrite(false);
    return;
  }
  HCURSOR cursor = SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)));
  const std::string id = table.Id();
  // A change that alters the stored records needs a conversion, but only if there is a file to
  // convert. The conversion stores the new definition itself, so this branch does not import the
  // block, and the codes are saved only after it has succeeded.
  if (request.needsRebuild && row.state != kRowNoFile) {
    if (ConvertTable(id.c_str(), request.block, 0) && request.codesChanged) SaveEdited(id, request);
    EndWrite(false);
  } else if (request.changed || request.needsRebuild || request.codesChanged) {
    // Kept to put the definition back should the new one not be saved.
    const std::vector<uint8_t> old = dictionary_->ExportTable(id.c_str(), 0);
    dictionary_->DeleteTable(id.c_str(), 0);
    const int imported = dictionary_->ImportTable(request.block.data(), request.block.size(), 0);
    // Both a refused import and a failed save lead back to the old definition in memory, so the
    // dictionary does not show a table that was not stored.
    if (imported < 0 || SaveEdited(id, request) != 0) {
      dictionary_->DeleteTable(id.c_str(), 0);
      if (!old.empty()) dictionary_->ImportTable(old.data(), old.size(), 0);
    }
    EndWrite(false);
  } else {
    EndWrite(false);
  }
  if (MsgMgr* messages = Messages()) {
    DiagWindowHost host(Parent(), *messages);
    DatabaseDiagnostics diagnostics(&host, database_, nullptr);
    // The check after an edit goes no deeper than level 3: a setting of 1 stays 1, 5 becomes 3,
    // and without settings it is 3.
    const int level = Settings() ? Settings()->GetInt(kDBDiagLevel) : 3;
    diagnostics.Run(level < 3 ? level : 3, false);
  }
  SetCursor(cursor);
  RefreshStatus(position);
}

// Like the other two StoppedBy methods, it tells the user the reason before it answers true, so
// the caller has only to return. `word` is the verb put into the message.
bool TableStatusWindow::StoppedByDataWindows(const char* word) {
  if (!host_->AnyDataWindowOpen()) return false;
  Tell(IDS_TABLE_FORMS_OPEN, word);
  return true;
}

bool TableStatusWindow::StoppedBySystemTable(const TableDef& table) {
  if (table.UserTable() != 0) return false;
  Tell(IDS_SYSTEM_TABLE_LOCKED);
  return true;
}

bool TableStatusWindow::StoppedByRebuild(int position) {
  if (rows_.Row(position).busy == 0) return false;
  Tell(IDS_TABLE_BEING_REBUILT);
  return true;
}

// Reopens the dictionary for writing. On failure it goes back to reading and answers false, and no
// EndWrite is due then; after true each path must call EndWrite once.
bool TableStatusWindow::BeginWrite() {
  dictionary_->Close(0);
  if (dictionary_->Reopen(kDdReadWrite) == 0) return true;
  Tell(IDS_DICTIONARY_NOT_WRITABLE);
  dictionary_->Reopen(kDdRead);
  return false;
}

// The save has to come before the close, while the dictionary is still open for writing. The
// return to reading happens even when the save failed, and the caller then has to undo its change
// in memory. With `save` false the result is 0.
int TableStatusWindow::EndWrite(bool save) {
  const int status = save ? dictionary_->Save() : 0;
  dictionary_->Close(0);
  dictionary_->Reopen(kDdRead);
  if (status != 0)
    if (MsgMgr* messages = Messages()) messages->Notify(IDS_DICTIONARY_SAVE_ERROR, status);
  return status;
}

int TableStatusWindow::CreateEmptyFile(int position, const TableDef& table) {
  std::unique_ptr<BtrieveTable> file = dictionary_->OpenTable(table.Id().c_str());
  if (!file) return 0;
  int status = 0;
  // An existing file is deleted before the new one is made, and if that fails nothing is created.
  // The result is 1 when an empty file is in place, 0 otherwise.
  if (file->FileExists()) status = file->DeleteFile();
  if (status == 0) status = file->CreateFile(nullptr, kUpperCollation);
  if (status != 0) {
    if (MsgMgr* messages = Messages())
      messages->Notify(IDS_TABLE_FILE_NOT_ERASED, dictionary_->FilePath(table), table.Id(), status);
    return 0;
  }
  rows_.ReadRowStatus(position);
  return 1;
}

void TableStatusWindow::RebuildTable() {
  owl::Application* app = owl::Application::Current();
  if (app && app->LowMemory()) {
    Tell(IDS_LOW_MEMORY);
    return;
  }
  if (!dictionary_ || StoppedByDataWindows("rebuilt")) return;
  TableDef table;
  const int position = GetSelectedTable(&table);
  if (position < 0) return;
  RefreshStatus(position);
  // With no file there are no records to copy, so an empty file is made at once, without a
  // question or a process.
  if (rows_.Row(position).state == kRowNoFile) {
    CreateEmptyFile(position, table);
    RefreshStatus(position);
    return;
  }
  if (StoppedByRebuild(position)) return;
  SettingsStore* settings = Settings();
  if (settings && settings->GetInt(kConfirmRebuildTable) &&
      Ask(IDS_TABLE_ASK_REBUILD, table.Id().c_str()) != kAnswerYes)
    return;
  // The file must not be held open while the copy takes its place. If the rebuild does not start,
  // the table is opened again here; once it has started, RebuildFinished does that.
  CloseSystemTable(table);
  if (!HasRoomToRebuild(table) || !StartRebuild(position, table, nullptr, kRebuildAsk, "Rebuilding "))
    ReopenSystemTable(table);
}

TableRebuildProcess* TableStatusWindow::StartRebuild(int position, const TableDef& table,
                                                     const std::vector<uint8_t>* block, int mode,
                                                     const char* verb) {
  owl::Application* app = owl::Application::Current();
  if (!app) return nullptr;
  auto* process = new TableRebuildProcess(Parent(), this, dictionary_, host_->Processes(), table.Id().c_str(),
                                          block, mode, Messages(), Services() ? Services()->Help() : nullptr);
  process->SetCaption((verb + table.Id()).c_str());
  // The list entry, the busy mark and the count are set before the window is made, because the
  // process may run to its end and report while MakeWindow is still working.
  processes_.push_back(process);
  rows_.Row(position).busy = kRowRebuilding;
  host_->AdjustRebuildCount(1);
  RefreshStatus(position);
  // A window that cannot be made is deleted at once, unstarted.
  if (!app->MakeWindow(process)) {
    // The process is already deleted here, so its pointer is only compared with the entries and
    // not followed. Its destructor has not reported, so the mark and the count are undone just
    // once.
    processes_.erase(std::remove(processes_.begin(), processes_.end(), process), processes_.end());
    rows_.Row(position).busy = 0;
    host_->AdjustRebuildCount(-1);
    RefreshStatus(position);
    return nullptr;
  }
  return process;
}

int TableStatusWindow::ConvertTable(const char* tableId, const std::vector<uint8_t>& block, int mode) {
  owl::Application* app = owl::Application::Current();
  if (app && app->LowMemory()) {
    Tell(IDS_LOW_MEMORY);
    return 0;
  }
  TableDef table;
  const int position = FindTableRow(tableId);
  if (!dictionary_ || position < 0 || dictionary_->GetTable(kGetAt, position, table) < 0) return 0;
  rows_.ReadRowStatus(position);
  if (rows_.Row(position).state == kRowNoFile) {
    Tell(IDS_CONVERT_FILE_MISSING, table.Id().c_str());
    return 0;
  }
  if (!HasRoomToRebuild(table)) return 0;
  // Set before the process can run: one that ends at once is still heard.
  waitingForConvert_ = true;
  // Starts as failure, so a wait broken off by a quit answers 0.
  convertResult_ = 0;
  if (!StartRebuild(position, table, &block, mode, "Converting ")) {
    waitingForConvert_ = false;
    return 0;
  }
  ProcessList* list = host_->Processes();
  // The process reports its end before it goes, so the loop ends with it;
  // a quit ends it too and stays queued for the application's loop.
  while (waitingForConvert_) {
    MSG msg;
    // Waiting messages go first, so the window still paints and the user can still act, including
    // giving other commands, while the conversion runs.
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
      continue;
    }
    // Gives the background processes their turn. A result above 0 means there may be more to do,
    // so the loop goes round without sleeping; otherwise WaitMessage rests until something
    // arrives.
    if (list && list->NotifyAll() > 0) continue;
    WaitMessage();
  }
  waitingForConvert_ = false;
  return convertResult_;
}

void TableStatusWindow::RebuildFinished(TableRebuildProcess* process, const char* tableId, int reason) {
  processes_.erase(std::remove(processes_.begin(), processes_.end(), process), processes_.end());
  host_->AdjustRebuildCount(-1);
  // The position is looked up again by id, since tables added or removed during the copy may have
  // moved the row. If the table is gone there is no mark to clear.
  const int position = FindTableRow(tableId);
  if (position >= 0) {
    rows_.Row(position).busy = 0;
    RefreshStatus(position);
  }
  if (waitingForConvert_) {
    waitingForConvert_ = false;
    // Only reason 0 counts as success; this ends the loop in ConvertTable.
    convertResult_ = reason == 0 ? 1 : 0;
  }
  TableDef table;
  // Done after success and failure alike, as the old or the new file is in place by now. User
  // tables are left alone.
  if (dictionary_ && dictionary_->FindTable(tableId, table) >= 0) ReopenSystemTable(table);
}

bool TableStatusWindow::HasRoomToRebuild(const TableDef& table) {
  // The old file stays until the copy is complete, so both need room at once: a file of 80 MB
  // needs 100 MB free.
  if (HasRoomToCopy(dictionary_->FilePath(table))) return true;
  Tell(IDS_REBUILD_NO_DISK_SPACE);
  return false;
}

// Releases the files the program itself keeps open: the dictionary holds _DDDATA, the host _FORMS
// and _REPORTS. Other system tables need nothing. ReopenSystemTable mirrors this list, and the two
// must be changed together.
void TableStatusWindow::CloseSystemTable(const TableDef& table) {
  if (table.UserTable() != 0) return;
  const std::string id = table.Id();
  if (lstrcmpiA(id.c_str(), "_DDDATA") == 0)
    dictionary_->CloseCodeTable(1);
  else if (lstrcmpiA(id.c_str(), "_FORMS") == 0 || lstrcmpiA(id.c_str(), "_REPORTS") == 0)
    host_->SetSystemTableOpen(lstrcmpiA(id.c_str(), "_FORMS") == 0 ? "_FORMS" : "_REPORTS", false);
}

void TableStatusWindow::ReopenSystemTable(const TableDef& table) {
  if (table.UserTable() != 0) return;
  const std::string id = table.Id();
  if (lstrcmpiA(id.c_str(), "_DDDATA") == 0)
    dictionary_->OpenCodeTable(-1);
  else if (lstrcmpiA(id.c_str(), "_FORMS") == 0 || lstrcmpiA(id.c_str(), "_REPORTS") == 0)
    host_->SetSystemTableOpen(lstrcmpiA(id.c_str(), "_FORMS") == 0 ? "_FORMS" : "_REPORTS", true);
}

int TableStatusWindow::FindTableRow(const char* tableId) const {
  TableDef table;
  // The dictionary position is also the row index, so rows_ need not be searched. Negative when
  // there is no such table.
  return dictionary_ && tableId ? dictionary_->FindTable(tableId, table) : -1;
}

void TableStatusWindow::EmptyTable() {
  if (!dictionary_) return;
  TableDef table;
  const int position = GetSelectedTable(&table);
  // System tables are refused here whatever the setting for editing them says; only EditTable
  // heeds it.
  if (position < 0 || StoppedBySystemTable(table) || StoppedByDataWindows("created or erased")) return;
  RefreshStatus(position);
  if (StoppedByRebuild(position)) return;
  const TableStatusRow& row = rows_.Row(position);
  // A file the record manager does not recognise as a table may belong to something else, so it is
  // not replaced.
  if (row.state == kRowFileError && row.status == btr::kStatusNotTableFile) {
    Tell(IDS_TABLE_FILE_NOT_DATABASE, dictionary_->FilePath(table).c_str());
    return;
  }
  // Only an existing file needs the user's consent. A missing one is simply created.
  if (row.state != kRowNoFile && Ask(IDS_TABLE_ASK_EMPTY, table.Id().c_str()) != kAnswerYes) return;
  CreateEmptyFile(position, table);
  RefreshStatus(position);
}

void TableStatusWindow::DeleteTable() {
  if (!dictionary_) return;
  TableDef table;
  const int position = GetSelectedTable(&table);
  if (position < 0 || StoppedBySystemTable(table) || StoppedByDataWindows("deleted") ||
      StoppedByRebuild(position))
    return;
  // Comes before the question, so the user is not asked to confirm a removal that cannot be
  // stored.
  if (!BeginWrite()) return;
  if (Ask(IDS_TABLE_ASK_REMOVE, table.Id().c_str()) != kAnswerYes) {
    EndWrite(false);
    return;
  }
  const std::string path = ShownPath(dictionary_->FilePath(table));
  RefreshStatus(position);
  if (rows_.Row(position).status == btr::kStatusNotTableFile) {
    Tell(IDS_TABLE_FILE_NOT_DATABASE, path.c_str());
    EndWrite(false);
    return;
  }
  std::unique_ptr<BtrieveTable> file = dictionary_->OpenTable(table.Id().c_str());
  // Answering no keeps the file and removes only the definition. If the file cannot be deleted,
  // the definition stays as well.
  if (file && file->FileExists() && Ask(IDS_TABLE_ASK_DELETE_FILE, path.c_str()) == kAnswerYes) {
    const int status = file->DeleteFile();
    if (status != 0) {
      if (MsgMgr* messages = Messages())
        messages->Notify(IDS_TABLE_FILE_NOT_ERASED, path, table.Id(), status);
      EndWrite(false);
      return;
    }
  }
  // The table object was made from the definition that is about to be deleted, so it is released
  // first.
  file.reset();
  // Kept to put the definition back should the dictionary not be saved.
  const std::vector<uint8_t> definition = dictionary_->ExportTable(table.Id().c_str(), 1);
  if (dictionary_->DeleteTable(table.Id().c_str(), 1) < 0) {
    EndWrite(false);
    return;
  }
  if (EndWrite(true) != 0) {
    if (!definition.empty()) dictionary_->ImportTable(definition.data(), definition.size(), 1);
    // rows_ has not been changed yet and still matches the restored dictionary. All rows are read
    // again because the definition was put back by a new import and the file may be gone.
    RefreshStatus(-1);
    return;
  }
  rows_.RemoveRow(position);
  SendMessageA(list_, SWM_SETCOUNT, 0, rows_.Count());
  // Selects the row that moved into the gap, or the last one: deleting row 4 of 0 to 4 leaves four
  // rows and gives 3. While system tables are hidden, the next line steps back to a user table; -1
  // leaves nothing selected.
  int nearest = position < rows_.Count() ? position : rows_.Count() - 1;
  while (nearest >= 0 && !showSystemTables_ && !rows_.IsUserTable(nearest)) --nearest;
  SendMessageA(list_, SWM_RELOAD, 0, 0);
  if (nearest >= 0) SelectRow(nearest);
}

void TableStatusWindow::EditDatabaseInfo() {
  if (!dictionary_) return;
  std::string description = dictionary_->Header().Description();
  DatabaseInfoDialog dialog(this, IDD_DATABASE_INFO, description);
  // The dialog changes the local string, so an unchanged text is noticed here and the dictionary
  // is not reopened for nothing.
  if (dialog.Execute() != IDOK || description == dictionary_->Header().Description()) return;
  if (!BeginWrite()) return;
  const std::string old = dictionary_->Header().Description();
  dictionary_->Header().SetDescription(description.c_str());
  if (EndWrite(true) != 0) {
    // The header in memory goes back to what is on disk, and the caption is left alone.
    dictionary_->Header().SetDescription(old.c_str());
    return;
  }
  host_->UpdateCaption();
}

void TableStatusWindow::CopyDefinition() {
  TableDef table;
  if (GetSelectedTable(&table) < 0 || !OpenClipboard(Handle())) return;
  EmptyClipboard();
  // Includes the end mark, which CF_TEXT requires. The text is for programs that do not know the
  // registered format; PasteDefinition reads only the block.
  const size_t textSize = std::strlen(kTableDefinitionText) + 1;
  if (HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, textSize)) {
    std::memcpy(GlobalLock(text), kTableDefinitionText, textSize);
    GlobalUnlock(text);
    SetClipboardData(CF_TEXT, text);
  }
  const std::vector<uint8_t> block = dictionary_->ExportTable(table.Id().c_str(), 1);
  if (!block.empty()) {
    if (HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, block.size())) {
      std::memcpy(GlobalLock(data), block.data(), block.size());
      GlobalUnlock(data);
      // After a successful SetClipboardData the memory belongs to the system, so it is not freed
      // here.
      SetClipboardData(RegisterClipboardFormatA(kTableDefinitionFormat), data);
    }
  }
  CloseClipboard();
}

void TableStatusWindow::PasteDefinition() {
  if (!dictionary_ || !OpenClipboard(Handle())) return;
  std::vector<uint8_t> block;
  if (HANDLE data = GetClipboardData(RegisterClipboardFormatA(kTableDefinitionFormat))) {
    // GlobalSize can be larger than the size asked for when copying, so the block may end in extra
    // bytes. It is copied out before the clipboard closes, because the handle belongs to the
    // clipboard.
    const SIZE_T size = GlobalSize(data);
    if (const void* bytes = GlobalLock(data)) {
      block.assign(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + size);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  if (block.empty()) return;
  // The clipboard is outside input, and its definition names the path its
  // table's file is written to: it passes the checks a typed one passes.
  MsgMgr* messages = Messages();
  TableBlock pasted;
  if (!pasted.Decode(block.data(), block.size())) {
    if (messages) messages->Notify(IDS_TABLE_PASTE_DAMAGED);
    return;
  }
  TableDef existing;
  // A table whose id is already in the dictionary is not replaced; the paste ends without a
  // message.
  if (dictionary_->FindTable(pasted.table.Id().c_str(), existing) >= 0) return;
  bool ask = false;
  const bool editSystemFiles = Settings() && Settings()->GetInt(kEditSystemFiles) > 0;
  DefCheck check = CheckTableBlock(*dictionary_, pasted, editSystemFiles, &ask);
  std::string path;
  // The path is checked only when the definition has passed, so the user hears of the first
  // failure alone.
  if (!check.Failed()) check = CheckTableFilePath(*dictionary_, pasted.table, &path);
  if (check.Failed()) {
    if (messages) messages->NotifyArgs(check.message, check.Args());
    return;
  }
  if (ask && Ask(IDS_INDEX_KEY_MODIFIABLE_ASK, nullptr) != kAnswerYes) return;
  // The import takes a block encoded from the checked definition, not the clipboard's own bytes.
  block = pasted.Encode();
  if (block.empty()) {
    if (messages) messages->Notify(IDS_TABLE_PASTE_DAMAGED);
    return;
  }
  if (!BeginWrite()) return;
  const int position = dictionary_->ImportTable(block.data(), block.size(), 1);
  if (position < 0) {
    EndWrite(false);
    return;
  }
  if (EndWrite(true) != 0) {
    // The table is not on disk: it leaves the dictionary in memory too.
    TableDef pasted;
    if (dictionary_->GetTable(kGetAt, position, pasted) >= 0)
      dictionary_->DeleteTable(pasted.Id().c_str(), 1);
    return;
  }
  // The row is added only after the save, so the failure path above has no row to take out. It
  // goes in before the code table's row is refreshed, because the new table may have moved that
  // row.
  rows_.InsertRow(position);
  rows_.ReadRowStatus(position);
  RefreshCodeTableRow();
  SendMessageA(list_, SWM_SETCOUNT, 0, rows_.Count());
  SelectRow(position);
}
