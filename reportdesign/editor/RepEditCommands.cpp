// The report editor's commands that change or store its report: the first
// set-up of a new report, layout, data view, fonts, elements, fields,
// printing, saving into _REPORTS and into report template files, and the
// question asked when the window closes.
#include <cstdio>
#include <fstream>

#include "base/MemoryStream.h"
#include "db/Database.h"
#include "db/tables/BtrieveTable.h"
#include "db/fields/Field.h"
#include "db/fields/FieldList.h"
#include "db/fields/MakeField.h"
#include "db/views/DatabaseView.h"
#include "platform/btrieve/BtrCall.h"
#include "dbtools/reportfields/ReportFieldsDialog.h"
#include "dbtools/views/DataViewDialog.h"
#include "platform/owl/Application.h"
#include "reportdesign/dialogs/EditElementDialog.h"
#include "reportdesign/dialogs/EditRegionDialog.h"
#include "reportdesign/dialogs/QuickReportDialog.h"
#include "reportdesign/dialogs/ReportColumnsDialog.h"
#include "reportdesign/dialogs/ReportItemsDialog.h"
#include "reportdesign/styles/EnvelopeReportDialog.h"
#include "reportdesign/styles/LabelReportDialog.h"
#include "reportdesign/texteditor/EditWin.h"
#include "reportdesign/editor/RepEditWnd.h"
#include "reports/model/Report.h"
#include "reports/model/ReportStream.h"
#include "reports/output/PrinterOutput.h"
#include "reports/windows/ReportFonts.h"
#include "reports/windows/ReportLayoutDialog.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/files/DiskFile.h"
#include "services/files/HostPath.h"
#include "services/messages/MsgMgr.h"
#include "services/windows/TvMDIChild.h"

namespace {

constexpr uint16_t kDataViewDefaultFlags = 0x1020;
constexpr char kTemplateFilter[] = "Report Templates (*.rpt)|*.rpt|";
constexpr int kReadOnlyMode = -2;

MsgMgr* Messages() { return Services() ? Services()->Messages() : nullptr; }

std::string NameOrUntitled(const std::string& name) { return name.empty() ? "untitled" : name; }

// The report stream, header and body, as _REPORTS and template files hold it.
bool WriteWholeReport(Report& report, MemoryStream& out) {
  // A report without a database is written with an empty database id in its header.
  Database* database = report.GetDatabase();
  const std::string databaseId = database ? database->GetId() : std::string();
  return WriteReportHeader(out, databaseId.c_str()) && report.Write(out) >= 0;
}

}  // namespace

// Runs the set-up dialogs in order, stopping at the first one cancelled: the quick report or
// layout dialog names and shapes the report, then the data view supplies its fields. On failure
// the window is asked to close.
bool RepEditWnd::SetupNewReport() {
  bool confirmed = false;
  if (newKind_ == kReportColumns) {
    QuickReportDialog quick(this, *report_);
    confirmed = quick.Execute() == IDOK && EditDataView(0, nullptr);
    if (confirmed) {
      ReportColumnsDialog columns(this, report_->GetDatabase(), *report_);
      // The result is not looked at: once the data view is confirmed, the report stays even if
      // this dialog is cancelled.
      columns.Execute();
    }
  } else {
    bool fontsChanged = false;
    confirmed = RunLayoutDialog(&fontsChanged) && EditDataView(0, nullptr);
  }
  if (confirmed) {
    // The set-up dialogs named the report.
    UpdateCaption();
    return true;
  }
  // Nothing was made yet: closing asks nothing.
  report_->modified = 0;
  // Posted, so the window closes from the message loop and not while this method is still running.
  PostMessageA(host_->Handle(), WM_CLOSE, 0, 0);
  return false;
}

// Picks the dialog by the kind of report and returns whether it was confirmed. `fontsChanged` is
// reported separately because fonts can change even when the dialog is cancelled. Envelopes are
// tested first, since LabelOrEnvelope() covers them too.
bool RepEditWnd::RunLayoutDialog(bool* fontsChanged) {
  int changed = 0;
  bool confirmed = false;
  if (report_->settings.Kind() == kReportEnvelopes) {
    EnvelopeReportDialog dialog(this, IDD_ENVELOPE_REPORT, *report_, false, &changed, manager_);
    confirmed = dialog.Execute() == IDOK;
  } else if (!LabelOrEnvelope()) {
    ReportLayoutDialog dialog(this, *report_, &changed);
    confirmed = dialog.Execute() == IDOK;
  } else if (LabelReportDialog::Fits(*report_)) {
    LabelReportDialog dialog(this, *report_, false, &changed, manager_);
    confirmed = dialog.Execute() == IDOK;
  } else {
    // A label report whose region the dialog cannot take keeps its layout.
    confirmed = true;
  }
  *fontsChanged = changed != 0;
  return confirmed;
}

// A confirmed dialog marks the report changed and lays it out again; a cancelled one still needs a
// new layout if fonts were changed on the way.
void RepEditWnd::CmLayout(owl::Message&) {
  bool fontsChanged = false;
  if (RunLayoutDialog(&fontsChanged)) {
    report_->modified = 1;
    UpdateCaption();
    report_->DropStartupDialog();
    LayoutPage(1);
  } else if (fontsChanged) {
    LayoutPage(1);
  }
}

bool RepEditWnd::EditDataView(int options, const char* fieldName) {
  // Zero options stand for the default flags.
  const uint16_t flags = static_cast<uint16_t>(options ? options : kDataViewDefaultFlags);
  // The dialog works on a copy, so cancelling leaves the report's own view as it was.
  auto copy = std::make_unique<ReportDataView>(report_->GetDataView());
  std::string name = fieldName ? fieldName : "";
  DataViewDialog dialog(this, report_->GetDatabase(), copy.get(), flags, fieldName ? &name : nullptr);
  if (dialog.Execute() != IDOK) return false;
  report_->ReplaceDataView(std::move(copy));
  // The panes show their fields through the view: the old one is gone.
  for (EditWin* pane : editors_) pane->Refresh();
  report_->modified = 1;
  // The samples came from the old view; the next GetSampleText builds them again.
  sampleFields_.reset();
  MsgMgr* messages = Messages();
  ReportDataView& view = report_->GetDataView();
  for (int i = 0; i < report_->GetElementCount(); ++i) {
    ReportElement* element = report_->ElementAt(i);
    // An element whose trigger event is gone or stale is only reported by name. The new view is
    // kept all the same.
    const int event = view.FindEventById(element->def.Trigger());
    if ((event < 0 || view.GetEvent(event)->stale) && messages)
      messages->Notify(IDS_ELEMENT_EVENT_INVALID, element->def.Name().c_str());
  }
  // Stale break events that no element prints on go.
  view.RemoveStaleEvents([this](const ReportViewEvent& event) {
    for (int i = 0; i < report_->GetElementCount(); ++i)
      if (report_->ElementAt(i)->def.Trigger() == event.id) return true;
    return false;
  });
  // For a call that asked to insert a field, the name is the one left by the dialog. It is looked
  // up in the view just put in place, so a field added in the dialog can be found.
  if ((flags & kViewInsertField) && !name.empty() && current_ >= 0 &&
      current_ < static_cast<int>(editors_.size())) {
    const int field = report_->GetDataView().FindField(string(name.c_str()));
    if (field >= 0) editors_[current_]->InsertField(field);
  }
  LayoutPage(1);
  return true;
}

void RepEditWnd::DataViewCommand(int options, const char* fieldName) { EditDataView(options, fieldName); }

int RepEditWnd::RunElementDialog(ReportElement&, ElementDef& def, FilterDef& filter) {
  EditElementDialog dialog(this, def, &filter, *report_, false);
  return dialog.Execute() == IDOK ? 1 : 0;
}

int RepEditWnd::RunRegionDialog(int regionIndex) {
  RegionPlacement* region = report_->RegionAt(regionIndex);
  if (!region) return 0;
  // Edited as a copy and put back on OK, so a cancelled dialog changes nothing in the report.
  ReportRegion def = region->def;
  EditRegionDialog dialog(this, def, *report_, regionIndex, false);
  if (dialog.Execute() != IDOK) return 0;
  region->def = def;
  report_->modified = 1;
  return 1;
}

// One field a view field, named like it, with the values of the first
// record of the view's primary table; built on the first request.
void RepEditWnd::BuildSampleFields() {
  // The list is made before anything can fail. If there is no database or the view does not open,
  // it stays empty, and later requests show the unbound text without trying to open the view again
  // until the data view is edited.
  sampleFields_ = std::make_unique<FieldList>();
  ReportDataView& view = report_->GetDataView();
  Database* database = report_->GetDatabase();
  if (!database) return;
  auto records = std::make_unique<DatabaseView>(database, view.GetPrimaryTable(),
                                                view.GetFieldNames(kViewFieldDatabase), 0);
  const bool opened = records->OpenView(kReadOnlyMode, 0) == 0;
  if (!opened) return;
  // An empty table fails this read; the fields then keep their null state and get placeholders
  // below.
  const bool read = records->Get(btr::kOpGetFirst, nullptr) == 0;
  for (int i = 0; i < view.GetFieldCount(); ++i) {
    const ViewField* source = view.GetViewField(i);
    std::unique_ptr<Field> field = MakeField(source->def, source->name.CStr(), 0);
    if (!field) continue;
    // Null marks a field that has no value yet, which the check after the branches relies on.
    field->SetNull();
    if (source->kind == kViewFieldDatabase) {
      const Field* stored = records->FindField(source->name);
      if (!stored)
        field->SetText(kUnboundFieldText);
      else if (read && !stored->IsNull())
        field->Assign(*stored);
    } else if (source->kind == kViewFieldComputed) {
      report_->ReadProfileDefault(*field, source->expression.CStr());
    }
    // Fields left without a value get something to show in the layout: 0 for the short, long and
    // numeric types, "xxxx" for the others.
    if (field->IsNull()) {
      const int type = field->GetType();
      if (type == kFieldShort || type == kFieldLong || type == kFieldNumeric)
        field->SetLong(0);
      else
        field->SetText("xxxx");
    }
    // release() gives the field up to the list, so it must not be freed here.
    sampleFields_->Add(field.release(), 1, sampleFields_.get());
  }
  records->Close();
}

// Text to show for a field in the editor, built from the sample record. A name the view does not
// know gives the unbound text, and without an element the date format is 0.
std::string RepEditWnd::GetSampleText(const ReportElement* element, const std::string& fieldName) {
  if (!sampleFields_) BuildSampleFields();
  Field* field = sampleFields_->FindByName(string(fieldName.c_str()));
  if (!field) return kUnboundFieldText;
  // Setting the placeholder text need not have ended the null state for every field type.
  if (field->IsNull()) return "xxxx";
  field->SetDateFormat(element ? element->def.ShownDateFormat() : 0);
  // Room for 80 characters and the terminator.
  char text[81] = "";
  field->GetText(text, sizeof text);
  return text;
}

// Bytes left before the stored report reaches the stream limit, found by writing the whole report
// to memory. A negative result means it is over the limit or could not be written.
int RepEditWnd::StoredRoom() {
  MemoryStream out(kReportStreamBuffer);
  if (!WriteWholeReport(*report_, out)) return -1;
  return static_cast<int>(kReportStreamLimit) - static_cast<int>(out.Length());
}

void RepEditWnd::CmDataView(owl::Message&) { EditDataView(0, nullptr); }

void RepEditWnd::CmStartupDialog(owl::Message&) {
  if (!report_->settings.HasStartupDialog()) return;
  report_->RunStartupDialog(this, nullptr, &report_->StartupDesign());
}

void RepEditWnd::CmPrint(owl::Message&) {
  // Without a printer, or with an output of another class, the cast gives null and the command
  // does nothing.
  auto* printer = dynamic_cast<PrinterOutput*>(printer_);
  owl::Application* app = owl::Application::Current();
  if (!printer || !app) return;
  PrinterOutput::PrintReport(*report_, app->MainWindow(), *printer);
}

void RepEditWnd::CmFonts(owl::Message&) {
  if (!EditReportFonts(this, *report_)) return;
  LayoutPage(1);
  report_->modified = 1;
}

void RepEditWnd::CmInsertElement(owl::Message&) {
  // Label and envelope reports are laid out by their style alone.
  if (LabelOrEnvelope()) {
    MessageBeep(MB_OK);
    return;
  }
  // A new element starts as a copy of the current one without its name, so it takes over the
  // formatting; with none current it uses the report's font.
  ElementDef def;
  if (current_ >= 0 && current_ < static_cast<int>(editors_.size())) {
    def = editors_[current_]->Element()->def;
    def.SetName("");
  } else {
    def.SetFont(report_->settings.Font());
    def.SetUseReportFont(1);
  }
  // Set after the copy, or the new element would share the current one's id, from which the pane's
  // control id is made.
  def.SetId(NewElementId());
  FilterDef filter;
  EditElementDialog dialog(this, def, &filter, *report_, true);
  if (dialog.Execute() != IDOK) return;
  // The place after the current element; with none current, -1 + 1 puts it first.
  const int at = InsertElement(current_ + 1, def);
  if (at < 0 || filter.RuleCount() == 0) return;
  // InsertElement takes only the definition, so the filter is set on the element the report now
  // holds.
  editors_[at]->Element()->SetFilter(filter);
  RECT column = HandleRect(at);
  column.left = 0;
  InvalidateRect(Handle(), &column, TRUE);
}

void RepEditWnd::CmElements(owl::Message&) {
  // The editor is passed twice: as the parent window and as the item editor that carries out the
  // dialog's changes.
  ReportElementsDialog dialog(this, *this);
  dialog.Execute();
}

void RepEditWnd::CmRegions(owl::Message&) {
  if (LabelOrEnvelope()) return;
  ReportRegionsDialog dialog(this, *this);
  dialog.Execute();
}

void RepEditWnd::CmDeleteElement(owl::Message&) {
  if (LabelOrEnvelope()) {
    MessageBeep(MB_OK);
    return;
  }
  if (current_ < 0 || current_ >= report_->GetElementCount()) return;
  ReportElement* element = editors_[current_]->Element();
  MsgMgr* messages = Messages();
  // Without a message service the question cannot be asked, and nothing is deleted.
  if (!messages ||
      messages->Ask(IDS_ASK_DELETE_ELEMENT, NameOrUntitled(element->def.Name()).c_str()) != kAnswerYes)
    return;
  DeleteElement(current_);
  report_->modified = 1;
}

void RepEditWnd::CmInsertField(owl::Message&) {
  if (current_ < 0 || current_ >= static_cast<int>(editors_.size())) return;
  EditWin* pane = editors_[current_];
  int field = -1;
  ReportFieldsDialog dialog(this, &report_->GetDataView(), &field, &fieldChoice_);
  // OK without a chosen field leaves `field` at -1 and inserts nothing.
  if (dialog.Execute() != IDOK || field < 0) return;
  pane->InsertField(field);
  report_->modified = 1;
  LayoutPage(1);
}

// Adds the element to the report first, then makes its pane at the place the model gave it, which
// need not be the index asked for. Returns the pane's index, or -1.
int RepEditWnd::InsertElement(int index, const ElementDef& def) {
  // Label and envelope reports keep the elements their style drives.
  ReportModelEditor model(*report_);
  const int at = model.InsertElement(index, def);
  if (at < 0) return -1;
  const int editor = CreateElementEditor(at);
  SelectElement(editor >= 0 ? editors_[editor] : nullptr, true);
  return editor;
}

int RepEditWnd::CreateElementEditor(int index) {
  ReportElement* element = report_->ElementAt(index);
  if (!element) return -1;
  auto* pane = new EditWin(this, this, kEditWinFirstId + element->def.Id(), report_.get(), element);
  // An index past the existing panes appends.
  if (index < 0 || index > static_cast<int>(editors_.size())) index = static_cast<int>(editors_.size());
  // The pane is in the list while its window is being made, so the editor can already find it
  // then; if that fails it is taken out again.
  editors_.insert(editors_.begin() + index, pane);
  owl::Application* app = owl::Application::Current();
  if (!app || !app->MakeWindow(pane)) {
    editors_.erase(editors_.begin() + index);
    return -1;
  }
  report_->modified = 1;
  LayoutPage(1);
  SetFocus(pane->Handle());
  return index;
}

// Makes the panes for elements the report already has. Unlike CreateElementEditor it neither marks
// the report changed nor lays out the page, and it leaves no element current. busy_ is set while
// the windows are made.
void RepEditWnd::CreateElementEditors() {
  busy_ = 1;
  owl::Application* app = owl::Application::Current();
  for (int i = 0; i < report_->GetElementCount(); ++i) {
    auto* pane = new EditWin(this, this, kEditWinFirstId + report_->ElementAt(i)->def.Id(), report_.get(),
                             report_->ElementAt(i));
    if (app && app->MakeWindow(pane)) editors_.push_back(pane);
  }
  current_ = -1;
  busy_ = 0;
}

// Returns 0 when the element was deleted and 1 when the index is out of range or the report's
// style owns its elements.
int RepEditWnd::DeleteElement(int index) {
  // Label and envelope reports keep the elements their style drives.
  if (index < 0 || index >= static_cast<int>(editors_.size()) || IsStyledReport(*report_)) return 1;
  // The pane goes before its element, which it shows.
  EditWin* pane = editors_[index];
  // Taken out of the list before its window goes, because destroying a focused window moves the
  // focus, and the editor may then look through its panes.
  editors_.erase(editors_.begin() + index);
  current_ = -1;
  pane->Destroy();
  delete pane;
  ReportModelEditor model(*report_);
  model.DeleteElement(index);
  if (editors_.empty()) {
    SelectElement(nullptr, true);
    InvalidateRect(Handle(), nullptr, TRUE);
    return 0;
  }
  // The index now names the element that followed. After deleting the last of four, index 3 is
  // clamped to 2, the new last one.
  if (index >= static_cast<int>(editors_.size())) index = static_cast<int>(editors_.size()) - 1;
  LayoutPage(1);
  // The focus may have gone there already when the deleted pane went.
  if (editors_[index]->Element()->IsEnabled()) {
    SetFocus(editors_[index]->Handle());
    SelectElement(editors_[index], false);
  }
  return 0;
}

int RepEditWnd::InsertRegion(int index, const ReportRegion& def) {
  ReportModelEditor model(*report_);
  return model.InsertRegion(index, def);
}

int RepEditWnd::DeleteRegion(int index) {
  ReportModelEditor model(*report_);
  return model.DeleteRegion(index);
}

// Elements, regions and items draw their ids from one series; without a report the result is -1.
int RepEditWnd::NewElementId() { return report_ ? report_->NewId() : -1; }
int RepEditWnd::NewRegionId() { return NewElementId(); }
int RepEditWnd::NewItemId() { return NewElementId(); }

// The fixed part of a _REPORTS record as the editor fills it:
//   REPID    the report's id
//   REPDESC  the report's name
//   REPTYPE  the report's kind
void RepEditWnd::SeekReportRecord(BtrieveTable& reports, Report& report) {
  // Clearing first keeps values of an earlier record out of the search. Only the key is filled in;
  // the read itself is the caller's.
  reports.ClearRecord();
  if (Field* id = reports.FindField(string("REPID"))) id->SetText(report.settings.Id().c_str());
}

// Fills the record's fields and the stream but writes nothing to the table, which is left to the
// caller. Returns 1 for a new report, 2 for one already stored and -1 when the stream could not be
// built; the stream is then empty.
int RepEditWnd::StoreReport(BtrieveTable& reports, Report& report, std::vector<uint8_t>& stream) {
  if (Field* id = reports.FindField(string("REPID"))) id->SetText(report.settings.Id().c_str());
  if (Field* name = reports.FindField(string("REPDESC"))) name->SetText(report.settings.Name().c_str());
  if (Field* type = reports.FindField(string("REPTYPE"))) type->SetLong(report.settings.Kind());
  stream.clear();
  MemoryStream out(kReportStreamBuffer);
  if (!WriteWholeReport(report, out)) return -1;
  stream.assign(out.Data(), out.Data() + out.Length());
  return report.isNew ? 1 : 2;
}

// To be called once the record is stored: CanClose then has no changes to ask about, and the next
// StoreReport gives 2 instead of 1.
void RepEditWnd::MarkSaved(Report& report) {
  report.modified = 0;
  report.isNew = 0;
}

int RepEditWnd::SaveReport() {
  if (!report_ || !manager_) return 0;
  return manager_->SaveReport(*this, *report_);
}

// Writes the report as a template to `chosen`, or to a path asked for when that is empty. Returns
// 1 when written and 0 when cancelled or failed.
int RepEditWnd::SaveReportToFile(const std::string& chosen) {
  if (!report_) return 0;
  std::string path = chosen;
  if (path.empty()) {
    DiskFile file(Handle());
    if (file.SaveAsDialog(kTemplateFilter, 1, "rpt", false, 0) != 0) return 0;
    path = file.Path();
  }
  MsgMgr* messages = Messages();
  MemoryStream out(kReportStreamBuffer);
  // A report that no reader can take back is not written at all.
  if (!WriteWholeReport(*report_, out) || out.Length() > kReportStreamBuffer) {
    if (messages) messages->Notify(IDS_REPORT_NOT_WRITTEN);
    return 0;
  }
  // Written beside the file first, so a failed write never leaves half a
  // template in its place.
  const std::string host = HostPath(path.c_str());
  // The same folder as the target, so the rename does not have to cross volumes.
  const std::string scratch = host + ".$$$";
  bool written = false;
  {
    std::ofstream file(scratch, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.Data()), static_cast<std::streamsize>(out.Length()));
    // Closed before the check, so errors from flushing the last bytes count as well; a file that
    // did not open also fails it.
    file.close();
    written = file.good();
  }
  if (!written || std::rename(scratch.c_str(), host.c_str()) != 0) {
    std::remove(scratch.c_str());
    if (messages) messages->Notify(IDS_DESIGN_FILE_NOT_WRITTEN, path.c_str());
    return 0;
  }
  // The report keeps its modified mark, as a template is a copy and not a save into _REPORTS.
  return 1;
}

// Returns false to keep the window open.
bool RepEditWnd::CanClose() {
  if (previewing_ && preview_ && preview_->RunState() == kRunStateProcessing) {
    // Stopping takes effect while messages are pumped, so the loop runs until the state changes.
    // It tests preview_ on every turn because pumping may clear it.
    preview_->StopReport();
    while (preview_ && preview_->RunState() == kRunStateProcessing) preview_->Pump();
  } else if (report_ && report_->modified) {
    MsgMgr* messages = Messages();
    // Without a message service the answer counts as No.
    const int answer = messages ? messages->NotifyStyle(IDS_REPORT_ASK_SAVE, MB_ICONQUESTION | MB_YESNOCANCEL,
                                                        NameOrUntitled(report_->settings.Name()).c_str())
                                : IDNO;
    if (answer == IDCANCEL) return false;
    // This editor saves, whichever window is active; a refused or failed
    // save keeps the window open with its changes.
    if (answer == IDYES && (SaveReport() != 1 || report_->modified)) return false;
  }
  if (preview_) {
    FMReportWindow* preview = preview_;
    // Cleared before Destroy, so code that runs during the destruction finds no preview.
    preview_ = nullptr;
    previewing_ = 0;
    preview->Destroy();
  }
  return true;
}
