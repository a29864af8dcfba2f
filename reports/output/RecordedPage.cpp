#include "reports/output/RecordedPage.h"

#include <vector>

#include "services/files/OpSys.h"

namespace {

// The prefix of page files, as GetTempFileName makes them: "MFxxxx.tmp".
constexpr char kPagePrefix[] = "MF";

// Whether the file looks like a page file: empty (made, then killed before
// it was recorded) or a Windows metafile; another program's file of the
// same prefix is left alone. A file that cannot be read is held.
bool IsPageFile(const std::string& path) {
  HANDLE file =
      CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BYTE header[6] = {};
  DWORD read = 0;
  const bool ok = ReadFile(file, header, sizeof header, &read, nullptr) != FALSE;
  CloseHandle(file);
  if (!ok) return false;
  if (read == 0) return true;
  // METAHEADER: type 1 (memory) or 2 (disk), header size 9 words, version
  // 0x0100 or 0x0300.
  const int type = header[0] | header[1] << 8;
  const int words = header[2] | header[3] << 8;
  const int version = header[4] | header[5] << 8;
  return read == sizeof header && (type == 1 || type == 2) && words == 9 &&
         (version == 0x0100 || version == 0x0300);
}

std::string TempDirectory() {
  char directory[MAX_PATH + 1] = "";
  const DWORD n = GetTempPathA(sizeof directory, directory);
  return n == 0 || n > MAX_PATH ? std::string() : std::string(directory);
}

}  // namespace

RecordedPage::~RecordedPage() {
  if (metafile_) DeleteMetaFile(metafile_);
  if (guard_ != INVALID_HANDLE_VALUE) CloseHandle(guard_);
  if (!path_.empty()) DeleteFileA(path_.c_str());
}

HDC RecordedPage::Begin(bool onDisk) {
  if (onDisk) {
    if (!OpSys().GetTempFileName(kPagePrefix, path_)) return nullptr;
    // Held from the start, so that a copy starting meanwhile never takes
    // the file for one a killed copy left.
    guard_ = CreateFileA(path_.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    if (guard_ == INVALID_HANDLE_VALUE) {
      DeleteFileA(path_.c_str());
      path_.clear();
      return nullptr;
    }
  }
  // A page is recorded in memory; a page on disk goes to its file at the end.
  return CreateMetaFileA(nullptr);
}

bool RecordedPage::End(HDC recording) {
  HMETAFILE metafile = CloseMetaFile(recording);
  if (!metafile) return false;
  if (path_.empty()) {
    metafile_ = metafile;
    return true;
  }
  const UINT size = GetMetaFileBitsEx(metafile, 0, nullptr);
  std::vector<BYTE> bytes(size);
  const bool copied = size > 0 && GetMetaFileBitsEx(metafile, size, bytes.data()) == size;
  DeleteMetaFile(metafile);
  DWORD written = 0;
  return copied && SetFilePointer(guard_, 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
         WriteFile(guard_, bytes.data(), size, &written, nullptr) && written == size && SetEndOfFile(guard_);
}

HMETAFILE RecordedPage::Acquire() const {
  if (path_.empty()) return metafile_;
  if (guard_ == INVALID_HANDLE_VALUE) return nullptr;
  // Read through the page's own handle: the file admits no other writer.
  const DWORD size = GetFileSize(guard_, nullptr);
  if (size == INVALID_FILE_SIZE || size == 0) return nullptr;
  std::vector<BYTE> bytes(size);
  DWORD read = 0;
  if (SetFilePointer(guard_, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
      !ReadFile(guard_, bytes.data(), size, &read, nullptr) || read != size)
    return nullptr;
  return SetMetaFileBitsEx(size, bytes.data());
}

void RecordedPage::Release(HMETAFILE metafile) const {
  if (metafile && metafile != metafile_) DeleteMetaFile(metafile);
}

int RemoveStalePageFiles() {
  const std::string directory = TempDirectory();
  if (directory.empty()) return 0;
  std::vector<std::string> names;
  WIN32_FIND_DATAA entry;
  HANDLE search = FindFirstFileA((directory + kPagePrefix + "*.tmp").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return 0;
  do {
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(entry.cFileName);
  } while (FindNextFileA(search, &entry));
  FindClose(search);
  int removed = 0;
  // A page of a running copy is held open and refuses to go.
  for (const std::string& name : names)
    if (IsPageFile(directory + name) && DeleteFileA((directory + name).c_str())) ++removed;
  return removed;
}
