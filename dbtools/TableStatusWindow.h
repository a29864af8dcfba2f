// Stand-in for the Tables Window of the database design tools, which is not
// built yet: an empty MDI child of the frame that tells its host when it
// goes, so the frame can forget it.
#pragma once

#include "platform/owl/Window.h"

class TableStatusWindow;

// What the Tables Window asks of the frame that opened it; the frame
// implements it.
class TablesWindowHost {
 public:
  virtual void ForgetTablesWindow(const TableStatusWindow* window) = 0;

 protected:
  ~TablesWindowHost() = default;
};

class TableStatusWindow : public owl::Window {
 public:
  // An empty title gives "Tables".
  TableStatusWindow(owl::Window* frame, TablesWindowHost* host, const char* title);
  ~TableStatusWindow() override;

  // Re-reads the file status of one table, or of all for a negative index.
  void RefreshStatus(int table);

 private:
  TablesWindowHost* host_;
};
