// The value edit of a field's validation dialogs: for a digits-only field
// it refuses, with a beep, typed printable characters that cannot be part
// of a number. Pasted text is not filtered.
#pragma once

#include "platform/owl/Edit.h"

class FilteredEdit : public owl::Edit {
 public:
  FilteredEdit(owl::Window* parent, int resourceId, int caseMode);

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }

  // Limits the text to the field's declared size (at most `limit` when
  // that is above 0) and sets or clears the upper-case style.
  void SetUpFrom(int declaredSize, int limit);

 private:
  void WMChar(owl::Message& msg);

  int caseMode_;
};
