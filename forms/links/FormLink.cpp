/*
 * Keeps one entry per linked child and moves its rules in and out of the child's view. The group
 * number a child returns from AddFilterRules is kept in the entry and is the handle for replacing,
 * removing or re-reading those rules later. AddLink applies its rules at once, while embedded
 * entries wait for OpenLinks. Calls into a child may re-read data and change links_, so code that
 * goes on after such a call should find the entry again by its child, not by an old index or
 * reference.
 */
#include "forms/links/FormLink.h"

#include <algorithm>

// Children are compared by pointer, and both ways of inserting look here first, so a child has at
// most one entry.
int FormLinks::IndexOf(const LinkedWindow* child) const {
  for (size_t i = 0; i < links_.size(); ++i)
    if (links_[i].child == child) return static_cast<int>(i);
  return -1;
}

int FormLinks::AddLink(LinkedWindow* child, const FilterDef& filter, DatabaseView* parentView) {
  if (!child) return -1;
  // The rules may be an entry's own (the Edit Link dialog edits them in
  // place): they are copied before the list changes.
  const FilterDef rules = filter;
  int index = IndexOf(child);
  if (index < 0) {
    FormLink link;
    link.kind = kLinkDesktop;
    link.child = child;
    link.filter = rules;
    links_.push_back(link);
    index = static_cast<int>(links_.size()) - 1;
    child->SetLinkParent(&parent_);
    child->UpdateCaption();
  } else {
    links_[static_cast<size_t>(index)].filter = rules;
  }
  const int oldGroup = links_[static_cast<size_t>(index)].group;
  // A child already in force passes its old group with replace set, so the new rules take that
  // group's place. A new entry has group -1 and asks for a plain addition.
  const int group = child->AddFilterRules(rules, parentView, true, oldGroup != -1, oldGroup);
  links_[static_cast<size_t>(index)].group = group;
  child->LinkChanged();
  return group;
}

void FormLinks::AddEmbedded(LinkedWindow* child, const FilterDef& filter) {
  InsertEmbedded(-1, child, filter);
}

void FormLinks::InsertEmbedded(int position, LinkedWindow* child, const FilterDef& filter) {
  // A child that already has an entry keeps it, with its old rules and position.
  if (!child || IndexOf(child) >= 0) return;
  FormLink link;
  link.kind = kLinkEmbedded;
  link.child = child;
  link.filter = filter;
  // With 3 links, position 1 inserts before the second, while -1 or 7 both give 3 and append.
  size_t at = position < 0 ? links_.size() : std::min(static_cast<size_t>(position), links_.size());
  links_.insert(links_.begin() + static_cast<std::ptrdiff_t>(at), link);
  child->SetLinkParent(&parent_);
}

void FormLinks::RemoveLink(int index, bool reread, bool remove) {
  if (index < 0 || index >= Count()) return;
  FormLink& link = links_[static_cast<size_t>(index)];
  LinkedWindow* child = link.child;
  if (link.group != -1) {
    const int group = link.group;
    // The group is cleared before the child is called, so a query made during its re-read already
    // finds the link out of force.
    link.group = -1;
    child->RemoveFilterRules(group, reread);
  }
  child->SetLinkParent(nullptr);
  child->LinkChanged();
  if (reread) child->UpdateCaption();
  // The calls above may have changed the list, so the entry to erase is looked up again. Without
  // `remove` it stays, with its rules and group -1.
  const int at = IndexOf(child);
  if (remove && at >= 0) links_.erase(links_.begin() + at);
}

void FormLinks::RemoveLinkTo(LinkedWindow* child, bool reread, bool remove) {
  // An unknown child gives index -1, which RemoveLink ignores.
  RemoveLink(IndexOf(child), reread, remove);
}

void FormLinks::OpenLinks(LinkedWindow* child, DatabaseView* parentView) {
  if (!parentView || parent_.InDesignMode()) return;
  for (size_t i = 0; i < links_.size(); ++i) {
    if (child && links_[i].child != child) continue;
    // Links already in force are passed over, so a repeated call does not add a second group to
    // the child.
    if (links_[i].group != -1 || links_[i].child->InDesignMode()) continue;
    // The child re-reads during the call; the entry is found again after.
    LinkedWindow* target = links_[i].child;
    const FilterDef rules = links_[i].filter;
    const int group = target->AddFilterRules(rules, parentView, true, false, -1);
    const int at = IndexOf(target);
    if (at < 0) continue;
    links_[static_cast<size_t>(at)].group = group;
    target->LinkChanged();
  }
}

// Unlike RemoveLink this keeps the entry and the child's link parent, so OpenLinks can put the
// same rules back over a new view. A null child closes every link in force.
void FormLinks::CloseLinks(LinkedWindow* child) {
  for (size_t i = 0; i < links_.size(); ++i) {
    if ((child && links_[i].child != child) || links_[i].group == -1) continue;
    const int group = links_[i].group;
    links_[i].group = -1;
    links_[i].child->RemoveFilterRules(group, true);
    links_[i].child->LinkChanged();
  }
}

void FormLinks::RefreshLinks() {
  // A child's re-read may move its own children; the list is walked by a
  // copy of the children in force.
  std::vector<std::pair<LinkedWindow*, int>> inForce;
  for (const FormLink& link : links_)
    if (link.group != -1) inForce.emplace_back(link.child, link.group);
  // A child whose entry went during an earlier child's re-read is skipped; its pointer is only
  // compared, not followed.
  for (const auto& entry : inForce)
    if (IndexOf(entry.first) >= 0) entry.first->SelectionChanged(entry.second);
}

void FormLinks::SetLinkFilter(LinkedWindow* child, const FilterDef& filter, DatabaseView* parentView) {
  const int index = IndexOf(child);
  if (index < 0) return;
  // The copy keeps the rules steady through the child's re-read, even if `filter` refers to an
  // entry of this list.
  const FilterDef rules = filter;
  FormLink& link = links_[static_cast<size_t>(index)];
  link.filter = rules;
  // A link out of force only stores its rules; OpenLinks applies them later.
  if (link.group == -1) return;
  const int oldGroup = link.group;
  const int group = child->AddFilterRules(rules, parentView, true, true, oldGroup);
  const int at = IndexOf(child);
  if (at < 0) return;
  links_[static_cast<size_t>(at)].group = group;
  child->LinkChanged();
}

const FilterDef* FormLinks::GetLinkFilter(const LinkedWindow* child) const {
  const int index = IndexOf(child);
  // The pointer leads into links_, so it holds only until entries are added or removed.
  return index < 0 ? nullptr : &links_[static_cast<size_t>(index)].filter;
}

int FormLinks::GroupOf(const LinkedWindow* child) const {
  const int index = IndexOf(child);
  return index < 0 ? -1 : links_[static_cast<size_t>(index)].group;
}
