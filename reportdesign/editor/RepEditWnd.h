// RepEditWnd: the window in which one report is designed, the hosted window
// of a TvMDIChild. Above it the host carries the editor's tool strip
// (control 2001: the view buttons and the magnification field). The editor
// shows its report in one of three views: the edit view (every element as
// a pane, stacked in element order, each with a drag handle on its left by
// which it is moved in the order), the page view (the page at scale with
// its region frames and every element where the report prints it) and the
// preview (the report run into a display window in the host). It owns its
// report, and stores it in _REPORTS through the report manager or in a
// report template file. Each element is shown and edited by an element
// text editor (EditWin), whose host this window is.
//
// Children are told apart by their window: an element editor's control id
// is 1000 + its element's id, which may equal the ruler's id or any other.
//
// Views (SetView):
//   0 edit  <--567/569-->  1 page  (not for label and envelope reports)
//   0 or 1  --570-->  2 preview  --567/569-->  back to that view
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "reportdesign/dialogs/ReportItemEditor.h"
#include "reportdesign/editor/RepEditOptions.h"
#include "reportdesign/texteditor/EditWinHost.h"
#include "reports/model/ReportManager.h"
#include "reports/output/PrinterCanvas.h"
#include "reports/windows/ReportWindow.h"
#include "services/windows/DesktopObjectWindow.h"

class ControlPad;
class EditWin;
class FieldList;
class Ruler;
class IniFile;
class Report;
class ReportOutput;
class TvMDIChild;

constexpr int kEditorStripId = 2001;
constexpr int kEditorZoomField = 2300;
constexpr int kEditorHelpContext = 24;

class RepEditWnd : public DesktopObjectWindow,
                   public ReportSaver,
                   public ReportPreviewOwner,
                   public ReportItemEditor,
                   public EditWinHost {
 public:
  // On `report`, or with none on a new report of `kind` whose id starts as
  // `name`. `manager` stores the report and chooses others; `printer` prints.
  RepEditWnd(TvMDIChild* host, const char* name, std::unique_ptr<Report> report, int kind,
             ReportManager* manager, ReportOutput* printer, IniFile* ini);
  ~RepEditWnd() override;

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
  const char* GetClassName() const override { return "RepEditWnd"; }
  void GetWindowClass(WNDCLASSA& wc) override;
  void SetupWindow() override;
  bool CanClose() override;
  void Paint(HDC dc, bool erase, PAINTSTRUCT& ps) override;
  void DefWndProc(owl::Message& msg) override;
  void DefCommandProc(owl::Message& msg) override;
  void DefChildProc(owl::Message& msg) override;
  void ActivationResponse(int activeState, bool iconic) override;

  int SizeToHost(int cx, int cy, int sizeType) override;
  int InitMenuPopup(HMENU menu, int index, int marker) override;
  void MDIActivate(bool activating, HWND activated, HWND deactivated) override;
  int GetPreferredRect(RECT& rect) override;

  // The report manager's calls while it saves.
  void SeekReportRecord(BtrieveTable& reports, Report& report) override;
  int StoreReport(BtrieveTable& reports, Report& report, std::vector<uint8_t>& stream) override;
  void MarkSaved(Report& report) override;

  owl::Window* EditorWindow() override { return this; }
  void ForgetPreview() override { preview_ = nullptr; }

  void UpdateCaption();
  // 567, 569, 570 choose a view; 0 lays the shown one out again.
  void SetView(int command);
  int GetZoom() const override;
  void SetZoom(int percent);
  int UnitsToPixels(int units) const;
  int PixelsToUnits(int pixels) const;
  // Flag 1: the preview runs the report again when it is shown next.
  void LayoutPage(int invalidatePreview) override;
  void ArrangeEditors(int fromId);
  // null: no current element.
  void SelectElement(EditWin* editor, bool force);
  void ShowPopupMenu(POINT client);

  // Element and region list operations, shared with the element and
  // region dialogs: the editor index of the new element or -1; 0 or a
  // refusal; the region's index or -1; kRegionDeleted, kRegionInUse or
  // kRegionNotDeleted. The three ids come from the report's one counter.
  Report& EditedReport() override { return *report_; }
  int InsertElement(int index, const ElementDef& def) override;
  int DeleteElement(int index) override;
  int InsertRegion(int index, const ReportRegion& def) override;
  int DeleteRegion(int index) override;
  int NewElementId() override;
  int NewRegionId() override;
  int NewItemId();

  // 1 when stored.
  int SaveReport();
  // Writes header and body to the file (a Windows path); with an empty
  // path the Save File As dialog asks. 1 when written whole.
  int SaveReportToFile(const std::string& path);

  Report* GetReport() const { return report_.get(); }
  int View() const { return view_; }
  bool Previewing() const { return previewing_ != 0; }
  int Current() const { return current_; }
  const std::vector<EditWin*>& Editors() const { return editors_; }

  // What the element editors ask of their host.
  int EditorCount() const override { return static_cast<int>(editors_.size()); }
  EditWin* EditorAt(int index) const override;
  int CurrentEditor() const override { return current_; }
  int ZoomBase() const override { return zoomBase_; }
  int DisplayMode() const override { return options_.displayMode; }
  bool ShowTabMarks() const override { return options_.showTabs != 0; }
  bool ShowMargins() const override { return options_.showMargins != 0; }
  HFONT HostFont() const override { return hostFont_; }
  std::string GetSampleText(const ReportElement* element, const std::string& fieldName) override;
  // What the report's stream may still grow by within what _REPORTS holds.
  int StoredRoom() override;
  // Scrolls so that the point (client coordinates) is visible.
  void ScrollIntoView(int x, int y) override;
  void DataViewCommand(int options, const char* fieldName) override;
  HMENU ReportMenu() const override { return menu_; }
  int RunElementDialog(ReportElement& element, ElementDef& def, FilterDef& filter) override;
  int RunRegionDialog(int regionIndex) override;
  ControlPad* Strip() const { return strip_; }
  Ruler* GetRuler() const { return ruler_; }
  FMReportWindow* Preview() const { return preview_; }
  const RepEditOptions& Options() const { return options_; }
  int OriginX() const { return originX_; }
  int OriginY() const { return originY_; }
  // The drag handle beside the pane in the edit view (client coordinates).
  RECT HandleRect(int index) const;
  // The pane's font and mapping: units per inch, pixels per inch.
  int UnitsPerInch() const { return unitsPerInch_; }
  int DpiX() const { return dpiX_; }
  int DpiY() const { return dpiY_; }
  TvMDIChild* Host() const { return host_; }

 private:
  void WMSize(owl::Message& msg);
  void WMDestroy(owl::Message& msg);
  void WMSetFocus(owl::Message& msg);
  void WMHScroll(owl::Message& msg);
  void WMLButtonDown(owl::Message& msg);
  void WMMouseMove(owl::Message& msg);
  void WMLButtonUp(owl::Message& msg);
  void CmLayout(owl::Message& msg);
  void CmDataView(owl::Message& msg);
  void CmStartupDialog(owl::Message& msg);
  void CmPrint(owl::Message& msg);
  void CmInsertElement(owl::Message& msg);
  void CmDeleteElement(owl::Message& msg);
  void CmInsertField(owl::Message& msg);
  void CmFonts(owl::Message& msg);
  void CmElements(owl::Message& msg);
  void CmRegions(owl::Message& msg);
  void CmOptions(owl::Message& msg);
  void RulerNotify(int code);
  // The tab-stop list the ruler edits for the element: its own or the
  // report's common one.
  std::vector<TabStop>* TabsOf(ReportElement* element);

  void EnsureReport(const char* name, int kind);
  void BuildToolStrip(bool full);
  bool SetupNewReport();
  // Whether the Layout dialog was confirmed (`fontsChanged` out).
  bool RunLayoutDialog(bool* fontsChanged);
  // Whether the Data View dialog was confirmed; `options` 0 means 0x1020,
  // with 0x200 the named field goes into the current element.
  bool EditDataView(int options, const char* fieldName);
  void PrepareView();
  bool ShowPreview(int view);
  void CreateElementEditors();
  int CreateElementEditor(int index);
  void BindElements();
  void BuildSampleFields();
  void UpdateScrollRange(int cx, int cy);
  void RepaintEditors();
  void SetMapping(HDC dc, int zoom) const;
  bool LabelOrEnvelope() const;
  int IndexOf(HWND child) const;
  // The editor whose drag handle holds the point, or -1.
  int HandleAt(POINT client) const;
  void DrawDropLine(const POINT* point);
  void InvertLine(int y);
  void RepaintBar(int y);
  void ReorderTo(int from, int to);
  void EndDrag();
  void WriteScale();
  int HostInnerWidth() const;
  std::string ReportTitle() const;
  HMENU Popup(const char* name) const;

  TvMDIChild* host_;
  ControlPad* strip_;
  Ruler* ruler_;
  std::unique_ptr<Report> report_;
  ReportManager* manager_;
  ReportOutput* printer_;
  IniFile* ini_;
  FMReportWindow* preview_ = nullptr;
  int previewing_ = 0;
  RepEditOptions options_;
  int zoomBase_ = 100;
  int zoom_ = 100;
  std::vector<EditWin*> editors_;
  int view_ = kEditView;
  int unitsPerInch_ = 1000;
  int dpiX_ = 96;
  int dpiY_ = 96;
  int current_ = -1;
  int newKind_;
  int busy_ = 1;
  int fieldChoice_ = -1;
  // Sample values for display mode 3; dropped when the data view changes.
  std::unique_ptr<FieldList> sampleFields_;
  int editTop_ = 0;
  int originX_ = 10;
  int originY_ = 0;
  int dragLineY_ = -1;
  int dragFrom_ = -1;
  int dropIndex_ = -1;
  int dropBarY_ = -1;
  HWND focusAtDeactivation_ = nullptr;
  HMENU menu_ = nullptr;
  HMENU savedFrameView_ = nullptr;
  // "MS Sans Serif", 4 points: the element editors' tab marks.
  HFONT hostFont_ = nullptr;
  // Measures the elements for layouts: a screen-compatible DC at 100 %.
  HDC measureDC_ = nullptr;
  PrinterCanvas measure_;
};
