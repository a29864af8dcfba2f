// The operations behind BtrCall: open files, the currency of every position
// block, record locks and the process-wide transaction.
//
// Currency of a position block (Cursor), moved by these functions:
//   None --Get*/GetDirect/Step*/Insert/Update--> OnRecord
//   OnRecord --Delete--> Deleted (Get Next/Previous and Step Next/Previous
//                                 go on from the deleted record's place)
//   any --Close--> gone
// OnRecord and Deleted remember the record's position and, for the index
// the last keyed operation used, its encoded key and duplicate order.
#pragma once

#include <sys/types.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Coding.h"
#include "platform/btrieve/SharedFile.h"
#include "platform/btrieve/Transaction.h"

namespace btr {

// The status of a failed file-system call, from its errno.
int16_t StatusFromErrno(int error);

class RecordManager {
 public:
  // Inline: BtrCall asks for it on every call, and after the first a load
  // and a test find it.
  static RecordManager& Instance() { return instance_ != nullptr ? *instance_ : Make(); }

  // The step of a scan that the rows read ahead serve (the same block,
  // operation and key as the call before, no bias, nothing lost or changed
  // meanwhile) is answered by Call itself, kept small; CallAny does every
  // other call.
  // Static, with BtrCall's arguments only: BtrCall ends in a jump to it.
  static int16_t Call(uint16_t operation, void* positionBlock, void* dataBuffer, uint16_t* dataLength,
                      void* keyBuffer, int8_t keyNumber);
  void Init(const char* options);
  const std::string& options() const { return options_; }
  int16_t Stop();
  // BtrDeleteFile and BtrRenameFile (FileDeletion.cpp).
  int16_t DeleteTableFile(const std::string& path);
  int16_t RenameTableFile(const std::string& from, const std::string& to);
  // BtrFollowPositions.
  int16_t FollowPositions(void* positionBlock, const void* listBlock, uint16_t offset);

 private:
  RecordManager();
  [[gnu::noinline]] static RecordManager& Make();
  static inline RecordManager* instance_ = nullptr;
  [[gnu::noinline]] int16_t CallAny(uint16_t operation, void* positionBlock, void* dataBuffer,
                                    uint16_t* dataLength, void* keyBuffer, int8_t keyNumber);
  // Opens the file and holds its open byte alone, so that no running copy
  // has it open or opens it while *fd stays open: 0, or the status.
  int16_t HoldAgainstAll(const std::string& path, int* fd);

  struct Cursor {
    enum class State { None, OnRecord, Deleted } state = State::None;
    uint32_t pos = 0;
    int keyNum = -1;
    std::string key;
    int64_t seq = 0;
    // A step through the read-ahead leaves the key to be encoded from the
    // record (ahead.rows at next - 1) when a keyed read first needs it.
    bool keyPending = false;
    // The record as it was read, and the file then (SharedFile's change
    // counter and generation): while both stand, an update or a delete
    // needs not read it again. The bytes are the read-ahead's row at
    // next - 1 when inAhead, else a copy in data.
    bool asRead = false;
    bool inAhead = false;
    uint32_t counter = 0;
    uint64_t generation = 0;
    std::string data;
  };
  // Rows that Get Next / Previous or Step Next / Previous read ahead, handed
  // out while neither another process's commit nor a write of ours can
  // have changed them.
  struct ReadAhead {
    uint16_t op = 0;  // the operation that continues it; 0 none
    int keyNum = -1;
    const TableStore* store = nullptr;
    uint32_t counter = 0;
    uint64_t generation = 0;
    RowBatch rows;
    size_t next = 0;
    int batch = 0;
  };
  // Records that plain Get Directs read in one statement: the positions
  // named by the records that another block (listId) has read ahead, from
  // the asked one on. Handed out under the read-ahead's rules.
  struct DirectAhead {
    uint32_t listId = 0;  // 0: Get Direct reads alone
    uint16_t offset = 0;
    int keyNum = -1;
    const TableStore* store = nullptr;  // null: nothing read
    uint32_t counter = 0;
    uint64_t generation = 0;
    // How many positions a batch asks for: fewer once records longer than
    // the fixed length cut a batch short.
    size_t most = 0;
    RowBatch rows;
    // The positions the batch asked for, in the list's order, and the row
    // of each (kNoRow: it holds no record, unless the batch was cut short).
    std::vector<uint32_t> asked;
    std::vector<uint32_t> rowOf;
    std::vector<std::pair<uint32_t, uint32_t>> byPosition;  // (position, index in asked), sorted
    // Where in `asked` the next Get Direct is expected: a view asks in the
    // list's order, and is answered without a search.
    size_t expect = 0;
    bool cut = false;
    // Kept from batch to batch: the positions read, and the rows by position.
    std::vector<uint32_t> readList, rowOrder;
    static constexpr uint32_t kNoRow = UINT32_MAX;
    static constexpr size_t kNotAsked = SIZE_MAX;
    size_t Asked(uint32_t pos) const {
      if (expect < asked.size() && asked[expect] == pos) return expect;
      auto it = std::lower_bound(byPosition.begin(), byPosition.end(), std::make_pair(pos, 0u));
      return it != byPosition.end() && it->first == pos ? it->second : kNotAsked;
    }
  };
  struct Handle {
    uint32_t id = 0;
    std::shared_ptr<SharedFile> file;
    bool readOnly = false;
    bool exclusive = false;
    bool accelerated = false;
    Cursor cursor;
    std::optional<uint32_t> singleLock;
    std::set<uint32_t> multipleLocks;
    ReadAhead ahead;
    DirectAhead direct;
    // The file's change counter before the operation's query.
    uint32_t callCounter = 0;
  };
  struct Buffers {
    uint8_t* data;
    uint16_t* dataLength;
    uint16_t capacity;
    uint8_t* key;
  };

  // Position block layout (ours; the caller only keeps the 128 bytes):
  //   0  4  kPositionBlockMagic
  //   4  4  handle id, never reused within the process
  static constexpr uint32_t kPositionBlockMagic = 0x42507654;  // "TvPB"

  static bool IsBlockOf(const void* positionBlock, const Handle& h) {
    const uint8_t* p = static_cast<const uint8_t*>(positionBlock);
    return p != nullptr && DecodeFixed32(p) == kPositionBlockMagic && DecodeFixed32(p + 4) == h.id;
  }
  // Inline for the block asked for last: a scan asks for the same one on
  // every call.
  Handle* Find(const void* positionBlock) {
    if (lastFound_ != nullptr && IsBlockOf(positionBlock, *lastFound_)) return lastFound_;
    return FindOther(positionBlock);
  }
  Handle* FindOther(const void* positionBlock);
  int16_t Open(void* positionBlock, const Buffers& b, int8_t mode);
  int16_t OpenShared(const std::string& path, std::shared_ptr<SharedFile>* file);
  int16_t Close(void* positionBlock);
  void CloseHandle(Handle& h);
  int16_t Create(const Buffers& b);
  int16_t Stat(Handle& h, const Buffers& b);
  int16_t Insert(Handle& h, const Buffers& b, int keyNum);
  int16_t Update(Handle& h, const Buffers& b, int keyNum);
  int16_t Delete(Handle& h, int keyNum);
  int16_t GetKeyed(Handle& h, uint16_t op, uint16_t bias, const Buffers& b, int keyNum);
  int16_t GetDirect(Handle& h, uint16_t bias, const Buffers& b, int keyNum);
  // A plain Get Direct of pos from the records read with it, reading the
  // next batch when pos is not among them or they may be stale: -1 when
  // there is nothing to read it with, so that it reads alone.
  int16_t GetFollowed(Handle& h, uint32_t pos, const Buffers& b, int keyNum);
  int16_t Step(Handle& h, uint16_t op, uint16_t bias, const Buffers& b);
  // Serves op from the rows read ahead, reading the next batch when they are
  // used up or stale: fill(limit, rows) runs the query.
  template <class Fill>
  int16_t ReadOn(Handle& h, uint16_t op, int keyNum, const Buffers& b, bool writeKey, Fill fill);
  // The next row read ahead for op, when it may still stand: the common
  // step of a scan, kept short. Answers -1 when op has to read.
  [[gnu::always_inline]] inline int16_t TakeAhead(Handle& h, uint16_t op, int keyNum, const Buffers& b);
  int16_t GetPosition(Handle& h, const Buffers& b);
  int16_t Unlock(Handle& h, const Buffers& b, int keyNum);

  // Takes the lock that bias asks for on pos.
  int16_t Lock(Handle& h, uint32_t pos, uint16_t bias);
  void ReleaseLock(Handle& h, uint32_t pos);
  void ReleaseAllLocks(Handle& h);
  // Copies the row into the data buffer (and its key of keyNum into the key
  // buffer) and makes it current: 0, or 22 when the buffer was too short.
  // deferKey: row is the read-ahead's row at next - 1, whose key may wait.
  // Inline: a scan's every call ends here, and each caller's constants
  // leave little of it.
  [[gnu::always_inline]] inline int16_t Deliver(Handle& h, const RowRef& row, int keyNum, const Buffers& b,
                                                bool writeKey, bool deferKey = false);
  // Encodes the key that a step left pending. REQUIRES: the read-ahead's
  // rows are the ones it was delivered from.
  void SettleKey(Handle& h);
  int16_t CheckWritable(const Handle& h) const;
  // The record as stored from the caller's data buffer, and its keys.
  int16_t TakeRecord(const Handle& h, const Buffers& b, std::string* record, std::vector<KeyEntry>* keys,
                     std::vector<std::string>* rawKeys) const;
  // oneChange: the operation makes a single change, which SQLite's own
  // statement rollback undoes when it fails, so inside a transaction it
  // needs no savepoint. record (0: none) is the record written, which
  // another process's or block's lock keeps from it (84).
  int16_t BeginWrite(Handle& h, bool oneChange = false, uint32_t record = 0);
  int16_t EndWrite(Handle& h, int16_t status);
  // The current record as read, when nothing can have changed it since.
  // REQUIRES: the write has begun, so that no other process commits.
  bool RecordAsRead(Handle& h, const char** data, size_t* size);
  // Copies the current record out of the read-ahead before it is refilled.
  void KeepRecordAsRead(Handle& h);
  int Apply(Handle& h, const Mutation& m);
  // Encoded key and duplicate order of the current record on keyNum.
  int16_t CurrencyOn(Handle& h, int keyNum, std::string* key, int64_t* seq);

  std::string options_;
  uint32_t nextHandleId_ = 1;
  std::unordered_map<uint32_t, std::unique_ptr<Handle>> handles_;
  Handle* lastFound_ = nullptr;  // what Find answered last: a scan asks for the same block on every call
  std::map<std::pair<dev_t, ino_t>, std::weak_ptr<SharedFile>> files_;
  Transaction transaction_;
  // Insert's and Update's records, keys and raw keys, kept for their storage.
  Mutation insert_{Mutation::kInsert};
  Mutation update_{Mutation::kUpdate};
  std::vector<std::string> rawKeys_;
  std::string rawKey_;  // Deliver's key as it stands in the record, kept for its storage
  std::string oldKey_;  // Update's old key encoded, kept for its storage
  // The row of a read that is not read ahead, kept for its storage: Deliver
  // copies what it keeps.
  RowBatch oneRow_;
};

}  // namespace btr
