/*
 * Turns a list of field names into edit box designs in two passes. The first pass places each
 * accepted field below the one before, measuring box and title in pixels to find the next top; the
 * second moves all the boxes right by one common shift. Designs hold dialog units while
 * measurements are pixels, so results are converted back with 8 vertical units to the line height
 * and 4 horizontal units to the character width.
 */
#include "formdesign/dialogs/QuickLayoutPlan.h"

#include <algorithm>

#include "base/Tokenizer.h"
#include "controls/scrollwindow/TabStops.h"

namespace {

constexpr uint32_t kTitleLeft = 0x0001;

}  // namespace

bool QuickLayoutOffers(const FieldDef& def) {
  return (def.Flags() & kFieldComparable) != 0 && (def.Flags() & kFieldVariable) == 0;
}

ControlDesign QuickLayoutControl(const std::string& name, const FieldDef& def,
                                 const QuickLayoutSettings& settings, int top) {
  ControlDesign design;
  design.desc.Clear(kControlEdit);
  design.desc.fieldName = name;
  design.desc.flags = settings.border | kTitleLeft;
  design.desc.left = static_cast<int16_t>(settings.leftMargin);
  design.desc.top = static_cast<int16_t>(top);
  design.desc.title = def.Description().substr(0, ControlDesc::kTitleWidth - 1);
  return design;
}

// With top 4, separation 4, an outer height of 20 pixels and a line height of 16, the next top is
// 4 + 4 + 20 * 8 / 16 = 18. The lower bound of 1 prevents a division by a zero line height.
int QuickLayoutNextTop(int top, const QuickLayoutSettings& settings, int outerHeight, int lineHeight) {
  return top + settings.verticalSep + MulDivRounded(outerHeight, 8, std::max(1, lineHeight));
}

// The title furthest left decides. With margin 4 and title edges at -30 and -12 the candidates are
// 34 and 16, so the shift is 34. Starting from 0 means titles already right of the margin are not
// pulled left, and an empty list gives 0.
int QuickLayoutShift(const std::vector<int>& titleLefts, const QuickLayoutSettings& settings) {
  int shift = 0;
  for (int left : titleLefts) shift = std::max(shift, settings.leftMargin - left);
  return shift;
}

std::vector<ControlDesign> PlanQuickLayout(const std::string& names,
                                           const std::function<bool(const std::string&, FieldDef&)>& find,
                                           const QuickLayoutSettings& settings, BaseUnits units,
                                           const std::function<int(const std::string&)>& titleWidth) {
  std::vector<ControlDesign> made;
  std::vector<PixelRect> boxes;
  std::vector<int> titleLefts;
  int top = settings.verticalSep;
  Tokenizer tokens(string(names.c_str()));
  for (const char* token = tokens.NextToken(); token; token = tokens.NextToken()) {
    const std::string name = token;
    FieldDef def;
    // The order of the tests matters: find fills `def`, which QuickLayoutOffers then reads. A
    // skipped name leaves no gap, because `top` advances for placed fields alone; a name listed
    // twice gets two boxes.
    if (name.empty() || name.size() > ControlDesc::kFieldNameWidth - 1 || !find(name, def) ||
        !QuickLayoutOffers(def))
      continue;
    ControlDesign design = QuickLayoutControl(name, def, settings, top);
    EditMetrics metrics;
    metrics.bound = true;
    metrics.fieldSize = def.Size();
    metrics.fontCharWidth = units.charWidth;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    ControlOrigin(design.desc, units, 0, 0, &x, &y);
    ControlPixelSize(design.desc, units, metrics, &w, &h);
    const PixelRect box{x, y, x + w, y + h};
    const PixelRect outer =
        TitleRect(design.desc, box, titleWidth(design.desc.title), units.charHeight, units);
    top = QuickLayoutNextTop(top, settings, outer.Height(), units.charHeight);
    // The three vectors grow together, so one index means the same field in each of them during
    // the second pass.
    boxes.push_back(box);
    titleLefts.push_back(outer.left);
    made.push_back(std::move(design));
  }
  // The shift in pixels moves each box's left edge; their sizes stay the
  // kind's defaults.
  const int shift = QuickLayoutShift(titleLefts, settings);
  // A box at 8 pixels with shift 34 and character width 8 lands at 42 * 4 / 8 = 21 dialog units.
  // The tops are left as the first pass set them.
  for (size_t i = 0; i < made.size(); ++i)
    made[i].desc.left =
        static_cast<int16_t>(MulDivRounded(boxes[i].left + shift, 4, std::max(1, units.charWidth)));
  return made;
}
