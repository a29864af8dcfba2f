// The layout dialog of an envelope report: "Envelope Report" in design mode
// (the report's ID, name and start-up dialog, its envelope style chosen or
// edited, the POSTNET and FIM switches) and "Print Envelopes" when printing
// (the style and switches, and the addresses and message the style has
// switched off for this run). OK applies the style to the report: POSTNET
// above the delivery address, the FIM at its place, the page the
// envelope's size.
#pragma once

#include "reports/model/ReportStyle.h"
#include "reports/windows/PrintLayoutDialog.h"

class ReportManager;
class StyleComboBox;

class EnvelopeReportDialog : public PrintLayoutDialog {
 public:
  // `resourceId` is IDD_ENVELOPE_REPORT (design) or IDD_PRINT_ENVELOPES.
  EnvelopeReportDialog(owl::Window* parent, int resourceId, Report& report, bool printMode, int* fontsChanged,
                       ReportManager* reports);

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }

  void SetupWindow() override;
  void SaveLayout(Report& report) override;

 private:
  void SelectStyleInList();
  void ShowElementOptions();
  void ShowDescription();
  void EnableFim();

  void StyleChosen(owl::Message& msg);
  void CmEditStyle(owl::Message& msg);
  void PostnetClicked(owl::Message& msg);
  void FimClicked(owl::Message& msg);

  EnvelopeStyle style_;
  ReportManager* reports_;
  StyleComboBox* list_;
};

// Runs "Print Envelopes" on the report from its start-up dialog, over the
// styles of `reports`; installed for envelope reports by
// InstallEnvelopeLayout.
bool RunPrintEnvelopes(owl::Window* parent, Report& report);
// The start-up dialog's Layout button of envelope reports; null removes it.
void InstallEnvelopeLayout(ReportManager* reports);
