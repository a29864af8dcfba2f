// ScrollForm: the list window. It shows the records of its database view as
// the rows of a ScrollWindow grid (child 2000) that it feeds itself through
// its ListSource base, with optional headings, a search bar, a tool strip
// with the sort-key box, and Ok/Cancel or Add/Edit/Delete buttons along the
// bottom. Deletes go through referential integrity.
//
// View states (OpenView, CheckViewReady, CloseView):
//   none --OpenView--> sorting (processMode 1, timer 1901 every 500 ms,
//   caption " - Sorting", record commands refused) --CheckViewReady-->
//   ready (first rows read) --CloseView--> none.
//
// The view's current record is whatever the grid fetched last; at every
// SWN_FETCHEND the list reads the view back at the grid's selected record,
// so that linked windows and later operations see the selected record.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "controls/scrollwindow/ListSource.h"
#include "forms/datawindow/DataWindow.h"
#include "designs/ListDesign.h"
#include "forms/lists/ListMenus.h"
#include "forms/records/RefIntegrity.h"
#include "resources/ResourceIds.h"

class ControlPad;
class Form;
class Field;
class FontSpec;
namespace owl {
class ComboBox;
}

constexpr UINT kTimerListViewReady = 1901;
constexpr int kGridId = 2000;
constexpr int kSortBoxId = 2001;
constexpr int kSearchEditId = 2002;
constexpr int kSearchFieldsId = 2003;
constexpr int kListAddId = 2005;
constexpr int kListEditId = 2006;
constexpr int kListDeleteId = 2007;
constexpr int kListPadId = 2030;
// The list's Edit Record command; the other record commands are shared.
constexpr int kCmEditRecord = CM_EDIT_RECORD;

// Modes of RefreshRows.
constexpr int kRefreshFromTop = 0;
constexpr int kRefreshFromRowBefore = 1;
constexpr int kRefreshSelect = 2;
constexpr int kRefreshFirst = 3;

class ScrollForm : public DataWindow, public ListSource, public RefIntegrityHost {
 public:
  // A new list: its set-up asks for its attributes, view and columns, and
  // it starts in design mode.
  ScrollForm(owl::Window* parent, Database* database, const CreateInfo& info);
  // A list read from a stored design.
  ScrollForm(owl::Window* parent, Database* database, const CreateInfo& info,
             std::unique_ptr<ListDesign> design);
  ~ScrollForm() override;

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
  const char* GetClassName() const override { return "ScrollForm"; }
  void GetWindowClass(WNDCLASSA& wc) override;
  void SetupWindow() override;
  void Paint(HDC, bool, PAINTSTRUCT&) override {}
  void DefWndProc(owl::Message& msg) override;
  void DefCommandProc(owl::Message& msg) override;
  void DefChildProc(owl::Message& msg) override;
  int GetPreferredRect(RECT& rect) override;

  const DesignBody* CurrentDesign() override;
  int32_t GetCurrentPosition() const override;
  int DoRecordCommand(int command, int flag) override;
  void UpdateCaption() override;
  void OnDbChange(LPARAM lParam) override;
  int AddFilterRules(const FilterDef& rules, DatabaseView* parentView, bool reread, bool replace,
                     int oldGroup) override;
  int RemoveFilterRules(int group, bool reread) override;
  void LinkChanged() override;
  void Filter() override;
  void SetDesignMode(bool on) override;

  // On the desktop (ScrollFormMenus.cpp): the "&List" popup of the frame's
  // menu bar while the host is the active child, the accelerators and help
  // context of the active list, its context menus and the design commands.
  void MDIActivate(bool activating, HWND activated, HWND deactivated) override;
  void SetActiveContext(bool active) override;
  int InitMenuPopup(HMENU menu, int index, int marker) override;
  virtual void LoadPopupMenus();
  virtual void MergeMenu(bool active);
  // `point` in screen coordinates.
  virtual void ShowPopupMenu(POINT point);
  virtual void SetFonts(const FontSpec& title, const FontSpec& data);
  virtual void CmFonts();
  // The List Attributes and List Column Fields dialogs; on OK the list is
  // laid out anew.
  virtual void CmListAttributes();
  virtual void CmListColumns();
  // The List Attributes, Data View and List Column Fields dialogs of a new
  // list: false when the first two were not both ended with OK.
  virtual bool SetupNewList();
  virtual void CmDataView();
  // The view, columns and children anew after the data view changed.
  virtual void ReloadView();
  virtual void CmColors();
  // Command 345: the Edit Link dialog on the link that restricts the list.
  virtual void CmLinkToParent();
  // The rows after the view's filter or selection changed.
  void SelectionChanged(int group) override;
  ListMenuState MenuState() const;
  HMENU DesignPopup() const { return designPopup_; }
  HMENU RunPopup() const { return runPopup_; }

  // ListSource.
  int FormatRow(ScrollRow* row) override;
  int AddTypeAheadChar(int reset, int character) override;
  // The type-ahead text starts with the key values the view's equality
  // rules fix, so a linked list searches below its parent's key.
  void ClearTypeAhead() override;

  virtual void OpenView();
  virtual void CloseView();
  virtual int CheckViewReady(bool startTimer);
  virtual int RefreshRows(int32_t key, int mode);
  virtual void LoadColumns();
  virtual void ComputeTabStops();
  virtual void ConfigureGrid();
  virtual void SetSortKey(int32_t key, int index, bool refresh, bool show);
  virtual int DeleteRecord();
  virtual int AddRecord();
  virtual int EditRecord();
  virtual void CreateEditForm();
  virtual void ShowEditForm(const char* captionPrefix);
  virtual int CancelEditForm();
  virtual int ConfirmDelete(int32_t key);
  virtual void ShowSearchFields();
  // A search or lookup window closes: with ok it hands its selection to
  // the form that owns it (ReturnSelection), else a lookup window tells the
  // form that nothing was chosen; then it hides.
  virtual void ClosePopup(bool ok);
  virtual void ReturnSelection();
  virtual void EnableButtons();
  virtual void UpdateToolbar(bool rebuild);

  HWND Grid() const { return window_; }
  HWND SearchEdit() const { return searchEdit_; }
  owl::ComboBox* SortBox() const { return sortBox_; }
  ControlPad* Toolbar() const { return toolbar_; }
  const std::vector<Field*>& Columns() const { return columns_; }
  const ListOptions& List() const { return design_->list; }
  Form* EditForm() const { return editForm_; }
  const AppFont& DataFont() const { return *dataFont_; }
  const AppFont& TitleFont() const { return *titleFont_; }
  TvMDIChild* EditFormHost() const { return editHost_; }
  // The record the view was last moved back onto after a fetch, -1 none.
  int32_t RepositionKey() const { return repositionKey_; }

 private:
  ScrollForm(owl::Window* parent, Database* database, const CreateInfo& info,
             std::unique_ptr<ListDesign> design, bool newList);
  void MeasureLayout();
  void CreateChildren();
  void DestroyChildren();
  void DestroyEditForm();
  void CreateSearchBar();
  void CreateGrid();
  void CreateButtons();
  HWND CreateButton(const char* text, int id);
  void CreateSortBox();
  void Layout(int width, int height);
  void SortBoxChanged();
  void GridNotify(int code);
  void OkPressed();
  // Selects the record again when it is still among the loaded rows.
  void Reselect(int32_t key);
  // Whether the edit form can add, after the filter or the link changed.
  void UpdateEditFormAdd();
  bool OwnSortOrder() const;
  int SortBoxOffset() const;

  void WMSize(owl::Message& msg);
  void WMTimer(owl::Message& msg);
  void WMKeyDown(owl::Message& msg);
  void WMSetFocus(owl::Message& msg);
  void PadNotify(owl::Message& msg);
  void WMRButtonDown(owl::Message& msg);
  void WMParentNotify(owl::Message& msg);
  void EditFormDone(owl::Message& msg);
  ListMenuRole MenuRole() const;
  // Whether the list takes a design command: 0 when it is not one.
  bool DesignCommand(int command);

  // RefIntegrityHost: questions and notices of a delete's dependents.
  int Ask(int message, const std::string& table) override;
  void Tell(int message, const std::string& text) override;
  void TableChanged(const std::string& table) override;

  std::unique_ptr<ListDesign> design_;
  std::vector<Field*> columns_;
  std::vector<bool> descriptionColumns_;
  std::unique_ptr<AppFont> listFont_;
  std::unique_ptr<AppFont> smallFont_;
  int charWidth_ = 0;
  int lineHeight_ = 0;
  int buttonWidth_ = 0;
  int buttonHeight_ = 0;
  int labelWidth_ = 0;
  int searchEditX_ = 0;
  HWND searchLabel_ = nullptr;
  HWND searchEdit_ = nullptr;
  HWND searchFields_ = nullptr;
  std::vector<HWND> buttons_;
  ControlPad* toolbar_ = nullptr;
  owl::ComboBox* sortBox_ = nullptr;
  int32_t repositionKey_ = kNoKey;
  std::unique_ptr<RefIntegrity> refIntegrity_;
  // The edit form's popup host (a child window object of the list) and its
  // client.
  TvMDIChild* editHost_ = nullptr;
  Form* editForm_ = nullptr;
  // Whether the edit form can take a new record.
  bool canAdd_ = false;
  int16_t designVersion_;
  // The view's index before SetSortKey, which a lookup window goes back to.
  int indexBeforeSort_ = 0;
  // The list's popups in the shared menu, and the one in the frame's bar.
  HMENU designPopup_ = nullptr;
  HMENU runPopup_ = nullptr;
  HMENU barPopup_ = nullptr;
};
