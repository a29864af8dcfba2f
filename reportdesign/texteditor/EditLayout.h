// Where an element editor's stored positions lie on its lines and back:
// the caret x of an offset, and the position and item under a point. It
// lays each display line out afresh (ExpandLine, then LayoutLine) with the
// measure, tab stops and marks the window gives it.
#pragma once

#include <vector>

#include "reportdesign/texteditor/FieldBoxText.h"
#include "reportdesign/texteditor/TabLayout.h"

class ElementText;

struct LineHit {
  int pos = 0;      // the cursor position nearest to the point
  int hitPos = -1;  // offset of the item under the point, -1 for none
  int hitItem = 0;  // its token id, -1 for a tab, 0 for other text
};

class EditLayout {
 public:
  EditLayout(const ElementText& text, const TextMeasure& measure);

  // What the layout depends on besides the text.
  void SetTabs(const std::vector<TabStop>* tabs) { tabs_ = tabs; }
  void SetMarks(const TabMarks& marks) { marks_ = marks; }
  void SetLeftMargin(int margin) { leftMargin_ = margin; }
  void SetMode(int mode, SampleText sample);
  int Mode() const { return mode_; }

  DisplayLine Line(int line) const;
  std::vector<LaidRun> Runs(const DisplayLine& line) const;
  // The x of the caret before the stored offset (on its own line).
  int CaretX(int offset) const;
  // The position on the line nearest to x and what lies under x; `line`
  // is clamped to the text's lines.
  LineHit PositionAt(int line, int x) const;

 private:
  const ElementText& text_;
  const TextMeasure& measure_;
  const std::vector<TabStop>* tabs_ = nullptr;
  TabMarks marks_;
  int leftMargin_ = 0;
  int mode_ = kShowStoredName;
  SampleText sample_;
};
