// UndoManager: the history of the changes made to one form in design mode,
// taken back one at a time by the Undo command. Each design operation
// calls Record with its kind before it changes anything; the manager keeps
// a byte image (UndoBlocks.h) of what the kind is about to change. Undo
// puts the newest image back into the form and lets it go.
//
// History: empty --Record--> up to kMaximum steps (the oldest falls out)
// --Undo/Drop--> fewer --Clear or the manager's end--> empty. The manager
// owns its steps and frees them when it goes.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "formdesign/undo/UndoKinds.h"

class DesignInput;
class PStream;
class UndoTarget;

class UndoManager {
 public:
  static constexpr int kMaximum = 20;
  // A step's bytes are counted in 16 bits; a larger image makes no step.
  static constexpr size_t kMaxStepBytes = 0x7FFF;

  // REQUIRES: `target` outlives the manager.
  explicit UndoManager(UndoTarget& target) : target_(target) {}
  virtual ~UndoManager() = default;
  UndoManager(const UndoManager&) = delete;
  UndoManager& operator=(const UndoManager&) = delete;

  virtual void Clear();
  // Saves what the kind is about to change as the newest step. `argument`
  // is the new control's id for kUndoNewControl. Answers what the save
  // answered (the controls saved, or 1); 0 made no step.
  virtual int Record(int kind, int argument);
  // Takes the newest step back and lets it go: nonzero when a step was
  // restored. `argument` is passed to the restore and not used.
  virtual int Undo(int argument);
  // n > 0 lets the newest step go, n < 0 the oldest: 1 when one went.
  virtual int Drop(int n);
  virtual int NewestKind() const;
  // "Undo " and the newest kind's name; valid until the next call.
  virtual const char* GetMenuText() const;

  int Count() const { return static_cast<int>(history_.size()); }
  // The index of the control with the id, -1 when none has it.
  int FindControlById(int id) const;

 private:
  struct Step {
    int kind = kUndoNone;
    std::vector<uint8_t> data;
  };

  int Save(int kind, int argument, PStream& out);
  int Restore(int kind, DesignInput& in);
  int SavePositions(PStream& out);
  int RestorePositions(DesignInput& in);
  int SaveDeleted(PStream& out);
  int RestoreDeleted(DesignInput& in);
  int SaveEdited(PStream& out);
  int RestoreEdited(DesignInput& in);
  int SaveTabOrder(PStream& out);
  bool RestoreTabOrder(DesignInput& in);
  void ApplyTabOrder(const std::vector<int16_t>& order);
  int RestoreNewControl(DesignInput& in);

  UndoTarget& target_;
  // Oldest first.
  std::deque<Step> history_;
  mutable std::string menuText_;
};
