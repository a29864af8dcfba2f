// FormDef: the 250-byte definition block at the head of every form and
// list body. The stored view (ViewSpec) sits inside it as its 47-byte
// block; the view's texts, rules and value blob follow the block in the
// stream (ReadViewSpec, WriteViewSpec).
//
//   0   9  id in _FORMS            121  40  titleFont (FontSpec)
//   9  33  description             161  40  dataFont
//  42   2  objectType: 1 form,     201   2  dxEnabled
//          3 list                  203   2  hasSearchWindow
//  44   4  windowStyle             205   4  reserved, zero
//  48   9  reserved, zero          209   2  sortIndex (-1: own order)
//  57  47  viewSpec block          211   4  formColor      215 2 set
// 104   9  reportId                217   4  dataBackColor  221 2 set
// 113   8  placement: x, y, width, 223   2  titleColorSet
//          height (a form's in     225   2  dataColorSet
//          dialog units, a list's  227   2  permissions (1 no adding,
//          in pixels)                       2 no deleting, 4 no editing)
//                                  229   2  reportOptions
//                                  231  15  reserved, zero
//                                  246   2  options (creation options)
//                                  248   2  ownedPopup
#pragma once

#include <cstdint>
#include <string>

#include "services/fonts/FontSpec.h"
#include "db/views/ViewSpec.h"

// Four i16: a placement or a window's creation rectangle.
struct DesignRect {
  int16_t x = 0;
  int16_t y = 0;
  int16_t width = 0;
  int16_t height = 0;
};

// Permission bits.
constexpr int16_t kDenyAdding = 1;
constexpr int16_t kDenyDeleting = 2;
constexpr int16_t kDenyEditing = 4;

class FormDef {
 public:
  static constexpr int kSize = 250;
  static constexpr int kViewSpecAt = 57;

  // Texts are cut to their widths when written.
  std::string id;
  std::string description;
  int16_t objectType = 0;
  uint32_t windowStyle = 0;
  ViewSpec viewSpec;
  std::string reportId;
  DesignRect placement;
  FontSpec titleFont;
  FontSpec dataFont;
  int16_t dxEnabled = 0;
  int16_t hasSearchWindow = 0;
  int16_t sortIndex = 0;
  uint32_t formColor = 0;
  int16_t formColorSet = 0;
  uint32_t dataBackColor = 0;
  int16_t dataBackColorSet = 0;
  int16_t titleColorSet = 0;
  int16_t dataColorSet = 0;
  int16_t permissions = 0;
  int16_t reportOptions = 0;
  uint16_t options = 0;
  int16_t ownedPopup = 0;

  // The whole block, the view's block included.
  // REQUIRES: `out` holds kSize bytes.
  void Encode(uint8_t* out) const;
  // Everything but the view, which takes the block at kViewSpecAt and the
  // variable part behind it (ReadViewSpec). Terminators of the texts and
  // font faces are forced.
  // REQUIRES: `in` holds kSize bytes.
  void Decode(const uint8_t* in);
};
