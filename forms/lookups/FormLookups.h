// FormLookups: how a form helps the user find values and records. The
// lookup command (Ctrl+Up) brings up the focused control's lookup window (a
// list popup over the linked table, whose choice fills the control's field
// and the fields shown from that table) or, without one, the Lookup dialog,
// the Valid Values dialog or the calendar; the Search command (Ctrl+S)
// shows or hides the search window, a list popup over the form's own
// records whose choice the form then shows.
//
// The entries and the decisions live in LookupEntries, LookupCommand and
// SearchSync; this class makes and shows the windows. Lookup views and
// windows are made on first use; the search window is made at set-up, when
// the form's design asks for one, and lives hidden between uses.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "forms/lookups/LookupCommand.h"
#include "forms/lookups/LookupEntries.h"

class DatabaseView;
class Form;
class FormControl;
class FormDesign;
class ListDesign;
struct ControlDesign;
class ScrollForm;

class FormLookups : public LookupHost {
 public:
  explicit FormLookups(Form& form);
  ~FormLookups() override;

  // The design version of the form, which its lookup and search windows
  // are read with.
  void SetDesignVersion(int version) { designVersion_ = static_cast<int16_t>(version); }
  // A control read from a stored design registers; from version 200 its
  // stored lookup window (if any) is the one it shows.
  void RegisterStored(FormControl& control, const ControlDesign& stored);
  int AddLookup(FormControl& control);
  // A control deleted in design mode: its entry goes with its window.
  void RemoveLookup(const FormControl& control);
  bool HasLookup(const FormControl& control) const;
  // A copy of the design of the control's lookup window: the open window's
  // as it stands, else the stored one; null when the control has none.
  std::unique_ptr<ListDesign> WindowDesignOf(const FormControl& control) const;

  // The lookup command: 1 when a window, dialog or calendar came up.
  int ShowLookup(FormControl* control);
  // The Lookup buttons are enabled while the control has the focus.
  bool LookupOffered(const FormControl* control) const;
  // 1 when the control has an entry, whether or not a window could be shown.
  int ShowLookupWindow(FormControl& control);
  // The lookup window's choice (a position of its view, -1 none).
  void OnLookupSelected(ScrollForm* window, int32_t position);
  void CloseLookupWindows(bool empty);
  // After the form's view was rebuilt (a list's edit form whose list
  // reopened its view): the lookup views of the control, or of all.
  void ReopenLookups(FormControl* control);

  // The stored search window, or one made after the form's view when the
  // design asks for a search window but stores none.
  void CreateSearchWindow(const ListDesign* stored);
  void DestroySearchWindow();
  // The search window's view keeps the form's filter rules as one group of
  // its own, or (copy false) drops them.
  void SyncSearchFilter(bool copy);
  int SyncSearchWindow(int32_t position, bool deleted, bool force);
  void ToggleSearchWindow();
  // The search window's choice (a position of its view).
  void OnSearchSelected(ScrollForm* window, int32_t position);

  ScrollForm* SearchWindow() const { return searchWindow_; }
  ScrollForm* LookupWindowOf(const FormControl& control) const;

  // LookupHost.
  std::unique_ptr<DatabaseView> MakeLookupView(int member) override;
  void DestroyLookupWindow(ScrollForm* window) override;
  void ReloadLookupWindow(ScrollForm* window, DatabaseView* view) override;

 private:
  // What the lookup command finds for the control (null: none has the
  // focus).
  LookupState StateOf(const FormControl* control) const;
  int LookupMemberOf(const FormControl& control) const;
  DatabaseView* GetLookupView(FormControl& control, size_t index);
  ScrollForm* CreateLookupWindow(DatabaseView* view, FormControl& control);
  FormControl* ControlById(int id) const;
  void ShowPopup(ScrollForm& window);
  void ShowCodes(FormControl& control);
  void ShowValidValues(FormControl& control);
  void ShowCalendar(FormControl& control);
  // A value the user chose goes into the control as if typed.
  void TakeValue(FormControl& control, const char* text);
  static void FocusAndSelect(FormControl& control);
  // The search window's design follows the form's root table and order.
  void OrderSearchDesign(ListDesign& design) const;

  Form& form_;
  LookupEntries entries_;
  // The stored lookup windows, by control id, made into windows on first
  // use.
  std::vector<std::pair<int, const ListDesign*>> storedWindows_;
  int16_t designVersion_ = 0;
  ScrollForm* searchWindow_ = nullptr;
  int searchGroup_ = -1;
};
