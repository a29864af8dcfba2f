#include "shell/DiagnosticsOptionsPage.h"

#include "resources/ResourceIds.h"

namespace {

// Each group's buttons "Always", "Warnings", "Errors", "Fatal Errors" stand
// at offsets 0 to 3 for the levels 0, 2, 3 and 4; a stored 1 shows as
// "Always".
constexpr int kLevelButtons = 4;

struct LevelGroup {
  int firstButton;
  int setting;
};
const LevelGroup kGroups[] = {
    {IDC_OPT_DIAG_FORMS, kFormDiagLevel},
    {IDC_OPT_DIAG_REPORT, kReportDiagLevel},
    {IDC_OPT_DIAG_DATABASE, kDBDiagLevel},
};

int OffsetOfLevel(int level) {
  if (level <= 0) return 0;
  return level - 1 < kLevelButtons ? level - 1 : kLevelButtons - 1;
}

int LevelOfOffset(int offset) { return offset == 0 ? 0 : offset + 1; }

}  // namespace

void DiagnosticsOptionsPage::Load() {
  for (const LevelGroup& group : kGroups) {
    int offset = OffsetOfLevel(settings_.GetInt(group.setting));
    for (int i = 0; i < kLevelButtons; ++i) SetCheck(group.firstButton + i, i == offset);
  }
}

void DiagnosticsOptionsPage::Save() {
  for (const LevelGroup& group : kGroups) {
    int offset = FirstChecked(group.firstButton, kLevelButtons);
    if (offset >= 0) settings_.SetInt(group.setting, LevelOfOffset(offset));
  }
}
