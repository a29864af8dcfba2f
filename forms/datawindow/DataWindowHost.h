// What data windows need of the program's frame, which sits above them:
// storing a design in the forms table, the initialisation file (recent
// forms), the process list (view sorting), the DB library (detailed record
// errors), the Filter Rules dialog and the diagnostics of the database
// tools, and the Fonts, Colors and list dialogs of the form designer. The frame
// installs itself for its lifetime.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "services/fonts/FontColorRoles.h"

class Database;
class DataView;
class DataWindow;
class DbChangeNotifier;
class DxTemplate;
class FilterDef;
class FormDef;
class ListOptions;
class IniFile;
class ProcessList;
class ReportManager;

namespace owl {
class Window;
}

class DataWindowHost {
 public:
  // Stores the window's design in the forms table: 1 stored, 0 not.
  virtual int SaveForm(DataWindow& window) = 0;
  virtual IniFile* FormsIni() = 0;
  virtual ProcessList* Processes() = 0;
  // The report manager, which loads attached reports; null without one.
  virtual ReportManager* Reports() = 0;
  // The change notifier, which carries notices to every running copy.
  virtual DbChangeNotifier* ChangeNotifier() const = 0;
  // The DB library, or null when it is not loaded.
  virtual HMODULE DbLibrary() = 0;
  // The Filter Rules dialog over the data view, its caption naming the
  // window: true on OK with `rules` holding the edited rules.
  virtual bool EditFilterRules(owl::Window* parent, Database* database, DataView* view, FilterDef& rules,
                               const char* captionName) = 0;
  // The diagnostics of the window's design and view, shown when the worst
  // finding reaches `threshold`: the worst level found, or a diagnostics
  // return code.
  virtual int RunDiagnostics(DataWindow& window, int threshold) = 0;
  // The Data View dialog over the view (a copy the caller keeps on OK):
  // true on OK.
  virtual bool EditDataView(owl::Window* parent, Database* database, DataView& view, uint16_t flags) = 0;
  // The Fonts dialog over `count` roles, sizes up to `maxPoints`: true on OK.
  virtual bool EditFonts(owl::Window* parent, int count, FontRole* roles, int maxPoints, int options) = 0;
  // The Colors dialog over `count` roles (at most 4): true on OK.
  virtual bool EditColors(owl::Window* parent, int count, ColorRole* roles) = 0;
  // The Form Attributes dialog over a form's definition; its Data button
  // may replace `view` (setting `viewChanged`), its DX Template button
  // edits `exchange` (may be null): true on OK.
  virtual bool EditFormAttributes(owl::Window* parent, Database* database, FormDef& def,
                                  std::unique_ptr<DataView>& view, DxTemplate* exchange,
                                  bool& viewChanged) = 0;
  // The List Attributes dialog over the list's definition and options
  // (`embedded`: the list lies in a form): true on OK.
  virtual bool EditListAttributes(owl::Window* parent, FormDef& def, ListOptions& list, bool embedded) = 0;
  // The List Column Fields dialog: true on OK. Its Data View button may
  // replace `view` (with `viewFlags`), and then sets `viewChanged`.
  virtual bool EditListColumns(owl::Window* parent, Database* database, ListOptions& list,
                               std::unique_ptr<DataView>& view, uint16_t viewFlags, bool& viewChanged) = 0;

 protected:
  ~DataWindowHost() = default;
};

// The installed host, or null.
DataWindowHost* FormsHost();
// REQUIRES: `host` outlives the installation (null uninstalls).
void SetFormsHost(DataWindowHost* host);
