// The links from a data window to the child windows it restricts. A link
// is a small filter whose rules each say that a field of the child's view
// equals a field of the parent's view (the rule's value names the parent's
// field). While a link is in force the child's view holds it as one rule
// group whose values are the parent's fields themselves, so the child
// follows the parent's record by re-reading (RefreshLinks).
//
// Entry states (group): -1 not in force --OpenLinks/AddLink--> the child's
// group --CloseLinks/RemoveLink--> -1. An entry of kind 1 is an embedded
// list of the parent's design; kind 2 one made in the Form Links dialog.
//
// The child's rule values point into the parent's view: a link must be out
// of force (CloseLinks) before the parent closes or replaces its view.
#pragma once

#include <string>
#include <vector>

#include "db/filters/FilterDef.h"

class DatabaseView;

constexpr int kLinkEmbedded = 1;
constexpr int kLinkDesktop = 2;

// What the links need of the windows at either end.
class LinkedWindow {
 public:
  // Installs the rules as a new group of the window's view filter, their
  // values taken from `parentView`'s fields (a link), else from the rules:
  // the new group, or -1.
  virtual int AddFilterRules(const FilterDef& rules, DatabaseView* parentView, bool reread, bool replace,
                             int oldGroup) = 0;
  virtual int RemoveFilterRules(int group, bool reread) = 0;
  // The view's filter changed (group -1: more than one group): re-read.
  virtual void SelectionChanged(int group) = 0;
  // Null clears it.
  virtual void SetLinkParent(LinkedWindow* parent) = 0;
  virtual void UpdateCaption() = 0;
  virtual bool InDesignMode() const = 0;
  // The child's link came in force or went (its group is known by then).
  virtual void LinkChanged() {}

 protected:
  ~LinkedWindow() = default;
};

struct FormLink {
  int kind = 0;
  LinkedWindow* child = nullptr;
  FilterDef filter;
  int group = -1;
};

class FormLinks {
 public:
  // `parent` is the window whose record restricts the children.
  explicit FormLinks(LinkedWindow& parent) : parent_(parent) {}
  FormLinks(const FormLinks&) = delete;
  FormLinks& operator=(const FormLinks&) = delete;

  const std::vector<FormLink>& Entries() const { return links_; }
  int Count() const { return static_cast<int>(links_.size()); }

  // Links the child (a new entry of kind 2) or gives its entry new rules,
  // then puts them in force over `parentView`: the child's group.
  int AddLink(LinkedWindow* child, const FilterDef& filter, DatabaseView* parentView);
  // An embedded list of the parent's design: kind 1, not yet in force.
  void AddEmbedded(LinkedWindow* child, const FilterDef& filter);
  // The same at `position` of the links (appended when it is negative or
  // beyond the end), as a deleted embedded list comes back.
  void InsertEmbedded(int position, LinkedWindow* child, const FilterDef& filter);
  // Out of force, the child unlinked; with `remove` the entry goes too.
  void RemoveLink(int index, bool reread, bool remove);
  void RemoveLinkTo(LinkedWindow* child, bool reread, bool remove);
  // Puts the links of the child (null: of every child) in force, unless
  // either end is in design mode or the parent has no view.
  void OpenLinks(LinkedWindow* child, DatabaseView* parentView);
  void CloseLinks(LinkedWindow* child);
  // Every child whose link is in force re-reads.
  void RefreshLinks();
  // New rules for the child's entry, in force at once when its link is.
  void SetLinkFilter(LinkedWindow* child, const FilterDef& filter, DatabaseView* parentView);
  // The child's link rules, or null when it has no entry.
  const FilterDef* GetLinkFilter(const LinkedWindow* child) const;
  // The group the child's link holds in its view, -1 when none or when the
  // child has no entry.
  int GroupOf(const LinkedWindow* child) const;

 private:
  int IndexOf(const LinkedWindow* child) const;

  LinkedWindow& parent_;
  std::vector<FormLink> links_;
};
