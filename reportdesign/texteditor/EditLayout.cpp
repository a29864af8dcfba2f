/*
 * Translates between stored text offsets and x positions on a line. Both directions expand the
 * line, lay out its runs and measure in them; no layout is cached, so text, tabs and mode may
 * change between calls. The text, the measure and the tab list are only referred to and must
 * outlive their use here.
 */
#include "reportdesign/texteditor/EditLayout.h"

#include <cstdlib>

#include "reportdesign/texteditor/ElementText.h"

namespace {

const std::vector<TabStop> kNoTabs;

}  // namespace

EditLayout::EditLayout(const ElementText& text, const TextMeasure& measure)
    : text_(text), measure_(measure) {}

void EditLayout::SetMode(int mode, SampleText sample) {
  mode_ = mode;
  sample_ = std::move(sample);
}

DisplayLine EditLayout::Line(int line) const { return ExpandLine(text_, line, mode_, sample_); }

std::vector<LaidRun> EditLayout::Runs(const DisplayLine& line) const {
  return LayoutLine(line.text, leftMargin_, tabs_ ? *tabs_ : kNoTabs, measure_, marks_);
}

int EditLayout::CaretX(int offset) const {
  const DisplayLine line = Line(text_.LineOf(offset));
  const size_t k = static_cast<size_t>(offset - line.head);
  // With a line head of 40, offset 43 looks up indexOf[3]; an offset beyond the table gives the
  // end of the line.
  const int index = k < line.indexOf.size() ? line.indexOf[k] : static_cast<int>(line.text.size());
  return CaretXAt(Runs(line), line.text, index, measure_);
}

LineHit EditLayout::PositionAt(int line, int x) const {
  // Walking the items moves the buffer's own cursor, hence the cast; the cursor is put back before
  // returning.
  TokenBuffer& buffer = const_cast<ElementText&>(text_).Text();
  line = std::max(0, std::min(line, buffer.NumLines() - 1));
  const DisplayLine shown = Line(line);
  const std::vector<LaidRun> runs = Runs(shown);
  // The item boundaries of the line with their x.
  std::vector<int> positions;
  std::vector<int> xs;
  const int saved = buffer.GetPos();
  const int tail = buffer.LineTail(line);
  buffer.SetPos(static_cast<unsigned short>(shown.head));
  while (true) {
    const int p = buffer.GetPos();
    positions.push_back(p);
    xs.push_back(CaretXAt(runs, shown.text, shown.indexOf[static_cast<size_t>(p - shown.head)], measure_));
    // Next steps over whole items, so no position inside a token is offered; the walk ends at the
    // line's tail.
    if (p >= tail || !buffer.Next() || buffer.GetPos() > tail) break;
  }
  size_t k = 0;
  while (k + 1 < positions.size() && xs[k] <= x) ++k;
  const bool over = xs[k] > x && k > 0 && x >= leftMargin_;
  LineHit hit;
  hit.pos = positions[k];
  // With boundaries at 0, 10 and 24, x = 16 gives the one at 10, while the tie at 17 goes to 24.
  if (k > 0 && std::abs(x - xs[k - 1]) < std::abs(xs[k] - x)) hit.pos = positions[k - 1];
  int item = -1;
  if (over) {
    item = positions[k - 1];
  } else if (hit.pos > 0) {
    // With no item under the point, the one before the chosen position is reported; position 0 has
    // none.
    buffer.SetPos(static_cast<unsigned short>(hit.pos));
    buffer.Prev();
    item = buffer.GetPos();
  }
  if (item >= 0) {
    hit.hitPos = item;
    buffer.SetPos(static_cast<unsigned short>(item));
    const unsigned char id = buffer.IsToken();
    hit.hitItem = id ? id : buffer.PData()[item] == '\t' ? -1 : 0;
  }
  buffer.SetPos(static_cast<unsigned short>(saved));
  return hit;
}
