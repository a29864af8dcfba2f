/*
 * Shows how far a print job has come and passes the user's wish to stop back to it. The setters
 * write straight into the dialog's controls through Handle(), so the window has to exist before
 * they can show anything. The job itself has to look at the abort flag, as nothing here stops it.
 */
#include "reports/windows/PrintingDialog.h"

#include <cstdio>

#include "resources/ResourceIds.h"

PrintingDialog::PrintingDialog(owl::Window* parent, int resourceId, int* abortFlag)
    : AppDialog(parent, resourceId), abortFlag_(abortFlag) {
  attr.style = WS_POPUP;
}

const owl::MessageMap& PrintingDialog::ClassMap() {
  static const owl::MessageMap map(&AppDialog::ClassMap(),
                                   {
                                       owl::OnChild(IDCANCEL, &PrintingDialog::CmCancel),
                                   });
  return map;
}

void PrintingDialog::SetupWindow() {
  AppDialog::SetupWindow();
  FocusItem(IDCANCEL, false);
}

void PrintingDialog::CmCancel(owl::Message&) {
  // The flag belongs to the caller and has to outlive the dialog; with a null pointer Cancel does
  // nothing.
  if (abortFlag_) *abortFlag_ = 1;
}

void PrintingDialog::SetDocument(const char* text) { SetDlgItemTextA(Handle(), IDC_PRINTING_DOCUMENT, text); }

void PrintingDialog::SetPage(unsigned page) { SetDlgItemInt(Handle(), IDC_PRINTING_PAGE, page, FALSE); }

void PrintingDialog::SetPrinter(const char* text) { SetDlgItemTextA(Handle(), IDC_PRINTING_PRINTER, text); }

void PrintingDialog::SetPort(const char* text) { SetDlgItemTextA(Handle(), IDC_PRINTING_PORT, text); }

void PrintingDialog::SetRecords(uint32_t count) {
  // The largest 32-bit count, 4294967295, takes ten digits and the terminator, so it fits.
  char text[16];
  std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(count));
  SetDlgItemTextA(Handle(), IDC_PRINTING_RECORDS, text);
  if (!recordsShown_ && count == 0) {
    recordsShown_ = true;
    ShowWindow(GetDlgItem(Handle(), IDC_PRINTING_RECORDS_LABEL), SW_SHOW);
    ShowWindow(GetDlgItem(Handle(), IDC_PRINTING_RECORDS), SW_SHOW);
    UpdateWindow(Handle());
  }
}
