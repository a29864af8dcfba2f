// ListOptions: a list's block behind its definition, its texts and its tab
// stops. In a list body:
//
//   0   2  flags (kListOkCancel ...)
//   2   2  reserved, carried unchanged
//   4   4  headings reference       8  4  column-list reference
//  12   2  tabCount                14  4  tab-stop reference
//  18      i16 length + headings text, i16 length + column-list text (0: no
//          text; an empty text has length 1)
//   ..     tabCount tab stops: i16 position (quarter characters), i16
//          alignment
// The references are written nonzero exactly when their part is present and
// ignored when read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class DesignInput;
class PStream;

constexpr uint16_t kListOkCancel = 0x0002;
constexpr uint16_t kListEditButtons = 0x0004;  // Add, Edit and Delete, with an edit form
constexpr uint16_t kListHeadings = 0x0010;
constexpr uint16_t kListToolStrip = 0x0020;
constexpr uint16_t kListSearchBar = 0x0040;
constexpr uint16_t kListColumnTabs = 0x0100;
constexpr uint16_t kListSearchPopup = 0x1000;
constexpr uint16_t kListLookupPopup = 0x2000;

// A tab stop of a list's rows, in quarter characters.
struct ListTabStop {
  int16_t position = 0;
  int16_t alignment = 0;
};

class ListOptions {
 public:
  static constexpr int kSize = 18;

  // Answers the bytes written, or -1 when the stream refused them.
  int Write(PStream& stream) const;
  // False for a negative or oversized count or length, or a cut part; the
  // options are then unchanged.
  bool Read(DesignInput& in);

  uint16_t flags = 0;
  int16_t reserved = 0;
  // Lines separated by carriage returns, columns by tabs.
  std::optional<std::string> headings;
  // View field names joined by ","; a trailing '*' shows a code's description.
  std::optional<std::string> columns;
  std::vector<ListTabStop> tabStops;
};
