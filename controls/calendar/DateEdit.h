// The date edit of the Go To Date dialog: an edit control of at most 40
// characters that keeps its own selection when it gets the focus, so that
// a typed first character stays unselected with the caret behind it.
#pragma once

#include "platform/owl/Edit.h"

class DateEdit : public owl::Edit {
 public:
  static constexpr int kTextLimit = 40;

  DateEdit(owl::Window* parent, int resourceId);

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }

 private:
  void WMGetDlgCode(owl::Message& msg);
};
