// The layout dialogs the report start-up dialog offers for label and
// envelope reports: the program installs one runner per report kind, and
// the dialog (forms/startup/ReportStartupDialog) enables its Layout button
// only for a report whose kind has one.
#pragma once

namespace owl {
class Window;
}
class Report;

// The layout dialog of a label or an envelope report, run modally on the
// report from its start-up dialog; true on OK.
using StartupLayoutRunner = bool (*)(owl::Window* parent, Report& report);
// Installs the runner for reports of that kind (kReportLabels or
// kReportEnvelopes); null removes it. Without one the Layout button stays
// disabled.
void SetStartupLayoutRunner(int reportKind, StartupLayoutRunner runner);
// The runner installed for the report's kind, or null.
StartupLayoutRunner StartupLayoutRunnerFor(const Report& report);
