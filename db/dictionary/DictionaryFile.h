// The .DDF file of a dictionary on disk. Mode 0 shares the file with other
// readers and keeps writers out; mode 1 holds it alone. The share rules are
// flock locks held by the open descriptor, so they reach every running copy
// and end with the descriptor or the process.
//
// A write never touches the old file: the new contents go into a file
// beside it, reach the disk, and only then replace the old one by a rename,
// so a failed write (a full disk) leaves the old dictionary whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// File-system codes, as the program's file calls report them.
constexpr int kFileNotFound = 2;
constexpr int kFilePathNotFound = 3;
constexpr int kFileTooManyOpen = 4;
constexpr int kFileAccessDenied = 5;
constexpr int kFileGeneralFailure = 31;
constexpr int kFileSharingViolation = 32;

// Results of Write.
constexpr int kFileCannotCreate = -23;  // no file can be made beside the old one
constexpr int kFileWriteFailed = -24;   // the new contents did not reach the disk

class DictionaryFile {
 public:
  DictionaryFile() = default;
  ~DictionaryFile();
  DictionaryFile(const DictionaryFile&) = delete;
  DictionaryFile& operator=(const DictionaryFile&) = delete;

  // Opens the file in mode 0 or 1 and keeps its full path: 0, -2 when it is
  // already open, or a file-system code (kFileSharingViolation while another
  // copy holds it against the mode).
  int Open(const std::string& path, int mode);
  // Opens the kept path again in a new mode.
  int Reopen(int mode);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  int Mode() const { return mode_; }

  // Names the file without opening it (the next Write creates it).
  // REQUIRES: the file is closed.
  void SetPath(const std::string& path);
  // Forgets the path. REQUIRES: the file is closed.
  void Forget() { path_.clear(); }
  const std::string& Path() const { return path_; }

  // The file from its start, at most `limit` bytes: 0 or a file-system
  // code. REQUIRES: the file is open.
  int ReadAll(std::vector<uint8_t>& bytes, size_t limit) const;

  // Makes `bytes` the whole file at the kept path: 0, kFileCannotCreate, or
  // kFileWriteFailed. An open file must be open in mode 1 and stays open
  // (now on the new contents); a closed one stays closed, and another copy
  // that has it open makes the write fail with kFileCannotCreate.
  int Write(const uint8_t* bytes, size_t length);

 private:
  int fd_ = -1;
  int mode_ = 0;
  std::string path_;
};
