/*
 * Keeps the program's settings, described row by row in one table of key, section, default and
 * permitted range. Integer settings are read once at construction and answered from values_;
 * SetInt checks a new value, stores it and writes it through to the file. Text settings are not
 * cached: GetString and SetString go to the file at each call. Each path finds its section through
 * SectionOf, where the application section bears the program's own name.
 */
#include "services/settings/SettingsStore.h"

#include <cstdio>

#include "services/settings/ProfileInt.h"

namespace {

// The widest range a setting may have is that of the int16_t in which values_ keeps it.
constexpr int kAny16Min = INT16_MIN;
constexpr int kAny16Max = INT16_MAX;

// ANY fills the minimum and maximum of a row; TEXT fills the default as well, with the marker that
// makes it a text setting.
#define ANY kAny16Min, kAny16Max
#define TEXT kTextSetting, 0, 0

// A setting's index is its row, so the order here must match the index constants. A sixth value is
// one more permitted number outside the range: KeyNav takes 0 to 2 and also 9.
const SettingEntry kEntries[kSettingCount] = {
    {"RecordLocking", kSectionApplication, 1, ANY},
    {"SendDBChanges", kSectionApplication, 1, ANY},
    {"CloseDatabase", kSectionConfirmation, 1, ANY},
    {"EditTable", kSectionConfirmation, 1, ANY},
    {"RebuildTable", kSectionConfirmation, 1, ANY},
    {"DeleteRecord", kSectionConfirmation, 1, ANY},
    {"UpdateRecord", kSectionConfirmation, 1, ANY},
    {"KeyNav", kSectionApplication, 1, 0, 2, 9},
    {"KeyNavSpace", kSectionApplication, 1, ANY},
    {"OpenLastDB", kSectionApplication, 1, ANY},
    {"SaveWindowPos", kSectionApplication, 0, ANY},
    {"SaveDesktop", kSectionApplication, 0, ANY},
    {"MainWindowPos", kSectionApplication, TEXT},
    {"MaxRecentForms", kSectionApplication, 6, 1, 6},
    {"MaxRecentReports", kSectionApplication, 6, ANY},
    {"FastMenu", kSectionApplication, TEXT},
    {"VerticalSep", kSectionFormDesign, 4, ANY},
    {"LeftMargin", kSectionFormDesign, 4, ANY},
    {"CtrlBorder", kSectionFormDesign, 2, ANY},
    {"CtrlTitle", kSectionFormDesign, 1, ANY},
    {"LastDB", kSectionApplication, TEXT},
    {"LastDir", kSectionApplication, TEXT},
    {"TableWindowOpen", kSectionApplication, 0, ANY},
    {"TableWindowPos", kSectionApplication, TEXT},
    {"EditSystemFiles", kSectionDataDictionaryEditor, 0, ANY},
    {"CustomTableEdit", kSectionDataDictionaryEditor, 0, ANY},
    {"AddLabels", kSectionDataDictionaryEditor, 0, ANY},
    {"WindowPage", kSectionReportWindow, 1, ANY},
    {"ZoomToFit", kSectionReportWindow, 0, ANY},
    {"Magnification", kSectionReportWindow, 75, 10, 200},
    {"StoreOnDisk", kSectionReportWindow, 0, ANY},
    {"ZoomStep", kSectionReportWindow, 5, ANY},
    {"FormDiagLevel", kSectionDiagnostics, 3, 0, 4},
    {"ReportDiagLevel", kSectionDiagnostics, 3, 0, 4},
    {"DBDiagLevel", kSectionDiagnostics, 3, 0, 4},
    {"Verbose", kSectionDiagnostics, 1, ANY},
    {"ReportFile", kSectionReportWindow, TEXT},
    {"ReportTabs", kSectionReportWindow, 8, ANY},
    {"ReportFillTab", kSectionReportWindow, 0, ANY},
    {"FormCtrlValidation", kSectionApplication, 0, ANY},
};

#undef ANY
#undef TEXT

// Indexed by the section constants, so the order counts. The empty first place stands for the
// application section, which SectionName answers from appName_.
const std::string kSectionNames[] = {
    "", "Confirmation", "Form Design", "Data Dictionary Editor", "Report Window", "Diagnostics",
};

bool IsTextEntry(const SettingEntry& entry) { return entry.defaultValue == kTextSetting; }

// -1 is the text marker, so no integer setting can hold it.
bool CanHold(const SettingEntry& entry, long value) {
  // Needed because the full range includes -1, while GetInt uses that number for text settings and
  // invalid indexes.
  if (value == kTextSetting) return false;
  return (value >= entry.minimum && value <= entry.maximum) || value == entry.extra;
}

// A missing or empty value, or one the setting cannot hold, gives the
// default.
int ParseStored(const std::string& text, const SettingEntry& entry) {
  // For Magnification "500" is out of range and gives 75. Text without digits parses as 0, so
  // "abc" gives 75 there too, but 0 for WindowPage, whose range includes it.
  long value = 0;
  if (!ParseProfileInt(text, value)) return entry.defaultValue;
  return CanHold(entry, value) ? static_cast<int>(value) : entry.defaultValue;
}

}  // namespace

SettingsStore::SettingsStore(const char* appName, IniFile& file)
    : appName_(appName ? appName : ""), file_(file) {
  for (int i = 0; i < kSettingCount; ++i) {
    // Each value starts as its default. Text settings keep the marker for good, so GetInt answers
    // -1 for them.
    values_[i] = static_cast<int16_t>(kEntries[i].defaultValue);
    if (!IsTextEntry(kEntries[i])) ReadInt(i);
  }
}

int SettingsStore::GetInt(int index) const { return IsValidIndex(index) ? values_[index] : kTextSetting; }

// Answers 0 and changes nothing for an invalid index, a text setting or a value out of range. The
// value goes into values_ first, because WriteInt writes what is stored there.
int SettingsStore::SetInt(int index, int value) {
  if (!IsValidIndex(index) || IsTextEntry(kEntries[index]) || !CanHold(kEntries[index], value)) return 0;
  values_[index] = static_cast<int16_t>(value);
  WriteInt(index);
  return 1;
}

void SettingsStore::WriteInt(int index) {
  if (!IsValidIndex(index) || IsTextEntry(kEntries[index])) return;
  const SettingEntry& entry = kEntries[index];
  // A value equal to the default removes its key, so the file holds only what differs:
  // Magnification 80 is written as "80", and going back to 75 deletes the entry.
  if (values_[index] == entry.defaultValue) {
    file_.Write(SectionOf(index), entry.key, nullptr);
    return;
  }
  // The longest value, "-32768", takes seven characters with its terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%d", values_[index]);
  file_.Write(SectionOf(index), entry.key, text);
}

void SettingsStore::ReadInt(int index) {
  if (!IsValidIndex(index) || IsTextEntry(kEntries[index])) return;
  const SettingEntry& entry = kEntries[index];
  values_[index] = static_cast<int16_t>(ParseStored(file_.Read(SectionOf(index), entry.key), entry));
}

// The pointer leads into text_ and holds until the next call. An integer setting's index works too
// and gives the raw stored text, unchecked.
const char* SettingsStore::GetString(int index) {
  text_ = IsValidIndex(index) ? file_.Read(SectionOf(index), kEntries[index].key) : std::string();
  return text_.c_str();
}

void SettingsStore::SetString(int index, const char* text) {
  if (!IsValidIndex(index)) return;
  // Empty and null text both remove the key, which GetString then reads back as empty.
  file_.Write(SectionOf(index), kEntries[index].key, text && *text ? text : nullptr);
}

// Unlike the methods above, this and KeyName do not check the index; the caller must pass a valid
// one.
const SettingEntry& SettingsStore::Entry(int index) { return kEntries[index]; }

const char* SettingsStore::KeyName(int index) { return kEntries[index].key; }

const std::string& SettingsStore::SectionName(int section) const {
  return section == kSectionApplication ? appName_ : kSectionNames[section];
}

const std::string& SettingsStore::SectionOf(int index) const { return SectionName(kEntries[index].section); }

void SettingsStore::ShowIndicators(StatusPanes* bar) const {
  if (!bar) return;
  // Any value other than zero counts as on; for zero the pane is given null instead of a text.
  bar->SetText(GetInt(kRecordLocking) ? "RL" : nullptr, 1);
  bar->SetText(GetInt(kSendDBChanges) ? "DBC" : nullptr, 0);
}
