// The design undo history over a form without windows: what each kind of
// step saves and puts back, the limit of the history, and the menu text.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "formdesign/undo/UndoManager.h"
#include "tests/formdesign/UndoFakeForm.h"

namespace {

// A customer form: edit boxes, a combo box, scroll regions with and without
// embedded lists (linked to the form or not), a lookup window, a frame.
void FillCustomerForm(UndoFakeForm& form) {
  // Ids follow the order of these calls from 6000, so Number has 6000 and Customer 6009. The lists
  // stand as ORDERS, LINES, ITEMS, PAYMENTS, with only LINES unlinked.
  form.Add(kControlEdit, "Number", {10, 10, 80, 30});
  form.Add(kControlEdit, "Name", {10, 40, 200, 60});
  form.Named("Name")->lookupWindow = std::make_unique<ListDesign>();
  form.Named("Name")->lookupWindow->def.description = "Names";
  form.Add(kControlCombo, "City", {10, 70, 120, 90});
  form.Add(kControlScrollRegion, "Orders", {10, 100, 300, 180});
  form.AddList(form.IndexOf("Orders"), "ORDERS", true);
  form.Add(kControlScrollRegion, "Notes", {10, 190, 300, 230});
  form.Add(kControlScrollRegion, "Lines", {10, 240, 300, 300});
  form.AddList(form.IndexOf("Lines"), "LINES", false);
  form.Add(kControlScrollRegion, "Items", {10, 310, 300, 360});
  form.AddList(form.IndexOf("Items"), "ITEMS", true);
  form.Add(kControlScrollRegion, "Payments", {10, 370, 300, 420});
  form.AddList(form.IndexOf("Payments"), "PAYMENTS", true);
  form.Add(kControlEdit, "Total", {220, 10, 290, 30});
  // Total differs from the other controls in font size, flags and field name, so a restore that
  // loses its style shows up in the snapshot's font sizes.
  form.Named("Total")->style.font.points = 12;
  form.Named("Total")->desc.flags = kControlOwnStyle;
  form.Named("Total")->desc.fieldName = "TOTAL";
  form.Add(kControlFrame, "Customer", {4, 4, 310, 96});
}

// Everything a step may change, by control title.
struct Snapshot {
  std::vector<std::string> titles;
  // The maps are keyed by title, so two controls with the same title would hide one another; the
  // form's titles must stay unique.
  std::map<std::string, int> ids;
  std::map<std::string, Rect> rects;
  std::map<std::string, std::string> listIn;
  std::map<std::string, std::string> lookups;
  std::map<std::string, int> fontPoints;
  std::vector<std::string> lists;
  std::vector<bool> linked;
};

Snapshot Take(UndoFakeForm& form) {
  Snapshot s;
  s.titles = form.Titles();
  for (const FakeControl& c : form.controls) {
    s.ids[c.desc.title] = c.id;
    // The stored document rectangle is taken rather than ControlRect, so snapshots made at
    // different scroll offsets can be compared directly.
    s.rects[c.desc.title] = c.doc;
    s.listIn[c.desc.title] = form.ListIn(c.desc.title.c_str());
    s.lookups[c.desc.title] = c.lookupWindow ? c.lookupWindow->def.description : "";
    s.fontPoints[c.desc.title] = c.style.font.points;
  }
  s.lists = form.ListTables();
  // True needs both the link mark and the one rule AddList gives a linked list, so a link that
  // comes back empty counts as lost.
  for (const auto& list : form.lists) s.linked.push_back(list->hasLink && list->link.RuleCount() == 1);
  return s;
}

void ExpectSame(const Snapshot& want, const Snapshot& got) {
  EXPECT_EQ(want.titles, got.titles);
  EXPECT_EQ(want.ids, got.ids);
  EXPECT_EQ(want.rects, got.rects);
  EXPECT_EQ(want.listIn, got.listIn);
  EXPECT_EQ(want.lookups, got.lookups);
  EXPECT_EQ(want.fontPoints, got.fontPoints);
  EXPECT_EQ(want.lists, got.lists);
  EXPECT_EQ(want.linked, got.linked);
}

// Reading and writing both go through client pixels, so the scroll offset cancels out and the
// document rectangle moves by exactly dx and dy.
void Offset(UndoFakeForm& form, const char* title, int dx, int dy) {
  int index = form.IndexOf(title);
  Rect r = form.ControlRect(index);
  form.MoveControl(index, {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy});
}

// RemoveControl takes the removed index out of the selection and renumbers the rest, so the front
// entry stays valid and the loop ends. Controls go in selection order, not in list order.
void RemoveSelected(UndoFakeForm& form) {
  while (!form.selection.empty()) form.RemoveControl(form.selection.front());
}

TEST(UndoManagerTest, MenuTextNamesTheNewestStep) {
  UndoFakeForm form;
  FillCustomerForm(form);
  form.Select({"Number"});
  UndoManager undo(form);
  EXPECT_STREQ("Undo ", undo.GetMenuText());
  EXPECT_EQ(kUndoNone, undo.NewestKind());
  const struct {
    int kind;
    const char* text;
  } kSteps[] = {
      {kUndoMove, "Undo Move"},
      {kUndoSize, "Undo Size"},
      {kUndoAlign, "Undo Align"},
      {kUndoNewControl, "Undo New Control"},
      {kUndoDeleteControl, "Undo Delete Control"},
      {kUndoEditControl, "Undo Edit Control"},
      {kUndoTabOrder, "Undo Tab Order"},
      {kUndoChangeFonts, "Undo Change Fonts"},
      {kUndoChangeColors, "Undo Change Colors"},
      {kUndoSizeForm, "Undo Size Form"},
  };
  for (const auto& step : kSteps) {
    // The form does not change between these records, as only the kind and the text matter here.
    // The id 6000 is Number's, which gives the new-control step an existing control to name.
    EXPECT_NE(0, undo.Record(step.kind, 6000)) << step.text;
    EXPECT_EQ(step.kind, undo.NewestKind());
    EXPECT_STREQ(step.text, undo.GetMenuText());
  }
  // Each undo uncovers the step before it: with i at 9 the form-size step goes and the text
  // becomes that of entry 8, the colours. After nine rounds only the move step is left.
  for (int i = 9; i > 0; --i) {
    EXPECT_NE(0, undo.Undo(1));
    EXPECT_STREQ(kSteps[i - 1].text, undo.GetMenuText());
  }
  EXPECT_NE(0, undo.Undo(1));
  EXPECT_STREQ("Undo ", undo.GetMenuText());
  EXPECT_EQ(0, undo.Undo(1));
}

TEST(UndoManagerTest, NothingToSaveMakesNoStep) {
  UndoFakeForm form;
  FillCustomerForm(form);
  UndoManager undo(form);
  // Nothing is selected, so the first five kinds find no control to save. The last three values
  // name no step that can be recorded and must be refused as well.
  for (int kind : {kUndoMove, kUndoSize, kUndoAlign, kUndoDeleteControl, kUndoEditControl, kUndoNone, 11, -1})
    EXPECT_EQ(0, undo.Record(kind, 0)) << kind;
  EXPECT_EQ(0, undo.Count());
  EXPECT_STREQ("Undo ", undo.GetMenuText());

  UndoFakeForm empty;
  UndoManager none(empty);
  // Tab order needs no selection, but a form without controls has no order to save.
  EXPECT_EQ(0, none.Record(kUndoTabOrder, 0));
  EXPECT_EQ(0, none.Count());
}

TEST(UndoManagerTest, HoldsTwentyStepsAndTheOldestFallsOut) {
  UndoFakeForm form;
  FillCustomerForm(form);
  form.Select({"Number"});
  UndoManager undo(form);
  // Step i finds Number at left 10 + i and moves it one pixel on.
  for (int i = 0; i < 21; ++i) {
    // Only the last of the 21 steps is a size step, so the menu text below shows that the newest
    // step was kept when the history overflowed.
    EXPECT_EQ(1, undo.Record(i == 20 ? kUndoSize : kUndoMove, 0));
    EXPECT_LE(undo.Count(), UndoManager::kMaximum);
    Offset(form, "Number", 1, 0);
  }
  EXPECT_EQ(20, undo.Count());
  EXPECT_STREQ("Undo Size", undo.GetMenuText());
  for (int i = 0; i < 20; ++i) EXPECT_NE(0, undo.Undo(1));
  // The first step fell out: Number stands where the second found it.
  EXPECT_EQ(11, form.Named("Number")->doc.left);
  EXPECT_EQ(0, undo.Undo(1));
  EXPECT_EQ(11, form.Named("Number")->doc.left);
}

// Positions kept in client pixels put a control back off by however far the
// form had scrolled between the step and its undo.
TEST(UndoManagerTest, PositionsComeBackWhereTheyStoodAfterScrolling) {
  const struct {
    int recordX, recordY, undoX, undoY;
  } kCases[] = {{0, 0, 0, 40}, {0, 40, 0, 0}, {16, 24, 0, 0}, {8, 0, 32, 64}};
  for (int kind : {kUndoMove, kUndoSize, kUndoAlign})
    for (const auto& c : kCases) {
      UndoFakeForm form;
      FillCustomerForm(form);
      form.scrollX = c.recordX;
      form.scrollY = c.recordY;
      form.Select({"City", "Name"});
      Snapshot before = Take(form);
      UndoManager undo(form);
      // Record answers the number of controls saved, here City and Name.
      ASSERT_EQ(2, undo.Record(kind, 0));
      Offset(form, "City", 30, 5);
      Offset(form, "Name", -4, 12);
      form.scrollX = c.undoX;
      form.scrollY = c.undoY;
      // In the first case City's top is 70 in both systems when recorded. Putting client 70 back
      // at a scroll of 40 would store 110, so the saved position has to allow for the offset at
      // undo time.
      EXPECT_NE(0, undo.Undo(1));
      ExpectSame(before, Take(form));
      // One refresh covers the whole undo, however many controls it moves.
      EXPECT_EQ(1, form.refreshes);
    }
}

TEST(UndoManagerTest, NewControlIsRemovedAgainOrNothingWhenItWentSince) {
  for (bool deletedSince : {false, true}) {
    UndoFakeForm form;
    FillCustomerForm(form);
    UndoManager undo(form);
    // The id is copied out at once, because the reference Add returns does not outlast later
    // changes to the control vector.
    int id = form.Add(kControlEdit, "Phone", {10, 430, 90, 450}).id;
    ASSERT_EQ(1, undo.Record(kUndoNewControl, id));
    form.Select({"Phone"});
    if (deletedSince) RemoveSelected(form);
    Snapshot after = Take(form);
    // The undo succeeds and uses up its step even when the control has already gone; in that case
    // the form must stay exactly as it was.
    EXPECT_NE(0, undo.Undo(1));
    EXPECT_EQ(-1, form.IndexOf("Phone"));
    EXPECT_TRUE(form.selection.empty());
    if (deletedSince) ExpectSame(after, Take(form));
    EXPECT_EQ(0, undo.Count());
  }
}

// The deleted-controls step brings every control back with its id,
// descriptor, style, place, lookup window, list (in its place among the
// form's lists) and link, selects them and puts the tab order back.
TEST(UndoManagerTest, DeletedControlsComeBackWithListsLinksLookupsAndTabOrder) {
  const std::vector<std::vector<std::string>> kSelections = {
      {"Orders"},
      // A region without a list before another control: the reader went by
      // the region's kind and took the next control's bytes for a list.
      {"Notes", "Total"},
      {"Name", "Orders"},
      // Lists standing in the middle, deleted last one first, came back in
      // each other's places.
      {"Items", "Lines"},
      {"Payments", "Number", "Lines", "Orders", "Customer", "Notes", "Items", "City", "Total", "Name"},
  };
  for (const auto& selection : kSelections) {
    // The trace names the failing selection by its first title and the number of others, such as
    // "Name and 1 more".
    SCOPED_TRACE(selection.front() + " and " + std::to_string(selection.size() - 1) + " more");
    UndoFakeForm form;
    FillCustomerForm(form);
    form.scrollY = 20;
    Snapshot before = Take(form);
    form.Select(selection);
    UndoManager undo(form);
    ASSERT_EQ(static_cast<int>(selection.size()), undo.Record(kUndoDeleteControl, 0));
    // Without Items and Lines the lists are ORDERS, PAYMENTS. Inserting ITEMS at 2 and then LINES
    // at 1 would give ORDERS, LINES, PAYMENTS, ITEMS; LINES at 1 first and ITEMS at 2 next
    // restores the order. The last selection removes all ten controls, so everything is rebuilt
    // from an empty form.
    RemoveSelected(form);
    form.scrollY = 50;
    EXPECT_NE(0, undo.Undo(1));
    ExpectSame(before, Take(form));
    // The selection must come back in the order in which it was made, not in tab order.
    EXPECT_EQ(selection, form.SelectedTitles());
  }
}

TEST(UndoManagerTest, DeletedControlsArePlacedOneByOneWhenDeferredPlacementFails) {
  const struct {
    bool beginFails;
    int deferFailsAt;
    bool endFails;
  } kFaults[] = {
      {false, -1, false}, {true, -1, false}, {false, 0, false}, {false, 2, false}, {false, -1, true}};
  for (const auto& fault : kFaults) {
    UndoFakeForm form;
    FillCustomerForm(form);
    Snapshot before = Take(form);
    form.Select({"City", "Orders", "Total"});
    UndoManager undo(form);
    ASSERT_EQ(3, undo.Record(kUndoDeleteControl, 0));
    RemoveSelected(form);
    form.beginFails = fault.beginFails;
    form.deferFailsAt = fault.deferFailsAt;
    form.endFails = fault.endFails;
    EXPECT_NE(0, undo.Undo(1));
    // RecreateControl sets no rectangle, so a control whose deferred position was lost and not
    // placed again would differ here.
    ExpectSame(before, Take(form));
  }
}

TEST(UndoManagerTest, EditedControlsTakeBackTheirDescriptorsUnlessTheyWent) {
  UndoFakeForm form;
  FillCustomerForm(form);
  form.Select({"Total", "Name", "City"});
  UndoManager undo(form);
  ASSERT_EQ(3, undo.Record(kUndoEditControl, 0));
  // Copies, not pointers: the originals are edited below, and removing City may shift the controls
  // in their vector.
  ControlDesc total = form.Named("Total")->desc;
  ControlStyle totalStyle = form.Named("Total")->style;
  form.Named("Total")->desc.fieldName = "AMOUNT";
  form.Named("Total")->style.font.points = 20;
  form.Named("Name")->desc.title = "Surname";
  form.Select({"City"});
  RemoveSelected(form);
  form.selection.clear();
  EXPECT_NE(0, undo.Undo(1));
  EXPECT_EQ(total.fieldName, form.Named("Total")->desc.fieldName);
  EXPECT_EQ(totalStyle.font.points, form.Named("Total")->style.font.points);
  // The title was changed to Surname, so finding Name again shows that the step identifies its
  // controls by something other than the current title.
  ASSERT_NE(nullptr, form.Named("Name"));
  EXPECT_EQ(-1, form.IndexOf("City"));
  // City is neither brought back nor selected; the two that remain are selected in the order they
  // were recorded.
  EXPECT_EQ((std::vector<std::string>{"Total", "Name"}), form.SelectedTitles());
}

TEST(UndoManagerTest, TabOrderComesBackAndPassesOverControlsThatWent) {
  for (bool deletedSince : {false, true}) {
    UndoFakeForm form;
    FillCustomerForm(form);
    UndoManager undo(form);
    ASSERT_EQ(form.ControlCount(), undo.Record(kUndoTabOrder, 0));
    std::vector<std::string> before = form.Titles();
    // The target is the final index, so after these three moves Total stands first and Lines
    // second.
    form.MoveInTabOrder(form.IndexOf("Total"), 0);
    form.MoveInTabOrder(form.IndexOf("Number"), 5);
    form.MoveInTabOrder(form.IndexOf("Lines"), 1);
    if (deletedSince) {
      form.Select({"Name"});
      RemoveSelected(form);
      // Name stood second in the recorded order. The expected result is that order with the gap
      // closed, as a tab-order step does not bring a deleted control back.
      before.erase(before.begin() + 1);
    }
    EXPECT_NE(0, undo.Undo(1));
    EXPECT_EQ(before, form.Titles());
  }
}

TEST(UndoManagerTest, FontsColorsAndPlaceComeBack) {
  UndoFakeForm form;
  FillCustomerForm(form);
  form.fonts.title.face = "Arial";
  form.fonts.title.points = 10;
  form.fonts.data.flags = kFontBold;
  // Each colour is followed by its own set mark. The later change flips all four marks as well as
  // the colours, so a mark that is not restored cannot go unnoticed.
  form.colors = {0x112233, 1, 0x445566, 0, 0x778899, 1, 0xAABBCC, 1};
  form.formRect = {20, 30, 420, 330};
  UndoManager undo(form);
  ASSERT_EQ(1, undo.Record(kUndoChangeFonts, 0));
  form.fonts.title.face = "Courier";
  form.fonts.title.points = 14;
  form.fonts.data.flags = kFontItalic;
  ASSERT_EQ(1, undo.Record(kUndoChangeColors, 0));
  form.colors = {1, 0, 2, 1, 3, 0, 4, 0};
  ASSERT_EQ(1, undo.Record(kUndoSizeForm, 0));
  form.formRect = {0, 0, 100, 100};

  // Steps come off newest first: the form's place, then the colours, then the fonts. None of them
  // needed a selection.
  EXPECT_NE(0, undo.Undo(1));
  EXPECT_EQ((Rect{20, 30, 420, 330}), form.formRect);
  EXPECT_NE(0, undo.Undo(1));
  EXPECT_EQ(0x112233u, form.colors.titleColor);
  EXPECT_EQ(1, form.colors.titleColorSet);
  EXPECT_EQ(0x445566u, form.colors.dataColor);
  EXPECT_EQ(0, form.colors.dataColorSet);
  EXPECT_EQ(0x778899u, form.colors.formColor);
  EXPECT_EQ(1, form.colors.formColorSet);
  EXPECT_EQ(0xAABBCCu, form.colors.dataBackColor);
  EXPECT_EQ(1, form.colors.dataBackColorSet);
  EXPECT_NE(0, undo.Undo(1));
  EXPECT_EQ("Arial", form.fonts.title.face);
  EXPECT_EQ(10, form.fonts.title.points);
  EXPECT_EQ(kFontBold, form.fonts.data.flags);
}

TEST(UndoManagerTest, DropTakesTheNewestOrTheOldest) {
  UndoFakeForm form;
  FillCustomerForm(form);
  form.Select({"Number"});
  UndoManager undo(form);
  EXPECT_EQ(0, undo.Drop(1));
  EXPECT_EQ(0, undo.Drop(-1));
  undo.Record(kUndoMove, 0);
  undo.Record(kUndoSize, 0);
  undo.Record(kUndoAlign, 0);
  // A positive argument drops the newest step, a negative one the oldest, and zero drops nothing.
  // From Move, Size, Align the first drop takes Align and the second Move, which leaves Size.
  EXPECT_EQ(0, undo.Drop(0));
  EXPECT_EQ(3, undo.Count());
  EXPECT_EQ(1, undo.Drop(1));
  EXPECT_EQ(kUndoSize, undo.NewestKind());
  EXPECT_EQ(1, undo.Drop(-1));
  EXPECT_EQ(kUndoSize, undo.NewestKind());
  EXPECT_EQ(1, undo.Count());
  undo.Clear();
  EXPECT_EQ(0, undo.Count());
  EXPECT_EQ(kUndoNone, undo.NewestKind());
  EXPECT_EQ(0, undo.Undo(1));
}

// The manager goes with a full history of deleted lists and lookup windows:
// the leak check at the end of the program finds nothing left.
TEST(UndoManagerTest, ManagerFreesItsStepsWhenItGoes) {
  UndoFakeForm form;
  FillCustomerForm(form);
  form.Select({"Orders", "Name", "Items", "Payments"});
  auto undo = std::make_unique<UndoManager>(form);
  // Nothing is removed from the form, so each round saves the same four controls, three with lists
  // and one with a lookup window. The last five rounds push out old steps, so freeing on overflow
  // is exercised as well as freeing at the end.
  for (int i = 0; i < 25; ++i) ASSERT_EQ(4, undo->Record(kUndoDeleteControl, 0));
  EXPECT_EQ(UndoManager::kMaximum, undo->Count());
  undo.reset();
}

}  // namespace
