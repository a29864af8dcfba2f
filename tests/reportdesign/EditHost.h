// The window the element editors' window tests put their editors in: it
// stands in for the report editor, stacking one editor per element of a
// report (10 pixels in, 4 pixels apart), answering what an editor asks of
// its host, keeping the current editor by its focus notifications and
// recording every notification in arrival order.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/owl/Window.h"
#include "reportdesign/texteditor/EditWin.h"
#include "reportdesign/texteditor/EditWinHost.h"
#include "reports/model/Report.h"
#include "services/fonts/AppFont.h"

struct EditNotice {
  int id;
  int code;
  bool operator==(const EditNotice& other) const { return id == other.id && code == other.code; }
};

class EditHost : public owl::Window, public EditWinHost {
 public:
  EditHost();
  ~EditHost() override;

  // Editors for every element of the report, which the host then holds.
  void Load(std::unique_ptr<Report> report);
  void Arrange();
  Report& GetReport() { return *report_; }
  EditWin& Editor(int index) { return *editors_[static_cast<size_t>(index)]; }

  std::vector<EditNotice> notices;
  std::vector<int> commands;
  int displayMode = 0;
  int zoom = 100;
  bool showTabs = false;
  bool showMargins = false;
  // What the last Data View command asked for.
  int dataViewOptions = 0;
  std::string dataViewField;

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
  void DefChildProc(owl::Message& msg) override;

  int EditorCount() const override { return static_cast<int>(editors_.size()); }
  EditWin* EditorAt(int index) const override { return editors_[static_cast<size_t>(index)]; }
  int CurrentEditor() const override { return current_; }
  int GetZoom() const override { return zoom; }
  int ZoomBase() const override { return 100; }
  int DisplayMode() const override { return displayMode; }
  bool ShowTabMarks() const override { return showTabs; }
  bool ShowMargins() const override { return showMargins; }
  HFONT HostFont() const override { return font_.Handle(); }
  std::string GetSampleText(const ReportElement*, const std::string& name) override {
    return "Sample " + name;
  }
  int StoredRoom() override { return kUnlimitedRoom; }
  void ScrollIntoView(int, int) override {}
  void DataViewCommand(int options, const char* fieldName) override {
    dataViewOptions = options;
    dataViewField = fieldName ? fieldName : "(none)";
  }
  HMENU ReportMenu() const override { return menu_; }
  int RunElementDialog(ReportElement&, ElementDef&, FilterDef&) override { return 0; }
  int RunRegionDialog(int) override { return 0; }

 private:
  // The report editor's own element commands.
  void CmElement(owl::Message& msg);

  std::unique_ptr<Report> report_;
  std::vector<EditWin*> editors_;
  int current_ = -1;
  AppFont font_;
  HMENU menu_;
};

EditHost& Host();
