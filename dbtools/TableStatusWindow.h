// Stand-in for the Tables Window of the database design tools, which is not
// built yet: an empty MDI child of the frame that clears the frame's pointer
// to it when it goes.
#pragma once

#include "platform/owl/Window.h"

class FMgrMain;

class TableStatusWindow : public owl::Window {
 public:
  // An empty title gives "Tables".
  TableStatusWindow(FMgrMain* frame, const char* title);
  ~TableStatusWindow() override;

  // Re-reads the file status of one table, or of all for a negative index.
  void RefreshStatus(int table);

 private:
  FMgrMain* frame_;
};
