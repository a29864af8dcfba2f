// ReportStartupDialog: the "Print Report" window a report with start-up
// values shows before it runs, and in which its author designs them. It is
// a data-entry Form over the buffer table "BUFFERTL": its view's fields are
// copies of the report's prompt fields (the value and computed fields of
// the report's view), and in a run they are the report's own run fields, so
// what is typed or chosen in the author's controls is the report's prompt
// value. Around the author's controls stand the fixed controls of dialog
// resource 5500 (paper source, orientation, printer, print adjustments,
// the layout of label and envelope reports) and a tool strip with the
// lookup button.
//
// Run mode: OK (or Enter) validates the controls, stores them into their
// fields and the print choices into the report and its printer spec (the
// paper size found for the report's page), and closes with result 1;
// Cancel (or Esc) leaves both and closes with result 2.
// Design mode: the form designer has the window; the template's controls
// are shown disabled, OK and Cancel become 11 and 12, and OK writes the
// design into the request's design bytes.
//
// StartupDialogWindow is what the program installs so that reports run it.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/datawindow/Form.h"
#include "reports/model/Report.h"
#include "reports/run/StartupValues.h"
#include "services/dialogs/DialogTemplate.h"
#include "services/fonts/FontSpec.h"

class BufferView;
class PrinterOptionComboBox;
struct StartupFields;

// The OK and Cancel buttons of the template in design mode.
constexpr int kStartupDesignOk = 11;
constexpr int kStartupDesignCancel = 12;

class ReportStartupDialog : public Form {
 public:
  // A dialog for the request, with the report's stored design (a damaged
  // one is said so and gives none of the author's controls).
  static ReportStartupDialog* Make(owl::Window* parent, StartupRequest& request);
  ~ReportStartupDialog() override;

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
  const char* GetClassName() const override { return "ReportStartupDialog"; }

  void SetupWindow() override;
  void DefWndProc(owl::Message& msg) override;
  void DefChildProc(owl::Message& msg) override;
  void DefCommandProc(owl::Message& msg) override;
  bool CanClose() override { return true; }
  void InitFonts(bool newDesign) override;
  void CheckViewReady(bool start) override;
  void UpdateCaption() override;
  // Design mode: the undo entry, Data View, the new controls of the kinds a
  // start-up dialog holds, Set Tab Order and Run Diagnostics.
  void ShowPopupMenu(POINT point) override;
  // The Data View dialog over the dialog's view (its links and the database
  // fields they reach): on OK the view is made again from it.
  bool EditDataView() override;
  void CloseView() override;
  int LockCurrentRecord() override { return 1; }
  void UpdateToolbar(int) override {}
  void FillToolbar(bool) override {}
  LONG GetScrollOrigin() override { return 0; }
  int GetValidValues(const std::string& fieldName, std::vector<ValidValue>& values) override;
  int ResolveFieldDef(const std::string& name, FieldDef& def) override;
  bool KeepsOwnFields() const override { return true; }

  int TestFlags(int bits) const { return request_.flags & bits; }
  // Dialog units of the template's font into pixels.
  void ScaleDialogUnits(int& x, int& y, int& w, int& h) const;
  // The 88-byte definition of a field of "BUFFERTL" (the dialog's own) or
  // of a database table: true when found.
  bool FindFieldDef(const std::string& table, const std::string& field, FieldDef* out) const;
  // The rectangle of the author's controls, in client pixels.
  RECT GetDesignArea() override { return designArea_; }

  // Test seam: called once for every start-up dialog, after it is set up
  // and shown, inside its modal loop; an empty function removes it.
  static void SetShownSeam(std::function<void(ReportStartupDialog&)> seam);

 private:
  ReportStartupDialog(owl::Window* parent, StartupRequest& request, std::unique_ptr<StartupFields> fields,
                      std::unique_ptr<FormDesign> design);
  friend class StartupDialogWindow;

  void CreateTemplateControl(const DialogItem& item);
  void EnableChoices();
  StartupChoices ReadChoices() const;
  void Ok();
  void DesignOk();
  void CloseDialog(int result);
  void PrinterOptions();
  void Adjustments();
  void LayoutDialog();
  void ApplyPrintClicked();
  void SelectOrientation(int orientation);

  StartupRequest& request_;
  std::unique_ptr<StartupFields> fields_;
  std::unique_ptr<DialogTemplate> template_;
  FontSpec dialogSpec_;
  std::unique_ptr<AppFont> dialogFont_;
  int baseX_ = 0;
  int baseY_ = 0;
  PrinterOptionComboBox* paper_ = nullptr;
  ControlPad* strip_ = nullptr;
  RECT designArea_ = {0, 0, 0, 0};
  bool helpPushed_ = false;
};

class StartupDialogWindow : public StartupDialogRunner {
 public:
  // Shows the dialog modally and answers its result.
  int Run(owl::Window* parent, StartupRequest& request) override;
};
