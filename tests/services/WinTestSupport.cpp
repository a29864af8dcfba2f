/*
 * Gives window tests a directory of their own, whole-file reading and writing, and an automatic
 * answer to a modal message box. AnswerMessageBox shares its state with the timer callbacks
 * through two file-level variables, so one call can be active at a time. The timer fires inside
 * the box's own message loop, looks for the box among the thread's windows, records what it shows
 * and posts the button click that lets show() return.
 */
#include "tests/services/WinTestSupport.h"

#include <vector>

ScratchDirectory::ScratchDirectory(const char* name) {
  char temp[MAX_PATH + 1];
  GetTempPathA(sizeof temp, temp);
  // GetTempPathA ends its result with a backslash, so the name follows directly. The process id
  // keeps test programs running side by side apart.
  path_ = std::string(temp) + "tavrin_" + name + "_" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(path_.c_str(), nullptr);
}

namespace {

// Works from the leaves up, because RemoveDirectoryA only removes a directory that is empty.
void RemoveTree(const std::string& dir) {
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA((dir + "\\*").c_str(), &entry);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      std::string name = entry.cFileName;
      if (name == "." || name == "..") continue;
      std::string full = dir + "\\" + name;
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(full);
      } else {
        // DeleteFileA refuses a read-only file, so the attributes are reset first.
        SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(full.c_str());
      }
    } while (FindNextFileA(find, &entry));
    FindClose(find);
  }
  RemoveDirectoryA(dir.c_str());
}

SeenBox* seenBox = nullptr;
int boxAnswer = IDOK;

BOOL CALLBACK FindStaticText(HWND child, LPARAM) {
  char className[32], text[1024];
  GetClassNameA(child, className, sizeof className);
  // A static control that holds only an icon has no text and is passed over. The first one with
  // text ends the search.
  if (lstrcmpiA(className, "Static") == 0 && GetWindowTextA(child, text, sizeof text) > 0) {
    seenBox->text = text;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK FindBox(HWND window, LPARAM) {
  char className[32];
  GetClassNameA(window, className, sizeof className);
  // "#32770" is the window class of system dialogs. A box not yet visible is left for the next
  // tick.
  if (std::string(className) != "#32770" || !IsWindowVisible(window)) return TRUE;
  char caption[256];
  GetWindowTextA(window, caption, sizeof caption);
  seenBox->seen = true;
  seenBox->caption = caption;
  seenBox->hasYes = GetDlgItem(window, IDYES) != nullptr;
  seenBox->hasNo = GetDlgItem(window, IDNO) != nullptr;
  seenBox->hasOk = GetDlgItem(window, IDOK) != nullptr;
  EnumChildWindows(window, FindStaticText, 0);
  // Posted, not sent, so that the enumeration and the timer callback finish before the box handles
  // the click and closes.
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(boxAnswer, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(window, boxAnswer)));
  return FALSE;
}

void CALLBACK AnswerTimer(HWND, UINT, UINT_PTR id, DWORD) {
  if (seenBox->seen) return;
  EnumThreadWindows(GetCurrentThreadId(), FindBox, 0);
  if (seenBox->seen) KillTimer(nullptr, id);
}

}  // namespace

ScratchDirectory::~ScratchDirectory() { RemoveTree(path_); }

SeenBox AnswerMessageBox(int answer, const std::function<void()>& show) {
  SeenBox seen;
  seenBox = &seen;
  boxAnswer = answer;
  // Without a window the id passed in is ignored, and the returned one is needed to stop the
  // timer.
  UINT_PTR timer = SetTimer(nullptr, 0, 50, AnswerTimer);
  show();
  // Needed when show() opened no box, in which case seen stays false. It comes before seenBox is
  // cleared, because the callback dereferences that pointer.
  KillTimer(nullptr, timer);
  seenBox = nullptr;
  return seen;
}

std::string ReadWholeFile(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::string();
  std::string bytes;
  char buffer[4096];
  DWORD n = 0;
  while (ReadFile(file, buffer, sizeof buffer, &n, nullptr) && n > 0) bytes.append(buffer, n);
  CloseHandle(file);
  return bytes;
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD n = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
  CloseHandle(file);
}
