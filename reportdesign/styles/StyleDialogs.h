// The two small dialogs of the style editors. Save Style (5202) asks the
// name of a new style and refuses an empty one and one that _STYLES has.
// Report Style Changed (5208) asks whether an edited style is saved to
// _STYLES or applied to the current report only.
#pragma once

#include <string>

#include "services/dialogs/AppDialog.h"

class ReportManager;

class SaveStyleDialog : public AppDialog {
 public:
  // `name` starts the edit and takes the name on OK; at most `size` - 1
  // characters (33 holds a style name).
  SaveStyleDialog(owl::Window* parent, ReportManager* reports, char* name, int size);

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;

 private:
  ReportManager* reports_;
  char* name_;
  int size_;
};

// The choice of Report Style Changed.
constexpr int kStyleSaveChanges = 160;
constexpr int kStyleApplyOnly = 161;

class ReportStyleChangedDialog : public AppDialog {
 public:
  // `choice` takes kStyleSaveChanges or kStyleApplyOnly on OK.
  ReportStyleChangedDialog(owl::Window* parent, const std::string& styleName, int* choice);

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;

 private:
  std::string styleName_;
  int* choice_;
};
