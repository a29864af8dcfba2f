/*
 * Shows the report editor's display options as radio buttons and check boxes, working on the
 * caller's struct by reference. SetupWindow copies the struct to the controls and Ok copies the
 * controls back; nothing is written in between, so leaving without OK keeps the old values.
 */
#include "reportdesign/dialogs/DesignOptionsDialog.h"

#include "reportdesign/dialogs/DialogItems.h"
#include "resources/ResourceIds.h"

DesignOptionsDialog::DesignOptionsDialog(owl::Window* editor, DesignWindowOptions& options)
    : AppDialog(editor, IDD_DESIGN_OPTIONS), options_(options) {}

void DesignOptionsDialog::SetupWindow() {
  AppDialog::SetupWindow();
  HWND d = Handle();
  // A mode outside 0 to 3 shows as extended id. The mode is the offset from the first radio id: 2
  // checks the third button.
  const int mode = options_.displayMode >= kShowExtendedId && options_.displayMode <= kShowSampleData
                       ? options_.displayMode
                       : kShowExtendedId;
  CheckRadioButton(d, IDC_OPTIONS_EXTENDED_ID, IDC_OPTIONS_SAMPLE_DATA, IDC_OPTIONS_EXTENDED_ID + mode);
  SetChecked(d, IDC_OPTIONS_SHOW_TABS, options_.showTabs != 0);
  SetChecked(d, IDC_OPTIONS_SHOW_MARGINS, options_.showMargins != 0);
  SetChecked(d, IDC_OPTIONS_SHOW_BORDERS, options_.showBorders != 0);
}

void DesignOptionsDialog::Ok(owl::Message&) {
  HWND d = Handle();
  for (int id = IDC_OPTIONS_EXTENDED_ID; id <= IDC_OPTIONS_SAMPLE_DATA; ++id) {
    if (Checked(d, id)) {
      options_.displayMode = id - IDC_OPTIONS_EXTENDED_ID;
      break;
    }
  }
  options_.showTabs = Checked(d, IDC_OPTIONS_SHOW_TABS) ? 1 : 0;
  options_.showBorders = Checked(d, IDC_OPTIONS_SHOW_BORDERS) ? 1 : 0;
  options_.showMargins = Checked(d, IDC_OPTIONS_SHOW_MARGINS) ? 1 : 0;
  Destroy(IDOK);
}
