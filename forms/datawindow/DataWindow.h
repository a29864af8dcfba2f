// DataWindow: the base of the windows that show records of a database view
// (forms, and lists to come). It holds the creation options and the stored
// definition block, the database and the view, the window's controls in tab
// order, its fonts and brushes, and what every data window does the same
// way: the one mapping of record statuses to status-bar texts, the record
// and design questions before it closes, the recent forms when it goes,
// saving its design to the forms table or a template file, the Filter
// command, and the links to the child windows its record restricts.
//
// A top-level window (option 1) lives inside a TvMDIChild host on the
// desktop; only such windows show status-bar texts.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "designs/CreateInfo.h"
#include "designs/FormDef.h"
#include "forms/links/FormLink.h"
#include "forms/datawindow/MenuItemState.h"
#include "services/windows/DesktopObjectWindow.h"

class AppFont;
class AttachedReport;
class DataView;
class Database;
class DatabaseView;
class DesignBody;
class FormControl;
class KeyedTable;
struct CompiledRule;
struct FormsEntry;

class DataWindow : public DesktopObjectWindow, public LinkedWindow {
 public:
  // `kind` (1 form, 2 list) is the desktop kind of a top-level window.
  DataWindow(owl::Window* parent, Database* database, const CreateInfo& info, int kind);
  ~DataWindow() override;

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }

  const FormDef& Def() const { return def_; }
  FormDef& Def() { return def_; }
  Database* GetDatabase() const { return database_; }
  DatabaseView* View() const { return view_; }
  TvMDIChild* Host() const { return host_; }
  const std::vector<FormControl*>& Controls() const { return controls_; }
  bool DesignMode() const { return designMode_; }
  bool NewDesign() const { return newDesign_; }
  bool DesignChanged() const { return designChanged_; }
  bool RecordChanged() const { return recordChanged_; }
  int ProcessMode() const { return processMode_; }
  int FilterGroup() const { return filterGroup_; }

  virtual FormControl* FindControlByHandle(HWND window) const;
  virtual FormControl* FindControlById(int id) const;
  // The design as it stands now, ready to be written; null when the window
  // has none to store.
  virtual const DesignBody* CurrentDesign() = 0;
  // The _FORMS entry and the design's bytes: -1 nothing written, 1 a design
  // never stored (to be inserted), 2 one already stored (to be updated).
  virtual int WriteDesign(FormsEntry& entry, std::vector<uint8_t>& bytes);
  virtual void SaveToFile();
  virtual void ClearChanged();
  // The table's key buffer takes the design's id (8 bytes, zero-filled).
  virtual void CopyIdTo(KeyedTable& forms) const;
  // The normal (restored) place and size of the window the user moves into
  // def.placement, in pixels: the window's own when `own`, else its host's
  // (its own without one); x and y stay 0 when `atOrigin`.
  void StoreWindowPlacement(bool own, bool atOrigin);
  virtual int32_t GetCurrentPosition() const;
  virtual void Filter();
  virtual void SetDesignMode(bool on);
  virtual void ShowStatus(int textId);
  void UpdateCaption() override {}
  void SetOptions(uint16_t bits, bool on);
  uint16_t TestOptions(uint16_t bits) const { return def_.options & bits; }
  // 1 when the record may be left: unchanged, or saved or abandoned as the
  // user chose.
  virtual int QuerySaveRecord();
  virtual int DoRecordCommand(int command, int flag) = 0;
  // Shows the status of a record operation (`operation` the record-manager
  // operation, or -1); always 0.
  virtual int ReportStatus(int status, int operation);
  virtual void CreateBrushes(bool force);
  // Prints the current record through the attached report (command 321).
  virtual void PrintRecord(int textId);
  // The attached report's commands: 324 attach, 327 design it.
  virtual void AttachReport(int command);
  // Command 322: a new page of the attached report while it is open.
  virtual void NewPage();
  // Command 323: ends the attached report's output and lets it go.
  virtual void CloseReport();
  // The report printing this window's records (null between prints unless
  // it is kept open).
  AttachedReport& Attached() const { return *attached_; }
  // Rule groups of the view's filter; -1 when none was installed. With a
  // parent view the rules are a link's: their values are its fields.
  int AddFilterRules(const FilterDef& rules, DatabaseView* parentView, bool reread, bool replace,
                     int oldGroup) override;
  int RemoveFilterRules(int group, bool reread) override;
  void SelectionChanged(int group) override;
  bool InDesignMode() const override { return designMode_; }
  void SetLinkParent(LinkedWindow* parent) override;
  DataWindow* LinkParent() const { return linkParent_; }
  // Whether the window's host is the frame's active MDI child.
  bool HostIsActiveChild() const;

  // The links to the child windows this window's record restricts.
  const std::vector<FormLink>& Links() const { return links_.Entries(); }
  static DataWindow* ChildOf(const FormLink& link) { return dynamic_cast<DataWindow*>(link.child); }
  // Links the child (or gives its link new rules) and puts it in force:
  // the child's group.
  virtual int AddLink(DataWindow* child, const FilterDef& filter);
  virtual void RemoveLink(int index, bool reread, bool remove);
  virtual void RemoveLinkTo(DataWindow* child, bool reread, bool remove);
  // For one child, or for all (null).
  virtual void OpenLinks(DataWindow* child);
  virtual void CloseLinks(DataWindow* child);
  // The children whose links are in force re-read.
  virtual void RefreshLinks();
  // The group that the link parent's link holds in this window's view, -1
  // when there is none in force.
  virtual int GetLinkHandle() const;
  // New rules for the child's link; an embedded list's link is part of
  // the design.
  virtual void SetLinkFilter(DataWindow* child, const FilterDef& filter);
  // The link rules of the child, or null when it is not linked here.
  virtual const FilterDef* GetLinkFilter(const DataWindow* child) const;
  virtual void CopyFieldValues(int group);
  virtual int FindFilterRule(const char* fieldId, CompiledRule* out, int group) const;
  virtual int GetKeyText(char* buffer, int size, int group) const;
  // A change notice of another window or running copy.
  virtual void OnDbChange(LPARAM) {}
  // The context menu at a point of the window (a right click, Alt+M).
  virtual void ShowPopupMenu(POINT) {}
  // The diagnostics of the design and its view (command 391 with level 0,
  // and at the FormDiagLevel setting once the view is ready): the worst
  // level found, kept as the last result.
  virtual int RunDiagnostics(int level);
  int DiagnosticsResult() const { return diagnosticsResult_; }

  bool CanClose() override;
  void DefCommandProc(owl::Message& msg) override;
  void DefWndProc(owl::Message& msg) override;

 protected:
  // The frame window that holds the desktop.
  HWND FrameHandle() const;
  DataView* GetDataView() const { return dataView_.get(); }
  void SetDataView(std::unique_ptr<DataView> view);
  // Answers of the colour messages for the form's controls.
  HBRUSH FormBrush() const { return formBrush_; }
  HBRUSH DataBrush() const { return dataBrush_; }
  HBRUSH DataNearBrush() const { return dataNearBrush_; }

  FormDef def_;
  std::unique_ptr<DataView> dataView_;
  bool embedded_ = false;
  TvMDIChild* host_ = nullptr;
  DataWindow* owner_ = nullptr;
  TvMDIChild* desktopHost_ = nullptr;
  bool designMode_ = false;
  bool newDesign_ = false;
  bool designChanged_ = false;
  // In tab order; the window's children, so the window deletes them.
  std::vector<FormControl*> controls_;
  int nextControlId_ = 6000;
  Database* database_;
  DatabaseView* view_ = nullptr;
  // Set when the window opened the view itself.
  std::unique_ptr<DatabaseView> ownView_;
  std::unique_ptr<AppFont> titleFont_;
  std::unique_ptr<AppFont> dataFont_;
  HBRUSH formBrush_ = nullptr;
  HBRUSH dataBrush_ = nullptr;
  HBRUSH dataNearBrush_ = nullptr;
  bool recordChanged_ = false;
  bool newRecord_ = false;
  bool suspendTracking_ = false;
  int filterGroup_ = -1;
  int processMode_ = 0;
  int diagnosticsResult_ = 0;
  FormControl* focusControl_ = nullptr;
  DataWindow* linkParent_ = nullptr;
  FormLinks links_{*this};
  std::unique_ptr<AttachedReport> attached_;

  // A stored top-level design joins the recent forms when its window goes,
  // however it goes; its links go with it.
  void WMDestroy(owl::Message& msg);
  // Unlinks the window from its children (a desktop child re-reads when
  // `reread`) and from its link parent: their rules point into the views.
  void DropLinks(bool reread);
  // Takes every link the window is an end of out of force (its parent's to
  // it and its own), as for design mode or a new view, and back in.
  void SuspendLinks();
  void ResumeLinks();
  // The rules as a new group of the view's filter (replacing `oldGroup`),
  // their values from the parent view's fields when one is given: the
  // group, or -1. REQUIRES: a view.
  int AddRuleGroup(const FilterDef& rules, DatabaseView* parentView, bool replace, int oldGroup);
  // The context menu at the click.
  void WMRButtonDown(owl::Message& msg);

 private:
  void Init(const CreateInfo& info);
  void RememberRecent();
  bool remembered_ = false;
  void ReleaseSharedMenu();
  bool sharesMenu_ = false;
};

// The data windows' shared menu while one exists, else null.
HMENU SharedDataMenu();

// Enables, greys, checks and unchecks the items by command.
void ApplyMenuItems(HMENU menu, const std::vector<MenuItemState>& items);
