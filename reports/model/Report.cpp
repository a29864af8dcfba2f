/*
 * Builds a report and manages its regions and elements, which it owns in two ordered lists. A new
 * report gets its settings, default regions and style at construction, while one about to be
 * loaded starts without regions or elements, and the body reader fills it through the same insert
 * calls. Ids come from a counter in the settings, separate from list positions, which shift when
 * items are inserted or removed. Names from old streams are translated here as well.
 */
#include "reports/model/Report.h"

#include "db/fields/FieldList.h"
#include "reports/run/ReportEvents.h"
#include "reports/run/ReportTotals.h"
#include "reports/run/ReportView.h"

#include "db/fields/FixedText.h"

namespace {

bool SameName(const std::string& a, const std::string& b) {
  // The sizes are compared first because the comparison covers only a.size() characters; otherwise
  // "Body" would match "Body2".
  return a.size() == b.size() && CompareNoCase(a.c_str(), b.c_str(), a.size()) == 0;
}

}  // namespace

Report::Report(int kind, Database* database)
    : database_(database), dataView_(std::make_unique<ReportDataView>(database)) {
  MakeRunObjects();
  // The kind must be set before the style checks below, which read it back from the settings.
  settings.SetDefaults(kind);
  CreateDefaultRegions(kDefaultPageHeader | kDefaultBody | kDefaultPageFooter);
  if (settings.Kind() == kReportEnvelopes) SetEnvelopeStyle(nullptr);
  if (settings.Kind() == kReportLabels) SetLabelStyle(nullptr);
}

Report::Report(Database* database, int version)
    : modified(0),
      isNew(0),
      database_(database),
      dataView_(std::make_unique<ReportDataView>(database)),
      streamVersion_(version) {
  MakeRunObjects();
  settings.SetDefaults(kReportStandard);
}

// Defined here because the header only forward-declares types held by unique_ptr, and deleting
// them needs their full definitions.
Report::~Report() = default;

RegionPlacement* Report::GetRegion(int id) const {
  for (const auto& region : regions_)
    if (region->def.Id() == id) return region.get();
  return nullptr;
}

ReportElement* Report::GetElement(int id) const {
  for (const auto& element : elements_)
    if (element->def.Id() == id) return element.get();
  return nullptr;
}

RegionPlacement* Report::FindRegion(const std::string& name) const {
  for (const auto& region : regions_)
    if (SameName(region->def.Name(), name)) return region.get();
  return nullptr;
}

ReportElement* Report::FindElement(const std::string& name) const {
  for (const auto& element : elements_)
    if (SameName(element->def.Name(), name)) return element.get();
  return nullptr;
}

int Report::NewId() {
  const int id = settings.NextId();
  // With the counter at 25 this call answers 25 and leaves 26.
  settings.SetNextId(id + 1);
  return id;
}

void Report::DropStartupDialog() {
  if (!settings.HasStartupDialog()) startupDesign_.clear();
}

int Report::AddRegion(std::unique_ptr<RegionPlacement> region) {
  // A refused region is destroyed, since the call has already taken ownership.
  if (!region || GetRegionCount() >= kMaxReportRegions) return -1;
  regions_.push_back(std::move(region));
  return GetRegionCount() - 1;
}

int Report::InsertRegion(std::unique_ptr<RegionPlacement> region, int position) {
  if (!region || GetRegionCount() >= kMaxReportRegions) return -1;
  if (position < 0 || position > GetRegionCount()) position = GetRegionCount();
  regions_.insert(regions_.begin() + position, std::move(region));
  return position;
}

std::unique_ptr<ReportElement> Report::RemoveElementAt(int index) {
  if (index < 0 || index >= GetElementCount()) return nullptr;
  std::unique_ptr<ReportElement> element = std::move(elements_[index]);
  elements_.erase(elements_.begin() + index);
  return element;
}

std::unique_ptr<RegionPlacement> Report::RemoveRegionAt(int index) {
  if (index < 0 || index >= GetRegionCount()) return nullptr;
  std::unique_ptr<RegionPlacement> region = std::move(regions_[index]);
  regions_.erase(regions_.begin() + index);
  return region;
}

int Report::InsertElement(std::unique_ptr<ReportElement> element, int position) {
  if (!element || GetElementCount() >= kMaxReportElements) return -1;
  // With three elements, -1 and 7 both become 3; the body reader passes -1 to keep stream order.
  if (position < 0 || position > GetElementCount()) position = GetElementCount();
  elements_.insert(elements_.begin() + position, std::move(element));
  return position;
}

RegionPlacement* Report::RegionAt(int index) const {
  return index >= 0 && index < GetRegionCount() ? regions_[index].get() : nullptr;
}

ReportElement* Report::ElementAt(int index) const {
  return index >= 0 && index < GetElementCount() ? elements_[index].get() : nullptr;
}

std::string Report::MapSystemFieldName(const std::string& name) const {
  if (name.empty()) return name;
  if (name[0] == '@') {
    for (int i = 0; i < dataView_->GetFieldCount(); ++i) {
      const ViewField* field = dataView_->GetViewField(i);
      // An exact match on the stored expression, so the reader maps element references before it
      // clears the expressions of database fields.
      if (name == field->expression.CStr()) return field->name.CStr();
    }
    return name;
  }
  if (name == "PAGE") return ".Page";
  if (name == "DATE") return ".Date";
  if (name == "TIME") return ".Time";
  return name;
}
