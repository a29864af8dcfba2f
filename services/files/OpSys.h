// File-system operations of the program: the program directory, full path
// names, current directories, free space, temporary names, existence tests,
// directory searches and the file-sharing test. Paths have no length limit.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// Attribute bits of directory entries and searches.
constexpr int kAttrReadOnly = 0x01;
constexpr int kAttrHidden = 0x02;
constexpr int kAttrSystem = 0x04;
constexpr int kAttrDirectory = 0x10;
constexpr int kAttrArchive = 0x20;

class OpSys {
 public:
  OpSys() = default;
  OpSys(const OpSys&) = delete;
  OpSys& operator=(const OpSys&) = delete;
  ~OpSys();

  // "$", which stands for the program directory in MakeFullPathName.
  static const char* ProgDirID() { return "$"; }

  // The module's file name cut at its last backslash.
  static std::string ProgramDirectory(HINSTANCE instance);
  // The module's file name with another extension ("INI", "HLP"): the
  // initialisation and help files beside the program.
  static std::string ProgramFileWithExtension(HINSTANCE instance, const char* extension);
  // A file of the program directory by name ("DB.DLL"), never one of the
  // current directory.
  static std::string ProgramFile(HINSTANCE instance, const char* name);

  // Fills the buffer with the current drive and directory: 0, 1 for a null
  // or too small buffer, 2 when the directory cannot be read.
  int GetCurrentDirectory(char* buffer, int size);
  // Makes the path the current directory of its drive, without changing the
  // current drive: 0, or 3 for a null path or a failure.
  int SetCurrentDirectory(const char* path);
  // Makes the path's drive the current drive and the path the current
  // directory; true when the current directory then is that path.
  bool SwitchToDirectory(const char* path);

  // Free bytes of a drive: 0 the current one, 1 A, 2 B, ...; 0 on failure.
  uint64_t GetDiskFreeBytes(int drive);

  // Whether a file that is not hidden, system or a directory matches the
  // path, which may hold wildcards.
  bool FileExists(const char* path);
  // Whether the path names a directory (a drive root included); false for a
  // null path.
  bool DirectoryExists(const char* path);

  // Starts a directory search: entries that are hidden, system or
  // directories are found only when `attributes` holds that bit. True when
  // an entry was found.
  bool FindFirst(const char* pattern, int attributes);
  bool FindNext();
  const std::string& FoundName() const { return foundName_; }
  int FoundAttributes() const { return foundAttributes_; }
  uint64_t FoundSize() const { return foundSize_; }

  // Creates one directory level; true on success.
  bool MakeDirectory(const char* path);
  // Whether files can be shared and locked.
  bool IsShareLoaded();
  // A new temporary file name with the prefix in the temporary directory
  // (Windows creates the file); answers its unique number, 0 on failure.
  unsigned GetTempFileName(const char* prefix, std::string& out);

  // The full path of dir without trailing separators; "$" with an instance
  // gives the program directory. False for a null dir, a failure, or a full
  // path that is a drive root ("C:\" gives "C:").
  bool MakeFullPathName(const char* dir, std::string& out, HINSTANCE instance);
  // Whether a file of that name exists or can be created; a file made to
  // find out is deleted again.
  bool ValidFileName(const char* path);

 private:
  bool Accept(const WIN32_FIND_DATAA& entry);
  void CloseSearch();

  HANDLE search_ = INVALID_HANDLE_VALUE;
  int searchAttributes_ = 0;
  std::string foundName_;
  int foundAttributes_ = 0;
  uint64_t foundSize_ = 0;
};
