/*
 * Converts a form's definition between its members and one fixed-size block, each value at its own
 * offset. Encode and Decode mirror each other through the shared offsets, with one exception:
 * Encode also writes the view's block, while Decode leaves the view to its own reader. Neither can
 * fail or check a length, so the caller must supply a buffer of the full size.
 */
#include "designs/FormDef.h"

#include <cstring>

#include "db/fields/FixedText.h"
#include "designs/StoredFont.h"
#include "base/Coding.h"

namespace {

constexpr int kIdAt = 0;
constexpr int kDescriptionAt = 9;
constexpr int kDescriptionWidth = 33;
constexpr int kObjectTypeAt = 42;
constexpr int kWindowStyleAt = 44;
constexpr int kReportIdAt = 104;
// Four i16 in a row: x at 113, y at 115, width at 117, height at 119. They end at 121, where the
// title font starts.
constexpr int kPlacementAt = 113;
constexpr int kTitleFontAt = 121;
constexpr int kDataFontAt = 161;
constexpr int kDxEnabledAt = 201;
constexpr int kHasSearchWindowAt = 203;
constexpr int kSortIndexAt = 209;
constexpr int kFormColorAt = 211;
constexpr int kFormColorSetAt = 215;
constexpr int kDataBackColorAt = 217;
constexpr int kDataBackColorSetAt = 221;
constexpr int kTitleColorSetAt = 223;
constexpr int kDataColorSetAt = 225;
constexpr int kPermissionsAt = 227;
constexpr int kReportOptionsAt = 229;
constexpr int kOptionsAt = 246;
constexpr int kOwnedPopupAt = 248;

// The cast keeps the bit pattern, so a sortIndex of -1 is stored as 0xFFFF and DecodeSigned16
// gives -1 back.
void Put16(uint8_t* out, int at, int16_t value) { EncodeFixed16(out + at, static_cast<uint16_t>(value)); }

}  // namespace

void FormDef::Encode(uint8_t* out) const {
  // Must come first: the reserved ranges get no value below, and without this they would carry
  // whatever the caller's buffer held.
  std::memset(out, 0, kSize);
  PutFixedText(out + kIdAt, kIdWidth, id.c_str());
  PutFixedText(out + kDescriptionAt, kDescriptionWidth, description.c_str());
  Put16(out, kObjectTypeAt, objectType);
  EncodeFixed32(out + kWindowStyleAt, windowStyle);
  // Fills bytes 57 to 103 only; the view's variable part does not belong to this block and has to
  // follow it in the stream.
  viewSpec.WriteBlock(out + kViewSpecAt);
  PutFixedText(out + kReportIdAt, kIdWidth, reportId.c_str());
  Put16(out, kPlacementAt, placement.x);
  Put16(out, kPlacementAt + 2, placement.y);
  Put16(out, kPlacementAt + 4, placement.width);
  Put16(out, kPlacementAt + 6, placement.height);
  EncodeFontSpec(titleFont, out + kTitleFontAt);
  EncodeFontSpec(dataFont, out + kDataFontAt);
  Put16(out, kDxEnabledAt, dxEnabled);
  Put16(out, kHasSearchWindowAt, hasSearchWindow);
  Put16(out, kSortIndexAt, sortIndex);
  EncodeFixed32(out + kFormColorAt, formColor);
  Put16(out, kFormColorSetAt, formColorSet);
  EncodeFixed32(out + kDataBackColorAt, dataBackColor);
  Put16(out, kDataBackColorSetAt, dataBackColorSet);
  Put16(out, kTitleColorSetAt, titleColorSet);
  Put16(out, kDataColorSetAt, dataColorSet);
  Put16(out, kPermissionsAt, permissions);
  Put16(out, kReportOptionsAt, reportOptions);
  EncodeFixed16(out + kOptionsAt, options);
  Put16(out, kOwnedPopupAt, ownedPopup);
}

// Leaves viewSpec untouched, so a reused object keeps its old view until the caller reads the new
// one.
void FormDef::Decode(const uint8_t* in) {
  id = FixedText(in + kIdAt, kIdLength);
  // Takes at most 32 of the 33 bytes, which bounds the text even when the stored terminator is
  // missing.
  description = FixedText(in + kDescriptionAt, kDescriptionWidth - 1);
  objectType = DecodeSigned16(in + kObjectTypeAt);
  windowStyle = DecodeFixed32(in + kWindowStyleAt);
  reportId = FixedText(in + kReportIdAt, kIdLength);
  placement.x = DecodeSigned16(in + kPlacementAt);
  placement.y = DecodeSigned16(in + kPlacementAt + 2);
  placement.width = DecodeSigned16(in + kPlacementAt + 4);
  placement.height = DecodeSigned16(in + kPlacementAt + 6);
  DecodeFontSpec(in + kTitleFontAt, titleFont);
  DecodeFontSpec(in + kDataFontAt, dataFont);
  dxEnabled = DecodeSigned16(in + kDxEnabledAt);
  hasSearchWindow = DecodeSigned16(in + kHasSearchWindowAt);
  sortIndex = DecodeSigned16(in + kSortIndexAt);
  formColor = DecodeFixed32(in + kFormColorAt);
  formColorSet = DecodeSigned16(in + kFormColorSetAt);
  dataBackColor = DecodeFixed32(in + kDataBackColorAt);
  dataBackColorSet = DecodeSigned16(in + kDataBackColorSetAt);
  titleColorSet = DecodeSigned16(in + kTitleColorSetAt);
  dataColorSet = DecodeSigned16(in + kDataColorSetAt);
  permissions = DecodeSigned16(in + kPermissionsAt);
  reportOptions = DecodeSigned16(in + kReportOptionsAt);
  options = DecodeFixed16(in + kOptionsAt);
  ownedPopup = DecodeSigned16(in + kOwnedPopupAt);
}
