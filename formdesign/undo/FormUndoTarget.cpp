/*
 * Carries out undo and redo on a live form, addressing controls by their position in the form's
 * control list. The design selection uses the same positions, so the operations that remove,
 * restore or reorder controls rebuild the selection afterwards. Many windows can be moved in one
 * batch by calling BeginPlacement, then DeferPlacement for each control, then EndPlacement, with
 * the batch handle kept in `placement_` between the calls. Fonts and colours are read from the
 * form's definition and set through the form, so that the windows follow.
 */
#include "formdesign/undo/FormUndoTarget.h"

#include <algorithm>

#include "db/views/DatabaseView.h"
#include "designs/FormDesign.h"
#include "designs/StoredDesign.h"
#include "formdesign/designmode/DesignSelection.h"
#include "forms/controls/FormControl.h"
#include "forms/datawindow/Form.h"
#include "forms/datawindow/ScrollForm.h"
#include "forms/lookups/FormLookups.h"
#include "forms/lookups/LookupCommand.h"
#include "services/windows/TvMDIChild.h"

namespace {

// A null window gives an all-zero rectangle.
Rect WindowRectIn(HWND window, HWND parent) {
  RECT r = {0, 0, 0, 0};
  if (window) {
    GetWindowRect(window, &r);
    // From screen coordinates to the parent's client area; the RECT is passed as two points, so
    // both corners are converted in one call.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  }
  return {r.left, r.top, r.right, r.bottom};
}

}  // namespace

// at() throws std::out_of_range for a bad position. A negative index becomes a huge size_t and
// throws as well, which is why callers that may be given -1 test for it first.
FormControl& FormUndoTarget::At(int index) const { return *form_.Controls().at(static_cast<size_t>(index)); }

int FormUndoTarget::ControlCount() const { return static_cast<int>(form_.Controls().size()); }

int FormUndoTarget::ControlId(int index) const { return At(index).ControlId(); }

Rect FormUndoTarget::ControlRect(int index) const { return WindowRectIn(At(index).Handle(), form_.Handle()); }

const ControlDesc& FormUndoTarget::Descriptor(int index) const { return At(index).GetDescriptor(); }

const ControlStyle& FormUndoTarget::Style(int index) const { return At(index).GetStyle(); }

std::unique_ptr<ListDesign> FormUndoTarget::LookupWindowDesign(int index) const {
  return form_.Lookups() ? form_.Lookups()->WindowDesignOf(At(index)) : nullptr;
}

int FormUndoTarget::EmbeddedListOf(int index) const { return form_.FindEmbeddedList(&At(index)); }

// The caller owns a separate copy, so later edits to the live list do not reach it. Null means the
// list has no current design. The cast relies on an embedded list's design being a ListDesign.
std::unique_ptr<ListDesign> FormUndoTarget::EmbeddedListDesign(int list) const {
  ScrollForm* window = form_.EmbeddedLists().at(static_cast<size_t>(list));
  const DesignBody* design = window->CurrentDesign();
  std::unique_ptr<DesignBody> copy = design ? CopyDesign(*design) : nullptr;
  return std::unique_ptr<ListDesign>(static_cast<ListDesign*>(copy.release()));
}

// `link` is left untouched when the list has no link filter, so the result must be tested before
// it is used.
bool FormUndoTarget::EmbeddedListLink(int list, FilterDef* link) const {
  const FilterDef* filter = form_.GetLinkFilter(form_.EmbeddedLists().at(static_cast<size_t>(list)));
  if (filter) *link = *filter;
  return filter != nullptr;
}

int FormUndoTarget::ScrollX() const { return form_.GetScrollX(); }

int FormUndoTarget::ScrollY() const { return form_.GetScrollY(); }

std::vector<int> FormUndoTarget::Selection() const { return selection_.Items(); }

void FormUndoTarget::ClearSelection() { selection_.Clear(); }

// Ignoring negatives lets the -1 of a failed RecreateControl be passed straight in.
void FormUndoTarget::AddToSelection(int index) {
  if (index >= 0) selection_.Add(index, true);
}

void FormUndoTarget::RemoveFromSelection(int index) { selection_.Remove(index); }

// The Z order is left alone because it carries the tab order of the child windows, which
// MoveInTabOrder sets.
void FormUndoTarget::MoveControl(int index, const Rect& rect) {
  if (index < 0) return;
  SetWindowPos(At(index).Handle(), nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// The new positions are computed before the removal, without touching the control that goes away.
// Removing 2 while 1, 2 and 4 are selected leaves 1 and 3: the removed one drops out and those
// behind it move down by one.
void FormUndoTarget::RemoveControl(int index) {
  std::vector<int> kept;
  for (int selected : selection_.Items())
    if (selected != index) kept.push_back(selected > index ? selected - 1 : selected);
  form_.RemoveControl(static_cast<size_t>(index));
  Reselect(kept);
}

// Inserting a control shifts the positions behind it, so the selection is held as control pointers
// across the call and looked up again afterwards. The selection is restored even if the form
// returns no control; the result is then -1.
int FormUndoTarget::RecreateControl(const DeletedControl& saved, int listPosition) {
  std::vector<FormControl*> selected;
  for (int index : selection_.Items()) selected.push_back(&At(index));
  ControlDesign design;
  design.desc = saved.block.desc;
  design.style = saved.block.style;
  // The design is handed over by move, so the lookup window is copied first and the saved record
  // keeps its own for a later undo or redo.
  if (saved.lookupWindow) {
    std::unique_ptr<DesignBody> copy = CopyDesign(*saved.lookupWindow);
    design.lookupWindow.reset(static_cast<ListDesign*>(copy.release()));
  }
  FormControl* control = form_.RestoreControl(std::move(design), saved.block.id, saved.list.get(),
                                              listPosition, saved.hasLink ? &saved.link : nullptr);
  std::vector<int> positions;
  const std::vector<FormControl*>& controls = form_.Controls();
  for (FormControl* c : selected)
    positions.push_back(static_cast<int>(std::find(controls.begin(), controls.end(), c) - controls.begin()));
  Reselect(positions);
  if (!control) return -1;
  return static_cast<int>(std::find(controls.begin(), controls.end(), control) - controls.begin());
}

void FormUndoTarget::ApplyControl(int index, const ControlDesc& desc, const ControlStyle& style) {
  FormControl& control = At(index);
  control.Apply(desc, style);
  if (!form_.Lookups()) return;
  // The lookup window's caption is derived from the control's title, so it is set after Apply,
  // from the descriptor the control now holds.
  if (ScrollForm* window = form_.Lookups()->LookupWindowOf(control))
    window->SetCaption(LookupCaption(control.GetDescriptor().title).c_str());
}

void FormUndoTarget::MoveInTabOrder(int from, int to) {
  if (from == to) return;
  // Pointers survive the reordering where positions do not. With A, B, C and B selected at 1,
  // moving 0 to 2 gives B, C, A, and B is found again at 0.
  std::vector<FormControl*> selected;
  for (int index : selection_.Items()) selected.push_back(&At(index));
  form_.MoveControl(static_cast<size_t>(from), static_cast<size_t>(to));
  FormControl& moved = At(to);
  // Keeps the window Z order in step with the list: the moved window goes directly behind its new
  // predecessor, or to the top when it is first. At(to - 1) must be read after the list has
  // changed.
  HWND after = to == 0 ? HWND_TOP : At(to - 1).Handle();
  SetWindowPos(moved.Handle(), after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  std::vector<int> positions;
  const std::vector<FormControl*>& controls = form_.Controls();
  for (FormControl* c : selected)
    positions.push_back(static_cast<int>(std::find(controls.begin(), controls.end(), c) - controls.begin()));
  Reselect(positions);
}

// Positions outside the list are dropped. That covers a pointer that was not found, since the
// search then yields the list's size.
void FormUndoTarget::Reselect(const std::vector<int>& positions) {
  selection_.Clear();
  for (int index : positions)
    if (index >= 0 && index < ControlCount()) selection_.Add(index, true);
}

bool FormUndoTarget::BeginPlacement(int count) {
  placement_ = BeginDeferWindowPos(count);
  return placement_ != nullptr;
}

bool FormUndoTarget::DeferPlacement(int index, const Rect& rect) {
  if (!placement_ || index < 0) return false;
  // DeferWindowPos may return a different handle, so the stored one must be replaced each time. On
  // failure it returns null and the batch must be abandoned; the null then makes further
  // DeferPlacement calls and EndPlacement return false.
  placement_ = DeferWindowPos(placement_, At(index).Handle(), nullptr, rect.left, rect.top, rect.Width(),
                              rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  return placement_ != nullptr;
}

// The handle is cleared before the batch is carried out, so a second call returns false instead of
// using a spent handle.
bool FormUndoTarget::EndPlacement() {
  HDWP placement = placement_;
  placement_ = nullptr;
  return placement && EndDeferWindowPos(placement);
}

FormFonts FormUndoTarget::Fonts() const { return {form_.Def().titleFont, form_.Def().dataFont}; }

void FormUndoTarget::SetFonts(const FormFonts& fonts) { form_.SetFonts(fonts.title, fonts.data); }

FormColors FormUndoTarget::Colors() const {
  const FormDef& def = form_.Def();
  // Filled by position, so the order here must match the member order of FormColors.
  return {def.titleFont.color, def.titleColorSet, def.dataFont.color, def.dataColorSet,
          def.formColor,       def.formColorSet,  def.dataBackColor,  def.dataBackColorSet};
}

// The text colours live inside the font records, so the fonts returned by Fonts carry them too.
// The definition is complete before ApplyColors runs.
void FormUndoTarget::SetColors(const FormColors& colors) {
  FormDef& def = form_.Def();
  def.titleFont.color = colors.titleColor;
  def.titleColorSet = colors.titleColorSet;
  def.dataFont.color = colors.dataColor;
  def.dataColorSet = colors.dataColorSet;
  def.formColor = colors.formColor;
  def.formColorSet = colors.formColorSet;
  def.dataBackColor = colors.dataBackColor;
  def.dataBackColorSet = colors.dataBackColorSet;
  form_.ApplyColors();
}

HWND FormUndoTarget::PlacedWindow() const {
  return form_.Host() && form_.Host()->Handle() ? form_.Host()->Handle() : form_.Handle();
}

// A hosted form reports the placement in its definition, turned from size into edges: x 10 and
// width 200 give a right edge of 210. Without a host the window itself is measured in its parent's
// coordinates.
Rect FormUndoTarget::FormRect() const {
  const DesignRect& placement = form_.Def().placement;
  if (form_.Host())
    return {placement.x, placement.y, placement.x + placement.width, placement.y + placement.height};
  return WindowRectIn(form_.Handle(), GetParent(form_.Handle()));
}

void FormUndoTarget::MoveForm(const Rect& rect) {
  SetWindowPos(PlacedWindow(), nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormUndoTarget::Refresh() {
  // The test matters: InvalidateRect with a null window would redraw every window on the screen.
  if (form_.Handle()) InvalidateRect(form_.Handle(), nullptr, TRUE);
  form_.UpdateScrollRange(-1, -1);
}
