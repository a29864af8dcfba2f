#include "services/process/ProcessList.h"

#include <algorithm>

ProcessLink::~ProcessLink() {
  if (list_ && attached_) list_->Remove(this);
}

bool ProcessLink::Attach(ProcessList* list) {
  if (list) {
    Detach();
    list_ = list;
  }
  attached_ = list_ ? list_->Add(this) : false;
  return attached_;
}

void ProcessLink::Detach() {
  if (list_ && attached_) list_->Remove(this);
  attached_ = false;
}

ProcessList::~ProcessList() {
  for (ProcessLink* link : links_) {
    link->attached_ = false;
    link->list_ = nullptr;
  }
}

bool ProcessList::Contains(const ProcessLink* link) const {
  return std::find(links_.begin(), links_.end(), link) != links_.end();
}

int ProcessList::NotifyAll() {
  // A tick may detach links, its own among them, so the pass walks a copy
  // and ticks only links that are still in the list.
  std::vector<ProcessLink*> pass(links_);
  int worked = 0;
  for (ProcessLink* link : pass) {
    if (!Contains(link)) continue;
    if (link->Tick()) ++worked;
  }
  return worked;
}

bool ProcessList::Add(ProcessLink* link) {
  if (!link) return false;
  if (Contains(link)) return true;
  links_.push_back(link);
  return true;
}

void ProcessList::Remove(ProcessLink* link) {
  auto at = std::find(links_.begin(), links_.end(), link);
  if (at != links_.end()) links_.erase(at);
}
