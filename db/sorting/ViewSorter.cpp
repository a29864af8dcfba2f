#include "db/sorting/ViewSorter.h"

#include <chrono>
#include <cstdio>
#include <cstring>

#include "base/Tokenizer.h"
#include "db/dictionary/BuiltinData.h"
#include "db/dictionary/DataDictionary.h"
#include "db/Database.h"
#include "db/EngineStatus.h"
#include "db/fields/Field.h"
#include "db/fields/MakeField.h"
#include "db/sorting/SortFileName.h"
#include "services/process/SortHost.h"
#include "db/sorting/SortSource.h"
#include "platform/btrieve/BtrCall.h"
#include "base/Coding.h"

namespace {

// The step that reads the same record as a Get in key order, when the
// positions follow the key; 0 for the others.
uint16_t StepFor(int op) {
  switch (op) {
    case btr::kOpGetFirst:
      return btr::kOpStepFirst;
    case btr::kOpGetLast:
      return btr::kOpStepLast;
    case btr::kOpGetNext:
      return btr::kOpStepNext;
    case btr::kOpGetPrevious:
      return btr::kOpStepPrevious;
    default:
      return 0;
  }
}

constexpr int kRecordsPerStep = 10;
// The record manager asks to try the open again later.
constexpr int kStatusTryAgain = 47;
constexpr int kGetFirstRecord = 12;
constexpr int kGetNextRecord = 6;

// The view has no further record (9), or none that passes its filter (64).
bool IsEndOfRecords(int status) { return status == btr::kStatusEndOfFile || status == kDbFiltered; }

}  // namespace

int FindIndexForSort(Database* database, const string& tableId, const string& sortList) {
  if (!database || !database->GetDictionary() || sortList.IsEmpty()) return -1;
  DataDictionary& dictionary = *database->GetDictionary();
  if (dictionary.SelectTable(tableId.CStr()) < 0) return -1;
  IndexDef index;
  int number = 0;
  for (int i = dictionary.GetIndex(kGetFirst, 0, index); i >= 0;
       i = dictionary.GetIndex(kGetNext, i, index), ++number) {
    if (index.SegmentCount() == 0) continue;
    bool accepted = true;
    int segment = 0;
    Tokenizer items(sortList);
    for (const char* item = items.NextToken(); item && accepted; item = items.NextToken()) {
      if (*item == '\0') continue;
      std::string name = item;
      const bool descending = !name.empty() && name.back() == '-';
      if (descending) name.pop_back();
      accepted = segment < index.SegmentCount() && segment < kMaxSegments && name == index.Segment(segment) &&
                 descending == ((index.SegmentFlags(segment) & kSegmentDescending) != 0);
      ++segment;
    }
    if (accepted && segment > 0) return number;
  }
  return -1;
}

ViewSorter::ViewSorter(SortSource* view, const string& sortList, ProcessList* processList, int showProgress)
    : ProcessLink(processList),
      view_(view),
      valid_(sortList.IsEmpty() ? 0 : 1),
      sortList_(sortList.CStr()),
      showProgress_(showProgress),
      alive_(std::make_shared<bool>(true)) {}

ViewSorter::~ViewSorter() {
  // The view may be going as well: nothing is told to it any more.
  *alive_ = false;
  Detach();
  dialog_.reset();
  DiscardFile();
}

std::string ViewSorter::ProgressText() const {
  char text[64];
  std::snprintf(text, sizeof text, "Records Sorted: %ld / %ld", static_cast<long>(sorted_),
                static_cast<long>(total_));
  return text;
}

int ViewSorter::OpenFile(int8_t mode) {
  std::memset(keyBuffer_.data(), 0, keyBuffer_.size());
  std::memcpy(keyBuffer_.data(), path_.c_str(), path_.size());
  uint16_t length = 0;
  return BtrCall(btr::kOpOpen, positionBlock_.data(), dataBuffer_.data(), &length, keyBuffer_.data(), mode);
}

void ViewSorter::CloseFile() {
  if (!fileOpen_) return;
  uint16_t length = 0;
  BtrCall(btr::kOpClose, positionBlock_.data(), dataBuffer_.data(), &length, keyBuffer_.data(), 0);
  fileOpen_ = 0;
}

void ViewSorter::DiscardFile() {
  CloseFile();
  if (path_.empty()) return;
  std::remove(path_.c_str());
  path_.clear();
}

int ViewSorter::Start() {
  // A view that is opened again sorts again: nothing of an earlier run stays.
  Detach();
  DiscardFile();
  started_ = 0;
  finished_ = 0;
  stopped_ = 0;
  valid_ = sortList_.empty() ? 0 : 1;
  status_ = 0;
  sourcePosition_ = -1;
  // Every failure below leaves the view in its index order: EndSort(0).
  if (!view_ || !view_->IsOpen()) {
    if (view_) view_->EndSort(0);
    return 1;
  }
  layout_.Build(sortList_.c_str(), *view_);
  positionBlock_.assign(btr::kPositionBlockSize, 0);
  keyBuffer_.assign(SortKeyLayout::kKeyBufferSize, 0);
  std::vector<uint8_t> create = layout_.CreateBuffer(kUpperCollation);
  dataBuffer_.assign(create.size(), 0);
  std::memcpy(dataBuffer_.data(), create.data(), create.size());
  if (!MakeSortFileName(path_) || path_.size() >= keyBuffer_.size()) {
    DiscardFile();
    view_->EndSort(0);
    return 1;
  }
  std::memcpy(keyBuffer_.data(), path_.c_str(), path_.size());
  uint16_t length = static_cast<uint16_t>(dataBuffer_.size());
  if (BtrCall(btr::kOpCreate, positionBlock_.data(), dataBuffer_.data(), &length, keyBuffer_.data(), 0) !=
          0 ||
      run_.Init(create.data(), create.size()) != 0) {
    DiscardFile();
    view_->EndSort(0);
    return 1;
  }
  keyFields_.Clear();
  values_.clear();
  const FieldDef* defs = view_->GetFieldDefs();
  for (const SortField& field : layout_.Fields()) {
    FieldDef def = defs[field.fieldIndex];
    def.SetOffset(field.offset);
    keyFields_.Add(MakeBoundField(keyBuffer_.data(), def, 0, 0).release(), 1, &keyFields_);
    values_.push_back(view_->GetField(field.fieldIndex));
  }
  status_ = view_->Get(kGetFirstRecord, &sourcePosition_);
  if (status_ != 0) {
    // An empty view (9): nothing to sort, and no file is left behind.
    DiscardFile();
    view_->EndSort(0);
    return status_;
  }
  started_ = 1;
  writing_ = false;
  runs_ = 0;
  positionOrder_ = false;
  sorted_ = 0;
  total_ = 0;
  view_->GetRecordCount(&total_);
  Execute();
  return 0;
}

void ViewSorter::Execute() {
  SortHost* host = GetSortHost();
  if (showProgress_ && host) dialog_ = host->OpenProgress();
  if (List() && Attach(nullptr)) return;
  // Dispatching messages may close the view, and the view deletes its
  // sorter: the token tells.
  std::shared_ptr<bool> alive = alive_;
  if (host) host->SetWaitCursor(true);
  while (!stopped_) {
    InsertStep();
    if (stopped_ || !host) continue;
    if (!host->PumpMessages(dialog_.get())) {
      if (!*alive) return;
      End(kSortCancelled);
    }
    if (!*alive) return;
  }
  if (host) host->SetWaitCursor(false);
}

int ViewSorter::WriteNext() {
  std::memcpy(dataBuffer_.data(), run_.Next(), dataLength_);
  uint16_t length = dataLength_;
  const int status =
      BtrCall(btr::kOpInsert, positionBlock_.data(), dataBuffer_.data(), &length, keyBuffer_.data(), 0);
  if (status == 0 && run_.Left() == 0) {
    run_.Clear();
    writing_ = false;
  }
  return status;
}

void ViewSorter::InsertStep() {
  if (stopped_) return;
  if (!fileOpen_) {
    int status = OpenFile(btr::kModeAccelerated);
    if (status == kStatusTryAgain) return;
    if (status != 0) {
      End(kSortFailed);
      return;
    }
    fileOpen_ = 1;
  }
  dataLength_ = static_cast<uint16_t>(layout_.RecordLength());
  // The step's inserts are one transaction of the record manager: a commit
  // per record would cost far more than the records themselves. While
  // another transaction is open an attached sort waits for the next step,
  // so that its records never become part of someone else's transaction;
  // the own loop (run inside the code that holds it) inserts one by one.
  uint16_t none = 0;
  bool batch = BtrCall(btr::kOpBeginTransaction, nullptr, nullptr, &none, nullptr, 0) == 0;
  if (!batch && IsAttached()) return;
  auto stepEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(stepMillis_);
  int insertStatus = 0;
  for (int done = 0; insertStatus == 0; ++done) {
    if (done > 0 && done % kRecordsPerStep == 0 && std::chrono::steady_clock::now() >= stepEnd) break;
    if (writing_) {
      insertStatus = WriteNext();
      if (!writing_ && status_ != 0) break;  // the last run is in the file
      continue;
    }
    if (status_ != 0) break;
    layout_.FillKey(dataBuffer_.data(), values_, sourcePosition_);
    run_.Add(dataBuffer_.data());
    ++sorted_;
    status_ = view_->Get(kGetNextRecord, &sourcePosition_);
    if (IsEndOfRecords(status_) || (status_ == 0 && run_.Full())) {
      run_.SortAdded();
      run_.StartMerge();
      writing_ = true;
      positionOrder_ = ++runs_ == 1 && IsEndOfRecords(status_);
    }
  }
  if (!writing_) run_.SortAdded();
  if (insertStatus != 0) status_ = insertStatus;
  if (batch) {
    int insertFailed = status_ != 0 && !IsEndOfRecords(status_);
    int commit = BtrCall(insertFailed ? btr::kOpAbortTransaction : btr::kOpEndTransaction, nullptr, nullptr,
                         &none, nullptr, 0);
    if (commit != 0 && !insertFailed) status_ = commit;
  }
  if (List() || !dialog_ || dialog_->IsOpen()) {
    if (dialog_) dialog_->Show(ProgressText().c_str());
    if (IsEndOfRecords(status_) && !writing_)
      End(kSortSucceeded);
    else if (status_ != 0 && !IsEndOfRecords(status_))
      End(kSortFailed);
  } else {
    End(kSortCancelled);
  }
}

void ViewSorter::End(int result) {
  if (finished_) return;
  Detach();
  stopped_ = 1;
  dialog_.reset();
  CloseFile();
  run_.Clear();
  writing_ = false;
  finished_ = 1;
  valid_ = result == kSortSucceeded;
  if (valid_) {
    if (OpenFile(btr::kModeReadOnly) != 0) valid_ = 0;
    dataLength_ = static_cast<uint16_t>(layout_.RecordLength());
  }
  fileOpen_ = valid_;
  // A failed or cancelled sort leaves no file behind.
  if (!valid_) DiscardFile();
  view_->EndSort(valid_);
}

void ViewSorter::Close() {
  if (started_ && !finished_) End(kSortCancelled);
  DiscardFile();
  keyFields_.Clear();
  values_.clear();
  positionBlock_.clear();
  keyBuffer_.clear();
  dataBuffer_.clear();
}

int ViewSorter::Get(int op, int32_t* sortPosition, int32_t* sourcePosition) {
  if (!fileOpen_) return btr::kStatusFileNotOpen;
  // In position order a step reads the next record without the index; the
  // key, which a Get writes, is the record's leading bytes.
  const uint16_t step = positionOrder_ ? StepFor(op) : 0;
  uint16_t length = static_cast<uint16_t>(dataBuffer_.size());
  int status = BtrCall(step ? step : static_cast<uint16_t>(op), positionBlock_.data(), dataBuffer_.data(),
                       &length, keyBuffer_.data(), 0);
  if (status != 0) return status;
  if (step) std::memcpy(keyBuffer_.data(), dataBuffer_.data(), static_cast<size_t>(layout_.RecordLength()));
  if (sortPosition) {
    uint8_t position[4] = {};
    uint16_t positionLength = sizeof position;
    *sortPosition = BtrCall(btr::kOpGetPosition, positionBlock_.data(), position, &positionLength,
                            keyBuffer_.data(), 0) == 0
                        ? static_cast<int32_t>(DecodeFixed32(position))
                        : 0;
  }
  if (sourcePosition) *sourcePosition = layout_.SourcePosition(dataBuffer_.data());
  return 0;
}

int ViewSorter::MapPosition(int32_t sortPosition, int32_t* sourcePosition) {
  if (!fileOpen_) return btr::kStatusFileNotOpen;
  EncodeFixed32(dataBuffer_.data(), static_cast<uint32_t>(sortPosition));
  uint16_t length = static_cast<uint16_t>(dataBuffer_.size());
  int status =
      BtrCall(btr::kOpGetDirect, positionBlock_.data(), dataBuffer_.data(), &length, keyBuffer_.data(), 0);
  if (status == 0 && sourcePosition) *sourcePosition = layout_.SourcePosition(dataBuffer_.data());
  return status;
}
