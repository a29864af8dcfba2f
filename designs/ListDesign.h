// ListDesign: the stored design of a list (a top-level list, an embedded
// list, a form's search window or a control's lookup window). Body:
//   FormDef (250) and the view's part; the window rectangle (4 x i16);
//   ListOptions (18 bytes, texts, tab stops); the edit form's form body
//   when the list has Add, Edit and Delete buttons and does not deny both
//   adding and editing.
#pragma once

#include <memory>

#include "designs/DesignBody.h"
#include "designs/ListOptions.h"

class FormDesign;

class ListDesign : public DesignBody {
 public:
  // The fewest bytes a list body takes: its definition, empty view part,
  // rectangle, list block and two text lengths.
  static constexpr size_t kMinBodySize = 250 + 6 + 8 + 18 + 4;

  ListDesign();
  ListDesign(ListDesign&& other) noexcept;
  ListDesign& operator=(ListDesign&& other) noexcept;
  ~ListDesign() override;

  int Kind() const override;
  // A list that stores an edit form without holding one stores a blank
  // form, so that its body reads back.
  int WriteBody(PStream& stream) const override;
  int ReadBody(DesignInput& in) override;

  // Whether the body stores an edit form, by the options and permissions.
  bool StoresEditForm() const;

  ListOptions list;
  std::unique_ptr<FormDesign> editForm;
};
