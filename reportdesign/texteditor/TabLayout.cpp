/*
 * Cuts a line at its tabs in one left-to-right pass that carries the current x and the last stop
 * used from run to run. A run's x is settled before its width is added, since the sum decides
 * which stop the next tab reaches. Caret lookup works on the finished runs, so it needs the same
 * line and measure as the layout.
 */
#include "reportdesign/texteditor/TabLayout.h"

#include <algorithm>
#include <cstdint>

namespace {

// The index of the next usable stop after `*last`, or -1; `*last` goes
// past the end when none is left, so that later tabs find none either.
int NextTabStop(const std::vector<TabStop>& stops, int* last, int x) {
  for (int i = *last + 1; i < static_cast<int>(stops.size()); ++i) {
    if (stops[i].position > x) {
      *last = i;
      return i;
    }
  }
  *last = static_cast<int>(stops.size());
  return -1;
}

int RunStart(const TabStop& stop, const std::string& line, int begin, int end, const TextMeasure& measure) {
  const char* text = line.data() + begin;
  const int length = end - begin;
  switch (stop.kind) {
    case kTabRight:
      return stop.position - measure.Width(text, length);
    case kTabCentre:
      return stop.position - measure.Width(text, length) / 2;
    case kTabDecimal: {
      // Without a dot, find answers the end of the text, so the whole width counts and the run
      // ends at the stop like a right tab.
      const auto dot = std::find(text, text + length, '.');
      return stop.position - measure.Width(text, static_cast<int>(dot - text));
    }
    default:
      return stop.position;
  }
}

}  // namespace

std::vector<LaidRun> LayoutLine(const std::string& line, int startX, const std::vector<TabStop>& stops,
                                const TextMeasure& measure, const TabMarks& marks) {
  std::vector<LaidRun> runs;
  const int size = static_cast<int>(line.size());
  int last = -1;
  int x = startX;
  int begin = 0;
  bool afterTab = false;
  while (true) {
    const int end = static_cast<int>(std::find(line.begin() + begin, line.end(), '\t') - line.begin());
    LaidRun run{begin, end, x, afterTab, -1};
    if (afterTab) {
      const int gapStart = x;
      const int stop = NextTabStop(stops, &last, x);
      // Text 80 wide at a right stop of 100 would start at 20; with x already at 50 it starts at
      // 50 and does not cover the run before.
      if (stop >= 0) x = std::max(x, RunStart(stops[stop], line, begin, end, measure));
      if (marks.show) {
        // Unsigned as the gap is measured: a gap narrower than the mark
        // leaves the run where it is.
        const auto free = static_cast<uint16_t>(x - gapStart - marks.width);
        const auto quarter = static_cast<uint16_t>(static_cast<uint16_t>(marks.width) >> 2);
        // A mark 40 wide in a gap of 50 leaves 10 free; half of that, 5, is below the quarter mark
        // of 10, so the run moves right by 5, or by 35 when no tab follows.
        if ((free >> 1) < quarter) x = x - (free >> 1) + (end < size ? quarter : marks.width);
        run.markX = gapStart + std::max(0, (x - gapStart - marks.width) / 2);
      }
      run.x = x;
    }
    runs.push_back(run);
    x += measure.Width(line.data() + begin, end - begin);
    if (end >= size) break;
    begin = end + 1;
    afterTab = true;
  }
  return runs;
}

int CaretXAt(const std::vector<LaidRun>& runs, const std::string& line, int index,
             const TextMeasure& measure) {
  for (const LaidRun& run : runs)
    if (index >= run.begin && index <= run.end)
      return run.x + measure.Width(line.data() + run.begin, index - run.begin);
  // An index that no run holds gets the end of the last run; that run contains its own end, so
  // this recurses only once.
  return runs.empty() ? 0 : CaretXAt(runs, line, runs.back().end, measure);
}
