// Form: the data-entry window. It shows one record of its database view at
// a time through controls laid out in dialog units of its data font, each
// bound to a view field, over a background in the form's colours, with its
// tool strip along the top. A stored form is built from its read design;
// the window keeps that design and gives it back, brought up to date, when
// it is saved.
//
// Set-up (SetupWindow): fonts, base units, caption, the control windows in
// tab order (frames last), run mode, then the view's readiness: while the
// view sorts, timer 1902 polls it every 500 ms and the caption says
// " - Sorting"; once it is ready the first record is read and shown.
#pragma once

#include <windows.h>

#include <memory>

#include "forms/ControlHost.h"
#include "forms/DataWindow.h"

class ControlPad;
class DxTemplate;
class FormExchange;
class FormDesign;
struct ControlDesign;

// Posted by code that changed the form's current record from outside.
constexpr UINT kMsgShowRecord = WM_USER + 1200;
constexpr UINT kTimerViewReady = 1902;
constexpr int kToolbarId = 2030;

class Form : public DataWindow, public ControlHost {
 public:
  // A stored design, read from its header's version.
  Form(owl::Window* parent, Database* database, const CreateInfo& info, std::unique_ptr<FormDesign> design);
  ~Form() override;

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
  const char* GetClassName() const override { return "Form"; }
  void GetWindowClass(WNDCLASSA& wc) override;
  void SetupWindow() override;
  void Paint(HDC dc, bool erase, PAINTSTRUCT& ps) override;
  void DefWndProc(owl::Message& msg) override;
  void DefCommandProc(owl::Message& msg) override;
  void DefChildProc(owl::Message& msg) override;
  int GetPreferredRect(RECT& rect) override;
  // The tool strip along the top of the host, the form below it.
  int SizeToHost(int width, int height, int sizeType) override;

  // ControlHost.
  LONG GetBaseUnits() override { return MAKELONG(baseUnitX_, baseUnitY_); }
  AppFont* GetDataFont() override { return dataFont_.get(); }
  AppFont* GetTitleFont() override { return titleFont_.get(); }
  bool IsDesignMode() override { return designMode_; }
  HDC GetScrolledDC() override;
  void SuspendChangeTracking(bool on) override { suspendTracking_ = on; }
  int SetFocusControl(FormControl* control) override;
  LONG GetScrollOrigin() override;

  const DesignBody* CurrentDesign() override;
  int DoRecordCommand(int command, int flag) override;
  void UpdateCaption() override;
  void SetDesignMode(bool on) override;
  int AddFilterRules(const FilterDef& rules, bool replace, int oldGroup) override;

  // The control factory: kinds without a control here make none (null).
  // An id of 0 takes the next free one.
  virtual FormControl* CreateControl(const ControlDesign& design, bool createWindow, int id);
  virtual void CreateControls();
  virtual void SetControlFont(FormControl& control);
  virtual void FieldsToControls();
  virtual void SetInitialFocus();
  virtual void InitFonts(bool newDesign);
  virtual void MeasureBaseUnits();
  virtual void OpenView();
  virtual bool IsViewReady() const;
  virtual void CheckViewReady(bool start);
  virtual void UpdateScrollRange(int width, int height);
  int GetScrollX() const;
  int GetScrollY() const;
  bool CanClose() override;

  // Data exchange. The template, made empty (and the exchange enabled in
  // the design) when the form has none.
  DxTemplate& ExchangeTemplate();
  // The template was edited: the design needs saving.
  void ExchangeChanged();
  void SetProcessMode(int mode);
  // A record of the running import comes to the form for the user to
  // correct and save or cancel.
  void TakeHandedRecord(bool isNew);
  // Reads and shows the record at a view position.
  void ShowRecordAt(int32_t position);
  FormExchange* Exchange() const { return exchange_.get(); }
  ControlPad* Toolbar() const { return toolbar_; }

 private:
  void CreateToolbar();
  // The data exchange template dialog; import (refused while a filter is in
  // force) and export.
  void DataExchange(int command);
  void SetInitialMode();
  void WMTimer(owl::Message& msg);
  void WMSize(owl::Message& msg);
  void ShowRecord(owl::Message& msg);
  void TakeFocus(owl::Message& msg);
  void ControlColor(owl::Message& msg);
  // Places the control's window behind the one before it in tab order.
  void PlaceInZOrder(FormControl& control);
  void DrawTitleNow(FormControl& control);

  std::unique_ptr<FormDesign> design_;
  int baseUnitX_ = 0;
  int baseUnitY_ = 0;
  HPEN pen_ = nullptr;
  ControlPad* toolbar_ = nullptr;
  int32_t position_ = -1;
  std::unique_ptr<FormExchange> exchange_;
};
