/*
 * Keeps the report's counters: sums, counts, averages and extremes. CreateAccumulator picks an
 * accumulator by counter mode and binds it to the field it reads and to a new result field. The
 * caller owns that result while the accumulator keeps a plain pointer to it, so the list must be
 * cleared before the result fields are deleted. OnRecord feeds the waiting record to the counters,
 * and ResetLevel restarts those that an event clears.
 */
#include "reports/run/ReportTotals.h"

#include <cmath>

#include "db/fields/MakeField.h"
#include "db/views/ReportViewEvent.h"
#include "db/views/ViewField.h"

namespace {

constexpr int kCounterTag = 0x5254;

class SumAccumulator : public TotalAccumulator {
 public:
  using TotalAccumulator::TotalAccumulator;
  void TakeRecord() override {
    double value;
    // A null or a value that is not a number leaves the sum as it is.
    if (!CountedValue(value)) return;
    total_ += value;
    result_->SetDouble(total_);
  }

 protected:
  void Clear() override {
    total_ = 0;
    result_->SetDouble(0);
  }

 private:
  double total_ = 0;
};

class CountAccumulator : public TotalAccumulator {
 public:
  using TotalAccumulator::TotalAccumulator;
  void TakeRecord() override {
    // Only kTotalCountValues passes over nulls; kTotalCountAll counts every record it is given.
    if (type_ == kTotalCountValues && counted_->IsNull()) return;
    result_->SetLong(++count_);
  }

 protected:
  void Clear() override {
    count_ = 0;
    result_->SetLong(0);
  }

 private:
  int32_t count_ = 0;
};

class AverageAccumulator : public TotalAccumulator {
 public:
  using TotalAccumulator::TotalAccumulator;
  // The two average types differ in the divisor. For 10, null and 20, kTotalAverageValues gives 30
  // / 2 = 15, while kTotalAverageAll takes the null as 0 and gives 30 / 3 = 10.
  void TakeRecord() override {
    double value = 0;
    if (!CountedValue(value)) {
      // A value that is not a number counts like a null.
      if (type_ == kTotalAverageValues) return;
      value = 0;
    }
    ++count_;
    total_ += value;
    result_->SetDouble(total_ / count_);
  }

 protected:
  void Clear() override {
    total_ = 0;
    count_ = 0;
    result_->SetDouble(0);
  }

 private:
  double total_ = 0;
  int32_t count_ = 0;
};

class ExtremeAccumulator : public TotalAccumulator {
 public:
  using TotalAccumulator::TotalAccumulator;
  void TakeRecord() override {
    double value;
    if (!CountedValue(value)) return;
    // The first value is taken whatever it is. Compared with the initial 0 instead, a maximum of
    // -5 and -3 would stay at 0.
    if (empty_ || (type_ == kTotalMaximum ? value > value_ : value < value_)) {
      value_ = value;
      empty_ = false;
      result_->SetDouble(value_);
    }
  }

 protected:
  void Clear() override {
    empty_ = true;
    value_ = 0;
    // Null, not 0, as no value has been seen yet.
    result_->SetNull();
  }

 private:
  double value_ = 0;
  bool empty_ = true;
};

std::unique_ptr<TotalAccumulator> MakeAccumulator(int type) {
  switch (type) {
    case kTotalSum:
      return std::make_unique<SumAccumulator>(type);
    case kTotalCountValues:
    case kTotalCountAll:
      return std::make_unique<CountAccumulator>(type);
    case kTotalAverageValues:
    case kTotalAverageAll:
      return std::make_unique<AverageAccumulator>(type);
    case kTotalMaximum:
    case kTotalMinimum:
      return std::make_unique<ExtremeAccumulator>(type);
    default:
      return nullptr;
  }
}

}  // namespace

// An eventId of -1 clears the counter whatever its own event is.
void TotalAccumulator::Reset(int eventId) {
  if (eventId == -1 || eventId == clearEvent_) Clear();
}

bool TotalAccumulator::CountedValue(double& value) const {
  if (counted_->IsNull()) return false;
  // NaN is refused because a running sum could never get rid of it.
  if (counted_->GetDouble(value) == kFieldOk) return !std::isnan(value);
  return false;
}

// Works once per accumulator and needs a source field. The members are set only after the result
// field proved valid, so a failed call leaves the accumulator unbound.
std::unique_ptr<Field> TotalAccumulator::Bind(const ViewField& viewField, Field* counted) {
  if (counted_ || !counted) return nullptr;
  // A copy, so the type changes below do not reach the view's own definition.
  FieldDef def = viewField.def;
  if (type_ == kTotalCountValues || type_ == kTotalCountAll) {
    def.SetType(kFieldLong);
    // Ten digits are enough for the largest 32-bit count, 2147483647.
    def.SetSize(10);
    def.SetStorageSize(4);
  } else if (def.Type() != kFieldNumeric) {
    // Sums, averages and extremes keep fractions and nulls.
    def.SetType(kFieldNumeric);
    def.SetStorageSize(8);
  }
  std::unique_ptr<Field> result = MakeField(def, viewField.name.CStr(), kCounterTag);
  if (!result || !result->IsValid()) return nullptr;
  counted_ = counted;
  result_ = result.get();
  clearEvent_ = viewField.event;
  // Must follow the setting of result_, which it writes the starting value to.
  Clear();
  return result;
}

std::unique_ptr<Field> TotalsList::CreateAccumulator(const ViewField& viewField, Field* counted) {
  if (viewField.kind != kViewFieldCounter || !counted) return nullptr;
  std::unique_ptr<TotalAccumulator> counter = MakeAccumulator(viewField.counterMode);
  // An unknown counter mode gives no counter and no field.
  if (!counter) return nullptr;
  std::unique_ptr<Field> result = counter->Bind(viewField, counted);
  if (result) counters_.push_back(std::move(counter));
  return result;
}

// A call with both flags only marks the record. The next call without flags feeds it to the
// counters and drops the mark, so further calls for the same record do nothing.
void TotalsList::OnRecord(int eventType, int flags) {
  if (flags & kTotalsMarkPending) pending_ = 1;
  if (flags & kTotalsOnlyMark) return;
  if (eventType != kEventNextRecord || !pending_) return;
  for (auto& counter : counters_) counter->TakeRecord();
  pending_ = 0;
}

void TotalsList::ResetLevel(int eventId) {
  for (auto& counter : counters_) counter->Reset(eventId);
}

// The event table asks this once per entry, so that Fire calls ResetLevel only for events that
// clear a counter.
int TotalsList::Find(int eventId) const {
  for (const auto& counter : counters_)
    if (counter->ClearEvent() == eventId) return 1;
  return 0;
}

// Also drops a waiting mark, so that a stopped run does not pass its last record on to the next.
void TotalsList::Clear() {
  counters_.clear();
  pending_ = 0;
}
