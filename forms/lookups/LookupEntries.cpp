/*
 * views_ owns the views, while entries hold plain pointers that several of them may share. GetView
 * borrows or makes a view, and ReleaseView closes it once no entry points to it. Windows are
 * destroyed through the host, before their entry lets go of the view. Removing an entry shifts the
 * indexes behind it, so an index must not be kept across Remove.
 */
#include "forms/lookups/LookupEntries.h"

#include <algorithm>

#include "db/views/DatabaseView.h"

// Defined here because destroying views_ needs the complete DatabaseView type. It destroys no
// windows, so CloseAll must run first while any are open.
LookupEntries::~LookupEntries() = default;

int LookupEntries::Add(int control, int lookupMember) {
  if (lookupMember <= 0) return -1;
  int found = Find(control);
  if (found >= 0) return found;
  LookupEntry entry;
  entry.control = control;
  entries_.push_back(entry);
  return static_cast<int>(entries_.size() - 1);
}

int LookupEntries::Find(int control) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].control == control) return static_cast<int>(i);
  return -1;
}

int LookupEntries::FindByWindow(const ScrollForm* window) const {
  if (!window) return -1;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].lookupWindow == window) return static_cast<int>(i);
  return -1;
}

void LookupEntries::Remove(int control) {
  int index = Find(control);
  if (index < 0) return;
  LookupEntry& entry = entries_[static_cast<size_t>(index)];
  if (ScrollForm* window = entry.lookupWindow) {
    // Cleared before the call, so FindByWindow no longer finds a window that is being destroyed.
    entry.lookupWindow = nullptr;
    host_.DestroyLookupWindow(window);
  }
  ReleaseView(static_cast<size_t>(index));
  entries_.erase(entries_.begin() + index);
}

void LookupEntries::ReleaseView(size_t index) {
  LookupEntry& entry = entries_[index];
  DatabaseView* view = entry.lookupView;
  entry.lookupView = nullptr;
  entry.member = kReleased;
  if (!view) return;
  // This entry's pointer is already null, so only other holders count. If entries 0 and 2 share a
  // view, releasing 0 leaves it open and releasing 2 closes it.
  bool shared = std::any_of(entries_.begin(), entries_.end(),
                            [view](const LookupEntry& other) { return other.lookupView == view; });
  if (shared) return;
  auto owned = std::find_if(views_.begin(), views_.end(),
                            [view](const std::unique_ptr<DatabaseView>& v) { return v.get() == view; });
  if (owned == views_.end()) return;
  (*owned)->Close();
  views_.erase(owned);
}

DatabaseView* LookupEntries::FindView(int member) const {
  for (const LookupEntry& entry : entries_)
    if (entry.member == member && entry.lookupView) return entry.lookupView;
  return nullptr;
}

DatabaseView* LookupEntries::GetView(size_t index, int member) {
  if (member <= 0) return nullptr;
  LookupEntry& entry = entries_[index];
  if (entry.lookupView && entry.member == member) return entry.lookupView;
  DatabaseView* view = FindView(member);
  if (!view) {
    std::unique_ptr<DatabaseView> made = host_.MakeLookupView(member);
    if (!made) return nullptr;
    view = made.get();
    views_.push_back(std::move(made));
  }
  // The old view goes only once the new one is in hand, so a failed MakeLookupView leaves the
  // entry unchanged.
  if (entry.lookupView) ReleaseView(index);
  entry.lookupView = view;
  entry.member = member;
  return view;
}

void LookupEntries::SetWindow(size_t index, ScrollForm* window) { entries_[index].lookupWindow = window; }

void LookupEntries::MarkForRebuild(size_t index) {
  // An entry without a view keeps its member, so Reopen passes over it.
  if (!entries_[index].lookupView) return;
  ReleaseView(index);
  entries_[index].member = kRebuild;
}

bool LookupEntries::Rebuild(size_t index, int member) {
  // On failure the window is still there; Reopen then calls Remove, which destroys it.
  entries_[index].member = kReleased;
  DatabaseView* view = GetView(index, member);
  if (!view) return false;
  if (ScrollForm* window = entries_[index].lookupWindow) host_.ReloadLookupWindow(window, view);
  return true;
}

void LookupEntries::CloseAll(bool empty) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (ScrollForm* window = entries_[i].lookupWindow) {
      entries_[i].lookupWindow = nullptr;
      host_.DestroyLookupWindow(window);
    }
    // A view shared by entries 0 and 1 survives the first pass and closes in the second, when both
    // windows are gone.
    ReleaseView(i);
  }
  if (empty) entries_.clear();
}
