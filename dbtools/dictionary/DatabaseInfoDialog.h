// The Edit Database Information dialog (1500): edits the description of
// the database, changing the caller's text only on OK.
#pragma once

#include <string>

#include "services/dialogs/AppDialog.h"

class DatabaseInfoDialog : public AppDialog {
 public:
  DatabaseInfoDialog(owl::Window* parent, int resourceId, std::string& description);

  void SetupWindow() override;
  // Takes at most 32 characters back and ends with OK.
  void Ok(owl::Message& msg) override;

 private:
  std::string& description_;
};
