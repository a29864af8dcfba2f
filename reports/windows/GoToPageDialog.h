// Go To Page (dialog 5004): a page number of the report display window,
// 1 to the highest complete page. The number changes only on OK.
#pragma once

#include "services/dialogs/AppDialog.h"

class NumericEdit;

class GoToPageDialog : public AppDialog {
 public:
  // `page` is 1-based, in and out.
  GoToPageDialog(owl::Window* parent, int* page, int highest);

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;

 private:
  int* page_;
  NumericEdit* number_;
};
