/*
 * Carries out the report commands on two Btrieve tables, _REPORTS and _STYLES, and moves styles to
 * and from files. A command usually goes through SelectReport, which makes a record current and
 * has LoadReport turn its body into a Report; ownership then passes to the step that prints,
 * displays, files or designs it. The field pointers are shared state, bound when a table opens and
 * cleared when it closes, and they read whichever record was fetched last. The index in force is
 * shared too, so methods that switch it to descriptions must see it switched back to ids.
 */
#include "reports/model/ReportManager.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "base/MemoryStream.h"
#include "db/tables/BtrieveTable.h"
#include "db/notices/ChangeNotice.h"
#include "db/Database.h"
#include "db/notices/DbChangeNotifier.h"
#include "db/fields/Field.h"
#include "db/filters/FilterDef.h"
#include "db/fields/FixedText.h"
#include "platform/btrieve/BtrCall.h"
#include "platform/owl/Application.h"
#include "reports/output/PrinterOutput.h"
#include "reports/run/ReportFileProcess.h"
#include "reports/windows/ReportWindow.h"
#include "reports/model/ReportStream.h"
#include "reports/model/StyleFile.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/files/FileChooser.h"
#include "services/files/HostPath.h"
#include "services/settings/IniFile.h"
#include "services/messages/MsgMgr.h"
#include "services/settings/RecentList.h"
#include "services/settings/SettingsStore.h"

namespace {

constexpr int kRecentMax = 6;
// The buffer a style is written into before it is stored.
constexpr size_t kStyleBodyCapacity = 15000;
constexpr int kStatusDuplicate = 5;
// A Btrieve status like the one above, so FindReport and FindStyle can answer it in the same way
// as the status of a Get.
constexpr int kStatusNotOpen = 3;
constexpr int kDescriptionSize = 33;
constexpr int kDeleteTextSize = 40;
constexpr int kRecentCommands = 6;
// Each range holds six commands, and the distance from its first is the index in the recent list:
// 150 to 155 print, 160 to 165 display, 170 to 175 design.
constexpr int kFirstRecentPrint = 150;
constexpr int kFirstRecentDisplay = 160;
constexpr int kFirstRecentDesign = 170;

// Indexed by report action, so the order must follow the kReportAction constants up to
// kReportActionAttach.
const char* const kTitleWords[] = {"Print",  "Print", "Display", "Send Report to File",
                                   "Design", "Save",  "Delete",  "Attach"};

std::string TitleOf(int action) {
  if (action < 0 || action > kReportActionAttach) return std::string();
  // This entry is already a whole title and takes no " Report" after it.
  if (action == kReportActionFile) return kTitleWords[action];
  return std::string(kTitleWords[action]) + " Report";
}

// Reads up to size characters, with one more byte for the NUL, and cuts trailing blanks. A null
// field, a failed conversion and a field of blanks all give an empty string.
std::string FieldText(const Field* field, int size) {
  if (!field) return std::string();
  std::vector<char> buffer(static_cast<size_t>(size) + 1, '\0');
  if (field->GetText(buffer.data(), static_cast<int>(buffer.size())) != 0) return std::string();
  std::string text = buffer.data();
  const size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::vector<uint8_t> FieldBytes(const Field* field) {
  std::vector<uint8_t> bytes;
  // An empty result stands for a missing field as well as for a field without data; LoadReport
  // takes either as no report.
  if (!field || field->GetDataLength() <= 0) return bytes;
  bytes.resize(static_cast<size_t>(field->GetDataLength()));
  field->GetBytes(bytes.data(), static_cast<int>(bytes.size()));
  return bytes;
}

// A failed Insert or Update of a report or style record.
void ShowWriteFailure(MsgMgr* messages, int status) {
  if (!messages) return;
  if (status == kStatusDuplicate)
    messages->Notify(IDS_REPORT_DESCRIPTION_IN_USE);
  else
    messages->Notify(IDS_REPORT_SAVE_ERROR, status);
}

}  // namespace

ReportManager::ReportManager(owl::Window* owner, ReportManagerHost* host) : owner_(owner), host_(host) {}

// Going through SetDatabase closes both tables and clears the fields bound to them.
ReportManager::~ReportManager() { SetDatabase(nullptr); }

MsgMgr* ReportManager::Messages() const { return Services() ? Services()->Messages() : nullptr; }

std::string ReportManager::DatabaseId() const { return database_ ? database_->GetId() : std::string(); }

void ReportManager::SetDatabase(Database* database) {
  // The old tables are closed and dropped, and the field pointers cleared, before the new database
  // is looked at, so nothing bound to the old one is left even if a new table fails to open.
  if (reports_) reports_->Close();
  if (styles_) styles_->Close();
  reports_.reset();
  styles_.reset();
  UnbindReportFields();
  UnbindStyleFields();
  database_ = database;
  if (!database_) return;
  auto reports = std::make_unique<BtrieveTable>(database_, "_REPORTS");
  // A table that is invalid or will not open is not kept; commands test reports_ or styles_ for
  // null to find out. The two are opened independently, so reports still work without styles.
  if (reports->IsValid() && reports->Open(0) == 0) {
    reports_ = std::move(reports);
    BindReportFields();
  } else if (MsgMgr* messages = Messages()) {
    messages->Notify(IDS_NO_REPORTS_TABLE);
  }
  auto styles = std::make_unique<BtrieveTable>(database_, "_STYLES");
  if (styles->IsValid() && styles->Open(0) == 0) {
    styles_ = std::move(styles);
    BindStyleFields();
  } else if (MsgMgr* messages = Messages()) {
    messages->Notify(IDS_NO_STYLES_TABLE);
  }
}

void ReportManager::SetTablesOpen(int open) {
  if (!reports_) return;
  if (open) {
    // The table objects survive a close, so opening them again needs no new table, just a fresh
    // binding of the fields.
    if (reports_->Open(0) == 0) BindReportFields();
    if (styles_ && styles_->Open(0) == 0) BindStyleFields();
    return;
  }
  reports_->Close();
  if (styles_) styles_->Close();
  UnbindReportFields();
  UnbindStyleFields();
}

void ReportManager::BindReportFields() {
  repId_ = reports_->FindField(string("REPID"));
  repDesc_ = reports_->FindField(string("REPDESC"));
  repType_ = reports_->FindField(string("REPTYPE"));
  repBody_ = reports_->FindField(string("REPORT"));
  // The key field takes the value to search for. It starts as the id's, to match index 0, and
  // SetReportOrder changes it together with the index.
  reportKey_ = reports_->FindKeyField(string("REPID"));
}

void ReportManager::BindStyleFields() {
  styleName_ = styles_->FindField(string("NAME"));
  styleCategory_ = styles_->FindField(string("CATEGORY"));
  styleType_ = styles_->FindField(string("TYPE"));
  styleBody_ = styles_->FindField(string("STYLE"));
  styleKey_ = styles_->FindKeyField(string("NAME"));
}

void ReportManager::UnbindReportFields() { repId_ = repDesc_ = repType_ = repBody_ = reportKey_ = nullptr; }

void ReportManager::UnbindStyleFields() {
  styleName_ = styleCategory_ = styleType_ = styleBody_ = styleKey_ = nullptr;
}

// Sends the same update notice for inserts, changes and deletes. Without a host or a notifier
// nothing is sent.
void ReportManager::AnnounceChange(const char* tableId) {
  DbChangeNotifier* notifier = host_ ? host_->ChangeNotifier() : nullptr;
  if (notifier) notifier->Broadcast(owner_, kNoticeTable, kNoticeUpdate, tableId, 0, nullptr);
}

int ReportManager::DoCommand(int command, const char* reportId) {
  if (!database_) return 0;
  switch (command) {
    case 1:
    case CM_PRINT_REPORT:
    case CM_PRINT_REPORT_KEY: {
      // The chooser of the print command offers display, file and design.
      int kind = kReportActionPrint;
      // The kind goes in as print and comes back as the action picked in the chooser. With a
      // report id given no chooser runs, so it stays print. A null report is passed on too, and
      // the step it reaches answers 0.
      std::unique_ptr<Report> report = SelectReport(kReportActionPrint, 0, reportId, &kind);
      switch (kind) {
        case kReportActionDisplay:
          return DisplayReport(std::move(report));
        case kReportActionFile:
          return SendReportToFile(std::move(report));
        case kReportActionDesign:
          return DesignReport(std::move(report));
        default:
          return PrintReport(std::move(report));
      }
    }
    case 2:
    case CM_DISPLAY_REPORT:
      return DisplayReport(SelectReport(kReportActionDisplay, 0, reportId, nullptr));
    case 3:
    case CM_REPORT_TO_FILE:
      return SendReportToFile(SelectReport(kReportActionFile, 0, reportId, nullptr));
    case 4:
    case CM_DESIGN_REPORT:
      return DesignReport(SelectReport(kReportActionDesign, 0, reportId, nullptr));
    case 6:
    case CM_DELETE_REPORT:
      return DeleteReport(reportId, 0);
    default:
      break;
  }
  if (command >= kFirstRecentPrint && command < kFirstRecentPrint + kRecentCommands) {
    PrintRecentReport(command - kFirstRecentPrint);
    return 0;
  }
  // For example, command 163 displays entry 3 of the recent list.
  if (command >= kFirstRecentDisplay && command < kFirstRecentDisplay + kRecentCommands)
    return DisplayReport(LoadRecentReport(command - kFirstRecentDisplay));
  if (command >= kFirstRecentDesign && command < kFirstRecentDesign + kRecentCommands)
    return DesignReport(LoadRecentReport(command - kFirstRecentDesign));
  return 0;
}

// Puts the table in description order for the chooser and leaves it so: the caller has to call
// SetReportOrder(0) afterwards, whatever the answer. Without a chooser the answer is 0, the same
// as no choice.
int ReportManager::RunChooser(const char* title, ReportSelection* selection) {
  if (!chooser_) return 0;
  SetReportOrder(1);
  const int answer = chooser_->Choose(owner_, reports_.get(), title, selection);
  return answer;
}

// On success the chosen record is current and its report has been loaded. Null covers a missing or
// empty table, a cancelled choice, an unknown id, a refused action and a body that cannot be read.
std::unique_ptr<Report> ReportManager::SelectReport(int action, int flags, const char* reportId, int* kind) {
  MsgMgr* messages = Messages();
  if (!reports_) {
    if (messages) messages->Notify(IDS_NO_REPORTS_TABLE);
    return nullptr;
  }
  const bool given = reportId && *reportId;
  bool selected = false;
  if (!given || (flags & kSelectAlwaysChoose)) {
    // Fetching the first record is just a test for an empty table, made before a chooser with
    // nothing in it would open.
    if (reports_->Get(btr::kOpGetFirst, nullptr) != 0) {
      if (messages) messages->Notify(IDS_REPORTS_TABLE_EMPTY);
      return nullptr;
    }
    ReportSelection selection;
    selection.reportId = (flags & kSelectAlwaysChoose) && given ? reportId : nullptr;
    selection.action = static_cast<int16_t>(kind ? *kind : -1);
    selected = RunChooser(TitleOf(action).c_str(), &selection) == 1;
    if (kind) *kind = selection.action;
    // Needed after a cancelled choice as well, since FindReport by id relies on this order.
    SetReportOrder(0);
    if (!selected) return nullptr;
  } else {
    selected = FindReport(reportId, 0) == 0;
    if (!selected) {
      if (messages) messages->Notify(IDS_REPORT_GONE, reportId);
      return nullptr;
    }
  }
  // Taken from the record rather than from reportId, because the user may have picked another
  // report in the chooser.
  const std::string id = FieldText(repId_, kIdWidth);
  const std::string description = FieldText(repDesc_, kDescriptionSize - 1);
  if (!AllowAction(action, id.c_str(), description.c_str())) return nullptr;
  std::unique_ptr<Report> report = LoadReport();
  // A report that failed to load does not enter the recent list.
  if (report && !(flags & kSelectNoRecent))
    AddRecent(report->settings.Id().c_str(), report->settings.Name().c_str());
  return report;
}

std::unique_ptr<Report> ReportManager::LoadReport() {
  // Works on the record that is current, so the caller must have fetched it first.
  const std::vector<uint8_t> bytes = FieldBytes(repBody_);
  if (bytes.empty()) return nullptr;
  int status = 0;
  std::unique_ptr<Report> report =
      ReadReportStream(bytes.data(), bytes.size(), database_, this, Messages(), &status);
  if (report && host_) report->SetProfileFile(host_->Ini());
  return report;
}

int ReportManager::ReadHeader(const uint8_t* data, size_t size) {
  MsgMgr* messages = Messages();
  ReportFileHeader header;
  if (data && size >= static_cast<size_t>(kReportHeaderSize)) {
    header.Decode(data);
    // The database id starts at byte 7 of the header. A different one brings a notice but does not
    // refuse the header.
    const std::string id = FixedText(data + 7, kIdWidth);
    if (database_ && messages && !SameId(id.c_str(), DatabaseId().c_str()))
      messages->Notify(IDS_FORM_OTHER_DATABASE);
    // The version is the answer for a header that decodes; data that is null, too short or
    // undecodable ends in the message below and 0.
    if (header.Decode(data)) return header.version;
  }
  if (messages) messages->Notify(IDS_NOT_A_REPORT_FILE);
  return 0;
}

int ReportManager::SaveReport(ReportSaver& editor, Report& report) {
  if (!AllowAction(kReportActionSave, report.settings.Id().c_str(), report.settings.Name().c_str())) {
    // A refused save also clears the changed mark, so the report no longer counts as modified.
    report.modified = 0;
    return 0;
  }
  if (!reports_) return 0;
  MsgMgr* messages = Messages();
  // Cleared before the editor sets the key to look for, as clearing later would wipe it. Whether
  // the Get finds a record then decides between Update and Insert.
  reports_->ClearRecord();
  editor.SeekReportRecord(*reports_, report);
  const bool exists = reports_->Get(btr::kOpGetEqual, nullptr) == 0;
  std::vector<uint8_t> stream;
  // Must come after the Get: a record that was found is read into the same buffer and would
  // overwrite the new values.
  const int stored = editor.StoreReport(*reports_, report, stream);
  // A record without its body would lose the report: nothing is written.
  if (stored < 0 || stream.empty()) {
    if (messages) messages->Notify(IDS_REPORT_NOT_WRITTEN);
    return 0;
  }
  if (stream.size() > kReportStreamLimit) {
    if (messages) messages->Notify(IDS_REPORT_TOO_LARGE, static_cast<int>(kReportStreamLimit));
    return 0;
  }
  if (repBody_) repBody_->SetBytes(stream.data(), static_cast<int>(stream.size()));
  // Refused here, before the write, so that the record already found under this id is not
  // replaced.
  if (stored == 1 && exists) {
    if (messages) messages->Notify(IDS_REPORT_ID_IN_USE, FieldText(repId_, kIdWidth).c_str());
    return 0;
  }
  const int status = exists ? reports_->Update(nullptr) : reports_->Insert(nullptr);
  AnnounceChange("_REPORTS");
  if (status == 0) {
    // Done once the table has taken the record; after a failed write the editor is not told that
    // the report is saved.
    editor.MarkSaved(report);
    return 1;
  }
  ShowWriteFailure(messages, status);
  return 0;
}

int ReportManager::DeleteReport(const char* key, int byDescription) {
  MsgMgr* messages = Messages();
  if (!reports_) {
    if (messages) messages->Notify(IDS_NO_REPORTS_TABLE);
    return 0;
  }
  if (reports_->Get(btr::kOpGetFirst, nullptr) != 0) {
    if (messages) messages->Notify(IDS_REPORTS_TABLE_EMPTY);
    return 0;
  }
  // With a key the record is looked up and deleted directly; the chooser and the question belong
  // to the call without one.
  if (key && *key) {
    if (FindReport(key, byDescription) != 0) return 0;
    if (reports_->Delete() != 0) return 0;
    AnnounceChange("_REPORTS");
    return 1;
  }
  int result = 0;
  if (RunChooser("Delete Report", nullptr) == 1) {
    const std::string id = FieldText(repId_, kDeleteTextSize - 1);
    const std::string description = FieldText(repDesc_, kDeleteTextSize - 1);
    // The permission comes first, so the user is not asked to confirm a delete that would be
    // refused anyway.
    if (AllowAction(kReportActionDelete, id.c_str(), description.c_str()) &&
        (!messages || messages->Ask(IDS_REPORT_ASK_DELETE) == kAnswerYes)) {
      if (std::unique_ptr<RecentList> recent = OpenRecentList(kRecentMax)) recent->RemoveName(id.c_str());
      if (reports_->Delete() == 0) {
        AnnounceChange("_REPORTS");
        result = 1;
      }
    }
  }
  // Undoes the description order RunChooser set, also when nothing was chosen or deleted.
  SetReportOrder(0);
  return result;
}

int ReportManager::SendReportToFile(std::unique_ptr<Report> report) {
  owl::Application* app = owl::Application::Current();
  if (!report || !app) return 0;
  // The window deletes itself when it closes.
  auto* process = new ReportFileProcess(owner_, host_ ? host_->Processes() : nullptr, std::move(report));
  // The answer 1 says that the window was made, not that the file has been written.
  return app->MakeWindow(process) ? 1 : 0;
}

int ReportManager::DisplayReport(std::unique_ptr<Report> report) {
  owl::Application* app = owl::Application::Current();
  if (!report || !app) return 0;
  // An MDI child of the frame: it deletes itself, and the report, when it
  // closes.
  auto* window =
      new FMReportWindow(owner_, std::move(report), this, host_ ? host_->PrinterOutput() : nullptr);
  return app->MakeWindow(window) ? 1 : 0;
}

int ReportManager::PrintReport(std::unique_ptr<Report> report) {
  // One run at a time: a report that arrives while another prints is freed and answered with 0.
  if (!report || running_) return 0;
  // Closing is refused while the run prints.
  ++running_;
  PrinterOutput printer(owner_);
  const int result = PrinterOutput::PrintReport(*report, owner_, printer);
  --running_;
  // A run that ended in some other way than complete counts as not printed.
  return result == kRunCompleted ? 1 : 0;
}

int ReportManager::DesignReport(std::unique_ptr<Report> report) {
  if (!report) return 0;
  if (!designer_) {
    if (MsgMgr* messages = Messages()) messages->Notify(IDS_REPORT_EDITOR_MISSING);
    return 0;
  }
  // Read before the call because the order in which arguments are evaluated is not fixed: the move
  // could empty report before its kind was asked for.
  const int kind = report->settings.Kind();
  return designer_->Design(std::move(report), kind, nullptr);
}

int ReportManager::NewReport(int kind, const char* name) {
  if (!designer_) {
    if (MsgMgr* messages = Messages()) messages->Notify(IDS_REPORT_EDITOR_MISSING);
    return 0;
  }
  // The null report tells the designer to start a new one of this kind and name.
  return designer_->Design(nullptr, kind, name);
}

// Takes the report from memory instead of the table, so loading it neither moves the current
// record nor adds to the recent list.
int ReportManager::DesignFromStream(const uint8_t* data, size_t size) {
  int status = 0;
  std::unique_ptr<Report> report = ReadReportStream(data, size, database_, this, Messages(), &status);
  if (!report) return 0;
  if (host_) report->SetProfileFile(host_->Ini());
  return DesignReport(std::move(report));
}

bool ReportManager::CanClose() {
  if (!running_) return true;
  if (MsgMgr* messages = Messages()) {
    owl::Application* app = owl::Application::Current();
    messages->Notify(IDS_REPORT_RUNNING, app ? app->Name().c_str() : "");
  }
  return false;
}

// The list is opened under the database's id, so databases do not mix their entries. Callers must
// expect null when there is no database or no settings file.
std::unique_ptr<RecentList> ReportManager::OpenRecentList(int size) {
  IniFile* ini = host_ ? host_->Ini() : nullptr;
  if (!database_ || !ini) return nullptr;
  return std::make_unique<RecentList>(*ini, size, DatabaseId().c_str(), "Reports", ';');
}

std::unique_ptr<RecentList> ReportManager::GetRecentList() { return OpenRecentList(GetRecentCount()); }

int ReportManager::GetRecentCount() const {
  SettingsStore* settings = Services() ? Services()->Settings() : nullptr;
  const int count = settings ? settings->GetInt(kMaxRecentReports) : kRecentMax;
  // Keeps the setting between 1 and 6: 0 gives 1 and 9 gives 6. Without a settings store it is 6.
  return count < 1 ? 1 : count > kRecentMax ? kRecentMax : count;
}

void ReportManager::AddRecent(const char* reportId, const char* description) {
  // Opened at the full six entries rather than at the user's setting, which applies to
  // GetRecentList.
  if (std::unique_ptr<RecentList> recent = OpenRecentList(kRecentMax))
    recent->Add(reportId, description, false);
}

std::unique_ptr<Report> ReportManager::LoadRecentReport(int index) {
  std::unique_ptr<RecentList> recent = GetRecentList();
  if (!recent) return nullptr;
  const char* name = recent->EntryName(index);
  if (!name || !*name) return nullptr;
  const std::string id = name;
  std::unique_ptr<Report> report = SelectReport(kReportActionPrint, 0, id.c_str(), nullptr);
  if (!report) {
    // SelectReport may have rewritten the list; read it again.
    std::unique_ptr<RecentList> again = OpenRecentList(kRecentMax);
    // Looked up by id because the earlier index may no longer fit. An entry whose report could not
    // be had is taken out of the list.
    const int at = again ? again->Find(id.c_str()) : -1;
    if (at >= 0) again->Remove(at);
  }
  return report;
}

int ReportManager::PrintRecentReport(int index) {
  // Tested before loading, although PrintReport tests it too, because loading would already have
  // changed the recent list.
  if (running_) return 0;
  return PrintReport(LoadRecentReport(index));
}

// Index 0 sorts by REPID and index 1 by REPDESC. The index and reportKey_ have to change together:
// FindReport writes its value into the key field, and the Get then searches the index in force.
Field* ReportManager::SetReportOrder(int byDescription) {
  if (!reports_) return nullptr;
  reports_->SetIndex(byDescription ? 1 : 0);
  reportKey_ = reports_->FindKeyField(string(byDescription ? "REPDESC" : "REPID"));
  return reportKey_;
}

// Answers the Btrieve status, 0 when the record was found and is now current. A search by
// description switches the order just for its Get; a search by id relies on the id order being set
// already.
int ReportManager::FindReport(const char* key, int byDescription) {
  if (!reports_) return kStatusNotOpen;
  if (byDescription) SetReportOrder(1);
  if (reportKey_) reportKey_->SetText(key ? key : "");
  const int status = reports_->Get(btr::kOpGetEqual, nullptr);
  if (byDescription) SetReportOrder(0);
  return status;
}

int ReportManager::GetReportDescription(const char* reportId, char* buffer, int size) {
  if (!buffer || size <= 0 || FindReport(reportId, 0) != 0) return 0;
  std::string description = FieldText(repDesc_, kDescriptionSize - 1);
  if (static_cast<int>(description.size()) > size) description.resize(static_cast<size_t>(size));
  std::memcpy(buffer, description.data(), description.size());
  // A description of 12 characters in a buffer of 10 is cut to 10, then its last byte becomes the
  // NUL and the answer is 9. In a buffer of 20 the NUL goes to position 12 and the answer is 12.
  buffer[description.size() < static_cast<size_t>(size) ? description.size()
                                                        : static_cast<size_t>(size) - 1] = '\0';
  return static_cast<int>(std::strlen(buffer));
}

// Styles ---------------------------------------------------------------------

Field* ReportManager::SetStyleOrder(int index) {
  if (!styles_) return nullptr;
  styles_->SetIndex(index);
  // Styles are searched by name alone, so in another order there is no key field, and FindStyle
  // sets order 0 before using it.
  styleKey_ = index == 0 ? styles_->FindKeyField(string("NAME")) : nullptr;
  return styleKey_;
}

int ReportManager::FindStyle(const char* name) {
  if (!styles_) return kStatusNotOpen;
  SetStyleOrder(0);
  if (!styleKey_) return kStatusNotOpen;
  styleKey_->SetText(name ? name : "");
  return styles_->Get(btr::kOpGetEqual, nullptr);
}

std::unique_ptr<ReportStyle> ReportManager::LoadStyle(const char* name) {
  if (FindStyle(name) != 0 || !styleCategory_) return nullptr;
  int32_t category = 0;
  styleCategory_->GetLong(category);
  const std::vector<uint8_t> body = FieldBytes(styleBody_);
  // The category comes from its own field and is handed over beside the body, which is read
  // according to it.
  return ReadStyleBody(category, body.data(), body.size());
}

std::unique_ptr<ReportStyle> ReportManager::LoadStyle(const std::string& name, int category) {
  std::unique_ptr<ReportStyle> style = LoadStyle(name.c_str());
  // A style of this name in another category counts as not found.
  if (!style || style->Category() != category) return nullptr;
  return style;
}

int ReportManager::SaveStyle(ReportStyle* style, int refuseExisting) {
  if (!style || !styles_) return 0;
  MsgMgr* messages = Messages();
  // A style that is found becomes the current record, which is the one Update replaces below.
  const bool exists = FindStyle(style->Name().c_str()) == 0;
  if (refuseExisting && exists) {
    if (messages) messages->Notify(IDS_REPORT_ID_IN_USE, style->Name().c_str());
    return 0;
  }
  // Without a match the buffer may still hold another style, whose values would go into the new
  // record.
  if (!exists) styles_->ClearRecord();
  MemoryStream body(kStyleBodyCapacity);
  StyleHeader header;
  // A style the stream refused is not stored half made.
  const int written = style->Write(body, &header);
  if (written <= 0) return 0;
  // These bytes go into the record from offset 2, the place from which ExportStyles takes them
  // again.
  uint8_t fixed[kStyleHeaderSize];
  header.Encode(fixed);
  // The record's fixed fields STRMID to TYPE are the header's bytes.
  std::memcpy(styles_->GetRecordBuffer() + 2, fixed, sizeof fixed);
  if (styleBody_) styleBody_->SetBytes(body.Data(), written);
  const int status = exists ? styles_->Update(nullptr) : styles_->Insert(nullptr);
  if (status == 0) {
    // The marks are cleared after a successful write, so a style that failed to store still counts
    // as changed.
    style->SetFlags(kStyleChanged | kStyleNew, 0);
    AnnounceChange("_STYLES");
    return 1;
  }
  ShowWriteFailure(messages, status);
  return 0;
}

int ReportManager::DeleteStyle(const char* name) {
  // Answers a Btrieve status, so 0 means deleted here, while DeleteReport answers 1 for that.
  const int status = FindStyle(name);
  if (status != 0) return status;
  return styles_->Delete();
}

// A negative category or type leaves that term out. The answer is the filter group to pass to
// RestoreStyleFilter, or -1 when both are negative and no filter is set.
int ReportManager::FilterStyles(int category, int type) {
  if (!styles_ || (category < 0 && type < 0)) return -1;
  SetStyleOrder(1);
  FilterDef filter;
  filter.SetId("_STYLES");
  const std::pair<const char*, int> terms[] = {{"CATEGORY", category}, {"TYPE", type}};
  for (const auto& [field, value] : terms) {
    if (value < 0) continue;
    FilterRule rule;
    rule.SetFieldName(field);
    rule.op = kFilterEq;
    rule.connector = kConnectAnd;
    // Each value takes two bytes in the blob, low byte first. Category 3 and type 258 give the
    // bytes 3, 0, 2, 1, with offsets 0 and 2; the offset is right because the rule is not in the
    // list yet.
    rule.valueOffset = static_cast<int16_t>(2 * filter.rules.size());
    rule.valueLength = 2;
    filter.blob.push_back(static_cast<uint8_t>(value & 0xFF));
    filter.blob.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    filter.rules.push_back(rule);
  }
  // The last rule has nothing to connect to. There is at least one, since the call returned early
  // when both values were negative.
  filter.rules.back().connector = kConnectNone;
  return styles_->AddFilter(&filter, nullptr);
}

void ReportManager::RestoreStyleFilter(int group) {
  if (!styles_) return;
  // A group of -1 has no filter to remove, but the name order is still put back.
  if (group >= 0) styles_->RemoveFilter(group);
  SetStyleOrder(0);
}

int ReportManager::ImportStyles(const char* fileName) {
  if (!styles_) return 0;
  std::string name = fileName ? fileName : "";
  // The file is asked for when no name was given; an answer other than 0 from the chooser ends the
  // import.
  if (name.empty() && (!files_ || files_->ChooseOpen("All Files", "*.*", nullptr, name) != 0)) return 0;
  std::ifstream in(HostPath(name.c_str()), std::ios::binary);
  if (!in) {
    if (files_) files_->ReportOpenError(2, name.c_str());
    return 0;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<StyleFileEntry> entries;
  const int status = ReadStyleFile(bytes.data(), bytes.size(), entries);
  // Entries that were read are stored even if the status then reports a bad file. The 1 makes
  // SaveStyle refuse a name already in the table, so an import does not replace existing styles.
  for (StyleFileEntry& entry : entries) SaveStyle(entry.style.get(), 1);
  if (status != 0) {
    if (MsgMgr* messages = Messages()) messages->Notify(IDS_NOT_A_STYLE_FILE, name.c_str());
    return 0;
  }
  return 1;
}

int ReportManager::ExportStyles(const char* fileName, int category, int type) {
  if (!styles_) return 0;
  std::string name = fileName ? fileName : "";
  if (name.empty() && (!files_ || files_->ChooseSaveAs("All Files", "*.*", nullptr, name) != 0)) return 0;
  std::vector<uint8_t> file;
  // With both values negative no filter is set, and the loop exports the whole table.
  const int group = FilterStyles(category, type);
  for (int status = styles_->Get(btr::kOpGetFirst, nullptr); status == 0;
       status = styles_->Get(btr::kOpGetNext, nullptr)) {
    const std::vector<uint8_t> body = FieldBytes(styleBody_);
    AppendStyleEntry(file, styles_->GetRecordBuffer() + 2, body.data(), body.size());
  }
  // Done before the file is opened, so a failed write cannot leave the table filtered.
  RestoreStyleFilter(group);
  const std::string path = HostPath(name.c_str());
  std::FILE* out = path.empty() ? nullptr : std::fopen(path.c_str(), "wb");
  bool written = out && std::fwrite(file.data(), 1, file.size(), out) == file.size();
  // Buffered bytes may reach the disk only at the close, so a full disk can show up here after
  // fwrite succeeded.
  if (out && std::fclose(out) != 0) written = false;
  if (!written) {
    // A cut style file would refuse its last entry on import: leave none.
    if (out) std::remove(path.c_str());
    if (MsgMgr* messages = Messages()) messages->Notify(IDS_STYLE_FILE_NOT_WRITTEN, name.c_str());
    return 0;
  }
  return 1;
}

ReportOutput* ReportManager::Printer() const { return host_ ? host_->PrinterOutput() : nullptr; }
