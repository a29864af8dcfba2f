// The Tables Window: the MDI child that lists every table of the open
// database with the state of its file and its record count, and from which
// tables are rebuilt, converted, emptied, deleted, copied and pasted and
// the diagnostics run.
// The rows and their texts are TableRows; this window answers the list's
// requests from them and carries out the commands. There is at most one;
// the frame opens and closes it and is told when it goes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/scrollwindow/ListSource.h"
#include "dbtools/tables/TableRebuildProcess.h"
#include "dbtools/tables/TableRows.h"
#include "platform/owl/Window.h"

class DataDictionary;
class Database;
class DbChangeNotifier;
class IniFile;
class ProcessList;
class TableStatusWindow;
struct TableDef;
struct TableEditRequest;

// What the Tables Window asks of the frame that opened it; the frame
// implements it.
class TablesWindowHost {
 public:
  virtual void ForgetTablesWindow(const TableStatusWindow* window) = 0;
  // A form, list or report window is open on the desktop.
  virtual bool AnyDataWindowOpen() = 0;
  // Table rebuilds running; the window cannot close while there are any.
  virtual int RebuildCount() const = 0;
  // +1 when a rebuild starts, -1 when one ends; never below 0.
  virtual void AdjustRebuildCount(int delta) = 0;
  // The list whose idle steps run background processes; may be null.
  virtual ProcessList* Processes() const = 0;
  // The frame's own hold on a system table's file ("_FORMS": the forms
  // table; "_REPORTS": the report manager's tables) goes while the file is
  // rebuilt and comes back afterwards.
  virtual void SetSystemTableOpen(const char* tableId, bool open) = 0;
  virtual DbChangeNotifier* ChangeNotifier() const = 0;
  virtual IniFile* Ini() const = 0;
  // The database description in the frame's caption changed.
  virtual void UpdateCaption() = 0;

 protected:
  ~TablesWindowHost() = default;
};

class TableStatusWindow : public owl::Window, public ListSource, public RebuildOwner {
 public:
  static constexpr int kListId = 2000;
  static constexpr unsigned kHelpContext = 23;
  static constexpr UINT kMsgContextMenu = 1324;

  // An empty title gives "Tables in " and the current directory and the
  // database id.
  TableStatusWindow(owl::Window* frame, TablesWindowHost* host, Database* database, const char* title);
  ~TableStatusWindow() override;

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
  const char* GetClassName() const override { return "TableStatusWindow"; }
  void GetWindowClass(WNDCLASSA& wc) override;
  void SetupWindow() override;
  bool CanClose() override;
  void Destroy() override;
  void ActivationResponse(int activeState, bool iconic) override;
  void DefWndProc(owl::Message& msg) override;
  void DefCommandProc(owl::Message& msg) override;
  void DefChildProc(owl::Message& msg) override;
  void TypeAheadSearch(const char* text) override;

  // Re-reads the file status of one table, or of all for a negative
  // position, and reloads the list keeping the current key.
  void RefreshStatus(int position);
  // The selected table's position with its definition, -1 for none.
  int GetSelectedTable(TableDef* out) const;
  void SelectRow(int position);
  bool ShowSystemTables() const { return showSystemTables_; }

  // Converts the table's file to the new definition block in the
  // background and waits for the end: 1 when the new file and definition
  // took the place of the old, 0 otherwise. `mode` as TableRebuild's.
  int ConvertTable(const char* tableId, const std::vector<uint8_t>& block, int mode);
  void RebuildFinished(TableRebuildProcess* process, const char* tableId, int reason) override;
  // Room on the volume of the table's file to copy it; message 1580 when not.
  bool HasRoomToRebuild(const TableDef& table);
  // The file of a system table that the program holds open goes while it
  // is rebuilt ("_DDDATA", "_FORMS", "_REPORTS"); nothing for a user table.
  void CloseSystemTable(const TableDef& table);
  void ReopenSystemTable(const TableDef& table);
  int FindTableRow(const char* tableId) const;
  TableRows& Rows() { return rows_; }
  HWND List() const { return list_; }

 private:
  void InitList();
  LRESULT HandleRowRequest(UINT message, WPARAM wParam, ScrollRow* row);
  void WMSize(owl::Message& msg);
  void WMMDIActivate(owl::Message& msg);
  void WMInitMenuPopup(owl::Message& msg);
  void ShowContextMenu(POINT point);
  void OnDbChange(LPARAM lParam);

  void ToggleSystemTables();
  void RunDiagnostics(bool selectedOnly);
  void EmptyTable();
  void DeleteTable();
  void EditDatabaseInfo();
  void RebuildTable();
  void CopyDefinition();
  void PasteDefinition();
  void NewTable();
  void EditTable();
  // Saves the dictionary and, when they changed, the table's validation
  // records: the save's status (a failure is shown).
  int SaveEdited(const std::string& tableId, const TableEditRequest& request);
  void RefreshCodeTableRow();
  // Creates the process window for the table at `position`: the process,
  // or null when it could not be made (the row and counter unchanged).
  TableRebuildProcess* StartRebuild(int position, const TableDef& table, const std::vector<uint8_t>* block,
                                    int mode, const char* verb);
  // 1 when the file was made empty from its definition.
  int CreateEmptyFile(int position, const TableDef& table);
  // The write-access protocol: false (after telling the user) when the
  // dictionary cannot be opened for writing.
  bool BeginWrite();
  // Saves when asked (a failed save is shown) and goes back to read-only:
  // the save's status.
  int EndWrite(bool save);
  // Guards: true (after telling the user) when the command must stop.
  bool StoppedByDataWindows(const char* word);
  bool StoppedBySystemTable(const TableDef& table);
  bool StoppedByRebuild(int position);
  int Ask(int id, const char* argument);
  void Tell(int id, const char* argument = nullptr);

  TablesWindowHost* host_;
  Database* database_;
  DataDictionary* dictionary_;
  TableRows rows_;
  bool showSystemTables_ = false;
  HWND list_ = nullptr;
  std::string text_;
  HFONT headerFont_ = nullptr;
  HFONT rowFont_ = nullptr;
  bool waitingForConvert_ = false;
  int convertResult_ = 0;
  std::vector<TableRebuildProcess*> processes_;
};
