// The program's main window: the MDI frame where the program-wide menu
// commands arrive. It carries the status bar, the desktop's MDI client, the
// caption, the two main menus (10 while no database is open, 11 while one
// is), the desktop popup (FastMenu), and the start-up and shut-down of the
// desktop.
//
// Life: the application creates it; SetupWindow posts the start-up message
// (kMsgStartUp), whose handler closes the splash window, runs the Welcome
// dialog when asked and opens the start-up database. At the end come
// CanClose (refused while a report runs or a process is attached), Destroy
// (the window position is always written) and the destructor.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "dbtools/tables/TableStatusWindow.h"
#include "forms/datawindow/DataWindowHost.h"
#include "designs/DesktopBody.h"
#include "shell/FastMenu.h"
#include "platform/owl/MdiFrame.h"

class BtrieveTable;
class DataDictionary;
class DataWindow;
class Database;
class DesignBody;
class TvMDIChild;
struct CreateInfo;
class WinFileChooser;
struct NewDatabaseRequest;

class FMgrMain : public owl::MdiFrame, public TablesWindowHost, public DataWindowHost {
 public:
  FMgrMain(const char* title, int menuId);
  ~FMgrMain() override;

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }

  bool CanClose() override;
  void DefWndProc(owl::Message& msg) override;
  void Destroy() override;
  void GetWindowClass(WNDCLASSA& wc) override;
  const char* GetClassName() const override { return "FMgrMain"; }
  void DefCommandProc(owl::Message& msg) override;
  void SetupWindow() override;
  // The desktop: a DesktopClient.
  owl::MdiClient* InitClientWindow() override;

  // The application name, and while a database is open " : " and its
  // description.
  void UpdateCaption() override;
  // Loads the menu resource as the frame menu, with its "&Window" popup as
  // the MDI window menu, and destroys the old one.
  virtual void SetMainMenu(int menuId);
  virtual void ToggleTablesWindow();
  // Creates a database with the New Database dialog and opens it; 1 when
  // one was created.
  virtual int NewDatabase();
  virtual void PrinterSetup();
  virtual void CreateStatusBar();
  // The creation attributes from setting MainWindowPos when SaveWindowPos is
  // on, over the default: 0, 0, the screen's width, its height less three
  // icon heights.
  virtual void ReadWindowPos();
  // Opens the database of the command line, else the last one when asked;
  // then shows the frame and closes the splash window.
  virtual void OpenStartupDatabase();

  // True when a form, list or report editor is open on the desktop.
  bool AnyDataWindowOpen() override;
  // The desktop popup at a screen point (the MDI client calls it for a right
  // click): only while a database is open and FastMenu is not empty.
  void ShowDesktopPopup(POINT screenPoint);
  // A popup menu of the entries; the caller destroys it.
  static HMENU MakePopupMenu(const std::vector<FastMenuEntry>& entries);
  // Where the desktop popup was last opened, in client coordinates; -1, -1
  // before.
  POINT DesktopPopupPoint() const { return popupPoint_; }

  TableStatusWindow* TablesWindow() const { return tablesWindow_; }
  // The Tables Window tells the frame it goes.
  void ForgetTablesWindow(const TableStatusWindow* window) override;
  int RebuildCount() const override { return rebuilds_; }
  void AdjustRebuildCount(int delta) override;
  ProcessList* Processes() const override;
  void SetSystemTableOpen(const char* tableId, bool open) override;
  DbChangeNotifier* ChangeNotifier() const override;
  IniFile* Ini() const override;

  // Closing the database. Refused (0) when the user keeps it open; 1 when no
  // database is open afterwards. With `remember` it stays the last database.
  int CloseDatabase(bool remember);
  // The database at the path (the Open dialog for none), or null; reports
  // a failure when asked.
  Database* OpenDatabaseAt(const char* path, bool reportFailure);
  // Open Database (command 0) or one of the recent databases (130 to 135).
  void OpenDatabaseCmd(int command);
  // Records the open database (or none) as the last one and puts it first
  // in the recent list.
  void RememberDatabase();
  // Closes the forms table, unbinds the report manager and deletes the
  // database; the frame shows menu 10 again. 1.
  int CloseDatabaseObjects();
  // The New Database dialog, the new dictionary and its files, then opening
  // it: 1 when a database was created.
  int RunNewDatabase();
  // Adds the built-in system tables to the dictionary and creates the files
  // its tables lack; for a new database (`request` given) the dictionary is
  // first written into the request's directory. 1, or 0 after message 1569.
  int AddSystemTables(DataDictionary& dictionary, const NewDatabaseRequest* request);
  // The forms table _FORMS of the open database, or null.
  BtrieveTable* FormsTable() const { return formsTable_.get(); }

  // Stored designs: New (101), Open (102), Delete (104), Read from File
  // (108) and the recent forms (140 to 145).
  virtual void NewObject();
  // A new form or list on the desktop, which asks for its design at once.
  virtual void NewForm();
  virtual void NewList();
  // The host and window of a new design of the kind (kDesignForm or
  // kDesignList), made on the desktop.
  virtual void NewDesignWindow(int kind);
  virtual void OpenForm();
  virtual void DeleteForm();
  virtual void OpenTemplateFile();
  // Read from File of a report template: its report, built from the file,
  // goes to the report designer; a file that is not a report is named.
  void OpenReportTemplate(const std::string& path);
  // A design of _FORMS by its id; `type` 1 or 2 (others do nothing).
  virtual void OpenFormById(int type, int reserved, const char* id);
  void OpenRecentForm(int index);
  // Forgets a recent form; with `message` says it is gone.
  void DropRecentForm(const char* id, bool message);
  // Opens the design of the current _FORMS record in a new host: flag 1
  // places it at (x, y), flag 2 sizes it to (w, h). The host, or null.
  TvMDIChild* LoadFormFromTable(int x, int y, int w, int h, int flags, int show);
  // The data window of a read design: a Form for kind 1, else null.
  virtual DataWindow* CreateFormWindow(TvMDIChild* host, Database* database, const CreateInfo& info,
                                       std::unique_ptr<DesignBody> body, int kind);

  // Saved desktops. SaveDesktop stores the open forms and lists with their
  // places under the id (Save Desktop, 107, asks for id and description
  // when `id` is null); always 0.
  virtual int SaveDesktop(const char* id, const char* description);
  // The desktop of the open forms and lists, in the frame's child order.
  DesktopBody CurrentDesktop();
  // Opens the forms and lists of the desktop in the current _FORMS record
  // in their places; a damaged desktop opens nothing after its message.
  void LoadDesktopRecord();
  // After a database opens: "_LASTDT" is opened when the SaveDesktop
  // setting is on, and deleted either way.
  virtual void RestoreLastDesktop();

  // DataWindowHost.
  int SaveForm(DataWindow& window) override;
  IniFile* FormsIni() override;
  ProcessList* Processes() override;
  HMODULE DbLibrary() override;
  ReportManager* Reports() override;
  bool EditFilterRules(owl::Window* parent, Database* database, DataView* view, FilterDef& rules,
                       const char* captionName) override;
  int RunDiagnostics(DataWindow& window, int threshold) override;
  bool EditDataView(owl::Window* parent, Database* database, DataView& view, uint16_t flags) override;
  bool EditFonts(owl::Window* parent, int count, FontRole* roles, int maxPoints, int options) override;
  bool EditColors(owl::Window* parent, int count, ColorRole* roles) override;
  bool EditFormAttributes(owl::Window* parent, Database* database, FormDef& def,
                          std::unique_ptr<DataView>& view, DxTemplate* exchange, bool& viewChanged) override;
  bool EditListAttributes(owl::Window* parent, FormDef& def, ListOptions& list, bool embedded) override;
  bool EditListColumns(owl::Window* parent, Database* database, ListOptions& list,
                       std::unique_ptr<DataView>& view, uint16_t viewFlags, bool& viewChanged) override;

 private:
  void WMInitMenu(owl::Message& msg);
  void WMInitMenuPopup(owl::Message& msg);
  void WMMenuSelect(owl::Message& msg);
  void WMSize(owl::Message& msg);
  // The change notice goes on to every child but its sender while a
  // database is open.
  void ForwardChangeNotice(owl::Message& msg);
  void HelpRequest(owl::Message& msg);
  void StartUp(owl::Message& msg);
  void CmCloseChild(owl::Message& msg);
  void CmSave(owl::Message& msg);
  void CmAbout(owl::Message& msg);

  // The status bar along the bottom of the inner area, the MDI client above.
  void LayOut(int width, int height);
  TvMDIChild* OpenDesign(std::unique_ptr<DesignBody> body, int kind, int version, int x, int y, int w, int h,
                         int flags, int show);
  void AddRecentDatabases(HMENU popup);
  // A change notice for _FORMS, from the frame.
  void BroadcastFormsChange();

  TableStatusWindow* tablesWindow_ = nullptr;
  // Table rebuilds and conversions running.
  int rebuilds_ = 0;
  std::unique_ptr<BtrieveTable> formsTable_;
  // Shows the dictionary's file dialogs; lives as long as a database may.
  std::unique_ptr<WinFileChooser> chooser_;
  bool closing_ = false;
  POINT popupPoint_{-1, -1};
};
