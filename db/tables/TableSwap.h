// Putting a rebuilt copy of a table file in the place of the old one so
// that a crash at any moment leaves the table whole: with its old
// definition and old file, or with its new definition and new file.
//
// The copy is made under a temporary name in the table file's own
// directory (the renames stay on one volume). A journal beside the file
// names it and holds the table's old definition block, and is locked for as
// long as the swap runs. The moves (TableSwap's function for each):
//
//   Begin:     journal written and synced; no temporary file yet
//   (caller)   temporary file created and filled
//   SwapFiles: old file -> backup name, temporary file -> old file's name
//   (caller)   dictionary saved with the new definition (a conversion)
//   Commit:    backup deleted, journal deleted
//   RollBack:  backup -> old file's name, temporary file deleted, journal deleted
//
// The dictionary is the commit point: opening it runs RecoverTableSwaps,
// which finds each journal no live copy holds, and when the table's
// definition is still the journaled old one rolls back, else commits. A
// rebuild keeps its definition, so a cut rebuild always rolls back to the
// old file, which holds the same records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DataDictionary;

// What the swap does to the disk; the tests fail single steps.
class SwapSteps {
 public:
  virtual ~SwapSteps() = default;
  // Record-manager statuses: 0 or why not.
  virtual int Rename(const std::string& from, const std::string& to);
  virtual int Remove(const std::string& path);
  virtual int SaveDictionary(DataDictionary& dictionary);
};

// The names beside a table file.
std::string SwapJournalPath(const std::string& filePath);
std::string SwapBackupPath(const std::string& filePath);

class TableSwap {
 public:
  // `steps` null: the record manager's renames and deletions.
  explicit TableSwap(SwapSteps* steps = nullptr);
  // Lets go of the journal without acting on it.
  ~TableSwap();
  TableSwap(const TableSwap&) = delete;
  TableSwap& operator=(const TableSwap&) = delete;

  // Chooses the temporary name beside `filePath` (a prefix from the table
  // id, as the system's temporary names have) and writes the journal with
  // the table's stored definition block. A journal that a crash left is
  // first recovered against `dictionary`. 0; 85 while another running copy
  // swaps the same file or a journal that is not this table's lies there;
  // 18 when the journal cannot be written whole.
  int Begin(DataDictionary& dictionary, const std::string& filePath, const char* tableId,
            const std::vector<uint8_t>& oldBlock);
  // The old file goes to the backup name and the temporary file takes its
  // name: 0, or the status of the step that failed with the old file put
  // back in place.
  int SwapFiles();
  void Commit();
  void RollBack();

  const std::string& TempPath() const { return tempPath_; }
  bool Active() const { return journal_ >= 0; }
  SwapSteps& Steps() { return *steps_; }

 private:
  void Release();

  SwapSteps own_;
  SwapSteps* steps_;
  std::string filePath_;
  std::string tempPath_;
  int journal_ = -1;
  bool swapped_ = false;
};

// Finishes or undoes every swap of the dictionary's tables that a crash
// cut short (none when no journal lies beside a table file). A journal acts
// only for the table whose file it lies beside and only on a temporary name
// that Begin would choose for that table; the paths of the journals that
// fail either check, each left alone with every file, are the answer.
std::vector<std::string> RecoverTableSwaps(DataDictionary& dictionary);
