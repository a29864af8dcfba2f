/*
 * Places the tab-separated pieces of a line and finds where a line has to break. FindLineBreak
 * tests each candidate length with PlaceTabSegments, passing no output list so that it only
 * measures; tab stops therefore count towards the width.
 */
#include "reports/run/TextLayout.h"

#include <cstring>

namespace {

bool IsSpace(char c) { return c == ' '; }

// The search resumes after the last stop used, so stops must be in ascending order. Once none is
// left, text simply follows on at x.
int NextStopX(const std::vector<TabStop>& tabs, int tabBase, int x, size_t* next) {
  for (size_t i = *next; i < tabs.size(); ++i)
    if (tabs[i].position + tabBase > x) {
      *next = i + 1;
      return static_cast<int>(i);
    }
  *next = tabs.size();
  return -1;
}

}  // namespace

int PlaceTabSegments(TextMeasurer& measurer, const char* text, int length, int x, int tabBase,
                     const std::vector<TabStop>& tabs, std::vector<PlacedSegment>* out) {
  size_t nextStop = 0;
  bool afterTab = false;
  int begin = 0;
  // Running to begin == length lets a trailing tab still move x to its stop.
  while (begin <= length) {
    int end = begin;
    while (end < length && text[end] != '\t') ++end;
    const int segment = end - begin;
    const int width = segment > 0 ? measurer.TextWidth(text + begin, segment) : 0;
    int at = x;
    if (afterTab) {
      const int stop = NextStopX(tabs, tabBase, x, &nextStop);
      if (stop >= 0) {
        const int stopX = tabs[stop].position + tabBase;
        // With a stop at 100, a segment 30 wide starts at 70 for right and 85 for centre. Decimal
        // puts the first dot at the stop, or the segment's end if it has none.
        switch (tabs[stop].kind) {
          case kTabRight:
            at = stopX - width;
            break;
          case kTabCentre:
            at = stopX - width / 2;
            break;
          case kTabDecimal: {
            const void* dot = std::memchr(text + begin, '.', static_cast<size_t>(segment));
            const int head = dot ? static_cast<int>(static_cast<const char*>(dot) - (text + begin)) : segment;
            at = stopX - (head > 0 ? measurer.TextWidth(text + begin, head) : 0);
            break;
          }
          default:
            at = stopX;
            break;
        }
        // A wide segment is pushed right so it cannot cover the text before it.
        if (tabs[stop].kind != kTabLeft && at < x) at = x;
      }
    }
    if (segment > 0 && out) out->push_back({at, begin, segment});
    x = at + width;
    if (end >= length) break;
    afterTab = true;
    begin = end + 1;
  }
  return x;
}

LineBreak FindLineBreak(TextMeasurer& measurer, const std::string& text, int start, int leftMargin, int width,
                        bool wordWrap, const std::vector<TabStop>& tabs) {
  const int size = static_cast<int>(text.size());
  int paragraphEnd = start;
  while (paragraphEnd < size && text[paragraphEnd] != '\r' && text[paragraphEnd] != '\n') ++paragraphEnd;
  LineBreak result{paragraphEnd, paragraphEnd};
  if (paragraphEnd > start) {
    auto fits = [&](int end) {
      return PlaceTabSegments(measurer, text.data() + start, end - start, leftMargin, 0, tabs, nullptr) <=
             leftMargin + width;
    };
    // Halving finds a length that fits, then single steps extend it: 80 characters with room for
    // 30 go 80, 40, 20, then up to 30. At least one character is kept, so the caller advances.
    int end = paragraphEnd;
    while (end > start + 1 && !fits(end)) end = start + (end - start) / 2;
    int lastSpace = -1;
    while (end < paragraphEnd && fits(end + 1)) {
      if (IsSpace(text[end])) lastSpace = end;
      ++end;
    }
    result = {end, end};
    if (end < paragraphEnd && wordWrap) {
      if (!IsSpace(text[end]) && !IsSpace(text[end - 1])) {
        // Growth noted only spaces beyond the halved length; earlier ones are found by scanning
        // back. Without any, the word is cut.
        if (lastSpace < 0)
          for (int i = end - 1; i > start; --i)
            if (IsSpace(text[i])) {
              lastSpace = i;
              break;
            }
        if (lastSpace > start) result = {lastSpace, lastSpace};
      }
      while (result.next < paragraphEnd && IsSpace(text[result.next])) ++result.next;
    }
  }
  // CR LF counts as one line end.
  if (result.next == paragraphEnd) {
    if (result.next < size && text[result.next] == '\r') ++result.next;
    if (result.next < size && text[result.next] == '\n') ++result.next;
  }
  return result;
}
