// The counters of a running report: sums, counts, averages, maxima and
// minima over a field. Each is cleared by one event, so a counter cleared by
// a Break Header yields a group total, by Page Header a page total and by
// Report Header a grand total. The report marks a record pending before
// Next Record fires; the counters take it once, just before the first
// Next Record element prints.
#pragma once

#include <memory>
#include <vector>

#include "db/fields/Field.h"

struct ViewField;

// Counter types as view fields store them.
constexpr int kTotalSum = 0;
constexpr int kTotalCountValues = 10;
constexpr int kTotalCountAll = 11;
constexpr int kTotalAverageValues = 20;
constexpr int kTotalAverageAll = 21;
constexpr int kTotalMaximum = 30;
constexpr int kTotalMinimum = 40;

// TotalsList::OnRecord flags.
constexpr int kTotalsMarkPending = 1;
constexpr int kTotalsOnlyMark = 2;

class TotalAccumulator {
 public:
  explicit TotalAccumulator(int type) : type_(type) {}
  virtual ~TotalAccumulator() = default;
  TotalAccumulator(const TotalAccumulator&) = delete;
  TotalAccumulator& operator=(const TotalAccumulator&) = delete;

  virtual void TakeRecord() = 0;
  // Starts over when `eventId` is -1 or the clearing event.
  void Reset(int eventId);
  // Builds the result field from the view field's definition and takes its
  // clearing event; answers the result (owned by the caller), or null.
  std::unique_ptr<Field> Bind(const ViewField& viewField, Field* counted);

  int Type() const { return type_; }
  int ClearEvent() const { return clearEvent_; }

 protected:
  virtual void Clear() = 0;
  // The counted value as a number; false for a null or one that does not
  // read as a number.
  bool CountedValue(double& value) const;

  int type_;
  Field* counted_ = nullptr;
  Field* result_ = nullptr;
  int clearEvent_ = -1;
};

class TotalsList {
 public:
  TotalsList() = default;
  TotalsList(const TotalsList&) = delete;
  TotalsList& operator=(const TotalsList&) = delete;

  // For a counter field with a counted field and a known type: the counter,
  // bound and added; answers its result field (owned by the caller).
  std::unique_ptr<Field> CreateAccumulator(const ViewField& viewField, Field* counted);
  void OnRecord(int eventType, int flags);
  void ResetLevel(int eventId);
  int Find(int eventId) const;
  void Clear();
  int Count() const { return static_cast<int>(counters_.size()); }
  int Pending() const { return pending_; }

 private:
  std::vector<std::unique_ptr<TotalAccumulator>> counters_;
  int pending_ = 0;
};
