// "Label Style": the editor of a label style. The ten values of the sheet
// and its labels, sheet or pin feed (a pin-feed form's page follows from
// its pitch), the styles of _STYLES of the same type to start from, Save
// and Delete in _STYLES, and a preview that follows the edits. OK checks
// the values and hands the style to the caller; a named style that was
// changed is saved first or, by the user's choice, kept with the report
// only (untitled).
#pragma once

#include "reportdesign/styles/StyleSequences.h"
#include "reports/model/ReportStyle.h"
#include "services/dialogs/AppDialog.h"

class NumericEdit;
class ReportManager;
class StyleComboBox;
class TvLabelWin;
struct LabelStyleEntry;

class LabelStyleDialog : public AppDialog {
 public:
  // `style` takes the result on OK. With a `preview` holder the Preview
  // button shows the style there (opening a preview when it holds none).
  LabelStyleDialog(owl::Window* parent, LabelStyle& style, TvLabelWin** preview, ReportManager* reports);

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;

  const LabelStyle& Working() const { return style_; }

 private:
  bool Editable() const;
  void ShowStyle();
  void EnableControls();
  // A pin-feed form's labels down, top margin and page height from the
  // pitch typed.
  void ShowPinFeedPage();
  LabelStyleEntry Entry() const;
  // The edits into the style; with `check` the first refusal is shown and
  // answers false.
  bool ReadValues(bool check);
  void FillList();
  // Where the shared style steps refill the list.
  StyleListPlace Place();
  // Stores the changed style in _STYLES (asking a new one's name, and
  // before replacing a stored one); false when it was not stored.
  bool SaveSequence();
  void DeleteSequence();
  void PostPreview();

  void TypeClicked(owl::Message& msg);
  void ListChanged(owl::Message& msg);
  void PreviewClicked(owl::Message& msg);
  void AutoPreviewClicked(owl::Message& msg);
  void SaveClicked(owl::Message& msg);
  void DeleteClicked(owl::Message& msg);
  void EditNotified(owl::Message& msg);

  LabelStyle& caller_;
  LabelStyle style_;
  TvLabelWin** preview_;
  ReportManager* reports_;
  StyleComboBox* list_;
  NumericEdit* edits_[10];
  bool busy_ = true;
};
