// The Welcome dialog of the first start: its title appears one character
// every 50 ms, and a check box asks not to show the dialog again.
#pragma once

#include <cstdint>

#include "services/fonts/AppFont.h"
#include "base/String.h"
#include "services/dialogs/AppDialog.h"

class WelcomeDialog : public AppDialog {
 public:
  static constexpr UINT kRevealTimer = 1;
  static constexpr UINT kRevealInterval = 50;

  // On OK, *dontShow receives whether the box was checked.
  WelcomeDialog(owl::Window* parent, int16_t* dontShow);

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
  void SetupWindow() override;
  void Ok(owl::Message& msg) override;
  // Stops the reveal.
  void BeforeDestroy() override;

 private:
  void WMTimer(owl::Message& msg);

  int16_t* dontShow_;
  int shown_ = 0;
  String title_;
  AppFont font_;
};
