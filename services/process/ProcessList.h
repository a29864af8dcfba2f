// The background work that wants a share of idle time: process windows and
// view sorters attach a ProcessLink, and the application's idle action calls
// NotifyAll, which ticks every attached link once. The list owns no link.
#pragma once

#include <vector>

class ProcessList;

class ProcessLink {
 public:
  // Keeps the list (which may be null) without attaching.
  explicit ProcessLink(ProcessList* list) : list_(list) {}
  ProcessLink(const ProcessLink&) = delete;
  ProcessLink& operator=(const ProcessLink&) = delete;
  // Leaves its list when attached.
  virtual ~ProcessLink();

  // With a list: leaves the current one and takes the new one. Then joins its
  // list, if it has one. Answers whether it is attached.
  virtual bool Attach(ProcessList* list);
  // Leaves its list when attached.
  virtual void Detach();
  // The start of a process's run; nothing by default.
  virtual void Run() {}
  // One step, once per idle pass while attached; answers whether it did any
  // work (a paused or waiting process does none). Nothing by default.
  virtual bool Tick() { return false; }

  bool IsAttached() const { return attached_; }
  ProcessList* List() const { return list_; }

 private:
  friend class ProcessList;
  ProcessList* list_;
  bool attached_ = false;
};

class ProcessList {
 public:
  ProcessList() = default;
  ProcessList(const ProcessList&) = delete;
  ProcessList& operator=(const ProcessList&) = delete;
  // Detaches every link still attached; they forget the list.
  virtual ~ProcessList();

  // Ticks each link in list order; a link that detaches during the pass
  // (itself or another) is not ticked after that. Answers how many did
  // work, so that an idle loop with nothing to do can wait for a message.
  virtual int NotifyAll();
  // True at once for a link already in the list; otherwise appends it.
  virtual bool Add(ProcessLink* link);
  virtual void Remove(ProcessLink* link);
  virtual int Count() const { return static_cast<int>(links_.size()); }

 private:
  bool Contains(const ProcessLink* link) const;

  std::vector<ProcessLink*> links_;
};
