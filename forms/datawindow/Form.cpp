/*
 * Runs a data entry form in run mode and in design mode. The constructor takes over the stored
 * design, opens the view and makes the control objects; SetupWindow later gives them windows,
 * fonts and scroll units, enters run mode and reads the first record once the view is ready. Field
 * values reach the controls through FieldsToControls, and edits come back as notifications in
 * DefChildProc. The order of controls_ is shared by tabbing, stacking and painting, and
 * CurrentDesign folds that list back into the stored design.
 */
#include "forms/datawindow/Form.h"

#include <algorithm>

#include "controls/toolstrip/ControlPad.h"
#include <windows.h>

#include "db/views/DataView.h"
#include "db/Database.h"
#include "db/views/DatabaseView.h"
#include "db/EngineStatus.h"
#include "db/filters/Filter.h"
#include "forms/controls/ControlColors.h"
#include "forms/datawindow/DataWindowHost.h"
#include "forms/exchange/DxDialogs.h"
#include "forms/exchange/DxEntries.h"
#include "forms/datawindow/FormCaption.h"
#include "forms/controls/FormButton.h"
#include "forms/controls/FormCheckBox.h"
#include "forms/controls/FormComboBox.h"
#include "forms/controls/FormControl.h"
#include "designs/FormDesign.h"
#include "forms/controls/FormEditBox.h"
#include "forms/exchange/FormExchange.h"
#include "forms/records/FormRecords.h"
#include "forms/lookups/FormLookups.h"
#include "forms/controls/FormScrollBox.h"
#include "forms/datawindow/FormScrolling.h"
#include "forms/controls/FormTextBox.h"
#include "forms/datawindow/Placement.h"
#include "forms/datawindow/ScrollForm.h"
#include "forms/controls/TabOrder.h"
#include "forms/datawindow/TvFormFrame.h"
#include "platform/btrieve/BtrCall.h"
#include "platform/ctl3d/Ctl3d.h"
#include "platform/owl/Scroller.h"
#include "resources/ResourceIds.h"
#include "services/fonts/AppFont.h"
#include "services/AppServices.h"
#include "services/messages/ChangeMessage.h"
#include "services/messages/MsgMgr.h"
#include "services/settings/SettingsStore.h"
#include "services/messages/ShellMessages.h"
#include "services/windows/TvMDIChild.h"

namespace {

constexpr int kToolbarHeight = 21;
constexpr uint32_t kToolbarGroupFlags = 0x3000;
constexpr int kRunHelpContext = 11;
constexpr int kDesignHelpContext = 14;
constexpr int kFieldFromLinkedTable = 0x1000;
constexpr int kFatalFinding = 4;

MsgMgr* Messages() { return Services() ? Services()->Messages() : nullptr; }

// The base units carry the horizontal unit in the low word and the vertical one in the high word.
// The constructor converts this way on loading and CurrentDesign converts back with
// PixelsToSystemUnits, so both must use the same base.
DesignRect SystemUnitsToPixels(const DesignRect& units) {
  LONG base = GetDialogBaseUnits();
  return DialogUnitsToPixels(units, LOWORD(base), HIWORD(base));
}

DesignRect PixelsToSystemUnits(const DesignRect& pixels) {
  LONG base = GetDialogBaseUnits();
  return PixelsToDialogUnits(pixels, LOWORD(base), HIWORD(base));
}

}  // namespace

Form::Form(owl::Window* parent, Database* database, const CreateInfo& info,
           std::unique_ptr<FormDesign> design)
    : DataWindow(parent, database, info, kKindForm),
      design_(std::move(design)),
      records_(std::make_unique<FormRecords>(*this)) {
  // The options already in def_ are kept aside because the next line overwrites them. Or-ing them
  // back lets them add to the stored options but never clear one.
  uint16_t options = def_.options;
  def_ = design_->def;
  def_.options = static_cast<uint16_t>(def_.options | options);
  // From here on def_ holds the placement in pixels, while design_ keeps it in dialog units.
  // Copying one to the other without a conversion would shift and resize the window.
  def_.placement = SystemUnitsToPixels(design_->def.placement);
  attr.style = def_.windowStyle;
  def_.objectType = 1;
  SetDataView(std::make_unique<DataView>(&def_.viewSpec, database_));
  pen_ = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  // The scroller starts with units of 1 and an empty range. MeasureBaseUnits and UpdateScrollRange
  // supply real values once there is a window and a font to measure.
  if (!TestOptions(kOptNoScroller)) {
    attr.style |= WS_HSCROLL | WS_VSCROLL;
    SetScroller(std::make_unique<owl::Scroller>(this, 1, 1, 0, 0));
  }
  SetHelpContext(kRunHelpContext);
  if (!TestOptions(kOptPopup)) CreateToolbar();
  // The view is opened before the controls are made because CreateControl hands view_ to their
  // constructors. The lookups must exist by then too, since the loop below registers stored
  // controls with them.
  OpenView();
  lookups_ = std::make_unique<FormLookups>(*this);
  lookups_->SetDesignVersion(info.version);
  for (const ControlDesign& stored : design_->controls) {
    FormControl* control = CreateControl(stored, false, 0);
    // A null is stored for a kind CreateControl does not know, so that storedControls_ keeps the
    // same indexes as design_->controls. CurrentDesign relies on this to carry such entries over
    // unchanged.
    storedControls_.push_back(control);
    if (control) lookups_->RegisterStored(*control, stored);
  }
  ReadEmbeddedLists(info.version);
}

Form::~Form() {
  // The designer was made for this form and may still refer to it, so it goes while the controls,
  // lookups and view are intact.
  designer_.reset();
  // Linked windows read this form's view; lookup and search windows show
  // views over it.
  DropLinks(false);
  lookups_.reset();
  if (pen_) DeleteObject(pen_);
  // The controls hold fields of the view: they go first.
  ForEach([](owl::Window& child) {
    if (dynamic_cast<FormControl*>(&child)) delete &child;
  });
  controls_.clear();
}

const owl::MessageMap& Form::ClassMap() {
  static const owl::MessageMap map(&DataWindow::ClassMap(),
                                   {
                                       owl::OnMessage(WM_TIMER, &Form::WMTimer),
                                       owl::OnMessage(WM_SIZE, &Form::WMSize),
                                       owl::OnMessage(kMsgShowRecord, &Form::ShowRecord),
                                       owl::OnMessage(kMsgTakeFocus, &Form::TakeFocus),
                                       owl::OnMessage(WM_SETFOCUS, &Form::WMSetFocus),
                                       owl::OnMessage(WM_NEXTDLGCTL, &Form::RefocusControl),
                                       owl::OnMessage(WM_DESTROY, &Form::WMDestroy),
                                       owl::OnMessage(CPN_NOTIFY, &Form::PadNotify),
                                       owl::OnMessage(WM_LBUTTONDOWN, &Form::DesignInput),
                                       owl::OnMessage(WM_LBUTTONDBLCLK, &Form::DesignInput),
                                       owl::OnMessage(WM_LBUTTONUP, &Form::DesignInput),
                                       owl::OnMessage(WM_MOUSEMOVE, &Form::DesignInput),
                                       owl::OnMessage(WM_RBUTTONDOWN, &Form::DesignInput),
                                       owl::OnMessage(WM_SETCURSOR, &Form::DesignInput),
                                       owl::OnMessage(WM_KEYDOWN, &Form::DesignInput),
                                   });
  return map;
}

void Form::GetWindowClass(WNDCLASSA& wc) {
  DataWindow::GetWindowClass(wc);
  // Without CS_DBLCLKS Windows sends no WM_LBUTTONDBLCLK, which the message map passes to
  // DesignInput. Clearing the two redraw styles keeps a change of size from repainting the whole
  // client area.
  wc.style |= CS_DBLCLKS;
  wc.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void Form::CreateToolbar() {
  // With a host the strip is a sibling of the form and not its child, so it stays put while the
  // form scrolls. SizeToHost tests for this parent before it reserves room for the strip.
  owl::Window* parent = host_ ? static_cast<owl::Window*>(host_) : this;
  toolbar_ = new ControlPad(parent, kToolbarId, this, kToolbarHeight);
  // Its buttons come to the form as CPN_NOTIFY, not as menu commands.
  toolbar_->SetOwner(this, 1);
  toolbar_->attr.style = WS_CHILD | WS_VISIBLE | WS_BORDER;
  toolbar_->attr.x = 0;
  toolbar_->attr.y = 0;
  toolbar_->AddGroup(0, kToolbarGroupFlags, -1);
  // The strip is made even when the option hides it, so SizeToHost can show it later without
  // creating it.
  if (TestOptions(kOptNoToolbar)) toolbar_->attr.style &= ~static_cast<DWORD>(WS_VISIBLE);
}

void Form::OpenView() {
  // A view that is already there is kept. Without a table or a field list the form stays without a
  // view, and view_ remains null, which the other methods test for.
  if (view_ || def_.viewSpec.TableId().empty()) return;
  if (def_.viewSpec.FieldList().empty()) return;
  DataWindowHost* host = FormsHost();
  ownView_ = std::make_unique<DatabaseView>(database_, &def_.viewSpec, 1, host ? host->Processes() : nullptr,
                                            nullptr, 1);
  MsgMgr* messages = Messages();
  if (!ownView_->IsValid()) {
    ownView_.reset();
    if (messages && !def_.ownedPopup)
      messages->Notify(IDS_FORM_VIEW_INVALID, "one or more of the forms just loaded");
    return;
  }
  int status = ownView_->OpenView(0, 1);
  // A member table that is not open is reported, but the view is still used. Any other failure
  // discards the view and leaves view_ null.
  if (status == kDbMemberNotOpen) {
    if (messages) messages->Notify(IDS_VIEW_TABLES_MISSING);
  } else if (status != 0) {
    if (messages) messages->Notify(IDS_VIEW_TABLE_NOT_OPENED, def_.viewSpec.TableId().c_str());
    ownView_.reset();
    ShowStatus(IDS_STATUS_VIEW_NOT_OPEN);
    return;
  }
  view_ = ownView_.get();
  if (view_->GetFilter() && view_->GetFilter()->GetRuleCount() > 0) filterGroup_ = 0;
}

FormControl* Form::CreateControl(const ControlDesign& design, bool createWindow, int id) {
  // An id of 0 asks for the next free number. The number is taken before the kind is looked at, so
  // an unknown kind uses one up as well.
  if (id == 0) id = nextControlId_++;
  FormControl* control = nullptr;
  DataDictionary* dictionary = database_ ? database_->GetDictionary() : nullptr;
  switch (design.desc.type) {
    case kControlEdit:
      control = new FormEditBox(this, id, design.desc, design.style, this, view_, dictionary);
      break;
    case kControlText:
      control = new FormTextBox(this, id, design.desc, design.style, this, view_, dictionary);
      break;
    case kControlScrollRegion:
      control = new FormScrollBox(this, id, design.desc, design.style, this, view_);
      break;
    case kControlFrame:
      control = new TvFormFrame(this, id, design.desc, design.style, this);
      break;
    case kControlCombo:
      control = new FormComboBox(this, id, design.desc, design.style, this, view_);
      break;
    case kControlCheck:
      control = new FormCheckBox(this, id, design.desc, design.style, this, view_);
      break;
    case kControlButton:
      control = new FormButton(this, id, design.desc, design.style, this);
      break;
    default:
      return nullptr;
  }
  std::vector<int16_t> kinds;
  for (FormControl* c : controls_) kinds.push_back(c->GetType());
  // A frame goes to the end of the list, and any other control where TabInsertIndex places it
  // among the kinds present. PlaceInZOrder stacks by this list, so a frame added last lies behind
  // the controls before it.
  size_t at = design.desc.type == kControlFrame ? controls_.size() : TabInsertIndex(kinds);
  controls_.insert(controls_.begin() + static_cast<std::ptrdiff_t>(at), control);
  // The constructor passes false because the form has no window yet; CreateControls makes the
  // windows later.
  if (createWindow && Handle()) MakeControlWindows(*control);
  return control;
}

void Form::MakeControlWindows(FormControl& control) {
  control.CreateChild();
  control.Create();
  PlaceInZOrder(control);
  SetControlFont(control);
  DrawTitleNow(control);
}

// Puts the window directly behind that of its predecessor in controls_, and the first control on
// top. The predecessor needs its window first: a null handle has the same value as HWND_TOP and
// would put this control in front of all the others.
void Form::PlaceInZOrder(FormControl& control) {
  auto it = std::find(controls_.begin(), controls_.end(), &control);
  HWND after = HWND_TOP;
  if (it != controls_.begin()) after = (*(it - 1))->Handle();
  SetWindowPos(control.Handle(), after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Titles are painted on the form and not in the control's own window. Drawing this one here makes
// it appear with a newly made control, without waiting for the next WM_PAINT.
void Form::DrawTitleNow(FormControl& control) {
  HDC dc = GetScrolledDC();
  if (!dc) return;
  SelectObject(dc, titleFont_->Handle());
  SelectObject(dc, pen_);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, titleFont_->IsColorSet() ? titleFont_->GetColor() : AppFont::DefaultTextColor());
  control.DrawTitle(dc);
  ReleaseDC(Handle(), dc);
}

void Form::SetControlFont(FormControl& control) {
  int16_t kind = control.GetType();
  // Frames, check boxes and buttons show a caption, so they take the title font; boxes that show
  // field values take the data font. The FALSE below asks for no redraw, which leaves repainting
  // to the caller.
  bool title = kind == kControlFrame || kind == 3 || kind == kControlCheck || kind == kControlButton;
  AppFont* font = title ? titleFont_.get() : dataFont_.get();
  control.Send(WM_SETFONT, reinterpret_cast<WPARAM>(font->Handle()), FALSE);
}

void Form::CreateControls() {
  // Notifications of the new windows are no edits.
  bool wasSuspended = suspendTracking_;
  suspendTracking_ = true;
  // Windows are made in list order because PlaceInZOrder needs the one before. The tracking flag
  // is put back to its former value afterwards and not simply cleared, so a caller that had
  // already suspended tracking keeps it suspended.
  for (FormControl* control : controls_) {
    control->CreateChild();
    control->Create();
    PlaceInZOrder(*control);
    SetControlFont(*control);
  }
  suspendTracking_ = wasSuspended;
  // Key fields start locked; ShowRecord unlocks them when a new record is handed over.
  SetKeyFieldsEditable(false);
}

// The defaults for a new design are written into def_ before the font objects and brushes are
// built from it. SetFonts passes false so that the user's choice is not overwritten by them.
void Form::InitFonts(bool newDesign) {
  if (newDesign) {
    def_.titleFont.flags |= kFontBold;
    def_.formColor = GetSysColor(COLOR_BTNFACE);
    def_.formColorSet = 1;
  }
  titleFont_->SetSpec(def_.titleFont, nullptr);
  dataFont_->SetSpec(def_.dataFont, nullptr);
  CreateBrushes(true);
}

// The order matters: the fonts are rebuilt first, then the base units are measured from the data
// font, and last the scroll range is computed in those units.
void Form::SetFonts(const FontSpec& title, const FontSpec& data) {
  def_.titleFont = title;
  def_.dataFont = data;
  InitFonts(false);
  MeasureBaseUnits();
  for (FormControl* control : controls_)
    if (control->Handle()) SetControlFont(*control);
  InvalidateRect(Handle(), nullptr, TRUE);
  UpdateScrollRange(-1, -1);
}

void Form::ApplyColors() {
  // The color choice is kept in a field of its own and also as a bit in the font's flags. This
  // copies the field into the bit and leaves the other flags alone.
  for (auto [font, set] : {std::pair<FontSpec*, int16_t>{&def_.titleFont, def_.titleColorSet},
                           std::pair<FontSpec*, int16_t>{&def_.dataFont, def_.dataColorSet}})
    font->flags = set ? static_cast<uint16_t>(font->flags | kFontColorSet)
                      : static_cast<uint16_t>(font->flags & ~kFontColorSet);
  CreateBrushes(true);
  // The children are included because a control asks the form for its colors when it repaints, and
  // would show the old ones until then.
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Form::MeasureBaseUnits() {
  HDC dc = GetDC(Handle());
  HGDIOBJ old = SelectObject(dc, dataFont_->Handle());
  TEXTMETRICA metrics;
  GetTextMetricsA(dc, &metrics);
  SIZE m;
  GetTextExtentPoint32A(dc, "M", 1, &m);
  SelectObject(dc, old);
  ReleaseDC(Handle(), dc);
  // One scroll step is a text line down and the width of an M across. A data font 16 pixels high
  // with 2 of external leading and an M of 11 gives steps of 18 and 11 pixels.
  baseUnitY_ = metrics.tmHeight + metrics.tmExternalLeading;
  baseUnitX_ = m.cx;
  if (owl::Scroller* scroller = GetScroller()) scroller->SetUnits(baseUnitX_, baseUnitY_);
}

void Form::SetupWindow() {
  DataWindow::SetupWindow();
  if (toolbar_ && !toolbar_->Handle()) toolbar_->Create();
  if (host_ && host_->Handle()) {
    RECT inner;
    GetClientRect(host_->Handle(), &inner);
    if (!SizeToHost(inner.right, inner.bottom, SIZE_RESTORED))
      MoveWindow(Handle(), 0, 0, inner.right, inner.bottom, TRUE);
  }
  // Only a form that stands on its own goes through the set-up of a new design; owned popups,
  // owned forms and dialog forms skip it even when their design is new.
  const bool setUpNew = newDesign_ && !def_.ownedPopup && !TestOptions(kOptOwned | kOptDialogForm);
  if (setUpNew && !SetupNewForm()) {
    ClearChanged();
    // The close is posted, not sent, because this window is still being set up. It goes to the
    // host frame when there is one, and the return leaves the controls and lookups without
    // windows.
    PostMessageA(host_ && host_->Handle() ? host_->Handle() : Handle(), WM_CLOSE, 0, 0);
    return;
  }
  // Each step feeds the next ones: the controls take their fonts as they are created, and
  // UpdateScrollRange does nothing until the base units are known. The view is checked last
  // because reading the first record fills the controls.
  InitFonts(newDesign_);
  MeasureBaseUnits();
  UpdateCaption();
  CreateControls();
  CreateEmbeddedLists();
  canAdd_ = CanAddRecords();
  lookups_->CreateSearchWindow(design_->searchWindow.get());
  SetInitialMode();
  UpdateScrollRange(-1, -1);
  CheckViewReady(true);
  if (TestOptions(kOptTopLevel) && IsViewReady()) Post(kMsgTakeFocus);
  // A new form is designed at once, starting with its layout.
  if (setUpNew) {
    SetDesignMode(true);
    Post(WM_COMMAND, CM_QUICK_LAYOUT);
  }
}

void Form::SetInitialMode() {
  // SetDesignMode returns at once when the mode is unchanged. Pretending to be in design mode
  // makes it run the whole switch once, which fills the toolbar and sets the help context and
  // caption.
  designMode_ = true;
  SetDesignMode(false);
}

void Form::SetDesignMode(bool on) {
  if (on == designMode_) return;
  // The switch is given up when the pending record can be neither stored nor dropped. The caller
  // gets no answer, so it has to look at designMode_ to learn whether the mode changed.
  if (!QuerySaveRecord()) return;
  if (on) {
    lookups_->CloseLookupWindows(false);
    // No link restricts anything while the form is designed.
    SuspendLinks();
    // The designer has the keyboard, not a list.
    if (activePane_ >= 0 && activePane_ < static_cast<int>(embeddedLists_.size()))
      if (auto* region =
              dynamic_cast<FormScrollBox*>(embeddedLists_[static_cast<size_t>(activePane_)]->Parent()))
        region->SetActive(false);
    activePane_ = -1;
  }
  DataWindow::SetDesignMode(on);
  // The old designer leaves before it is destroyed, and a new one is made only when design mode
  // begins. Without an installed maker designer_ stays null, hence the tests wherever it is used.
  if (designer_) designer_->Leave();
  designer_.reset();
  if (on)
    if (FormDesignerMaker* maker = InstalledFormDesigner()) designer_ = maker->Make(*this);
  // Controls and permissions may have changed while it was designed.
  if (!on) canAdd_ = CanAddRecords();
  FillToolbar(on);
  for (ScrollForm* list : embeddedLists_) list->SetDesignMode(on);
  if (!on) ResumeLinks();
  SetHelpContext(on ? kDesignHelpContext : kRunHelpContext);
  UpdateCaption();
  // The active form's popup, keys and indicator follow the mode.
  if (TestOptions(kOptTopLevel) && HostIsActiveChild()) {
    MergeMenu(true);
    SetActiveContext(true);
  }
  // The designer's status text replaces the record status.
  if (designer_) designer_->Sized();
}

// The form counts as ready only when the views of its embedded lists are ready as well. A shared
// view, or none at all, never holds it back.
bool Form::IsViewReady() const {
  for (ScrollForm* list : embeddedLists_)
    if (list->View() && !list->View()->IsReady()) return false;
  return TestOptions(kOptSharedView) || !view_ || view_->IsReady();
}

// SetupWindow calls this with `start` true, which begins a 500 ms timer if the view is still being
// sorted. WMTimer then calls it with false at each tick until the view is ready; the timer is
// stopped and the first record read. Owned forms and forms without a view read no record here.
void Form::CheckViewReady(bool start) {
  if (def_.ownedPopup || TestOptions(kOptOwned) || !view_) return;
  if (!IsViewReady()) {
    processMode_ = kProcessSorting;
    if (start) {
      ShowStatus(IDS_STATUS_SORTING);
      SetTimer(Handle(), kTimerViewReady, 500, nullptr);
      UpdateCaption();
    }
    return;
  }
  processMode_ = kProcessNone;
  KillTimer(Handle(), kTimerViewReady);
  UpdateCaption();
  // A position of -1 means no current record, and stays so when the first read fails, as it does
  // for an empty view. ShowRecordAt ignores negative positions for the same reason.
  int32_t position = -1;
  int status = view_->Get(btr::kOpGetFirst, &position);
  SetPosition(status == 0 ? position : -1);
  ReportStatus(status, btr::kOpGetFirst);
  if (status == 0) {
    FieldsToControls();
    RefreshLinks();
    OnRecordEvent(kEventRead);
  }
  // A fatal finding opens the form in design mode, where it can be mended.
  const SettingsStore* settings = Services() ? Services()->Settings() : nullptr;
  if (settings && !newDesign_ && !designMode_ &&
      RunDiagnostics(settings->GetInt(kFormDiagLevel)) == kFatalFinding)
    Post(WM_COMMAND, CM_DESIGN_MODE);
}

void Form::WMTimer(owl::Message& msg) {
  if (msg.wParam == kTimerViewReady) {
    CheckViewReady(false);
    msg.result = 0;
    return;
  }
  DataWindow::DefWndProc(msg);
}

void Form::WMSize(owl::Message& msg) {
  owl::Window::WMSize(msg);
  // A minimized window has no useful client area, so the range from before is kept.
  if (msg.SizeType() != SIZE_MINIMIZED) UpdateScrollRange(msg.Width(), msg.Height());
  if (designer_) designer_->Sized();
}

void Form::UpdateScrollRange(int width, int height) {
  owl::Scroller* scroller = GetScroller();
  // WM_SIZE can arrive while the window is being created, before MeasureBaseUnits has run. The
  // units are still 0 then, and no range can be worked out from them.
  if (!scroller || !Handle() || baseUnitX_ <= 0 || baseUnitY_ <= 0) return;
  if (width < 0 || height < 0) {
    RECT inner;
    GetClientRect(Handle(), &inner);
    width = inner.right;
    height = inner.bottom;
  }
  int right = 0;
  int bottom = 0;
  for (FormControl* control : controls_) {
    RECT r = control->GetTitleRect();
    // Title rectangles are relative to the scrolled window, so the scroll offset is added to get
    // places on the form. A bottom edge at 300 with the form scrolled 5 lines of 16 pixels counts
    // as 380. Without this the range would shrink as the user scrolls down.
    right = std::max<int>(right, r.right + GetScrollX());
    bottom = std::max<int>(bottom, r.bottom + GetScrollY());
  }
  scroller->SetRange(ScrollRange(right, width, baseUnitX_), ScrollRange(bottom, height, baseUnitY_));
}

void Form::ScrollIntoView(FormControl& control) {
  owl::Scroller* scroller = GetScroller();
  if (!scroller || !Handle() || !control.Handle()) return;
  RECT inner;
  GetClientRect(Handle(), &inner);
  // The title rectangle is in the scrolled window's coordinates.
  const RECT shown = control.GetTitleRect();
  const int x = GetScrollX();
  const int y = GetScrollY();
  // The results are in scroll units, but the edges go in as pixels on the form. With XPos 3 and a
  // unit of 10, a left edge shown at 25 is passed as 55.
  const long column = ScrollToShow(shown.left + x, shown.right + x, static_cast<int>(scroller->XPos()),
                                   scroller->XUnit(), inner.right);
  const long line = ScrollToShow(shown.top + y, shown.bottom + y, static_cast<int>(scroller->YPos()),
                                 scroller->YUnit(), inner.bottom);
  scroller->ScrollTo(column, line);
}

void Form::StorePlacement() { StoreWindowPlacement(TestOptions(kOptPopup), def_.ownedPopup != 0); }

// The scroll position in pixels: position 4 with a unit of 11 gives 44. It is 0 without a
// scroller, so callers can add it untested.
int Form::GetScrollX() const {
  owl::Scroller* scroller = GetScroller();
  return scroller ? static_cast<int>(scroller->XPos() * scroller->XUnit()) : 0;
}

int Form::GetScrollY() const {
  owl::Scroller* scroller = GetScroller();
  return scroller ? static_cast<int>(scroller->YPos() * scroller->YUnit()) : 0;
}

LONG Form::GetScrollOrigin() { return MAKELONG(GetScrollX(), GetScrollY()); }

int Form::GetValidValues(const std::string& fieldName, std::vector<ValidValue>& values) {
  // Cleared first, so a caller without a dictionary gets an empty list along with the 0. The
  // leading :: below picks the free function; without it the call would look for this member.
  values.clear();
  DataDictionary* dictionary = database_ ? database_->GetDictionary() : nullptr;
  if (!dictionary) return 0;
  return ::GetValidValues(*dictionary, def_.viewSpec.TableId(), fieldName, values);
}

// Moves the origin so that drawing can use places on the form whatever the scroll position. The
// result is null before the window exists; otherwise the caller must release it with ReleaseDC.
HDC Form::GetScrolledDC() {
  if (!Handle()) return nullptr;
  HDC dc = GetDC(Handle());
  SetWindowOrgEx(dc, GetScrollX(), GetScrollY(), nullptr);
  return dc;
}

// The record keeper is told after the last control has its value, and the event follows, so
// whoever handles it finds the controls filled.
void Form::FieldsToControls() {
  for (FormControl* control : controls_) control->LoadValue();
  records_->ControlsLoaded();
  OnRecordEvent(kEventControlsLoaded);
}

void Form::SetInitialFocus() {
  // The candidates are built in step with controls_, so the index that comes back fits both lists.
  // `remembered` stays -1 when no control had the focus before.
  std::vector<FocusCandidate> candidates;
  int remembered = -1;
  for (size_t i = 0; i < controls_.size(); ++i) {
    FormControl* control = controls_[i];
    candidates.push_back({control->GetType(), control->IsDisplayOnly(), control->Handle() != nullptr});
    if (control == focusControl_) remembered = static_cast<int>(i);
  }
  int index = InitialFocusIndex(candidates, remembered);
  if (index < 0) return;
  FormControl* control = controls_[static_cast<size_t>(index)];
  DWORD start = 0;
  DWORD end = 0;
  SendMessageA(control->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  // Equal ends mean that nothing is selected; then the whole text is, so typing replaces it. A
  // selection the user left behind is kept.
  if (start == end) SendMessageA(control->Handle(), EM_SETSEL, 0, -1);
  SetFocus(control->Handle());
  focusControl_ = control;
}

int Form::SetFocusControl(FormControl* control) {
  // A control of the form taking the focus takes the keyboard back from an
  // embedded list: the form's menu and accelerators are its own again.
  if (!designMode_ && activePane_ >= 0 && activePane_ < static_cast<int>(EmbeddedLists().size())) {
    ScrollForm* list = EmbeddedLists()[static_cast<size_t>(activePane_)];
    list->SetActiveContext(false);
    if (auto* region = dynamic_cast<FormScrollBox*>(list->Parent())) region->SetActive(false);
    activePane_ = -1;
    rememberedFocus_ = nullptr;
    SetActiveContext(true);
  }
  if (control == focusControl_) return 1;
  // Leaving a control validates it. A failure keeps the focus there only
  // with the FormCtrlValidation setting; without it the focus moves on and
  // the value is caught again when the record is stored.
  if (!designMode_ && focusControl_) {
    const SettingsStore* settings = Services() ? Services()->Settings() : nullptr;
    const bool keep = settings && settings->GetInt(kFormCtrlValidation);
    if (!records_->Validate(focusControl_, control, keep) && keep) return 0;
  }
  // `control` may be null, which means no control has the focus. The answer is 1 when the change
  // was accepted and 0 when the old control has to keep the focus.
  focusControl_ = control;
  records_->ControlEntered(control);
  if (!designMode_) UpdateLookupButtons(control);
  if (control) ScrollIntoView(*control);
  return 1;
}

// Answers the message TakeHandedRecord posts. Key fields are unlocked for a new record only, since
// CreateControls locked them.
void Form::ShowRecord(owl::Message& msg) {
  SetInitialFocus();
  UpdateToolbar();
  FieldsToControls();
  if (newRecord_) SetKeyFieldsEditable(true);
  // What is wrong with the record handed over shows at once.
  ValidateAllControls();
  msg.result = 0;
}

void Form::TakeFocus(owl::Message& msg) {
  SetInitialFocus();
  msg.result = 0;
}

void Form::WMSetFocus(owl::Message& msg) {
  DataWindow::DefWndProc(msg);
  // The host hands the form the focus when its frame is activated again
  // (after a popup of the form closed, say): in run mode it goes on to the
  // control that had it, so that typing reaches a box again.
  if (designMode_ || !Handle()) return;
  const std::vector<ScrollForm*>& lists = EmbeddedLists();
  // An active pane means that a list had the keyboard, so its grid gets the focus and not the
  // control remembered from before.
  if (activePane_ >= 0 && activePane_ < static_cast<int>(lists.size())) {
    if (HWND grid = lists[static_cast<size_t>(activePane_)]->Grid()) SetFocus(grid);
    return;
  }
  SetInitialFocus();
}

int Form::SizeToHost(int width, int height, int sizeType) {
  if (sizeType == SIZE_MINIMIZED) return 1;
  int strip = 0;
  // A strip inside the form itself takes no room from the host. For a host of 600 by 400 with a
  // visible strip, the strip gets 600 by 21 and the form starts at 21 with a height of 379; with
  // the strip hidden the form gets all 400.
  if (toolbar_ && toolbar_->Parent() == host_ && toolbar_->Handle()) {
    HWND pad = toolbar_->Handle();
    bool shown = IsWindowVisible(pad) != 0;
    if (TestOptions(kOptNoToolbar)) {
      if (shown) ShowWindow(pad, SW_HIDE);
    } else {
      if (!shown) ShowWindow(pad, SW_SHOWNA);
      strip = kToolbarHeight;
      MoveWindow(pad, 0, 0, width, strip, TRUE);
    }
  }
  MoveWindow(Handle(), 0, strip, width, std::max(height - strip, 0), TRUE);
  return 1;
}

// Answers 0 when the form has no placement of its own, as for a new design or an empty size.
// Otherwise origin and size become edges: 10, 20 with 300 by 200 gives 10, 20, 310, 220. For an
// edit form whose list window stands at 100, 50 that becomes 110, 70, 410, 270.
int Form::GetPreferredRect(RECT& rect) {
  if (newDesign_ || def_.placement.width <= 0 || def_.placement.height <= 0) return 0;
  rect = {def_.placement.x, def_.placement.y, def_.placement.x + def_.placement.width,
          def_.placement.y + def_.placement.height};
  // A list's edit form stands at its offset from the list.
  if (IsListEditForm() && owner_->Handle()) {
    RECT list;
    GetWindowRect(owner_->Handle(), &list);
    OffsetRect(&rect, list.left, list.top);
  }
  return 1;
}

const DesignBody* Form::CurrentDesign() {
  // These calls come before def_ is copied, so that the placement just stored goes into the design
  // with it.
  StorePlacement();
  WriteEmbeddedLists();
  WriteSearchWindow();
  design_->def = def_;
  design_->def.placement = PixelsToSystemUnits(def_.placement);
  // Each control with what was stored beside it (its lookup window). The
  // design keeps its order of kinds: a place of the design that held a
  // frame takes the next frame in tab order, any other place the next
  // other control; kinds without a control keep their places, controls
  // made since go last. A control deleted in design mode took its place
  // along.
  std::vector<FormControl*> others;
  std::vector<FormControl*> frames;
  for (FormControl* control : controls_)
    (control->GetType() == kControlFrame ? frames : others).push_back(control);
  size_t nextOther = 0;
  size_t nextFrame = 0;
  std::vector<FormControl*> owners;
  // With a stored order of edit A, frame F, edit B and a tab order now of B, A, F, the places are
  // filled as B, F, A. A place is dropped when no control of its sort is left. The entries are
  // dereferenced, so each must be null or a live control.
  for (FormControl* stored : storedControls_) {
    if (!stored)
      owners.push_back(nullptr);
    else if (stored->GetType() == kControlFrame && nextFrame < frames.size())
      owners.push_back(frames[nextFrame++]);
    else if (stored->GetType() != kControlFrame && nextOther < others.size())
      owners.push_back(others[nextOther++]);
  }
  while (nextOther < others.size()) owners.push_back(others[nextOther++]);
  while (nextFrame < frames.size()) owners.push_back(frames[nextFrame++]);
  std::vector<ControlDesign> controls;
  for (size_t i = 0; i < owners.size(); ++i) {
    FormControl* control = owners[i];
    ControlDesign entry;
    if (!control) {
      // The i-th kept place is the i-th place without a control.
      size_t unmade = 0;
      // Places without a control are matched by rank. For a design of one edit box and two unknown
      // kinds, the last place has one empty place before it, so it takes the second null in
      // storedControls_, at index 2.
      for (size_t k = 0; k < i; ++k) unmade += owners[k] ? 0 : 1;
      for (size_t j = 0, seen = 0; j < storedControls_.size(); ++j)
        if (!storedControls_[j] && seen++ == unmade) entry = std::move(design_->controls[j]);
    } else {
      // The stored entry follows its control and not its place, which keeps a lookup window with
      // the right box after the tab order changes. Descriptor and style are then replaced by the
      // live ones. A control made since has no entry and starts from an empty one.
      for (size_t j = 0; j < storedControls_.size(); ++j)
        if (storedControls_[j] == control) entry = std::move(design_->controls[j]);
      entry.desc = control->GetDescriptor();
      entry.style = control->GetStyle();
    }
    controls.push_back(std::move(entry));
  }
  design_->controls = std::move(controls);
  // Both lists are replaced together to keep their indexes in step; the next call depends on it.
  // The design returned still belongs to the form.
  storedControls_ = std::move(owners);
  return design_.get();
}

void Form::UpdateCaption() {
  CaptionState state;
  state.designMode = designMode_;
  state.description = def_.description;
  state.processMode = processMode_;
  state.ownedPopup = def_.ownedPopup != 0;
  state.linked = linkParent_ != nullptr;
  if (linkParent_) state.parentDescription = linkParent_->Def().description;
  state.newRecord = newRecord_;
  std::string caption = DataWindowCaption(state);
  SetCaption(caption.c_str());
  // The frame around the form shows the same caption, but a popup leaves its host's caption alone.
  if (!TestOptions(kOptPopup) && host_) host_->SetCaption(caption.c_str());
}

void Form::DataExchange(int command) {
  if (!exchange_) exchange_ = std::make_unique<FormExchange>(*this);
  exchange_->Run(command);
}

// Asking for the template creates an empty one and turns the exchange on when the design has none,
// so a call just to look at it changes the definition. ExchangeChanged is what marks the design as
// changed.
DxTemplate& Form::ExchangeTemplate() {
  if (!design_->exchange) {
    design_->exchange = std::make_unique<DxTemplate>();
    def_.dxEnabled = 1;
  }
  return *design_->exchange;
}

void Form::ExchangeChanged() {
  def_.dxEnabled = 1;
  designChanged_ = true;
}

void Form::SetProcessMode(int mode) {
  processMode_ = mode;
  UpdateCaption();
}

void Form::TakeHandedRecord(bool isNew) {
  records_->Cycle().HandRecord(isNew);
  // The record state is brought up to date before the frame is activated and the message is
  // posted, because ShowRecord reads newRecord_. Posting lets the activation and its focus changes
  // finish before the controls are loaded.
  SyncRecordState();
  if (host_ && host_->Parent())
    SendMessageA(GetParent(host_->Handle()), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(host_->Handle()), 0);
  PostMessageA(Handle(), kMsgShowRecord, 0, 0);
}

void Form::ShowRecordAt(int32_t position) {
  if (!view_ || position < 0) return;
  // The position moves only when the read succeeds; the controls and links are refreshed in either
  // case.
  if (view_->GetDirect(position, 0) == 0) SetPosition(position);
  FieldsToControls();
  // The lists linked to the form follow the record it now shows.
  RefreshLinks();
}

void Form::WMDestroy(owl::Message& msg) {
  ForgetFrameMenu();
  DataWindow::WMDestroy(msg);
}

bool Form::CanClose() {
  // The exchange works on this form, so closing is refused while it runs, before the base class is
  // asked at all.
  if (exchange_ && exchange_->Running()) {
    if (MsgMgr* messages = Messages()) messages->Notify(IDS_FORM_EXCHANGE_RUNNING);
    return false;
  }
  return DataWindow::CanClose();
}

void Form::DefCommandProc(owl::Message& msg) {
  int id = msg.CommandId();
  // In design mode the designer gets the first look at a command; what it does not take goes on
  // through the tests below.
  if (designMode_ && designer_ && designer_->Command(id)) return;
  if (id == CM_IMPORT || id == CM_EXPORT || id == CM_DX_TEMPLATE) {
    DataExchange(id);
    return;
  }
  if ((id == CM_LOOKUP || id == CM_SEARCH_RECORD) && !embedded_) {
    if (id == CM_LOOKUP)
      lookups_->ShowLookup(nullptr);
    else
      lookups_->ToggleSearchWindow();
    return;
  }
  if (id == CM_EDIT_FORM) {
    ActivateNextPane(nullptr);
    return;
  }
  if (id == CM_DESIGN_MODE) {
    // Hiding a list's edit form in design mode is the list's; no switch
    // while a process runs.
    if (!(designMode_ && IsListEditForm()) && processMode_ == kProcessNone) SetDesignMode(!designMode_);
    return;
  }
  if (id >= CM_NEW_BLANK && id <= CM_NEW_DUP_ALL) {
    // The mode is the distance from CM_NEW_BLANK, which itself gives 0. The command ids of this
    // range must therefore stay consecutive and in the order of the modes.
    newRecordMode_ = id - CM_NEW_BLANK;
    return;
  }
  if (!designMode_) {
    switch (id) {
      case CM_EDIT_CUT:
      case CM_EDIT_COPY:
      case CM_EDIT_PASTE:
      case CM_EDIT_DELETE:
      case CM_EDIT_UNDO:
        // Editing commands belong to the text in the focused control. With none focused they fall
        // through to the base class.
        if (focusControl_ && focusControl_->Handle()) {
          focusControl_->Send(WM_COMMAND, msg.wParam, msg.lParam);
          return;
        }
        break;
      default:
        break;
    }
  }
  DataWindow::DefCommandProc(msg);
  // The attached report may have opened or gone.
  if (id == CM_PRINT_RECORD || id == CM_CLOSE_REPORT) UpdateToolbar();
}

void Form::DefChildProc(owl::Message& msg) {
  int code = msg.NotifyCode();
  int id = msg.CommandId();
  // Changes in edit and combo boxes count for any id but 0. A click counts only from id 6000 up,
  // so a button whose command lies below that is not taken for an edit of the record.
  // Notifications during CreateControls are kept out by suspendTracking_.
  bool edit = (code == EN_CHANGE && id != 0) ||
              ((code == CBN_EDITCHANGE || code == CBN_SELCHANGE) && id != 0) ||
              (code == BN_CLICKED && id >= 6000);
  if (edit && !suspendTracking_ && !designMode_) RecordEdited(FindControlById(id));
  // A button's id is the command it carries.
  FormControl* sender = FindControlByHandle(msg.ControlHandle());
  if (code == BN_CLICKED && id != 0 && sender && sender->GetType() == kControlButton) {
    OfferCommand(msg);
    return;
  }
  DataWindow::DefChildProc(msg);
}

void Form::Paint(HDC dc, bool, PAINTSTRUCT& ps) {
  HGDIOBJ oldFont = SelectObject(dc, titleFont_->Handle());
  HGDIOBJ oldPen = SelectObject(dc, pen_);
  int oldMode = SetBkMode(dc, TRANSPARENT);
  COLORREF oldColor =
      SetTextColor(dc, titleFont_->IsColorSet() ? titleFont_->GetColor() : AppFont::DefaultTextColor());
  // Drawn from last to first, so where titles overlap the one earlier in the list ends on top, as
  // its window does. Titles outside the area to repaint are skipped.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    RECT title = (*it)->GetTitleRect();
    RECT common;
    if (IntersectRect(&common, &title, &ps.rcPaint)) (*it)->DrawTitle(dc);
  }
  SetTextColor(dc, oldColor);
  SetBkMode(dc, oldMode);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldFont);
  // The designer draws last, over the finished titles, with the device context back in the state
  // it was handed over in.
  if (designMode_ && designer_) designer_->Paint(dc, ps.rcPaint);
}

void Form::ControlColor(owl::Message& msg) {
  // The 3D library is asked first because its brush is the answer for kBrush3D and for any choice
  // without a case below. A window that is not one of the controls leaves `asker` at its defaults.
  HBRUSH fallback = Ctl3dCtlColorEx(msg.message, msg.wParam, msg.lParam);
  ColorAsker asker;
  if (FormControl* control = FindControlByHandle(msg.ColorWindow())) {
    asker.kind = control->GetType();
    asker.flags = control->GetDescriptor().flags;
  }
  FormColors colors;
  colors.titleText = titleFont_->IsColorSet() ? titleFont_->GetColor() : AppFont::DefaultTextColor();
  colors.dataText = dataFont_->IsColorSet() ? dataFont_->GetColor() : AppFont::DefaultTextColor();
  colors.systemWindow = GetSysColor(COLOR_WINDOW);
  colors.hasNearBrush = DataNearBrush() != nullptr;
  int type = msg.ColorType();
  ColorAnswer answer = ControlColorFor(type, asker, designMode_, def_, colors);
  HDC dc = msg.ColorDC();
  if (answer.setText) SetTextColor(dc, answer.text);
  if (answer.transparent) SetBkMode(dc, TRANSPARENT);
  if (answer.setBack) SetBkColor(dc, answer.back);
  HBRUSH brush = fallback;
  switch (answer.brush) {
    case kBrushForm:
      brush = FormBrush();
      break;
    case kBrushData:
      brush = DataBrush();
      break;
    case kBrushDataNear:
      brush = DataNearBrush();
      break;
    case kBrush3D:
      break;
  }
  // With no brush from either side the message gets default handling. Otherwise the brush goes
  // back as the result; Windows does not delete it, so it stays with its owner.
  if (!brush) {
    DataWindow::DefWndProc(msg);
    return;
  }
  msg.result = reinterpret_cast<LRESULT>(brush);
}

void Form::DefWndProc(owl::Message& msg) {
  // The message number comes from a call, so it is compared here and not listed in ClassMap.
  if (msg.message == DbChangeMessage()) {
    OnDbChange(msg.lParam);
    msg.result = 0;
    return;
  }
  if (msg.IsCtlColor()) {
    ControlColor(msg);
    return;
  }
  if (msg.message == WM_ERASEBKGND && FormBrush()) {
    RECT inner;
    GetClientRect(Handle(), &inner);
    FillRect(reinterpret_cast<HDC>(msg.wParam), &inner, FormBrush());
    // A nonzero result tells Windows that the background is done. Without a form brush the default
    // erasing applies.
    msg.result = 1;
    return;
  }
  DataWindow::DefWndProc(msg);
}
