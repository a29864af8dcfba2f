/*
 * Cuts a row's text into tab-separated parts and pairs them in order with the tab stops, giving
 * each pair a drawing position.
 */
#include "controls/scrollwindow/RowColumns.h"

// The text a, two tabs, b gives (0, 1) and (3, 1); leading and trailing tabs give no part.
std::vector<std::pair<size_t, size_t>> SplitAtTabs(const std::string& text) {
  std::vector<std::pair<size_t, size_t>> parts;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == '\t') ++i;
    if (i == text.size()) break;
    size_t start = i;
    while (i < text.size() && text[i] != '\t') ++i;
    parts.emplace_back(start, i - start);
  }
  return parts;
}

std::vector<ColumnPiece> PlaceColumns(const std::string& text, const TabStops& tabs, int originX,
                                      const TextWidth& width) {
  std::vector<ColumnPiece> pieces;
  std::vector<std::pair<size_t, size_t>> parts = SplitAtTabs(text);
  for (size_t i = 0; i < parts.size() && static_cast<int>(i) < tabs.Count(); ++i) {
    const ScrollTab& tab = tabs.At(static_cast<int>(i));
    size_t start = parts[i].first;
    size_t length = parts[i].second;
    int x = originX + tab.x + 1;
    PieceAnchor anchor = PieceAnchor::kLeft;
    switch (tab.alignment) {
      case kTabRight:
        anchor = PieceAnchor::kRight;
        break;
      case kTabCentred:
        anchor = PieceAnchor::kCentre;
        break;
      case kTabDecimal: {
        anchor = PieceAnchor::kRight;
        // The search can run on into a later column, so a point past this part is ignored. If the
        // 50 of 12.50 is 14 pixels wide, the right-aligned piece ends 14 pixels further right and
        // its point lines up with the stop.
        size_t point = text.find('.', start);
        if (point != std::string::npos && point < start + length)
          x += width(text.data() + point + 1, start + length - point - 1);
        break;
      }
      default:
        break;
    }
    pieces.push_back(ColumnPiece{x, anchor, start, length});
  }
  return pieces;
}
