/*
 * Rebuilds a table by copying its records into a new file under a temporary name and then putting
 * that file in the old one's place. Start opens the old table and creates the new one, Step is
 * repeated while it answers kGoOn, and Cleanup takes the final reason and either swaps or rolls
 * back. The two field lists run in parallel, one pair for each target field, and drive the copy.
 * The old file and the caller's dictionary keep their contents until the swap, so a failure before
 * it costs only the temporary file.
 */
#include "dbtools/tables/TableRebuild.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <chrono>

#include "db/tables/BtrieveTable.h"
#include "base/RtString.h"
#include "db/dictionary/BuiltinData.h"
#include "db/dictionary/DataDictionary.h"
#include "db/fields/Field.h"
#include "platform/btrieve/BtrCall.h"
#include "services/messages/MessageBoxes.h"
#include "services/messages/MsgMgr.h"
#include "resources/ResourceIds.h"
#include "services/process/ProcessCore.h"

namespace {

// Image and Binary fields cannot be converted by way of text.
bool HasTextForm(const Field* field) {
  const int type = field->GetType();
  return type != kFieldImage && type != kFieldBinary;
}

}  // namespace

// Without a block the table is rebuilt under its present definition and both dictionary pointers
// are the same. With one, the new definition is imported into a private dictionary, so the
// caller's stays as it is until StoreDefinition.
TableRebuild::TableRebuild(DataDictionary* dictionary, const char* tableId, const std::vector<uint8_t>* block,
                           int mode, MsgMgr* messages, SwapSteps* steps)
    : oldDictionary_(dictionary),
      newDictionary_(dictionary),
      tableId_(tableId ? tableId : ""),
      newTableId_(tableId_),
      mode_(mode),
      messages_(messages),
      swap_(steps) {
  if (!block || block->empty()) return;
  block_ = *block;
  ownDictionary_ = std::make_unique<DataDictionary>(dictionary->ProgramDirectory(), nullptr);
  ownDictionary_->Clear();
  newDictionary_ = ownDictionary_.get();
  ownsNewDictionary_ = true;
  const int position = newDictionary_->ImportTable(block_.data(), block_.size(), 1);
  TableDef imported;
  // An import that fails leaves the id empty, which makes Start refuse.
  newTableId_ =
      position >= 0 && newDictionary_->GetTable(kGetAt, position, imported) >= 0 ? imported.Id() : "";
}

// The field lists hold pointers obtained from the tables, so they are emptied first; the tables
// are closed before their files are rolled back.
TableRebuild::~TableRebuild() {
  oldFields_.clear();
  newFields_.clear();
  if (newTable_ && newTable_->IsOpen()) newTable_->Close();
  if (oldTable_ && oldTable_->IsOpen()) oldTable_->Close();
  // An object dropped before Cleanup keeps the old file.
  swap_.RollBack();
}

void TableRebuild::Tell(int id, const std::string& text) {
  if (messages_) messages_->Notify(id, text);
}

// Answers 1 when the copy can begin and 0 otherwise. `started_` is set only at the very end, so
// Cleanup can tell a refused start and report `startReason_` for it.
int TableRebuild::Start() {
  startReason_ = kEndCantOpenFile;
  oldTable_ = oldDictionary_->OpenTable(tableId_.c_str());
  const int openStatus = oldTable_ ? oldTable_->Open(btr::kModeReadOnly) : btr::kStatusFileNotFound;
  if (openStatus != 0) {
    if (messages_) messages_->Notify(IDS_TABLE_OPEN_ERROR, tableId_, openStatus);
    return 0;
  }
  if (newTableId_.empty()) return 0;
  newTable_ = newDictionary_->OpenTable(newTableId_.c_str());
  if (!newTable_) return 0;
  TableDef table;
  if (oldDictionary_->FindTable(tableId_.c_str(), table) < 0) return 0;
  // The old definition is kept as a block, both for the swap and for putting the dictionary back
  // if storing the new one fails.
  oldBlock_ = oldDictionary_->ExportTable(tableId_.c_str(), 0);
  if (swap_.Begin(*oldDictionary_, oldDictionary_->FilePath(table), tableId_.c_str(), oldBlock_) != 0)
    return 0;
  int status = newTable_->CreateFile(swap_.TempPath().c_str(), kUpperCollation);
  if (status == 0) status = newTable_->Open(btr::kModeAccelerated);
  if (status != 0) {
    swap_.RollBack();
    return 0;
  }
  size_t largest = 0;
  for (int i = 0; i < newTable_->GetFieldCount(); ++i) {
    Field* target = newTable_->GetField(i);
    if (!target) continue;
    newFields_.push_back(target);
    largest = std::max(largest, static_cast<size_t>(target->GetStorageSize()));
    // A target with no field of its id in the old table gets a null partner here, and CopyFields
    // passes over it.
    oldFields_.push_back(oldTable_->FindField(string(target->GetId().c_str())));
  }
  // One byte more than the largest target field, for the closing null: a largest field of 20 bytes
  // gives a buffer of 21.
  value_.assign(largest + 1, '\0');
  int32_t count = 0;
  // A count that fails or is not positive becomes 0, which Value reports as 0 percent; the copy
  // itself does not depend on it.
  total_ = oldTable_->GetRecordCount(&count) == 0 && count > 0 ? static_cast<uint32_t>(count) : 0;
  started_ = true;
  return 1;
}

// Fields of equal type are assigned directly, others go through text. Where neither way works, the
// target keeps the value ClearRecord gave it.
void TableRebuild::CopyFields() {
  for (size_t i = 0; i < newFields_.size(); ++i) {
    Field* source = oldFields_[i];
    Field* target = newFields_[i];
    if (!source || !target) continue;
    if (source->GetType() == target->GetType()) {
      target->Assign(*source);
    } else if (HasTextForm(source) && HasTextForm(target)) {
      // The text is cut to what the largest target field stores.
      if (source->GetText(value_.data(), static_cast<int>(value_.size())) == kFieldOk)
        target->SetText(value_.data());
    }
  }
}

int TableRebuild::Step() {
  // The target is a file of our own under a temporary name: a batch cut
  // short by a crash or a failure leaves the old file as it is.
  uint16_t none = 0;
  // If no transaction can be started, the copy goes on without one, in the smaller portion of
  // kRecordsAlone records.
  const bool batch = BtrCall(btr::kOpBeginTransaction, nullptr, nullptr, &none, nullptr, 0) == 0;
  const uint32_t writtenBefore = written_;
  const auto stepEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStepMillis);
  int reason = kGoOn;
  for (int n = 0; reason == kGoOn && n < (batch ? kRecordsPerStep : kRecordsAlone); ++n) {
    // The clock is read only after every kRecordsAlone records, so a step does at least that many,
    // unless the copy ends, before time can stop it.
    if (n > 0 && n % kRecordsAlone == 0 && std::chrono::steady_clock::now() >= stepEnd) break;
    reason = CopyOne();
  }
  if (!batch) return reason;
  const bool keep = reason == kGoOn || reason == kEndCompleted;
  const int ended =
      BtrCall(keep ? btr::kOpEndTransaction : btr::kOpAbortTransaction, nullptr, nullptr, &none, nullptr, 0);
  if (keep && ended != 0) reason = ended == btr::kStatusDiskFull ? kEndDiskError : kEndIoError;
  // An aborted batch took its inserts back, so the count of written records returns to its value
  // before the step.
  if (reason != kGoOn && reason != kEndCompleted) written_ = writtenBefore;
  return reason;
}

int TableRebuild::CopyOne() {
  int32_t position = 0;
  const int status = oldTable_->Step(firstStep_ ? btr::kOpStepFirst : btr::kOpStepNext, &position);
  firstStep_ = false;
  if (status == btr::kStatusEndOfFile) return kEndCompleted;
  if (status != 0) return kEndIoError;
  ++read_;
  // The record buffer is reused, so without this a field that CopyFields skips would carry over
  // the previous record's value.
  newTable_->ClearRecord();
  CopyFields();
  // A record the new file refuses (a duplicate under a new unique index)
  // is left out and the shortfall judged at the end; a full disk or a
  // failing write ends the copy, which could only go on losing records.
  const int inserted = newTable_->Insert(&position);
  if (inserted == 0) ++written_;
  if (inserted == btr::kStatusDiskFull) return kEndDiskError;
  if (inserted == btr::kStatusIoError) return kEndIoError;
  return kGoOn;
}

uint32_t TableRebuild::Value(Counter counter) const {
  switch (counter) {
    case kTotal:
      return total_;
    case kRead:
      return read_;
    case kWritten:
      return written_;
    case kPercent:
      // Widened to 64 bits because read_ * 100 passes the 32-bit limit at about 43 million
      // records.
      return total_ == 0 ? 0 : static_cast<uint32_t>(static_cast<uint64_t>(read_) * 100 / total_);
  }
  return 0;
}

// Closes both tables before any file is moved or removed, then decides from the reason, the counts
// and the close status. Any result but kEndCompleted means the old file was kept.
int TableRebuild::Cleanup(int reason) {
  oldFields_.clear();
  newFields_.clear();
  // A failed close may mean that data never reached the new file, so this status is kept and bars
  // the swap below.
  const int closeStatus = newTable_ && newTable_->IsOpen() ? newTable_->Close() : 0;
  if (oldTable_ && oldTable_->IsOpen()) oldTable_->Close();
  // A start that was refused has said why, or had nothing to say.
  if (!started_) {
    swap_.RollBack();
    return reason == kEndCompleted ? startReason_ : reason;
  }
  if (reason != kEndCompleted) {
    Tell(IDS_TABLE_PROCESS_FAILED, "Rebuilding of " + tableId_);
    swap_.RollBack();
    return reason;
  }
  // The records the new file holds are those it took, not those the
  // statistics counted when the copy began.
  if (written_ < read_) {
    if (mode_ == kRebuildAsk) {
      if (messages_ && messages_->Ask(IDS_REBUILD_PARTIAL_ASK, tableId_, written_, read_) == kAnswerYes)
        reason = kEndByUser;
    } else if (mode_ == kRebuildRefuse) {
      if (messages_) messages_->Notify(IDS_REBUILD_PARTIAL, tableId_, written_, read_);
      reason = kEndIoError;
    }
  }
  if (reason == kEndCompleted) {
    reason = closeStatus == 0 && swap_.Active() ? Swap() : kEndDiskError;
    if (reason != kEndCompleted) Tell(IDS_TABLE_PROCESS_FAILED, "Rebuilding of " + tableId_);
  }
  if (reason != kEndCompleted) swap_.RollBack();
  return reason;
}

// Files go first, then the definition, and Commit last: until then Cleanup can still roll the
// files back when a step fails.
int TableRebuild::Swap() {
  if (swap_.SwapFiles() != 0) return kEndDiskError;
  if (ownsNewDictionary_ && StoreDefinition() != 0) return kEndDiskError;
  swap_.Commit();
  return kEndCompleted;
}

// Answers 0 only once the dictionary has been saved. A dictionary opened for reading is reopened
// for writing and put back into read mode on the way out.
int TableRebuild::StoreDefinition() {
  DataDictionary& dictionary = *oldDictionary_;
  const bool readOnly = dictionary.OpenMode() != kDdReadWrite;
  if (readOnly) {
    dictionary.Close(0);
    if (dictionary.Reopen(kDdReadWrite) != 0) {
      dictionary.Reopen(kDdRead);
      return -1;
    }
  }
  int status = -1;
  TableDef present;
  // An entry that already has the new id must be deleted before the import; if that fails, nothing
  // is imported and the status stays -1.
  if (dictionary.FindTable(newTableId_.c_str(), present) < 0 ||
      dictionary.DeleteTable(newTableId_.c_str(), 0) >= 0) {
    if (dictionary.ImportTable(block_.data(), block_.size(), 0) >= 0) {
      status = swap_.Steps().SaveDictionary(dictionary);
      if (status != 0) dictionary.DeleteTable(newTableId_.c_str(), 0);
    }
  }
  // The dictionary in memory goes back to what its file still says.
  if (status != 0 && dictionary.FindTable(tableId_.c_str(), present) < 0)
    dictionary.ImportTable(oldBlock_.data(), oldBlock_.size(), 0);
  if (readOnly) {
    dictionary.Close(0);
    dictionary.Reopen(kDdRead);
  }
  return status;
}

// Asks for the file's size plus a quarter: a file of 400 MB needs 500 MB free. A file or volume
// that cannot be examined counts as having no room.
bool HasRoomToCopy(const std::string& filePath) {
  struct stat st {};
  if (stat(filePath.c_str(), &st) != 0) return false;
  const size_t slash = filePath.rfind('/');
  // A bare name is looked up in "."; for a file directly under the root the slash itself is kept,
  // so "/a.dat" gives "/".
  const std::string directory = slash == std::string::npos ? "." : filePath.substr(0, slash == 0 ? 1 : slash);
  struct statvfs volume {};
  if (statvfs(directory.c_str(), &volume) != 0) return false;
  const uint64_t size = static_cast<uint64_t>(st.st_size);
  // f_bavail counts the blocks open to ordinary users, in units of f_frsize; both are widened
  // first so the product cannot wrap at 32 bits.
  const uint64_t free = static_cast<uint64_t>(volume.f_bavail) * static_cast<uint64_t>(volume.f_frsize);
  return size + size / 4 <= free;
}
