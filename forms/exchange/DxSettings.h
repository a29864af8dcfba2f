// The options of one import or one export run, kept in section "DX" of the
// initialisation file and shown by the Data Import and Data Export dialogs.
#pragma once

#include <string>

class IniFile;

// Longest path kept.
constexpr int kDxPathLimit = 79;

struct ImportSettings {
  static constexpr int kNoEditing = 0;
  static constexpr int kEditErrors = 1;
  static constexpr int kEditAll = 2;
  static constexpr int kNoSuspense = 0;
  static constexpr int kAppendSuspense = 1;
  static constexpr int kOverwriteSuspense = 2;

  std::string inFile;
  std::string logFile;  // carried, not used
  std::string suspenseFile;
  int editOption = kEditErrors;
  int suspenseOption = kAppendSuspense;
  int logOption = 2;  // carried, not used
  int deleteInput = 0;

  // A value the run could not use keeps its default.
  void Load(const IniFile& ini);
  bool Save(IniFile& ini) const;
};

struct ExportSettings {
  std::string outFile;
  std::string logFile;    // carried, not used
  int logOption = 2;      // carried, not used
  int outFileOption = 0;  // 1 overwrite, 0 append

  void Load(const IniFile& ini);
  bool Save(IniFile& ini) const;
};
