// Where a table definition puts its file, checked before the dictionary
// takes the definition, whether a user typed it or it came from the
// clipboard: the file name is a name alone, the directory resolves (one
// with a drive through the drive mapping), lies outside the system's
// Windows folder, and the file can be made there.
#pragma once

#include <string>

#include "dbtools/dictionary/TableDefChecks.h"

class DataDictionary;

// Passes with the file's host path in `hostPath`; a refusal is message
// 1600 with the path as the user knows it, focused on the file name edit.
DefCheck CheckTableFilePath(const DataDictionary& dictionary, const TableDef& table, std::string* hostPath);
