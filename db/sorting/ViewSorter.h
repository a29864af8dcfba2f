// The view sorter: orders a view whose sort list is no index of its primary
// table. It reads every record of the view once, in the background, and
// inserts one key per record into a temporary key-only file of the record
// manager (SortKeyLayout: the sort fields, then the source record's
// position); the view then reads that file in key order and fetches each
// source record by its position. The keys gather in memory (SortRun) and
// go into the file in key order, a run at a time: inserted as they were
// read, each step's commit rewrote most of the file's index.
//
// States (the function that makes each move):
//   constructed (the sort list read) --Start: file made, first record read-->
//   sorting: attached to the process list, ten records at a time for up
//            to about 20 ms an idle step (InsertStep), or in its own loop
//            when it cannot attach; a step takes records into the run
//            until the run is full or the records end, then writes the
//            run to the file in key order, then takes records again
//   --End(0) once the last run is written--> finished, valid: the file is
//            reopened read-only and the view reads through it
//   --End(1) on an error, End(2) on cancel--> finished, not valid
//   --Close (the view closes)--> closed: the file is closed and deleted.
// The sort file is deleted on every end that is not a success, and on
// Close, whether or not it was ever opened.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/process/ProcessList.h"
#include "base/RtString.h"
#include "db/fields/FieldList.h"
#include "db/sorting/SortKeyLayout.h"
#include "db/sorting/SortRun.h"

class Database;
class DatabaseView;
class Field;
class SortProgress;
class SortSource;

// The first index of the table (dictionary order) whose leading segments
// are the items of the sort list, with the same directions; -1 when none.
int FindIndexForSort(Database* database, const string& tableId, const string& sortList);

// How long a step goes on by default: long enough that the records, not
// the steps, cost the time, short enough that the user notices no pause.
constexpr int kDefaultStepMillis = 20;

// Results of End.
constexpr int kSortSucceeded = 0;
constexpr int kSortFailed = 1;
constexpr int kSortCancelled = 2;

class ViewSorter : public ProcessLink {
 public:
  // Reads the sort list; does not start sorting.
  ViewSorter(SortSource* view, const string& sortList, ProcessList* processList, int showProgress);
  // The same over a database view's own operations.
  ViewSorter(DatabaseView* view, const string& sortList, ProcessList* processList, int showProgress);
  ~ViewSorter() override;
  ViewSorter(const ViewSorter&) = delete;
  ViewSorter& operator=(const ViewSorter&) = delete;

  // Creates the sort file, reads the first record and sorts (Execute).
  // 0 when sorting runs or has finished; 1 when the view is not open or the
  // file cannot be made; otherwise the first read's status (9: an empty
  // view). On a failure the view leaves its sorting state.
  int Start();
  // Shows the progress dialog when asked, then attaches to the process
  // list or, failing that, sorts in its own loop until the end.
  void Execute();
  // Records into the run and the run into the sort file, ten at a time
  // while the step's time lasts; ends the sort once the last run is
  // written, on an error, or when the dialog of the own loop was closed.
  void InsertStep();
  // The process link's step.
  bool Tick() override {
    InsertStep();
    return true;
  }
  // How long a step may go on taking records, ten at a time; with 0 a
  // step takes ten records.
  void SetStepMillis(int millis) { stepMillis_ = millis < 0 ? 0 : millis; }
  // How much memory the records taken may hold before they go into the
  // file (SortRun::kMaxBytes by default).
  void SetRunBytes(size_t bytes) { run_.SetMaxBytes(bytes); }
  // result: kSortSucceeded, kSortFailed or kSortCancelled.
  void End(int result);
  // Ends a running sort as cancelled, closes and deletes the sort file and
  // frees the key fields.
  void Close();

  // Applies operation `op` to the sort file with the key fields' values
  // (key 0). On success `sortPosition` (when given) gets the sort record's
  // position (0 when that cannot be read) and `sourcePosition` the source
  // record's. Answers the status.
  int Get(int op, int32_t* sortPosition, int32_t* sourcePosition);
  // The source position of a sort record, by Get Direct.
  int MapPosition(int32_t sortPosition, int32_t* sourcePosition);

  // The sort has ended, successfully or not.
  int IsFinished() const { return finished_; }
  // The sort list was read; after the sort, whether it succeeded.
  int IsValid() const { return valid_; }
  // Fields over the sort file's key buffer, one per sort field.
  FieldList& GetKeyFields() { return keyFields_; }

  const SortKeyLayout& Layout() const { return layout_; }
  const std::string& Path() const { return path_; }
  // The sort file's position block once the sort has succeeded, else null:
  // its records hold the source positions at Layout().KeyLength().
  const void* PositionBlock() const { return fileOpen_ ? positionBlock_.data() : nullptr; }
  int Status() const { return status_; }
  // Records taken into the sort so far.
  int32_t Sorted() const { return sorted_; }
  int32_t Total() const { return total_; }
  // "Records Sorted: %ld / %ld".
  std::string ProgressText() const;

 private:
  // Closes the sort file when open.
  void CloseFile();
  // Closes and deletes the sort file, whether or not it was opened.
  void DiscardFile();
  int OpenFile(int8_t mode);
  // Inserts the run's next record: the record manager's status.
  int WriteNext();

  std::unique_ptr<SortSource> ownSource_;
  SortSource* view_;
  int valid_ = 0;
  std::string sortList_;
  int started_ = 0;
  int finished_ = 0;
  int fileOpen_ = 0;
  int stopped_ = 0;
  SortKeyLayout layout_;
  FieldList keyFields_{5, 2};
  std::vector<Field*> values_;
  std::string path_;
  std::vector<uint8_t> positionBlock_;
  std::vector<uint8_t> keyBuffer_;
  std::vector<uint8_t> dataBuffer_;
  uint16_t dataLength_ = 0;
  int32_t sourcePosition_ = -1;
  int status_ = 0;
  std::unique_ptr<SortProgress> dialog_;
  int showProgress_ = 0;
  int32_t total_ = 0;
  int32_t sorted_ = 0;
  int stepMillis_ = kDefaultStepMillis;
  SortRun run_;
  bool writing_ = false;  // the run is sorted and going into the file
  // The runs started into the file, and whether the records went in as one
  // run: then the file's positions follow its key order, and its reads in
  // key order walk the records by position instead of through the index.
  int runs_ = 0;
  bool positionOrder_ = false;
  std::shared_ptr<bool> alive_;
};
