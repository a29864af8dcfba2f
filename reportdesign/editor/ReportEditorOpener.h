// Opens report editors for the report manager: each in a new MDI host of
// the frame, which deletes itself, the editor and the report when it closes.
#pragma once

#include "reports/model/ReportManager.h"

namespace owl {
class Window;
}

class ReportEditorOpener : public ReportDesigner {
 public:
  // All must outlive the opener.
  // The host gives the printer output and the settings file.
  ReportEditorOpener(owl::Window* frame, ReportManager* manager, ReportManagerHost* host)
      : frame_(frame), manager_(manager), host_(host) {}
  int Design(std::unique_ptr<Report> report, int kind, const char* name) override;

 private:
  owl::Window* frame_;
  ReportManager* manager_;
  ReportManagerHost* host_;
};
