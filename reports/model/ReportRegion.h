// ReportRegion: the stored definition of a named rectangle of a report page
// that hands out space to its elements; RegionPlacement: a region of one
// report, owned by the report's region list in page order.
//
// ReportRegion (57 bytes, little-endian; a new one is all zero):
//   0   2  id                    43   2  horizontalFrom (0 left, 1 right margin)
//   2  33  name, NUL-terminated  45   2  verticalFrom (0 top, 2 bottom margin)
//  35   2  width                 47   2  horizontalOffset
//  37   2  height                49   2  verticalOffset
//  39   2  widthMode (0-2)       51   2  repeat (0 one column, 1 by columns, 2 by rows)
//  41   2  heightMode (0-3)      53   2  borderSides (1 left, 2 right, 4 top, 8 bottom)
//                                55   2  borderStyle (0 none ... 4 shadowed)
#pragma once

#include <string>

#include "db/dictionary/DictRecords.h"
#include "reports/output/ReportCanvas.h"

class Report;

// Width and height modes.
constexpr int kRegionMargins = 0;
constexpr int kRegionFixed = 1;
constexpr int kRegionFitElements = 2;
constexpr int kRegionFloat = 3;

constexpr int kRegionFromLeft = 0;
constexpr int kRegionFromRight = 1;
constexpr int kRegionFromTop = 0;
constexpr int kRegionFromBottom = 2;

constexpr int kRepeatOneColumn = 0;
constexpr int kRepeatByColumns = 1;
constexpr int kRepeatByRows = 2;

constexpr int kBorderLeft = 1;
constexpr int kBorderRight = 2;
constexpr int kBorderTop = 4;
constexpr int kBorderBottom = 8;
constexpr int kBorderThick = 3;

struct ReportRegion : StoredRecord<57> {
  static constexpr size_t kNameWidth = 33;

  // Takes the stored bytes with the name terminated.
  // REQUIRES: `in` holds kSize bytes.
  void Decode(const uint8_t* in);

  int Id() const { return Signed(0); }
  void SetId(int v) { SetSigned(0, v); }
  std::string Name() const { return Text(2, kNameWidth); }
  void SetName(const char* name) { SetText(2, kNameWidth, name); }
  int Width() const { return Signed(35); }
  void SetWidth(int v) { SetSigned(35, v); }
  int Height() const { return Signed(37); }
  void SetHeight(int v) { SetSigned(37, v); }
  int WidthMode() const { return Signed(39); }
  void SetWidthMode(int v) { SetSigned(39, v); }
  int HeightMode() const { return Signed(41); }
  void SetHeightMode(int v) { SetSigned(41, v); }
  int HorizontalFrom() const { return Signed(43); }
  void SetHorizontalFrom(int v) { SetSigned(43, v); }
  int VerticalFrom() const { return Signed(45); }
  void SetVerticalFrom(int v) { SetSigned(45, v); }
  int HorizontalOffset() const { return Signed(47); }
  void SetHorizontalOffset(int v) { SetSigned(47, v); }
  int VerticalOffset() const { return Signed(49); }
  void SetVerticalOffset(int v) { SetSigned(49, v); }
  int Repeat() const { return Signed(51); }
  void SetRepeat(int v) { SetSigned(51, v); }
  int BorderSides() const { return Signed(53); }
  void SetBorderSides(int v) { SetSigned(53, v); }
  int BorderStyle() const { return Signed(55); }
  void SetBorderStyle(int v) { SetSigned(55, v); }

 private:
  int Signed(size_t offset) const { return DecodeSigned16(bytes + offset); }
  void SetSigned(size_t offset, int value) { SetWord(offset, static_cast<uint16_t>(value)); }
};

// The page geometry of a run, copied from the report's settings: page
// width and height and the four margins, in the report's units.
struct PageGeometry {
  int width = 0;
  int height = 0;
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

// A region's rectangle on the page and the flow that hands out its space.
// Flow states: 0 not placed -> 1 at ResetFlow -> 2 at the first Allocate;
// ResetFlow (every new page) goes back to 1.
class RegionPlacement {
 public:
  RegionPlacement(Report* report, const ReportRegion& region) : def(region), report_(report) {}

  Report* GetReport() const { return report_; }

  // Computes the rectangle from the report's run geometry, keeps the extra
  // reach and resets the flow. A floating region is placed only with its
  // index, once its neighbours have their rectangles.
  void Place(int index, int extraX, int extraY);
  void ResetFlow();
  const Rect& GetRect() const { return rect_; }
  // Whether an item of that size fits at the flow position; moves the flow
  // to the next column or row as the repeat mode says (even when the item
  // then still does not fit).
  bool Fits(int width, int height);
  // When the item fits: its position in *x, *y and, with commit, the flow
  // advanced. 1 when it fits, else 0.
  int Allocate(int width, int height, int* x, int* y, bool commit = true);
  int FlowState() const { return flowState_; }

  ReportRegion def;

 private:
  Report* report_;
  Rect rect_;
  int flowState_ = 0;
  int flowX_ = 0;
  int flowY_ = 0;
  int extraX_ = 0;
  int extraY_ = 0;
};
