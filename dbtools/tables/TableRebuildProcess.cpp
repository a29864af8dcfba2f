/*
 * Runs one table copy inside a process window and passes its outcome to the owner. Start opens the
 * copy, Step copies a batch and refreshes the counters, and any result but kGoOn ends the process.
 * Cleanup then puts the reason TableRebuild settles on into endReason, which Report hands on at
 * closing.
 */
#include "dbtools/tables/TableRebuildProcess.h"

namespace {

constexpr const char* kCounterLabels = "Total Records,Records Read,Records Written,Percent Complete";

}  // namespace

TableRebuildProcess::TableRebuildProcess(owl::Window* parent, RebuildOwner* owner, DataDictionary* dictionary,
                                         ProcessList* list, const char* tableId,
                                         const std::vector<uint8_t>* block, int mode, MsgMgr* messages,
                                         HelpManager* help)
    : WProcess(parent, list, messages, help),
      owner_(owner),
      rebuild_(dictionary, tableId, block, mode, messages) {
  flags = kProcProgressBar | (mode == kRebuildAsk ? kProcStayOpenOnFailure : 0);
}

TableRebuildProcess::~TableRebuildProcess() {
  // Gone without closing (the program ends): the owner still hears of it.
  if (live_) Report();
}

void TableRebuildProcess::SetupWindow() {
  WProcess::SetupWindow();
  // Set only once the window exists. A process whose window could not be made is deleted with this
  // still false, so its destructor reports nothing and the starter alone undoes its bookkeeping.
  live_ = true;
}

int TableRebuildProcess::Start() {
  if (!rebuild_.Start()) {
    endReason = rebuild_.StartReason();
    return 0;
  }
  SetCounters(kCounterLabels, TableRebuild::kPercent, TableRebuild::kPercent);
  CopyCounters();
  return 1;
}

void TableRebuildProcess::Step() {
  const int reason = rebuild_.Step();
  UpdateCounters(kCountersAll);
  if (reason != TableRebuild::kGoOn) SetState(kProcEnded, reason);
}

void TableRebuildProcess::PrepareCounters() { CopyCounters(); }

void TableRebuildProcess::CopyCounters() {
  // The counter array is indexed by the enum, so the labels must keep the enum's order.
  for (int i = TableRebuild::kTotal; i <= TableRebuild::kPercent; ++i)
    counters[i] = rebuild_.Value(static_cast<TableRebuild::Counter>(i));
}

void TableRebuildProcess::Cleanup(int reason) {
  endReason = rebuild_.Cleanup(reason);
  // The state text shows the reason the cleanup ended with.
  ShowLook(ProcessLookOf(kProcEnded, endReason, flags), ProcessStateText(kProcEnded, endReason));
  UpdateCounters(kCountersAll);
}

void TableRebuildProcess::BeforeClose() { Report(); }

void TableRebuildProcess::Report() {
  if (reported_) return;
  // Marked before the call, so the destructor that follows BeforeClose does not report a second
  // time.
  reported_ = true;
  if (owner_) owner_->RebuildFinished(this, rebuild_.TableId().c_str(), endReason);
}
