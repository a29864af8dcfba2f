// The rebuild or conversion of one table without windows: its records
// copied in physical order into a new file under a temporary name, made
// from the table's own definition (a rebuild) or from a new definition
// block (a conversion), then put in the old file's place (TableSwap) and,
// for a conversion, the new definition stored in the dictionary. The
// process window (TableRebuildProcess) steps it and shows its counters.
//
// States: made --Start: 1--> copying --Step: an end reason--> ended
//   --Cleanup--> done (swapped and committed, or rolled back). Start 0 and
//   Cleanup of any end reason but 0 leave the old file and definition.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "db/tables/TableSwap.h"

class BtrieveTable;
class DataDictionary;
class Field;
class MsgMgr;

// How an incomplete copy is treated.
constexpr int kRebuildAsk = 0;     // the user chooses (message 1581)
constexpr int kRebuildRefuse = 1;  // reported (1584) and failed
// Any other mode keeps the partial result.

class TableRebuild {
 public:
  // A step copies this many records in one transaction of the record
  // manager, or fewer when its time is up; while another transaction is
  // open (the records would become part of it) it copies kRecordsAlone,
  // each committed by itself.
  static constexpr int kRecordsPerStep = 1000;
  static constexpr int kStepMillis = 20;
  static constexpr int kRecordsAlone = 10;
  static constexpr int kGoOn = -1;  // Step: the copy is not done
  enum Counter { kTotal, kRead, kWritten, kPercent };

  // `block` null or empty: a rebuild under the dictionary's own definition.
  // `messages` and `steps` may be null (no messages; the record manager's
  // file operations). The dictionary must outlive the object.
  TableRebuild(DataDictionary* dictionary, const char* tableId, const std::vector<uint8_t>* block, int mode,
               MsgMgr* messages, SwapSteps* steps = nullptr);
  ~TableRebuild();
  TableRebuild(const TableRebuild&) = delete;
  TableRebuild& operator=(const TableRebuild&) = delete;

  // Opens the source read-only and creates the target under its temporary
  // name: 1 to go on, 0 with the end reason in StartReason().
  int Start();
  int StartReason() const { return startReason_; }
  // Copies the next records: kGoOn, or the end reason (0 at the end of the
  // file, 7 for a full disk, 8 for a read or write error). A step that
  // fails keeps none of its records.
  int Step();
  // Ends with the process's reason and answers the final one: 0 when the
  // new file (and definition) took the place of the old, else why not.
  int Cleanup(int reason);

  uint32_t Value(Counter counter) const;
  bool IsConversion() const { return ownsNewDictionary_; }
  const std::string& TableId() const { return tableId_; }
  const std::string& TempPath() const { return swap_.TempPath(); }

 private:
  int Swap();
  int StoreDefinition();
  void Tell(int id, const std::string& text);
  void CopyFields();
  // Copies the next record: kGoOn, or the end reason.
  int CopyOne();

  DataDictionary* oldDictionary_;
  std::unique_ptr<DataDictionary> ownDictionary_;
  DataDictionary* newDictionary_;
  bool ownsNewDictionary_ = false;
  std::string tableId_;
  std::string newTableId_;
  std::vector<uint8_t> block_;
  std::vector<uint8_t> oldBlock_;
  int mode_;
  MsgMgr* messages_;
  TableSwap swap_;
  std::unique_ptr<BtrieveTable> oldTable_;
  std::unique_ptr<BtrieveTable> newTable_;
  std::vector<Field*> oldFields_;
  std::vector<Field*> newFields_;
  std::vector<char> value_;
  bool firstStep_ = true;
  bool started_ = false;
  int startReason_ = 1;
  uint32_t total_ = 0;
  uint32_t read_ = 0;
  uint32_t written_ = 0;
};

// Whether the table file at `filePath` can be copied on its own volume:
// its size plus a quarter must not pass the volume's free bytes.
bool HasRoomToCopy(const std::string& filePath);
