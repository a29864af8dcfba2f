// Whether the view editor offers the database's system tables: [System]
// "SystemFileViews" of the program's initialisation file, which sits beside
// the program under its name.
#pragma once

bool SystemFileViews();
