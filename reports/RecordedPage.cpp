/*
 * Keeps one recorded page as a metafile, either in memory or in a temporary file. Begin hands out
 * the recording context, End closes it and settles where the page lives, and Acquire and Release
 * then bracket each use. An empty path marks a page in memory throughout. A page on disk is held
 * by an open read handle until destruction.
 */
#include "reports/RecordedPage.h"

#include <vector>

#include "services/OpSys.h"

namespace {

// The prefix of page files, as GetTempFileName makes them: "MFxxxx.tmp".
constexpr char kPagePrefix[] = "MF";

std::string TempDirectory() {
  char directory[MAX_PATH + 1] = "";
  const DWORD n = GetTempPathA(sizeof directory, directory);
  return n == 0 || n > MAX_PATH ? std::string() : std::string(directory);
}

}  // namespace

RecordedPage::~RecordedPage() {
  if (metafile_) DeleteMetaFile(metafile_);
  // The handle goes before the file: it does not share deletion, so DeleteFileA would fail while
  // it is open.
  if (guard_ != INVALID_HANDLE_VALUE) CloseHandle(guard_);
  if (!path_.empty()) DeleteFileA(path_.c_str());
}

HDC RecordedPage::Begin(bool onDisk) {
  if (onDisk && !OpSys().GetTempFileName(kPagePrefix, path_)) return nullptr;
  HDC dc = CreateMetaFileA(onDisk ? path_.c_str() : nullptr);
  if (!dc && onDisk) {
    DeleteFileA(path_.c_str());
    path_.clear();
  }
  return dc;
}

bool RecordedPage::End(HDC recording) {
  HMETAFILE metafile = CloseMetaFile(recording);
  if (!metafile) return false;
  if (path_.empty()) {
    metafile_ = metafile;
    return true;
  }
  // For a page on disk this frees only the metafile handle; the file stays and is read back by
  // Acquire.
  DeleteMetaFile(metafile);
  guard_ = CreateFileA(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
  return guard_ != INVALID_HANDLE_VALUE;
}

HMETAFILE RecordedPage::Acquire() const {
  if (path_.empty()) return metafile_;
  if (guard_ == INVALID_HANDLE_VALUE) return nullptr;
  // Read through the page's own handle: the file admits no other writer.
  const DWORD size = GetFileSize(guard_, nullptr);
  if (size == INVALID_FILE_SIZE || size == 0) return nullptr;
  std::vector<BYTE> bytes(size);
  DWORD read = 0;
  // Each Acquire reads through the same handle, so the position left by the one before must be
  // reset.
  if (SetFilePointer(guard_, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
      !ReadFile(guard_, bytes.data(), size, &read, nullptr) || read != size)
    return nullptr;
  return SetMetaFileBitsEx(size, bytes.data());
}

void RecordedPage::Release(HMETAFILE metafile) const {
  // Only the copy built from the file is deleted; the page in memory stays owned by this object.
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
    if (DeleteFileA((directory + name).c_str())) ++removed;
  return removed;
}
