/*
 * Runs a form's design mode, turning mouse, key and menu input into selection changes, moves,
 * sizes and layout commands. A mouse press selects and fills tracker_, mouse moves shift an
 * outline, and the release places the control windows; arrow keys gather their offset in keyMove_
 * until it is applied or dropped. The selection holds indexes into Controls(), so code that
 * removes or reorders controls has to clear or rebuild it. Outlines are drawn by inverting screen
 * pixels and must be taken away before anything beneath them changes.
 */
#include "formdesign/designmode/FormDesignMode.h"

#include <algorithm>
#include <string>

#include "controls/toolstrip/ControlPad.h"
#include "db/views/DatabaseView.h"
#include "designs/ControlDesc.h"
#include "formdesign/designmode/DesignStatus.h"
#include "forms/controls/FormComboBox.h"
#include "forms/controls/FormControl.h"
#include "forms/datawindow/Form.h"
#include "forms/lookups/FormLookups.h"
#include "platform/owl/Application.h"
#include "platform/owl/Message.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/statusbar/DDStatusBar.h"

namespace {

constexpr int kStripGroup = 0;
constexpr int kStripGap = 5;
// Paint draws the mark 1 pixel outside the outer rectangle, and repaint areas are inflated by
// kAreaMargin, 2, so they cover it. A mark margin raised past the area margin would leave red dots
// behind.
constexpr int kMarkMargin = 1;
constexpr int kAreaMargin = 2;
constexpr COLORREF kMarkColor = RGB(255, 0, 0);
constexpr COLORREF kTabNumberColor = RGB(0, 0, 255);
// An edit box drawn with an underline or a border repaints itself.
constexpr uint32_t kEditDrawnEdges = 0x0010 | 0x0020;

// The design strip's buttons: command and image of bitmap 2531, 0 for a gap.
constexpr struct {
  int command;
  int image;
} kAlignButtons[] = {
    {CM_ALIGN_LEFTS, 0},
    {CM_ALIGN_RIGHTS, 3},
    {CM_ALIGN_TOPS, 1},
    {CM_ALIGN_BOTTOMS, 2},
    {CM_CENTER_HORIZONTALLY, 11},
    {CM_CENTER_VERTICALLY, 10},
    {0, 0},
    {CM_CENTER_IN_FORM_H, 12},
    {CM_CENTER_IN_FORM_V, 13},
    {0, 0},
    {CM_SPACE_DOWN, 6},
    {CM_SPACE_ACROSS, 7},
    {0, 0},
    {CM_GROW_WIDTHS, 4},
    {CM_SHRINK_WIDTHS, 5},
    {CM_GROW_HEIGHTS, 8},
    {CM_SHRINK_HEIGHTS, 9},
};

RECT ToRect(const PixelRect& r) { return {r.left, r.top, r.right, r.bottom}; }

PixelRect FromRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// The grab handles are as thick as the system's sizing frame. HitTest and SetCursor both take the
// size from here, so the cursor shape agrees with what a press will do.
HandleMetrics Metrics() { return {GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME)}; }

bool ShiftHeld() { return GetKeyState(VK_SHIFT) < 0; }

// The coordinates are signed 16-bit values: while the mouse is captured it can be left of or above
// the client area, and 0xFFFB has to become -5, not 65531.
POINT PointOf(const owl::Message& msg) {
  return {static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
}

// The popup of the data windows' shared menu with the name.
HMENU NamedPopup(const char* name) {
  // The whole item text must equal the name. Text is cut to 63 characters before the comparison,
  // and an item without a submenu gives null.
  HMENU shared = SharedDataMenu();
  if (!shared) return nullptr;
  char text[64];
  for (int i = 0; i < GetMenuItemCount(shared); ++i)
    if (GetMenuStringA(shared, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION) > 0 &&
        std::string(text) == name)
      return GetSubMenu(shared, i);
  return nullptr;
}

LPCSTR ZoneCursor(int zone) {
  switch (zone) {
    case kZoneLeft:
    case kZoneRight:
      return IDC_SIZEWE;
    case kZoneTop:
    case kZoneBottom:
      return IDC_SIZENS;
    case kZoneTopLeft:
    case kZoneBottomRight:
      return IDC_SIZENWSE;
    case kZoneTopRight:
    case kZoneBottomLeft:
      return IDC_SIZENESW;
    default:
      return IDC_ARROW;
  }
}

// Edit boxes clip their siblings only while the form is designed, where
// controls may overlap while they are moved; in run mode the style goes.
void SetEditDesignStyle(const std::vector<FormControl*>& controls, bool design) {
  for (FormControl* control : controls) {
    if (control->GetType() != kControlEdit || !control->Handle()) continue;
    control->SetClipSiblings(design);
    if ((control->GetDescriptor().flags & kEditDrawnEdges) == 0)
      InvalidateRect(control->Handle(), nullptr, TRUE);
  }
}

}  // namespace

// Frame windows are enabled only for the time of designing; Leave disables them again and takes
// back the edit boxes' design style, so the two methods must stay mirror images. Without a current
// Application tabCursor_ is not loaded here, and SetCursor then leaves the tab-order cursor alone.
FormDesignMode::FormDesignMode(Form& form) : form_(form) {
  if (owl::Application* app = owl::Application::Current())
    tabCursor_ = LoadCursorA(app->Instance(), MAKEINTRESOURCEA(IDCUR_TAB_ORDER));
  for (FormControl* control : Controls())
    if (control->GetType() == kControlFrame && control->Handle()) EnableWindow(control->Handle(), TRUE);
  SetEditDesignStyle(Controls(), true);
  if (form_.TestOptions(kOptTopLevel) && form_.Handle()) SetFocus(form_.Handle());
  UpdateStatus();
}

// Gives back the capture and the cursor clip if a drag is still under way; the clip holds for the
// whole screen and would otherwise outlive this object.
FormDesignMode::~FormDesignMode() { ResetTracker(); }

void FormDesignMode::Leave() {
  // Every step marked the design changed as it was made, and so does every
  // undo: steps left in the history say nothing of a design saved since.
  undo_.Clear();
  // A pending keyboard move is thrown away, not applied, and this happens before the selection it
  // refers to is cleared.
  EndKeyboardMove(false);
  ResetTracker();
  tabOrder_ = false;
  selection_.Clear();
  for (FormControl* control : Controls())
    if (control->GetType() == kControlFrame && control->Handle()) EnableWindow(control->Handle(), FALSE);
  SetEditDesignStyle(Controls(), false);
  if (form_.Handle()) InvalidateRect(form_.Handle(), nullptr, TRUE);
}

const std::vector<FormControl*>& FormDesignMode::Controls() const { return form_.Controls(); }

// The control window's rectangle in the form's client coordinates, the ones SetWindowPos expects
// for a child window. The 2 converts both corners of the RECT as two points. A missing window
// gives an empty rectangle.
PixelRect FormDesignMode::RectOf(const FormControl& control) const {
  if (!control.Handle() || !form_.Handle()) return {};
  RECT r;
  GetWindowRect(control.Handle(), &r);
  MapWindowPoints(nullptr, form_.Handle(), reinterpret_cast<POINT*>(&r), 2);
  return FromRect(r);
}

// The rectangle that hit tests, selection marks and the rubber band work with. It is taken from
// GetTitleRect, whereas RectOf measures the control's window alone; placing a window needs RectOf.
PixelRect FormDesignMode::OuterOf(const FormControl& control) const {
  return FromRect(control.GetTitleRect());
}

PixelRect FormDesignMode::DesignArea() const { return FromRect(form_.GetDesignArea()); }

// What has to be repainted for a control. A combo box can reach beyond its outer rectangle, so its
// own rectangle is joined in; otherwise a moved combo could leave remains at the old place.
PixelRect FormDesignMode::PaintedOf(const FormControl& control) const {
  PixelRect painted = OuterOf(control);
  if (const auto* combo = dynamic_cast<const FormComboBox*>(&control))
    painted = UnionRect(painted, combo->GetRect());
  return painted;
}

PixelRect FormDesignMode::SelectionPaint() const {
  std::vector<PixelRect> painted;
  for (int index : selection_.Items()) painted.push_back(PaintedOf(*Controls()[static_cast<size_t>(index)]));
  return BoundingRect(painted, kAreaMargin);
}

std::vector<PixelRect> FormDesignMode::SelectedOuters() const {
  std::vector<PixelRect> outers;
  for (int index : selection_.Items()) outers.push_back(OuterOf(*Controls()[static_cast<size_t>(index)]));
  return outers;
}

// Mode 0 bounds the outer rectangles with a 2-pixel margin, mode 1 with 1 pixel, and mode 2 bounds
// the control windows alone. Other values give the outer rectangles without a margin.
PixelRect FormDesignMode::SelectionArea(int mode) const {
  if (mode == 2) {
    std::vector<PixelRect> rects;
    for (int index : selection_.Items()) rects.push_back(RectOf(*Controls()[static_cast<size_t>(index)]));
    return BoundingRect(rects, 0);
  }
  return BoundingRect(SelectedOuters(), mode == 0 ? kAreaMargin : mode == 1 ? 1 : 0);
}

// Items come in selection order, and the layout functions' results are matched back to the
// selection by position in PlaceSelection. Sorting or filtering here would move the wrong
// controls.
std::vector<LayoutItem> FormDesignMode::SelectedItems() const {
  std::vector<LayoutItem> items;
  for (int index : selection_.Items()) {
    const FormControl& control = *Controls()[static_cast<size_t>(index)];
    items.push_back({RectOf(control), OuterOf(control), control.GetType(), control.GetDescriptor().flags});
  }
  return items;
}

bool FormDesignMode::HitTest(POINT point, bool skipSelected, bool shift, HitResult* hit) const {
  std::vector<HitCandidate> candidates;
  // The candidates are built in list order without leaving one out, so that hit.index can be used
  // directly as an index into Controls().
  for (size_t i = 0; i < Controls().size(); ++i) {
    const FormControl& control = *Controls()[i];
    candidates.push_back(
        {OuterOf(control), selection_.Contains(static_cast<int>(i)), control.GetType() == kControlFrame});
  }
  return HitTestControls(candidates, point.x, point.y, Metrics(), tabOrder_, skipSelected, shift, hit);
}

// True means the message is dealt with and msg.result is set. False leaves it to the caller, as
// for keys that KeyDown doesn't know.
bool FormDesignMode::Input(owl::Message& msg) {
  switch (msg.message) {
    case WM_LBUTTONDOWN:
    // A double click counts as another press, so the second press of a quick pair can start a drag
    // too.
    case WM_LBUTTONDBLCLK:
      LButtonDown(PointOf(msg), (msg.wParam & MK_SHIFT) != 0);
      msg.result = 0;
      return true;
    case WM_MOUSEMOVE:
      MouseMove(PointOf(msg));
      msg.result = 0;
      return true;
    case WM_LBUTTONUP:
      LButtonUp();
      msg.result = 0;
      return true;
    case WM_RBUTTONDOWN:
      RButtonDown(PointOf(msg), (msg.wParam & MK_SHIFT) != 0);
      msg.result = 0;
      return true;
    case WM_SETCURSOR:
      return SetCursor(msg);
    case WM_KEYDOWN:
      if (!KeyDown(msg.wParam)) return false;
      msg.result = 0;
      return true;
    default:
      return false;
  }
}

bool FormDesignMode::Command(int id) {
  switch (id) {
    case CM_DELETE_CONTROLS:
    case CM_EDIT_DELETE:
      DeleteControls();
      return true;
    case CM_TAB_ORDER:
      SetTabOrder();
      return true;
    case CM_DESIGN_LOOKUP:
      DesignLookup();
      return true;
    case CM_DEFAULT_WIDTH:
    case CM_DEFAULT_HEIGHT:
      DefaultSize(id);
      return true;
    case CM_DESIGN_UNDO:
    case CM_EDIT_UNDO:
      UndoStep();
      return true;
    case CM_FONTS:
      ChangeFonts();
      return true;
    case CM_DATA_VIEW:
      // The steps before name fields and controls of the old view.
      if (form_.EditDataView()) undo_.Clear();
      return true;
    case CM_COLORS:
      ChangeColors();
      return true;
    case CM_FORM_ATTRIBUTES: {
      bool viewChanged = false;
      form_.EditAttributes(viewChanged);
      if (viewChanged) undo_.Clear();
      return true;
    }
    default:
      break;
  }
  // The layout commands are recognised by range tests of their own, after the switch has taken the
  // single commands.
  if (IsAlignCommand(id)) {
    Align(id);
    return true;
  }
  if (IsSpaceCommand(id)) {
    Space(id);
    return true;
  }
  if (IsResizeCommand(id)) {
    Resize(id);
    return true;
  }
  return false;
}

// Serves the menus and ShowControlMenu alike. The lookup flag needs exactly one selected control,
// an edit box, for which the form's lookups report a lookup; form_.Lookups() may be null and is
// tested first.
void FormDesignMode::FillMenuState(FormMenuState& state) const {
  state.canUndo = undo_.NewestKind() != kUndoNone;
  state.undoText = undo_.GetMenuText();
  state.tabOrderMode = tabOrder_;
  state.selectedCount = static_cast<int>(selection_.Count());
  state.selectedLookupEdit = false;
  if (selection_.Count() == 1) {
    const FormControl& control = *Controls()[static_cast<size_t>(selection_.At(0))];
    state.selectedLookupEdit =
        control.GetType() == kControlEdit && form_.Lookups() && form_.Lookups()->HasLookup(control);
  }
}

void FormDesignMode::AddAlignmentButtons(ControlPad& pad) {
  for (const auto& button : kAlignButtons) {
    // The command tells a gap, not the image: CM_ALIGN_LEFTS has image 0 as well.
    if (button.command == 0)
      pad.AddSpace(kStripGap, kStripGroup, 0);
    else
      pad.AppendItem(button.command, IDB_ALIGN_PAD, button.image, 0, kPadUp, kStripGroup);
  }
}

// ---- Mouse ----

void FormDesignMode::LButtonDown(POINT point, bool shift) {
  if (form_.Handle()) SetFocus(form_.Handle());
  // A pending keyboard move is applied before the hit test, so the press meets the controls at
  // their new places.
  if (keyMove_.active) EndKeyboardMove(true);
  if (tracker_.state != kTrackIdle) ResetTracker();
  if (tabOrder_) {
    PickTabControl(point);
    return;
  }
  if (!DesignArea().Contains(point.x, point.y)) return;
  HitResult hit;
  const bool found = HitTest(point, false, shift, &hit);
  // Selecting comes first because the drag acts on the resulting selection. A plain press on a
  // control already selected keeps the whole group, so the group can be dragged by any member; a
  // plain press on empty form clears it before the band starts.
  SelectControl(found ? hit.index : -1, shift, true);
  Tracker tracker;
  tracker.start = tracker.current = point;
  if (!found) {
    tracker.state = kTrackBand;
  } else {
    // A Shift-click that took the control out starts nothing.
    if (!selection_.Contains(hit.index)) return;
    tracker.index = hit.index;
    tracker.zone = hit.zone;
    tracker.state = hit.sizing ? kTrackSize : kTrackMove;
  }
  tracker_ = tracker;
  StartTracking();
  ShowOutline();
  // The undo step is taken at the press, while the controls still have their old places. LButtonUp
  // drops it again when the mouse comes up without an offset. A band changes no control and
  // records nothing.
  if (tracker_.state == kTrackMove) Record(kUndoMove);
  if (tracker_.state == kTrackSize) Record(kUndoSize);
}

// Captures the mouse, so the release arrives even over a control window, and confines the cursor
// to the design area. ClipCursor wants screen coordinates, hence the mapping. Both flags are noted
// in tracker_ for ResetTracker to undo.
void FormDesignMode::StartTracking() {
  HWND form = form_.Handle();
  SetCapture(form);
  tracker_.captured = true;
  RECT area = ToRect(DesignArea());
  MapWindowPoints(form, nullptr, reinterpret_cast<POINT*>(&area), 2);
  ClipCursor(&area);
  tracker_.clipped = true;
}

// Ends a drag without applying it, and may be called when none is running. The outline goes first,
// and the capture is released only if the form still holds it, so that another window's capture
// isn't broken.
void FormDesignMode::ResetTracker() {
  HideOutline();
  if (tracker_.captured && GetCapture() == form_.Handle()) ReleaseCapture();
  if (tracker_.clipped) ClipCursor(nullptr);
  tracker_ = Tracker{};
}

void FormDesignMode::MouseMove(POINT point) {
  // A keyboard move also sets the state to kTrackMove, so keyMove_.active has to be tested to keep
  // mouse movement from disturbing it.
  if (tracker_.state == kTrackIdle || keyMove_.active) return;
  HideOutline();
  tracker_.current = point;
  if (tracker_.state == kTrackMove) {
    int dx = point.x - tracker_.start.x;
    int dy = point.y - tracker_.start.y;
    ClampMoveOffset(SelectedOuters(), form_.GetScrollX(), form_.GetScrollY(), &dx, &dy);
    // The clamped offset is written back as the current point. LButtonUp gets no point of its own
    // and computes the move from here, so the controls land where the outline was shown.
    tracker_.current = {tracker_.start.x + dx, tracker_.start.y + dy};
  }
  ShowOutline();
}

void FormDesignMode::LButtonUp() {
  if (tracker_.state == kTrackIdle || keyMove_.active) return;
  // The outline is erased before any window moves, since inverting changed pixels would leave
  // lines on the screen.
  HideOutline();
  const int dx = tracker_.current.x - tracker_.start.x;
  const int dy = tracker_.current.y - tracker_.start.y;
  const bool moved = dx != 0 || dy != 0;
  switch (tracker_.state) {
    case kTrackMove:
      if (moved)
        MoveSelection(dx, dy);
      else
        DropRecord();
      break;
    case kTrackSize:
      if (moved && tracker_.index >= 0 && static_cast<size_t>(tracker_.index) < Controls().size()) {
        FormControl& control = *Controls()[static_cast<size_t>(tracker_.index)];
        const PixelRect oldOuter = PaintedOf(control);
        const SizingOutline sized = SizeOutline(oldOuter, RectOf(control), tracker_.zone, dx, dy);
        const PixelRect& r = sized.control;
        SetWindowPos(control.Handle(), nullptr, r.left, r.top, r.Width(), r.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        InvalidateRect(control.Handle(), nullptr, TRUE);
        Invalidate(InflateRect(UnionRect(oldOuter, PaintedOf(control)), kAreaMargin));
        // A changed control can enlarge or shrink the area the form has to scroll over, so the
        // range is worked out again after the window is placed.
        form_.UpdateScrollRange(-1, -1);
        Changed();
      } else {
        DropRecord();
      }
      break;
    case kTrackBand: {
      // Picks are added to what is selected. With Shift the press left the earlier selection
      // standing, so the band extends it; without Shift the press had emptied it.
      std::vector<PixelRect> outers;
      for (FormControl* control : Controls()) outers.push_back(OuterOf(*control));
      for (int index : RubberBandPicks(tracker_.outline, outers)) {
        selection_.Add(index, true);
        Invalidate(InflateRect(outers[static_cast<size_t>(index)], kAreaMargin));
      }
      break;
    }
    default:
      break;
  }
  // Runs for each kind of drag, after the switch has used the tracker's index, zone and outline,
  // because it resets them all.
  ResetTracker();
  UpdateStatus();
  RedrawFrames();
}

void FormDesignMode::RButtonDown(POINT point, bool shift) {
  if (form_.Handle()) SetFocus(form_.Handle());
  if (keyMove_.active) EndKeyboardMove(true);
  HitResult hit;
  // A click outside the design area or on no control brings up the form's own popup, in tab-order
  // mode too.
  if (!DesignArea().Contains(point.x, point.y) || !HitTest(point, false, shift, &hit)) {
    form_.ShowDesignPopup(point);
    return;
  }
  if (tabOrder_) return;
  // A right click on a selected control keeps the group, so the menu applies to all of it.
  if (!selection_.Contains(hit.index)) SelectControl(hit.index, shift, true);
  if (hit.zone == kZoneInside) ShowControlMenu();
}

void FormDesignMode::ShowControlMenu() {
  // The popup depends on the count: one selected control gets CtrlDes, several get CtrlsDes. The
  // menu's commands are sent to the form window, and the position is in screen coordinates as
  // TrackPopupMenu expects.
  if (selection_.Count() == 0 || !form_.Handle()) return;
  HMENU popup = NamedPopup(selection_.Count() == 1 ? "CtrlDes" : "CtrlsDes");
  if (!popup) return;
  FormMenuState state;
  FillMenuState(state);
  EnableMenuItem(popup, CM_DESIGN_LOOKUP, MF_BYCOMMAND | (state.selectedLookupEdit ? MF_ENABLED : MF_GRAYED));
  POINT at;
  GetCursorPos(&at);
  TrackPopupMenu(popup, TPM_RIGHTBUTTON, at.x, at.y, 0, form_.Handle(), nullptr);
}

bool FormDesignMode::SetCursor(owl::Message& msg) {
  // The low word is the hit-test code, and it's signed because some codes are negative.
  const int code = static_cast<short>(LOWORD(msg.lParam));
  POINT point;
  GetCursorPos(&point);
  ScreenToClient(form_.Handle(), &point);
  const bool inArea = DesignArea().Contains(point.x, point.y);
  if (tabOrder_) {
    if (code != HTCLIENT || !inArea || !tabCursor_) return false;
    ::SetCursor(tabCursor_);
    msg.result = TRUE;
    return true;
  }
  int zone = kZoneNone;
  // Only selected controls show sizing cursors, and the first in selection order with a zone under
  // the point decides. Over a selected control the cursor is set whatever the hit-test code;
  // elsewhere only in the client area, where kZoneNone gives the arrow.
  for (int index : selection_.Items()) {
    zone = HitTestMarks(OuterOf(*Controls()[static_cast<size_t>(index)]), point.x, point.y, Metrics());
    if (zone != kZoneNone) break;
  }
  if (zone == kZoneNone && code != HTCLIENT) return false;
  ::SetCursor(LoadCursorA(nullptr, ZoneCursor(zone)));
  msg.result = TRUE;
  return true;
}

// ---- Keys ----

bool FormDesignMode::KeyDown(WPARAM key) {
  // Enter, Escape and the arrows count as handled even when there is no move to end or nothing to
  // nudge, so the caller doesn't process them further.
  switch (key) {
    case VK_TAB:
      SelectNextControl();
      return true;
    case VK_RETURN:
      if (keyMove_.active) EndKeyboardMove(true);
      return true;
    case VK_ESCAPE:
      if (keyMove_.active) EndKeyboardMove(false);
      return true;
    case VK_LEFT:
      Nudge(kNudgeLeft);
      return true;
    case VK_UP:
      Nudge(kNudgeUp);
      return true;
    case VK_RIGHT:
      Nudge(kNudgeRight);
      return true;
    case VK_DOWN:
      Nudge(kNudgeDown);
      return true;
    case VK_DELETE:
      DeleteControls();
      return true;
    default:
      return false;
  }
}

void FormDesignMode::SelectNextControl() {
  // Tab is ignored during a mouse drag and during a keyboard move, which also sets the tracker's
  // state; changing the selection then would change what is being moved.
  if (tracker_.state != kTrackIdle || Controls().empty()) return;
  const int next = NextTabControl(Controls().size(), selection_);
  if (next < 0) return;
  // Shift adds the next control to the selection instead of replacing it. A control already
  // selected is left alone, as selecting it with Shift would take it out.
  if (!selection_.Contains(next)) SelectControl(next, ShiftHeld(), false);
  form_.ScrollIntoView(*Controls()[static_cast<size_t>(next)]);
}

void FormDesignMode::Nudge(int direction) {
  if (tabOrder_ || selection_.Count() == 0) return;
  // A mouse drag blocks the arrows, but a keyboard move under way goes on, each key adding to the
  // same keyMove_.
  if (tracker_.state != kTrackIdle && !keyMove_.active) return;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  HideOutline();
  ::Nudge(&keyMove_, SelectedOuters(), direction, ctrl, DesignArea());
  // The state makes the status text show the outline and holds off Tab. No capture or clip is
  // taken, and the windows stay where they are until EndKeyboardMove applies the offset.
  tracker_.state = kTrackMove;
  tracker_.current = {keyMove_.dx, keyMove_.dy};
  ShowOutline();
}

void FormDesignMode::EndKeyboardMove(bool apply) {
  if (!keyMove_.active) return;
  HideOutline();
  const int dx = keyMove_.dx;
  const int dy = keyMove_.dy;
  // The offset is copied out and the move reset before MoveSelection runs, so the controls are
  // placed with no outline on the screen and no move marked active.
  keyMove_ = KeyboardMove{};
  ResetTracker();
  if (apply && (dx != 0 || dy != 0)) MoveSelection(dx, dy);
  UpdateStatus();
  RedrawFrames();
}

// ---- Selection ----

void FormDesignMode::SelectControl(int index, bool extend, bool update) {
  // Measured before Select changes the selection, because the marks to be erased lie around the
  // old one.
  const PixelRect oldArea = SelectionArea(0);
  if (index < 0) {
    if (extend) return;
    if (selection_.Select(-1, false) == DesignSelection::Change::kCleared) Invalidate(oldArea);
  } else {
    const PixelRect outer = InflateRect(OuterOf(*Controls()[static_cast<size_t>(index)]), kAreaMargin);
    const DesignSelection::Change change = selection_.Select(index, extend);
    // Adding or removing touches one mark, so only that control's surroundings are repainted.
    // Replacing needs both the old area and the new control; kNone needs neither.
    if (change == DesignSelection::Change::kRemoved || change == DesignSelection::Change::kAdded)
      Invalidate(outer);
    if (change == DesignSelection::Change::kReplaced) {
      Invalidate(oldArea);
      Invalidate(outer);
    }
  }
  // Painting at once puts the new marks on the form before a drag's outline is inverted over them.
  // A repaint between the two inversions would leave stray lines.
  if (update && form_.Handle()) UpdateWindow(form_.Handle());
  RedrawFrames();
  UpdateStatus();
}

// ---- Tab order ----

void FormDesignMode::SetTabOrder() {
  if (!form_.DesignMode()) return;
  if (!Controls().empty()) Record(kUndoTabOrder);
  if (!tabOrder_) {
    EndKeyboardMove(false);
    tabOrder_ = true;
    // In tab-order mode the selection is used as the list of controls picked so far, so it starts
    // out empty.
    selection_.Clear();
    previousTab_ = nullptr;
  } else {
    if (selection_.Count() == 0) DropRecord();
    EndTabOrder();
    return;
  }
  Invalidate(DesignArea());
  UpdateStatus();
}

void FormDesignMode::EndTabOrder() {
  tabOrder_ = false;
  previousTab_ = nullptr;
  selection_.Clear();
  Invalidate(DesignArea());
  UpdateStatus();
}

void FormDesignMode::PickTabControl(POINT point) {
  HitResult hit;
  // Controls already picked are skipped, so a point where two overlap reaches the one not picked
  // yet.
  if (!HitTest(point, true, false, &hit)) return;
  FormControl* control = Controls()[static_cast<size_t>(hit.index)];
  selection_.Add(hit.index, true);
  // The window order follows the picks: the first control goes to the top, each later one directly
  // behind the one before it.
  SetWindowPos(control->Handle(), previousTab_ ? previousTab_ : HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  previousTab_ = control->Handle();
  const size_t picked = selection_.Count();
  // With A B C D and a frame E, picking C gives C A B D E and positions {0}; picking D, now at 3,
  // moves it to 1 and gives C D A B E with {0, 1}. The pointer was fetched earlier because
  // hit.index no longer names the control after this.
  form_.MoveControl(static_cast<size_t>(hit.index), picked - 1);
  // The picked controls now stand first, in the order picked.
  selection_.Clear();
  for (size_t i = 0; i < picked; ++i) selection_.Add(static_cast<int>(i), true);
  size_t frames = 0;
  for (FormControl* c : Controls())
    if (c->GetType() == kControlFrame) ++frames;
  // Frames can't be picked, so they don't count: with 5 controls and 1 frame the fourth pick ends
  // the mode.
  if (picked >= Controls().size() - frames) {
    EndTabOrder();
    return;
  }
  Invalidate(DesignArea());
  if (form_.Handle()) UpdateWindow(form_.Handle());
}

// ---- Layout commands ----

void FormDesignMode::Align(int command) {
  std::vector<PixelRect> placed;
  // When the layout function reports nothing to do, the command ends before Record, so no empty
  // undo step arises. Space and Resize follow the same order.
  if (!AlignItems(command, SelectedItems(), DesignArea(), &placed)) return;
  Record(kUndoAlign);
  PlaceSelection(placed, false);
}

void FormDesignMode::Space(int command) {
  std::vector<PixelRect> placed;
  if (!SpaceItems(command, SelectedItems(), &placed)) return;
  Record(kUndoAlign);
  PlaceSelection(placed, false);
}

void FormDesignMode::Resize(int command) {
  std::vector<PixelRect> placed;
  if (!ResizeItems(command, SelectedItems(), &placed)) return;
  Record(kUndoSize);
  // A new size alters the whole look of a control, so each is repainted in full, not just the
  // strip it gains.
  for (int index : selection_.Items())
    InvalidateRect(Controls()[static_cast<size_t>(index)]->Handle(), nullptr, TRUE);
  PlaceSelection(placed, true);
}

void FormDesignMode::DefaultSize(int command) {
  if (selection_.Count() != 1) return;
  FormControl& control = *Controls()[static_cast<size_t>(selection_.At(0))];
  const ControlDesc& desc = control.GetDescriptor();
  const bool width = command == CM_DEFAULT_WIDTH;
  // A 0 in the descriptor already stands for the default size, so there is nothing to change or
  // record. Otherwise only the chosen dimension is set to 0 and the other kept, and Reposition
  // puts the control in its new rectangle.
  if ((width && desc.right == 0) || (!width && desc.bottom == 0)) return;
  Record(kUndoSize);
  const PixelRect oldOuter = OuterOf(control);
  control.SetDescriptorRect(desc.left, desc.top, width ? 0 : desc.right, width ? desc.bottom : 0);
  control.Reposition();
  const PixelRect newOuter = OuterOf(control);
  if (oldOuter.left != newOuter.left || oldOuter.top != newOuter.top || oldOuter.right != newOuter.right ||
      oldOuter.bottom != newOuter.bottom)
    Invalidate(InflateRect(UnionRect(oldOuter, newOuter), kAreaMargin));
  form_.UpdateScrollRange(-1, -1);
  Changed();
  UpdateStatus();
}

void FormDesignMode::DeleteControls() {
  if (!form_.DesignMode()) return;
  EndKeyboardMove(false);
  if (selection_.Count() == 0) return;
  Record(kUndoDeleteControl);
  PixelRect area;
  std::vector<int> doomed = selection_.Items();
  std::sort(doomed.begin(), doomed.end());
  selection_.Clear();
  // Removal runs from the highest index down, since each one shifts the controls behind it. For
  // {1, 3}, removing 1 first would make 3 name the former 4. The selection is emptied beforehand
  // because its indexes go stale.
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
    area = UnionRect(area, OuterOf(*Controls()[static_cast<size_t>(*it)]));
    form_.RemoveControl(static_cast<size_t>(*it));
  }
  Invalidate(InflateRect(area, kAreaMargin));
  form_.UpdateScrollRange(-1, -1);
  Changed();
  RedrawFrames();
  UpdateStatus();
}

void FormDesignMode::UndoStep() {
  // An empty history changes nothing, so the design isn't marked as changed.
  if (undo_.Undo(1) == 0) return;
  Changed();
  RedrawFrames();
  UpdateStatus();
}

void FormDesignMode::DesignLookup() {
  if (selection_.Count() != 1 || !form_.Lookups()) return;
  FormControl& control = *Controls()[static_cast<size_t>(selection_.At(0))];
  if (control.GetType() == kControlEdit) form_.Lookups()->ShowLookupWindow(control);
}

void FormDesignMode::MoveSelection(int dx, int dy) {
  // The painted area is taken before and after the windows move, and the union is repainted, so
  // marks and titles vanish from the old place and appear at the new one.
  const PixelRect oldArea = SelectionPaint();
  for (int index : selection_.Items()) {
    FormControl& control = *Controls()[static_cast<size_t>(index)];
    const PixelRect r = RectOf(control);
    SetWindowPos(control.Handle(), nullptr, r.left + dx, r.top + dy, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  Invalidate(UnionRect(oldArea, SelectionPaint()));
  form_.UpdateScrollRange(-1, -1);
  Changed();
}

void FormDesignMode::PlaceSelection(const std::vector<PixelRect>& placed, bool sizes) {
  const PixelRect oldArea = SelectionPaint();
  // placed[i] belongs to the control at position i of the selection, which is why both ends are
  // checked.
  for (size_t i = 0; i < placed.size() && i < selection_.Count(); ++i) {
    FormControl& control = *Controls()[static_cast<size_t>(selection_.At(i))];
    const PixelRect& r = placed[i];
    // Without `sizes` the width and height passed are ignored, so Align and Space can't alter a
    // control's size.
    SetWindowPos(control.Handle(), nullptr, r.left, r.top, r.Width(), r.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | (sizes ? 0 : SWP_NOSIZE));
  }
  Invalidate(UnionRect(oldArea, SelectionPaint()));
  form_.UpdateScrollRange(-1, -1);
  Changed();
  RedrawFrames();
  UpdateStatus();
}

void FormDesignMode::Changed() { form_.MarkDesignChanged(); }

void FormDesignMode::Invalidate(const PixelRect& area) {
  if (!form_.Handle() || RectEmpty(area)) return;
  RECT r = ToRect(area);
  InvalidateRect(form_.Handle(), &r, TRUE);
}

void FormDesignMode::RedrawFrames() {
  const std::vector<FormControl*>& controls = Controls();
  // Walks back from the end of the list and stops at the first control that isn't a frame, so it
  // relies on the frames standing last.
  for (auto it = controls.rbegin(); it != controls.rend() && (*it)->GetType() == kControlFrame; ++it)
    if ((*it)->Handle()) InvalidateRect((*it)->Handle(), nullptr, TRUE);
}

// ---- Painting ----

void FormDesignMode::Paint(HDC dc, const RECT& area) {
  POINT oldOrigin;
  // The rectangles here are client coordinates, so any window origin set on the DC is put to zero
  // for the drawing and restored at the end.
  SetWindowOrgEx(dc, 0, 0, &oldOrigin);
  const PixelRect painted = FromRect(area);
  if (!tabOrder_) {
    HPEN pen = CreatePen(PS_DOT, 1, kMarkColor);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    for (int index : selection_.Items()) {
      const PixelRect mark = InflateRect(OuterOf(*Controls()[static_cast<size_t>(index)]), kMarkMargin);
      // Marks that don't meet the area being painted are left out; the extra pixel keeps one that
      // just touches its edge.
      if (RectsMeet(InflateRect(mark, 1), painted))
        Rectangle(dc, mark.left, mark.top, mark.right, mark.bottom);
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
  } else {
    const COLORREF oldColor = SetTextColor(dc, kTabNumberColor);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const UINT oldAlign = SetTextAlign(dc, TA_LEFT | TA_TOP);
    int number = 0;
    for (FormControl* control : Controls()) {
      // Frames get no number and use none up, so the numbers run on without gaps across the other
      // controls.
      if (control->GetType() == kControlFrame) continue;
      const std::string text = std::to_string(++number);
      const PixelRect r = RectOf(*control);
      TextOutA(dc, r.right + 4, r.top + 4, text.c_str(), static_cast<int>(text.size()));
    }
    SetTextAlign(dc, oldAlign);
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColor);
  }
  SetWindowOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
}

void FormDesignMode::ShowOutline() {
  const int dx = tracker_.current.x - tracker_.start.x;
  const int dy = tracker_.current.y - tracker_.start.y;
  std::vector<PixelRect> rects;
  bool dashed = false;
  if (keyMove_.active) {
    for (int index : selection_.Items()) {
      const FormControl& control = *Controls()[static_cast<size_t>(index)];
      rects.push_back(OffsetRect(OuterOf(control), keyMove_.dx, keyMove_.dy));
      rects.push_back(OffsetRect(RectOf(control), keyMove_.dx, keyMove_.dy));
    }
    // The keyboard move has worked out its own outline, so it's taken over rather than computed
    // from the tracker's points.
    tracker_.outline = keyMove_.outline;
  } else if (tracker_.state == kTrackBand) {
    tracker_.outline = RubberBand(tracker_.start.x, tracker_.start.y, tracker_.current.x, tracker_.current.y);
    rects.push_back(tracker_.outline);
    dashed = true;
  } else if (tracker_.state == kTrackMove) {
    tracker_.outline = MoveOutline(SelectedOuters(), dx, dy);
    for (int index : selection_.Items()) {
      const FormControl& control = *Controls()[static_cast<size_t>(index)];
      rects.push_back(OffsetRect(OuterOf(control), dx, dy));
      rects.push_back(OffsetRect(RectOf(control), dx, dy));
    }
  } else if (tracker_.state == kTrackSize && tracker_.index >= 0) {
    const FormControl& control = *Controls()[static_cast<size_t>(tracker_.index)];
    const SizingOutline sized = SizeOutline(OuterOf(control), RectOf(control), tracker_.zone, dx, dy);
    tracker_.outline = sized.outer;
    rects.push_back(sized.outer);
    rects.push_back(sized.control);
  }
  DrawRects(rects, dashed);
  // The exact rectangles and pen style are kept, as HideOutline must draw the same figure again to
  // erase it.
  drawn_ = rects;
  drawnDashed_ = dashed;
  UpdateStatus();
}

void FormDesignMode::HideOutline() {
  // An empty list means nothing is on the screen, so calling this twice doesn't bring the outline
  // back.
  if (drawn_.empty()) return;
  DrawRects(drawn_, drawnDashed_);
  drawn_.clear();
}

void FormDesignMode::DrawRects(const std::vector<PixelRect>& rects, bool dashed) {
  if (rects.empty() || !form_.Handle()) return;
  // On the screen, over the control windows, in the form's client
  // coordinates.
  HDC dc = GetDC(nullptr);
  POINT origin = {0, 0};
  ClientToScreen(form_.Handle(), &origin);
  SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
  // R2_NOT inverts what is on the screen, so drawing the same rectangles a second time restores
  // the pixels. The pen's colour has no effect.
  const int oldRop = SetROP2(dc, R2_NOT);
  HPEN pen = CreatePen(dashed ? PS_DASH : PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  for (const PixelRect& r : rects)
    if (!RectEmpty(r)) Rectangle(dc, r.left, r.top, r.right, r.bottom);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  SetROP2(dc, oldRop);
  ReleaseDC(nullptr, dc);
}

// ---- Status ----

std::string FormDesignMode::StatusText() const {
  DesignStatus status;
  status.tabOrderMode = tabOrder_;
  status.selected = selection_.Count();
  // True for keyboard moves as well, since Nudge sets this state. A band counts as neither moving
  // nor sizing.
  status.moving = tracker_.state == kTrackMove;
  status.sizing = tracker_.state == kTrackSize;
  status.outline = tracker_.outline;
  status.selectionArea = SelectionArea(0);
  RECT client = {0, 0, 0, 0};
  if (form_.Handle()) GetClientRect(form_.Handle(), &client);
  status.clientWidth = client.right - client.left;
  status.clientHeight = client.bottom - client.top;
  return DesignStatusText(status);
}

void FormDesignMode::UpdateStatus() {
  // An owned popup form leaves the status bar alone. The services, the bar and its window may each
  // be missing, and then nothing is written.
  if (form_.Def().ownedPopup) return;
  AppServices* services = Services();
  DDStatusBar* bar = services ? services->StatusBar() : nullptr;
  if (!bar || !bar->Handle()) return;
  const std::string text = StatusText();
  bar->SetText(text.c_str(), -1);
}

std::unique_ptr<FormDesigner> FormDesignModeMaker::Make(Form& form) {
  return std::make_unique<FormDesignMode>(form);
}
