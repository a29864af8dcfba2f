// The Fonts command of a report's layout dialogs: the report's fonts as the
// roles of the Fonts dialog, which is a window of the form designer above
// the report engine; the program installs it.
//   standard reports: "Default Report Font" (the report's font, the
//     default role), then one role per element, following the default
//     where the element uses the report's font;
//   label reports: "Label Font" alone;
//   envelope reports: the first three elements, by name.
#pragma once

#include <string>
#include <vector>

#include "services/fonts/FontColorRoles.h"
#include "services/fonts/FontSpec.h"

class Report;
class ReportElement;

namespace owl {
class Window;
}

constexpr int kReportFontMaxPoints = 72;

class ReportFontRoles {
 public:
  explicit ReportFontRoles(Report& report);
  ReportFontRoles(const ReportFontRoles&) = delete;
  ReportFontRoles& operator=(const ReportFontRoles&) = delete;

  int Count() const { return static_cast<int>(roles_.size()); }
  FontRole* Roles() { return roles_.data(); }
  // Writes the roles' fonts and use-default flags into the report.
  void TakeBack();

 private:
  Report& report_;
  bool reportFont_ = false;
  std::vector<ReportElement*> elements_;
  std::vector<FontSpec> fonts_;
  std::vector<std::string> names_;
  std::vector<FontRole> roles_;
};

class FontsDialogRunner {
 public:
  // The Fonts dialog over the roles: true on OK, with the roles written.
  virtual bool Run(owl::Window* parent, int count, FontRole* roles, int maxPoints) = 0;

 protected:
  ~FontsDialogRunner() = default;
};
// REQUIRES: `runner` outlives the installation (null uninstalls).
void SetFontsDialogRunner(FontsDialogRunner* runner);
FontsDialogRunner* InstalledFontsDialog();

// The report's fonts in the Fonts dialog, up to 72 points: true on OK, the
// report then holding the edited fonts; false without a dialog installed.
bool EditReportFonts(owl::Window* dialog, Report& report);
