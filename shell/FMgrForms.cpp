// The frame's commands on stored designs: New, Open and Delete of forms and
// lists, Read from File, the recent forms, saving a design in _FORMS, and
// what the data windows ask of the frame.
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "db/Database.h"
#include "db/dictionary/DataDictionary.h"
#include "db/fields/Field.h"
#include "db/notices/DbChangeNotifier.h"
#include "db/tables/BtrieveTable.h"
#include "dbtools/diagnostics/FormDiagnostics.h"
#include "dbtools/diagnostics/TvDiagWin.h"
#include "dbtools/views/DataViewDialog.h"
#include "dbtools/views/FilterRulesDialog.h"
#include "designs/DesignFile.h"
#include "designs/DesignHeader.h"
#include "designs/DesignStatus.h"
#include "designs/FormDesign.h"
#include "designs/FormsEntry.h"
#include "designs/FormsRecord.h"
#include "designs/ListDesign.h"
#include "formdesign/DesignDialogs.h"
#include "forms/datawindow/Form.h"
#include "forms/datawindow/ScrollForm.h"
#include "platform/btrieve/BtrCall.h"
#include "reports/model/ReportManager.h"
#include "reports/model/ReportStream.h"
#include "resources/ResourceIds.h"
#include "services/files/DiskFile.h"
#include "services/files/HostPath.h"
#include "services/messages/MsgMgr.h"
#include "services/settings/RecentList.h"
#include "services/windows/TvMDIChild.h"
#include "shell/FMgrMain.h"
#include "shell/NewObjectDialog.h"
#include "shell/OpenDatabase.h"
#include "shell/OpenFormsDialog.h"
#include "shell/TavrinApp.h"

namespace {

constexpr int kFormIcon = 22;
constexpr int kListIcon = 23;
constexpr int kRecentFormsLimit = 6;
// NewObject takes a database whose dictionary lists this many tables or fewer as having none of
// the user's own: with 4 it refuses, with 5 it goes on.
constexpr int kSystemTableCount = 4;
// Btrieve's status for a value that a unique key already holds. SaveForm gives it a message of its
// own.
constexpr int kDuplicateKey = 5;
// The form attributes command of the designer.
constexpr UINT kCmFormAttributes = 340;
constexpr const char* kFormsTableId = "_FORMS";

}  // namespace

// Tells the other windows that the forms table has changed, naming the frame as sender. Callers do
// this only after the table has accepted the change; without a notifier nothing is sent.
void FMgrMain::BroadcastFormsChange() {
  if (DbChangeNotifier* notifier = App()->ChangeNotifier())
    notifier->Broadcast(this, 1, 1, kFormsTableId, 0, nullptr);
}

// Takes an id off the open database's list of recent forms. The message is for an id that turned
// out to be gone; callers pass false when the user deleted the object or has already been told
// something else.
void FMgrMain::DropRecentForm(const char* id, bool message) {
  RecentList recent(*App()->Ini(), kRecentFormsLimit, OpenDatabaseId(), "Forms", ';');
  recent.RemoveName(id);
  if (message) App()->Messages()->Notify(IDS_DESKTOP_OBJECT_GONE, id);
}

// Takes over the body and hands it to the new window. The kind must be the one the body was read
// as, because the casts below don't check it. An empty body or another kind gives null, and the
// body is freed on return.
DataWindow* FMgrMain::CreateFormWindow(TvMDIChild* host, Database* database, const CreateInfo& info,
                                       std::unique_ptr<DesignBody> body, int kind) {
  if (!body) return nullptr;
  if (kind == kDesignList) {
    std::unique_ptr<ListDesign> design(static_cast<ListDesign*>(body.release()));
    return new ScrollForm(host, database, info, std::move(design));
  }
  if (kind != kDesignForm) return nullptr;
  std::unique_ptr<FormDesign> design(static_cast<FormDesign*>(body.release()));
  return new Form(host, database, info, std::move(design));
}

// Builds host and window for a form or list and returns the host, or null. The flags say which
// numbers count: 1 takes x and y, 2 takes w and h, and what isn't taken comes from the design.
// LoadDesktopRecord passes 3, OpenFormById 1 and OpenForm 0.
TvMDIChild* FMgrMain::OpenDesign(std::unique_ptr<DesignBody> body, int kind, int version, int x, int y, int w,
                                 int h, int flags, int show) {
  // A desktop opens through LoadDesktopRecord, never as a window.
  if (kind != kDesignForm && kind != kDesignList) return nullptr;
  // The host has to come first, since the window is built with a pointer to it. When no window
  // results it is deleted here, before it has been made on screen.
  auto* host = new TvMDIChild(this, nullptr, kind == kDesignForm ? kFormIcon : kListIcon, true);
  CreateInfo info;
  info.host = host;
  info.desktopHost = host;
  info.options = kOptTopLevel;
  info.version = static_cast<int16_t>(version);
  DataWindow* window = CreateFormWindow(host, openDatabase, info, std::move(body), kind);
  if (!window) {
    delete host;
    return nullptr;
  }
  // The placement is changed before SetClient and MakeWindow, so the window is made in its final
  // place instead of being moved afterwards.
  if (flags & 1) {
    window->Def().placement.x = static_cast<int16_t>(x);
    window->Def().placement.y = static_cast<int16_t>(y);
  }
  if (flags & 2) {
    window->Def().placement.width = static_cast<int16_t>(w);
    window->Def().placement.height = static_cast<int16_t>(h);
  }
  host->SetClient(window);
  if (!App()->MakeWindow(host)) return nullptr;
  // Needed only for a desktop entry saved minimised or maximised; every other caller passes
  // SW_SHOW.
  if (show != SW_SHOW) host->Show(show);
  return host;
}

// Opens the record on which the forms table stands now, so the caller must have found or chosen it
// first. Null means no table, a damaged design or a kind that is not a window.
TvMDIChild* FMgrMain::LoadFormFromTable(int x, int y, int w, int h, int flags, int show) {
  if (!formsTable_) return nullptr;
  std::unique_ptr<DesignBody> body;
  int version = 0;
  int kind = LoadStoredDesign(*formsTable_, OpenDatabaseId(), App()->Messages(), body, &version);
  if (kind == kDesignDamaged) return nullptr;
  return OpenDesign(std::move(body), kind, version, x, y, w, h, flags, show);
}

void FMgrMain::OpenForm() {
  TavrinApp* app = App();
  if (app->LowMemory()) {
    app->Messages()->Notify(IDS_LOW_MEMORY);
    return;
  }
  if (!formsTable_) {
    app->Messages()->Notify(IDS_NO_FORMS_TABLE);
    return;
  }
  // Reads the first record only to see whether there is one to choose; any failure counts as an
  // empty table.
  int32_t position = 0;
  if (formsTable_->Get(btr::kOpGetFirst, &position) != 0) {
    app->Messages()->Notify(IDS_FORMS_TABLE_EMPTY);
    return;
  }
  // The dialog works on index 1. Each path from here on must reach the SetIndex(0) at the end, or
  // later searches would run on the wrong index.
  formsTable_->SetIndex(1);
  int chosen = 0;
  {
    OpenFormsDialog dialog(this, IDD_OPEN_FORMS, formsTable_.get(), kOpenFormsOpen);
    chosen = dialog.Execute();
  }
  // Repaints what the dialog covered now, not after the design has loaded.
  UpdateWindow(Handle());
  if (chosen == IDOK) {
    // The dialog leaves the table on the chosen record, and its type decides: a desktop opens a
    // whole set of windows, anything else one window at its own place, as flags 0 ignores the
    // zeros.
    if (StoredDesignType(*formsTable_) == kDesignDesktop)
      LoadDesktopRecord();
    else
      LoadFormFromTable(0, 0, 0, 0, 0, SW_SHOW);
  }
  formsTable_->SetIndex(0);
}

void FMgrMain::DeleteForm() {
  TavrinApp* app = App();
  if (!formsTable_) {
    app->Messages()->Notify(IDS_NO_FORMS_TABLE);
    return;
  }
  int32_t position = 0;
  if (formsTable_->Get(btr::kOpGetFirst, &position) != 0) {
    app->Messages()->Notify(IDS_FORMS_TABLE_EMPTY);
    return;
  }
  formsTable_->SetIndex(1);
  int chosen = 0;
  {
    OpenFormsDialog dialog(this, IDD_OPEN_FORMS, formsTable_.get(), kOpenFormsDelete);
    chosen = dialog.Execute();
  }
  if (chosen == IDOK && app->Messages()->Ask(IDS_ASK_DELETE_OBJECT) == kAnswerYes) {
    // The id has to be read while the record is still there, because the recent list is kept by
    // id.
    Field* idField = formsTable_->FindField("FORMID");
    std::string id = idField ? idField->TextOf() : std::string();
    DropRecentForm(id.c_str(), false);
    int status = formsTable_->Delete();
    if (status == 0)
      BroadcastFormsChange();
    else
      app->Messages()->Notify(IDS_FORM_DELETE_ERROR, status);
  }
  formsTable_->SetIndex(0);
}

// Each check ends with its own message, so the dialog appears only when there is a database with
// tables to design on. The kind stays 0 if the dialog sets none, and the subtype matters for
// reports alone.
void FMgrMain::NewObject() {
  TavrinApp* app = App();
  if (app->LowMemory()) {
    app->Messages()->Notify(IDS_LOW_MEMORY);
    return;
  }
  if (!openDatabase) {
    app->Messages()->Notify(IDS_NO_DATABASE);
    return;
  }
  if (openDatabase->GetDictionary()->Tables()->Count() <= kSystemTableCount) {
    app->Messages()->Notify(IDS_NO_USER_TABLES);
    return;
  }
  int16_t kind = 0;
  int16_t subtype = 0;
  NewObjectDialog dialog(this, IDD_NEW_OBJECT, &kind, &subtype);
  if (dialog.Execute() != IDOK || kind == 0) return;
  // New designs start in the designers; reports go to the report manager.
  if (kind == 1)
    NewForm();
  else if (kind == 2)
    NewList();
  else if (kind == 4 && app->Reports())
    app->Reports()->NewReport(subtype, nullptr);
}

void FMgrMain::NewForm() { NewDesignWindow(kDesignForm); }

void FMgrMain::NewList() { NewDesignWindow(kDesignList); }

// Opens a window without a design body, so it starts empty. It carries the current design version,
// where OpenDesign passes on the version that was read with the design.
void FMgrMain::NewDesignWindow(int kind) {
  auto* host = new TvMDIChild(this, nullptr, kind == kDesignForm ? kFormIcon : kListIcon, true);
  CreateInfo info;
  info.host = host;
  info.desktopHost = host;
  info.options = kOptTopLevel;
  info.version = kDesignVersion;
  if (kind == kDesignForm)
    host->SetClient(new Form(host, openDatabase, info));
  else
    host->SetClient(new ScrollForm(host, openDatabase, info));
  App()->MakeWindow(host);
}

void FMgrMain::OpenTemplateFile() {
  TavrinApp* app = App();
  if (app->LowMemory()) {
    app->Messages()->Notify(IDS_LOW_MEMORY);
    return;
  }
  DiskFile file(Handle());
  if (file.OpenDialog("Form Templates (*.frm)|*.frm|Report Templates (*.rpt)|*.rpt|", 1, "frm", false, 0) !=
      0)
    return;
  // The extension may come with its dot: \".frm\" becomes \"frm\". The file's own extension
  // decides what is read, not the filter chosen in the dialog, and case doesn't matter.
  std::string extension = file.Extension();
  if (!extension.empty() && extension[0] == '.') extension.erase(0, 1);
  if (lstrcmpiA(extension.c_str(), "frm") == 0) {
    std::unique_ptr<DesignBody> body;
    int version = 0;
    int kind = ReadDesignFile(HostPath(file.Path().c_str()).c_str(), OpenDatabaseId(), app->Messages(), body,
                              &version);
    // Only a file that could not be read is reported here. The reader has the message manager for
    // what it finds inside the file.
    if (kind == kDesignFileError) {
      app->Messages()->Notify(IDS_FILE_NOT_OPENED, file.Path().c_str());
      return;
    }
    // A desktop in a template file is ignored.
    if (kind == kDesignForm || kind == kDesignList)
      OpenDesign(std::move(body), kind, version, 0, 0, 0, 0, 0, SW_SHOW);
    return;
  }
  if (lstrcmpiA(extension.c_str(), "rpt") == 0) {
    OpenReportTemplate(file.Path());
    return;
  }
  app->Messages()->Notify(IDS_BAD_TEMPLATE_EXTENSION);
}

void FMgrMain::OpenReportTemplate(const std::string& path) {
  TavrinApp* app = App();
  ReportManager* reports = app->Reports();
  if (!reports) return;
  // A stream longer than the report buffer is refused anyway: no more is read.
  std::ifstream in(HostPath(path.c_str()), std::ios::binary);
  std::vector<uint8_t> bytes(kReportStreamBuffer + 1);
  if (in) in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file shorter than the buffer ends the read with both fail and eof set, which is normal.
  // Failure without eof means the file did not open or could not be read.
  if (!in && !in.eof()) {
    app->Messages()->Notify(IDS_FILE_NOT_OPENED, path.c_str());
    return;
  }
  // Cuts the buffer to the bytes really read, so the report manager doesn't get the unused zeros
  // as part of the stream.
  bytes.resize(static_cast<size_t>(in.gcount()));
  reports->DesignFromStream(bytes.data(), bytes.size());
}

// Opens a form or list by its id. The type only has to be 1 or 2; whether a form or a list opens
// is decided by the stored record. An id that cannot be opened for want of a table or record
// leaves the recent list.
void FMgrMain::OpenFormById(int type, int, const char* id) {
  TavrinApp* app = App();
  if (app->LowMemory()) {
    app->Messages()->Notify(IDS_LOW_MEMORY);
    return;
  }
  if (type != 1 && type != 2) return;
  if (!formsTable_) {
    app->Messages()->Notify(IDS_NO_FORMS_TABLE);
    DropRecentForm(id, false);
    return;
  }
  if (FindStoredDesign(*formsTable_, id) != 0) {
    DropRecentForm(id, true);
    return;
  }
  int stored = StoredDesignType(*formsTable_);
  if (stored != kDesignForm && stored != kDesignList) return;
  // The point is kept in the frame's client coordinates, while a child is placed in those of the
  // MDI client, hence the mapping. A point off the top or left, such as (-5, 20), becomes (0, 0)
  // first. Flags 1 takes the place and leaves the size to the design.
  POINT at = popupPoint_;
  if (at.x < 0 || at.y < 0) at = POINT{0, 0};
  if (HWND client = MdiClientHandle()) MapWindowPoints(Handle(), client, &at, 1);
  LoadFormFromTable(at.x, at.y, 0, 0, 1, SW_SHOW);
}

void FMgrMain::OpenRecentForm(int index) {
  if (!openDatabase) return;
  RecentList recent(*App()->Ini(), kRecentFormsLimit, OpenDatabaseId(), "Forms", ';');
  const char* id = recent.EntryName(index);
  // The name is copied because the pointer comes from the list, and OpenFormById may change the
  // stored list while it still needs the id.
  if (id) OpenFormById(1, 0, std::string(id).c_str());
}

// Stores the window's design and returns 1 only if that worked; every refusal returns 0 and leaves
// the window marked as changed.
int FMgrMain::SaveForm(DataWindow& window) {
  TavrinApp* app = App();
  if (app->LowMemory()) {
    app->Messages()->Notify(IDS_LOW_MEMORY);
    return 0;
  }
  if (!formsTable_) return 0;
  // The id goes into the record first, as the search for an equal key looks for the value found
  // there.
  window.CopyIdTo(*formsTable_);
  int32_t position = 0;
  bool exists = formsTable_->Get(btr::kOpGetEqual, &position) == 0;
  FormsEntry entry;
  std::vector<uint8_t> bytes;
  int written = window.WriteDesign(entry, bytes);
  if (written < 0) return 0;
  // A result of 1 may not meet an existing id, so nothing is overwritten. With 0 an existing
  // record is accepted as the one being saved again. The attributes command is posted, so it runs
  // after this call has returned.
  if (written == 1 && exists) {
    app->Messages()->Notify(IDS_FORM_ID_IN_USE, entry.id.c_str());
    window.Post(WM_COMMAND, kCmFormAttributes);
    return 0;
  }
  int status = StoreDesign(*formsTable_, *window.CurrentDesign(), OpenDatabaseId(), app->Messages());
  if (status == 0) {
    window.ClearChanged();
    BroadcastFormsChange();
    return 1;
  }
  // The id was dealt with above, so a duplicate key here is put down to the description, and the
  // user is sent to the attributes to change it.
  if (status == kDuplicateKey) {
    app->Messages()->Notify(IDS_FORM_NAME_IN_USE, entry.description.c_str());
    window.Post(WM_COMMAND, kCmFormAttributes);
  } else if (status != kDesignTooLarge) {
    app->Messages()->Notify(IDS_FORM_SAVE_ERROR, status);
  }
  return 0;
}

IniFile* FMgrMain::FormsIni() { return App()->Ini(); }

ProcessList* FMgrMain::Processes() { return App()->Processes(); }

HMODULE FMgrMain::DbLibrary() { return App()->DbLibrary(); }

ReportManager* FMgrMain::Reports() { return App()->Reports(); }

bool FMgrMain::EditFilterRules(owl::Window* parent, Database* database, DataView* view, FilterDef& rules,
                               const char* captionName) {
  // Every kind of field: with none offered no rule could be written.
  return ::EditFilterRules(parent, database, view, rules, -1, captionName);
}

int FMgrMain::RunDiagnostics(DataWindow& window, int threshold) {
  const DesignBody* design = window.CurrentDesign();
  if (!design) return kDiagNothingToCheck;
  DiagWindowHost host(this, *App()->Messages());
  FormFieldLookup fields;
  // Only a form that keeps its own fields supplies a lookup; otherwise it stays empty. The lookup
  // holds a bare pointer to the form and must not outlive it.
  if (auto* form = dynamic_cast<Form*>(&window); form && form->KeepsOwnFields())
    fields = [form](const std::string& name, FieldDef& def) { return form->ResolveFieldDef(name, def) == 1; };
  return RunDesignDiagnostics(&host, window.GetDatabase(), *design, window.View(), nullptr, threshold, false,
                              std::move(fields));
}

// The leading :: reaches the free function. Without it this method would call itself without end,
// since both take the same arguments.
bool FMgrMain::EditDataView(owl::Window* parent, Database* database, DataView& view, uint16_t flags) {
  return ::EditDataView(parent, database, view, flags);
}

bool FMgrMain::EditFonts(owl::Window* parent, int count, FontRole* roles, int maxPoints, int) {
  return ::EditFonts(parent, count, roles, maxPoints);
}

bool FMgrMain::EditColors(owl::Window* parent, int count, ColorRole* roles) {
  return ::EditColors(parent, count, roles);
}

// The view is passed as a reference to its owning pointer, so the dialog can put another view in
// its place; viewChanged carries the news back.
bool FMgrMain::EditFormAttributes(owl::Window* parent, Database* database, FormDef& def,
                                  std::unique_ptr<DataView>& view, DxTemplate* exchange, bool& viewChanged) {
  return ::EditFormAttributes(parent, database, def, view, exchange, viewChanged);
}

bool FMgrMain::EditListAttributes(owl::Window* parent, FormDef& def, ListOptions& list, bool embedded) {
  return ::EditListAttributes(parent, def, list, embedded);
}

bool FMgrMain::EditListColumns(owl::Window* parent, Database* database, ListOptions& list,
                               std::unique_ptr<DataView>& view, uint16_t viewFlags, bool& viewChanged) {
  return ::EditListColumns(parent, database, list, view, viewFlags, viewChanged);
}
