/*
 * Keeps a bounded history of byte images of one form and plays the newest one back. Record passes
 * the kind to Save, whose helpers read the target and write into a capped memory stream; Undo
 * passes it to Restore, whose helpers decode the same layout and then change the target. The two
 * switches must therefore agree, kind by kind, on the bytes. Record has to run before the form
 * changes, since the image is taken from the form as it stands. Controls are found again by id,
 * because their indexes shift as controls come, go or move.
 */
#include "formdesign/undo/UndoManager.h"

#include <utility>

#include "base/MemoryStream.h"
#include "designs/DesignHeader.h"
#include "designs/DesignInput.h"
#include "formdesign/undo/UndoBlocks.h"
#include "formdesign/undo/UndoTarget.h"

namespace {

// A positive offset turns client pixels into document pixels when saving; the negated offset turns
// them back when restoring.
Rect Shifted(const Rect& rect, int dx, int dy) {
  return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

}  // namespace

void UndoManager::Clear() { history_.clear(); }

int UndoManager::Record(int kind, int argument) {
  if (kind == kUndoNone) return 0;
  MemoryStream out(kMaxStepBytes);
  // Save answers 0 both for a failed write and for nothing to save, such as an empty selection;
  // either way the history stays as it was.
  int answer = Save(kind, argument, out);
  // A save the buffer could not hold makes no step rather than a cut one.
  if (answer == 0 || !out.Good()) return 0;
  Step step;
  step.kind = kind;
  step.data.assign(out.Data(), out.Data() + out.Length());
  history_.push_back(std::move(step));
  // The new step goes in first, so a 21st step pushes out the oldest and 20 remain.
  if (Count() > kMaximum) Drop(-1);
  return answer;
}

int UndoManager::Undo(int) {
  if (history_.empty() || history_.back().data.empty()) return 0;
  // The step leaves the history before the restore runs, so one that fails to read back is gone
  // too and the next Undo takes the step before it. The local keeps the bytes alive while the
  // stream reads them.
  Step step = std::move(history_.back());
  history_.pop_back();
  MemoryStream bytes(step.data.data(), step.data.size());
  DesignInput in(bytes, kDesignVersion);
  int answer = Restore(step.kind, in);
  if (answer) target_.Refresh();
  return answer;
}

int UndoManager::Drop(int n) {
  // Only the sign of n counts: a single step goes whatever its size.
  if (n == 0 || history_.empty()) return 0;
  if (n > 0)
    history_.pop_back();
  else
    history_.pop_front();
  return 1;
}

int UndoManager::NewestKind() const { return history_.empty() ? kUndoNone : history_.back().kind; }

const char* UndoManager::GetMenuText() const {
  menuText_ = "Undo ";
  // With an empty history the name is "", and the text is "Undo " with its trailing space.
  menuText_ += UndoKindName(NewestKind());
  return menuText_.c_str();
}

int UndoManager::FindControlById(int id) const {
  for (int i = 0; i < target_.ControlCount(); ++i)
    if (target_.ControlId(i) == id) return i;
  return -1;
}

int UndoManager::Save(int kind, int argument, PStream& out) {
  switch (kind) {
    case kUndoMove:
    case kUndoSize:
    case kUndoAlign:
      return SavePositions(out);
    case kUndoNewControl:
      // Taking back a new control means removing it, so its id is all the step needs.
      return out.WriteWord(static_cast<uint16_t>(argument)) ? 1 : 0;
    case kUndoDeleteControl:
      return SaveDeleted(out);
    case kUndoEditControl:
      return SaveEdited(out);
    case kUndoTabOrder:
      return SaveTabOrder(out);
    case kUndoChangeFonts:
      return WriteFonts(target_.Fonts(), out) ? 1 : 0;
    case kUndoChangeColors:
      return WriteColors(target_.Colors(), out) ? 1 : 0;
    case kUndoSizeForm:
      return WriteUndoRect(target_.FormRect(), out) ? 1 : 0;
    default:
      return 0;
  }
}

// Every restore reads the whole step before it changes anything, so a step
// that does not read back changes nothing and answers 0.
int UndoManager::Restore(int kind, DesignInput& in) {
  switch (kind) {
    case kUndoMove:
    case kUndoSize:
    case kUndoAlign:
      return RestorePositions(in);
    case kUndoNewControl:
      return RestoreNewControl(in);
    case kUndoDeleteControl:
      return RestoreDeleted(in);
    case kUndoEditControl:
      return RestoreEdited(in);
    case kUndoTabOrder:
      return RestoreTabOrder(in) ? 1 : 0;
    case kUndoChangeFonts: {
      FormFonts fonts;
      if (!ReadFonts(in, &fonts)) return 0;
      target_.SetFonts(fonts);
      return 1;
    }
    case kUndoChangeColors: {
      FormColors colors;
      if (!ReadColors(in, &colors)) return 0;
      target_.SetColors(colors);
      return 1;
    }
    case kUndoSizeForm: {
      Rect rect;
      if (!ReadUndoRect(in, &rect)) return 0;
      target_.MoveForm(rect);
      return 1;
    }
    default:
      return 0;
  }
}

int UndoManager::SavePositions(PStream& out) {
  std::vector<UndoPosition> positions;
  for (int index : target_.Selection()) {
    UndoPosition entry;
    entry.id = static_cast<int16_t>(target_.ControlId(index));
    // Adding the scroll offset makes the rectangle independent of scrolling: a left edge of 10
    // saved at ScrollX 50 is kept as 60, and restored at ScrollX 20 it lands at 40.
    entry.rect = Shifted(target_.ControlRect(index), target_.ScrollX(), target_.ScrollY());
    positions.push_back(entry);
  }
  if (positions.empty() || !WritePositions(positions, out)) return 0;
  return static_cast<int>(positions.size());
}

int UndoManager::RestorePositions(DesignInput& in) {
  std::vector<UndoPosition> positions;
  if (!ReadPositions(in, &positions)) return 0;
  for (const UndoPosition& entry : positions) {
    int index = FindControlById(entry.id);
    // A control that no longer exists is skipped and the others still move back.
    if (index >= 0) target_.MoveControl(index, Shifted(entry.rect, -target_.ScrollX(), -target_.ScrollY()));
  }
  return 1;
}

int UndoManager::RestoreNewControl(DesignInput& in) {
  int16_t id = 0;
  if (!in.ReadWord(id)) return 0;
  int index = FindControlById(id);
  // A control that is already gone leaves nothing to remove, and the step still counts as taken
  // back. The selection is cleared of it first, while the index still names this control.
  if (index >= 0) {
    target_.RemoveFromSelection(index);
    target_.RemoveControl(index);
  }
  return 1;
}

int UndoManager::SaveDeleted(PStream& out) {
  std::vector<int> selection = target_.Selection();
  // The count is stored as an i16, so 0x7FFF controls is the most one step can describe.
  if (selection.empty() || selection.size() > 0x7FFF) return 0;
  bool written = out.WriteWord(static_cast<uint16_t>(selection.size()));
  for (int index : selection) {
    DeletedControl control;
    control.block.kind = target_.Descriptor(index).type;
    control.block.id = static_cast<int16_t>(target_.ControlId(index));
    control.block.index = static_cast<int16_t>(index);
    control.block.rect = Shifted(target_.ControlRect(index), target_.ScrollX(), target_.ScrollY());
    control.block.desc = target_.Descriptor(index);
    control.block.style = target_.Style(index);
    control.lookupWindow = target_.LookupWindowDesign(index);
    // Only a scroll region can hold an embedded list; for other kinds -1 keeps the list, its index
    // and its link out of the image.
    int list = control.block.kind == kControlScrollRegion ? target_.EmbeddedListOf(index) : -1;
    if (list >= 0) control.list = target_.EmbeddedListDesign(list);
    if (control.list) {
      control.listIndex = static_cast<int16_t>(list);
      control.hasLink = target_.EmbeddedListLink(list, &control.link);
    }
    written = written && WriteDeletedControl(control, out);
  }
  // The tab order follows the controls and is taken while they are still on the form, so it
  // includes their ids and can put them back among the others.
  if (!written || SaveTabOrder(out) == 0) return 0;
  return static_cast<int>(selection.size());
}

int UndoManager::RestoreDeleted(DesignInput& in) {
  int16_t count = 0;
  // The count is checked against the smallest size of a deleted control before the vector is sized
  // from it.
  if (!in.ReadCount(count, DeletedControl::kMinSize)) return 0;
  std::vector<DeletedControl> saved(static_cast<size_t>(count));
  for (DeletedControl& control : saved)
    if (!ReadDeletedControl(in, &control)) return 0;
  std::vector<int16_t> order;
  if (!ReadTabOrder(in, &order)) return 0;

  target_.ClearSelection();
  std::vector<std::pair<int16_t, Rect>> placements;
  for (size_t k = 0; k < saved.size(); ++k) {
    const DeletedControl& control = saved[k];
    // The lists come back into the places they had: a list still to come
    // back that stood before this one is not there yet.
    int position = control.listIndex;
    // Suppose lists A, B, C stood at 0, 1, 2 and C was selected before A, both deleted. C returns
    // first: A is still to come and stood lower, so C goes in at 1, behind B. A then goes in at 0
    // and pushes C back to 2.
    if (control.list && position >= 0)
      for (size_t later = k + 1; later < saved.size(); ++later)
        if (saved[later].list && saved[later].listIndex >= 0 && saved[later].listIndex < control.listIndex)
          --position;
    // A control that cannot be made again is left out of placement and selection; the rest still
    // come back.
    if (target_.RecreateControl(control, position) < 0) continue;
    // The id is kept instead of the index RecreateControl answers, because later insertions and
    // the tab-order pass can shift indexes.
    placements.emplace_back(control.block.id,
                            Shifted(control.block.rect, -target_.ScrollX(), -target_.ScrollY()));
  }
  // Every control comes back even where the windows cannot be placed
  // together: then each is placed by itself.
  bool together = !placements.empty() && target_.BeginPlacement(static_cast<int>(placements.size()));
  // The first failure ends the loop and clears the flag, and the fallback below then moves every
  // control again, including those already deferred.
  for (size_t i = 0; together && i < placements.size(); ++i)
    together = target_.DeferPlacement(FindControlById(placements[i].first), placements[i].second);
  if (together) together = target_.EndPlacement();
  if (!together)
    for (const auto& placement : placements)
      target_.MoveControl(FindControlById(placement.first), placement.second);
  // Runs after all the controls are back, since an id not found in the list would be passed over
  // and lose its place.
  ApplyTabOrder(order);
  // Selected once every control stands in its place.
  for (const auto& placement : placements) target_.AddToSelection(FindControlById(placement.first));
  return 1;
}

int UndoManager::SaveEdited(PStream& out) {
  std::vector<int> selection = target_.Selection();
  if (selection.empty() || selection.size() > 0x7FFF) return 0;
  bool written = out.WriteWord(static_cast<uint16_t>(selection.size()));
  for (int index : selection) {
    ControlBlock block;
    block.kind = target_.Descriptor(index).type;
    block.id = static_cast<int16_t>(target_.ControlId(index));
    block.index = static_cast<int16_t>(index);
    block.rect = Shifted(target_.ControlRect(index), target_.ScrollX(), target_.ScrollY());
    block.desc = target_.Descriptor(index);
    block.style = target_.Style(index);
    // After a failed write the && skips the remaining writes, and the answer becomes 0, so no step
    // is made.
    written = written && WriteControlBlock(block, out);
  }
  return written ? static_cast<int>(selection.size()) : 0;
}

int UndoManager::RestoreEdited(DesignInput& in) {
  int16_t count = 0;
  if (!in.ReadCount(count, ControlBlock::kSize)) return 0;
  std::vector<ControlBlock> saved(static_cast<size_t>(count));
  for (ControlBlock& block : saved)
    if (!ReadControlBlock(in, &block)) return 0;
  // Reached only once all blocks have been read; the selection then becomes the edited controls
  // that still exist, in their saved order.
  target_.ClearSelection();
  for (const ControlBlock& block : saved) {
    int index = FindControlById(block.id);
    if (index < 0) continue;
    target_.ApplyControl(index, block.desc, block.style);
    target_.AddToSelection(index);
  }
  return 1;
}

int UndoManager::SaveTabOrder(PStream& out) {
  std::vector<int16_t> ids;
  for (int i = 0; i < target_.ControlCount(); ++i) ids.push_back(static_cast<int16_t>(target_.ControlId(i)));
  // A form without controls has no order to keep, and the 0 answered here also makes SaveDeleted
  // fail.
  if (ids.empty() || !WriteTabOrder(ids, out)) return 0;
  return static_cast<int>(ids.size());
}

bool UndoManager::RestoreTabOrder(DesignInput& in) {
  std::vector<int16_t> order;
  if (!ReadTabOrder(in, &order)) return false;
  ApplyTabOrder(order);
  return true;
}

// Controls that have gone since are passed over: the others take their
// saved order from the top of the list.
void UndoManager::ApplyTabOrder(const std::vector<int16_t>& order) {
  // The target position advances only for ids that are found. With saved order 5, 7, 9 and a
  // current list of 9, 12, 5, control 5 moves to 0, the missing 7 uses no position, and 9 goes to
  // 1, which leaves the newer 12 last.
  int to = 0;
  for (int16_t id : order) {
    int from = FindControlById(id);
    if (from >= 0) target_.MoveInTabOrder(from, to++);
  }
}
