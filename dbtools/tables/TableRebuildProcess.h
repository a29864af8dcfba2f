// The background process that rebuilds or converts one table: a process
// window (WProcess) over TableRebuild, with the counters Total Records,
// Records Read, Records Written and Percent Complete, ten records a step.
// It tells its owner once, just before it closes (or when it goes without
// closing, as when the program ends), with the final end reason.
#pragma once

#include <memory>
#include <vector>

#include "dbtools/tables/TableRebuild.h"
#include "services/process/WProcess.h"

class DataDictionary;
class TableRebuildProcess;

// What the process tells the window that started it.
class RebuildOwner {
 public:
  virtual void RebuildFinished(TableRebuildProcess* process, const char* tableId, int reason) = 0;

 protected:
  ~RebuildOwner() = default;
};

class TableRebuildProcess : public WProcess {
 public:
  // `block` null: a rebuild. The caller sets the caption and has the
  // application create the window.
  TableRebuildProcess(owl::Window* parent, RebuildOwner* owner, DataDictionary* dictionary, ProcessList* list,
                      const char* tableId, const std::vector<uint8_t>* block, int mode, MsgMgr* messages,
                      HelpManager* help);
  ~TableRebuildProcess() override;

  void SetupWindow() override;
  int Start() override;
  void Cleanup(int reason) override;
  void Step() override;
  void PrepareCounters() override;
  void BeforeClose() override;

  // The owner goes first: nothing is told any more.
  void ForgetOwner() { owner_ = nullptr; }
  const TableRebuild& Rebuild() const { return rebuild_; }

 private:
  void CopyCounters();
  void Report();

  RebuildOwner* owner_;
  TableRebuild rebuild_;
  bool live_ = false;
  bool reported_ = false;
};
