// One recorded page of the report display window: a metafile kept in memory,
// or in a temporary "MF" file. A page file stays open, without sharing its
// deletion, for as long as the page lives, so that a copy of the program
// starting up can tell the files of running copies from those a killed copy
// left behind (RemoveStalePageFiles): Windows refuses to delete a file that
// another handle holds open that way, and the handles of a dead process are
// gone.
#pragma once

#include <windows.h>

#include <string>

class RecordedPage {
 public:
  RecordedPage() = default;
  ~RecordedPage();
  RecordedPage(const RecordedPage&) = delete;
  RecordedPage& operator=(const RecordedPage&) = delete;

  // Starts recording: in a new temporary file when `onDisk`, else in
  // memory. Null when the metafile cannot be made.
  HDC Begin(bool onDisk);
  // Ends the recording begun: true when the page was kept.
  bool End(HDC recording);
  // The page's metafile to play; Release gives it back.
  HMETAFILE Acquire() const;
  void Release(HMETAFILE metafile) const;

  bool IsFile() const { return !path_.empty(); }
  const std::string& Path() const { return path_; }

 private:
  HMETAFILE metafile_ = nullptr;
  std::string path_;
  HANDLE guard_ = INVALID_HANDLE_VALUE;
};

// Deletes the page files in the temporary directory that no running copy
// holds (empty "MF" files and "MF" metafiles: other files of that name are
// not ours); answers how many went.
int RemoveStalePageFiles();
