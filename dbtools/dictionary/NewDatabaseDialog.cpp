/*
 * Runs the dialog that gathers a new database's id, description and directory, and keeps a preview
 * of the resulting dictionary path current. SetupWindow fills the edits from the caller's request;
 * every later change to the id or directory reaches UpdatePath, either through an edit
 * notification or straight from the browser. Browsing borrows the system's Save As dialog, which a
 * hook turns into a directory chooser. Ok reads the edits afresh, and the request changes only
 * after the last check has passed, so a cancelled or refused dialog leaves it as it was.
 */
#include "dbtools/dictionary/NewDatabaseDialog.h"

#include <commdlg.h>

#include <vector>

#include "services/files/FileDialogs.h"
#include "services/messages/MsgMgr.h"
#include "services/files/OpSys.h"
#include "services/AppServices.h"
#include "services/windows/WindowHelpers.h"
#include "db/dictionary/DataDictionary.h"
#include "resources/ResourceIds.h"

namespace {

// The help text of the dialog keeps at most 500 characters.
constexpr size_t kHelpTextLimit = 500;
// A database id has 1 to 7 characters: its dictionary file names its
// tables' files with one more letter.
constexpr int kIdLimit = 7;
constexpr int kDescriptionLimit = 32;

// Controls of the system's file dialog template that the hook changes.
constexpr int kDirectoryText = 1088;
constexpr int kFileTypeLabel = 1089;
constexpr int kFileNameLabel = 1090;
constexpr int kFileList = 1120;
constexpr int kFileNameEdit = 1152;

// Label and pattern alternate, each ended by a null. The list itself ends with an empty string,
// which the literal's own terminator supplies.
const char kBrowseFilter[] = "All Files\0*.*\0Tavrin Files\0*.ddf;*.dd;*.dbf\0";

// The full path of a directory text; the current directory for an empty one.
bool FullDirectory(const std::string& text, std::string& full) {
  OpSys opSys;
  if (!text.empty()) return opSys.MakeFullPathName(text.c_str(), full, nullptr);
  std::vector<char> buffer(MAX_PATH + 1);
  // This wrapper reports success with 0, unlike the Windows function of the same name, which
  // returns a length.
  if (opSys.GetCurrentDirectory(buffer.data(), static_cast<int>(buffer.size())) != 0) return false;
  full = buffer.data();
  return true;
}

}  // namespace

NewDatabaseDialog::NewDatabaseDialog(owl::Window* parent, int resourceId, NewDatabaseRequest& request,
                                     FileDialogs* dialogs)
    : AppDialog(parent, resourceId), request_(request), dialogs_(dialogs) {}

const owl::MessageMap& NewDatabaseDialog::ClassMap() {
  static const owl::MessageMap map(&AppDialog::ClassMap(),
                                   {
                                       owl::OnChild(IDC_NEWDB_ID, &NewDatabaseDialog::EntryChanged),
                                       owl::OnChild(IDC_NEWDB_DIRECTORY, &NewDatabaseDialog::EntryChanged),
                                       owl::OnChild(IDC_NEWDB_BROWSE, &NewDatabaseDialog::CmBrowse),
                                   });
  return map;
}

void NewDatabaseDialog::SetupWindow() {
  AppDialog::SetupWindow();
  CenterOver(nullptr);
  MsgMgr* messages = Services() ? Services()->Messages() : nullptr;
  if (messages) {
    std::string help = messages->GetString(IDS_NEWDB_HELP_1) + messages->GetString(IDS_NEWDB_HELP_2) +
                       messages->GetString(IDS_NEWDB_HELP_3);
    if (help.size() > kHelpTextLimit) help.resize(kHelpTextLimit);
    SetDlgItemTextA(Handle(), IDC_NEWDB_HELP_TEXT, help.c_str());
  }
  // These limits hold back typing and pasting only; text set by the program can be longer, which
  // is why Ok checks or cuts the lengths again.
  SendDlgItemMessageA(Handle(), IDC_NEWDB_ID, EM_LIMITTEXT, kIdLimit, 0);
  SendDlgItemMessageA(Handle(), IDC_NEWDB_DESCRIPTION, EM_LIMITTEXT, kDescriptionLimit, 0);
  std::string directory;
  // A directory that cannot be resolved is shown as the caller gave it, so the user can correct
  // it.
  if (!FullDirectory(request_.directory, directory)) directory = request_.directory;
  ShowDirectory(directory);
  SetDlgItemTextA(Handle(), IDC_NEWDB_ID, request_.databaseId.c_str());
  SetDlgItemTextA(Handle(), IDC_NEWDB_DESCRIPTION, request_.description.c_str());
  UpdatePath();
}

std::string NewDatabaseDialog::ItemText(int id) const {
  HWND item = GetDlgItem(Handle(), id);
  int length = item ? GetWindowTextLengthA(item) : 0;
  // One extra character for the terminating null. A control that does not exist reads as an empty
  // string.
  std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
  if (item) GetWindowTextA(item, text.data(), length + 1);
  return text.data();
}

// The caret at the end scrolls a long path to its last directory.
void NewDatabaseDialog::ShowDirectory(const std::string& directory) {
  HWND edit = GetDlgItem(Handle(), IDC_NEWDB_DIRECTORY);
  SetWindowTextA(edit, directory.c_str());
  SendMessageA(edit, EM_SETSEL, directory.size(), directory.size());
  SendMessageA(edit, EM_SCROLLCARET, 0, 0);
}

// With a directory that resolves to C:\DATA and the id SALES, the static shows C:\DATA\SALES.DDF.
// It runs on every change, so half-typed entries are normal here and nothing is refused.
void NewDatabaseDialog::UpdatePath() {
  std::string directory;
  if (!FullDirectory(ItemText(IDC_NEWDB_DIRECTORY), directory)) directory = ItemText(IDC_NEWDB_DIRECTORY);
  std::string path = directory + "\\" + ItemText(IDC_NEWDB_ID) + ".DDF";
  SetDlgItemTextA(Handle(), IDC_NEWDB_PATH, path.c_str());
}

void NewDatabaseDialog::EntryChanged(owl::Message& msg) {
  if (msg.NotifyCode() == EN_CHANGE) UpdatePath();
}

void NewDatabaseDialog::CmBrowse(owl::Message& msg) {
  if (msg.NotifyCode() == BN_CLICKED) BrowseDirectory();
}

void NewDatabaseDialog::BrowseDirectory() {
  std::string start = ItemText(IDC_NEWDB_DIRECTORY);
  std::vector<char> file(MAX_PATH + 1, '\0');
  // The hook hides the file name edit, and the dialog does not close on Save without a name. This
  // placeholder supplies one; it is cut off again with the last backslash below.
  file[0] = 'X';
  OPENFILENAMEA record = {};
  record.lStructSize = sizeof record;
  record.hwndOwner = Handle();
  record.lpstrFilter = kBrowseFilter;
  record.nFilterIndex = 1;
  record.lpstrFile = file.data();
  record.nMaxFile = static_cast<DWORD>(file.size());
  record.lpstrInitialDir = start.empty() ? nullptr : start.c_str();
  record.lpstrTitle = "Browse Directories";
  // OFN_ENABLEHOOK without OFN_EXPLORER gives the old-style dialog, whose controls the hook finds
  // by number. OFN_NOCHANGEDIR keeps the process's current directory, against which relative
  // entries are resolved.
  record.Flags = OFN_HIDEREADONLY | OFN_ENABLEHOOK | OFN_NOCHANGEDIR;
  record.lpfnHook = FILEOPENHOOKPROC;
  FileDialogs& dialogs = dialogs_ ? *dialogs_ : FileDialogs::System();
  if (dialogs.RunSave(record)) {
    std::string chosen = file.data();
    size_t slash = chosen.find_last_of('\\');
    if (slash != std::string::npos) {
      std::string directory = chosen.substr(0, slash);
      // A drive's root keeps its backslash.
      if (directory.size() == 2 && directory[1] == ':') directory += '\\';
      ShowDirectory(directory);
      UpdatePath();
    }
  }
  // The focus goes back to the directory edit after a cancel as well.
  SetFocus(GetDlgItem(Handle(), IDC_NEWDB_DIRECTORY));
}

// A nonzero result keeps a message from the system dialog's own handling, and 0 passes it on. The
// function is static because Windows calls it without an object, so it works from the dialog's
// handle alone.
UINT_PTR CALLBACK NewDatabaseDialog::FILEOPENHOOKPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    CenterWindow(GetParent(dialog), dialog);
    HWND label = GetDlgItem(dialog, kFileNameLabel);
    HWND edit = GetDlgItem(dialog, kFileNameEdit);
    if (label && edit) {
      SetWindowTextA(label, "Directory Contents:");
      RECT rect;
      GetWindowRect(edit, &rect);
      // GetWindowRect answers in screen coordinates, while SetWindowPos places a child in its
      // parent's client coordinates. The label moves to the spot of the edit that is then hidden.
      MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
      SetWindowPos(label, nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      ShowWindow(edit, SW_HIDE);
    }
    if (HWND types = GetDlgItem(dialog, kFileTypeLabel)) SetWindowTextA(types, "Show Files of &Type:");
    // A long current directory keeps its end, with an ellipsis before it.
    if (HWND current = GetDlgItem(dialog, kDirectoryText))
      SetWindowLongA(current, GWL_STYLE,
                     (GetWindowLongA(current, GWL_STYLE) & ~SS_ELLIPSISMASK) | SS_PATHELLIPSIS);
    return 1;
  }
  // Commands from the file list stop here. Otherwise a click on a file would put its name in the
  // hidden edit in place of the preset one.
  if (message == WM_COMMAND && LOWORD(wParam) == kFileList) return 1;
  return 0;
}

void NewDatabaseDialog::Refuse(int id, int edit, const char* argument) {
  // Without the message service nothing is shown, but the focus still moves to the entry at fault.
  if (MsgMgr* messages = Services() ? Services()->Messages() : nullptr) {
    if (argument)
      messages->Notify(id, argument);
    else
      messages->Notify(id);
  }
  FocusItem(edit, true);
}

void NewDatabaseDialog::Ok(owl::Message&) {
  std::string id = ItemText(IDC_NEWDB_ID);
  if (id.empty()) return Refuse(IDS_NEWDB_NO_ID, IDC_NEWDB_ID);
  if (id.size() > static_cast<size_t>(kIdLimit) || !DataDictionary::IsValidId(id.c_str()))
    return Refuse(IDS_INVALID_ID, IDC_NEWDB_ID, "Database");
  // The cut keeps the description within its limit even when a longer one was preset by the
  // caller.
  std::string description = ItemText(IDC_NEWDB_DESCRIPTION).substr(0, kDescriptionLimit);
  if (description.empty()) return Refuse(IDS_NEWDB_NO_DESCRIPTION, IDC_NEWDB_DESCRIPTION);
  std::string directory = ItemText(IDC_NEWDB_DIRECTORY);
  OpSys opSys;
  std::string full;
  if (!opSys.MakeFullPathName(directory.c_str(), full, nullptr))
    return Refuse(IDS_NEWDB_BAD_DIRECTORY, IDC_NEWDB_DIRECTORY);
  if (opSys.DirectoryExists(full.c_str())) {
    // The wildcard finds a dictionary of any name, so a directory that already holds one is
    // refused whatever the new id is.
    if (opSys.FileExists((full + "\\*.ddf").c_str()))
      return Refuse(IDS_NEWDB_DIRECTORY_HAS_DATABASE, IDC_NEWDB_DIRECTORY);
  } else {
    MsgMgr* messages = Services() ? Services()->Messages() : nullptr;
    // A missing message service counts as a no: no directory is made without the user's consent.
    if (!messages || messages->Ask(IDS_NEWDB_ASK_CREATE_DIRECTORY) != kAnswerYes) {
      FocusItem(IDC_NEWDB_DIRECTORY, true);
      return;
    }
    if (!opSys.MakeDirectory(full.c_str()))
      return Refuse(IDS_NEWDB_DIRECTORY_NOT_CREATED, IDC_NEWDB_DIRECTORY);
  }
  std::string dictionary = directory + "\\" + id + ".DDF";
  if (!opSys.ValidFileName(dictionary.c_str())) return Refuse(IDS_NEWDB_INVALID, IDC_NEWDB_ID);
  // From here on nothing can be refused, so the three fields are stored together and the caller
  // sees either all new values or none.
  request_.databaseId = id;
  request_.description = description;
  request_.directory = directory;
  Destroy(IDOK);
}
