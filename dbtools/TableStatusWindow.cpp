#include "dbtools/TableStatusWindow.h"

#include "app/FMgrMain.h"

TableStatusWindow::TableStatusWindow(FMgrMain* frame, const char* title)
    : owl::Window(frame, title && *title ? title : "Tables"), frame_(frame) {}

TableStatusWindow::~TableStatusWindow() { frame_->ForgetTablesWindow(this); }

void TableStatusWindow::RefreshStatus(int) {}
