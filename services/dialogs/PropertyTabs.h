// The tab strip of a property sheet: an owner-drawn, multi-column list box
// (control 100 of the sheet's template) whose items the sheet draws as tabs.
// After its frame is painted it asks the sheet to repaint the page frame,
// which joins the tabs.
#pragma once

#include "platform/owl/ListBox.h"

class PropertyTabs : public owl::ListBox {
 public:
  static constexpr int kControlId = 100;
  // Posted to the sheet after the strip's non-client painting.
  static constexpr UINT kMsgPaintFrame = 2025;

  explicit PropertyTabs(owl::Window* sheet);

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }

 private:
  void WMNcPaint(owl::Message& msg);
};
