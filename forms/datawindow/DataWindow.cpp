/*
 * Carries what windows showing records have in common: creation from options, commands, colours,
 * the attached report, links, saving the design and closing. Commands enter through DefCommandProc
 * and go to the record methods of derived classes or to services reached through FormsHost.
 * Closing runs through CanClose, which puts its questions by way of WindowCloseSteps; WM_DESTROY
 * then drops the links and notes the recent form, and the destructor releases the brushes and the
 * shared menu. The flags for a changed record and a changed design, together with def_, are the
 * state these paths share.
 */
#include "forms/datawindow/DataWindow.h"

#include <algorithm>
#include <cstring>

#include <windows.h>

#include "db/views/DataView.h"
#include "db/Database.h"
#include "db/views/DatabaseView.h"
#include "db/filters/Filter.h"
#include "db/tables/KeyedTable.h"
#include "forms/datawindow/CloseTest.h"
#include "forms/datawindow/DataWindowHost.h"
#include "designs/DesignBody.h"
#include "forms/datawindow/DesignSave.h"
#include "forms/controls/FormControl.h"
#include "forms/links/FormLinksDialog.h"
#include "designs/FormsEntry.h"
#include "forms/links/LinkRules.h"
#include "forms/records/RecordStatus.h"
#include "designs/StoredDesign.h"
#include "platform/dblib/DbLibrary.h"
#include "platform/owl/Application.h"
#include "reports/run/AttachedReport.h"
#include "reports/windows/AttachedReportDialog.h"
#include "reports/model/ReportManager.h"
#include "resources/ResourceIds.h"
#include "services/fonts/AppFont.h"
#include "services/AppServices.h"
#include "services/files/DiskFile.h"
#include "services/files/HostPath.h"
#include "services/messages/MessageBoxes.h"
#include "services/messages/MsgMgr.h"
#include "services/settings/RecentList.h"
#include "services/settings/SettingsStore.h"
#include "services/windows/TvMDIChild.h"

namespace {

constexpr int kRecentFormsLimit = 6;

// The menu is loaded when Acquire answers true and destroyed when Release does, so a window must
// give back its count exactly once.
SharedMenuCount& MenuCount() {
  static SharedMenuCount count;
  return count;
}

HMENU& SharedMenu() {
  static HMENU menu = nullptr;
  return menu;
}

// Null while there are no services, so code that asks or notifies tests it first.
MsgMgr* Messages() { return Services() ? Services()->Messages() : nullptr; }

// The close test's questions and work for one data window.
class WindowCloseSteps : public CloseSteps {
 public:
  explicit WindowCloseSteps(DataWindow& window) : window_(window) {}

  bool IsPrintingRecord() override { return window_.Attached().IsPrinting(); }
  bool AskAbortPrint() override { return false; }
  void AbortPrint() override {}
  bool HasOpenReport() override { return window_.Attached().IsOpen(); }
  void CloseReport() override { window_.CloseReport(); }
  int QuerySaveRecord() override { return window_.QuerySaveRecord(); }
  int AskSaveDesign() override {
    MsgMgr* messages = Messages();
    // With no message service nobody can be asked, so the window closes without storing its
    // design.
    if (!messages) return kAnswerNo;
    return messages->NotifyStyle(IDS_FORM_ASK_SAVE_DESIGN, MB_ICONQUESTION | MB_YESNOCANCEL,
                                 window_.Def().description.c_str());
  }
  bool SaveOwnDesign() override {
    DataWindowHost* host = FormsHost();
    // Only an answer of exactly 1 counts as stored; any other answer, or no host, keeps the window
    // open.
    return host && host->SaveForm(window_) == 1;
  }

 private:
  DataWindow& window_;
};

}  // namespace

HMENU SharedDataMenu() { return SharedMenu(); }

void ApplyMenuItems(HMENU menu, const std::vector<MenuItemState>& items) {
  for (const MenuItemState& item : items) {
    UINT command = static_cast<UINT>(item.command);
    // MF_BYCOMMAND also finds items in submenus, so the caller need not know where a command sits.
    EnableMenuItem(menu, command, MF_BYCOMMAND | (item.enabled ? MF_ENABLED : MF_GRAYED));
    CheckMenuItem(menu, command, MF_BYCOMMAND | (item.checked ? MF_CHECKED : MF_UNCHECKED));
  }
}

bool DataWindow::HostIsActiveChild() const {
  if (!host_ || !host_->Handle()) return false;
  // The parent of an MDI child is the MDI client, which answers WM_MDIGETACTIVE with the handle of
  // its active child.
  HWND client = GetParent(host_->Handle());
  return client && reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0)) == host_->Handle();
}

DataWindow::DataWindow(owl::Window* parent, Database* database, const CreateInfo& info, int kind)
    : DesktopObjectWindow(parent, info.caption.c_str(), DesktopKindOf(info.options, kind)),
      host_(info.host),
      owner_(info.owner),
      desktopHost_(info.desktopHost),
      database_(database),
      view_(info.sharedView),
      attached_(std::make_unique<AttachedReport>()) {
  def_.options = info.options;
  def_.ownedPopup = IsOwnedPopup(info.options) ? 1 : 0;
  if (!info.caption.empty()) def_.description = info.caption;
  titleFont_ = std::make_unique<AppFont>();
  dataFont_ = std::make_unique<AppFont>();
  Init(info);
}

void DataWindow::Init(const CreateInfo& info) {
  if (UsesSharedMenu(info.options)) {
    // Records that this window holds a count on the menu, so that ReleaseSharedMenu gives back
    // only what was taken here.
    sharesMenu_ = true;
    if (MenuCount().Acquire() && owl::Application::Current())
      SharedMenu() = LoadMenuA(owl::Application::Current()->Instance(), MAKEINTRESOURCEA(IDM_DATA_WINDOW));
  }
  filterGroup_ = -1;
  nextControlId_ = 6000;
  embedded_ = (info.options & kOptEmbedded) != 0;
  // A popup gets its own caption, system menu and dialog frame; any other window starts as a bare
  // child without a caption.
  if (info.options & kOptPopup) {
    attr.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    attr.exStyle |= WS_EX_DLGMODALFRAME;
  } else {
    attr.style = WS_CHILD;
  }
  attr.style |= WS_VISIBLE;
  def_.windowStyle = attr.style;
}

void DataWindow::ReleaseSharedMenu() {
  if (!sharesMenu_) return;
  // Cleared before the count is given back, so a second call does nothing.
  sharesMenu_ = false;
  if (MenuCount().Release() && SharedMenu()) {
    DestroyMenu(SharedMenu());
    // SharedDataMenu must answer null once the menu is destroyed, as the handle is no longer
    // valid.
    SharedMenu() = nullptr;
  }
}

DataWindow::~DataWindow() {
  // After WMDestroy there is normally nothing left to drop; this covers a window that goes without
  // that message. No child re-reads at this stage.
  DropLinks(false);
  ReleaseSharedMenu();
  for (HBRUSH brush : {formBrush_, dataBrush_, dataNearBrush_})
    if (brush) DeleteObject(brush);
  // The controls are child windows and go with the window; the view they
  // are bound to goes after them.
  controls_.clear();
}

const owl::MessageMap& DataWindow::ClassMap() {
  static const owl::MessageMap map(&DesktopObjectWindow::ClassMap(),
                                   {
                                       owl::OnMessage(WM_DESTROY, &DataWindow::WMDestroy),
                                       owl::OnMessage(WM_RBUTTONDOWN, &DataWindow::WMRButtonDown),
                                   });
  return map;
}

void DataWindow::SetDataView(std::unique_ptr<DataView> view) { dataView_ = std::move(view); }

HWND DataWindow::FrameHandle() const {
  owl::Application* app = owl::Application::Current();
  owl::Window* frame = app ? app->MainWindow() : nullptr;
  return frame ? frame->Handle() : nullptr;
}

FormControl* DataWindow::FindControlByHandle(HWND window) const {
  for (FormControl* control : controls_)
    if (control->Handle() == window) return control;
  return nullptr;
}

FormControl* DataWindow::FindControlById(int id) const {
  for (FormControl* control : controls_)
    if (control->ControlId() == id) return control;
  return nullptr;
}

int DataWindow::WriteDesign(FormsEntry& entry, std::vector<uint8_t>& bytes) {
  bytes.clear();
  const DesignBody* body = CurrentDesign();
  if (!body) return -1;
  entry = EntryOf(*body);
  std::string id = database_ ? database_->GetId() : std::string();
  // By now the entry is already filled, even if the encoding fails, so callers must go by the
  // result and not by the entry.
  if (EncodeDesign(*body, id.c_str(), Messages(), bytes) != 0 || bytes.empty()) return -1;
  return newDesign_ ? 1 : 2;
}

// A window with no design to store returns before the dialog appears. The change flags are left
// alone, so writing a template file does not count as saving the form itself.
void DataWindow::SaveToFile() {
  const DesignBody* body = CurrentDesign();
  if (!body) return;
  DiskFile file(Handle());
  if (file.SaveAsDialog("Form Templates (*.frm)|*.frm|", 1, "frm", false, OF_CREATE) != 0) return;
  std::string id = database_ ? database_->GetId() : std::string();
  SaveDesignToFile(HostPath(file.Path().c_str()).c_str(), *body, id.c_str(), Messages());
}

// Afterwards WriteDesign reports an update (2) instead of an insert (1), and the close test asks
// about the design only while design mode is on or after a new change.
void DataWindow::ClearChanged() {
  newDesign_ = false;
  designChanged_ = false;
}

void DataWindow::CopyIdTo(KeyedTable& forms) const {
  uint8_t* key = forms.GetKeyBuffer();
  // Zeroing first pads a short id: "F1" becomes two characters and six zero bytes. An id of 8 or
  // more bytes fills the key with no terminator.
  std::memset(key, 0, 8);
  std::memcpy(key, def_.id.c_str(), std::min<size_t>(def_.id.size(), 8));
}

int32_t DataWindow::GetCurrentPosition() const {
  if (!view_) return -1;
  int32_t position = -1;
  // Any status other than 0 becomes -1, the same as having no view, so callers need only test for
  // a negative value.
  return view_->GetPosition(&position) == 0 ? position : -1;
}

void DataWindow::SetDesignMode(bool on) {
  designMode_ = on;
  if (view_ && !embedded_ && !def_.ownedPopup && !TestOptions(kOptOwned)) ShowStatus(IDS_STATUS_OK);
}

void DataWindow::ShowStatus(int textId) {
  if (TestOptions(kOptTopLevel)) ShowStatusText(true, textId);
}

void DataWindow::SetOptions(uint16_t bits, bool on) {
  if (on)
    def_.options |= bits;
  else
    def_.options &= static_cast<uint16_t>(~bits);
}

// Cancel answers 0 and leaves the record changed; No abandons the change and Yes stores it, and
// the result of that command becomes the answer. When the confirm setting is off, or there is
// nothing to ask with, the record is updated without a question.
int DataWindow::QuerySaveRecord() {
  if (!recordChanged_) return 1;
  SettingsStore* settings = Services() ? Services()->Settings() : nullptr;
  MsgMgr* messages = Messages();
  if (settings && messages && settings->GetInt(kConfirmUpdateRecord)) {
    int answer = messages->NotifyStyle(IDS_ASK_SAVE_RECORD, MB_ICONQUESTION | MB_YESNOCANCEL);
    if (answer == kAnswerCancel) return 0;
    if (answer == kAnswerNo) return DoRecordCommand(CM_CANCEL_RECORD, 0);
  }
  return DoRecordCommand(CM_UPDATE_RECORD, 0);
}

int DataWindow::ReportStatus(int status, int operation) {
  RecordStatusReport report = ReportForStatus(status, operation);
  if (report.beep) MessageBeep(0);
  // ShowStatus drops the text for a window that is not top level, but the beep and the detailed
  // message are not held back.
  ShowStatus(report.textId);
  if (report.detailed) {
    DataWindowHost* host = FormsHost();
    ShowDbStatus(host ? host->DbLibrary() : nullptr, Handle(), status, operation);
  }
  return 0;
}

// Colours the design does not set follow the system colours, so their brushes are made anew at
// each call. A colour the design sets keeps its brush until `force`, so a caller that changes such
// a colour must force.
void DataWindow::CreateBrushes(bool force) {
  if (!def_.formColorSet || !formBrush_ || force) {
    if (!def_.formColorSet) def_.formColor = GetSysColor(COLOR_WINDOW);
    if (formBrush_) DeleteObject(formBrush_);
    formBrush_ = CreateSolidBrush(def_.formColor);
  }
  if (!def_.dataBackColorSet || !dataBrush_ || force) {
    if (!def_.dataBackColorSet) def_.dataBackColor = GetSysColor(COLOR_WINDOW);
    if (dataBrush_) DeleteObject(dataBrush_);
    dataBrush_ = CreateSolidBrush(def_.dataBackColor);
    if (dataNearBrush_) DeleteObject(dataNearBrush_);
    dataNearBrush_ = nullptr;
    HDC dc = GetDC(Handle());
    // A display with few colours may not show the data colour exactly. Only then is a brush of the
    // nearest colour kept; a null dataNearBrush_ means that the two are the same.
    COLORREF nearest = GetNearestColor(dc, def_.dataBackColor);
    ReleaseDC(Handle(), dc);
    if (nearest != def_.dataBackColor) dataNearBrush_ = CreateSolidBrush(nearest);
  }
  if (!def_.titleColorSet || force)
    titleFont_->SetColor(def_.titleColorSet ? def_.titleFont.color : AppFont::DefaultTextColor(),
                         def_.titleColorSet != 0);
  if (!def_.dataColorSet || force)
    dataFont_->SetColor(def_.dataColorSet ? def_.dataFont.color : AppFont::DefaultTextColor(),
                        def_.dataColorSet != 0);
}

void DataWindow::PrintRecord(int textId) {
  MsgMgr* messages = Messages();
  if (attached_->IsPrinting()) {
    if (messages) messages->Notify(IDS_PRINTING_RECORD);
    return;
  }
  // The report reads the record by its root table position: the form's own
  // position may be one in its sort order.
  int32_t position = -1;
  Table* root = view_ ? view_->GetPrimaryTable() : nullptr;
  // The order matters: without a current record no question is asked, and the root position is
  // read only after QuerySaveRecord, so that it belongs to the record as it stands after saving or
  // abandoning the change.
  if (GetCurrentPosition() < 0 || !root || !QuerySaveRecord() || def_.reportId.empty() ||
      root->GetPosition(&position) != 0)
    return;
  DataWindowHost* host = FormsHost();
  ReportManager* reports = host ? host->Reports() : nullptr;
  if (!reports) {
    if (messages) messages->Notify(IDS_ATTACHED_REPORT_NOT_LOADED);
    return;
  }
  AttachedReport::Job job;
  job.reportId = def_.reportId;
  job.options = def_.reportOptions;
  job.rootTableId = dataView_ ? dataView_->GetPrimaryTable().CStr() : std::string();
  job.position = position;
  job.parent = this;
  job.output = reports->Printer();
  // The attached report calls back with a report id when it needs the report itself, so it does
  // not have to know the manager.
  const int answer = attached_->PrintRecord(
      [reports](const std::string& id) {
        return reports->SelectReport(kReportActionPrint, kSelectNoRecent, id.c_str(), nullptr);
      },
      job);
  // These three answers serve as message ids too, which is why they go straight to Notify.
  if (answer == kAttachedNotLoaded || answer == kAttachedOtherTable || answer == kAttachedNotOpened) {
    if (messages) messages->Notify(answer);
    return;
  }
  // With a textId of 0 the remaining outcomes, good or bad, give neither beep nor status text.
  if (!textId) return;
  if (answer != 0) MessageBeep(MB_ICONEXCLAMATION);
  ShowStatus(answer == 0 ? textId : IDS_STATUS_NOT_PRINTED);
}

void DataWindow::NewPage() {
  if (attached_->IsPrinting()) {
    if (MsgMgr* messages = Messages()) messages->Notify(IDS_PRINTING_RECORD);
    return;
  }
  attached_->NewPage();
}

void DataWindow::CloseReport() { attached_->Close(); }

void DataWindow::AttachReport(int command) {
  MsgMgr* messages = Messages();
  if (attached_->IsPrinting()) {
    if (messages) messages->Notify(IDS_PRINTING_RECORD);
    return;
  }
  DataWindowHost* host = FormsHost();
  ReportManager* reports = host ? host->Reports() : nullptr;
  if (command == CM_ATTACH_REPORT) {
    // The dialog works on this copy, so leaving it by Cancel or without a change keeps def_ as it
    // was.
    AttachedReportRecord record;
    record.reportId = def_.reportId;
    record.rootTableId = dataView_ ? dataView_->GetPrimaryTable().CStr() : std::string();
    record.printFlags = def_.reportOptions;
    AttachedReportDialog dialog(this, record, reports);
    if (dialog.Execute() != IDOK || !record.changed) return;
    // An output still open belongs to the old report, so it is closed before the id is replaced.
    if (record.reportId != def_.reportId) CloseReport();
    def_.reportId = record.reportId;
    def_.reportOptions = record.printFlags;
    // The choice is part of the design: it is kept when the form is saved.
    designChanged_ = true;
    return;
  }
  if (command != CM_DESIGN_ATTACHED_REPORT || !reports || def_.reportId.empty()) return;
  if (attached_->IsOpen()) {
    // Without a message service this counts as No, and the open report stays as it is.
    if (!messages || messages->Ask(IDS_ASK_CLOSE_ATTACHED_REPORT) != kAnswerYes) return;
    CloseReport();
  }
  reports->DoCommand(CM_DESIGN_REPORT, def_.reportId.c_str());
}

int DataWindow::AddFilterRules(const FilterDef&, DatabaseView*, bool, bool, int) { return -1; }

int DataWindow::RemoveFilterRules(int, bool) { return -1; }

void DataWindow::SelectionChanged(int) {}

// A parent of some other class becomes null, which the rest of the code reads as having no link
// parent.
void DataWindow::SetLinkParent(LinkedWindow* parent) { linkParent_ = dynamic_cast<DataWindow*>(parent); }

int DataWindow::AddLink(DataWindow* child, const FilterDef& filter) {
  return links_.AddLink(child, filter, view_);
}

void DataWindow::RemoveLink(int index, bool reread, bool remove) { links_.RemoveLink(index, reread, remove); }

void DataWindow::RemoveLinkTo(DataWindow* child, bool reread, bool remove) {
  links_.RemoveLinkTo(child, reread, remove);
}

void DataWindow::OpenLinks(DataWindow* child) { links_.OpenLinks(child, view_); }

void DataWindow::CloseLinks(DataWindow* child) { links_.CloseLinks(child); }

void DataWindow::RefreshLinks() { links_.RefreshLinks(); }

int DataWindow::GetLinkHandle() const {
  if (!linkParent_ || !view_ || !view_->GetPrimaryTable() || !view_->GetFilter()) return -1;
  // The link entries live with the parent; the child has only the pointer back, so it asks the
  // parent for its group.
  return linkParent_->links_.GroupOf(this);
}

void DataWindow::SetLinkFilter(DataWindow* child, const FilterDef& filter) {
  // Only an embedded link marks the design as changed; new rules for a desktop child do not bring
  // up the save question.
  for (const FormLink& link : links_.Entries())
    if (link.child == child && link.kind == kLinkEmbedded) designChanged_ = true;
  links_.SetLinkFilter(child, filter, view_);
}

const FilterDef* DataWindow::GetLinkFilter(const DataWindow* child) const {
  return links_.GetLinkFilter(child);
}

// The leading :: reaches the free function of the same name; without it the method would hide that
// function. The next two methods do the same.
void DataWindow::CopyFieldValues(int group) { ::CopyFieldValues(view_, group); }

int DataWindow::FindFilterRule(const char* fieldId, CompiledRule* out, int group) const {
  return ::FindFilterRule(view_, fieldId, out, group);
}

int DataWindow::GetKeyText(char* buffer, int size, int group) const {
  return ::GetKeyText(view_, buffer, size, group);
}

int DataWindow::RunDiagnostics(int level) {
  DataWindowHost* host = FormsHost();
  // Without a host the result of the last run stands.
  if (host) diagnosticsResult_ = host->RunDiagnostics(*this, level);
  return diagnosticsResult_;
}

void DataWindow::Filter() {
  DataWindowHost* host = FormsHost();
  if (!host || !view_ || !dataView_) return;
  FilterDef rules;
  // The dialog starts from the rules now in force. With filterGroup_ 2 it shows those of group 2,
  // and AddFilterRules is then told to replace group 2; with -1 it starts empty and a new group is
  // added.
  if (filterGroup_ >= 0) {
    // Inside this class plain Filter means the method, so the type needs the :: prefix.
    if (::Filter* filter = view_->GetFilter()) filter->GetFilterDef(&rules, filterGroup_);
  }
  if (!host->EditFilterRules(this, database_, dataView_.get(), rules, def_.description.c_str())) return;
  filterGroup_ = AddFilterRules(rules, nullptr, true, filterGroup_ >= 0, filterGroup_);
}

bool DataWindow::CanClose() {
  CloseState state;
  state.designMode = designMode_;
  state.designChanged = designChanged_;
  state.ownedPopup = def_.ownedPopup != 0;
  state.owned = TestOptions(kOptOwned) != 0;
  WindowCloseSteps steps(*this);
  // The base class is asked only after the close test agrees. By then a report may be closed and
  // the record saved, and that stays done even if the base refuses.
  return CanCloseDataWindow(state, steps) && DesktopObjectWindow::CanClose();
}

void DataWindow::DropLinks(bool reread) {
  // Removing an entry shortens the list, so entry 0 is fetched anew each round, and its kind is
  // read before the call takes it away. The loop relies on `remove` being true.
  while (links_.Count() > 0) {
    const FormLink& link = links_.Entries()[0];
    links_.RemoveLink(0, reread && link.kind == kLinkDesktop, true);
  }
  // A child that goes takes its entry along: the parent keeps no pointer
  // to a window that is gone.
  if (linkParent_) linkParent_->RemoveLinkTo(this, false, true);
}

void DataWindow::SuspendLinks() {
  CloseLinks(nullptr);
  if (linkParent_) linkParent_->CloseLinks(this);
}

// The reverse order of SuspendLinks: the parent's restriction comes back first, since the
// children's rules take their values from this window's record.
void DataWindow::ResumeLinks() {
  if (linkParent_) linkParent_->OpenLinks(this);
  OpenLinks(nullptr);
}

int DataWindow::AddRuleGroup(const FilterDef& rules, DatabaseView* parentView, bool replace, int oldGroup) {
  // The old group goes even when the new rules are empty: replacing group 2 with no rules removes
  // it and answers -1, which leaves the window without a group.
  if (replace && oldGroup >= 0) view_->RemoveFilter(oldGroup);
  if (rules.rules.empty()) return -1;
  return parentView ? view_->AddFilterFromTable(&rules, parentView) : view_->AddFilter(&rules, nullptr);
}

void DataWindow::WMDestroy(owl::Message& msg) {
  // Desktop children re-read here, so that they stop showing records restricted by a window that
  // is going.
  DropLinks(true);
  RememberRecent();
  owl::Window::WMDestroy(msg);
}

void DataWindow::WMRButtonDown(owl::Message& msg) {
  msg.result = 0;
  // An owned window shows no context menu while it runs, unless it is an
  // embedded list.
  if (!designMode_ && TestOptions(kOptOwned) && !embedded_) return;
  SetFocus(Handle());
  // The halves of lParam are signed 16-bit values: 0xFFFE is -2, not 65534.
  ShowPopupMenu(POINT{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))});
}

void DataWindow::RememberRecent() {
  if (remembered_) return;
  // Set before the conditions are tested, so a window gets one attempt, whether or not it joins
  // the list.
  remembered_ = true;
  DataWindowHost* host = FormsHost();
  if (host && host->FormsIni() && JoinsRecentForms(def_.options, database_ != nullptr, newDesign_)) {
    RecentList recent(*host->FormsIni(), kRecentFormsLimit, database_->GetId().c_str(), "Forms", ';');
    recent.Add(def_.id.c_str(), def_.description.c_str(), false);
  }
}

// A case that returns has dealt with the command; one that breaks passes it on to the base class.
// Embedded windows take the second way for record commands and design mode.
void DataWindow::DefCommandProc(owl::Message& msg) {
  int id = msg.CommandId();
  switch (id) {
    case IDOK:
    case IDCANCEL:
    case CM_SEARCH_RECORD:
    case CM_NEXT_RECORD:
    case CM_PREVIOUS_RECORD:
    case CM_FIRST_RECORD:
    case CM_LAST_RECORD:
    case CM_NEW_RECORD:
    case CM_UPDATE_RECORD:
    case CM_DELETE_RECORD:
    case CM_CANCEL_RECORD:
    case CM_LOOKUP:
      if (!embedded_) {
        DoRecordCommand(id, 0);
        return;
      }
      break;
    case CM_SAVE:
    case CM_SAVE_TO_FILE:
      // In a window that is owned or not top level both save commands end here with no effect and
      // do not reach the base class.
      if (TestOptions(kOptTopLevel) && !TestOptions(kOptOwned)) {
        if (id == CM_SAVE) {
          if (DataWindowHost* host = FormsHost()) host->SaveForm(*this);
        } else {
          SaveToFile();
        }
      }
      return;
    case CM_FILTER:
      Filter();
      return;
    case CM_FORM_LINKS:
      FormLinksDialog(this, database_, *this).Execute();
      return;
    case CM_POPUP_MENU:
      ShowPopupMenu(POINT{0, 0});
      return;
    case CM_PRINT_RECORD:
      PrintRecord(IDS_STATUS_RECORD_PRINTED);
      return;
    case CM_RUN_DIAGNOSTICS:
      RunDiagnostics(0);
      return;
    case CM_DESIGN_MODE:
      if (!embedded_) {
        SetDesignMode(!designMode_);
        return;
      }
      break;
    case CM_NEW_PAGE:
      NewPage();
      return;
    case CM_CLOSE_REPORT:
      CloseReport();
      return;
    case CM_ATTACH_REPORT:
    case CM_DESIGN_ATTACHED_REPORT:
      AttachReport(id);
      return;
    default:
      break;
  }
  DesktopObjectWindow::DefCommandProc(msg);
}

void DataWindow::DefWndProc(owl::Message& msg) {
  // Notices about child controls being created, destroyed or clicked stop here and do not reach
  // the base class.
  if (msg.message == WM_PARENTNOTIFY) {
    msg.result = 0;
    return;
  }
  DesktopObjectWindow::DefWndProc(msg);
}

void DataWindow::StoreWindowPlacement(bool own, bool atOrigin) {
  HWND moved = own || !host_ || !host_->Handle() ? Handle() : host_->Handle();
  WINDOWPLACEMENT placement = {};
  // Windows requires the length to be filled in before the call.
  placement.length = sizeof placement;
  if (!moved || !GetWindowPlacement(moved, &placement)) return;
  // This is the restored rectangle even while the window is minimised or maximised. Left 40 and
  // right 440 give x 40 and width 400; with `atOrigin` x is 0 and the width is still 400.
  const RECT& r = placement.rcNormalPosition;
  def_.placement.x = static_cast<int16_t>(atOrigin ? 0 : r.left);
  def_.placement.y = static_cast<int16_t>(atOrigin ? 0 : r.top);
  def_.placement.width = static_cast<int16_t>(r.right - r.left);
  def_.placement.height = static_cast<int16_t>(r.bottom - r.top);
}
