// The choices of the Fast Menu page of the Options dialog as a model without
// windows: which codes of setting FastMenu are chosen (1 "Open Dialog
// (Forms)" to 5 "List of Recent Reports", 6 to 8 the recent report options
// "Print", "Display" and "Design") and "None", with the rules that keep them
// consistent while the user clicks.
#pragma once

#include <string>

class FastMenuChoices {
 public:
  static constexpr int kNone = 0;
  static constexpr int kFirstCode = 1;
  static constexpr int kRecentReports = 5;
  static constexpr int kReportPrint = 6;
  static constexpr int kLastCode = 8;

  // From the setting's text: the codes 1 to 8 it lists; "None" when it lists
  // none of them, else the report-options rule applies.
  void Load(const std::string& codes);
  // While "List of Recent Reports" is chosen at least one report option is
  // ("Print" when none was); without it none is.
  void ApplyReportOptionsRule();
  // The box of `code` (kNone for "None") was clicked and now shows
  // `checked`: "None" clears the other codes, "List of Recent Reports"
  // applies the report-options rule, any other chosen code clears "None".
  void Click(int code, bool checked);
  // The setting's text: empty with "None", else the chosen report options
  // 6 to 8, then the codes 1 to 5, separated by ",".
  std::string Codes() const;

  // REQUIRES: kNone <= code <= kLastCode.
  bool IsChecked(int code) const { return checked_[code]; }
  void SetChecked(int code, bool checked) { checked_[code] = checked; }

 private:
  bool checked_[kLastCode + 1] = {};
};
