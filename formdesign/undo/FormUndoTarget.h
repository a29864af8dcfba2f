// The undo history's view of a form window in design mode: the form's
// controls, lookups, embedded lists and links, and the design selection,
// read and changed through the windows. The decisions are the history's
// (UndoManager); this class only reads and moves windows.
#pragma once

#include <windows.h>

#include <vector>

#include "formdesign/undo/UndoTarget.h"

class DesignSelection;
class Form;
class FormControl;

class FormUndoTarget : public UndoTarget {
 public:
  // REQUIRES: both outlive the target.
  FormUndoTarget(Form& form, DesignSelection& selection) : form_(form), selection_(selection) {}

  int ControlCount() const override;
  int ControlId(int index) const override;
  Rect ControlRect(int index) const override;
  const ControlDesc& Descriptor(int index) const override;
  const ControlStyle& Style(int index) const override;
  std::unique_ptr<ListDesign> LookupWindowDesign(int index) const override;
  int EmbeddedListOf(int index) const override;
  std::unique_ptr<ListDesign> EmbeddedListDesign(int list) const override;
  bool EmbeddedListLink(int list, FilterDef* link) const override;
  int ScrollX() const override;
  int ScrollY() const override;
  std::vector<int> Selection() const override;
  void ClearSelection() override;
  void AddToSelection(int index) override;
  void RemoveFromSelection(int index) override;
  void MoveControl(int index, const Rect& rect) override;
  void RemoveControl(int index) override;
  int RecreateControl(const DeletedControl& control, int listPosition) override;
  void ApplyControl(int index, const ControlDesc& desc, const ControlStyle& style) override;
  void MoveInTabOrder(int from, int to) override;
  bool BeginPlacement(int count) override;
  bool DeferPlacement(int index, const Rect& rect) override;
  bool EndPlacement() override;
  FormFonts Fonts() const override;
  void SetFonts(const FormFonts& fonts) override;
  FormColors Colors() const override;
  void SetColors(const FormColors& colors) override;
  Rect FormRect() const override;
  void MoveForm(const Rect& rect) override;
  void Refresh() override;

 private:
  FormControl& At(int index) const;
  // The window the user places: the form's host, else the form itself.
  HWND PlacedWindow() const;
  // The selection holds list positions: after a control moved or went the
  // same controls are selected where they now stand.
  void Reselect(const std::vector<int>& positions);

  Form& form_;
  DesignSelection& selection_;
  HDWP placement_ = nullptr;
};
