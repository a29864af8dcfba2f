/*
 * Wraps the Windows file-system calls for paths, directories, disks and searches. The helpers at
 * the top give an empty string on failure, which the methods turn into their own codes. State is
 * kept only for the search: FindFirst stores the wanted attributes and the handle, Accept filters
 * each entry and copies a match into the found fields, and FindNext continues until the entries
 * run out and then closes the handle. An object holds one search at a time, and a new FindFirst
 * ends the one before.
 */
#include "services/files/OpSys.h"

#include <vector>

#include "base/AnsiCase.h"
#include "base/PathName.h"

namespace {

// FileExists turns down an entry with any of these bits; Accept turns down only those the search
// did not ask for.
constexpr int kSpecialAttributes = kAttrHidden | kAttrSystem | kAttrDirectory;

std::string FullPath(const char* path) {
  // The first call returns the size with the zero byte, the second the length without it: for C:\A
  // these are 5 and 4.
  DWORD n = GetFullPathNameA(path, 0, nullptr, nullptr);
  if (n == 0) return std::string();
  std::vector<char> buffer(n + 1);
  n = GetFullPathNameA(path, static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
  if (n == 0 || n >= buffer.size()) return std::string();
  return std::string(buffer.data(), n);
}

std::string CurrentDirectory() {
  DWORD n = ::GetCurrentDirectoryA(0, nullptr);
  if (n == 0) return std::string();
  std::vector<char> buffer(n + 1);
  n = ::GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
  if (n == 0 || n >= buffer.size()) return std::string();
  return std::string(buffer.data(), n);
}

bool HasWildcards(const std::string& path) { return path.find_first_of("*?") != std::string::npos; }

// "C:\DATA\" becomes "C:\DATA"; a drive root keeps its backslash.
std::string WithoutTrailingSeparators(std::string path) {
  while (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  // A bare "C:" would mean the current directory of that drive instead of its root, so the
  // backslash is put back.
  if (path.size() == 2 && path[1] == ':') path += '\\';
  return path;
}

bool IsDirectoryAttribute(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ModuleFileName(HINSTANCE instance) {
  std::vector<char> buffer(MAX_PATH);
  for (;;) {
    DWORD n = GetModuleFileNameA(instance, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return std::string();
    // Only a result below the buffer size is a whole name; otherwise 260 grows to 520, then 1040.
    if (n < buffer.size()) return std::string(buffer.data(), n);
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

OpSys::~OpSys() { CloseSearch(); }

std::string OpSys::ProgramDirectory(HINSTANCE instance) { return DirectoryOfPath(ModuleFileName(instance)); }

std::string OpSys::ProgramFileWithExtension(HINSTANCE instance, const char* extension) {
  std::string path = ModuleFileName(instance);
  if (path.empty()) return path;
  PathParts parts = SplitPath(path);
  // The dot is added here, so the extension is passed without one.
  return parts.drive + parts.directory + parts.name + "." + (extension ? extension : "");
}

std::string OpSys::ProgramFile(HINSTANCE instance, const char* name) {
  std::string dir = ProgramDirectory(instance);
  // An unknown program directory gives an empty result; joining it anyway would name a file in the
  // root of the current drive.
  return dir.empty() ? dir : dir + "\\" + (name ? name : "");
}

int OpSys::GetCurrentDirectory(char* buffer, int size) {
  if (!buffer || size <= 0) return 1;
  std::string current = CurrentDirectory();
  if (current.empty()) return 2;
  // The zero byte needs room too: C:\DATA has 7 characters and takes a buffer of 8.
  if (current.size() + 1 > static_cast<size_t>(size)) return 1;
  current.copy(buffer, current.size());
  buffer[current.size()] = '\0';
  return 0;
}

int OpSys::SetCurrentDirectory(const char* path) {
  if (!path || !*path) return 3;
  std::string full = FullPath(path);
  // The length test also makes the reads of full[0] and full[1] below valid.
  if (full.size() < 2 || !DirectoryExists(full.c_str())) return 3;
  std::string current = CurrentDirectory();
  bool sameDrive = current.size() >= 2 && ToUpperAnsi(current[0]) == ToUpperAnsi(full[0]) &&
                   current[1] == ':' && full[1] == ':';
  // A network path such as \\server\share has no drive letter to keep a directory for, so it is
  // set directly as well.
  if (sameDrive || full[1] != ':') return ::SetCurrentDirectoryA(full.c_str()) ? 0 : 3;
  // Another drive keeps its current directory where path names are
  // completed, in its "=X:" variable; the current drive stays.
  std::string variable = std::string("=") + ToUpperAnsi(full[0]) + ":";
  return SetEnvironmentVariableA(variable.c_str(), WithoutTrailingSeparators(full).c_str()) ? 0 : 3;
}

bool OpSys::SwitchToDirectory(const char* path) {
  if (!path || !*path) return false;
  if (path[0] && path[1] == ':') {
    // Each drive has one bit in the mask: D gives 3 and tests the value 8. The range check comes
    // first so that the shift stays within the 26 letters.
    int drive = ToUpperAnsi(path[0]) - 'A';
    if (drive < 0 || drive >= 26 || !(GetLogicalDrives() & (1u << drive))) return false;
  }
  std::string wanted = WithoutTrailingSeparators(FullPath(path));
  if (wanted.empty() || !::SetCurrentDirectoryA(wanted.c_str())) return false;
  // The directory is read back to confirm the change. Both sides are trimmed and compared without
  // case, so those differences do not count as a failure.
  return AnsiEqualNoCase(WithoutTrailingSeparators(CurrentDirectory()), wanted);
}

uint64_t OpSys::GetDiskFreeBytes(int drive) {
  std::string root;
  if (drive > 0) {
    if (drive > 26) return 0;
    // Drive 3 gives "C:\"; for 0 the root stays empty and null is passed, which means the current
    // disk.
    root = std::string(1, static_cast<char>('A' + drive - 1)) + ":\\";
  }
  ULARGE_INTEGER available;
  // This figure is what the calling user may still use, which a quota can make smaller than the
  // free space of the disk.
  if (!GetDiskFreeSpaceExA(root.empty() ? nullptr : root.c_str(), &available, nullptr, nullptr)) return 0;
  return available.QuadPart;
}

bool OpSys::FileExists(const char* path) {
  if (!path || !*path) return false;
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA(path, &entry);
  if (find == INVALID_HANDLE_VALUE) return false;
  bool found = false;
  do {
    // With wildcards the first match may be hidden or a directory, so the loop goes on to the
    // first ordinary file.
    found = !(entry.dwFileAttributes & kSpecialAttributes);
  } while (!found && FindNextFileA(find, &entry));
  FindClose(find);
  return found;
}

bool OpSys::DirectoryExists(const char* path) {
  if (!path || !*path) return false;
  // FindFirstFileA does not accept a trailing backslash, so it has to go before the wildcard
  // search below.
  std::string name = WithoutTrailingSeparators(path);
  // A plain name is asked for directly, which also works for a drive root; a directory search
  // finds no entry for a root.
  if (!HasWildcards(name)) return IsDirectoryAttribute(GetFileAttributesA(name.c_str()));
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA(name.c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return false;
  bool found = false;
  do {
    found = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  } while (!found && FindNextFileA(find, &entry));
  FindClose(find);
  return found;
}

bool OpSys::Accept(const WIN32_FIND_DATAA& entry) {
  // A directory (0x10) searched for with 0x02 leaves 0x10 and is passed over, while 0x12 leaves 0
  // and lets it in. Ordinary files pass whatever was asked for.
  if ((entry.dwFileAttributes & kSpecialAttributes) & ~searchAttributes_) return false;
  foundName_ = entry.cFileName;
  // Only the low six bits are kept, so higher flags such as FILE_ATTRIBUTE_COMPRESSED (0x800) are
  // not reported.
  foundAttributes_ = static_cast<int>(entry.dwFileAttributes & 0x3F);
  foundSize_ = (static_cast<uint64_t>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
  return true;
}

bool OpSys::FindFirst(const char* pattern, int attributes) {
  // This comes before the pattern check, so even a null or empty pattern ends the earlier search.
  CloseSearch();
  if (!pattern || !*pattern) return false;
  searchAttributes_ = attributes;
  WIN32_FIND_DATAA entry;
  search_ = FindFirstFileA(pattern, &entry);
  if (search_ == INVALID_HANDLE_VALUE) return false;
  if (Accept(entry)) return true;
  // The first entry was filtered out, so the search moves on; FindNext also closes the handle if
  // nothing matches.
  return FindNext();
}

bool OpSys::FindNext() {
  if (search_ == INVALID_HANDLE_VALUE) return false;
  WIN32_FIND_DATAA entry;
  while (FindNextFileA(search_, &entry))
    if (Accept(entry)) return true;
  // Once closed, further calls return false. The found fields keep the last match.
  CloseSearch();
  return false;
}

void OpSys::CloseSearch() {
  if (search_ != INVALID_HANDLE_VALUE) FindClose(search_);
  search_ = INVALID_HANDLE_VALUE;
}

bool OpSys::MakeDirectory(const char* path) { return path && *path && CreateDirectoryA(path, nullptr); }

bool OpSys::IsShareLoaded() {
  // The probe file goes to the temporary directory, which is writable where
  // the current directory may not be. Without it nothing can be tried, and
  // Windows always shares files.
  std::string probe;
  if (!GetTempFileName("SHR", probe)) return true;
  HANDLE file = CreateFileA(probe.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  bool loaded = true;
  if (file != INVALID_HANDLE_VALUE) {
    // Locking one byte at offset 0 works even though the probe file is empty, since a lock may lie
    // past the end. Of the failures, only ERROR_INVALID_FUNCTION, a file system without locking,
    // gives false.
    if (LockFile(file, 0, 0, 1, 0))
      UnlockFile(file, 0, 0, 1, 0);
    else
      loaded = GetLastError() != ERROR_INVALID_FUNCTION;
    // The file was opened without sharing, so it must be closed before it can be deleted.
    CloseHandle(file);
  }
  DeleteFileA(probe.c_str());
  return loaded;
}

unsigned OpSys::GetTempFileName(const char* prefix, std::string& out) {
  char directory[MAX_PATH + 1];
  DWORD n = GetTempPathA(sizeof directory, directory);
  if (n == 0 || n > MAX_PATH) return 0;
  char name[MAX_PATH + 1];
  // Passing 0 makes Windows choose the number and create the file, which reserves the name.
  UINT unique = ::GetTempFileNameA(directory, prefix ? prefix : "", 0, name);
  if (unique == 0) return 0;
  out = name;
  return unique;
}

bool OpSys::MakeFullPathName(const char* dir, std::string& out, HINSTANCE instance) {
  if (!dir) return false;
  // Without an instance "$" is completed like any other relative name.
  if (instance && std::string(dir) == ProgDirID()) {
    out = ProgramDirectory(instance);
    return !out.empty();
  }
  std::string full = FullPath(dir);
  if (full.empty()) return false;
  out = full;
  // The full path is already in out when the trim decides, so a drive root changes out although
  // the answer is false.
  return TrimFullPath(out);
}

bool OpSys::ValidFileName(const char* path) {
  if (!path || !*path) return false;
  // Anything that exists under the name, a directory included, answers true without a trial file.
  if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES) return true;
  // CREATE_NEW fails if the file has appeared since the test above, so the delete below is reached
  // only for a file made here.
  HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  DeleteFileA(path);
  return true;
}
