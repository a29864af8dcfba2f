/*
 * Drives a report over a record source and turns changes in its break fields into footer and
 * header events. OpenView has to run before any read, because it builds the field copies and the
 * pointers to the source fields behind them. Read moves the source first, so for a moment the
 * copies hold the previous record and the source the new one; the comparison and the footers
 * depend on that gap. ReadAt fills the same copies but fires nothing.
 */
#include "reports/run/ReportView.h"

#include "base/AnsiCase.h"
#include "db/fields/FieldList.h"
#include "db/views/FilteredView.h"
#include "db/fields/MakeField.h"
#include "db/views/ReportViewEvent.h"
#include "reports/model/Report.h"
#include "reports/run/ReportEvents.h"

namespace {

constexpr int kCopyTag = 0x5256;
// Read-only, as a report never writes.
constexpr int kReadOnlyMode = -2;

class DatabaseSource : public ReportRecordSource {
 public:
  DatabaseSource(Database* database, DataView* dataView, FieldList* filterValues)
      : view_(std::make_unique<FilteredView>(database, dataView, 0, nullptr, filterValues, 1)) {}
  int Open() override {
    if (!view_->IsValid()) return -1;
    return view_->OpenView(kReadOnlyMode, 1);
  }
  int Read(int op) override { return view_->Get(op, nullptr); }
  int ReadAt(int32_t position) override { return view_->GetDirect(position, 0); }
  Field* FindField(const std::string& name) const override { return view_->FindField(string(name.c_str())); }
  void Close() override { view_->Close(); }

 private:
  std::unique_ptr<FilteredView> view_;
};

}  // namespace

std::unique_ptr<ReportRecordSource> MakeDatabaseSource(Database* database, DataView* dataView,
                                                       FieldList* filterValues, bool unsorted) {
  if (!database || !dataView) return nullptr;
  if (!unsorted) return std::make_unique<DatabaseSource>(database, dataView, filterValues);
  // The view takes its sort when it is made.
  const string sort = dataView->GetSortList();
  // The data view is the caller's, so its sort list is replaced only while the source is made and
  // is put back right after.
  dataView->SetSortList(string(""));
  auto source = std::make_unique<DatabaseSource>(database, dataView, filterValues);
  dataView->SetSortList(sort);
  return source;
}

ReportView::ReportView(std::unique_ptr<ReportRecordSource> source, const std::vector<std::string>& names,
                       const std::string& breakList, Report* report, ReportEventTable* events)
    : source_(std::move(source)), report_(report), events_(events), names_(names), breakList_(breakList) {}

int ReportView::OpenView() {
  if (!source_) return -1;
  const int status = source_->Open();
  if (status == 0) BuildViewFields();
  firstRecord_ = 1;
  ClearRecord();
  return status;
}

// The source's fields exist once it is open.
void ReportView::BuildViewFields() {
  // copies_ and sources_ run in parallel: a name enters both or neither, so one index serves for
  // both.
  copies_.clear();
  sources_.clear();
  breakFields_.clear();
  for (const std::string& name : names_) {
    Field* from = source_->FindField(name);
    if (!from) continue;
    std::unique_ptr<Field> copy = MakeField(from->GetFieldDef(), name.c_str(), kCopyTag);
    if (!copy || !copy->IsValid()) continue;
    copy->SetNull();
    copies_.push_back(std::move(copy));
    sources_.push_back(from);
  }
  // "A,B" gives "A" from 0 to 1, then "B" from 2 to 3, and the loop ends at 4. A name without a
  // copy still takes a slot, as -1, so the other levels keep their places.
  size_t start = 0;
  while (!breakList_.empty() && start <= breakList_.size()) {
    size_t comma = breakList_.find(',', start);
    if (comma == std::string::npos) comma = breakList_.size();
    breakFields_.push_back(FindFieldIndex(breakList_.substr(start, comma - start)));
    start = comma + 1;
  }
}

// Any status but 0 leaves the copies on the last accepted record, which the final footers then
// print.
int ReportView::Read(int op) {
  const int status = source_->Read(op);
  if (status == 0) FireBreakEvents();
  return status;
}

int ReportView::ReadAt(int32_t position) {
  const int status = source_->ReadAt(position);
  if (status != 0) return status;
  for (size_t i = 0; i < copies_.size(); ++i) copies_[i]->Assign(*sources_[i]);
  return 0;
}

void ReportView::FireBreakEvents() {
  const int breakCount = static_cast<int>(breakFields_.size());
  // A record that is not accepted fires nothing and is not copied, so the next one is compared
  // with the last accepted record.
  const int accepted = report_ ? report_->EnableRecordEvents() : 1;
  int level = 0;
  if (accepted) {
    if (firstRecord_) {
      level = breakCount;
    } else {
      for (int p = 0; p < breakCount; ++p) {
        const int index = breakFields_[static_cast<size_t>(p)];
        if (index >= 0 &&
            copies_[static_cast<size_t>(index)]->IsNotEqual(*sources_[static_cast<size_t>(index)])) {
          // Levels count from the innermost field. With three break fields and a change in the
          // second, p is 1 and level 2: footers fire for 2 then 1, headers for 1 then 2.
          level = breakCount - p;
          break;
        }
      }
    }
  }
  if (!firstRecord_)
    for (int s = 1; s <= level; ++s) FireBreak(kEventBreakFooter, breakCount - s);
  if (accepted)
    for (size_t i = 0; i < copies_.size(); ++i) copies_[i]->Assign(*sources_[i]);
  // The first page begins after the copies are filled and before the group headers fire.
  if (firstRecord_ && accepted) {
    if (report_) report_->BeginFirstPage();
    firstRecord_ = 0;
  }
  for (int s = level; s >= 1; --s) FireBreak(kEventBreakHeader, breakCount - s);
}

void ReportView::FireFinalBreakFooters() {
  for (int p = static_cast<int>(breakFields_.size()) - 1; p >= 0; --p) FireBreak(kEventBreakFooter, p);
}

void ReportView::FireBreak(int type, int level) {
  // A break name that is no field of the view never breaks.
  const int index = breakFields_[static_cast<size_t>(level)];
  if (events_ && index >= 0) events_->Fire(type, index);
}

void ReportView::ClearRecord() {
  for (auto& copy : copies_) copy->SetNull();
}

void ReportView::Close() {
  if (source_) source_->Close();
}

int ReportView::FindFieldIndex(const std::string& name) const {
  for (size_t i = 0; i < copies_.size(); ++i)
    if (AnsiEqualNoCase(copies_[i]->GetName(), name)) return static_cast<int>(i);
  return -1;
}

Field* ReportView::FindField(const std::string& name) const {
  const int index = FindFieldIndex(name);
  return index < 0 ? nullptr : copies_[static_cast<size_t>(index)].get();
}
