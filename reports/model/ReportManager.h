// The report manager: the one place through which reports and report styles
// are stored, chosen, loaded and started. It holds _REPORTS and _STYLES of
// the open database, turns the frame's report commands into actions, shows
// the report chooser, reads and writes report streams in the REPORT field,
// keeps the recent reports of each database, and stores, filters, imports
// and exports styles. Every change of either table is announced with a
// change notice. Ids, descriptions and style names reach the record manager
// only as key values for Get Equal.
// Designing opens the report editor that the program installs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "reports/model/Report.h"

class BtrieveTable;
class Database;
class DbChangeNotifier;
class Field;
class FileChooser;
class IniFile;
class MsgMgr;
class ProcessList;
class RecentList;
class ReportOutput;

namespace owl {
class Window;
}

// Actions (the chooser's title word comes from them).
constexpr int kReportActionChoose = 0;
constexpr int kReportActionPrint = 1;
constexpr int kReportActionDisplay = 2;
constexpr int kReportActionFile = 3;
constexpr int kReportActionDesign = 4;
constexpr int kReportActionSave = 5;
constexpr int kReportActionDelete = 6;
constexpr int kReportActionAttach = 7;

// SelectReport flags.
constexpr int kSelectNoRecent = 1;
constexpr int kSelectAlwaysChoose = 2;

// What the chooser is handed and hands back: the action word it shows and
// sets (1 print, 2 display, 3 file, 4 design; negative: no choice offered).
struct ReportSelection {
  const char* reportId = nullptr;
  int16_t word = -1;
  int16_t action = -1;
};

// The report list dialog, which sits above the report engine; the program
// installs it. Answers 1 for OK with the table on the chosen record.
class ReportChooser {
 public:
  virtual int Choose(owl::Window* parent, BtrieveTable* reports, const char* title,
                     ReportSelection* selection) = 0;

 protected:
  ~ReportChooser() = default;
};

// The report editor, which sits above the report engine; the program
// installs it.
class ReportDesigner {
 public:
  // Opens an editor on the report, or with none on a new report of the
  // kind whose id starts as `name` (may be null): 1 when it opened.
  virtual int Design(std::unique_ptr<Report> report, int kind, const char* name) = 0;

 protected:
  ~ReportDesigner() = default;
};

// The report editor's side of a save.
class ReportSaver {
 public:
  // Puts the report's id into the key of the _REPORTS record buffer.
  virtual void SeekReportRecord(BtrieveTable& reports, Report& report) = 0;
  // Fills the fixed fields of the record buffer and writes the report stream
  // into `stream`; answers 1 when the report was never stored, 2 when it
  // was, -1 when the stream could not be written.
  virtual int StoreReport(BtrieveTable& reports, Report& report, std::vector<uint8_t>& stream) = 0;
  // Clears the report's modified and new flags.
  virtual void MarkSaved(Report& report) = 0;

 protected:
  ~ReportSaver() = default;
};

// What the manager uses of the program above it.
class ReportManagerHost {
 public:
  virtual ProcessList* Processes() const = 0;
  virtual ReportOutput* PrinterOutput() const = 0;
  virtual DbChangeNotifier* ChangeNotifier() const = 0;
  virtual IniFile* Ini() const = 0;

 protected:
  ~ReportManagerHost() = default;
};

class ReportManager : public StyleLoader {
 public:
  // `owner` is the main frame: the parent of every window and dialog the
  // manager makes. The host and the chooser may be null (no processes, no
  // notices, no chooser); both must outlive the manager.
  ReportManager(owl::Window* owner, ReportManagerHost* host = nullptr);
  ~ReportManager() override;
  ReportManager(const ReportManager&) = delete;
  ReportManager& operator=(const ReportManager&) = delete;

  void SetChooser(ReportChooser* chooser) { chooser_ = chooser; }
  void SetDesigner(ReportDesigner* designer) { designer_ = designer; }
  // Answers the style files' file dialogs (null: none are asked).
  void SetFileChooser(FileChooser* files) { files_ = files; }

  // Opens _REPORTS and _STYLES of the database (null closes them).
  void SetDatabase(Database* database);
  // 0 closes both tables, 1 opens them again (around a rebuild).
  void SetTablesOpen(int open);

  // Runs a frame command (110, 114, 115, 117, 118, 150-175); 1 when an
  // action was done.
  virtual int DoCommand(int command, const char* reportId);
  // A loaded report, chosen by id or with the chooser, or null.
  virtual std::unique_ptr<Report> SelectReport(int action, int flags, const char* reportId, int* kind);
  virtual std::unique_ptr<Report> LoadRecentReport(int index);
  // Prints entry `index` of the recent list on the default printer: 1 when
  // the run completed; 0 while a report runs, without loading it.
  virtual int PrintRecentReport(int index);
  // The report of the current _REPORTS record, or null.
  virtual std::unique_ptr<Report> LoadReport();
  // The stream version, or 0 when the bytes are not a report (after 5003;
  // a header of another database shows 4030 first).
  virtual int ReadHeader(const uint8_t* data, size_t size);
  // 1 when stored.
  virtual int SaveReport(ReportSaver& editor, Report& report);
  // By key (without question) or, with none, chosen and confirmed.
  virtual int DeleteReport(const char* key, int byDescription);
  // Prints the report on the default printer: 1 when the run completed.
  virtual int PrintReport(std::unique_ptr<Report> report);
  virtual int SendReportToFile(std::unique_ptr<Report> report);
  // Opens a report display window on the report: 1, or 0 without one.
  virtual int DisplayReport(std::unique_ptr<Report> report);
  // An editor on the report (0 without one), or on a new report: 1 when
  // it opened. Without an installed designer they say so; 0.
  virtual int DesignReport(std::unique_ptr<Report> report);
  virtual int NewReport(int kind, const char* name);
  // A report template's bytes (header and body) to the designer; 0 when
  // they are not a report of this program (its message shown).
  virtual int DesignFromStream(const uint8_t* data, size_t size);
  virtual int IsRunning() const { return running_; }
  // False, after message 50, while a report runs.
  virtual bool CanClose();
  // Asked before every action; allows all.
  virtual int AllowAction(int, const char*, const char*) { return 1; }
  virtual void AddRecent(const char* reportId, const char* description);
  virtual Field* SetReportOrder(int byDescription);
  virtual int FindReport(const char* key, int byDescription);
  int GetReportDescription(const char* reportId, char* buffer, int size);

  // The recent reports of the open database, or null without one.
  std::unique_ptr<RecentList> GetRecentList();
  std::unique_ptr<RecentList> OpenRecentList(int size);
  // Setting 14, limited to 1..6.
  int GetRecentCount() const;

  // Styles.
  BtrieveTable* GetStyleTable() const { return styles_.get(); }
  virtual Field* SetStyleOrder(int index);
  virtual int FindStyle(const char* name);
  virtual std::unique_ptr<ReportStyle> LoadStyle(const char* name);
  std::unique_ptr<ReportStyle> LoadStyle(const std::string& name, int category) override;
  // Refusing existing names with `refuseExisting`; 1 when stored.
  virtual int SaveStyle(ReportStyle* style, int refuseExisting);
  virtual int DeleteStyle(const char* name);
  // The filter group of the category and type (-1 each: any), or -1.
  virtual int FilterStyles(int category, int type);
  virtual void RestoreStyleFilter(int group);
  // The file's name as a Windows path, or empty to ask; 1 when the whole
  // file was read.
  virtual int ImportStyles(const char* fileName);
  // 1 when the file was written whole.
  virtual int ExportStyles(const char* fileName, int category, int type);

  BtrieveTable* GetReportTable() const { return reports_.get(); }
  // The application's printer output, or null.
  ReportOutput* Printer() const;
  Database* GetDatabase() const { return database_; }

 private:
  void BindReportFields();
  void BindStyleFields();
  void UnbindReportFields();
  void UnbindStyleFields();
  void AnnounceChange(const char* tableId);
  MsgMgr* Messages() const;
  std::string DatabaseId() const;
  // The chooser over _REPORTS ordered by description: 1 for OK.
  int RunChooser(const char* title, ReportSelection* selection);

  owl::Window* owner_;
  ReportManagerHost* host_;
  ReportChooser* chooser_ = nullptr;
  ReportDesigner* designer_ = nullptr;
  FileChooser* files_ = nullptr;
  Database* database_ = nullptr;
  std::unique_ptr<BtrieveTable> reports_;
  std::unique_ptr<BtrieveTable> styles_;
  int running_ = 0;
  Field* repId_ = nullptr;
  Field* repDesc_ = nullptr;
  Field* repType_ = nullptr;
  Field* repBody_ = nullptr;
  Field* reportKey_ = nullptr;
  Field* styleName_ = nullptr;
  Field* styleCategory_ = nullptr;
  Field* styleType_ = nullptr;
  Field* styleBody_ = nullptr;
  Field* styleKey_ = nullptr;
};
