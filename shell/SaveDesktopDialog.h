// The Save Desktop dialog (4002): the id (at most 8 characters, typed in
// upper case) and the description (at most 32) of a desktop to be saved.
// OK demands both; the caller stores the desktop.
#pragma once

#include <string>

#include "services/dialogs/AppDialog.h"

class SaveDesktopDialog : public AppDialog {
 public:
  // REQUIRES: `id` and `description` outlive the dialog; both are shown at
  // the start and set on OK.
  SaveDesktopDialog(owl::Window* parent, int resourceId, std::string& id, std::string& description);

  void SetupWindow() override;
  // An empty entry is refused with its message and takes the focus.
  void Ok(owl::Message& msg) override;

 private:
  std::string ItemText(int item, size_t limit) const;

  std::string& id_;
  std::string& description_;
};
