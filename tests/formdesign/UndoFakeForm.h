// A form in design mode without windows, for the tests of the undo
// history: controls with ids, rectangles in document pixels, descriptors,
// styles, lookup windows and embedded lists with their links, a scroll
// offset, a selection, fonts, colours and a place. Deferred placement can
// be told to fail at a chosen step.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "formdesign/undo/UndoTarget.h"

struct FakeList {
  std::unique_ptr<ListDesign> design;
  bool hasLink = false;
  FilterDef link;
};

struct FakeControl {
  int id = 0;
  Rect doc;  // document pixels
  ControlDesc desc;
  ControlStyle style;
  std::unique_ptr<ListDesign> lookupWindow;
  std::shared_ptr<FakeList> list;
};

class UndoFakeForm : public UndoTarget {
 public:
  // A control of the kind at `doc`, titled and with the next id.
  FakeControl& Add(int16_t kind, const char* title, Rect doc);
  // An embedded list over the table in the scroll region at `index`,
  // appended to the form's lists.
  void AddList(int index, const char* table, bool linked);
  // The control with the title, or null.
  FakeControl* Named(const char* title);
  int IndexOf(const char* title) const;
  // The titles in control-list order.
  std::vector<std::string> Titles() const;
  // The tables of the embedded lists in their order.
  std::vector<std::string> ListTables() const;
  // The table of the list in the titled region, "" when none.
  std::string ListIn(const char* title) const;
  std::vector<std::string> SelectedTitles() const;
  void Select(const std::vector<std::string>& titles);

  int ControlCount() const override { return static_cast<int>(controls.size()); }
  int ControlId(int index) const override { return At(index).id; }
  Rect ControlRect(int index) const override;
  const ControlDesc& Descriptor(int index) const override { return At(index).desc; }
  const ControlStyle& Style(int index) const override { return At(index).style; }
  std::unique_ptr<ListDesign> LookupWindowDesign(int index) const override;
  int EmbeddedListOf(int index) const override;
  std::unique_ptr<ListDesign> EmbeddedListDesign(int list) const override;
  bool EmbeddedListLink(int list, FilterDef* link) const override;
  int ScrollX() const override { return scrollX; }
  int ScrollY() const override { return scrollY; }
  std::vector<int> Selection() const override { return selection; }
  void ClearSelection() override { selection.clear(); }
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
  FormFonts Fonts() const override { return fonts; }
  void SetFonts(const FormFonts& value) override { fonts = value; }
  FormColors Colors() const override { return colors; }
  void SetColors(const FormColors& value) override { colors = value; }
  Rect FormRect() const override { return formRect; }
  void MoveForm(const Rect& rect) override { formRect = rect; }
  void Refresh() override { ++refreshes; }

  std::vector<FakeControl> controls;
  std::vector<std::shared_ptr<FakeList>> lists;
  std::vector<int> selection;
  int scrollX = 0;
  int scrollY = 0;
  FormFonts fonts;
  FormColors colors;
  Rect formRect;
  int refreshes = 0;
  // Placement faults: BeginPlacement fails; the DeferPlacement call of
  // this number (from 0) fails; EndPlacement fails.
  bool beginFails = false;
  int deferFailsAt = -1;
  bool endFails = false;

 private:
  const FakeControl& At(int index) const { return controls.at(static_cast<size_t>(index)); }
  FakeControl& At(int index) { return controls.at(static_cast<size_t>(index)); }

  int nextId_ = 6000;
  int defers_ = 0;
  std::vector<std::pair<int, Rect>> pending_;
};

bool operator==(const Rect& a, const Rect& b);
std::ostream& operator<<(std::ostream& out, const Rect& rect);
