// The items of a tool strip without its window: their order and groups, the
// rectangles they are laid out in, button states and the press, release and
// auto-repeat of a button. `ControlPad` holds one and draws what it says.
// Bitmaps and child windows stay with the window; the model keeps their
// resource ids and an opaque pointer to a control's window object.
#pragma once

#include "base/Rect.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Item flags.
constexpr uint32_t CPI_GAP = 0x0001;         // an empty gap of `value` pixels
constexpr uint32_t CPI_TOGGLE = 0x0002;      // flips between up and down when clicked
constexpr uint32_t CPI_RADIO = 0x0004;       // down releases the other buttons of its group
constexpr uint32_t CPI_CONTROL = 0x0008;     // `control` is a child control's window object
constexpr uint32_t CPI_OWNED = 0x0010;       // with CPI_CONTROL: a control the pad created
constexpr uint32_t CPI_REPEAT = 0x0100;      // holding the button repeats its notice
constexpr uint32_t CPI_FIXEDX = 0x1000;      // the group starts at its stored x position
constexpr uint32_t CPI_KEEPGROUP = 0x2000;   // new items of the group go after its items
constexpr uint32_t CPI_AFTERGROUP = 0x4000;  // the item goes after the group its group names

// Button states (`value` of a button).
constexpr int32_t kPadUp = 0;
constexpr int32_t kPadDown = 1;
constexpr int32_t kPadDisabled = 2;
constexpr int32_t kPadDisabledDown = 3;
// Given as a state to SetItem: the button keeps its state.
constexpr int32_t kPadKeepState = -1;

constexpr int kPadButtonWidth = 25;
constexpr int kPadButtonHeight = 20;
constexpr int kPadGapHeight = 20;
constexpr int kPadDefaultGap = 5;
constexpr int kPadLeftMargin = 5;
// A control without a creation height is this high.
constexpr int kPadControlHeight = 24;

struct PadItem {
  int id = 0;
  unsigned bitmapId = 0;  // resource id of the image strip, 0 none
  int image = 0;          // index of the 21 x 16 image in the strip
  uint32_t flags = 0;
  int32_t value = 0;  // a button's state, a gap's width
  int group = -1;
  void* control = nullptr;  // CPI_CONTROL: the control's window object
  int controlWidth = 0;     // CPI_CONTROL: its creation size
  int controlHeight = 0;
  Rect rect;  // relative to the pad's drawing offsets

  bool IsGap() const { return (flags & CPI_GAP) != 0; }
  bool IsControl() const { return (flags & CPI_CONTROL) != 0; }
  bool IsButton() const { return !IsGap() && !IsControl(); }
  bool IsOwnedControl() const { return IsControl() && (flags & CPI_OWNED) != 0; }
  bool IsDisabled() const { return value == kPadDisabled || value == kPadDisabledDown; }
};

struct PadGroup {
  int id = 0;
  uint32_t flags = 0;  // added to every item of the group when it is inserted
  int position = 0;    // x for CPI_FIXEDX, the preceding group's id for CPI_AFTERGROUP
};

// What a released button did.
struct PadRelease {
  int index = -1;           // the button that was held, -1 none
  bool notify = false;      // the owner gets the button's notice
  std::vector<int> redraw;  // items whose look changed, the released button last
};

class PadModel {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  // REQUIRES: 0 <= index < Count().
  const PadItem& Item(int index) const { return items_[static_cast<size_t>(index)]; }
  const std::vector<PadItem>& Items() const { return items_; }

  int FindItem(int id) const;
  int FindGroup(int id) const;
  // REQUIRES: 0 <= index < the group count.
  const PadGroup& Group(int index) const { return groups_[static_cast<size_t>(index)]; }
  // Appends a group; -1 when the id exists.
  int AddGroup(int id, uint32_t flags, int position);
  // Removes the group record (not its items); false without it.
  bool DropGroup(int id);

  // Places the item by its group's rules (a missing group is made with
  // flags 0 and position 0, the group's flags are added to the item's) and
  // lays the items out again. Answers the item's index.
  int InsertItem(PadItem item, int position);
  // A gap item: width 0 means 5 pixels, id -1 takes the next gap id.
  PadItem MakeGap(int width, int group, int id);

  // The size a control item is laid out by. REQUIRES: a valid index.
  void SetControlSize(int index, int width, int height);

  // Whether an item shows images of that strip.
  bool UsesBitmap(unsigned bitmapId) const;

  // Removes one item without laying out again. REQUIRES: a valid index.
  PadItem RemoveAt(int index);
  // Takes every item out, leaving the groups.
  std::vector<PadItem> TakeAll();
  // Removes the items after `index` (a negative index counts as -1), the
  // last one first, into `removed`; answers the leftmost left edge of the
  // removed items, or -1 when nothing was removed.
  int TruncateAfter(int index, std::vector<PadItem>& removed);

  // x from 5 by groups, buttons 25 x 20, gaps their width x 20, controls
  // their creation size; items lower than the tallest are centred on it.
  void ComputeItemRects();
  int Extent() const { return extent_; }

  // The first button (neither gap nor control) under the point, which is in
  // window coordinates and moved by the offsets; -1 none.
  int ButtonFromPoint(int x, int y, int offsetX, int offsetY) const;
  // The first control item whose rectangle holds the point as given; -1.
  int ControlFromPoint(int x, int y) const;

  // Sets the state of the first button with the id; answers the items whose
  // look changed (other buttons of a radio group released first).
  std::vector<int> SetItemState(int id, int32_t state);
  // Replaces the id, image and state (unless kPadKeepState) of the first
  // item with the id that shows a bitmap, and its flags when flags is not 0.
  // Answers its index, -1 when there is none.
  int SetItem(int id, int newId, int image, uint32_t flags, int32_t value);

  // A button-down: the button under the point unless it is disabled; -1.
  int Press(int x, int y, int offsetX, int offsetY);
  int Pressed() const { return pressed_; }
  bool Repeated() const { return repeated_; }
  // A repeat timer tick of the held button: true on the first tick, after
  // which the timer runs at its shorter interval.
  bool RepeatTick();
  // The button-up at the point: toggles and radio groups change when it is
  // released over the held button; the owner is told unless it repeated.
  PadRelease Release(int x, int y, int offsetX, int offsetY);

  // Moves all items into the saved set, once; false when a set is saved.
  bool SaveItems();
  bool HasSaved() const { return hasSaved_; }
  // Puts the saved items back in place of the current ones, which are
  // answered so that the window can let them go. REQUIRES: HasSaved().
  std::vector<PadItem> RestoreItems();

 private:
  int PlaceFor(const PadItem& item, int position) const;
  void ReleaseRadioGroup(int except, std::vector<int>& redraw);

  std::vector<PadItem> items_;
  std::vector<PadGroup> groups_;
  std::vector<PadItem> saved_;
  bool hasSaved_ = false;
  int extent_ = 0;
  int pressed_ = -1;
  bool repeated_ = false;
  bool firstRepeat_ = false;
  int nextGapId_ = 1;
};
