// The one open database of the program, reached through one program-wide
// pointer; the main frame creates and deletes it (FMgrDatabase.cpp).
#pragma once

class Database;

// The open database, or null.
extern Database* openDatabase;

// The id of the open database, and the description of its dictionary; empty
// without one.
const char* OpenDatabaseId();
const char* OpenDatabaseDescription();
