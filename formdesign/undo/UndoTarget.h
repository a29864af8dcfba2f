// What the design undo history saves from and restores into: a form in
// design mode, as the window code offers it. Controls are known by their
// index in the form's control list, which is also their tab order and the
// order of their windows from top to bottom. Rectangles are the control
// windows' in the form's client pixels; the history adds the scroll offset
// when it saves and takes it off when it restores.
#pragma once

#include <memory>
#include <vector>

#include "base/Rect.h"
#include "formdesign/undo/UndoBlocks.h"

class UndoTarget {
 public:
  virtual ~UndoTarget() = default;

  virtual int ControlCount() const = 0;
  // The id the form gave the control.
  virtual int ControlId(int index) const = 0;
  virtual Rect ControlRect(int index) const = 0;
  virtual const ControlDesc& Descriptor(int index) const = 0;
  virtual const ControlStyle& Style(int index) const = 0;
  // A copy of the design of the control's lookup window; null without one.
  virtual std::unique_ptr<ListDesign> LookupWindowDesign(int index) const = 0;
  // The index in the form's embedded lists of the list in the scroll
  // region, -1 when it holds none.
  virtual int EmbeddedListOf(int index) const = 0;
  // A copy of the list's design as it stands.
  virtual std::unique_ptr<ListDesign> EmbeddedListDesign(int list) const = 0;
  // The list's link to the form: false when it has none.
  virtual bool EmbeddedListLink(int list, FilterDef* link) const = 0;
  virtual int ScrollX() const = 0;
  virtual int ScrollY() const = 0;

  // The selected controls in the order in which they were selected.
  virtual std::vector<int> Selection() const = 0;
  virtual void ClearSelection() = 0;
  virtual void AddToSelection(int index) = 0;
  virtual void RemoveFromSelection(int index) = 0;

  // Moves and sizes the control's window, its Z-order kept.
  virtual void MoveControl(int index, const Rect& rect) = 0;
  // Removes and destroys the control with its lookup, and a scroll
  // region's list with its link.
  virtual void RemoveControl(int index) = 0;
  // Makes a deleted control again with its id, descriptor, style, lookup
  // (and lookup window), and for a scroll region its list, inserted at
  // `listPosition` of the form's lists (appended beyond their end) with its
  // link when it had one; its windows are made but not yet placed. Answers
  // its index, -1 when the control cannot be made.
  virtual int RecreateControl(const DeletedControl& control, int listPosition) = 0;
  // The control takes the descriptor and style; its open lookup window is
  // named after it again.
  virtual void ApplyControl(int index, const ControlDesc& desc, const ControlStyle& style) = 0;
  // Moves the control to position `to` of the list, its window directly
  // behind the window at `to` - 1 (at the top for 0).
  virtual void MoveInTabOrder(int from, int to) = 0;

  // Places several windows together (deferred positioning); each answers
  // false when it failed, which ends the placement.
  virtual bool BeginPlacement(int count) = 0;
  virtual bool DeferPlacement(int index, const Rect& rect) = 0;
  virtual bool EndPlacement() = 0;

  virtual FormFonts Fonts() const = 0;
  // Rebuilds the fonts and gives them to every control.
  virtual void SetFonts(const FormFonts& fonts) = 0;
  virtual FormColors Colors() const = 0;
  // Into the definition, then applied.
  virtual void SetColors(const FormColors& colors) = 0;
  // The form's place: its host's placement when it has a host, else its
  // window's rectangle in its parent.
  virtual Rect FormRect() const = 0;
  virtual void MoveForm(const Rect& rect) = 0;

  // After a step was taken back: the design area repainted (erasing) and
  // the scroll range recomputed.
  virtual void Refresh() = 0;
};
