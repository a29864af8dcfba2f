#include "forms/startup/ReportStartupDialog.h"

#include <algorithm>
#include <utility>

#include "controls/toolstrip/ControlPad.h"
#include "db/Database.h"
#include "db/dictionary/DataDictionary.h"
#include "db/fields/Field.h"
#include "db/fields/FieldList.h"
#include "db/fields/MakeField.h"
#include "db/views/BufferView.h"
#include "db/views/DataView.h"
#include "db/views/ViewField.h"
#include "db/views/ViewLink.h"
#include "designs/DesignStatus.h"
#include "designs/FormDesign.h"
#include "forms/controls/FormControl.h"
#include "forms/datawindow/DataWindowHost.h"
#include "forms/records/ValidValues.h"
#include "platform/ctl3d/Ctl3d.h"
#include "platform/owl/Application.h"
#include "reports/model/ReportDataView.h"
#include "reports/output/PrintOffsets.h"
#include "reports/output/PrinterOptionList.h"
#include "reports/output/PrinterSettings.h"
#include "reports/output/PrinterSpec.h"
#include "reports/output/ReportOutput.h"
#include "reports/windows/PrintOffsetsDialog.h"
#include "reports/windows/PrinterOptionComboBox.h"
#include "reports/windows/PrinterOptionsDialog.h"
#include "reports/windows/ReportStartupDialog.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/dialogs/DialogResource.h"
#include "services/fonts/AppFont.h"
#include "services/help/HelpManager.h"
#include "services/help/HelpMessages.h"
#include "services/messages/MsgMgr.h"

namespace {

constexpr int kStripHeight = 21;
constexpr int32_t kBufferRecord = 1;
constexpr int kLookupImage = 9;
constexpr int kLookupGroup = 2;
constexpr uint32_t kStripGroupFlags = 0x3000;
constexpr int kRunHelpContext = 5500;
constexpr int kDesignHelpContext = 30;
// The edition whose start-up dialogs offer no help.
constexpr char kEditionName[] = "Quoventa";
// The window without its template.
constexpr int kPlainWidth = 405;
constexpr int kPlainHeight = 334;
// The Data View dialog over the dialog's view: its table fixed, no sort,
// filter or field edits, the fields kept as listed.
constexpr uint16_t kStartupViewOptions = 0x1059;

const int kPrintChoices[] = {IDC_STARTUP_PAPER, IDC_STARTUP_PORTRAIT, IDC_STARTUP_LANDSCAPE,
                             IDC_STARTUP_APPLY_PRINT, IDC_STARTUP_APPLY_PRINT2};

MsgMgr* Messages() { return Services() ? Services()->Messages() : nullptr; }

std::function<void(ReportStartupDialog&)>& ShownSeam() {
  static std::function<void(ReportStartupDialog&)> seam;
  return seam;
}

// Posted to the dialog for the test seam once its modal loop runs.
constexpr UINT kMsgStartupSeam = WM_APP + 0x123;

HINSTANCE Module() {
  owl::Application* app = owl::Application::Current();
  return app && app->Instance() ? app->Instance() : GetModuleHandleA(nullptr);
}

HWND MainWindowHandle() {
  owl::Application* app = owl::Application::Current();
  return app && app->MainWindow() ? app->MainWindow()->Handle() : nullptr;
}

}  // namespace

// The dialog's view: its data view over "BUFFERTL" with a copy of each
// prompt field's definition, the Fields the view shows (the report's run
// fields in a run, Fields of their own in design mode) and the view.
struct StartupFields {
  std::unique_ptr<DataView> dataView;
  std::vector<std::unique_ptr<Field>> owned;
  FieldList list;
  std::unique_ptr<BufferView> view;
};

namespace {

// FillFields: a data view over "BUFFERTL" with a copy of every value and
// computed field of the report's view, and the stored links.
std::unique_ptr<DataView> StartupDataView(Report& report, const std::vector<ViewLink>& links) {
  auto dataView = std::make_unique<DataView>(report.GetDatabase());
  dataView->Reset(kDataViewPlain, string(kStartupTable), string(""), string(""));
  for (const ViewLink& link : links) dataView->AddLink(std::make_unique<ViewLink>(link));
  const ReportDataView& source = report.GetDataView();
  for (int i = 0; i < source.GetFieldCount(); ++i) {
    const ViewField* field = source.GetViewField(i);
    if (field->kind != kViewFieldValue && field->kind != kViewFieldComputed) continue;
    const int at = dataView->AddField(field->name, field->kind);
    if (ViewField* copy = dataView->GetViewField(at)) copy->def = field->def;
  }
  return dataView;
}

// OpenView: the view over the data view, every prompt bound to the report's
// run field of its name, or to a Field of its own in design mode.
std::unique_ptr<StartupFields> OpenStartupFields(Report& report, bool designMode,
                                                 std::unique_ptr<DataView> dataView) {
  auto fields = std::make_unique<StartupFields>();
  fields->dataView = std::move(dataView);
  for (int i = 0; i < fields->dataView->GetFieldCount();) {
    const ViewField* field = fields->dataView->GetViewField(i);
    if (field->kind != kViewFieldValue && field->kind != kViewFieldComputed) {
      ++i;
      continue;
    }
    Field* value = nullptr;
    if (designMode) {
      fields->owned.push_back(MakeField(field->def, field->name.CStr(), 1));
      value = fields->owned.back().get();
      if (value) value->SetNull();
    } else {
      value = report.RunFields().FindByName(field->name);
    }
    // A prompt without a value to edit is no field of the dialog.
    if (!value) {
      fields->dataView->RemoveFieldAt(i);
      continue;
    }
    fields->list.Add(value, 0, nullptr);
    ++i;
  }
  fields->view = std::make_unique<BufferView>(report.GetDatabase(), fields->dataView.get(), &fields->list, 0);
  if (fields->view->IsValid()) fields->view->OpenView(0, 0);
  return fields;
}

CreateInfo InfoFor(const StartupRequest& request, StartupFields* fields) {
  CreateInfo info;
  info.options = kOptsReportDialog | kOptSharedView;
  info.sharedView = fields->view->IsOpen() ? fields->view.get() : nullptr;
  info.caption = request.caption.substr(0, 32);
  return info;
}

}  // namespace

ReportStartupDialog* ReportStartupDialog::Make(owl::Window* parent, StartupRequest& request) {
  const bool designMode = (request.flags & kStartupDesignMode) != 0;
  Report& report = *request.report;
  auto design = std::make_unique<FormDesign>();
  std::vector<ViewLink> links;
  // A damaged design is said so and shows no controls of its own: the print
  // choices stay, and the stored design is left as it is.
  if (ReadStartupDesign(report.StartupDesign(), report.settings.StartupVersion(), Messages(), design.get(),
                        &links) != kDesignOk)
    *design = FormDesign();
  design->def.objectType = 1;
  design->def.viewSpec.SetTableId(kStartupTable);
  auto dataView = StartupDataView(report, links);
  return new ReportStartupDialog(parent, request, OpenStartupFields(report, designMode, std::move(dataView)),
                                 std::move(design));
}

ReportStartupDialog::ReportStartupDialog(owl::Window* parent, StartupRequest& request,
                                         std::unique_ptr<StartupFields> fields,
                                         std::unique_ptr<FormDesign> design)
    : Form(parent, request.report->GetDatabase(), InfoFor(request, fields.get()), std::move(design)),
      request_(request),
      fields_(std::move(fields)) {
  request_.result = kStartupCancelled;
  if (TestFlags(kStartupDesignMode)) request_.spec = nullptr;
  // The form's own data view is the dialog's, so that the designer's
  // field lists offer the prompt fields.
  SetDataView(std::make_unique<DataView>(*fields_->dataView));
  // The controls were bound while the form was being made, when the
  // validation codes of the prompt fields could not yet be found.
  for (FormControl* control : controls_) {
    control->Unbind();
    control->Bind(view_);
  }
  SetCaption(request_.caption.c_str());
  template_ = std::make_unique<DialogTemplate>(LoadDialogTemplate(Module(), IDD_REPORT_STARTUP));
  if (!template_->loaded || template_->Count() == 0) template_.reset();
  attr.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU;
  attr.exStyle = WS_EX_DLGMODALFRAME;
  RECT frame = {0, 0, kPlainWidth, kPlainHeight};
  if (template_) {
    if (template_->HasFont()) {
      template_->GetFont(dialogSpec_);
      // The template's font is the data font; GetFont adds bold for titles.
      dialogSpec_.flags = static_cast<uint16_t>(dialogSpec_.flags & ~kFontBold);
      dialogFont_ = std::make_unique<AppFont>(dialogSpec_, nullptr);
    }
    baseX_ = LOWORD(template_->GetBaseUnits());
    baseY_ = HIWORD(template_->GetBaseUnits());
    int x = 0, y = 0, w = 0, h = 0;
    template_->GetRect(x, y, w, h);
    ScaleDialogUnits(x, y, w, h);
    frame = {0, 0, w, h};
    AdjustWindowRectEx(&frame, attr.style, FALSE, attr.exStyle);
  }
  attr.w = frame.right - frame.left;
  attr.h = frame.bottom - frame.top;
  // Made where it shows, centred over the desktop: made elsewhere and moved,
  // it would leave its first picture on the windows below it.
  attr.x = (GetSystemMetrics(SM_CXSCREEN) - attr.w) / 2;
  attr.y = (GetSystemMetrics(SM_CYSCREEN) - attr.h) / 2;
  SetHelpContext(TestFlags(kStartupDesignMode) ? kDesignHelpContext : kRunHelpContext);
  if (request_.spec)
    paper_ =
        new PrinterOptionComboBox(this, IDC_STARTUP_PAPER, kOptionPaperSource, kOptionsFromDriver, nullptr);
}

ReportStartupDialog::~ReportStartupDialog() { CloseView(); }

const owl::MessageMap& ReportStartupDialog::ClassMap() { return Form::ClassMap(); }

void ReportStartupDialog::SetShownSeam(std::function<void(ReportStartupDialog&)> seam) {
  ShownSeam() = std::move(seam);
}

void ReportStartupDialog::ScaleDialogUnits(int& x, int& y, int& w, int& h) const {
  x = x * baseX_ / 4;
  w = w * baseX_ / 4;
  y = y * baseY_ / 8;
  h = h * baseY_ / 8;
}

bool ReportStartupDialog::FindFieldDef(const std::string& table, const std::string& field,
                                       FieldDef* out) const {
  if (table != kStartupTable) {
    Database* database = request_.report->GetDatabase();
    DataDictionary* dictionary = database ? database->GetDictionary() : nullptr;
    return dictionary && dictionary->FindField(field.c_str(), *out, table.c_str(), nullptr) != 0;
  }
  const int at = fields_->dataView->FindField(string(field.c_str()));
  if (at < 0) return false;
  *out = fields_->dataView->GetViewField(at)->def;
  return true;
}

int ReportStartupDialog::ResolveFieldDef(const std::string& name, FieldDef& def) {
  return FindFieldDef(kStartupTable, name, &def) ? 1 : 0;
}

int ReportStartupDialog::GetValidValues(const std::string& fieldName, std::vector<ValidValue>& values) {
  // A prompt field made like a database field validates as that field does.
  values.clear();
  FieldDef def;
  if (!FindFieldDef(kStartupTable, fieldName, &def)) return 0;
  Database* database = request_.report->GetDatabase();
  DataDictionary* dictionary = database ? database->GetDictionary() : nullptr;
  if (!dictionary || def.TableId().empty() || def.TableId() == kStartupTable) return 0;
  return ::GetValidValues(*dictionary, def.TableId(), def.Id(), values);
}

void ReportStartupDialog::InitFonts(bool newDesign) {
  Form::InitFonts(newDesign);
  if (!dialogFont_) return;
  const FontSpec& data = dialogSpec_;
  FontSpec title = data;
  title.flags = static_cast<uint16_t>(title.flags | kFontBold);
  def_.formColor = GetSysColor(COLOR_BTNFACE);
  def_.formColorSet = 1;
  def_.dataFont = data;
  def_.titleFont = title;
  titleFont_->SetSpec(title, nullptr);
  dataFont_->SetSpec(data, nullptr);
  CreateBrushes(true);
}

void ReportStartupDialog::SetupWindow() {
  // The fixed controls exist before the form's set-up, which attaches the
  // paper-source box to its window and puts the author's controls first
  // in the tab order.
  if (template_)
    for (const DialogItem& item : template_->items) CreateTemplateControl(item);
  else
    baseX_ = 0;
  Form::SetupWindow();
  if (!template_) {
    const LONG units = GetBaseUnits();
    baseX_ = LOWORD(units);
    baseY_ = HIWORD(units);
  }
  owl::Application* app = owl::Application::Current();
  if (app && app->Name() == kEditionName) ShowWindow(GetDlgItem(Handle(), IDC_HELP_BUTTON), SW_HIDE);
  if (request_.spec) {
    const StartupChoices choices = CurrentStartupChoices(*request_.report, request_.spec);
    paper_->SelectCode(choices.bin);
    SelectOrientation(choices.orientation);
    CheckDlgButton(Handle(), IDC_STARTUP_APPLY_PRINT, choices.applyAdjustments ? BST_CHECKED : BST_UNCHECKED);
  }
  EnableChoices();
  // The author's area: the frame of control 101, or the whole inner area,
  // below the strip.
  RECT inner;
  GetClientRect(Handle(), &inner);
  designArea_ = inner;
  if (HWND area = GetDlgItem(Handle(), IDC_STARTUP_AREA)) {
    GetWindowRect(area, &designArea_);
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&designArea_), 2);
    DestroyWindow(area);
  }
  designArea_.top = std::max<LONG>(designArea_.top, kStripHeight + 2);
  designArea_.left = std::max<LONG>(designArea_.left, 0);
  designArea_.right = std::min(designArea_.right, inner.right);
  // Design mode is fixed for the dialog's life.
  if (TestFlags(kStartupDesignMode)) SetDesignMode(true);
  if (!TestFlags(kStartupDesignMode))
    SendMessageA(GetDlgItem(Handle(), IDOK), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  // Centred over the desktop.
  RECT window;
  GetWindowRect(Handle(), &window);
  const int width = window.right - window.left;
  const int height = window.bottom - window.top;
  SetWindowPos(Handle(), nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (HWND main = MainWindowHandle()) {
    SendHelpContext(main, Handle(), static_cast<unsigned>(HelpContext()), kHelpContextPush);
    helpPushed_ = true;
  }
  strip_ = new ControlPad(this, kToolbarId, this, kStripHeight);
  strip_->SetOwner(this, 1);
  strip_->attr.style = WS_CHILD | WS_VISIBLE | WS_BORDER;
  strip_->attr.x = 0;
  strip_->attr.y = 0;
  if (strip_->Create()) {
    MoveWindow(strip_->Handle(), 0, 0, inner.right, kStripHeight, TRUE);
    if (TestFlags(kStartupDesignMode)) {
      if (Designer()) Designer()->AddAlignmentButtons(*strip_);
    } else {
      strip_->AddGroup(kLookupGroup, kStripGroupFlags, -1);
      strip_->AppendItem(CM_LOOKUP, IDB_RECORD_PAD, kLookupImage, 0, kPadDisabled, kLookupGroup);
      // Lookup follows the control that has the focus.
      UseToolbar(strip_);
    }
    strip_->SetAutoLayout(true, true);
  }
  template_.reset();
  if (!TestFlags(kStartupDesignMode)) SetInitialFocus();
}

void ReportStartupDialog::CreateTemplateControl(const DialogItem& item) {
  if (item.className.empty()) return;
  int x = item.x, y = item.y, w = item.cx, h = item.cy;
  ScaleDialogUnits(x, y, w, h);
  int id = static_cast<int>(item.id);
  const bool design = TestFlags(kStartupDesignMode) != 0;
  if (design && id == IDOK) id = kStartupDesignOk;
  if (design && id == IDCANCEL) id = kStartupDesignCancel;
  HWND control =
      CreateWindowExA(item.exStyle, item.className.c_str(), item.text.c_str(), item.style | WS_CHILD, x, y, w,
                      h, Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Module(), nullptr);
  if (!control) return;
  Ctl3dSubclassCtl(control);
  if (dialogFont_) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(dialogFont_->Handle()), FALSE);
  if (design && id != kStartupDesignOk && id != kStartupDesignCancel && id != IDC_HELP_BUTTON)
    EnableWindow(control, FALSE);
}

void ReportStartupDialog::CheckViewReady(bool) {
  // The buffer is always ready and holds one record, which has no position
  // of its own: it is the current record, so that the controls may edit
  // it. The form diagnostics do not run: they look the dialog's fields up
  // in the dictionary, where "BUFFERTL" has none, and every field would be
  // reported as unknown.
  if (IsDesignMode() || !view_) return;
  ShowRecordAt(kBufferRecord);
}

void ReportStartupDialog::UpdateCaption() { SetCaption(request_.caption.c_str()); }

void ReportStartupDialog::CloseView() {
  for (FormControl* control : controls_) control->Unbind();
  if (fields_ && fields_->view) fields_->view->Close();
  Form::CloseView();
}

void ReportStartupDialog::EnableChoices() {
  if (TestFlags(kStartupDesignMode)) return;
  const bool spec = request_.spec != nullptr;
  auto enable = [this](int id, bool on) { EnableWindow(GetDlgItem(Handle(), id), on ? TRUE : FALSE); };
  enable(IDC_STARTUP_LAYOUT, TestFlags(kStartupLayoutOffered) && StartupLayoutRunnerFor(*request_.report));
  enable(IDC_STARTUP_PRINTER, spec && TestFlags(kStartupToPrinter));
  for (int id : kPrintChoices) enable(id, spec);
  enable(IDC_STARTUP_ADJUSTMENTS,
         spec && IsDlgButtonChecked(Handle(), IDC_STARTUP_APPLY_PRINT) == BST_CHECKED);
}

StartupChoices ReportStartupDialog::ReadChoices() const {
  StartupChoices choices;
  choices.orientation =
      IsDlgButtonChecked(Handle(), IDC_STARTUP_LANDSCAPE) == BST_CHECKED ? kLandscape : kPortrait;
  choices.bin = paper_ ? paper_->GetSelectedCode() : 0;
  choices.applyAdjustments = IsDlgButtonChecked(Handle(), IDC_STARTUP_APPLY_PRINT) == BST_CHECKED ? 1 : 0;
  return choices;
}

void ReportStartupDialog::SelectOrientation(int orientation) {
  CheckRadioButton(Handle(), IDC_STARTUP_PORTRAIT, IDC_STARTUP_LANDSCAPE,
                   orientation == kLandscape ? IDC_STARTUP_LANDSCAPE : IDC_STARTUP_PORTRAIT);
}

void ReportStartupDialog::Ok() {
  // Every value is checked before any is kept: a refused one keeps the
  // dialog open on it.
  FormControl* focused = nullptr;
  for (FormControl* control : controls_)
    if (control->Handle() && control->Handle() == GetFocus()) focused = control;
  if (focused && !ValidateControl(focused, nullptr)) return;
  if (!ValidateAllControls()) return;
  for (FormControl* control : controls_)
    if (control->GetField() && !control->IsDisplayOnly() && control->StoreValue() == kStoreRefused) {
      MessageBeep(MB_ICONEXCLAMATION);
      SetFocus(control->Handle());
      return;
    }
  if (request_.spec) {
    ApplyStartupChoices(*request_.report, request_.spec, ReadChoices());
    // The paper the printer has for the report's page, upright or turned
    // (an envelope lies across a paper listed upright), or a size of the
    // user's own.
    ReportOutput* output = request_.report->Output();
    if (PrinterSettings* printer = output ? output->PrinterSetup(0, nullptr) : nullptr)
      request_.spec->paper = PaperTable::FindDriverPaper(printer->Papers(), request_.spec->width,
                                                         request_.spec->height, nullptr);
  }
  request_.changed = 1;
  CloseDialog(kStartupOk);
}

void ReportStartupDialog::DesignOk() {
  if (request_.design) {
    if (const DataView* view = GetDataView()) view->WriteSpec(def_.viewSpec);
    const DesignBody* body = CurrentDesign();
    const FormDesign* form = dynamic_cast<const FormDesign*>(body);
    const std::string id = GetDatabase() ? GetDatabase()->GetId() : std::string();
    std::vector<ViewLink> links;
    if (const DataView* view = GetDataView())
      for (int i = 0; i < view->GetLinkCount(); ++i) links.push_back(*view->GetLink(i));
    std::vector<uint8_t> bytes = form ? WriteStartupDesign(*form, id.c_str(), links) : std::vector<uint8_t>();
    if (bytes.empty()) {
      if (MsgMgr* messages = Messages()) messages->Notify(DesignMessageId(kDesignDamaged));
      return;
    }
    *request_.design = std::move(bytes);
  }
  request_.changed = 1;
  CloseDialog(kStartupOk);
}

void ReportStartupDialog::CloseDialog(int result) {
  request_.result = result;
  if (IsDesignMode()) SetDesignMode(false);
  if (helpPushed_) {
    if (HWND main = MainWindowHandle()) SendHelpContext(main, Handle(), 0, kHelpContextPop);
    helpPushed_ = false;
  }
  CloseView();
  Destroy();
}

void ReportStartupDialog::Adjustments() {
  if (!request_.spec) return;
  ApplyStartupChoices(*request_.report, request_.spec, ReadChoices());
  PrintOffsets offsets;
  offsets.mode = 1;
  offsets.FromSettings(request_.report->settings);
  PrintOffsetsDialog dialog(this, IDD_PRINT_OFFSETS, offsets, request_.report->ProfileFile());
  if (dialog.Execute() == IDOK) offsets.ToSettings(request_.report->settings);
}

void ReportStartupDialog::PrinterOptions() {
  if (!request_.spec) return;
  const StartupChoices choices = ReadChoices();
  request_.spec->orientation = choices.orientation;
  request_.spec->bin = choices.bin;
  PrinterOptionsDialog dialog(this, request_.spec, kOptionsAlways);
  if (dialog.Execute() != IDOK) return;
  paper_->Fill(nullptr, 0);
  paper_->SelectCode(request_.spec->bin);
  SelectOrientation(request_.spec->orientation);
}

void ReportStartupDialog::LayoutDialog() {
  if (!TestFlags(kStartupLayoutOffered)) return;
  StartupLayoutRunner runner = StartupLayoutRunnerFor(*request_.report);
  if (!runner || !runner(this, *request_.report) || !request_.spec) return;
  // The page of the layout chosen is the one the printer is asked for.
  request_.spec->width = request_.report->settings.PageWidth();
  request_.spec->height = request_.report->settings.PageHeight();
  request_.spec->paper = request_.report->settings.PaperSize();
}

bool ReportStartupDialog::EditDataView() {
  DataWindowHost* host = FormsHost();
  if (!host || !fields_) return false;
  auto edited = std::make_unique<DataView>(*fields_->dataView);
  if (!host->EditDataView(this, GetDatabase(), *edited, kStartupViewOptions)) return false;
  // The controls let go of the old view's fields before they go.
  CloseView();
  fields_ = OpenStartupFields(*request_.report, TestFlags(kStartupDesignMode) != 0, std::move(edited));
  SetDataView(std::make_unique<DataView>(*fields_->dataView));
  GetDataView()->WriteSpec(def_.viewSpec);
  view_ = fields_->view->IsOpen() ? fields_->view.get() : nullptr;
  for (FormControl* control : controls_) control->Bind(view_);
  FieldsToControls();
  MarkDesignChanged();
  if (Handle()) SetFocus(Handle());
  return true;
}

void ReportStartupDialog::ShowPopupMenu(POINT point) {
  if (!IsDesignMode() || !Handle()) {
    Form::ShowPopupMenu(point);
    return;
  }
  FormMenuState state;
  if (Designer()) Designer()->FillMenuState(state);
  HMENU popup = CreatePopupMenu();
  AppendMenuA(popup, MF_STRING | (state.canUndo ? 0u : static_cast<UINT>(MF_GRAYED)), CM_DESIGN_UNDO,
              state.undoText.c_str());
  AppendMenuA(popup, MF_STRING, CM_DATA_VIEW, "Data &View...");
  AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
  const struct {
    int command;
    const char* text;
  } kNew[] = {{CM_NEW_EDIT_BOX, "New Edit Box"},
              {CM_NEW_COMBO_BOX, "New Combo Box"},
              {CM_NEW_CHECK_BOX, "New Check Box"},
              {CM_NEW_FRAME, "New Frame"},
              {CM_NEW_TEXT_BOX, "New Text Box"}};
  for (const auto& entry : kNew)
    AppendMenuA(popup, MF_STRING, static_cast<UINT_PTR>(entry.command), entry.text);
  AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(popup, MF_STRING | (state.tabOrderMode ? static_cast<UINT>(MF_CHECKED) : 0u), CM_TAB_ORDER,
              "Set Tab Order");
  AppendMenuA(popup, MF_STRING, CM_RUN_DIAGNOSTICS, "Run Diagnostics");
  ClientToScreen(Handle(), &point);
  TrackPopupMenu(popup, TPM_RIGHTBUTTON, point.x, point.y, 0, Handle(), nullptr);
  DestroyMenu(popup);
}

void ReportStartupDialog::DefChildProc(owl::Message& msg) {
  const int id = msg.CommandId();
  const int code = msg.NotifyCode();
  const bool design = TestFlags(kStartupDesignMode) != 0;
  const bool click = code == BN_CLICKED;
  switch (id) {
    case IDOK:
      if (!design && click) Ok();
      return;
    case IDCANCEL:
      if (!design && click) CloseDialog(kStartupCancelled);
      return;
    case kStartupDesignOk:
      if (design && click) DesignOk();
      return;
    case kStartupDesignCancel:
      if (design && click) CloseDialog(kStartupCancelled);
      return;
    case IDC_STARTUP_LAYOUT:
      if (!design && click) LayoutDialog();
      return;
    case IDC_STARTUP_ADJUSTMENTS:
      if (!design && click) Adjustments();
      return;
    case IDC_STARTUP_PRINTER:
      if (!design && click) PrinterOptions();
      return;
    case IDC_STARTUP_APPLY_PRINT:
      if (!design && click) EnableChoices();
      return;
    case IDC_HELP_BUTTON:
      if (click)
        if (HWND main = MainWindowHandle()) SendMessageA(main, kMsgHelpRequest, 0, 0);
      return;
    default:
      break;
  }
  Form::DefChildProc(msg);
}

void ReportStartupDialog::DefCommandProc(owl::Message& msg) {
  const int id = msg.CommandId();
  // Enter and Esc (from the modal loop's dialog keys) and menu-like
  // commands: in design mode they do nothing.
  if (id == IDOK || id == IDCANCEL) {
    if (!TestFlags(kStartupDesignMode)) {
      if (id == IDOK)
        Ok();
      else
        CloseDialog(kStartupCancelled);
    }
    return;
  }
  // Design mode is fixed for the dialog's life.
  if (id == CM_DESIGN_MODE) return;
  Form::DefCommandProc(msg);
}

void ReportStartupDialog::DefWndProc(owl::Message& msg) {
  if (msg.message == DM_GETDEFID && !TestFlags(kStartupDesignMode)) {
    msg.result = MAKELONG(IDOK, DC_HASDEFID);
    return;
  }
  if (msg.message == WM_GETDLGCODE && TestFlags(kStartupDesignMode)) {
    msg.result = DLGC_WANTALLKEYS;
    return;
  }
  if (msg.message == WM_CLOSE) {
    CloseDialog(kStartupCancelled);
    msg.result = 0;
    return;
  }
  Form::DefWndProc(msg);
}

int StartupDialogWindow::Run(owl::Window* parent, StartupRequest& request) {
  owl::Application* app = owl::Application::Current();
  if (!parent && app) parent = app->MainWindow();
  ReportStartupDialog* dialog = ReportStartupDialog::Make(parent, request);
  dialog->EnableAutoDelete();
  if (!dialog->Create()) {
    delete dialog;
    return request.result;
  }
  HWND window = dialog->Handle();
  const bool design = dialog->TestFlags(kStartupDesignMode) != 0;
  HWND owner = parent ? parent->Handle() : nullptr;
  if (owner) EnableWindow(owner, FALSE);
  ShowWindow(window, SW_SHOWNORMAL);
  SetActiveWindow(window);
  UpdateWindow(window);
  if (ShownSeam()) PostMessageA(window, kMsgStartupSeam, 0, 0);
  MSG msg;
  while (IsWindow(window)) {
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      WaitMessage();
      continue;
    }
    if (msg.message == kMsgStartupSeam && msg.hwnd == window) {
      if (ShownSeam()) ShownSeam()(*dialog);
      continue;
    }
    // The dialog keys (Tab, arrows, Enter, Esc) in a run; the designer has
    // every key in design mode.
    if (!design && IsDialogMessageA(window, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (owner) {
    EnableWindow(owner, TRUE);
    SetActiveWindow(owner);
  }
  return request.result;
}
