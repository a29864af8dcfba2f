// The "Envelope Style" dialog: the envelope's size (a listed envelope, or a
// width and height of the user's own), the places of the return address,
// delivery address and message, and the styles of _STYLES to start from,
// save to or delete, with a live preview. OK writes the edited style back
// into the caller's.
#pragma once

#include "reports/model/ReportStyle.h"
#include "services/dialogs/AppDialog.h"

class NumericEdit;
class PrinterOptionComboBox;
class ReportManager;
class StyleComboBox;
class TvEnvWin;
struct PrinterSettings;
struct StyleListPlace;

class EnvelopeStyleDialog : public AppDialog {
 public:
  // `style` is edited (and read for the preview's bar code switches); the
  // size list is of `printer`'s envelopes (the shared default printer's
  // when null).
  EnvelopeStyleDialog(owl::Window* parent, EnvelopeStyle* style, PrinterSettings* printer,
                      ReportManager* reports);

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;

 private:
  StyleListPlace Place();
  // The style into the controls, the element check boxes too with
  // `checkBoxes`.
  void ShowStyle(bool checkBoxes);
  void ShowPlace(int kind);
  void EnableControls();
  // The edits into the style; with `check` a refused value keeps the
  // dialog on its edit and answers false.
  bool ReadValues(bool check);
  void MarkChanged() { style_.SetFlags(kStyleChanged, 1); }
  void Relayout();

  void StyleChosen(owl::Message& msg);
  void SizeChosen(owl::Message& msg);
  void ElementClicked(owl::Message& msg);
  void ValueChanged(owl::Message& msg);
  void CmSave(owl::Message& msg);
  void CmDelete(owl::Message& msg);

  EnvelopeStyle* caller_;
  EnvelopeStyle style_;
  PrinterSettings* printer_;
  ReportManager* reports_;
  StyleComboBox* list_;
  PrinterOptionComboBox* sizes_;
  NumericEdit* width_;
  NumericEdit* height_;
  NumericEdit* left_[3];
  NumericEdit* top_[3];
  TvEnvWin* preview_ = nullptr;
  bool busy_ = false;
};
