/*
 * Carries out numbered record operations on table files stored in SQLite. Call first tries the
 * rows already read ahead; otherwise CallAny splits off the lock bias, finds the handle by the id
 * in the position block and runs the operation. Successful record reads end in Deliver, which
 * fills the caller's buffers and sets the handle's cursor, from which later steps, updates and
 * deletes go on. Writes run as BeginWrite, Apply, EndWrite, within the open transaction or on
 * their own. Handles on one file share a SharedFile, whose change counter and generation tell
 * whether rows read earlier still stand.
 */
#include "platform/btrieve/RecordManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>

#include "platform/btrieve/BtrCall.h"
#include "base/Coding.h"
#include "platform/btrieve/FileLocks.h"
#include "platform/btrieve/KeyCodec.h"
#include "platform/btrieve/TableFile.h"

namespace btr {

namespace {

constexpr uint32_t kLastPosition = 0xFFFFFFFEu;  // 0xFFFFFFFF means "no record"
constexpr int kFirstReadAhead = 8;
// Every batch is a statement and a read lock taken and dropped (system
// calls); a batch also stops at TableStore's byte limit, which records of
// a hundred bytes or more reach first.
constexpr int kMaxReadAhead = 4096;
// Open's answer while the name it opened moved to another file before the
// file was held; never returned to a caller, who gets 85 when the name
// still moves after kOpenTries opens.
constexpr int16_t kStatusNameMoved = -1;
constexpr int kOpenTries = 5;

// Operations that neither move the currency nor write: what was read ahead
// stays good across them.
bool KeepsReadAhead(uint16_t op) { return op == kOpGetPosition || op == kOpStat || op == kOpUnlock; }

// The reads that may carry a lock bias; CallAny refuses a bias on another operation.
bool IsLockable(uint16_t op) {
  return (op >= kOpGetEqual && op <= kOpGetLast) || op == kOpGetDirect || op == kOpStepNext ||
         op == kOpStepFirst || op == kOpStepLast || op == kOpStepPrevious;
}

// Inside a transaction that SQLite rolled back, these answer the status of
// that failure: a write would commit at once, a read would show the files
// without what the transaction did before.
bool ReachesRecords(uint16_t op) { return op != kOpGetPosition && op != kOpUnlock; }

// A path is the zero-terminated text at the start of the key buffer.
bool ReadPath(const uint8_t* key, std::string* path) {
  if (key == nullptr) return false;
  // Looks one byte past the longest path, so that a buffer without a terminating zero is refused
  // by its length and not read any further.
  const size_t length = strnlen(reinterpret_cast<const char*>(key), kMaxPathLength + 1);
  if (length == 0 || length > kMaxPathLength) return false;
  path->assign(reinterpret_cast<const char*>(key), length);
  return true;
}

Seek SeekFor(uint16_t op) {
  switch (op) {
    case kOpGetEqual:
      return Seek::Equal;
    case kOpGetNext:
      return Seek::Next;
    case kOpGetPrevious:
      return Seek::Previous;
    case kOpGetGreater:
      return Seek::Greater;
    case kOpGetGreaterOrEqual:
      return Seek::GreaterOrEqual;
    case kOpGetLess:
      return Seek::Less;
    case kOpGetLessOrEqual:
      return Seek::LessOrEqual;
    case kOpGetFirst:
      return Seek::First;
    default:
      return Seek::Last;
  }
}

// Tells a locking read whether the record it found before it had the lock is still the same, byte
// for byte.
bool SameData(const FoundRow& current, const RowRef& read) {
  return current.data.size() == read.size && std::memcmp(current.data.data(), read.data, read.size) == 0;
}

Walk WalkFor(uint16_t op) {
  switch (op) {
    case kOpStepFirst:
      return Walk::First;
    case kOpStepLast:
      return Walk::Last;
    case kOpStepNext:
      return Walk::Next;
    default:
      return Walk::Previous;
  }
}

}  // namespace

int16_t StatusFromErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return kStatusFileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return kStatusAccessDenied;
    case ENAMETOOLONG:
      return kStatusInvalidFileName;
    default:
      return kStatusIoError;
  }
}

RecordManager::RecordManager() {
  // Before SQLite starts: its count of the memory in use takes a global
  // mutex on every allocation and free, and nothing here reads it. Once
  // SQLite has started the call is refused, which only costs the time.
  sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}

RecordManager& RecordManager::Make() {
  static RecordManager manager;
  instance_ = &manager;
  return manager;
}

void RecordManager::Init(const char* options) { options_ = options ? options : ""; }

// The transaction is aborted while its files are still open. lastFound_ points at a handle owned
// by handles_, so it must not outlive the clearing of that map.
int16_t RecordManager::Stop() {
  transaction_.Abort();
  for (auto& entry : handles_) CloseHandle(*entry.second);
  handles_.clear();
  lastFound_ = nullptr;
  files_.clear();
  return kStatusOk;
}

// A position block holds the magic number in bytes 0 to 3 and the handle's id in bytes 4 to 7. The
// last handle found is remembered, so that a run of calls on one block skips the map; whoever
// erases a handle must reset lastFound_ if it points there.
RecordManager::Handle* RecordManager::FindOther(const void* positionBlock) {
  if (positionBlock == nullptr) return nullptr;
  const uint8_t* p = static_cast<const uint8_t*>(positionBlock);
  if (DecodeFixed32(p) != kPositionBlockMagic) return nullptr;
  const uint32_t id = DecodeFixed32(p + 4);
  if (lastFound_ != nullptr && lastFound_->id == id) return lastFound_;
  auto it = handles_.find(id);
  if (it == handles_.end()) return nullptr;
  lastFound_ = it->second.get();
  return lastFound_;
}

// The short way for scans: when the operation repeats the one read ahead, on the handle used last,
// the next row is handed out without the dispatch in CallAny. A negative answer from TakeAhead
// means that no row could be taken, and the call goes the full way.
int16_t RecordManager::Call(uint16_t operation, void* positionBlock, void* dataBuffer, uint16_t* dataLength,
                            void* keyBuffer, int8_t keyNumber) {
  RecordManager& m = Instance();
  Handle* h = m.lastFound_;
  // As CallAny would: a read-ahead's operation is never biased, and it
  // reaches records, so a lost transaction answers first.
  if (h != nullptr && operation == h->ahead.op && IsBlockOf(positionBlock, *h) &&
      m.transaction_.Lost() == kStatusOk) {
    Buffers b{static_cast<uint8_t*>(dataBuffer), dataLength, 0, static_cast<uint8_t*>(keyBuffer)};
    if (b.data != nullptr && dataLength != nullptr) b.capacity = *dataLength;
    const bool step = operation == kOpStepNext || operation == kOpStepPrevious;
    // A step goes on with the cursor's key number, as Step itself does; the caller's keyNumber
    // plays no part in it.
    const int16_t taken = m.TakeAhead(*h, operation, step ? h->cursor.keyNum : keyNumber, b);
    if (taken >= 0) return taken;
  }
  return m.CallAny(operation, positionBlock, dataBuffer, dataLength, keyBuffer, keyNumber);
}

int16_t RecordManager::CallAny(uint16_t operation, void* positionBlock, void* dataBuffer,
                               uint16_t* dataLength, void* keyBuffer, int8_t keyNumber) {
  uint16_t op = operation;
  uint16_t bias = 0;
  // A biased operation splits at the hundreds: within this range, 205 is bias 200 on operation 5.
  // The bias says whether the lock is single or multiple and whether to wait for it.
  if (operation >= kBiasSingleWait && operation < kBiasMultipleNoWait + 100) {
    bias = static_cast<uint16_t>(operation / 100 * 100);
    op = static_cast<uint16_t>(operation % 100);
    if (!IsLockable(op)) return kStatusInvalidOperation;
  }
  Buffers b{static_cast<uint8_t*>(dataBuffer), dataLength, 0, static_cast<uint8_t*>(keyBuffer)};
  // The capacity stays 0 when the buffer or its length is missing. Deliver then copies nothing,
  // and operations that need data answer a length status before they touch the pointers.
  if (b.data != nullptr && dataLength != nullptr) b.capacity = *dataLength;

  // These need no handle found beforehand and come before the check for a lost transaction, so
  // that a transaction SQLite has rolled back can still be ended or aborted.
  switch (op) {
    case kOpOpen:
      return Open(positionBlock, b, keyNumber);
    case kOpClose:
      return Close(positionBlock);
    case kOpCreate:
      return Create(b);
    case kOpBeginTransaction:
      return transaction_.Begin();
    case kOpEndTransaction:
      return transaction_.Commit();
    case kOpAbortTransaction:
      if (!transaction_.active()) return kStatusNoTransaction;
      return transaction_.Abort();
    default:
      break;
  }
  const int16_t lost = transaction_.Lost();
  if (lost != kStatusOk && ReachesRecords(op)) return lost;
  Handle* h = Find(positionBlock);
  if (h == nullptr) return kStatusFileNotOpen;
  // Another operation may move the cursor away from the last row handed out, and a biased read
  // must see the record under its lock, so both end the read-ahead. Just the mark is cleared: the
  // rows stay, because the cursor may still take its pending key or its record from them.
  if (!KeepsReadAhead(op) && (op != h->ahead.op || bias != 0)) h->ahead.op = 0;
  if (op == h->ahead.op) {
    const bool step = op == kOpStepNext || op == kOpStepPrevious;
    const int16_t taken = TakeAhead(*h, op, step ? h->cursor.keyNum : keyNumber, b);
    if (taken >= 0) return taken;
  }
  // Taken before the operation reads. If another process commits in between, the record counts as
  // outdated and is read again when needed, instead of passing for current.
  h->callCounter = h->file->ChangeCounter();
  switch (op) {
    case kOpInsert:
      return Insert(*h, b, keyNumber);
    case kOpUpdate:
      return Update(*h, b, keyNumber);
    case kOpDelete:
      return Delete(*h, keyNumber);
    case kOpStat:
      return Stat(*h, b);
    case kOpGetPosition:
      return GetPosition(*h, b);
    case kOpGetDirect:
      return GetDirect(*h, bias, b, keyNumber);
    case kOpStepNext:
    case kOpStepFirst:
    case kOpStepLast:
    case kOpStepPrevious:
      return Step(*h, op, bias, b);
    case kOpUnlock:
      return Unlock(*h, b, keyNumber);
    default:
      // The keyed reads form one unbroken range of operation numbers; SeekFor tells them apart.
      if (op >= kOpGetEqual && op <= kOpGetLast) return GetKeyed(*h, op, bias, b, keyNumber);
      return kStatusInvalidOperation;
  }
}

// Answers the one SharedFile for a file, found by device and inode, so that two paths to the same
// file share it. The look into files_ comes before open because closing a second descriptor of a
// file drops the POSIX locks that this process, and so SQLite, holds on it.
int16_t RecordManager::OpenShared(const std::string& path, std::shared_ptr<SharedFile>* file) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return StatusFromErrno(errno);
  if (S_ISDIR(st.st_mode)) return kStatusFileNotFound;
  if (!S_ISREG(st.st_mode)) return kStatusNotTableFile;
  auto known = files_.find({st.st_dev, st.st_ino});
  if (known != files_.end()) {
    // files_ holds weak pointers: once the last handle is closed the entry is expired, and a later
    // open replaces it.
    if (auto alive = known->second.lock()) {
      *file = alive;
      return kStatusOk;
    }
  }
  const int16_t length = CheckPathLength(path);
  if (length != kStatusOk) return length;
  bool writable = true;
  int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  // A file that may not be written is still opened for reading. The writable flag goes to the
  // SharedFile, where CheckWritable finds it and refuses changes.
  if (fd < 0 && (errno == EACCES || errno == EROFS)) {
    writable = false;
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (fd < 0) return StatusFromErrno(errno);
  // The path may have come to name another file since the stat above, so the identity used from
  // here on is that of the descriptor.
  struct stat byFd {};
  if (fstat(fd, &byFd) != 0) {
    close(fd);
    return kStatusIoError;
  }
  const std::pair<dev_t, ino_t> id{byFd.st_dev, byFd.st_ino};
  auto raced = files_.find(id);
  if (raced != files_.end()) {
    if (auto alive = raced->second.lock()) {
      // The path was replaced by a file we already hold: our new descriptor
      // must outlive SQLite's locks on it.
      alive->KeepDescriptor(fd);
      *file = alive;
      return kStatusOk;
    }
  }
  // A swap or a delete holds the open byte exclusive while it moves the
  // name. Held shared, with the name still on this file, it keeps both
  // where they are while SQLite opens the file by its name.
  if (!TryLockByte(fd, kOpenByte, false)) {
    close(fd);
    return kStatusFileInUse;
  }
  if (!NamesFile(path, fd)) {
    close(fd);
    return kStatusNameMoved;
  }
  const int16_t header = CheckTableHeader(fd);
  if (header != kStatusOk) {
    close(fd);
    return header;
  }
  std::unique_ptr<SharedFile> opened;
  const int16_t status = SharedFile::Open(path, fd, writable, &opened);
  if (status != kStatusOk) return status;
  std::shared_ptr<SharedFile> shared(std::move(opened));
  files_[id] = shared;
  *file = shared;
  return kStatusOk;
}

int16_t RecordManager::Open(void* positionBlock, const Buffers& b, int8_t mode) {
  if (positionBlock == nullptr) return kStatusFileNotOpen;
  if (mode < kModeExclusive || mode > kModeNormal) return kStatusInvalidOperation;
  std::string path;
  if (!ReadPath(b.key, &path)) return kStatusInvalidFileName;
  // A block reused without a Close would lose its handle once the new id is written over it. The
  // old handle is closed even if the open that follows fails.
  if (Find(positionBlock) != nullptr) Close(positionBlock);

  auto h = std::make_unique<Handle>();
  h->readOnly = mode == kModeReadOnly;
  h->exclusive = mode == kModeExclusive;
  h->accelerated = mode == kModeAccelerated;
  // What another copy writes to a file that a swap or Delete Table has
  // just taken from its name is lost: the file held must be the one the
  // path names once the handle holds it (a handle keeps the name in place).
  int16_t status = kStatusNameMoved;
  for (int tries = 0; status == kStatusNameMoved && tries < kOpenTries; ++tries) {
    std::shared_ptr<SharedFile> file;
    status = OpenShared(path, &file);
    // A moved name leads to another try; any other failure ends the loop by its condition and is
    // answered below.
    if (status != kStatusOk) continue;
    status = file->AddHandle(h->exclusive, h->accelerated);
    if (status != kStatusOk) return status;
    h->file = file;
    if (!NamesFile(path, file->lockFd())) {
      // Takes back what AddHandle counted, with the same two modes, and lets go of the file, so
      // that the next try starts with an unused handle.
      CloseHandle(*h);
      status = kStatusNameMoved;
    }
  }
  if (status == kStatusNameMoved) return kStatusFileInUse;
  if (status != kStatusOk) return status;
  // The block and the map are filled in only after success, so a failed open leaves no id behind
  // that would find a half-made handle.
  h->id = nextHandleId_++;
  uint8_t* p = static_cast<uint8_t*>(positionBlock);
  EncodeFixed32(p, kPositionBlockMagic);
  EncodeFixed32(p + 4, h->id);
  handles_[h->id] = std::move(h);
  return kStatusOk;
}

// Locks are given up while the file is still there to release them. RemoveHandle must get the
// modes that AddHandle got, since the file keeps account of its handles by them.
void RecordManager::CloseHandle(Handle& h) {
  ReleaseAllLocks(h);
  h.file->RemoveHandle(h.exclusive, h.accelerated);
  h.file.reset();
}

int16_t RecordManager::Close(void* positionBlock) {
  Handle* h = Find(positionBlock);
  if (h == nullptr) return kStatusFileNotOpen;
  CloseHandle(*h);
  if (lastFound_ == h) lastFound_ = nullptr;
  handles_.erase(h->id);
  // Wipes the magic number and the id, so that the block no longer leads to a handle.
  std::memset(positionBlock, 0, 8);
  return kStatusOk;
}

int16_t RecordManager::Create(const Buffers& b) {
  std::string path;
  if (!ReadPath(b.key, &path)) return kStatusInvalidFileName;
  FileSpec spec;
  const int16_t parsed = ParseFileSpec(b.data, b.capacity, &spec);
  if (parsed != kStatusOk) return parsed;

  // The file replaced must be open nowhere: our exclusive open lock on it
  // keeps others out until the new file has taken its name.
  int fd = -1;
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return kStatusCreateIoError;
    auto known = files_.find({st.st_dev, st.st_ino});
    // Tested before the file is opened here: had this process the file open already, closing the
    // new descriptor would drop SQLite's locks on it. The lock on the open byte below finds other
    // processes.
    if (known != files_.end() && !known->second.expired()) return kStatusFileInUse;
    fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
      return StatusFromErrno(errno) == kStatusAccessDenied ? kStatusAccessDenied : kStatusCreateIoError;
    if (!TryLockByte(fd, kOpenByte, true)) {
      close(fd);
      return kStatusFileInUse;
    }
  }
  const int16_t status = CreateTableFile(path, spec);
  // Closing gives up the open lock, so it waits until CreateTableFile is done, whether or not that
  // succeeded.
  if (fd >= 0) close(fd);
  return status;
}

int16_t RecordManager::Stat(Handle& h, const Buffers& b) {
  int64_t count = 0;
  const int rc = h.file->store().Count(&count);
  if (rc != SQLITE_OK) return StatusFromSqlite(rc);
  const std::vector<uint8_t> image = StatImage(h.file->spec(), static_cast<uint32_t>(count));
  if (b.capacity < image.size()) return kStatusDataBufferLength;
  std::memcpy(b.data, image.data(), image.size());
  *b.dataLength = static_cast<uint16_t>(image.size());
  return kStatusOk;
}

// Writing needs both a handle not opened read-only and a file that could be opened for writing; a
// handle in normal mode on a write-protected file is refused too.
int16_t RecordManager::CheckWritable(const Handle& h) const {
  return h.readOnly || !h.file->writable() ? kStatusAccessDenied : kStatusOk;
}

// Turns the caller's buffer into the record and its encoded keys, and keeps the raw keys for
// Update to compare. Nothing is written to the file, so a short buffer is refused before a write
// begins.
int16_t RecordManager::TakeRecord(const Handle& h, const Buffers& b, std::string* record,
                                  std::vector<KeyEntry>* keys, std::vector<std::string>* rawKeys) const {
  const FileSpec& spec = h.file->spec();
  if (b.capacity < spec.recordLength) return kStatusDataBufferLength;
  // With a record length of 100 and a buffer of 120 bytes, a fixed-length file takes 100 bytes and
  // ignores the rest, while a variable-length file stores all 120.
  const size_t length = spec.variable() ? b.capacity : spec.recordLength;
  record->assign(reinterpret_cast<const char*>(b.data), length);
  // Resized, not rebuilt: the strings keep their storage from call to call.
  keys->resize(spec.keys.size());
  rawKeys->resize(spec.keys.size());
  for (size_t i = 0; i < spec.keys.size(); ++i) {
    const KeyDef& key = spec.keys[i];
    ExtractKey(key, b.data, length, &(*rawKeys)[i]);
    const uint8_t* raw = reinterpret_cast<const uint8_t*>((*rawKeys)[i].data());
    KeyEntry& entry = (*keys)[i];
    entry.null = IsNullKey(key, raw);
    EncodeKeyInto(spec, key, raw, &entry.encoded);
    // The entries are reused from call to call, so what an earlier update left in these three
    // fields has to be cleared.
    entry.seq = 0;
    entry.keepSeq = false;
    entry.unchanged = false;
  }
  return kStatusOk;
}

// Outside a transaction the file begins a write of its own. Inside one, another handle's lock on
// the record is looked for first, then the file joins the transaction and the operation begins in
// it. A record of 0 means that no existing record is touched, as for Insert. oneChange is false
// for Update and Delete, which may make two changes that belong together.
int16_t RecordManager::BeginWrite(Handle& h, bool oneChange, uint32_t record) {
  if (!transaction_.active()) return h.file->BeginWrite(record, h.id);
  if (record != 0 && h.file->LockedByOther(record, h.id)) return kStatusRecordInUse;
  const int16_t status = transaction_.Join(h.file);
  if (status != kStatusOk) return status;
  return transaction_.BeginOperation(!oneChange);
}

// Has to follow each BeginWrite that succeeded, also when the operation failed; that is why the
// writers collect their errors in status instead of returning at once. Inside a transaction
// nothing is committed here. Outside one the write is ended as kept or not, and the operation's
// own failure outranks what the ending answers.
int16_t RecordManager::EndWrite(Handle& h, int16_t status) {
  if (transaction_.active()) {
    transaction_.EndOperation(status);
    return status;
  }
  const int16_t ended = h.file->EndWrite(status == kStatusOk);
  return status == kStatusOk ? ended : status;
}

// The single way by which Insert, Update and Delete change a file. Touch comes first, so that rows
// read before the change no longer pass for current, even if the change then fails.
int RecordManager::Apply(Handle& h, const Mutation& m) {
  h.file->Touch();
  // Kept for a replay before it is made: a change that cannot be kept is
  // never made.
  if (transaction_.active() && !transaction_.Log(h.file.get(), m)) return SQLITE_IOERR;
  return ExecuteMutation(h.file->store(), m);
}

int16_t RecordManager::Insert(Handle& h, const Buffers& b, int keyNum) {
  int16_t status = CheckWritable(h);
  if (status != kStatusOk) return status;
  Mutation& m = insert_;
  m.pos = 0;
  status = TakeRecord(h, b, &m.data, &m.keys, &rawKeys_);
  if (status != kStatusOk) return status;
  status = BeginWrite(h, true);
  if (status != kStatusOk) return status;
  int64_t next = 0;
  // Asked for after the write has begun, so that the number is still free when the record takes
  // it.
  int rc = h.file->store().NextPosition(&next);
  // The last position that can be given out is 4294967294; when the next would be 4294967295, the
  // file counts as full and nothing is applied.
  if (rc == SQLITE_OK && next > kLastPosition) status = kStatusDiskFull;
  if (rc == SQLITE_OK && status == kStatusOk) {
    m.pos = static_cast<uint32_t>(next);
    // Among equal keys the sequence number decides the order. A new record uses its own position,
    // so with one key value stored at positions 5 and 9, the record at 9 comes second.
    for (KeyEntry& k : m.keys) k.seq = next;
    rc = Apply(h, m);
  }
  if (rc != SQLITE_OK) status = StatusFromSqlite(rc);
  status = EndWrite(h, status);
  if (status != kStatusOk) return status;
  Cursor& c = h.cursor;
  c.state = Cursor::State::OnRecord;
  c.pos = m.pos;
  c.keyPending = false;
  // The cursor's saved data is not this record, so a later Update or Delete must read the record
  // from the table.
  c.asRead = false;
  // A key number outside the file's keys leaves the cursor without a key. A following Get Next
  // then works out its starting key from the record, in CurrencyOn.
  c.keyNum = keyNum >= 0 && static_cast<size_t>(keyNum) < m.keys.size() ? keyNum : -1;
  if (c.keyNum >= 0) {
    c.key.assign(m.keys[c.keyNum].encoded);
  } else {
    c.key.clear();
  }
  c.seq = c.keyNum >= 0 ? m.keys[c.keyNum].seq : 0;
  return kStatusOk;
}

int16_t RecordManager::Update(Handle& h, const Buffers& b, int keyNum) {
  int16_t status = CheckWritable(h);
  if (status != kStatusOk) return status;
  Cursor& c = h.cursor;
  if (c.state != Cursor::State::OnRecord) return kStatusInvalidPositioning;
  Mutation& m = update_;
  std::vector<std::string>& raw = rawKeys_;
  status = TakeRecord(h, b, &m.data, &m.keys, &raw);
  if (status != kStatusOk) return status;
  m.pos = c.pos;
  // Keys start out keeping their place among duplicates; the comparison below takes that back for
  // those that really change.
  for (KeyEntry& k : m.keys) k.keepSeq = true;
  const FileSpec& spec = h.file->spec();
  const int currencyKey = keyNum >= 0 && static_cast<size_t>(keyNum) < spec.keys.size() ? keyNum : -1;
  status = BeginWrite(h, false, m.pos);
  if (status != kStatusOk) return status;
  TableStore& store = h.file->store();
  // The old record tells which keys change, and the currency key's order.
  const char* oldData = nullptr;
  size_t oldSize = 0;
  int64_t oldSeq = c.seq;
  FoundRow old;
  int rc = SQLITE_ROW;
  // The copy from the last read serves as the old record while nothing has written to the file
  // since, and rc stays SQLITE_ROW as if it had just been read. Another currency key needs the
  // table all the same, because the cursor knows the sequence number for its own key alone.
  if (currencyKey != c.keyNum || !RecordAsRead(h, &oldData, &oldSize)) {
    rc = store.ReadDirect(m.pos, currencyKey, &old);
    if (rc == SQLITE_DONE) status = kStatusInvalidPositioning;
    oldData = old.data.data();
    oldSize = old.data.size();
    oldSeq = old.seq;
  }
  bool reorder = false;
  for (size_t i = 0; status == kStatusOk && rc == SQLITE_ROW && i < spec.keys.size(); ++i) {
    if (!ExtractKey(spec.keys[i], reinterpret_cast<const uint8_t*>(oldData), oldSize, &rawKey_)) {
      status = kStatusIoError;
      break;
    }
    // Raw bytes are compared, not encoded keys. A key whose bytes differ is therefore a change,
    // and refused if not modifiable, even where both forms encode alike.
    if (rawKey_ == raw[i]) {
      m.keys[i].unchanged = true;
      continue;
    }
    if (!spec.keys[i].modifiable) {
      status = kStatusModifiableKey;
      break;
    }
    const uint8_t* oldRaw = reinterpret_cast<const uint8_t*>(rawKey_.data());
    // A changed key goes behind its new duplicates.
    if (!spec.keys[i].duplicates) continue;
    EncodeKeyInto(spec, spec.keys[i], oldRaw, &oldKey_);
    // Where the bytes differ but the encoded key and its null state are the same, the record keeps
    // its place among the duplicates.
    if (oldKey_ != m.keys[i].encoded || IsNullKey(spec.keys[i], oldRaw) != m.keys[i].null) {
      reorder = true;
      m.keys[i].keepSeq = false;
    }
  }
  int64_t seq = 0;
  if (status == kStatusOk && rc == SQLITE_ROW && reorder) {
    rc = store.NextPosition(&seq);
    // Sequence numbers come from the same series as positions, so the one used here must not be
    // given out again. If the next position is 12, the changed keys get 12 and the next insert
    // gets 13.
    if (rc == SQLITE_OK) rc = Apply(h, Mutation(Mutation::kSetNextPosition, 0, seq + 1));
  }
  if (status == kStatusOk && (rc == SQLITE_ROW || rc == SQLITE_OK)) {
    // The changed keys of one update share the new number. For the others 0 is a filler, as
    // keepSeq leaves the stored number in force.
    for (KeyEntry& k : m.keys) k.seq = k.keepSeq ? 0 : seq;
    rc = Apply(h, m);
  }
  if (status == kStatusOk && rc == SQLITE_NOTFOUND) status = kStatusInvalidPositioning;
  if (status == kStatusOk && rc != SQLITE_OK && rc != SQLITE_ROW) status = StatusFromSqlite(rc);
  status = EndWrite(h, status);
  if (status != kStatusOk) return status;
  // An update ends the single lock on its record. The field is reset first, because ReleaseLock
  // keeps a lock that is still listed; one held as a multiple lock too therefore stays.
  if (h.singleLock == m.pos) {
    h.singleLock.reset();
    ReleaseLock(h, m.pos);
  }
  c.keyNum = currencyKey;
  c.keyPending = false;
  c.asRead = false;
  if (currencyKey >= 0) {
    c.key = m.keys[currencyKey].encoded;
    // The cursor must hold the number now stored with the key, or the next read would go on from
    // the wrong place among duplicates.
    c.seq = m.keys[currencyKey].keepSeq ? oldSeq : m.keys[currencyKey].seq;
  }
  return kStatusOk;
}

int16_t RecordManager::Delete(Handle& h, int keyNum) {
  int16_t status = CheckWritable(h);
  if (status != kStatusOk) return status;
  Cursor& c = h.cursor;
  if (c.state != Cursor::State::OnRecord) return kStatusInvalidPositioning;
  const uint32_t pos = c.pos;
  const FileSpec& spec = h.file->spec();
  // A key still pending has to be worked out now, since the copy of c.key below is to become the
  // place of the deleted record.
  SettleKey(h);
  // Unlike in Update, a key number outside the file's keys leaves the cursor on the key it had.
  const int currencyKey = keyNum >= 0 && static_cast<size_t>(keyNum) < spec.keys.size() ? keyNum : c.keyNum;
  status = BeginWrite(h, false, pos);
  if (status != kStatusOk) return status;
  TableStore& store = h.file->store();
  // The currency key stays the deleted record's: the one read, while it
  // stands, else the one stored.
  const char* readData = nullptr;
  size_t readSize = 0;
  std::string key = c.key;
  int64_t seq = c.seq;
  int rc = SQLITE_OK;
  // The cursor's own key and number serve while the record stands as it was read; otherwise both
  // are taken from the stored record before it goes.
  if (currencyKey >= 0 && (currencyKey != c.keyNum || !RecordAsRead(h, &readData, &readSize))) {
    FoundRow old;
    rc = store.ReadDirect(pos, currencyKey, &old);
    if (rc == SQLITE_DONE) status = kStatusInvalidPositioning;
    if (rc == SQLITE_ROW) {
      rc = SQLITE_OK;
      if (ExtractKey(spec.keys[currencyKey], reinterpret_cast<const uint8_t*>(old.data.data()),
                     old.data.size(), &rawKey_)) {
        key = EncodeKey(spec, spec.keys[currencyKey], reinterpret_cast<const uint8_t*>(rawKey_.data()));
        seq = old.seq;
      } else {
        status = kStatusIoError;
      }
    }
  }
  int64_t maxPos = 0;
  if (status == kStatusOk && rc == SQLITE_OK) rc = store.MaxPosition(&maxPos);
  if (status == kStatusOk && rc == SQLITE_OK && maxPos == pos) {
    // The highest position is about to go: keep it from being handed out again.
    int64_t next = 0;
    // Asked for while the record is still there. If 7 is the highest position, the answer 8 is
    // stored, and the next insert gets 8 although 7 has become free.
    rc = store.NextPosition(&next);
    if (rc == SQLITE_OK) rc = Apply(h, Mutation(Mutation::kSetNextPosition, 0, next));
  }
  if (status == kStatusOk && rc == SQLITE_OK) rc = Apply(h, Mutation(Mutation::kDelete, pos));
  if (status == kStatusOk && rc == SQLITE_NOTFOUND) status = kStatusInvalidPositioning;
  if (status == kStatusOk && rc != SQLITE_OK) status = StatusFromSqlite(rc);
  status = EndWrite(h, status);
  if (status != kStatusOk) return status;
  // The position leaves both lists before ReleaseLock, which would otherwise keep the lock of a
  // record that no longer exists.
  if (h.singleLock == pos) h.singleLock.reset();
  h.multipleLocks.erase(pos);
  ReleaseLock(h, pos);
  // The cursor keeps the place of the deleted record, so Get Next and Step Next go on behind it,
  // while Update, Delete and Get Position refuse this state.
  c.state = Cursor::State::Deleted;
  c.keyNum = currencyKey;
  c.keyPending = false;
  c.asRead = false;
  if (currencyKey >= 0) {
    c.key = std::move(key);
    c.seq = seq;
  }
  return kStatusOk;
}

// Points at the record the cursor stands on, as it was last delivered, provided that no commit or
// write of our own has come since; a counter of 0 proves nothing and fails. The pointers lead into
// the read-ahead rows or the cursor's data, so they hold until either is refilled.
bool RecordManager::RecordAsRead(Handle& h, const char** data, size_t* size) {
  Cursor& c = h.cursor;
  SharedFile& file = *h.file;
  if (!c.asRead || c.counter == 0 || c.counter != file.ChangeCounter() || c.generation != file.generation()) {
    return false;
  }
  if (c.inAhead) {
    // next already stands on the row to hand out next, so the current row is the one before it.
    const RowRef row = h.ahead.rows.At(h.ahead.next - 1);
    *data = row.data;
    *size = row.size;
  } else {
    *data = c.data.data();
    *size = c.data.size();
  }
  return true;
}

// Copies the current record out of the read-ahead rows. It has to run before those rows are
// overwritten, or the cursor would point at a row of the new batch.
void RecordManager::KeepRecordAsRead(Handle& h) {
  Cursor& c = h.cursor;
  if (!c.asRead || !c.inAhead) return;
  const RowRef row = h.ahead.rows.At(h.ahead.next - 1);
  c.data.assign(row.data, row.size);
  c.inAhead = false;
}

// Finds the key and sequence number from which a Next or Previous on keyNum goes on. If the cursor
// came by another key, the record is looked up and its key there is worked out: after a Get Equal
// on key 0, a Get Next on key 1 continues from the same record in the order of key 1. A deleted
// record can no longer be looked up, so it serves its own key alone.
int16_t RecordManager::CurrencyOn(Handle& h, int keyNum, std::string* key, int64_t* seq) {
  Cursor& c = h.cursor;
  if (c.state == Cursor::State::None) return kStatusInvalidPositioning;
  SettleKey(h);
  if (c.keyNum == keyNum) {
    *key = c.key;
    *seq = c.seq;
    return kStatusOk;
  }
  if (c.state == Cursor::State::Deleted) return kStatusInvalidPositioning;
  FoundRow row;
  const int rc = h.file->store().ReadDirect(c.pos, keyNum, &row);
  if (rc == SQLITE_DONE) return kStatusInvalidPositioning;
  if (rc != SQLITE_ROW) return StatusFromSqlite(rc);
  const KeyDef& def = h.file->spec().keys[keyNum];
  std::string raw;
  if (!ExtractKey(def, reinterpret_cast<const uint8_t*>(row.data.data()), row.data.size(), &raw)) {
    return kStatusIoError;
  }
  *key = EncodeKey(h.file->spec(), def, reinterpret_cast<const uint8_t*>(raw.data()));
  *seq = row.seq;
  return kStatusOk;
}

int16_t RecordManager::GetKeyed(Handle& h, uint16_t op, uint16_t bias, const Buffers& b, int keyNum) {
  const FileSpec& spec = h.file->spec();
  if (keyNum < 0 || static_cast<size_t>(keyNum) >= spec.keys.size()) return kStatusInvalidKeyNumber;
  const KeyDef& def = spec.keys[keyNum];
  const Seek how = SeekFor(op);
  std::string key;
  int64_t seq = 0;
  if (how == Seek::Next || how == Seek::Previous) {
    const int16_t status = CurrencyOn(h, keyNum, &key, &seq);
    if (status != kStatusOk) return status;
  } else if (how != Seek::First && how != Seek::Last) {
    if (b.key == nullptr) return kStatusKeyBufferTooShort;
    key = EncodeKey(spec, def, b.key);
  }
  TableStore& store = h.file->store();
  // Only reads without a lock are taken from a batch; a locked one has to compare the record again
  // once it holds the lock.
  if (bias == 0 && (how == Seek::Next || how == Seek::Previous)) {
    return ReadOn(h, op, keyNum, b, true, [&](int limit, RowBatch* rows) {
      return store.SeekKey(how, keyNum, key, seq, limit, rows);
    });
  }
  // A record that changed while we waited for its lock is looked for again.
  RowBatch& rows = oneRow_;
  // Each round finds a row, locks its position, reads it again and compares the two. If the bytes
  // differ or the record is gone, the search starts over from the same key; after three rounds the
  // record counts as in use. The first row stays readable in oneRow_, because the second read goes
  // into a buffer of its own.
  for (int attempt = 0; attempt < 3; ++attempt) {
    int rc = store.SeekKey(how, keyNum, key, seq, 1, &rows);
    if (rc == SQLITE_DONE) return how == Seek::Equal ? kStatusKeyNotFound : kStatusEndOfFile;
    if (rc != SQLITE_ROW) return StatusFromSqlite(rc);
    const RowRef row = rows.At(0);
    if (bias == 0) return Deliver(h, row, keyNum, b, true);
    const int16_t locked = Lock(h, row.pos, bias);
    if (locked != kStatusOk) return locked;
    FoundRow current;
    rc = store.ReadDirect(row.pos, keyNum, &current);
    if (rc == SQLITE_ROW && SameData(current, row)) return Deliver(h, current.Ref(), keyNum, b, true);
    ReleaseLock(h, row.pos);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return StatusFromSqlite(rc);
  }
  return kStatusRecordInUse;
}

int16_t RecordManager::GetDirect(Handle& h, uint16_t bias, const Buffers& b, int keyNum) {
  // The position comes in through the first four bytes of the data buffer, which the record then
  // overwrites; it is decoded before anything is delivered.
  if (b.capacity < 4) return kStatusDataBufferLength;
  const FileSpec& spec = h.file->spec();
  if (keyNum < 0 || static_cast<size_t>(keyNum) >= spec.keys.size()) return kStatusInvalidKeyNumber;
  const uint32_t pos = DecodeFixed32(b.data);
  if (pos == 0 || pos > kLastPosition) return kStatusInvalidRecordAddress;
  if (bias != 0) {
    const int16_t locked = Lock(h, pos, bias);
    if (locked != kStatusOk) return locked;
  }
  // Tried when FollowPositions has named a list for this handle. A negative answer means that the
  // record is to be read alone, below.
  if (bias == 0 && h.direct.listId != 0) {
    const int16_t followed = GetFollowed(h, pos, b, keyNum);
    if (followed >= 0) return followed;
  }
  FoundRow row;
  const int rc = h.file->store().ReadDirect(pos, keyNum, &row);
  if (rc == SQLITE_ROW) return Deliver(h, row.Ref(), keyNum, b, true);
  if (bias != 0) ReleaseLock(h, pos);
  return rc == SQLITE_DONE ? kStatusInvalidRecordAddress : StatusFromSqlite(rc);
}

// Reads in one batch the records a program is about to ask for, taking their positions from the
// rows another handle has read ahead. Say 25 is asked for and the coming list rows hold 40, 17 and
// 40: asked becomes 25, 40, 17, 40, and the table is read for 17, 25, 40. If all three exist,
// rowOf becomes 1, 2, 0, 2, so later calls find their row by the order of asking.
int16_t RecordManager::GetFollowed(Handle& h, uint32_t pos, const Buffers& b, int keyNum) {
  DirectAhead& d = h.direct;
  SharedFile& file = *h.file;
  // Fresh as the read-ahead is: no process has committed to the file and
  // none of our writes touched it since the batch was read.
  if (d.store == &file.store() && d.keyNum == keyNum && d.counter != 0 && d.counter == file.ChangeCounter() &&
      d.generation == file.generation()) {
    const size_t k = d.Asked(pos);
    if (k != DirectAhead::kNotAsked) {
      d.expect = k + 1;
      if (d.rowOf[k] != DirectAhead::kNoRow) return Deliver(h, d.rows.At(d.rowOf[k]), keyNum, b, true);
      // A batch that was not cut short covered its whole list, so a position without a row has no
      // record.
      if (!d.cut) return kStatusInvalidRecordAddress;
    }
  }
  // Marks the old batch as void until a new one is complete, so that an early return below leaves
  // no mixture of old and new to be used.
  d.store = nullptr;
  auto list = handles_.find(d.listId);
  if (list == handles_.end() || list->second->ahead.op == 0) return -1;
  // The asked position, then the ones the list will read next.
  const ReadAhead& a = list->second->ahead;
  // The first batch is sized by the fixed record length plus 16 bytes a row, 116 for a length of
  // 100, divided into the byte limit. The result is kept between 8 and the greatest number of
  // positions one read takes.
  if (d.most == 0) {
    const size_t fixed = file.spec().recordLength + 16;
    d.most = std::clamp(TableStore::kMaxBatchBytes / fixed, size_t{8}, TableStore::kMaxPositionsRead);
  }
  std::vector<uint32_t>& asked = d.asked;
  asked.assign(1, pos);
  for (size_t i = a.next; i < a.rows.size() && asked.size() < d.most; ++i) {
    const RowRef row = a.rows.At(i);
    // A variable-length row may end before the position's four bytes; it is passed over.
    if (row.size < static_cast<size_t>(d.offset) + 4) continue;
    const uint32_t next = DecodeFixed32(reinterpret_cast<const uint8_t*>(row.data) + d.offset);
    if (next != 0 && next <= kLastPosition) asked.push_back(next);
  }
  // The list gave nothing more to read, so a batch would gain nothing over the single read in
  // GetDirect.
  if (asked.size() == 1) return -1;
  d.byPosition.clear();
  for (size_t k = 0; k < asked.size(); ++k) d.byPosition.emplace_back(asked[k], static_cast<uint32_t>(k));
  std::sort(d.byPosition.begin(), d.byPosition.end());
  // Read in ascending order, each once, so that the seeks go through the
  // table from its start to its end.
  std::vector<uint32_t>& positions = d.readList;
  positions.clear();
  for (const auto& entry : d.byPosition) {
    if (positions.empty() || positions.back() != entry.first) positions.push_back(entry.first);
  }
  const uint32_t counter = file.ChangeCounter();
  const int rc = file.store().ReadPositions(positions.data(), positions.size(), keyNum, &d.rows);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return StatusFromSqlite(rc);
  const size_t count = rc == SQLITE_ROW ? d.rows.size() : 0;
  // The rows by position (they come in the order asked), matched to the
  // asked positions in one pass.
  std::vector<uint32_t>& rowsByPosition = d.rowOrder;
  rowsByPosition.resize(count);
  for (size_t r = 0; r < count; ++r) rowsByPosition[r] = static_cast<uint32_t>(r);
  auto rowPos = [&d](uint32_t r) { return d.rows.At(r).pos; };
  auto before = [&rowPos](uint32_t x, uint32_t y) { return rowPos(x) < rowPos(y); };
  if (!std::is_sorted(rowsByPosition.begin(), rowsByPosition.end(), before))
    std::sort(rowsByPosition.begin(), rowsByPosition.end(), before);
  d.rowOf.assign(asked.size(), DirectAhead::kNoRow);
  size_t r = 0;
  // Both sides ascend by position, so r never has to go back. It does not move on after a match,
  // which lets a position asked for twice find the same row twice.
  for (const auto& entry : d.byPosition) {
    while (r < count && rowPos(rowsByPosition[r]) < entry.first) ++r;
    if (r < count && rowPos(rowsByPosition[r]) == entry.first) d.rowOf[entry.second] = rowsByPosition[r];
  }
  d.expect = 1;
  // A batch that reached the byte limit may have stopped early, so a missing row proves nothing.
  // The next batch asks for as many as came this time: if 500 were asked for and 120 came, it asks
  // for 120, and never for fewer than 8.
  d.cut = d.rows.bytes() >= TableStore::kMaxBatchBytes;
  if (d.cut) d.most = std::max(d.rows.size(), size_t{8});
  d.store = &file.store();
  d.keyNum = keyNum;
  d.counter = counter;
  d.generation = file.generation();
  // Not among the rows: gone, or past where the batch stopped, when it
  // reads alone to tell which.
  if (d.rowOf[0] != DirectAhead::kNoRow) return Deliver(h, d.rows.At(d.rowOf[0]), keyNum, b, true);
  return d.cut ? -1 : kStatusInvalidRecordAddress;
}

int16_t RecordManager::FollowPositions(void* positionBlock, const void* listBlock, uint16_t offset) {
  Handle* list = nullptr;
  if (listBlock != nullptr) {
    list = Find(listBlock);
    if (list == nullptr) return kStatusFileNotOpen;
  }
  Handle* h = Find(positionBlock);
  if (h == nullptr) return kStatusFileNotOpen;
  // The list is remembered by id, not by pointer, so that GetFollowed notices when it has been
  // closed. Without a list block the id is 0, which turns following off.
  h->direct.listId = list != nullptr ? list->id : 0;
  h->direct.offset = offset;
  // A new list or offset makes the old batch useless; most at 0 has the batch size worked out
  // anew.
  h->direct.store = nullptr;
  h->direct.most = 0;
  return kStatusOk;
}

int16_t RecordManager::Step(Handle& h, uint16_t op, uint16_t bias, const Buffers& b) {
  const Walk how = WalkFor(op);
  Cursor& c = h.cursor;
  // First and Last need no starting place. A deleted record still has its position, so a walk goes
  // on from there.
  if ((how == Walk::Next || how == Walk::Previous) && c.state == Cursor::State::None) {
    return kStatusInvalidPositioning;
  }
  const uint32_t from = c.pos;
  // The key number goes along with the walk, so that a step keeps the key currency: a later Get
  // Next on that key continues from the record stepped to.
  const int keyNum = c.keyNum;
  TableStore& store = h.file->store();
  if (bias == 0 && (how == Walk::Next || how == Walk::Previous)) {
    return ReadOn(h, op, keyNum, b, false, [&](int limit, RowBatch* rows) {
      return store.WalkPositions(how, from, keyNum, limit, rows);
    });
  }
  RowBatch& rows = oneRow_;
  // The same rounds of lock, second read and comparison as in GetKeyed, each starting from the old
  // position.
  for (int attempt = 0; attempt < 3; ++attempt) {
    int rc = store.WalkPositions(how, from, keyNum, 1, &rows);
    if (rc == SQLITE_DONE) return kStatusEndOfFile;
    if (rc != SQLITE_ROW) return StatusFromSqlite(rc);
    const RowRef row = rows.At(0);
    if (bias == 0) return Deliver(h, row, c.keyNum, b, false);
    const int16_t locked = Lock(h, row.pos, bias);
    if (locked != kStatusOk) return locked;
    FoundRow current;
    rc = store.ReadDirect(row.pos, c.keyNum, &current);
    if (rc == SQLITE_ROW && SameData(current, row)) return Deliver(h, current.Ref(), c.keyNum, b, false);
    ReleaseLock(h, row.pos);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return StatusFromSqlite(rc);
  }
  return kStatusRecordInUse;
}

// Hands out the next row of the batch or, when there is none to take, has fill read a new batch
// and hands out its first row. fill gets the row limit and the batch to fill, and answers an
// SQLite code.
template <class Fill>
int16_t RecordManager::ReadOn(Handle& h, uint16_t op, int keyNum, const Buffers& b, bool writeKey,
                              Fill fill) {
  const int16_t taken = TakeAhead(h, op, keyNum, b);
  if (taken >= 0) return taken;
  ReadAhead& a = h.ahead;
  SharedFile& file = *h.file;
  // An undisturbed scan thus asks for 8, 16, 32 rows and so on up to 4096; a change to the file or
  // another key number starts it at 8 again.
  const bool continuing = a.op == op && a.keyNum == keyNum && a.store == &file.store();
  const bool fresh = a.counter == file.ChangeCounter() && a.generation == file.generation();
  // Batches grow while a scan goes on undisturbed, so that a single read, or
  // a scan of a file that others keep changing, fetches little in vain.
  a.batch = continuing && fresh ? std::min(a.batch * 2, kMaxReadAhead) : kFirstReadAhead;
  // The mark is off while the rows are replaced, so that a failed read leaves no batch to take
  // from. SettleKey and KeepRecordAsRead must run before fill, since both read the current row out
  // of the batch it overwrites.
  a.op = 0;
  SettleKey(h);
  KeepRecordAsRead(h);
  // The counter is read before the rows: a commit in between only costs a
  // needless refill.
  const uint32_t counter = file.ChangeCounter();
  const int rc = fill(a.batch, &a.rows);
  if (rc == SQLITE_DONE) return kStatusEndOfFile;
  if (rc != SQLITE_ROW) return StatusFromSqlite(rc);
  a.op = op;
  a.keyNum = keyNum;
  a.store = &file.store();
  a.counter = counter;
  a.generation = file.generation();
  // Row 0 is delivered at once, and the cursor finds it later as the row before next.
  a.next = 1;
  return Deliver(h, a.rows.At(0), keyNum, b, writeKey, true);
}

// Answers -1, which is no status, when the batch is used up, outdated or made for another
// operation or key. Otherwise the cursor stands on the row before next, as CallAny drops the batch
// when anything moves it elsewhere.
inline int16_t RecordManager::TakeAhead(Handle& h, uint16_t op, int keyNum, const Buffers& b) {
  ReadAhead& a = h.ahead;
  SharedFile& file = *h.file;
  if (a.op != op || a.keyNum != keyNum || a.next >= a.rows.size() || a.store != &file.store() ||
      a.counter != file.ChangeCounter() || a.generation != file.generation()) {
    return -1;
  }
  // Get Next and Get Previous write the key; Step Next and Step Previous do not.
  const bool writeKey = op == kOpGetNext || op == kOpGetPrevious;
  return Deliver(h, a.rows.At(a.next++), keyNum, b, writeKey, true);
}

// Copies a row to the caller and puts the cursor on it. deferKey also says that the row lies in
// the read-ahead batch and will stay there, so the cursor can refer to it instead of copying it.
inline int16_t RecordManager::Deliver(Handle& h, const RowRef& row, int keyNum, const Buffers& b,
                                      bool writeKey, bool deferKey) {
  const FileSpec& spec = h.file->spec();
  // The stored key is the record's key encoded: only a record left out of
  // the index, or one read without its key, has its key encoded here.
  const bool writesKey = writeKey && b.key != nullptr;
  // A batched row that came without its encoded key, and whose key the caller does not get, leaves
  // the encoding to SettleKey; a scan that never needs the key saves that work for each row.
  const bool defer = deferKey && !writesKey && !row.hasKey;
  const bool needRaw = keyNum >= 0 && (writesKey || (!row.hasKey && !defer));
  if (needRaw) {
    // Comes before the copying, so that a record too short for its key changes neither the
    // caller's buffers nor the cursor.
    if (!ExtractKey(spec.keys[keyNum], reinterpret_cast<const uint8_t*>(row.data), row.size, &rawKey_)) {
      return kStatusIoError;
    }
    if (writeKey && b.key != nullptr) std::memcpy(b.key, rawKey_.data(), rawKey_.size());
  }
  // A short buffer gets what fits. With a record of 120 bytes and room for 100, the caller
  // receives 100 bytes, a length of 100 and the buffer length status, yet the cursor stands on the
  // record.
  const size_t n = row.size < b.capacity ? row.size : b.capacity;
  if (n > 0) std::memcpy(b.data, row.data, n);
  if (b.dataLength != nullptr) *b.dataLength = static_cast<uint16_t>(n);
  Cursor& c = h.cursor;
  c.state = Cursor::State::OnRecord;
  c.pos = row.pos;
  c.keyNum = keyNum;
  c.keyPending = keyNum >= 0 && defer;
  c.asRead = true;
  c.inAhead = deferKey;
  // A batched row is as old as its batch and takes the counter noted then. A single row lies in a
  // buffer that the next read may overwrite, so its bytes are copied.
  if (deferKey) {
    c.counter = h.ahead.counter;
    c.generation = h.ahead.generation;
  } else {
    c.data.assign(row.data, row.size);
    c.counter = h.callCounter;
    c.generation = h.file->generation();
  }
  if (keyNum >= 0 && !c.keyPending) {
    if (row.hasKey && c.key.size() == row.keySize) {
      // A scan's keys all have one length: no reallocation, no string call.
      std::memcpy(&c.key[0], row.key, row.keySize);
    } else if (row.hasKey) {
      c.key.assign(row.key, row.keySize);
    } else {
      c.key = EncodeKey(spec, spec.keys[keyNum], reinterpret_cast<const uint8_t*>(rawKey_.data()));
    }
  }
  // Without a key there is no place among duplicates, and the old number is left as it is.
  if (keyNum >= 0) c.seq = row.seq;
  return n < row.size ? kStatusDataBufferLength : kStatusOk;
}

// Works out the key that Deliver left pending, from the row before next. It must run before the
// batch is refilled and before the cursor's key is used.
void RecordManager::SettleKey(Handle& h) {
  Cursor& c = h.cursor;
  if (!c.keyPending) return;
  c.keyPending = false;
  const RowRef row = h.ahead.rows.At(h.ahead.next - 1);
  const FileSpec& spec = h.file->spec();
  const KeyDef& def = spec.keys[c.keyNum];
  if (!ExtractKey(def, reinterpret_cast<const uint8_t*>(row.data), row.size, &rawKey_)) {
    // No key to go on from: a keyed read looks the record up again.
    c.keyNum = -1;
    return;
  }
  EncodeKeyInto(spec, def, reinterpret_cast<const uint8_t*>(rawKey_.data()), &c.key);
}

int16_t RecordManager::GetPosition(Handle& h, const Buffers& b) {
  if (h.cursor.state != Cursor::State::OnRecord) return kStatusInvalidPositioning;
  // A capacity of at least 4 also proves that the buffer and the length pointer were given, so
  // both can be written.
  if (b.capacity < 4) return kStatusDataBufferLength;
  EncodeFixed32(b.data, h.cursor.pos);
  *b.dataLength = 4;
  return kStatusOk;
}

// The new lock is taken before the old single one is given up, so a failure leaves the earlier
// lock in place. With a single lock on 5, a single lock on 9 replaces it, while multiple locks add
// up.
int16_t RecordManager::Lock(Handle& h, uint32_t pos, uint16_t bias) {
  const bool single = bias == kBiasSingleWait || bias == kBiasSingleNoWait;
  const bool wait = bias == kBiasSingleWait || bias == kBiasMultipleWait;
  const int16_t status = h.file->LockRecord(pos, h.id, wait);
  if (status != kStatusOk) return status;
  if (single) {
    const std::optional<uint32_t> previous = h.singleLock;
    // Set before the old position is released, because ReleaseLock keeps whatever singleLock still
    // names.
    h.singleLock = pos;
    if (previous && *previous != pos) ReleaseLock(h, *previous);
  } else {
    h.multipleLocks.insert(pos);
  }
  return kStatusOk;
}

// One position can be held as single and multiple lock at once, but the file knows one lock per
// handle. It is given up when neither list names it, so Unlock and Delete take their entry out
// before they call this.
void RecordManager::ReleaseLock(Handle& h, uint32_t pos) {
  if (h.singleLock == pos || h.multipleLocks.count(pos) != 0) return;
  h.file->UnlockRecord(pos, h.id);
}

// Goes to the file directly, since ReleaseLock would keep positions that are still listed.
void RecordManager::ReleaseAllLocks(Handle& h) {
  if (h.singleLock) h.file->UnlockRecord(*h.singleLock, h.id);
  for (uint32_t pos : h.multipleLocks) h.file->UnlockRecord(pos, h.id);
  h.singleLock.reset();
  h.multipleLocks.clear();
}

int16_t RecordManager::Unlock(Handle& h, const Buffers& b, int keyNum) {
  if (keyNum == kUnlockSingle) {
    // Having no lock to release is no error; the same holds for a multiple lock that is not held.
    if (h.singleLock) {
      const uint32_t pos = *h.singleLock;
      h.singleLock.reset();
      ReleaseLock(h, pos);
    }
    return kStatusOk;
  }
  if (keyNum == kUnlockOneMultiple) {
    if (b.capacity < 4) return kStatusDataBufferLength;
    const uint32_t pos = DecodeFixed32(b.data);
    if (h.multipleLocks.erase(pos) != 0) ReleaseLock(h, pos);
    return kStatusOk;
  }
  if (keyNum == kUnlockAllMultiple) {
    // Taken out of the handle first, so that ReleaseLock finds the list empty and spares just a
    // position that is the single lock as well. The clear is needed because a moved-from set is
    // not guaranteed to be empty.
    const std::set<uint32_t> held = std::move(h.multipleLocks);
    h.multipleLocks.clear();
    for (uint32_t pos : held) ReleaseLock(h, pos);
    return kStatusOk;
  }
  return kStatusInvalidOperation;
}

}  // namespace btr
