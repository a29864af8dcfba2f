// The program's 40 numbered settings over the initialisation file. Integer
// settings are read once and cached; text settings are read on each request.
// A setting equal to its default is not kept in the file: writing it removes
// its key.
#pragma once

#include <cstdint>
#include <string>

#include "services/settings/IniFile.h"
#include "services/statusbar/StatusPanes.h"

// Setting numbers; the order is the table's and binds every caller.
enum Setting : int {
  kRecordLocking = 0,
  kSendDBChanges = 1,
  kConfirmCloseDatabase = 2,
  kConfirmEditTable = 3,
  kConfirmRebuildTable = 4,
  kConfirmDeleteRecord = 5,
  kConfirmUpdateRecord = 6,
  kKeyNav = 7,
  kKeyNavSpace = 8,
  kOpenLastDB = 9,
  kSaveWindowPos = 10,
  kSaveDesktop = 11,
  kMainWindowPos = 12,
  kMaxRecentForms = 13,
  kMaxRecentReports = 14,
  kFastMenu = 15,
  kVerticalSep = 16,
  kLeftMargin = 17,
  kCtrlBorder = 18,
  kCtrlTitle = 19,
  kLastDB = 20,
  kLastDir = 21,
  kTableWindowOpen = 22,
  kTableWindowPos = 23,
  kEditSystemFiles = 24,
  kCustomTableEdit = 25,
  kAddLabels = 26,
  kWindowPage = 27,
  kZoomToFit = 28,
  kMagnification = 29,
  kStoreOnDisk = 30,
  kZoomStep = 31,
  kFormDiagLevel = 32,
  kReportDiagLevel = 33,
  kDBDiagLevel = 34,
  kVerbose = 35,
  kReportFile = 36,
  kReportTabs = 37,
  kReportFillTab = 38,
  kFormCtrlValidation = 39,
};

constexpr int kSettingCount = 40;
// Marks a text setting where an integer value or default would be.
constexpr int kTextSetting = -1;

// Sections of the settings, by index; 0 is named after the application.
enum SettingSection : int {
  kSectionApplication = 0,
  kSectionConfirmation = 1,
  kSectionFormDesign = 2,
  kSectionDataDictionaryEditor = 3,
  kSectionReportWindow = 4,
  kSectionDiagnostics = 5,
};

struct SettingEntry {
  const char* key;
  int section;
  int defaultValue;  // kTextSetting for a text setting
  // The values an integer setting can hold; a stored value outside them
  // reads as the default.
  int minimum;
  int maximum;
  // One more value it can hold outside that range (KeyNav's 9), or
  // kTextSetting for none.
  int extra = kTextSetting;
};

class SettingsStore {
 public:
  // Reads every integer setting from the file, which must outlive the store.
  SettingsStore(const char* appName, IniFile& file);

  // The initialisation file, for sections outside the numbered settings.
  IniFile& File() const { return file_; }

  // The cached value; kTextSetting for a text setting or an index outside
  // 0 to 39.
  int GetInt(int index) const;
  // Caches the value and writes it at once: 1, or 0 (nothing changed) for an
  // index outside 0 to 39, a text setting or a value the setting cannot hold.
  int SetInt(int index, int value);
  // Writes the cached value, removing the key when it equals the default.
  void WriteInt(int index);
  // Reads the stored value into the cache.
  void ReadInt(int index);

  // The key's text, in a buffer of the store that the next call overwrites;
  // the empty text for an index outside 0 to 39.
  const char* GetString(int index);
  // Writes the text at once; a null or empty text removes the key. An index
  // outside 0 to 39 does nothing.
  void SetString(int index, const char* text);

  // REQUIRES: 0 <= index < kSettingCount.
  static const SettingEntry& Entry(int index);
  static const char* KeyName(int index);
  // REQUIRES: 0 <= section <= kSectionDiagnostics.
  const std::string& SectionName(int section) const;

  // Shows "RL" in pane 1 while record locking is on and "DBC" in pane 0
  // while change notices are sent; nothing without a status bar.
  void ShowIndicators(StatusPanes* bar) const;

 private:
  static bool IsValidIndex(int index) { return index >= 0 && index < kSettingCount; }
  const std::string& SectionOf(int index) const;

  std::string appName_;
  IniFile& file_;
  int16_t values_[kSettingCount];
  std::string text_;
};
