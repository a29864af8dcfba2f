// The About box: the program's name in a large font, its version text and
// the legal notice of its version block.
#pragma once

#include "services/fonts/AppFont.h"
#include "services/dialogs/AppDialog.h"

class AboutDialog : public AppDialog {
 public:
  AboutDialog(owl::Window* parent, int resourceId);

  void SetupWindow() override;

 private:
  AppFont font_;
};
