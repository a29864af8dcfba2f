// A file on disk named by its full path, with the path split into its parts,
// an open handle, and the Open File and Save File As dialogs with their
// checks. Styles are the OF_ styles of OpenFile; the file is opened with
// CreateFile, so long paths work. Results: 0, a Windows error code,
// kDiskFileOpen, kDiskFileCancelled or kDiskFileNoSize.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "services/files/FileDialogs.h"
#include "services/messages/MessageBoxes.h"

constexpr int kDiskFileOpen = -2;       // the file is already open
constexpr int kDiskFileCancelled = -3;  // the user cancelled a dialog
constexpr int kDiskFileNoSize = 6;      // the length of the open file cannot be read

class DiskFile {
 public:
  // Dialogs and boxes default to those of Windows; both must outlive the file.
  explicit DiskFile(HWND owner, FileDialogs* dialogs = nullptr, MessageBoxes* boxes = nullptr);
  DiskFile(const DiskFile&) = delete;
  DiskFile& operator=(const DiskFile&) = delete;
  ~DiskFile();

  // Creates (or empties) the file and opens it; the path becomes its full
  // path. A failure leaves the file closed with an empty path.
  int Create(const char* name, unsigned style);
  // Opens the file. With OF_EXIST only tests it: the file stays closed, the
  // path unchanged, and 0 means it exists.
  int Open(const char* name, unsigned style);
  // Opens the kept path again.
  int Reopen(unsigned style);
  void Close();
  // Whether the file exists; nothing is opened.
  bool Exists(const char* name);
  // The length of the open file, or of the named one without opening it; on
  // failure the size is 0.
  int GetSize(const char* name, int64_t* size);

  // The filters are "|" texts of description and pattern pairs
  // (FileFilter.h).
  // Lets the user choose an existing file, opening it when `open` is set
  // ("Error %d opening %s." when that fails).
  int OpenDialog(const char* filter, int filterIndex, const char* defaultExtension, bool open,
                 unsigned style);
  // Lets the user choose a name to save under; with a required extension
  // other names are refused ("The file extension must be %s") and the
  // dialog shows again. With `create` the file is created and opened.
  int SaveAsDialog(const char* filter, int filterIndex, const char* requiredExtension, bool create,
                   unsigned style);

  // Clears the path when the file is closed; false when it is open.
  bool Reset();
  // The drive and directory of the path, without its trailing backslash.
  std::string GetDirectory() const;

  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Handle() const { return handle_; }
  const std::string& Path() const { return path_; }
  const std::string& Drive() const { return drive_; }
  const std::string& Directory() const { return directory_; }
  const std::string& Name() const { return name_; }
  const std::string& Extension() const { return extension_; }
  // Where the file name and its extension start in the path (set by the
  // dialogs; 0 otherwise).
  size_t NamePart() const { return namePart_; }
  size_t ExtensionPart() const { return extensionPart_; }
  int LastError() const { return lastError_; }

 private:
  int OpenPath(const std::string& name, unsigned style);
  void SetPath(const std::string& path);
  void ClearPath();

  HWND owner_;
  FileDialogs& dialogs_;
  MessageBoxes& boxes_;
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  std::string path_, drive_, directory_, name_, extension_;
  size_t namePart_ = 0, extensionPart_ = 0;
  int lastError_ = 0;
};
