// The OK checks of the Edit Element and Edit Report Region dialogs and the
// button rules of the element and region lists, without windows. Each check
// list runs in its fixed order and answers the first failure: the message
// by its string number with its arguments, and the control that takes the
// focus.
#pragma once

#include <string>
#include <vector>

// Design measurements a dialog accepts, thousandths of an inch.
constexpr int kMaxDesignSize = 30000;
constexpr int kMaxDesignInches = 30;
constexpr int kMinSpacingPoints = 1;
constexpr int kMaxSpacingPoints = 72;

struct EntryFailure {
  int message = 0;  // 0: every check passed
  int control = 0;
  std::vector<int> numbers;
  std::string word;

  bool Failed() const { return message != 0; }
};

// What the Edit Element dialog's controls hold at OK.
struct ElementEntry {
  std::string name;
  bool triggerChosen = false;
  bool triggerOrphaned = false;
  bool regionChosen = false;
  bool fixedSize = false;
  int width = 0, height = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
  bool spacingSetTo = false;
  int points = 0;
};

EntryFailure CheckElementEntry(const ElementEntry& entry);

// What the Edit Report Region dialog's controls hold at OK, and the height
// modes of the region's neighbours in the list (-1 where there is none).
struct RegionEntry {
  std::string name;
  int widthMode = 0, heightMode = 0;
  int width = 0, height = 0;
  int horizontalOffset = 0, verticalOffset = 0;
  int aboveHeightMode = -1, belowHeightMode = -1;
};

EntryFailure CheckRegionEntry(const RegionEntry& entry);

// The height modes of the regions that will sit above and below a region:
// a new one inserted at `index` (-1 appends) sits between index - 1 and the
// region now at index; an existing one at `index` between index - 1 and
// index + 1. -1 where the list has no neighbour.
void RegionNeighbours(const std::vector<int>& heightModes, int index, bool isNew, int* above, int* below);

// The list dialogs' buttons. The list shows `lines` lines, the last one the
// empty line after the last item; `selection` is the selected line or -1.
struct ListButtons {
  bool edit = false;
  bool remove = false;
  bool add = false;
  bool insert = false;
  bool editIsDefault = false;
};

// `styled`: a label or envelope report (elements only).
ListButtons ElementListButtons(int lines, int selection, bool styled);
ListButtons RegionListButtons(int lines, int selection);
