// The temporary sort files of views: "SRT" and a unique number in the
// temporary directory.
#pragma once

#include <string>

// Makes an empty file with a new name (so that no other sort takes it) and
// answers its path; false when none can be made.
bool MakeSortFileName(std::string& path);
