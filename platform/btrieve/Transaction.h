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
// On a full disk or an I/O error SQLite may roll the whole transaction
// back by itself; from then on the connection would commit every statement
// at once. The transaction is then lost: every later operation inside it
// answers the status of that failure, and so do Commit and Abort, which
// commit nothing.
//
//   Idle --Begin--> Open --Join(first file)--> Writing --Join(more)--> Writing
//   Writing --EndOperation, Join or Lost finds SQLite rolled back--> Lost
//   Open/Writing/Lost --Commit--> Idle     Open/Writing/Lost --Abort--> Idle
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
  // Both answer the status that lost the transaction, if it was lost.
  int16_t Commit();
  int16_t Abort();
  // The status of the failure after which SQLite rolled the transaction
  // back by itself, 0 while it stands (or none is active). Inline: every
  // operation asks.
  int16_t Lost() { return lost_ == 0 && db_ != nullptr ? CheckLost() : lost_; }

  // Makes file part of the transaction: from now on file->store() is the
  // transaction's. Answers 85 when another process's transaction holds it,
  // 40 when the transaction already spans the most files it can.
  int16_t Join(const std::shared_ptr<SharedFile>& file);

  // Brackets one operation's mutations, so that a failing operation leaves
  // the transaction as it was; status is the operation's, 0 keeps them. An
  // operation that makes a single change, which SQLite's statement rollback
  // undoes when it fails, takes no savepoint.
  int16_t BeginOperation(bool savepoint = true);
  void EndOperation(int16_t status);
  // False when the change could not be kept for a replay.
  bool Log(SharedFile* file, const Mutation& m);

 private:
  int16_t Attach(SharedFile* file, const std::string& schema);
  int Replay();
  void Finish();
  int16_t CheckLost();

  bool active_ = false;
  int16_t lost_ = 0;
  sqlite3* db_ = nullptr;
  int64_t busyStart_ = 0;
  std::vector<std::shared_ptr<SharedFile>> files_;
  std::vector<std::unique_ptr<TableStore>> stores_;
  MutationLog log_;
  uint64_t operationMark_ = 0;
  bool savepoint_ = false;  // the operation took one
};

}  // namespace btr
