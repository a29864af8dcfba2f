// The creation record every creator of a data window fills, the option bits
// it carries into the window's FormDef, and what those bits decide before
// any window exists.
#pragma once

#include <cstdint>
#include <string>

class DatabaseView;
class DataWindow;
class TvMDIChild;

// Option bits.
constexpr uint16_t kOptTopLevel = 1;   // a desktop object of the frame
constexpr uint16_t kOptPopup = 2;      // a popup window instead of a child
constexpr uint16_t kOptModal = 4;      // the frame is disabled while it shows
constexpr uint16_t kOptNoToolbar = 8;  // the tool strip is hidden
constexpr uint16_t kOptOwned = 16;     // belongs to the data window `owner`
constexpr uint16_t kOptEmbedded = 32;  // a list inside a form's scroll region
constexpr uint16_t kOptNoScroller = 128;
constexpr uint16_t kOptDialogForm = 256;  // a form used as a dialog
constexpr uint16_t kOptSharedView = 512;  // shows `sharedView`, which it does not own

// The combinations creators use.
constexpr uint16_t kOptsSearchWindow = kOptOwned | kOptModal | kOptPopup;
constexpr uint16_t kOptsLookupWindow = kOptSharedView | kOptOwned | kOptModal | kOptPopup;
constexpr uint16_t kOptsListEditForm = kOptSharedView | kOptOwned | kOptModal;
constexpr uint16_t kOptsEmbeddedList = kOptEmbedded | kOptOwned;
constexpr uint16_t kOptsReportDialog = kOptDialogForm | kOptNoScroller | kOptModal | kOptPopup;

// The design version of a window that reads no stored design.
constexpr int16_t kDefaultDesignVersion = 100;

struct CreateInfo {
  int16_t version = kDefaultDesignVersion;
  TvMDIChild* host = nullptr;
  TvMDIChild* desktopHost = nullptr;
  DataWindow* owner = nullptr;
  DatabaseView* sharedView = nullptr;
  std::string caption;
  uint16_t options = 0;
};

// An owned popup (options 16 and 2 both set): a list's edit form, a search or
// lookup window.
bool IsOwnedPopup(uint16_t options);
// The desktop-object kind the window gives its desktop window: `kind` (1
// form, 2 list) for a top-level window, 0 for the others, owned popups and
// embedded lists.
int DesktopKindOf(uint16_t options, int kind);
// Top-level and popup windows share the data windows' context menus.
bool UsesSharedMenu(uint16_t options);
// A top-level window that is not owned joins the recent forms when it
// closes, once its design has been stored.
bool JoinsRecentForms(uint16_t options, bool hasDatabase, bool newDesign);
// The recent-forms entry of a design: its id, ";" and its description.
std::string RecentFormEntry(const std::string& id, const std::string& description);

// How many data windows hold the shared menu: the first to come loads it,
// the last to go destroys it.
class SharedMenuCount {
 public:
  // True when the menu must be loaded now.
  bool Acquire() { return count_++ == 0; }
  // True when the menu must be destroyed now. REQUIRES: a matching Acquire.
  bool Release() { return --count_ == 0; }
  int Count() const { return count_; }

 private:
  int count_ = 0;
};
