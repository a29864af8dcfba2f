/*
 * Builds an MDI host around a report editor and hands the host to the application to be created.
 */
#include "reportdesign/editor/ReportEditorOpener.h"

#include "platform/owl/Application.h"
#include "reportdesign/editor/RepEditWnd.h"
#include "resources/ResourceIds.h"
#include "services/windows/TvMDIChild.h"

int ReportEditorOpener::Design(std::unique_ptr<Report> report, int kind, const char* name) {
  owl::Application* app = owl::Application::Current();
  // With no application or frame nothing is built, and the report, already moved in, is destroyed
  // on return.
  if (!app || !frame_) return 0;
  auto* host = new TvMDIChild(frame_, nullptr, IDI_REPORT, true);
  auto* editor = new RepEditWnd(host, name, std::move(report), kind, manager_,
                                host_ ? host_->PrinterOutput() : nullptr, host_ ? host_->Ini() : nullptr);
  host->SetClient(editor);
  return app->MakeWindow(host) ? 1 : 0;
}
