#include "services/dialogs/DialogTemplate.h"

#include "services/fonts/FontSpec.h"
#include "base/Coding.h"

// The two Win32 layouts, little-endian, offsets from the resource's start.
// Strings are UTF-16, NUL-terminated and WORD-aligned; a "name or number"
// is 0x0000 (none), 0xFFFF followed by a WORD number, or a string.
//
// DLGTEMPLATE header, 18 bytes:       DLGTEMPLATEEX header, 26 bytes:
//   0  4  style                         0  2  version, 1
//   4  4  extended style                2  2  signature, 0xFFFF
//   8  2  item count                    4  4  help id
//  10  8  x, y, cx, cy                  8  4  extended style
//                                      12  4  style
//                                      16  2  item count
//                                      18  8  x, y, cx, cy
// then: menu (name or number), class (name or number), caption (string);
// with DS_SETFONT: points (2), for EX weight (2), italic (1), charset (1);
// then the face (string).
//
// Items start on a DWORD boundary.
// DLGITEMTEMPLATE, 18 bytes:          DLGITEMTEMPLATEEX, 24 bytes:
//   0  4  style                         0  4  help id
//   4  4  extended style                4  4  extended style
//   8  8  x, y, cx, cy                  8  4  style
//  16  2  id                           12  8  x, y, cx, cy
//                                      20  4  id
// then: class (name or number: 0x80 Button ... 0x85 ComboBox), text (name
// or number), a WORD n and n bytes of creation data.

namespace {

constexpr uint16_t kExVersion = 1;
constexpr uint16_t kExSignature = 0xFFFF;
constexpr uint16_t kNumberMark = 0xFFFF;

const char* const kPredefinedClasses[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"};
constexpr uint16_t kFirstPredefinedClass = 0x80;

// The Windows-1252 character of a UTF-16 unit, '?' for what it cannot show.
char ToAnsi(uint16_t unit) {
  static const uint16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                     0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return static_cast<char>(unit);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == unit) return static_cast<char>(0x80 + i);
  return '?';
}

// Reads fields of the resource in order; once a read would pass the end,
// every later read fails too.
class TemplateReader {
 public:
  TemplateReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool Ok() const { return ok_; }
  bool Has(size_t n) const { return ok_ && n <= size_ - pos_; }

  uint8_t Byte() {
    if (!Need(1)) return 0;
    return data_[pos_++];
  }
  uint16_t Word() {
    if (!Need(2)) return 0;
    uint16_t value = DecodeFixed16(data_ + pos_);
    pos_ += 2;
    return value;
  }
  uint32_t Long() {
    if (!Need(4)) return 0;
    uint32_t value = DecodeFixed32(data_ + pos_);
    pos_ += 4;
    return value;
  }
  int16_t Short() { return static_cast<int16_t>(Word()); }

  // A string up to its terminator, cut to kMaxText characters; `first` is
  // its first unit when the caller has read it already.
  std::string String() { return StringFrom(Word()); }
  std::string StringFrom(uint16_t first) {
    std::string text;
    for (uint16_t unit = first; ok_ && unit != 0; unit = Word())
      if (text.size() < DialogTemplate::kMaxText) text += ToAnsi(unit);
    return text;
  }
  // A name or number: the number as "#n", none as the empty text.
  std::string NameOrNumber() {
    uint16_t first = Word();
    if (first == kNumberMark) return "#" + std::to_string(Word());
    return StringFrom(first);
  }
  std::vector<uint8_t> Bytes(size_t n) {
    if (!Need(n)) return {};
    std::vector<uint8_t> bytes(data_ + pos_, data_ + pos_ + n);
    pos_ += n;
    return bytes;
  }
  void AlignToLong() {
    size_t aligned = (pos_ + 3) & ~static_cast<size_t>(3);
    // Padding after the last field may be cut off; a later read then fails.
    pos_ = aligned <= size_ ? aligned : size_;
  }

 private:
  bool Need(size_t n) {
    if (!Has(n)) ok_ = false;
    return ok_;
  }

  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  bool ok_ = true;
};

std::string ItemClass(TemplateReader& in) {
  uint16_t first = in.Word();
  if (first != kNumberMark) return in.StringFrom(first);
  uint16_t number = in.Word();
  if (number >= kFirstPredefinedClass && number < kFirstPredefinedClass + 6)
    return kPredefinedClasses[number - kFirstPredefinedClass];
  return std::string();
}

}  // namespace

DialogTemplate::DialogTemplate(const uint8_t* data, size_t size) {
  if (data && !Read(data, size)) *this = DialogTemplate();
}

bool DialogTemplate::Read(const uint8_t* data, size_t size) {
  TemplateReader in(data, size);
  extended = size >= 4 && DecodeFixed16(data) == kExVersion && DecodeFixed16(data + 2) == kExSignature;
  if (extended) {
    in.Long();
    header.helpId = in.Long();
    header.exStyle = in.Long();
    header.style = in.Long();
  } else {
    header.style = in.Long();
    header.exStyle = in.Long();
  }
  header.count = in.Word();
  header.x = in.Short();
  header.y = in.Short();
  header.cx = in.Short();
  header.cy = in.Short();
  menuName = in.NameOrNumber();
  className = in.NameOrNumber();
  caption = in.String();
  if (HasFont()) {
    pointSize = in.Short();
    if (extended) {
      in.Word();
      in.Byte();
      in.Byte();
    }
    faceName = in.String();
  }
  if (!in.Ok()) return false;

  for (int i = 0; i < header.count; ++i) {
    in.AlignToLong();
    DialogItem item;
    if (extended) {
      item.helpId = in.Long();
      item.exStyle = in.Long();
      item.style = in.Long();
    } else {
      item.style = in.Long();
      item.exStyle = in.Long();
    }
    item.x = in.Short();
    item.y = in.Short();
    item.cx = in.Short();
    item.cy = in.Short();
    item.id = extended ? in.Long() : in.Word();
    item.className = ItemClass(in);
    item.text = in.NameOrNumber();
    item.extraData = in.Bytes(in.Word());
    if (!in.Ok()) return false;
    items.push_back(std::move(item));
  }
  loaded = true;
  return true;
}

void DialogTemplate::GetRect(int& x, int& y, int& cx, int& cy) const {
  x = header.x;
  y = header.y;
  cx = header.cx;
  cy = header.cy;
}

int DialogTemplate::GetFont(FontSpec& out) const {
  out.face = faceName.substr(0, FontSpec::kFaceSize - 1);
  out.points = pointSize;
  out.flags |= kFontBold;
  return 1;
}

const DialogItem* DialogTemplate::GetItem(int i) const {
  if (items.empty()) return nullptr;
  if (i < 0 || i >= Count()) i = 0;
  return &items[static_cast<size_t>(i)];
}
