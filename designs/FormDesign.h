// FormDesign: the stored design of a form (a top-level form or a list's
// edit form). Body, in order:
//   FormDef (250) and the view's part;
//   the data exchange template, when dxEnabled is set (and, in designs
//     older than version 120, always);
//   the window rectangle (4 x i16);
//   i16 control count; per control in tab order its ControlDesc (111), its
//     ControlStyle (82) when the descriptor has its own style, and from
//     version 200 its lookup part: a byte, 1 and the lookup window's list
//     body, or 0;
//   i16 embedded-list count, the lists' bodies, then each list's link
//     filter part in the same order;
//   the search window's list body, when hasSearchWindow is set.
// The embedded lists are matched to the scroll-region controls in order by
// the form that reads them; lists without one are read and dropped there.
#pragma once

#include <memory>
#include <vector>

#include "db/filters/FilterDef.h"
#include "designs/ControlDesc.h"
#include "designs/ControlStyle.h"
#include "designs/DesignBody.h"
#include "designs/DxTemplate.h"
#include "designs/ListDesign.h"

struct ControlDesign {
  ControlDesc desc;
  // Cleared unless the descriptor says the control has its own style.
  ControlStyle style;
  // The control's lookup window, stored with it; none when the control only
  // registers for lookups (and in designs older than version 200).
  std::unique_ptr<ListDesign> lookupWindow;
};

struct EmbeddedList {
  std::unique_ptr<ListDesign> list;
  // The link that restricts the list to the form's record; its id is not
  // stored.
  FilterDef link;
};

// A control's lookup part: a flag byte, 1 and the lookup window's list body,
// or 0 without a window. The reader answers false for another flag or a
// damaged body.
bool WriteLookupPart(const ListDesign* window, PStream& stream);
bool ReadLookupPart(std::unique_ptr<ListDesign>& window, DesignInput& in);

class FormDesign : public DesignBody {
 public:
  // The fewest bytes a control record takes in a design of the version.
  static size_t MinControlSize(int version);

  FormDesign();
  FormDesign(FormDesign&& other) noexcept;
  FormDesign& operator=(FormDesign&& other) noexcept;
  ~FormDesign() override;

  int Kind() const override;
  // A design whose dxEnabled is set and that holds no template stores an
  // empty one; hasSearchWindow is stored set only when a search window is
  // stored with it.
  int WriteBody(PStream& stream) const override;
  int ReadBody(DesignInput& in) override;

  std::unique_ptr<DxTemplate> exchange;
  std::vector<ControlDesign> controls;
  std::vector<EmbeddedList> embeddedLists;
  std::unique_ptr<ListDesign> searchWindow;
};
