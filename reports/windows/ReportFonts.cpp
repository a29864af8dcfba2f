/*
 * Copies the fonts of a report into a list the Fonts dialog can edit and writes them back on OK.
 * EditReportFonts builds the roles, runs the installed dialog on them and calls TakeBack only when
 * that returned true, so a cancelled dialog writes nothing to the report.
 */
#include "reports/windows/ReportFonts.h"

#include "reports/model/Report.h"

namespace {

constexpr int kEnvelopeFontRoles = 3;

FontsDialogRunner* installedRunner = nullptr;

}  // namespace

ReportFontRoles::ReportFontRoles(Report& report) : report_(report) {
  const int kind = report.settings.Kind();
  std::vector<int16_t> follows;
  if (kind != kReportEnvelopes) {
    reportFont_ = true;
    fonts_.push_back(report.settings.Font());
    names_.push_back(kind == kReportLabels ? "Label Font" : "Default Report Font");
    follows.push_back(0);
  }
  if (kind != kReportLabels) {
    const int count = report.GetElementCount();
    const int limit = kind == kReportEnvelopes && count > kEnvelopeFontRoles ? kEnvelopeFontRoles : count;
    for (int i = 0; i < limit; ++i) {
      ReportElement* element = report.ElementAt(i);
      if (!element) continue;
      elements_.push_back(element);
      fonts_.push_back(element->def.Font());
      names_.push_back(element->def.Name());
      follows.push_back(static_cast<int16_t>(element->def.UseReportFont() ? 1 : 0));
    }
  }
  // The roles point into fonts_ and names_, so they are set up once both vectors have stopped
  // growing; a later push_back could move the entries and leave the pointers dangling.
  roles_.resize(fonts_.size());
  for (size_t i = 0; i < roles_.size(); ++i) {
    roles_[i].spec = &fonts_[i];
    roles_[i].name = names_[i].c_str();
    roles_[i].useDefault = follows[i];
    roles_[i].isDefault = reportFont_ && kind == kReportStandard && i == 0 ? 1 : 0;
  }
}

void ReportFontRoles::TakeBack() {
  // Takes the fonts in the order the constructor stored them: with a report font, index 0 is that
  // font and the first element is at 1.
  size_t at = 0;
  if (reportFont_) report_.settings.SetFont(fonts_[at++]);
  for (ReportElement* element : elements_) {
    element->def.SetFont(fonts_[at]);
    element->def.SetUseReportFont(roles_[at].useDefault ? 1 : 0);
    ++at;
  }
}

void SetFontsDialogRunner(FontsDialogRunner* runner) { installedRunner = runner; }

FontsDialogRunner* InstalledFontsDialog() { return installedRunner; }

bool EditReportFonts(owl::Window* dialog, Report& report) {
  if (!installedRunner) return false;
  ReportFontRoles roles(report);
  if (!installedRunner->Run(dialog, roles.Count(), roles.Roles(), kReportFontMaxPoints)) return false;
  roles.TakeBack();
  return true;
}
