// Design mode of a form on the sample database, driven as a person drives
// it: Ctrl+F12, clicks and Shift-clicks on the controls, drags of the
// selection, of a grab handle and of a rubber band, the arrow keys, Tab,
// Delete, the design strip's buttons and the design popups. What is checked
// is where the control windows stand, what the status bar says, what is
// stored, and the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "controls/toolstrip/ControlPad.h"
#include "designs/ControlDesc.h"
#include "designs/FormDesign.h"
#include "formdesign/designmode/FormDesignMode.h"
#include "forms/controls/FormComboBox.h"
#include "forms/controls/FormControl.h"
#include "forms/datawindow/Form.h"
#include "forms/datawindow/ScrollForm.h"
#include "resources/ResourceIds.h"
#include "shell/FMgrMain.h"
#include "tests/services/InputScript.h"
#include "tests/services/RealInput.h"
#include "tests/services/ScreenImage.h"
#include "tests/services/UserInput.h"
#include "tests/shell/DatabaseFixture.h"
#include "tests/shell/EntryFormFixture.h"
#include "tests/shell/OpenForms.h"
#include "tests/shell/SampleForms.h"
#include "tests/shell/ScreenShot.h"

#ifdef TAVRIN_SAMPLE_DIR
namespace {

constexpr int kFirstCustomer = 1001;

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

class FormDesignTest : public EntryFormTest {
 protected:
  // The stored form opened, its frame in front, and Ctrl+F12 pressed.
  Form* OpenDesigned(const char* id) {
    Form* form = Open(id);
    if (!form) return nullptr;
    input_.Ctrl(VK_F12);
    EXPECT_TRUE(form->DesignMode());
    EXPECT_NE(nullptr, Designer(form));
    return form;
  }
  // Back to run mode with Ctrl+F12 (a form in design mode asks about its
  // design), then F3 closes it without a question.
  void Close(Form* form) {
    HWND window = form->Handle();
    input_.Ctrl(VK_F12);
    ASSERT_FALSE(form->DesignMode());
    input_.Key(VK_F3);
    ASSERT_FALSE(IsWindow(window));
    EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
  }
  static FormDesignMode* Designer(Form* form) { return dynamic_cast<FormDesignMode*>(form->Designer()); }
  RECT Box(Form* form, const char* field) { return RectIn(BoxFor(form, field)); }
  void ClickBox(Form* form, const char* field) { input_.Click(form->Handle(), Middle(Box(form, field))); }
  void ShiftClickBox(Form* form, const char* field) {
    input_.ShiftClick(form->Handle(), Middle(Box(form, field)));
  }
  // A click on the design strip's button.
  void ClickStrip(Form* form, int command) {
    POINT at;
    ASSERT_TRUE(StripButtonPoint(form, command, &at)) << command;
    input_.Click(form->Toolbar()->Handle(), at);
  }
  std::vector<std::string> Order(Form* form) {
    std::vector<std::string> fields;
    for (FormControl* control : form->Controls()) fields.push_back(control->GetDescriptor().fieldName);
    return fields;
  }
  void Redraw() {
    RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
  }
};

TEST_F(FormDesignTest, TheCustomerFormIsLaidOutSavedAndReopenedWithItsNewLayout) {
  Form* form = OpenDesigned("CUSTFORM");
  ASSERT_NE(nullptr, form);
  ControlPad* pad = form->Toolbar();
  ASSERT_NE(nullptr, pad);
  for (int command : {CM_ALIGN_LEFTS, CM_ALIGN_RIGHTS, CM_SPACE_DOWN, CM_GROW_WIDTHS, CM_CENTER_IN_FORM_V})
    EXPECT_GE(pad->FindItem(command), 0) << command;
  EXPECT_EQ(0u, StatusMessage().find("Form  w: ")) << StatusMessage();
  const RECT zip0 = Box(form, "ZIP");
  const RECT phone0 = Box(form, "PHONE");
  const RECT credit0 = Box(form, "CREDIT");

  // ZIP alone, ten pixels up with Ctrl and the arrow key, taken by Enter.
  ClickBox(form, "ZIP");
  EXPECT_EQ(0u, StatusMessage().find("Control   x: ")) << StatusMessage();
  input_.Ctrl(VK_UP);
  input_.Ctrl(VK_UP);
  EXPECT_EQ(zip0.top, Box(form, "ZIP").top) << "not before Enter";
  input_.Key(VK_RETURN);
  EXPECT_EQ(zip0.top - 10, Box(form, "ZIP").top);
  EXPECT_EQ(zip0.left, Box(form, "ZIP").left);

  // Three selected, left sides aligned, then spaced equally down.
  ShiftClickBox(form, "PHONE");
  ShiftClickBox(form, "CREDIT");
  ASSERT_EQ(3u, Designer(form)->Selection().Count());
  EXPECT_EQ(0u, StatusMessage().find("Selected Area   x: ")) << StatusMessage();
  ClickStrip(form, CM_ALIGN_LEFTS);
  const int left = std::min({zip0.left, phone0.left, credit0.left});
  EXPECT_EQ(left, Box(form, "ZIP").left);
  EXPECT_EQ(left, Box(form, "PHONE").left);
  EXPECT_EQ(left, Box(form, "CREDIT").left);
  ClickStrip(form, CM_SPACE_DOWN);
  const RECT zip = Box(form, "ZIP");
  const RECT phone = Box(form, "PHONE");
  const RECT credit = Box(form, "CREDIT");
  EXPECT_EQ(zip0.top - 10, zip.top);
  EXPECT_EQ(credit0.top, credit.top);
  EXPECT_LE(std::abs((phone.top - zip.bottom) - (credit.top - phone.bottom)), 1);
  Redraw();
  KeepScreen("form-design-customer-aligned.png");

  // CREDIT alone (the other two Shift-clicked away), its right handle
  // dragged 30 pixels on.
  ShiftClickBox(form, "ZIP");
  ShiftClickBox(form, "PHONE");
  ASSERT_EQ(1u, Designer(form)->Selection().Count());
  const RECT outer = ControlFor(form, "CREDIT")->GetTitleRect();
  const int middle = (outer.top + outer.bottom) / 2;
  input_.Drag(form->Handle(), POINT{outer.right + 1, middle}, POINT{outer.right + 31, middle});
  const RECT sized = Box(form, "CREDIT");
  EXPECT_EQ(Width(credit) + 30, Width(sized));
  EXPECT_EQ(credit.left, sized.left);
  EXPECT_EQ(Height(credit), Height(sized));
  EXPECT_TRUE(form->DesignChanged());

  // Saved with F4, closed with F3, opened again: in run mode, laid out
  // as it was left.
  input_.Key(VK_F4);
  EXPECT_FALSE(form->DesignChanged());
  ASSERT_NO_FATAL_FAILURE(Close(form));
  form = Open("CUSTFORM");
  ASSERT_NE(nullptr, form);
  EXPECT_FALSE(form->DesignMode());
  const RECT zip2 = Box(form, "ZIP");
  const RECT phone2 = Box(form, "PHONE");
  const RECT credit2 = Box(form, "CREDIT");
  EXPECT_EQ(zip2.left, phone2.left);
  EXPECT_EQ(zip2.left, credit2.left);
  EXPECT_LE(std::abs(zip2.left - left), 1);
  EXPECT_LE(std::abs(zip2.top - zip.top), 1);
  EXPECT_LE(std::abs(phone2.top - phone.top), 1);
  EXPECT_LE(std::abs(Width(credit2) - Width(sized)), 1);
  ASSERT_EQ(std::to_string(kFirstCustomer), WindowText(BoxFor(form, "CUSTNO")));
  input_.Ctrl('N');
  EXPECT_EQ(std::to_string(kFirstCustomer + 1), WindowText(BoxFor(form, "CUSTNO")));
  Redraw();
  KeepScreen("form-design-customer-reopened.png");
}

TEST_F(FormDesignTest, ARubberBandSelectsWhatItMeetsAndShiftAddsToIt) {
  Form* form = OpenDesigned(kEntryForm);
  ASSERT_NE(nullptr, form);
  const RECT custno = Box(form, "CUSTNO");
  const RECT name = Box(form, "NAME");
  const RECT terms = Box(form, "TERMS");
  // From the empty form right of the boxes down to the middle of Terms.
  input_.Drag(form->Handle(), POINT{name.right + 20, custno.top + 2},
              POINT{terms.left + 5, terms.bottom - 2});
  std::vector<int> picked = Designer(form)->Selection().Items();
  EXPECT_EQ((std::vector<int>{0, 1, 2}), picked);
  EXPECT_EQ(0u, StatusMessage().find("Selected Area   x: ")) << StatusMessage();
  Redraw();
  KeepScreen("form-design-rubber-band.png");
  // With Shift a second band adds Credit; a band without Shift on empty
  // form starts afresh.
  const RECT credit = Box(form, "CREDIT");
  SendKey(VK_SHIFT, false);
  input_.Drag(form->Handle(), POINT{name.right + 20, credit.top + 2},
              POINT{credit.right - 2, credit.bottom - 2});
  SendKey(VK_SHIFT, true);
  input_.Settle();
  EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), Designer(form)->Selection().Items());
  const POINT empty = EmptyFormPoint(form);
  input_.Click(form->Handle(), empty);
  EXPECT_EQ(0u, Designer(form)->Selection().Count());
  EXPECT_EQ(0u, StatusMessage().find("Form  w: ")) << StatusMessage();
  // Nothing moved.
  const RECT still = Box(form, "CUSTNO");
  EXPECT_TRUE(EqualRect(&custno, &still));
  EXPECT_FALSE(form->DesignChanged());
}

TEST_F(FormDesignTest, TabSelectsTheNextControlShiftTabAddsItAndDeleteRemovesTheSelection) {
  Form* form = OpenDesigned(kEntryForm);
  ASSERT_NE(nullptr, form);
  input_.Key(VK_TAB);
  EXPECT_EQ((std::vector<int>{0}), Designer(form)->Selection().Items());
  input_.Key(VK_TAB);
  EXPECT_EQ((std::vector<int>{1}), Designer(form)->Selection().Items());
  input_.Shift(VK_TAB);
  EXPECT_EQ((std::vector<int>{1, 2}), Designer(form)->Selection().Items());
  HWND name = BoxFor(form, "NAME");
  input_.Key(VK_DELETE);
  EXPECT_FALSE(IsWindow(name));
  EXPECT_EQ((std::vector<std::string>{"CUSTNO", "CREDIT"}), Order(form));
  EXPECT_EQ(0u, Designer(form)->Selection().Count());
  EXPECT_TRUE(form->DesignChanged());
  // Stored without them.
  input_.Key(VK_F4);
  ASSERT_NO_FATAL_FAILURE(Close(form));
  form = Open(kEntryForm);
  ASSERT_NE(nullptr, form);
  EXPECT_EQ((std::vector<std::string>{"CUSTNO", "CREDIT"}), Order(form));
}

TEST_F(FormDesignTest, TabOrderModeTakesTheControlsInTheOrderClickedAndKeepsIt) {
  Form* form = OpenDesigned(kEntryForm);
  ASSERT_NE(nullptr, form);
  // "Set Tab Order" of the form's design popup.
  // The item above the last ("Run Mode").
  input_.During([] {
    UserInput::Press(VK_UP);
    UserInput::Press(VK_UP);
    UserInput::Press(VK_RETURN);
  });
  input_.RightClick(form->Handle(), EmptyFormPoint(form));
  ASSERT_TRUE(Designer(form)->TabOrderMode());
  ClickBox(form, "CREDIT");
  ClickBox(form, "TERMS");
  // A control already picked is not picked again.
  ClickBox(form, "CREDIT");
  EXPECT_EQ((std::vector<int>{0, 1}), Designer(form)->Selection().Items());
  Redraw();
  KeepScreen("form-design-tab-order.png");
  ClickBox(form, "NAME");
  ClickBox(form, "CUSTNO");
  // The last pick ends the mode.
  EXPECT_FALSE(Designer(form)->TabOrderMode());
  EXPECT_EQ((std::vector<std::string>{"CREDIT", "TERMS", "NAME", "CUSTNO"}), Order(form));
  EXPECT_EQ(BoxFor(form, "TERMS"), GetWindow(BoxFor(form, "CREDIT"), GW_HWNDNEXT));
  EXPECT_EQ(BoxFor(form, "NAME"), GetWindow(BoxFor(form, "TERMS"), GW_HWNDNEXT));
  EXPECT_TRUE(form->DesignChanged());
  input_.Key(VK_F4);
  ASSERT_NO_FATAL_FAILURE(Close(form));
  form = Open(kEntryForm);
  ASSERT_NE(nullptr, form);
  EXPECT_EQ((std::vector<std::string>{"CREDIT", "TERMS", "NAME", "CUSTNO"}), Order(form));
  // In run mode Tab follows it.
  input_.Click(BoxFor(form, "CREDIT"));
  input_.Key(VK_TAB);
  EXPECT_EQ(BoxFor(form, "TERMS"), GetFocus());
}

// A command on three selected edit boxes of the entry form (Customer,
// Company and Terms), and what must hold of their windows afterwards.
struct LayoutCase {
  const char* name;
  int command;
  std::function<bool(const std::vector<RECT>& before, const std::vector<RECT>& after, const RECT& client)>
      holds;
};

bool AllEqual(const std::vector<RECT>& rects, const std::function<int(const RECT&)>& of) {
  for (const RECT& r : rects)
    if (of(r) != of(rects.front())) return false;
  return true;
}

int Largest(const std::vector<RECT>& rects, const std::function<int(const RECT&)>& of) {
  int most = of(rects.front());
  for (const RECT& r : rects) most = std::max(most, of(r));
  return most;
}

int Smallest(const std::vector<RECT>& rects, const std::function<int(const RECT&)>& of) {
  return -Largest(rects, [&of](const RECT& r) { return -of(r); });
}

bool SizesKept(const std::vector<RECT>& before, const std::vector<RECT>& after) {
  for (size_t i = 0; i < before.size(); ++i)
    if (Width(before[i]) != Width(after[i]) || Height(before[i]) != Height(after[i])) return false;
  return true;
}

const auto kLeft = [](const RECT& r) { return static_cast<int>(r.left); };
const auto kTop = [](const RECT& r) { return static_cast<int>(r.top); };
const auto kRight = [](const RECT& r) { return static_cast<int>(r.right); };
const auto kBottom = [](const RECT& r) { return static_cast<int>(r.bottom); };
const auto kWidth = [](const RECT& r) { return Width(r); };
const auto kHeight = [](const RECT& r) { return Height(r); };

class LayoutCommandTest : public FormDesignTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutCommandTest, TheStripsButtonLaysOutTheSelection) {
  const LayoutCase& c = GetParam();
  Form* form = OpenDesigned(kEntryForm);
  ASSERT_NE(nullptr, form);
  const char* fields[] = {"CUSTNO", "NAME", "TERMS"};
  std::vector<RECT> before;
  for (const char* field : fields) before.push_back(Box(form, field));
  ClickBox(form, fields[0]);
  ShiftClickBox(form, fields[1]);
  ShiftClickBox(form, fields[2]);
  ASSERT_EQ(3u, Designer(form)->Selection().Count());
  ClickStrip(form, c.command);
  std::vector<RECT> after;
  for (const char* field : fields) after.push_back(Box(form, field));
  RECT client;
  GetClientRect(form->Handle(), &client);
  EXPECT_TRUE(c.holds(before, after, client)) << c.name;
  EXPECT_TRUE(form->DesignChanged());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, LayoutCommandTest,
    ::testing::Values(LayoutCase{"tops", CM_ALIGN_TOPS,
                                 [](auto& b, auto& a, auto&) {
                                   return AllEqual(a, kTop) && a[0].top == Smallest(b, kTop) &&
                                          SizesKept(b, a);
                                 }},
                      LayoutCase{"rights", CM_ALIGN_RIGHTS,
                                 [](auto& b, auto& a, auto&) {
                                   return AllEqual(a, kRight) && a[0].right == Largest(b, kRight) &&
                                          SizesKept(b, a);
                                 }},
                      LayoutCase{"bottoms", CM_ALIGN_BOTTOMS,
                                 [](auto& b, auto& a, auto&) {
                                   return AllEqual(a, kBottom) && a[0].bottom == Largest(b, kBottom) &&
                                          SizesKept(b, a);
                                 }},
                      LayoutCase{"horizontal centres", CM_CENTER_HORIZONTALLY,
                                 [](auto& b, auto& a, auto&) {
                                   // Company is the widest: it stays, the others centre on it.
                                   for (const RECT& r : a)
                                     if (std::abs((r.left + r.right) - (a[1].left + a[1].right)) > 1)
                                       return false;
                                   return EqualRect(&a[1], &b[1]) && SizesKept(b, a);
                                 }},
                      LayoutCase{"vertical centres", CM_CENTER_VERTICALLY,
                                 [](auto& b, auto& a, auto&) {
                                   // Equally tall: the first selected is the reference.
                                   return AllEqual(a, kTop) && a[0].top == b[0].top &&
                                          a[2].left == b[2].left && SizesKept(b, a);
                                 }},
                      LayoutCase{"space across", CM_SPACE_ACROSS,
                                 [](auto& b, auto& a, auto&) {
                                   // Overlapping across: they end up edge to edge from the left.
                                   return a[0].left == b[0].left && a[1].left == a[0].right &&
                                          a[2].left == a[1].right && a[0].top == b[0].top && SizesKept(b, a);
                                 }},
                      LayoutCase{"grow widths", CM_GROW_WIDTHS,
                                 [](auto& b, auto& a, auto&) {
                                   return AllEqual(a, kWidth) && Width(a[0]) == Largest(b, kWidth) &&
                                          a[2].left == b[2].left && Height(a[2]) == Height(b[2]);
                                 }},
                      LayoutCase{"shrink widths", CM_SHRINK_WIDTHS,
                                 [](auto& b, auto& a, auto&) {
                                   return AllEqual(a, kWidth) && Width(a[1]) == Smallest(b, kWidth);
                                 }},
                      LayoutCase{"centre in form across", CM_CENTER_IN_FORM_H,
                                 [](auto& b, auto& a, auto& client) {
                                   // Moved together until the selection's middle is the form's.
                                   const int shift = a[0].left - b[0].left;
                                   for (size_t i = 0; i < a.size(); ++i)
                                     if (a[i].left - b[i].left != shift || a[i].top != b[i].top) return false;
                                   return shift != 0 && a[1].right <= client.right && SizesKept(b, a);
                                 }}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
      std::string name = info.param.name;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

// Heights on the customer form, where Notes is taller than the edit boxes:
// City grown to Notes' height, then shrunk with ZIP to ZIP's, widths and
// places kept; then City and ZIP centred down the form as one block.
TEST_F(FormDesignTest, HeightsGrowAndShrinkAndTheSelectionCentresDownTheForm) {
  Form* form = OpenDesigned("CUSTFORM");
  ASSERT_NE(nullptr, form);
  const RECT city = Box(form, "CITY");
  const RECT notes = Box(form, "NOTES");
  const RECT zip = Box(form, "ZIP");
  ASSERT_GT(Height(notes), Height(city));
  ClickBox(form, "CITY");
  ShiftClickBox(form, "NOTES");
  ClickStrip(form, CM_GROW_HEIGHTS);
  const RECT grown = Box(form, "CITY");
  EXPECT_EQ(Height(notes), Height(grown));
  EXPECT_EQ(city.top, grown.top);
  EXPECT_EQ(Width(city), Width(grown));
  const RECT notesKept = Box(form, "NOTES");
  EXPECT_TRUE(EqualRect(&notes, &notesKept));

  ShiftClickBox(form, "NOTES");
  ShiftClickBox(form, "ZIP");
  ASSERT_EQ(2u, Designer(form)->Selection().Count());
  ClickStrip(form, CM_SHRINK_HEIGHTS);
  const RECT shrunk = Box(form, "CITY");
  EXPECT_EQ(Height(zip), Height(shrunk));
  EXPECT_EQ(Width(city), Width(shrunk));
  const RECT zipKept = Box(form, "ZIP");
  EXPECT_TRUE(EqualRect(&zip, &zipKept));

  ClickStrip(form, CM_CENTER_IN_FORM_V);
  const RECT cityOuter = ControlFor(form, "CITY")->GetTitleRect();
  const RECT zipOuter = ControlFor(form, "ZIP")->GetTitleRect();
  RECT client;
  GetClientRect(form->Handle(), &client);
  const int top = std::min(cityOuter.top, zipOuter.top);
  const int bottom = std::max(cityOuter.bottom, zipOuter.bottom);
  EXPECT_LE(std::abs((top + bottom) - client.bottom), 1);
  EXPECT_EQ(city.left, Box(form, "CITY").left);
  EXPECT_EQ(zip.left, Box(form, "ZIP").left);
}

// The Orders region holds an embedded list linked to the form: deleting the
// region takes the list and its link along, and the form is stored
// without either.
TEST_F(FormDesignTest, DeletingTheScrollRegionTakesItsEmbeddedListAlong) {
  Form* form = OpenDesigned("CUSTFORM");
  ASSERT_NE(nullptr, form);
  ASSERT_EQ(1u, form->EmbeddedLists().size());
  FormControl* region = nullptr;
  for (FormControl* control : form->Controls())
    if (control->GetType() == kControlScrollRegion) region = control;
  ASSERT_NE(nullptr, region);
  HWND regionWindow = region->Handle();
  HWND listWindow = form->EmbeddedLists().front()->Handle();
  // Its title stands above it, on the form.
  const RECT title = region->GetTitleRect();
  input_.Click(form->Handle(), POINT{title.left + 8, title.top + 3});
  ASSERT_EQ(1u, Designer(form)->Selection().Count());
  const size_t count = form->Controls().size();
  input_.Key(VK_DELETE);
  EXPECT_FALSE(IsWindow(regionWindow));
  EXPECT_FALSE(IsWindow(listWindow));
  EXPECT_TRUE(form->EmbeddedLists().empty());
  EXPECT_TRUE(form->Links().empty());
  EXPECT_EQ(count - 1, form->Controls().size());
  input_.Key(VK_F4);
  ASSERT_NO_FATAL_FAILURE(Close(form));
  form = Open("CUSTFORM");
  ASSERT_NE(nullptr, form);
  EXPECT_TRUE(form->EmbeddedLists().empty());
  EXPECT_EQ(count - 1, form->Controls().size());
  input_.Ctrl('N');
  EXPECT_EQ(std::to_string(kFirstCustomer + 1), WindowText(BoxFor(form, "CUSTNO")));
}

// Regression guard: a left handle dragged past the right edge leaves the
// control one pixel wide at that edge; the right edge does not move.
TEST_F(FormDesignTest, AHandleDraggedPastTheOppositeEdgeLeavesOnePixel) {
  Form* form = OpenDesigned(kEntryForm);
  ASSERT_NE(nullptr, form);
  const RECT credit = Box(form, "CREDIT");
  ClickBox(form, "CREDIT");
  const RECT outer = ControlFor(form, "CREDIT")->GetTitleRect();
  const int middle = (outer.top + outer.bottom) / 2;
  input_.Drag(form->Handle(), POINT{outer.left - 1, middle}, POINT{outer.right + 40, middle});
  const RECT sized = Box(form, "CREDIT");
  EXPECT_EQ(credit.right, sized.right);
  EXPECT_EQ(1, Width(sized));
  EXPECT_EQ(Height(credit), Height(sized));
}

// A click on a selected control and a drag move it; a click without a
// move leaves it where it was and the design unchanged.
TEST_F(FormDesignTest, DraggingASelectedControlMovesItAndAClickDoesNot) {
  Form* form = OpenDesigned(kEntryForm);
  ASSERT_NE(nullptr, form);
  const RECT terms = Box(form, "TERMS");
  ClickBox(form, "TERMS");
  ClickBox(form, "TERMS");
  const RECT clicked = Box(form, "TERMS");
  EXPECT_TRUE(EqualRect(&terms, &clicked));
  EXPECT_FALSE(form->DesignChanged());
  const POINT from = Middle(terms);
  input_.Drag(form->Handle(), from, POINT{from.x + 24, from.y + 12});
  const RECT moved = Box(form, "TERMS");
  EXPECT_EQ(terms.left + 24, moved.left);
  EXPECT_EQ(terms.top + 12, moved.top);
  EXPECT_EQ(Width(terms), Width(moved));
  EXPECT_TRUE(form->DesignChanged());
}

// A selection dragged far up and left stops where the outer rectangle of
// a control, title included, reaches the form's origin.
TEST_F(FormDesignTest, ADragStopsWhereTheTitleReachesTheOrigin) {
  Form* form = OpenDesigned(kEntryForm);
  ASSERT_NE(nullptr, form);
  const RECT box = Box(form, "TERMS");
  const RECT outer = ControlFor(form, "TERMS")->GetTitleRect();
  ClickBox(form, "TERMS");
  const POINT from = Middle(box);
  input_.Drag(form->Handle(), from, POINT{2, 2});
  const RECT moved = ControlFor(form, "TERMS")->GetTitleRect();
  EXPECT_EQ(0, moved.left);
  EXPECT_EQ(0, moved.top);
  EXPECT_EQ(outer.right - outer.left, moved.right - moved.left);
  const RECT movedBox = Box(form, "TERMS");
  EXPECT_EQ(Width(box), Width(movedBox));
}

// The arrow keys move the selection's top-left corner no further than 0
// and than 4 pixels inside the right and bottom edges of the client area.
struct NudgeCase {
  const char* name;
  WORD key;
  int presses;
  // Where the outer rectangle's left and top end, from the client area
  // and where the rectangle started.
  std::function<POINT(const RECT& client, const RECT& outer)> end;
};

class NudgeTest : public FormDesignTest, public ::testing::WithParamInterface<NudgeCase> {};

TEST_P(NudgeTest, CtrlArrowsStopAtTheEdges) {
  const NudgeCase& c = GetParam();
  Form* form = OpenDesigned(kEntryForm);
  ASSERT_NE(nullptr, form);
  const RECT outer = ControlFor(form, "TERMS")->GetTitleRect();
  RECT client;
  GetClientRect(form->Handle(), &client);
  ClickBox(form, "TERMS");
  for (int i = 0; i < c.presses; ++i) PressKey(c.key, {VK_CONTROL});
  input_.Settle();
  input_.Key(VK_RETURN);
  const RECT moved = ControlFor(form, "TERMS")->GetTitleRect();
  const POINT end = c.end(client, outer);
  EXPECT_EQ(end.x, moved.left) << c.name;
  EXPECT_EQ(end.y, moved.top) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Edges, NudgeTest,
                         ::testing::Values(NudgeCase{"up", VK_UP, 40,
                                                     [](auto&, auto& o) {
                                                       return POINT{o.left, 0};
                                                     }},
                                           NudgeCase{"left", VK_LEFT, 60,
                                                     [](auto&, auto& o) {
                                                       return POINT{0, o.top};
                                                     }},
                                           NudgeCase{"right", VK_RIGHT, 250,
                                                     [](auto& c, auto& o) {
                                                       return POINT{c.right - 4, o.top};
                                                     }},
                                           NudgeCase{"down", VK_DOWN, 120,
                                                     [](auto& c, auto& o) {
                                                       return POINT{o.left, c.bottom - 4};
                                                     }}),
                         [](const ::testing::TestParamInfo<NudgeCase>& info) {
                           return std::string(info.param.name);
                         });

// The control popup of one selected control: a right click on it, then
// the item's letter.
TEST_F(FormDesignTest, TheControlPopupGivesDefaultWidthAndCentresInTheForm) {
  Form* form = OpenDesigned(kEntryForm);
  ASSERT_NE(nullptr, form);
  const RECT name = Box(form, "NAME");
  ASSERT_NE(0, ControlFor(form, "NAME")->GetDescriptor().right);
  input_.During([] { UserInput::Press('W'); });
  input_.RightClick(form->Handle(), Middle(name));
  EXPECT_EQ((std::vector<int>{1}), Designer(form)->Selection().Items());
  // The kind's default width, which the control stores again as it is
  // placed.
  const RECT narrowed = Box(form, "NAME");
  EXPECT_NE(Width(name), Width(narrowed));
  EXPECT_EQ(name.left, narrowed.left);
  EXPECT_TRUE(form->DesignChanged());

  input_.During([] {
    UserInput::Press('C');
    UserInput::Press('B');
  });
  input_.RightClick(form->Handle(), Middle(narrowed));
  // The control with its title stands in the middle of the client area.
  const RECT outer = ControlFor(form, "NAME")->GetTitleRect();
  RECT client;
  GetClientRect(form->Handle(), &client);
  EXPECT_LE(std::abs((outer.left + outer.right) - client.right), 1);
  EXPECT_LE(std::abs((outer.top + outer.bottom) - client.bottom), 1);
  EXPECT_EQ(Width(narrowed), Width(Box(form, "NAME")));
  Redraw();
  KeepScreen("form-design-centred.png");
}

// Edit boxes kept WS_CLIPSIBLINGS after design mode ended: the style is
// for design mode only, and the other kinds keep theirs throughout.
TEST_F(FormDesignTest, EditBoxesClipTheirSiblingsOnlyWhileTheFormIsDesigned) {
  Form* form = Open("CUSTFORM");
  ASSERT_NE(nullptr, form);
  auto clipping = [form] {
    std::vector<std::string> fields;
    for (FormControl* control : form->Controls())
      if (GetWindowLongPtrA(control->Handle(), GWL_STYLE) & WS_CLIPSIBLINGS)
        fields.push_back(control->GetDescriptor().fieldName + "/" + std::to_string(control->GetType()));
    return fields;
  };
  // Every kind is made with the style; design mode keeps it everywhere.
  const std::vector<std::string> all = clipping();
  ASSERT_EQ(form->Controls().size(), all.size());
  input_.Ctrl(VK_F12);
  ASSERT_TRUE(form->DesignMode());
  EXPECT_EQ(all, clipping());
  // Back in run mode only the edit boxes have lost it.
  input_.Ctrl(VK_F12);
  ASSERT_FALSE(form->DesignMode());
  std::vector<std::string> kept;
  for (const std::string& field : all)
    if (field.substr(field.size() - 2) != "/1") kept.push_back(field);
  ASSERT_LT(kept.size(), all.size());
  EXPECT_EQ(kept, clipping());
  // And they take it again with the next design mode.
  input_.Ctrl(VK_F12);
  EXPECT_EQ(all, clipping());
}

// In design mode each combo box shows how far its list reaches with a grey
// outline on the form. The outline must follow the combo when it moves and
// go with design mode: a line left behind is a stray mark on the form.
TEST_F(FormDesignTest, AComboBoxShowsItsListReachOnlyWhereItIsAndOnlyInDesignMode) {
  Form* form = OpenDesigned("CUSTFORM");
  ASSERT_NE(nullptr, form);
  auto* state = dynamic_cast<FormComboBox*>(ControlFor(form, "STATE"));
  ASSERT_NE(nullptr, state);
  constexpr uint32_t kGrey = 0x808080;
  // How many grey pixels the column `x` of the form's client area holds
  // from the combo's bottom to the top of the Notes box.
  auto greyIn = [&](int x) {
    Redraw();
    ScreenImage screen;
    EXPECT_TRUE(screen.Capture());
    POINT top = {x, Box(form, "STATE").bottom};
    POINT bottom = {x, Box(form, "NOTES").top};
    ClientToScreen(form->Handle(), &top);
    ClientToScreen(form->Handle(), &bottom);
    std::map<uint32_t, int> colours = screen.Colours(top.x, top.y, top.x + 1, bottom.y);
    return colours.count(kGrey) ? colours[kGrey] : 0;
  };
  const PixelRect reach = state->GetRect();
  const RECT box = Box(form, "STATE");
  ASSERT_GT(reach.bottom, box.bottom) << "the list reaches below the combo";
  const int right = reach.right - 1;
  EXPECT_GT(greyIn(right), 0) << "the outline's right side";

  // Moved 30 pixels to the right: the outline goes along.
  ClickBox(form, "STATE");
  input_.Drag(form->Handle(), Middle(box), POINT{Middle(box).x + 30, Middle(box).y});
  ASSERT_EQ(box.left + 30, Box(form, "STATE").left);
  EXPECT_EQ(0, greyIn(right)) << "a line left where the outline was";
  EXPECT_GT(greyIn(right + 30), 0);

  // Run mode shows none.
  input_.Ctrl(VK_F12);
  ASSERT_FALSE(form->DesignMode());
  EXPECT_EQ(0, greyIn(right + 30));
}

}  // namespace
#endif
