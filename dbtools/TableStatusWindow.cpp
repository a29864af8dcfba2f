/*
 * Gives the window its title, "Tables" for a null or empty one, and reports its destruction to
 * host_, which must be non-null and outlive it.
 */
#include "dbtools/TableStatusWindow.h"

TableStatusWindow::TableStatusWindow(owl::Window* frame, TablesWindowHost* host, const char* title)
    : owl::Window(frame, title && *title ? title : "Tables"), host_(host) {}

TableStatusWindow::~TableStatusWindow() { host_->ForgetTablesWindow(this); }

void TableStatusWindow::RefreshStatus(int) {}
