/*
 * Carries stream reads and writes to a C file handle, always in a binary mode. Reads and writes
 * pass through SwitchTo first, and failures are reported through Fail with a status. After a
 * failed open or a Close the handle is null, and reads and writes then fail.
 */
#include "base/FileStream.h"

namespace {

const char* ModeText(FileMode mode) {
  switch (mode) {
    case FileMode::kRead:
      return "rb";
    case FileMode::kCreate:
      return "wb";
    case FileMode::kUpdate:
      return "r+b";
  }
  return "rb";
}

}  // namespace

FileStream::FileStream(const char* path, FileMode mode) {
  if (path != nullptr) file_ = std::fopen(path, ModeText(mode));
  if (file_ == nullptr) Fail(kStreamNotOpen);
}

FileStream::~FileStream() { Close(); }

uint32_t FileStream::Tell() const {
  if (file_ == nullptr) return 0;
  long position = std::ftell(file_);
  // A failed ftell answers a negative value, reported here as 0.
  return position < 0 ? 0 : static_cast<uint32_t>(position);
}

bool FileStream::Seek(uint32_t position) {
  if (!Good()) return false;
  if (file_ == nullptr) return Fail(kStreamNotOpen);
  if (std::fseek(file_, static_cast<long>(position), SEEK_SET) != 0) return Fail(kStreamIoError);
  // The seek already repositioned the file, so either operation may follow directly.
  last_ = LastOp::kNone;
  return true;
}

bool FileStream::Close() {
  if (file_ == nullptr) return Good();
  bool flushed = std::fclose(file_) == 0;
  // The handle is gone even when fclose fails; clearing it keeps the destructor from closing it
  // twice.
  file_ = nullptr;
  if (!flushed) return Fail(kStreamIoError);
  return Good();
}

void FileStream::SwitchTo(LastOp op) {
  // Moving by 0 keeps the position but meets C's rule for changing direction.
  if (last_ != LastOp::kNone && last_ != op) std::fseek(file_, 0, SEEK_CUR);
  last_ = op;
}

bool FileStream::DoRead(void* out, size_t n) {
  if (file_ == nullptr) return Fail(kStreamNotOpen);
  SwitchTo(LastOp::kRead);
  if (std::fread(out, 1, n, file_) == n) return true;
  // A short read without a file error means the data ended.
  return Fail(std::ferror(file_) ? kStreamIoError : kStreamEnd);
}

bool FileStream::DoWrite(const void* data, size_t n) {
  if (file_ == nullptr) return Fail(kStreamNotOpen);
  SwitchTo(LastOp::kWrite);
  if (std::fwrite(data, 1, n, file_) == n) return true;
  return Fail(kStreamIoError);
}
