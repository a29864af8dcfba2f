// ElementDef: the stored definition of a report element (what prints, where,
// when and how), with the field references its text's tokens index and the
// tab stops its lines are laid out by. Kept as its stored bytes.
//
// ElementDef (109 bytes, little-endian):
//   0   2  id                     51  40  font (FontSpec)
//   2  33  name, NUL-terminated   91   2  rightMargin
//  35   2  flags (kElement...)    93   2  bottomMargin
//  37   2  width (fixed size)     95   2  elementClass (0 text, 1 bar code)
//  39   2  height (fixed size)    97   2  dateFormat (0-10)
//  41   2  leftMargin             99   2  version (120)
//  43   2  topMargin             101   2  reserved
//  45   2  spacingMode           103   2  commonTabs
//  47   2  spacingPoints         105   2  regionId
//  49   2  useReportFont         107   2  trigger (event id, -1 none)
//
// FieldRef (47 bytes): kind (2, 32 a field), name (37, NUL-terminated), the
// bound field during a run (4, written 0), reserved (4).
// TabStop (4 bytes): position from the element's left edge (2), kind (2).
#pragma once

#include <string>

#include "services/fonts/FontSpec.h"
#include "db/dictionary/DictRecords.h"

class Field;

// Element flags.
constexpr int kElementFixedSize = 0x01;
constexpr int kElementBreakBefore = 0x02;
constexpr int kElementBreakAfter = 0x04;
constexpr int kElementResetPage = 0x08;
constexpr int kElementNoBlankLines = 0x10;
constexpr int kElementRenderOnBreak = 0x20;
constexpr int kElementWordWrap = 0x40;

// Element classes.
constexpr int kElementText = 0;
constexpr int kElementBarCode = 1;

constexpr int kElementVersion = 120;

struct ElementDef : StoredRecord<109> {
  static constexpr size_t kNameWidth = 33;

  // The defaults of a definition of that class.
  explicit ElementDef(int elementClass = kElementText);
  // Takes the stored bytes with the name terminated.
  // REQUIRES: `in` holds kSize bytes.
  void Decode(const uint8_t* in);

  int Id() const { return Signed(0); }
  void SetId(int v) { SetSigned(0, v); }
  std::string Name() const { return Text(2, kNameWidth); }
  void SetName(const char* name) { SetText(2, kNameWidth, name); }
  int Flags() const { return Signed(35); }
  void SetFlags(int v) { SetSigned(35, v); }
  int Width() const { return Signed(37); }
  void SetWidth(int v) { SetSigned(37, v); }
  int Height() const { return Signed(39); }
  void SetHeight(int v) { SetSigned(39, v); }
  int LeftMargin() const { return Signed(41); }
  void SetLeftMargin(int v) { SetSigned(41, v); }
  int TopMargin() const { return Signed(43); }
  void SetTopMargin(int v) { SetSigned(43, v); }
  int SpacingMode() const { return Signed(45); }
  void SetSpacingMode(int v) { SetSigned(45, v); }
  int SpacingPoints() const { return Signed(47); }
  void SetSpacingPoints(int v) { SetSigned(47, v); }
  int UseReportFont() const { return Signed(49); }
  void SetUseReportFont(int v) { SetSigned(49, v); }
  FontSpec Font() const;
  void SetFont(const FontSpec& font) { font.Encode(bytes + 51); }
  int RightMargin() const { return Signed(91); }
  void SetRightMargin(int v) { SetSigned(91, v); }
  int BottomMargin() const { return Signed(93); }
  void SetBottomMargin(int v) { SetSigned(93, v); }
  int ElementClass() const { return Signed(95); }
  void SetElementClass(int v) { SetSigned(95, v); }
  int DateFormat() const { return Signed(97); }
  void SetDateFormat(int v) { SetSigned(97, v); }
  // The format the element's dates show in: a number no format has gives
  // the first.
  int ShownDateFormat() const;
  int Version() const { return Signed(99); }
  void SetVersion(int v) { SetSigned(99, v); }
  int CommonTabs() const { return Signed(103); }
  void SetCommonTabs(int v) { SetSigned(103, v); }
  int RegionId() const { return Signed(105); }
  void SetRegionId(int v) { SetSigned(105, v); }
  int Trigger() const { return Signed(107); }
  void SetTrigger(int v) { SetSigned(107, v); }

 private:
  int Signed(size_t offset) const { return DecodeSigned16(bytes + offset); }
  void SetSigned(size_t offset, int value) { SetWord(offset, static_cast<uint16_t>(value)); }
};

constexpr int kFieldRefKind = 32;
constexpr size_t kFieldRefNameWidth = 37;
constexpr int kFieldRefSize = 47;
// Field tokens carry 32 + the reference's index in one byte.
constexpr int kMaxFieldRefs = 224;
// The longest element text an element record holds: its length word is a
// signed 16-bit count that includes the terminating NUL.
constexpr int kMaxStoredElementText = 0x7FFF - 1;

struct FieldRef {
  int kind = kFieldRefKind;
  std::string name;        // at most 36 characters
  Field* field = nullptr;  // bound during a run

  // REQUIRES: `out` holds kFieldRefSize bytes.
  void Encode(uint8_t* out) const;
  // The name is cut at its terminator, or at 36 characters without one.
  void Decode(const uint8_t* in);
  bool operator==(const FieldRef& other) const { return kind == other.kind && name == other.name; }
};

// Tab stop kinds.
constexpr int kTabLeft = 0;
constexpr int kTabRight = 1;
constexpr int kTabCentre = 2;
constexpr int kTabDecimal = 3;
constexpr int kTabStopSize = 4;

struct TabStop {
  int position = 0;
  int kind = kTabLeft;

  bool operator==(const TabStop& other) const { return position == other.position && kind == other.kind; }
};
