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
#include <string>
#include <vector>

#include "forms/controls/ControlHost.h"
#include "forms/datawindow/DataWindow.h"
#include "forms/datawindow/FormDesigner.h"
#include "forms/datawindow/FormMenuState.h"

class ControlPad;
class DxTemplate;
class FormExchange;
class FormDesign;
class Filter;
class FormRecords;
class FormLookups;
class ScrollForm;
class ListDesign;
struct ControlDesign;
struct RecordControl;

// Posted by code that changed the form's current record from outside.
constexpr UINT kMsgShowRecord = WM_USER + 1200;
// Sent to the list that owns an edit form when its edit ends: wParam 1 when
// a record was stored, lParam 1 when it was a new one.
constexpr UINT kMsgEditFormDone = WM_USER + 1201;
constexpr UINT kTimerViewReady = 1902;
constexpr int kToolbarId = 2030;

class Form : public DataWindow, public ControlHost {
 public:
  // A new form: its set-up asks for its attributes and view, then it is
  // laid out in design mode.
  Form(owl::Window* parent, Database* database, const CreateInfo& info);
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
  int GetValidValues(const std::string& fieldName, std::vector<ValidValue>& values) override;
  std::string GetViewFieldNames() override;
  int ResolveFieldDef(const std::string& name, FieldDef& def) override;
  // The controls show fields of the form's own, which ResolveFieldDef finds,
  // rather than the dictionary's fields of its root table.
  virtual bool KeepsOwnFields() const { return false; }

  const DesignBody* CurrentDesign() override;
  int DoRecordCommand(int command, int flag) override;
  void UpdateCaption() override;
  void SetDesignMode(bool on) override;
  int AddFilterRules(const FilterDef& rules, DatabaseView* parentView, bool reread, bool replace,
                     int oldGroup) override;

  // The control factory: kinds without a control here make none (null).
  // An id of 0 takes the next free one.
  virtual FormControl* CreateControl(const ControlDesign& design, bool createWindow, int id);
  virtual void CreateControls();
  virtual void SetControlFont(FormControl& control);
  virtual void FieldsToControls();
  virtual void SetInitialFocus();
  virtual void InitFonts(bool newDesign);
  // The Form Attributes and Data View dialogs of a new form: false when
  // they were not ended with OK.
  virtual bool SetupNewForm();
  // The Data View dialog on a copy of the form's view: on OK the copy is the
  // form's view and the definition's, the design changed and the view read
  // again; true then.
  virtual bool EditDataView();
  // The Form Attributes dialog on the form's definition, view and exchange
  // template: true on OK, the options then in force on the window (strip,
  // caption, search window, permissions). `viewChanged` tells whether its
  // Data button gave the form another view (in force whatever the answer).
  bool EditAttributes(bool& viewChanged);
  // Both fonts into the definition, rebuilt and given to every control,
  // which places itself again in the new units.
  virtual void SetFonts(const FontSpec& title, const FontSpec& data);
  // The colours of the definition in force: brushes, text colours and the
  // fonts' own-colour flags, the form and its controls repainted.
  virtual void ApplyColors();
  virtual void MeasureBaseUnits();
  virtual void OpenView();
  virtual bool IsViewReady() const;
  virtual void CheckViewReady(bool start);
  virtual void UpdateScrollRange(int width, int height);
  // Scrolls the form by whole units until the control and its title show.
  virtual void ScrollIntoView(FormControl& control);
  // The normal place and size of the window the user moves (the form's own
  // as a popup, else its host's) into the design, in pixels; an owned
  // popup keeps x and y at 0.
  virtual void StorePlacement();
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

  // The record cycle (FormRecords.cpp): moving, new records, storing,
  // cancelling, deleting, locking, validation, filter groups, the view and
  // the change notices of other windows and running copies.
  int MoveRecord(int operation);
  int NewRecord();
  int UpdateRecord(int flag);
  int CancelRecord();
  int DeleteRecord(int flag);
  int LockCurrentRecord() override;
  void UnlockCurrentRecord();
  // Before another record is shown: the lock of an unchanged record goes.
  void LeaveRecord();
  void NotifyRecordChange(int kind, int32_t position);
  void SetKeyFieldsEditable(bool newRecord);
  void FocusFirstKeyControl();
  int ValidateControl(FormControl* control, FormControl* next);
  int ValidateAllControls();
  int GoToRecord(int32_t position);
  int32_t GetCurrentPosition() const override { return position_; }
  bool CanAddRecords();
  // canAdd again, after the link that fills fields of a new record changed.
  void RefreshCanAdd() { canAdd_ = CanAddRecords(); }
  virtual void CloseView();
  virtual void ReloadView();
  int CopyFilterRules(::Filter* filter, bool reread, int group, bool replace, int oldGroup);
  int RemoveFilterRules(int group, bool reread) override;
  void SelectionChanged(int group) override;
  void OnDbChange(LPARAM block) override;
  // Record events (0 read ... 9 controls stored): a derived form answers 0
  // to veto 1, 2 or 3.
  virtual int OnRecordEvent(int event);
  // Before (stage 0, 0 rejects the value) and after a changed control's
  // value is accepted.
  virtual int OnFieldExit(int stage, FormControl* control, FormControl* next);
  // The form's push buttons and the strip's buttons from the record state
  // (flags of FormToolStrip.h); the strip gains or loses New Page and
  // Close Report with the attached report.
  virtual void UpdateToolbar(int flags = 0);
  // Rebuilds the strip for run or design mode.
  virtual void FillToolbar(bool design);
  // A button of the strip was clicked.
  virtual void DoToolbarCommand(int command);
  // The Filter button shows whether a filter is in force.
  void Filter() override;
  bool IsNewRecord() const { return newRecord_; }
  bool RecordLocked() const;
  bool CanAdd() const { return canAdd_; }
  int NewRecordMode() const { return newRecordMode_; }
  void SetNewRecordMode(int mode) { newRecordMode_ = mode; }
  bool SearchStale() const { return searchStale_; }
  // Lookup windows, the lookup command (Ctrl+Up) and the search window
  // (Ctrl+S).
  FormLookups* Lookups() const { return lookups_.get(); }
  // On the desktop (FormMenus.cpp): the "&Form" popup in the frame's menu
  // bar while the host is the active child, the accelerators, help context
  // and "DESIGN" indicator of the active form, its context menus, and F6
  // among the form and its embedded lists.
  void MDIActivate(bool activating, HWND activated, HWND deactivated) override;
  void SetActiveContext(bool active) override;
  void ShowStatusText(bool active, int textId) override;
  int InitMenuPopup(HMENU menu, int index, int marker) override;
  void ShowPopupMenu(POINT point) override;
  virtual void MergeMenu(bool on);
  virtual void EnableMenu(bool on);
  // `list` null for the next pane: 1 when a list has the keyboard after it.
  virtual int ActivateNextPane(ScrollForm* list);
  int ActivePane() const { return activePane_; }

  // Embedded lists (FormEmbedded.cpp): the lists of the design, each in its
  // scroll region and restricted by its link to the form's record.
  const std::vector<ScrollForm*>& EmbeddedLists() const { return embeddedLists_; }
  // The index of the list in the scroll region, -1 when it holds none.
  int FindEmbeddedList(const FormControl* region) const;
  // A list of the design in the region (options 48).
  virtual ScrollForm* LoadEmbeddedList(FormControl* region, Database* database, const ListDesign& design,
                                       int16_t version);
  // The list joins the form's lists at `position` (appended when negative
  // or beyond the end) with its link to the form at the same place, when
  // it has one.
  void InsertEmbeddedList(ScrollForm* list, int position, const FilterDef* link);

  // Design mode (FormDesignMode.cpp): the installed designer while the form
  // is designed, else null, and what it changes of the form.
  FormDesigner* Designer() const { return designer_.get(); }
  // Takes the control out of the list and destroys it, with its lookup
  // entry and, for a scroll region, its embedded list's link.
  void RemoveControl(size_t index);
  // Moves the control at `from` to `to` in the list (the tab order).
  void MoveControl(size_t from, size_t to);
  // A deleted control comes back (design mode's undo) with its id: made
  // and registered for its lookup with its stored lookup window, kept in
  // the stored design, and for a scroll region given its embedded list
  // (null: none) at `listPosition` of the lists with its link (null:
  // none); its windows are made where its descriptor puts them. Null when
  // the kind makes no control.
  FormControl* RestoreControl(ControlDesign design, int id, const ListDesign* list, int listPosition,
                              const FilterDef* link);
  void MarkDesignChanged() { designChanged_ = true; }
  // The form's design popup at the point (client coordinates).
  void ShowDesignPopup(POINT point) { ShowPopupMenu(point); }
  // Where controls are designed, in client pixels: the whole client area
  // unless the form keeps its controls to an area of its own.
  virtual RECT GetDesignArea();

 protected:
  // A strip the form made for itself instead of its own: the lookup button
  // there follows the focused control.
  void UseToolbar(ControlPad* strip);

 private:
  friend class FormLookups;

  void CreateToolbar();
  // The strip shown or hidden as the options say, by its host's layout
  // when it stands in the host.
  void ShowToolbar();
  // The live search window into the design, or none when the form has
  // none.
  void WriteSearchWindow();
  void PadNotify(owl::Message& msg);
  // The strip's Lookup button and the form's own follow the focused control.
  void UpdateLookupButtons(const FormControl* control);
  // The data exchange template dialog; import (refused while a filter is in
  // force) and export.
  void DataExchange(int command);
  void SetInitialMode();
  void WMTimer(owl::Message& msg);
  void WMSize(owl::Message& msg);
  void ShowRecord(owl::Message& msg);
  void TakeFocus(owl::Message& msg);
  void WMSetFocus(owl::Message& msg);
  void ControlColor(owl::Message& msg);
  // Places the control's window behind the one before it in tab order.
  void PlaceInZOrder(FormControl& control);
  // The control's inner and own windows, placed behind the one before it,
  // with its font and its title drawn.
  void MakeControlWindows(FormControl& control);
  void DrawTitleNow(FormControl& control);

  std::unique_ptr<FormDesign> design_;
  int baseUnitX_ = 0;
  int baseUnitY_ = 0;
  HPEN pen_ = nullptr;
  ControlPad* toolbar_ = nullptr;
  int32_t position_ = -1;
  std::unique_ptr<FormExchange> exchange_;

  friend class FormRecords;
  // A control's text changed: the first change of a record starts the
  // edit (and its lock), a refused one is undone.
  void RecordEdited(FormControl* control);
  // The window's copies of the cycle's state.
  void SyncRecordState();
  // The controls as the new-record and key-field rules see them.
  std::vector<RecordControl> RecordControls() const;
  void SetPosition(int32_t position);
  void ShowValidationMessage(const std::string& text);
  void RefocusControl(owl::Message& msg);
  std::unique_ptr<FormRecords> records_;
  bool canAdd_ = false;
  int newRecordMode_ = 0;
  bool searchStale_ = false;
  std::unique_ptr<FormLookups> lookups_;
  // FormMenus.cpp.
  FormMenuState MenuState() const;
  // The edit form of a list: owned by a list.
  bool IsListEditForm() const;
  // The design's lists, each into the next scroll region in tab order; a
  // list without a region left is dropped with its link.
  void ReadEmbeddedLists(int16_t version);
  // The lists as they stand and their links, into the design.
  void WriteEmbeddedLists();
  void CreateEmbeddedLists();
  std::vector<ScrollForm*> embeddedLists_;
  void ForgetFrameMenu();
  void WMDestroy(owl::Message& msg);
  int activePane_ = -1;
  // The designer has the mouse, keys and cursor in design mode.
  void DesignInput(owl::Message& msg);
  std::unique_ptr<FormDesigner> designer_;
  // The design's controls in its order, each with the control made of it
  // (null for kinds without one); controls made later have no entry.
  std::vector<FormControl*> storedControls_;
  HWND rememberedFocus_ = nullptr;
};
