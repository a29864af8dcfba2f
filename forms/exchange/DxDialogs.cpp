/*
 * Runs the dialogs that collect the settings of a data import or export and edit the record
 * template they use. The import and export dialogs open the template dialog, which opens the
 * layout dialog, which opens the field length dialog. The template dialog keeps a working list of
 * entries and the layout dialog a copy of that list, so each level hands its changes up only in
 * its own Ok. Field positions follow from the widths, so a change to the list is followed by
 * DxRecomputePositions before the rows are shown again.
 */
#include "forms/exchange/DxDialogs.h"

#include <windows.h>

#include <cstdio>
#include <utility>

#include "base/Date.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/files/DiskFile.h"
#include "services/files/HostPath.h"
#include "services/messages/MessageBoxes.h"
#include "services/messages/MsgMgr.h"
#include "services/files/OpSys.h"

const char kDxFileFilter[] = "DX Files (*.dx)|*.dx|Text Files (*.txt;*.csv)|*.txt;*.csv|All Files (*.*)|*.*|";

namespace {

// The index in this list is the recordFormat stored in the template, so the order must not change.
// Index 0, the fixed format, is also what turns on the sample in the layout dialog.
const char* const kFormatNames[] = {"Fixed-Field Ascii", "Delimited Ascii", "Comma Separated Values"};
constexpr int kDateFormats = 11;
constexpr int kLengthDigits = 5;
const int kLayoutTabStops[] = {60, 100};

MsgMgr* Messages() { return Services() ? Services()->Messages() : nullptr; }

// The buffer has one character more than the text length, for the terminator that GetWindowTextA
// writes. The string is then cut at the first null, so an empty control gives an empty string.
std::string ItemText(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  std::string text(static_cast<size_t>(GetWindowTextLengthA(item)) + 1, '\0');
  GetWindowTextA(item, text.data(), static_cast<int>(text.size()));
  text.resize(text.find('\0'));
  return text;
}

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

// Returns the offset of the checked button from the first one, which is the form in which the
// settings keep an option. The ids must be consecutive. With no button checked the result is 0,
// the same as for the first option.
int Checked(HWND dialog, int first, int count) {
  for (int i = 0; i < count; ++i)
    if (IsDlgButtonChecked(dialog, first + i) == BST_CHECKED) return i;
  return 0;
}

// The sample edit shows columns only: it drops keys, typed characters and
// left clicks, so that only the layout's selection marks it.
LRESULT CALLBACK SampleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The edit's former window procedure travels in a window property, since a plain callback has no
  // object to keep it in.
  auto old = reinterpret_cast<WNDPROC>(GetPropA(window, "DxSampleProc"));
  switch (message) {
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      return 0;
    case WM_NCDESTROY:
      // The last message the window gets: the old procedure is put back and the property removed.
      // The message itself still goes on through the local copy read above.
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
      RemovePropA(window, "DxSampleProc");
      break;
    default:
      break;
  }
  return CallWindowProcA(old, window, message, wParam, lParam);
}

// Runs the Browse button's file dialog; the chosen path goes into the edit.
void BrowseInto(HWND dialog, int editId, FileDialogs* dialogs, bool save) {
  DiskFile file(dialog, dialogs);
  const int status = save ? file.SaveAsDialog(kDxFileFilter, 1, "dx", false, 0)
                          : file.OpenDialog(kDxFileFilter, 1, "dx", false, 0);
  // A cancelled or failed dialog leaves the edit as it was.
  if (status != 0 || file.Path().empty()) return;
  SetDlgItemTextA(dialog, editId, file.Path().c_str());
  // Setting the text clears the edit's modify flag. It is set again because the export dialog
  // reads it to decide whether to ask about an existing file.
  SendDlgItemMessageA(dialog, editId, EM_SETMODIFY, TRUE, 0);
}

}  // namespace

// ---- Data Exchange Template ----

DxTemplateDialog::DxTemplateDialog(owl::Window* parent, DxTemplate& tmpl, std::vector<DxOfferedField> offered)
    : AppDialog(parent, IDD_DX_TEMPLATE), tmpl_(tmpl), offered_(std::move(offered)) {}

void DxTemplateDialog::SetupWindow() {
  AppDialog::SetupWindow();
  HWND dialog = Handle();
  for (const char* name : kFormatNames)
    SendDlgItemMessageA(dialog, IDC_DX_FORMAT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  SendDlgItemMessageA(dialog, IDC_DX_FORMAT, CB_SETCURSEL, tmpl_.recordFormat, 0);
  Date today;
  today.SetToday();
  // Each format is offered as today's date written in that format, and its index in the list is
  // the number stored as dateFormat.
  for (int format = 0; format < kDateFormats; ++format) {
    char text[64] = "";
    today.Format(format, sizeof text, text);
    SendDlgItemMessageA(dialog, IDC_DX_DATE_FORMAT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  SendDlgItemMessageA(dialog, IDC_DX_DATE_FORMAT, CB_SETCURSEL, tmpl_.dateFormat, 0);
  CheckDlgButton(dialog, IDC_DX_UPPER_CASE, tmpl_.upperCase ? BST_CHECKED : BST_UNCHECKED);
  // A working list: the layout dialog changes it, and the template itself stays untouched until
  // Ok, so Cancel drops layout changes too.
  entries_ = DxEntriesFromTemplate(tmpl_);
}

void DxTemplateDialog::DefChildProc(owl::Message& msg) {
  if (msg.message == WM_COMMAND && msg.CommandId() == IDC_DX_LAYOUT_BUTTON &&
      msg.NotifyCode() == BN_CLICKED) {
    // Read from the combo box and not from the template, because the user may have picked another
    // format since the dialog opened.
    const bool fixed = SendDlgItemMessageA(Handle(), IDC_DX_FORMAT, CB_GETCURSEL, 0, 0) == 0;
    DxLayoutDialog(this, entries_, offered_, fixed).Execute();
    return;
  }
  AppDialog::DefChildProc(msg);
}

void DxTemplateDialog::Ok(owl::Message&) {
  HWND dialog = Handle();
  const int format = static_cast<int>(SendDlgItemMessageA(dialog, IDC_DX_FORMAT, CB_GETCURSEL, 0, 0));
  const int date = static_cast<int>(SendDlgItemMessageA(dialog, IDC_DX_DATE_FORMAT, CB_GETCURSEL, 0, 0));
  // A combo box without a selection returns CB_ERR, which is -1; it is stored as format 0.
  DxStoreEntries(entries_, format < 0 ? 0 : format, date < 0 ? 0 : date,
                 IsDlgButtonChecked(dialog, IDC_DX_UPPER_CASE) == BST_CHECKED, tmpl_);
  Destroy(IDOK);
}

// ---- DX Record Layout ----

DxLayoutDialog::DxLayoutDialog(owl::Window* parent, std::vector<DxLayoutEntry>& entries,
                               const std::vector<DxOfferedField>& offered, bool fixed)
    : AppDialog(parent, IDD_DX_LAYOUT),
      target_(entries),
      entries_(entries),
      offered_(offered),
      fixed_(fixed) {}

DxLayoutDialog::~DxLayoutDialog() {
  // The edit control does not own a font given to it by WM_SETFONT, so the dialog must delete it.
  if (sampleFont_) DeleteObject(sampleFont_);
}

void DxLayoutDialog::SetupWindow() {
  AppDialog::SetupWindow();
  HWND dialog = Handle();
  SendDlgItemMessageA(dialog, IDC_DX_LAYOUT_LIST, LB_SETTABSTOPS, 2,
                      reinterpret_cast<LPARAM>(const_cast<int*>(kLayoutTabStops)));
  for (const DxOfferedField& field : offered_)
    SendDlgItemMessageA(dialog, IDC_DX_VIEW_FIELDS, LB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(field.name.c_str()));
  HDC screen = GetDC(nullptr);
  // A negative height asks for the character height without internal leading: 8 points at 96 dots
  // per inch give -11. The fixed pitch keeps the columns of successive records under each other.
  sampleFont_ = CreateFontA(-MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                            ANSI_CHARSET, 0, 0, 0, FIXED_PITCH | FF_MODERN, "Courier");
  ReleaseDC(nullptr, screen);
  HWND sample = GetDlgItem(dialog, IDC_DX_SAMPLE_TEXT);
  SendMessageA(sample, WM_SETFONT, reinterpret_cast<WPARAM>(sampleFont_), FALSE);
  // The property must be set before the procedure is replaced, because SampleProc reads it for
  // every message, including the first.
  SetPropA(sample, "DxSampleProc", reinterpret_cast<HANDLE>(GetWindowLongPtrA(sample, GWLP_WNDPROC)));
  SetWindowLongPtrA(sample, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SampleProc));
  // Only fixed records have columns to mark. In the other formats the path stays disabled, so the
  // user cannot type a path that would enable the sample button.
  for (int id : {IDC_DX_SAMPLE_LABEL, IDC_DX_SAMPLE_PATH, IDC_DX_SAMPLE_TEXT}) Enable(dialog, id, fixed_);
  Enable(dialog, IDC_DX_SAMPLE, false);
  Enable(dialog, IDC_DX_SAMPLE_CLEAR, false);
  Refill(-1);
}

int DxLayoutDialog::SelectedEntry() const {
  return static_cast<int>(SendDlgItemMessageA(Handle(), IDC_DX_LAYOUT_LIST, LB_GETCURSEL, 0, 0));
}

int DxLayoutDialog::SelectedField() const {
  return static_cast<int>(SendDlgItemMessageA(Handle(), IDC_DX_VIEW_FIELDS, LB_GETCURSEL, 0, 0));
}

// Rebuilds the rows from entries_, one per entry in the same order, so that a row index is also an
// entry index. A negative select leaves no row selected. Clearing the list drops the old
// selection, so the buttons and the sample mark are brought up to date at the end.
void DxLayoutDialog::Refill(int select) {
  HWND list = GetDlgItem(Handle(), IDC_DX_LAYOUT_LIST);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (const DxLayoutEntry& entry : entries_) {
    const std::string line =
        entry.name + "\t" + std::to_string(entry.width) + "\t" + std::to_string(entry.position);
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  }
  if (select >= 0) SendMessageA(list, LB_SETCURSEL, select, 0);
  UpdateButtons();
  MarkSample();
}

// A list box without a selection returns LB_ERR, which is -1, so a negative index disables the
// buttons that depend on it.
void DxLayoutDialog::UpdateButtons() {
  HWND dialog = Handle();
  const bool field = SelectedField() >= 0;
  const bool entry = SelectedEntry() >= 0;
  Enable(dialog, IDC_DX_ADD, field);
  Enable(dialog, IDC_DX_INSERT, field);
  Enable(dialog, IDC_DX_EDIT, entry);
  Enable(dialog, IDC_DX_DELETE, entry);
}

// Adds at the end, or with insert before the selected row: with row 1 of three selected, the new
// entry becomes row 1 and the old row 1 moves to row 2. Insert does nothing when no row is
// selected. The same field may be added more than once.
void DxLayoutDialog::AddField(bool insert) {
  const int field = SelectedField();
  if (field < 0 || field >= static_cast<int>(offered_.size())) return;
  int at = static_cast<int>(entries_.size());
  if (insert) {
    at = SelectedEntry();
    if (at < 0) return;
  }
  DxLayoutEntry entry;
  entry.name = offered_[field].name;
  entry.width = offered_[field].size;
  entries_.insert(entries_.begin() + at, entry);
  // The new entry has no position of its own yet, and it pushes back the entries behind it.
  DxRecomputePositions(entries_);
  Refill(at);
}

void DxLayoutDialog::EditEntry() {
  const int at = SelectedEntry();
  if (at < 0) return;
  // The length dialog writes straight into entries_, so after OK only the rows need to be rebuilt.
  if (FieldLengthDialog(this, at, entries_).Execute() == IDOK) Refill(at);
}

void DxLayoutDialog::DeleteEntry() {
  const int at = SelectedEntry();
  if (at < 0 || at >= static_cast<int>(entries_.size())) return;
  entries_.erase(entries_.begin() + at);
  DxRecomputePositions(entries_);
  // No row is selected after a deletion, which disables Edit and Delete until the user picks one
  // again.
  Refill(-1);
}

// Loads the start of the named file into the sample edit and marks the selected entry's columns in
// it. If the file does not open, the sample already shown stays and the focus returns to the path.
void DxLayoutDialog::ShowSample() {
  HWND dialog = Handle();
  const std::string path = ItemText(dialog, IDC_DX_SAMPLE_PATH);
  std::FILE* file = std::fopen(HostPath(path.c_str()).c_str(), "rb");
  if (!file) {
    if (MsgMgr* messages = Messages()) messages->Notify(IDS_FILE_NOT_OPENED, path.c_str());
    FocusItem(IDC_DX_SAMPLE_PATH, true);
    return;
  }
  std::string start(kDxSampleLimit, '\0');
  // At most kDxSampleLimit bytes are read, in binary mode so that line ends arrive unchanged. A
  // shorter file shrinks the string to what was read.
  start.resize(std::fread(start.data(), 1, start.size(), file));
  std::fclose(file);
  sample_ = DxSampleText(start);
  SetDlgItemTextA(dialog, IDC_DX_SAMPLE_TEXT, sample_.c_str());
  // The button is enabled again by the next change of the path, which also makes it the default
  // button; until then Enter means OK.
  Enable(dialog, IDC_DX_SAMPLE, false);
  Enable(dialog, IDC_DX_SAMPLE_CLEAR, true);
  SetDefaultButton(IDOK);
  MarkSample();
}

void DxLayoutDialog::MarkSample() {
  const int at = SelectedEntry();
  // Nothing is marked without a sample or a selected entry, so callers need not test for either.
  if (sample_.empty() || at < 0 || at >= static_cast<int>(entries_.size())) return;
  int start = 0, end = 0;
  DxSampleColumns(entries_[at], sample_, start, end);
  HWND edit = GetDlgItem(Handle(), IDC_DX_SAMPLE_TEXT);
  SendMessageA(edit, EM_SETSEL, start, end);
  SendMessageA(edit, EM_SCROLLCARET, 0, 0);
}

void DxLayoutDialog::DefChildProc(owl::Message& msg) {
  if (msg.message == WM_COMMAND) {
    const int id = msg.CommandId();
    const int code = msg.NotifyCode();
    // The control id is tested along with the code because notification codes are reused between
    // control classes: a list box's LBN_SELCHANGE and a button's BN_PAINT are both 1.
    if (id == IDC_DX_VIEW_FIELDS && code == LBN_SELCHANGE) UpdateButtons();
    if (id == IDC_DX_VIEW_FIELDS && code == LBN_DBLCLK) AddField(false);
    if (id == IDC_DX_LAYOUT_LIST && code == LBN_SELCHANGE) {
      UpdateButtons();
      MarkSample();
    }
    if (id == IDC_DX_LAYOUT_LIST && code == LBN_DBLCLK) EditEntry();
    if (id == IDC_DX_SAMPLE_PATH && code == EN_CHANGE) {
      Enable(Handle(), IDC_DX_SAMPLE, true);
      SetDefaultButton(IDC_DX_SAMPLE);
    }
    if (code == BN_CLICKED) {
      switch (id) {
        case IDC_DX_ADD:
          AddField(false);
          return;
        case IDC_DX_INSERT:
          AddField(true);
          return;
        case IDC_DX_EDIT:
          EditEntry();
          return;
        case IDC_DX_DELETE:
          DeleteEntry();
          return;
        case IDC_DX_SAMPLE:
          ShowSample();
          return;
        case IDC_DX_SAMPLE_CLEAR:
          // The stored text is cleared along with the edit, or MarkSample would go on selecting
          // columns of a sample that is no longer shown.
          sample_.clear();
          SetDlgItemTextA(Handle(), IDC_DX_SAMPLE_TEXT, "");
          Enable(Handle(), IDC_DX_SAMPLE_CLEAR, false);
          return;
        default:
          break;
      }
    }
  }
  AppDialog::DefChildProc(msg);
}

void DxLayoutDialog::Ok(owl::Message&) {
  // The caller's list changes only here; closing the dialog in another way leaves it as it was.
  target_ = entries_;
  Destroy(IDOK);
}

// ---- Field Length ----

FieldLengthDialog::FieldLengthDialog(owl::Window* parent, int index, std::vector<DxLayoutEntry>& entries)
    : AppDialog(parent, IDD_DX_FIELD_LENGTH), index_(index), entries_(entries) {}

void FieldLengthDialog::SetupWindow() {
  AppDialog::SetupWindow();
  HWND dialog = Handle();
  // Five digits allow widths up to 99999.
  SendDlgItemMessageA(dialog, IDC_DX_LENGTH, EM_LIMITTEXT, kLengthDigits, 0);
  if (index_ < 0 || index_ >= static_cast<int>(entries_.size())) return;
  SetDlgItemTextA(dialog, IDC_DX_LENGTH_NAME, entries_[index_].name.c_str());
  SetDlgItemTextA(dialog, IDC_DX_LENGTH, std::to_string(entries_[index_].width).c_str());
}

void FieldLengthDialog::Ok(owl::Message&) {
  if (index_ >= 0 && index_ < static_cast<int>(entries_.size())) {
    const int width = DxLengthFromText(ItemText(Handle(), IDC_DX_LENGTH));
    // A field of no width cannot be read or written: the user types again.
    if (width < 1) {
      if (MsgMgr* messages = Messages()) messages->Notify(IDS_DX_WIDTH_BELOW_ONE);
      HWND edit = GetDlgItem(Handle(), IDC_DX_LENGTH);
      SetFocus(edit);
      // Selects the whole text, so that the next key typed replaces it.
      SendMessageA(edit, EM_SETSEL, 0, -1);
      return;
    }
    entries_[index_].width = width;
    // A new width moves each entry behind this one.
    DxRecomputePositions(entries_);
  }
  Destroy(IDOK);
}

// ---- Data Import ----

DataImportDialog::DataImportDialog(owl::Window* parent, ImportSettings& settings, DxTemplate* tmpl,
                                   std::vector<DxOfferedField> offered, FileDialogs* dialogs)
    : AppDialog(parent, IDD_DX_IMPORT),
      settings_(settings),
      tmpl_(tmpl),
      offered_(std::move(offered)),
      dialogs_(dialogs) {}

void DataImportDialog::SetupWindow() {
  AppDialog::SetupWindow();
  HWND dialog = Handle();
  // The pairs hold copies of the paths, so lowering the case here changes what is shown and not
  // the settings. The settings take over the shown text only in Ok.
  for (auto [id, text] : {std::pair<int, std::string>{IDC_DX_IN_FILE, settings_.inFile},
                          std::pair<int, std::string>{IDC_DX_SUSPENSE_FILE, settings_.suspenseFile}}) {
    CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
    SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, kDxPathLimit, 0);
    SetDlgItemTextA(dialog, id, text.c_str());
  }
  // The option is added to the id of the first button, the reverse of what Checked does: option 2
  // checks the third button, and Checked gives 2 again for it.
  CheckRadioButton(dialog, IDC_DX_NO_EDITING, IDC_DX_EDIT_ALL, IDC_DX_NO_EDITING + settings_.editOption);
  CheckRadioButton(dialog, IDC_DX_NO_SUSPENSE, IDC_DX_OVERWRITE_SUSPENSE,
                   IDC_DX_NO_SUSPENSE + settings_.suspenseOption);
  CheckDlgButton(dialog, IDC_DX_DELETE_INPUT, settings_.deleteInput ? BST_CHECKED : BST_UNCHECKED);
  // Comes after the options are set, because a missing suspense file name overrides the saved
  // suspense option.
  UpdateSuspenseButtons();
}

// Without a file name there is nowhere to put suspended records, so the choice goes back to the
// first button and all of them are disabled. Runs at setup and on each change of the name.
void DataImportDialog::UpdateSuspenseButtons() {
  HWND dialog = Handle();
  const bool named = !ItemText(dialog, IDC_DX_SUSPENSE_FILE).empty();
  if (!named) CheckRadioButton(dialog, IDC_DX_NO_SUSPENSE, IDC_DX_OVERWRITE_SUSPENSE, IDC_DX_NO_SUSPENSE);
  for (int id = IDC_DX_NO_SUSPENSE; id <= IDC_DX_OVERWRITE_SUSPENSE; ++id) Enable(dialog, id, named);
}

void DataImportDialog::DefChildProc(owl::Message& msg) {
  if (msg.message == WM_COMMAND) {
    const int id = msg.CommandId();
    const int code = msg.NotifyCode();
    if (id == IDC_DX_SUSPENSE_FILE && code == EN_CHANGE) UpdateSuspenseButtons();
    if (code == BN_CLICKED && (id == IDC_DX_BROWSE_IN || id == IDC_DX_BROWSE_SUSPENSE)) {
      BrowseInto(Handle(), id == IDC_DX_BROWSE_IN ? IDC_DX_IN_FILE : IDC_DX_SUSPENSE_FILE, dialogs_, false);
      return;
    }
    if (code == BN_CLICKED && id == IDC_DX_EDIT_TEMPLATE) {
      // The template dialog stores into the template on its own OK, so its changes remain even if
      // the import dialog is then cancelled.
      if (tmpl_) DxTemplateDialog(this, *tmpl_, offered_).Execute();
      return;
    }
  }
  AppDialog::DefChildProc(msg);
}

void DataImportDialog::Ok(owl::Message&) {
  HWND dialog = Handle();
  settings_.inFile = ItemText(dialog, IDC_DX_IN_FILE);
  settings_.suspenseFile = ItemText(dialog, IDC_DX_SUSPENSE_FILE);
  settings_.editOption = Checked(dialog, IDC_DX_NO_EDITING, 3);
  // An empty name means no suspense file, whichever button is checked.
  settings_.suspenseOption =
      settings_.suspenseFile.empty() ? ImportSettings::kNoSuspense : Checked(dialog, IDC_DX_NO_SUSPENSE, 3);
  settings_.deleteInput = IsDlgButtonChecked(dialog, IDC_DX_DELETE_INPUT) == BST_CHECKED ? 1 : 0;
  Destroy(IDOK);
}

// ---- Data Export ----

DataExportDialog::DataExportDialog(owl::Window* parent, ExportSettings& settings, DxTemplate* tmpl,
                                   std::vector<DxOfferedField> offered, std::function<void()> filter,
                                   std::function<bool()> hasFilter, FileDialogs* dialogs)
    : AppDialog(parent, IDD_DX_EXPORT),
      settings_(settings),
      tmpl_(tmpl),
      offered_(std::move(offered)),
      filter_(std::move(filter)),
      hasFilter_(std::move(hasFilter)),
      dialogs_(dialogs) {}

void DataExportDialog::SetupWindow() {
  AppDialog::SetupWindow();
  HWND dialog = Handle();
  SendDlgItemMessageA(dialog, IDC_DX_OUT_FILE, EM_LIMITTEXT, kDxPathLimit, 0);
  SetDlgItemTextA(dialog, IDC_DX_OUT_FILE, settings_.outFile.c_str());
  // Marked as changed, so that an existing file is asked about.
  SendDlgItemMessageA(dialog, IDC_DX_OUT_FILE, EM_SETMODIFY, TRUE, 0);
  // Only the value 1 selects overwriting; any other value shows as append.
  CheckRadioButton(dialog, IDC_DX_APPEND, IDC_DX_OVERWRITE,
                   settings_.outFileOption == 1 ? IDC_DX_OVERWRITE : IDC_DX_APPEND);
  ShowFilterMark();
}

void DataExportDialog::ShowFilterMark() {
  // The callback may be empty, and calling an empty std::function throws, so it is tested first.
  // Without it the mark stays hidden.
  const bool filtered = hasFilter_ && hasFilter_();
  ShowWindow(GetDlgItem(Handle(), IDC_DX_FILTER_MARK), filtered ? SW_SHOW : SW_HIDE);
}

void DataExportDialog::DefChildProc(owl::Message& msg) {
  if (msg.message == WM_COMMAND && msg.NotifyCode() == BN_CLICKED) {
    switch (msg.CommandId()) {
      case IDC_DX_BROWSE_OUT:
        BrowseInto(Handle(), IDC_DX_OUT_FILE, dialogs_, true);
        return;
      case IDC_DX_EDIT_TEMPLATE:
        if (tmpl_) DxTemplateDialog(this, *tmpl_, offered_).Execute();
        return;
      case IDC_DX_FILTER:
        if (filter_) filter_();
        // The filter callback may have set or removed the filter, so the mark is read again.
        ShowFilterMark();
        return;
      default:
        break;
    }
  }
  AppDialog::DefChildProc(msg);
}

// Accepts the file name in one of two ways. An existing file passes at once if the edit is
// unmodified, and otherwise after the user answers yes to the overwrite or append question. A file
// that does not exist passes if its name is valid. In all other cases the dialog stays open and
// the settings keep their old values.
void DataExportDialog::Ok(owl::Message&) {
  HWND dialog = Handle();
  const std::string path = ItemText(dialog, IDC_DX_OUT_FILE);
  const bool overwrite = IsDlgButtonChecked(dialog, IDC_DX_OVERWRITE) == BST_CHECKED;
  OpSys system;
  const bool changed = SendDlgItemMessageA(dialog, IDC_DX_OUT_FILE, EM_GETMODIFY, 0, 0) != 0;
  if (!path.empty() && system.FileExists(path.c_str())) {
    if (changed) {
      MsgMgr* messages = Messages();
      const int id = overwrite ? IDS_DX_ASK_OVERWRITE : IDS_DX_ASK_APPEND;
      // Without a message manager the question cannot be asked, and the existing file is accepted.
      if (messages && messages->Ask(id) != kAnswerYes) return;
    }
  } else if (path.empty() || !system.ValidFileName(path.c_str())) {
    // An empty or invalid name puts the user back in the edit, without a message from here.
    FocusItem(IDC_DX_OUT_FILE, true);
    return;
  }
  settings_.outFile = path;
  settings_.outFileOption = overwrite ? 1 : 0;
  Destroy(IDOK);
}
