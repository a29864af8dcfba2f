// The system tables every database holds (_DDDATA, _FORMS, _REPORTS and
// _STYLES), added from the program's built-in definitions to a new
// database and to a dictionary older than the current version, with the
// table files they and other tables lack.
#pragma once

class DataDictionary;

class SystemTables {
 public:
  // Imports every built-in table the dictionary does not have yet (with its
  // validation codes), marks each imported one as a system table and sets
  // the dictionary's version to the current one. For a new database (`id`
  // given) the header takes the id and description and the dictionary is
  // written as `directory`/`id`.DDF. Then every table whose file is missing
  // gets an empty one. Answers 0, or the code of the failed write (the
  // files are then not created).
  static int Add(DataDictionary& dictionary, const char* id, const char* description, const char* directory);

  // Brings a dictionary older than the current version up to date: closes
  // it, reopens it alone, adds the system tables and writes it back; then
  // reopens it shared. When it cannot be had alone, nothing is converted.
  // REQUIRES: the dictionary was opened from its file.
  static void Convert(DataDictionary& dictionary);

  // Creates an empty file for every table of the dictionary whose file
  // does not exist, keyed with the "UPPER" collating sequence.
  static void CreateMissingFiles(DataDictionary& dictionary);
};
