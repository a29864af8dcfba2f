// A persistent stream over a disk file, always binary: design and report
// templates, style files and the dictionary file are read and written
// through it. Paths are the host's own; callers convert them at the boundary.
#pragma once

#include <cstdint>
#include <cstdio>

#include "base/PStream.h"

enum class FileMode {
  kRead,    // an existing file, read only
  kCreate,  // a new or emptied file, write only
  kUpdate,  // an existing file, read and write, never shortened
};

class FileStream : public PStream {
 public:
  // Opens the file; on failure the stream is not open and its status is
  // kStreamNotOpen.
  FileStream(const char* path, FileMode mode);
  ~FileStream() override;

  bool IsOpen() const { return file_ != nullptr; }
  uint32_t Tell() const override;
  // Moves to an offset from the start (the dictionary rewinds its file
  // before it writes it again).
  bool Seek(uint32_t position);
  // Flushes and closes; false (and kStreamIoError) when the data could not
  // be written out.
  bool Close();

 protected:
  bool DoRead(void* out, size_t n) override;
  bool DoWrite(const void* data, size_t n) override;

 private:
  enum class LastOp { kNone, kRead, kWrite };
  // Between reading and writing, a C stream must be repositioned.
  void SwitchTo(LastOp op);

  std::FILE* file_ = nullptr;
  LastOp last_ = LastOp::kNone;
};
