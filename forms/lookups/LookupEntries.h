// The lookup entries of a form: one per data control whose field is a link
// key of the form's root table, each with its dependent view over the
// linked member and its lookup window, both made on first use. Entries
// whose fields reach the same member share one view: it is closed only
// when the last entry holding it lets go. The entries decide; their host
// (the form) makes the views and destroys and reloads the windows, and a
// window always goes before the view it shows.
//
// An entry's member: 0 registered and not used yet, > 0 the member its
// view covers, -1 released (ReleaseView), -2 marked for rebuilding while
// Reopen runs.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class DatabaseView;
class ScrollForm;

struct LookupEntry {
  int control = 0;  // the control's id on the form
  DatabaseView* lookupView = nullptr;
  ScrollForm* lookupWindow = nullptr;
  int member = 0;
};

class LookupHost {
 public:
  virtual ~LookupHost() = default;
  // A dependent view over the member of the form's view, opened; null when
  // none can be made.
  virtual std::unique_ptr<DatabaseView> MakeLookupView(int member) = 0;
  virtual void DestroyLookupWindow(ScrollForm* window) = 0;
  // The window shows `view` from now on and reloads its rows.
  virtual void ReloadLookupWindow(ScrollForm* window, DatabaseView* view) = 0;
};

class LookupEntries {
 public:
  static constexpr int kReleased = -1;
  static constexpr int kRebuild = -2;

  explicit LookupEntries(LookupHost& host) : host_(host) {}
  ~LookupEntries();
  LookupEntries(const LookupEntries&) = delete;
  LookupEntries& operator=(const LookupEntries&) = delete;

  // `lookupMember` is the view's lookup member of the control's field: 0 or
  // less registers nothing and answers -1. A control with an entry answers
  // its index; otherwise an entry is appended and its index answered.
  int Add(int control, int lookupMember);
  int Find(int control) const;
  int FindByWindow(const ScrollForm* window) const;
  // Destroys the entry's window, releases its view and drops the entry.
  void Remove(int control);
  // The entry lets go of its view, which is closed when no other entry
  // holds it; the entry's member becomes -1.
  void ReleaseView(size_t index);
  // The entry's view over `member`, lent by an entry that already has one
  // for that member, else made; null for a member of 0 or less or when no
  // view can be made.
  DatabaseView* GetView(size_t index, int member);
  DatabaseView* FindView(int member) const;
  void SetWindow(size_t index, ScrollForm* window);
  // After the form's view was rebuilt: the entries of `control` (every
  // entry for a control of -1) that have a view give it up and take one over
  // the member `memberOf` answers for their control now; an entry that gets
  // none loses its window and is dropped, and a window whose entry got a
  // view is reloaded over it.
  template <typename MemberOf>
  void Reopen(int control, MemberOf memberOf);
  // Destroys every window and releases every view; with `empty` the
  // entries go too.
  void CloseAll(bool empty);

  size_t Count() const { return entries_.size(); }
  const LookupEntry& At(size_t index) const { return entries_[index]; }
  // Views open now, shared ones counted once.
  size_t OpenViewCount() const { return views_.size(); }

 private:
  void MarkForRebuild(size_t index);
  // REQUIRES: the entry is marked; answers whether it got a view.
  bool Rebuild(size_t index, int member);

  LookupHost& host_;
  std::vector<LookupEntry> entries_;
  std::vector<std::unique_ptr<DatabaseView>> views_;
};

template <typename MemberOf>
void LookupEntries::Reopen(int control, MemberOf memberOf) {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (control < 0 || entries_[i].control == control) MarkForRebuild(i);
  for (size_t i = 0; i < entries_.size();) {
    if (entries_[i].member != kRebuild || Rebuild(i, memberOf(entries_[i].control))) {
      ++i;
      continue;
    }
    Remove(entries_[i].control);
  }
}
