// The Report Design Window Options dialog (5207): how fields show in the
// report editor (extended id, short id, name or sample data) and whether
// tab marks, element margins and element borders show. It edits the
// editor's option words, only on OK: DesignOptionsDialog(editor,
// options).Execute() == IDOK, then the editor stores and lays out anew.
#pragma once

#include "services/dialogs/AppDialog.h"

// Display modes.
constexpr int kShowExtendedId = 0;
constexpr int kShowShortId = 1;
constexpr int kShowName = 2;
constexpr int kShowSampleData = 3;

struct DesignWindowOptions {
  int displayMode = kShowExtendedId;
  int showTabs = 0;
  int showMargins = 0;
  int showBorders = 0;
};

class DesignOptionsDialog : public AppDialog {
 public:
  DesignOptionsDialog(owl::Window* editor, DesignWindowOptions& options);

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;

 private:
  DesignWindowOptions& options_;
};
