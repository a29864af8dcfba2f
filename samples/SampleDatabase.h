// Makes the sample database in a directory: the dictionary SAMPLE.DDF with
// the four system tables and the sample tables, their files, and the
// records. A directory that already holds a dictionary is emptied first,
// so every run gives the same database.
#pragma once

#include <string>

// Statuses besides 0 and those of the dictionary and the record manager.
constexpr int kSampleNoDirectory = 1;  // the directory cannot be made or emptied

// `programDirectory` is where the tables of the program's directory go
// ("_STYLES.DBF"; an existing file is kept). Answers 0 or the first
// failure's status.
int MakeSampleDatabase(const std::string& directory, const std::string& programDirectory);
