// Drag list boxes in a dialog, driven by the mouse messages of drags within
// and between lists and of gadget clicks; the parent's 1779 notices are
// compared with tables of what a user's action should report.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "controls/fieldlists/DragListBox.h"
#include "controls/fieldlists/GadgetBitmaps.h"
#include "platform/owl/Dialog.h"
#include "tests/controls/CtlWinSupport.h"
#include "tests/controls/CtlWinTests.h"

namespace {

// A copy of one notice made while it arrives. It keeps the item's text and not its pointer,
// because an item reported as being deleted no longer exists when the tables are compared.
struct Notice {
  int list;
  int code;
  int index;
  int other;
  uint32_t extra;
  std::string text;  // the item's text, "" without an item
  bool gestureOver;  // no mouse gesture of the list in progress
  bool operator==(const Notice& o) const {
    return list == o.list && code == o.code && index == o.index && other == o.other && extra == o.extra &&
           text == o.text && gestureOver == o.gestureOver;
  }
};

// Lets gtest print a readable notice when two tables differ.
std::ostream& operator<<(std::ostream& out, const Notice& n) {
  return out << "{" << n.list << ", " << n.code << ", " << n.index << ", " << n.other << ", " << n.extra
             << ", \"" << n.text << "\", " << n.gestureOver << "}";
}

// The defaults fit a plain notice: no second index, no extra value, and no drag running in the
// list.
Notice N(int list, int code, int index, const char* text, int other = -1, uint32_t extra = 0,
         bool gestureOver = true) {
  return Notice{list, code, index, other, extra, text, gestureOver};
}
// A notice sent while the list's gesture still runs (the button-up of a drag).
Notice InGesture(int list, int code, int index, const char* text, int other = -1) {
  return N(list, code, index, text, other, 0, false);
}

// Shared by the whole process, so a test must reset it before counting.
int destroyedItems = 0;

// An item that counts its destruction, to see who deletes items.
class CountedItem : public DragListItem {
 public:
  CountedItem(DragListBox* owner, const char* text) : DragListItem(owner, text, nullptr) {}
  ~CountedItem() override { ++destroyedItems; }
};

// Stands in for the application's parent dialog: it records the notices and selection changes its
// lists send, and does the comparing for the sorted list. The list objects are made in the
// constructor, before Create() builds the dialog from its resource.
class ListsDialog : public owl::Dialog {
 public:
  explicit ListsDialog(owl::Window* parent) : owl::Dialog(parent, IDD_TEST_LISTS) {
    a = new DragListBox(this, IDC_TEST_LIST_A, kDragOut | kDragReorder);
    b = new DragListBox(this, IDC_TEST_LIST_B, kDragOut | kDragReorder);
    sorted = new DragListBox(this, IDC_TEST_LIST_SORTED, 0);
  }
  void DefWndProc(owl::Message& msg) override {
    if (msg.message == kDragListNotify) {
      auto* notice = reinterpret_cast<DragListNotify*>(msg.lParam);
      string text;
      if (notice->item) notice->item->GetText(text);
      // Whether a gesture runs is asked inside the handler; once the mouse message has returned
      // the answer would be different.
      notices.push_back(Notice{static_cast<int>(msg.wParam), notice->code, notice->index, notice->otherIndex,
                               notice->extra, text.CStr(), notice->list->Drag() == nullptr});
      msg.result = 0;
      return;
    }
    if (msg.message == WM_COMPAREITEM) {
      // An owner-drawn sorted list that stores no strings cannot compare entries itself, so
      // Windows asks the parent with this message while an entry is being added.
      msg.result = sorted->CompareItem(*reinterpret_cast<COMPAREITEMSTRUCT*>(msg.lParam));
      return;
    }
    // Recorded and then passed on, unlike the two messages above, which end here.
    if (msg.message == WM_COMMAND && msg.NotifyCode() == LBN_SELCHANGE) selChanges.push_back(msg.CommandId());
    owl::Dialog::DefWndProc(msg);
  }
  DragListBox* a;
  DragListBox* b;
  DragListBox* sorted;
  std::vector<Notice> notices;
  std::vector<int> selChanges;
};

// Makes a new dialog with its lists for each test and turns drags and clicks into the mouse
// messages a list would get. The helpers work in the client coordinates of the list that receives
// the message.
class DragListBoxTest : public testing::Test {
 protected:
  void SetUp() override {
    dialog_ = new ListsDialog(&Recorder());
    ASSERT_TRUE(dialog_->Create());
    a_ = dialog_->a;
    b_ = dialog_->b;
  }
  // A test that has deleted the dialog itself sets the pointer to null, which makes this do
  // nothing.
  void TearDown() override { delete dialog_; }

  // Forgets the notices of the filling, so a test's tables start with the user's action.
  void Fill(DragListBox* list, std::vector<const char*> texts) {
    for (const char* text : texts) list->AddString(text);
    dialog_->notices.clear();
    dialog_->selChanges.clear();
  }
  std::vector<std::string> Texts(DragListBox* list) const {
    std::vector<std::string> texts;
    for (int i = 0; i < list->GetCount(); ++i) texts.push_back(list->GetItemText(i).CStr());
    return texts;
  }
  // The centre of an entry of `of`, in the client coordinates of `in`.
  static POINT EntryPoint(DragListBox* of, int index, DragListBox* in) {
    RECT r;
    of->Send(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // During a drag the source list has the capture and gets positions in its own coordinates,
    // even over the other list. The point is therefore mapped from one list to the other.
    MapWindowPoints(of->Handle(), in->Handle(), &p, 1);
    return p;
  }
  static void Mouse(DragListBox* list, UINT message, POINT p) {
    // On a release the left button is no longer down, so the key state is 0.
    list->Send(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(p.x, p.y));
  }
  // A drag of `from`'s entry to the point, with a move on the way.
  static void Drag(DragListBox* from, int index, POINT to) {
    Mouse(from, WM_LBUTTONDOWN, EntryPoint(from, index, from));
    Mouse(from, WM_MOUSEMOVE, to);
    Mouse(from, WM_LBUTTONUP, to);
  }

  ListsDialog* dialog_ = nullptr;
  DragListBox* a_ = nullptr;
  DragListBox* b_ = nullptr;
};

TEST_F(DragListBoxTest, AddingInsertingAndDeletingNotifyTheParent) {
  EXPECT_EQ(a_->AddString("CUSTNO"), 0);
  EXPECT_EQ(a_->AddString("NAME"), 1);
  EXPECT_EQ(a_->AddString("CUSTNO"), -1) << "no duplicates";
  EXPECT_EQ(a_->InsertString("CITY", 1), 1);
  // An index past the end appends, and the parent is told kDragListAdded with the real index 3,
  // not kDragListInserted.
  EXPECT_EQ(a_->InsertString("ZIP", 9), 3) << "past the end: added";
  EXPECT_EQ(a_->DeleteString(3), 3);
  EXPECT_EQ(a_->DeleteString(7), -1);
  // The refused duplicate and the failed deletion leave no trace. A deletion is told twice: first
  // while the item can still be read, then with index -1 and no text when it is gone.
  std::vector<Notice> expected = {
      N(IDC_TEST_LIST_A, kDragListAdded, 0, "CUSTNO"),  N(IDC_TEST_LIST_A, kDragListAdded, 1, "NAME"),
      N(IDC_TEST_LIST_A, kDragListInserted, 1, "CITY"), N(IDC_TEST_LIST_A, kDragListAdded, 3, "ZIP"),
      N(IDC_TEST_LIST_A, kDragListDeleting, 3, "ZIP"),  N(IDC_TEST_LIST_A, kDragListDeleted, -1, ""),
  };
  EXPECT_EQ(dialog_->notices, expected);
  EXPECT_EQ(Texts(a_), (std::vector<std::string>{"CUSTNO", "CITY", "NAME"}));

  // Without bit 4 in the mask neither deletion code is sent.
  dialog_->notices.clear();
  a_->SetNotifyMask(kDragListDefaultMask & ~kDragListDeleted);
  a_->DeleteString(0);
  a_->AddString("ZIP");
  // CITY and NAME remain after the deletion, so ZIP gets index 2.
  expected = {N(IDC_TEST_LIST_A, kDragListAdded, 2, "ZIP")};
  EXPECT_EQ(dialog_->notices, expected);
}

TEST_F(DragListBoxTest, TextsAreFoundFromAStartAroundTheEnd) {
  Fill(a_, {"NAME", "NUMBER", "CITY", "NOTE", "ZIP"});
  // The search matches the start of a text and includes the start index itself: entry 3, NOTE, is
  // found from 3.
  EXPECT_EQ(a_->FindString("N", 3), 3);
  EXPECT_EQ(a_->FindString("NA", 3), 0) << "wraps around";
  EXPECT_EQ(a_->FindString("N", -1), 0);
  // An exact search does not accept NOTE for its first two letters.
  EXPECT_EQ(a_->FindExactString("NO", -1), -1);
  // Starting at 4, the search wraps and finds entry 3 last.
  EXPECT_EQ(a_->FindExactString("NOTE", 4), 3);
  char shortBuffer[4];
  // Four bytes hold three characters and the terminating null; the result is the number copied,
  // not the full length of 6.
  EXPECT_EQ(a_->CopyItemText(shortBuffer, sizeof shortBuffer, 1), 3) << "cut to the buffer";
  EXPECT_STREQ(shortBuffer, "NUM");
  char whole[16];
  EXPECT_EQ(a_->CopyItemText(whole, sizeof whole, 1), 6);
  EXPECT_STREQ(whole, "NUMBER");
  EXPECT_EQ(a_->CopyItemText(whole, sizeof whole, 9), -1);
  EXPECT_EQ(a_->GetItemTextLength(2), 4);
  EXPECT_EQ(a_->GetItemTextLength(-1), -1);
  EXPECT_EQ(a_->GetItem(5), nullptr);
  EXPECT_EQ(a_->ReplaceItem(5, nullptr), -1) << "no entry to replace";
}

TEST_F(DragListBoxTest, DraggingWithinTheListReordersAndReportsOnlyTheMove) {
  Fill(a_, {"A", "B", "C", "D"});
  // The entry takes the index of the one it is dropped on, counted after its removal: A goes from
  // 0 to 2, past B and C.
  Drag(a_, 0, EntryPoint(a_, 2, a_));
  EXPECT_EQ(Texts(a_), (std::vector<std::string>{"B", "C", "A", "D"}));
  // A move is one notice with the new index and the old one beside it. No deletion or insertion is
  // reported, although the entry changes its place.
  std::vector<Notice> expected = {InGesture(IDC_TEST_LIST_A, kDragListMoved, 2, "A", 0)};
  EXPECT_EQ(dialog_->notices, expected);
  // The selection follows the moved entry.
  EXPECT_EQ(a_->GetSelIndex(), 2);
  EXPECT_EQ(GetCapture(), nullptr);
  dialog_->notices.clear();
  // Dragging upwards works the same way: D goes from 3 to 1, and C and A move down by one.
  Drag(a_, 3, EntryPoint(a_, 1, a_));
  EXPECT_EQ(Texts(a_), (std::vector<std::string>{"B", "D", "C", "A"}));
  expected = {InGesture(IDC_TEST_LIST_A, kDragListMoved, 1, "D", 3)};
  EXPECT_EQ(dialog_->notices, expected);
}

// A press and release on the same entry is an ordinary click: it selects the entry and moves
// nothing.
TEST_F(DragListBoxTest, DraggingAnEntryOntoItselfChangesNothing) {
  Fill(a_, {"A", "B", "C"});
  Drag(a_, 1, EntryPoint(a_, 1, a_));
  EXPECT_EQ(Texts(a_), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_TRUE(dialog_->notices.empty());
  EXPECT_EQ(a_->GetSelIndex(), 1);
}

TEST_F(DragListBoxTest, AnEntryDraggedIntoTheTargetIsInsertedThere) {
  Fill(a_, {"A", "B", "C"});
  Fill(b_, {"X", "Y"});
  // The two lists are linked from both sides: the source knows its target and the target its
  // source.
  a_->SetDragTarget(b_);
  b_->SetDropSource(a_);
  // The drop point lies in the second list but is given in the first one's coordinates, since the
  // first one handles the mouse.
  Drag(a_, 1, EntryPoint(b_, 0, a_));
  EXPECT_EQ(Texts(b_), (std::vector<std::string>{"B", "X", "Y"}));
  EXPECT_EQ(Texts(a_), (std::vector<std::string>{"A", "B", "C"})) << "kept without option 4";
  EXPECT_EQ(b_->GetSelIndex(), 0);
  EXPECT_EQ(a_->GetSelIndex(), 1) << "the start entry selected again";
  EXPECT_EQ(GetFocus(), b_->Handle());
  // The notice comes from the target, which has no drag of its own, so it does not count as inside
  // a gesture. The source's notices further down do.
  std::vector<Notice> expected = {N(IDC_TEST_LIST_B, kDragListInserted, 0, "B")};
  EXPECT_EQ(dialog_->notices, expected);

  // With option 4 the entry leaves its list; a drop below the target's
  // last entry goes to the end.
  dialog_->notices.clear();
  a_->SetOption(kDragRemoveOnDrop, true);
  // Entry 2 is the target's last at this point; three entry heights below it there is no entry to
  // insert before.
  POINT below = EntryPoint(b_, 2, a_);
  below.y += 3 * a_->ItemHeight();
  Drag(a_, 2, below);
  EXPECT_EQ(Texts(b_), (std::vector<std::string>{"B", "X", "Y", "C"}));
  EXPECT_EQ(Texts(a_), (std::vector<std::string>{"A", "B"}));
  // The target takes the entry before the source gives it up, so a refusal cannot lose it.
  expected = {N(IDC_TEST_LIST_B, kDragListAdded, 3, "C"),
              InGesture(IDC_TEST_LIST_A, kDragListDeleting, 2, "C"),
              InGesture(IDC_TEST_LIST_A, kDragListDeleted, -1, "")};
  EXPECT_EQ(dialog_->notices, expected);

  // The target refuses a text it holds; the source keeps its entry.
  dialog_->notices.clear();
  Drag(a_, 1, EntryPoint(b_, 1, a_));
  EXPECT_EQ(Texts(a_), (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(dialog_->notices.empty());
}

TEST_F(DragListBoxTest, TheCursorShowsWhereADropGoes) {
  Fill(a_, {"A", "B"});
  Fill(b_, {"X"});
  // With reordering off, the source list itself is no place to drop.
  a_->SetOption(kDragReorder, false);
  a_->SetDragTarget(b_);
  // A cursor loaded from a resource is shared, so loading it again gives the same handle, and it
  // can be compared with GetCursor().
  HCURSOR move = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kDragCursorMove));
  HCURSOR noDrop = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kDragCursorNoDrop));
  ASSERT_NE(move, nullptr);
  ASSERT_NE(noDrop, nullptr);
  Mouse(a_, WM_LBUTTONDOWN, EntryPoint(a_, 0, a_));
  Mouse(a_, WM_MOUSEMOVE, EntryPoint(b_, 0, a_));
  EXPECT_EQ(GetCursor(), move);
  Mouse(a_, WM_MOUSEMOVE, EntryPoint(a_, 1, a_));
  EXPECT_EQ(GetCursor(), noDrop) << "no reordering here";
  POINT outside = EntryPoint(a_, 0, a_);
  // Far enough up to lie over neither list.
  outside.y -= 200;
  Mouse(a_, WM_MOUSEMOVE, outside);
  EXPECT_EQ(GetCursor(), noDrop);
  // A drop outside both lists must change nothing and tell nobody.
  Mouse(a_, WM_LBUTTONUP, outside);
  EXPECT_EQ(Texts(b_), std::vector<std::string>{"X"});
  EXPECT_TRUE(dialog_->notices.empty());
}

TEST_F(DragListBoxTest, AGadgetClickIsReportedAfterItsGesture) {
  a_->SetColumnGadget(IDB_TEST_CHECKS, kGadgetClickable, 0, 0, 12);
  EXPECT_EQ(a_->GadgetColumnCount(), 1);
  Fill(a_, {"CUSTNO", "NAME"});
  DragListItem* item = a_->GetItem(1);
  // The entries were added after the column was set, so they carry its gadget.
  ASSERT_NE(item->Gadgets(), nullptr);
  RECT r;
  a_->Send(LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
  // Lays the gadgets out directly, so that the box has a position without waiting for a paint.
  item->LayoutGadgets(r, nullptr);
  const RECT& box = item->Gadgets()->At(0).Rect();
  EXPECT_EQ(box.left, r.left + 2);
  EXPECT_EQ(box.right - box.left, 12);
  POINT on{box.left + 5, (box.top + box.bottom) / 2};
  Mouse(a_, WM_LBUTTONDOWN, on);
  // The press alone reports nothing; the release on the same gadget completes the click.
  EXPECT_TRUE(dialog_->notices.empty());
  EXPECT_EQ(a_->GetSelIndex(), -1) << "a gadget click selects nothing";
  Mouse(a_, WM_LBUTTONUP, on);
  // The high word of the extra value is the new state, 1. The notice must come when the gesture is
  // over, so that the parent finds the list at rest.
  std::vector<Notice> expected = {N(IDC_TEST_LIST_A, kDragListGadget, 1, "NAME", -1, MAKELONG(0, 1))};
  EXPECT_EQ(dialog_->notices, expected);
  EXPECT_EQ(item->GetGadgetState(0), 1);

  // Released off the gadget: no change.
  dialog_->notices.clear();
  Mouse(a_, WM_LBUTTONDOWN, on);
  // Five pixels from the right edge is well off the 12-pixel box at the left.
  Mouse(a_, WM_LBUTTONUP, POINT{r.right - 5, on.y});
  EXPECT_TRUE(dialog_->notices.empty());
  EXPECT_EQ(item->GetGadgetState(0), 1);

  // A double click on the gadget is the gadget's, not the list's.
  a_->Send(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(on.x, on.y));
  EXPECT_TRUE(dialog_->selChanges.empty());
  EXPECT_EQ(GadgetBitmaps::LoadedCount(), 1) << "one bitmap for all gadgets of the column";
}

TEST_F(DragListBoxTest, PiecesOfAnEntryStartAtTheTabStops) {
  const int stops[] = {60, 120};
  a_->SetTabStops(2, stops);
  a_->AddString("ab\tcd\tef");
  // Forces the paint before the pixels are read.
  UpdateWindow(a_->Handle());
  RECT r;
  a_->Send(LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  HDC dc = GetDC(a_->Handle());
  // One flag for each pixel column of the entry, set when a pixel in it differs from the
  // background.
  std::vector<bool> inked(static_cast<size_t>(r.right), false);
  // The background colour is sampled near the right edge, beyond the last piece of text.
  COLORREF paper = GetPixel(dc, r.right - 3, r.top + 3);
  for (int x = r.left + 1; x < r.right - 1; ++x)
    for (int y = r.top + 1; y < r.bottom - 1; ++y)
      if (GetPixel(dc, x, y) != paper) inked[static_cast<size_t>(x)] = true;
  ReleaseDC(a_->Handle(), dc);
  // Gives the first inked column at or after a position. Starting at 30 skips "ab" and at 90 skips
  // "cd", so the next find is where the following piece begins.
  auto firstInk = [&](int from) {
    for (int x = from; x < r.right; ++x)
      if (inked[static_cast<size_t>(x)]) return x;
    return -1;
  };
  EXPECT_GE(firstInk(0), r.left + 3);
  EXPECT_LE(firstInk(0), r.left + 5);
  // Two pixels of slack past the stop allow for the blank space at the left of a glyph.
  EXPECT_GE(firstInk(30), 60);
  EXPECT_LE(firstInk(30), 62);
  EXPECT_GE(firstInk(90), 120);
  EXPECT_LE(firstInk(90), 122);
}

// Follows the count through the ways an item can go: deletion destroys one, detaching none, and
// the caller's delete makes it 2. ClearList takes the remaining two, which makes 4.
TEST_F(DragListBoxTest, TheListOwnsItsItemsUnlessOneIsDetached) {
  destroyedItems = 0;
  for (const char* text : {"A", "B", "C", "D"}) a_->AddItem(new CountedItem(a_, text));
  auto* refused = new CountedItem(a_, "A");
  EXPECT_EQ(a_->AddItem(refused), -1);
  EXPECT_EQ(destroyedItems, 0) << "a refused item stays with the caller";
  delete refused;
  destroyedItems = 0;
  a_->DeleteString(0);
  EXPECT_EQ(destroyedItems, 1);
  DragListItem* detached = a_->DetachItem(0);
  EXPECT_EQ(destroyedItems, 1);
  delete detached;
  EXPECT_EQ(destroyedItems, 2);
  a_->ClearList();
  EXPECT_EQ(destroyedItems, 4);
  a_->AddItem(new CountedItem(a_, "E"));
  delete dialog_;
  // Keeps TearDown from deleting the dialog a second time.
  dialog_ = nullptr;
  EXPECT_EQ(destroyedItems, 5) << "the last one goes with the window";
}

TEST_F(DragListBoxTest, ASortedListWithoutStringsSortsByItemText) {
  DragListBox* sorted = dialog_->sorted;
  for (const char* text : {"PEAR", "APPLE", "PLUM"}) sorted->AddString(text);
  EXPECT_EQ(Texts(sorted), (std::vector<std::string>{"APPLE", "PEAR", "PLUM"}));
  // The requested index 0 is ignored: FIG sorts between APPLE and PEAR and lands at 1.
  EXPECT_EQ(sorted->InsertString("FIG", 0), 1) << "a sorted list adds in order";
}

}  // namespace
