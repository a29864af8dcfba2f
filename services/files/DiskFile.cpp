/*
 * Keeps one file's path, handle and last open error together. Create, Open and Reopen all go
 * through OpenPath, which stores the handle and the full path on success and empties the path on
 * failure. While a handle is held, these calls, both dialogs and Reset refuse to act, so Close
 * must come first. Close leaves the path in place, and Reopen and the dialogs start from it. The
 * dialogs fill a record, run it through FileDialogs, and then open the choice or only record its
 * path.
 */
#include "services/files/DiskFile.h"

#include <vector>

#include "base/MsgFormat.h"
#include "base/PathName.h"
#include "services/files/FileFilter.h"
#include "services/messages/WinMessageBoxes.h"

namespace {

// Room for the longest path Windows accepts.
constexpr size_t kNameBuffer = 32768;

MessageBoxes& SystemBoxes() {
  // Built on first use and shared by the DiskFile objects that are given no boxes of their own.
  static WinMessageBoxes boxes;
  return boxes;
}

DWORD AccessOf(unsigned style) {
  // The low two bits hold the access mode. OF_READ is 0, so it has no case and reaches the final
  // return.
  switch (style & 0x03) {
    case OF_WRITE:
      return GENERIC_WRITE;
    case OF_READWRITE:
      return GENERIC_READ | GENERIC_WRITE;
  }
  return GENERIC_READ;
}

DWORD ShareOf(unsigned style) {
  // Bits 4 to 6 hold the sharing mode, and the result names what others may still do: denying
  // writes leaves them reading. OF_SHARE_COMPAT (0) and OF_SHARE_DENY_NONE (0x40) have no case and
  // share both ways.
  switch (style & 0x70) {
    case OF_SHARE_EXCLUSIVE:
      return 0;
    case OF_SHARE_DENY_WRITE:
      return FILE_SHARE_READ;
    case OF_SHARE_DENY_READ:
      return FILE_SHARE_WRITE;
  }
  return FILE_SHARE_READ | FILE_SHARE_WRITE;
}

std::string FullPathOf(const std::string& name) {
  DWORD n = GetFullPathNameA(name.c_str(), 0, nullptr, nullptr);
  if (n == 0) return name;
  std::vector<char> buffer(n + 1);
  n = GetFullPathNameA(name.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
  // A result as large as the buffer means the path outgrew it between the two calls; the name is
  // then kept as given.
  return n == 0 || n >= buffer.size() ? name : std::string(buffer.data(), n);
}

std::string CurrentDirectory() {
  char buffer[MAX_PATH + 1];
  DWORD n = GetCurrentDirectoryA(sizeof buffer, buffer);
  // A directory too long for the buffer also gives an empty string, and the dialogs then pass no
  // initial directory.
  return n == 0 || n > MAX_PATH ? std::string() : std::string(buffer, n);
}

// The error of the last call, never 0 for a failure.
int LastErrorCode() {
  DWORD error = GetLastError();
  // Callers take 0 for success, so a failure without a code needs a substitute.
  return error ? static_cast<int>(error) : ERROR_GEN_FAILURE;
}

}  // namespace

DiskFile::DiskFile(HWND owner, FileDialogs* dialogs, MessageBoxes* boxes)
    : owner_(owner),
      dialogs_(dialogs ? *dialogs : FileDialogs::System()),
      boxes_(boxes ? *boxes : SystemBoxes()) {}

DiskFile::~DiskFile() { Close(); }

void DiskFile::SetPath(const std::string& path) {
  path_ = path;
  PathParts parts = SplitPath(path);
  drive_ = parts.drive;
  directory_ = parts.directory;
  name_ = parts.name;
  extension_ = parts.extension;
}

void DiskFile::ClearPath() {
  SetPath(std::string());
  namePart_ = extensionPart_ = 0;
}

int DiskFile::OpenPath(const std::string& name, unsigned style) {
  if (style & OF_EXIST) {
    DWORD attributes = GetFileAttributesA(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return lastError_ = LastErrorCode();
    // A directory of that name counts as no file, just as in Exists.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return lastError_ = ERROR_FILE_NOT_FOUND;
    return lastError_ = 0;
  }
  // CREATE_ALWAYS empties a file that is already there, while OPEN_EXISTING fails when there is
  // none.
  DWORD disposition = (style & OF_CREATE) ? CREATE_ALWAYS : OPEN_EXISTING;
  HANDLE handle = CreateFileA(name.c_str(), AccessOf(style), ShareOf(style), nullptr, disposition,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    // The code is read first, because later Windows calls may overwrite the thread's last error.
    lastError_ = LastErrorCode();
    ClearPath();
    return lastError_;
  }
  handle_ = handle;
  // The offsets belong to a path picked in a dialog, so they are dropped here; OpenDialog sets
  // them again after this call.
  namePart_ = extensionPart_ = 0;
  // Storing the full path lets Reopen find the same file after the current directory has changed.
  // The name may be path_ itself (from Reopen), so it is not used again after this call.
  SetPath(FullPathOf(name));
  return lastError_ = 0;
}

int DiskFile::Create(const char* name, unsigned style) {
  if (IsOpen()) return kDiskFileOpen;
  // OF_EXIST is removed because OpenPath would otherwise only test for the file and create
  // nothing.
  return OpenPath(name ? name : "", (style & ~OF_EXIST) | OF_CREATE);
}

int DiskFile::Open(const char* name, unsigned style) {
  if (IsOpen()) return kDiskFileOpen;
  return OpenPath(name ? name : "", style);
}

int DiskFile::Reopen(unsigned style) {
  if (IsOpen()) return kDiskFileOpen;
  return OpenPath(path_, style & ~OF_REOPEN);
}

void DiskFile::Close() {
  if (IsOpen()) CloseHandle(handle_);
  // Resetting the handle makes a second Close, such as the destructor's, do nothing.
  handle_ = INVALID_HANDLE_VALUE;
}

bool DiskFile::Exists(const char* name) {
  DWORD attributes = GetFileAttributesA(name ? name : "");
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int DiskFile::GetSize(const char* name, int64_t* size) {
  int64_t length = 0;
  int result = 0;
  // An open handle takes precedence, and the name is then ignored. Neither branch changes
  // lastError_.
  if (IsOpen()) {
    LARGE_INTEGER value;
    if (GetFileSizeEx(handle_, &value))
      length = value.QuadPart;
    else
      result = kDiskFileNoSize;
  } else {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (GetFileAttributesExA(name ? name : "", GetFileExInfoStandard, &data))
      length = (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    else
      result = LastErrorCode();
  }
  if (size) *size = result ? 0 : length;
  return result;
}

int DiskFile::OpenDialog(const char* filter, int filterIndex, const char* defaultExtension, bool open,
                         unsigned style) {
  if (IsOpen()) return kDiskFileOpen;
  std::vector<char> file(kNameBuffer, '\0');
  // The buffer serves both ways: the current path goes in as the proposed name and the choice
  // comes back. Copying at most size - 1 characters keeps the closing zero byte.
  path_.copy(file.data(), file.size() - 1);
  std::string start = CurrentDirectory();
  // The record only points at this text, so it needs a variable that lives until the dialog
  // returns.
  const std::string types = CommonDialogFilter(filter);
  OPENFILENAMEA record = {};
  record.lStructSize = sizeof record;
  record.hwndOwner = owner_;
  record.lpstrFilter = types.c_str();
  record.nFilterIndex = filterIndex;
  record.lpstrFile = file.data();
  record.nMaxFile = static_cast<DWORD>(file.size());
  record.lpstrInitialDir = start.empty() ? nullptr : start.c_str();
  record.lpstrTitle = "Open File";
  record.lpstrDefExt = defaultExtension;
  record.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!dialogs_.RunOpen(record)) return kDiskFileCancelled;
  std::string chosen(file.data());
  if (open) {
    int error = OpenPath(chosen, style);
    if (error) {
      std::string text = FormatMessageText("Error %d opening %s.", {error, chosen});
      boxes_.Show(reinterpret_cast<WindowRef>(owner_), text.c_str(), "Open File", kBoxIconError | kBoxOk);
      return error;
    }
  }
  SetPath(open ? path_ : chosen);
  // These are set last, because OpenPath zeroes them. For C:\DATA\A.TXT they are 8 and 10.
  namePart_ = record.nFileOffset;
  extensionPart_ = record.nFileExtension;
  return 0;
}

int DiskFile::SaveAsDialog(const char* filter, int filterIndex, const char* requiredExtension, bool create,
                           unsigned style) {
  if (IsOpen()) return kDiskFileOpen;
  std::vector<char> file(kNameBuffer, '\0');
  path_.copy(file.data(), file.size() - 1);
  std::string start = CurrentDirectory();
  bool required = requiredExtension && *requiredExtension;
  const std::string types = CommonDialogFilter(filter);
  // A refused name stays in the file buffer, so the next round shows it for correction, while the
  // record is built afresh.
  for (;;) {
    OPENFILENAMEA record = {};
    record.lStructSize = sizeof record;
    record.hwndOwner = owner_;
    record.lpstrFilter = types.c_str();
    record.nFilterIndex = filterIndex;
    record.lpstrFile = file.data();
    record.nMaxFile = static_cast<DWORD>(file.size());
    record.lpstrInitialDir = start.empty() ? nullptr : start.c_str();
    record.lpstrTitle = "Save File As";
    // The overwrite prompt matters because creating the file afterwards empties an existing one.
    record.Flags = OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR;
    // The Help button reports to the owner window, so it is offered only when there is one.
    if (owner_) record.Flags |= OFN_SHOWHELP;
    if (!dialogs_.RunSave(record)) return kDiskFileCancelled;
    std::string chosen(file.data());
    if (required && !HasExtension(chosen, requiredExtension)) {
      std::string text = FormatMessageText("The file extension must be %s", {requiredExtension});
      boxes_.Show(reinterpret_cast<WindowRef>(owner_), text.c_str(), "Save File As", kBoxIconError | kBoxOk);
      continue;
    }
    // An error here goes back to the caller without a message box.
    if (create) return Open(chosen.c_str(), style | OF_CREATE);
    SetPath(chosen);
    namePart_ = record.nFileOffset;
    extensionPart_ = record.nFileExtension;
    return 0;
  }
}

bool DiskFile::Reset() {
  if (IsOpen()) return false;
  ClearPath();
  return true;
}

std::string DiskFile::GetDirectory() const { return DirectoryOfPath(path_); }
