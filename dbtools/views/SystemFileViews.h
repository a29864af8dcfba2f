// Whether the view editor offers the database's system tables: [System]
// "SystemFileViews" of the program's initialisation file, which sits beside
// the program under its name.
#pragma once

bool SystemFileViews();
// Whether that key of [System] of the initialisation file is not 0.
bool SystemIniFlag(const char* key);
