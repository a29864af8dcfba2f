/*
 * Holds one flag per code, with index 0 for "None". Load sets the flags from text and Click
 * adjusts them after one change, both using the report-options rule where it applies. Codes writes
 * them back in a fixed order, so "1,5,7" returns as "7,1,5".
 */
#include "shell/FastMenuChoices.h"

#include <cstdlib>

#include "base/Tokenizer.h"

void FastMenuChoices::Load(const std::string& codes) {
  for (bool& checked : checked_) checked = false;
  bool any = false;
  Tokenizer tokens(codes.c_str());
  while (const char* token = tokens.NextToken()) {
    int code = std::atoi(token);
    if (code < kFirstCode || code > kLastCode) continue;
    checked_[code] = true;
    any = true;
  }
  if (any)
    ApplyReportOptionsRule();
  else
    checked_[kNone] = true;
}

void FastMenuChoices::ApplyReportOptionsRule() {
  bool anyOption = false;
  for (int code = kReportPrint; code <= kLastCode; ++code) {
    if (!checked_[kRecentReports]) checked_[code] = false;
    anyOption = anyOption || checked_[code];
  }
  if (checked_[kRecentReports] && !anyOption) checked_[kReportPrint] = true;
}

void FastMenuChoices::Click(int code, bool checked) {
  checked_[code] = checked;
  if (code == kNone) {
    if (checked)
      for (int other = kFirstCode; other <= kLastCode; ++other) checked_[other] = false;
    return;
  }
  if (code == kRecentReports) ApplyReportOptionsRule();
  // Clearing the last chosen code does not set "None", but Codes returns empty text in both cases.
  if (checked) checked_[kNone] = false;
}

std::string FastMenuChoices::Codes() const {
  std::string text;
  if (checked_[kNone]) return text;
  auto add = [&](int code) {
    if (!checked_[code]) return;
    if (!text.empty()) text += ',';
    // One character per code is enough because the codes end at 8.
    text += static_cast<char>('0' + code);
  };
  for (int code = kReportPrint; code <= kLastCode; ++code) add(code);
  for (int code = kFirstCode; code < kReportPrint; ++code) add(code);
  return text;
}
