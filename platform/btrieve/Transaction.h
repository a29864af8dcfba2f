// The process-wide transaction of Begin (19), End (20) and Abort (21).
//
// Every file that a write inside the transaction touches is attached to one
// SQLite connection (the first such file as "main", later ones as "f1" ..
// "f10") that holds a single SQLite write transaction over all of them, so
// End commits them atomically (SQLite's super-journal) and a crash at any
// moment leaves each transaction whole or absent. SQLite cannot attach a
// file inside a transaction: joining a new file rolls the SQLite
// transaction back, attaches the file, begins again and replays the
// mutations done so far. Meanwhile the exclusive lock on kTransactionByte
// of every joined file keeps other processes' writes out (they answer 85 at
// once), so the replay finds the files as it left them.
//
//   Idle --Begin--> Open --Join(first file)--> Writing --Join(more)--> Writing
//   Open/Writing --Commit--> Idle          Open/Writing --Abort--> Idle
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/btrieve/MutationLog.h"
#include "platform/btrieve/SharedFile.h"
#include "platform/btrieve/TableStore.h"

namespace btr {

struct Mutation {
  enum Kind { kInsert, kUpdate, kDelete, kSetNextPosition };
  explicit Mutation(Kind k, uint32_t p = 0, int64_t v = 0) : kind(k), pos(p), value(v) {}
  Kind kind;
  uint32_t pos = 0;
  std::string data;
  std::vector<KeyEntry> keys;
  int64_t value = 0;
};

// Answers an SQLite result code.
int ExecuteMutation(TableStore& store, const Mutation& m);

class Transaction {
 public:
  Transaction() = default;
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  bool active() const { return active_; }
  int16_t Begin();
  int16_t Commit();
  void Abort();

  // Makes file part of the transaction: from now on file->store() is the
  // transaction's. Answers 85 when another process's transaction holds it,
  // 40 when the transaction already spans the most files it can.
  int16_t Join(const std::shared_ptr<SharedFile>& file);

  // Brackets one operation's mutations, so that a failing operation leaves
  // the transaction as it was. An operation that makes a single change,
  // which SQLite's statement rollback undoes when it fails, takes no
  // savepoint.
  int16_t BeginOperation(bool savepoint = true);
  void EndOperation(bool keep);
  // False when the change could not be kept for a replay.
  bool Log(SharedFile* file, const Mutation& m);

 private:
  int16_t Attach(SharedFile* file, const std::string& schema);
  int Replay();
  void Finish();

  bool active_ = false;
  sqlite3* db_ = nullptr;
  int64_t busyStart_ = 0;
  std::vector<std::shared_ptr<SharedFile>> files_;
  std::vector<std::unique_ptr<TableStore>> stores_;
  MutationLog log_;
  uint64_t operationMark_ = 0;
  bool savepoint_ = false;  // the operation took one
};

}  // namespace btr
