// The modeless "Printing Report" dialog of a print job: the document, the
// printer, its port, the page and the records read; Cancel sets the print
// abort flag and leaves the dialog open until the job ends.
#pragma once

#include <cstdint>

#include "services/dialogs/AppDialog.h"

class PrintingDialog : public AppDialog {
 public:
  PrintingDialog(owl::Window* parent, int resourceId, int* abortFlag);

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }

  void SetupWindow() override;
  void SetDocument(const char* text);
  void SetPage(unsigned page);
  void SetPrinter(const char* text);
  void SetPort(const char* text);
  // The first call also shows the "Records:" label and the count.
  void SetRecords(uint32_t count);

 private:
  void CmCancel(owl::Message& msg);

  int* abortFlag_;
  bool recordsShown_ = false;
};
