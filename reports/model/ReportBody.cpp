// The report body of the report stream, in this order:
//   settings                      170 bytes (ReportSettings)
//   view section                  47-byte ViewSpec block, field list, sort
//                                 list, filter rules and value blob, break
//                                 list (each text: i16 length with NUL, bytes)
//   common tab stops              i16 count, 4 bytes each
//   regions                       i16 count, 57 bytes each, in page order
//   elements                      i16 count, element records, in print order
//   report fields                 i16 count, 192 bytes each (below)
//   break events                  i16 count, 53-byte record and the break field
//   old start-up dialog           versions below 120 with a start-up dialog:
//                                 44-byte header, i16 count, 111 bytes each
//   style                         label or envelope reports (below 120, labels
//                                 carry the old 62-byte layout)
//   start-up dialog               120 and above with a start-up dialog: i16
//                                 size, that many bytes
//
// Report field record (192 bytes): kind (2), name (33), second text (65: the
// counted field of a counter, else the field's text), counter type (2), the
// event that clears or computes it (2), FieldDef (88). Before version 202 a
// database field carried its name at 35 and an old reference at 2.
//
// Break event record (53 bytes): id, type, value (2 each), 47 zero bytes.
#include <cstring>

#include "db/views/ViewSpec.h"
#include "base/Coding.h"
#include "base/PStream.h"
#include "reports/model/Report.h"

namespace {

constexpr int kFieldRecordSize = 192;
constexpr size_t kRecordNameWidth = 33;
constexpr size_t kSecondTextWidth = 65;
constexpr int kEventRecordSize = 53;
constexpr int kOldStartupHeader = 44;
constexpr int kControlDescSize = 111;
constexpr int kFirstStyledVersion = 120;

// What a stream status says about a body that ends early or holds nonsense.
int ReadFailure(const PStream& stream) { return stream.Good() ? kStreamBadData : stream.Status(); }

bool WriteText(PStream& stream, const string& text) {
  return stream.WriteString(text.IsEmpty() ? nullptr : text.CStr());
}

int ReadCount(PStream& stream, int limit, int* count) {
  int16_t n;
  if (!stream.ReadWord(n)) return stream.Status();
  if (n < 0 || n > limit) return kStreamBadData;
  *count = n;
  return kStreamOk;
}

}  // namespace

std::unique_ptr<Report> Report::ReadBody(PStream& stream, int version, Database* database,
                                         StyleLoader* styles, int* status) {
  std::unique_ptr<Report> report(new Report(database, version));
  const int result = report->Read(stream);
  if (status) *status = result;
  if (result != kStreamOk) return nullptr;
  report->RefreshStyle(styles);
  return report;
}

int Report::Read(PStream& stream) {
  uint8_t bytes[ReportSettings::kSize];
  if (!stream.ReadBytes(bytes, sizeof bytes)) return stream.Status();
  settings.Decode(bytes);
  if (settings.Orientation() == 0) settings.SetOrientation(1);
  if (!settings.HasStartupDialog())
    settings.SetStartupVersion(kCurrentReportVersion);
  else if (settings.StartupVersion() == 0)
    settings.SetStartupVersion(streamVersion_);

  int status = ReadView(stream);
  if (status == kStreamOk) status = ReadTabStops(stream, commonTabs_);
  if (status != kStreamOk) return status;

  int count = 0;
  status = ReadCount(stream, kMaxReportRegions, &count);
  for (int i = 0; status == kStreamOk && i < count; ++i) {
    uint8_t record[ReportRegion::kSize];
    if (!stream.ReadBytes(record, sizeof record)) return stream.Status();
    ReportRegion region;
    region.Decode(record);
    AddRegion(std::make_unique<RegionPlacement>(this, region));
  }
  if (status == kStreamOk) status = ReadCount(stream, kMaxReportElements, &count);
  for (int i = 0; status == kStreamOk && i < count; ++i) {
    std::unique_ptr<ReportElement> element;
    bool downgraded = false;
    status = ReportElement::ReadNew(this, stream, &downgraded, &element);
    if (downgraded) modified = 1;
    if (status == kStreamOk) InsertElement(std::move(element), -1);
  }
  if (status == kStreamOk) status = ReadFields(stream);
  if (status == kStreamOk) status = ReadEvents(stream);
  if (status != kStreamOk) return status;

  if (streamVersion_ < kCurrentReportVersion) {
    for (auto& element : elements_)
      for (FieldRef& ref : element->FieldRefs()) ref.name = MapSystemFieldName(ref.name);
    // A converted counter keeps the current name of its counted field: the
    // old "@" reference it was stored with means nothing once the database
    // fields lose their old references below.
    dataView_->ForEachField([](ViewField& field) { field.expression = field.sourceField; },
                            kViewFieldCounter);
    dataView_->ForEachField([](ViewField& field) { field.expression = string(); }, kViewFieldDatabase);
  }
  if (streamVersion_ < kFirstStyledVersion && settings.HasStartupDialog()) {
    status = ReadStartupDialog(stream);
    if (status != kStreamOk) return status;
  }
  status = ReadStyle(stream);
  if (status == kStreamOk && streamVersion_ >= kFirstStyledVersion && settings.HasStartupDialog())
    status = ReadStartupDialog(stream);
  return status;
}

int Report::ReadView(PStream& stream) {
  uint8_t block[ViewSpec::kBlockSize];
  if (!stream.ReadBytes(block, sizeof block)) return stream.Status();
  // The view id, the table id and the filter's id end inside their fields.
  block[kIdWidth - 1] = 0;
  block[2 * kIdWidth - 1] = 0;
  block[26 + kIdWidth - 1] = 0;
  ViewSpec spec;
  if (spec.Read(block, stream) < 0) return ReadFailure(stream);
  std::string breakList;
  if (!stream.ReadString(breakList)) return ReadFailure(stream);
  dataView_->SetFromSpec(spec);
  dataView_->SetBreakList(string(breakList.c_str()));
  return kStreamOk;
}

int Report::ReadFields(PStream& stream) {
  dataView_->RemoveFieldsOfKind(kViewFieldDatabase);
  int16_t count;
  if (!stream.ReadWord(count)) return stream.Status();
  if (count < 0) return kStreamBadData;
  for (int i = 0; i < count; ++i) {
    uint8_t record[kFieldRecordSize];
    if (!stream.ReadBytes(record, sizeof record)) return stream.Status();
    const int kind = DecodeSigned16(record);
    size_t nameAt = 2;
    size_t textAt = 35;
    if (streamVersion_ < kCurrentReportVersion && kind == kViewFieldDatabase) std::swap(nameAt, textAt);
    // Each text ends inside its field; the first 32 characters make a name.
    const std::string name = FixedText(record + nameAt, kRecordNameWidth - 1);
    const std::string text =
        FixedText(record + textAt, nameAt == 2 ? kSecondTextWidth - 1 : kRecordNameWidth - 1);
    if (dataView_->FindField(string(name.c_str())) >= 0) continue;
    FieldDef def;
    std::memcpy(def.bytes, record + 104, FieldDef::kSize);
    auto field = std::make_unique<ViewField>(string(name.c_str()), def, kind);
    field->expression = string(text.c_str());
    field->counterMode = DecodeSigned16(record + 100);
    field->event = DecodeSigned16(record + 102);
    dataView_->AddViewField(std::move(field));
  }
  dataView_->ForEachField(
      [this](ViewField& field) {
        field.sourceField = string(MapSystemFieldName(field.expression.CStr()).c_str());
      },
      kViewFieldCounter);
  return kStreamOk;
}

int Report::ReadEvents(PStream& stream) {
  int16_t count;
  if (!stream.ReadWord(count)) return stream.Status();
  if (count < 0) return kStreamBadData;
  for (int i = 0; i < count; ++i) {
    uint8_t record[kEventRecordSize];
    std::string breakField;
    if (!stream.ReadBytes(record, sizeof record) || !stream.ReadString(breakField))
      return ReadFailure(stream);
    const int id = DecodeSigned16(record);
    if (dataView_->FindEventById(id) >= 0) continue;
    dataView_->AddEvent(std::make_unique<ReportViewEvent>(
        id, DecodeSigned16(record + 2), DecodeSigned16(record + 4), string(breakField.c_str())));
  }
  return kStreamOk;
}

int Report::ReadStartupDialog(PStream& stream) {
  std::vector<uint8_t> design;
  if (streamVersion_ < kFirstStyledVersion) {
    // The old form: a header and a count of control descriptors, kept whole
    // for the start-up dialog to convert.
    constexpr int kMaxControls = (kMaxStartupDesign - kOldStartupHeader - 2) / kControlDescSize;
    design.resize(kOldStartupHeader + 2);
    if (!stream.ReadBytes(design.data(), design.size())) return stream.Status();
    const int count = DecodeSigned16(design.data() + kOldStartupHeader);
    if (count < 0 || count > kMaxControls) return kStreamBadData;
    design.resize(design.size() + static_cast<size_t>(count) * kControlDescSize);
    if (!stream.ReadBytes(design.data() + kOldStartupHeader + 2,
                          static_cast<size_t>(count) * kControlDescSize))
      return stream.Status();
  } else {
    int size = 0;
    const int status = ReadCount(stream, kMaxStartupDesign, &size);
    if (status != kStreamOk) return status;
    design.resize(static_cast<size_t>(size));
    if (!stream.ReadBytes(design.data(), design.size())) return stream.Status();
  }
  startupDesign_ = std::move(design);
  return kStreamOk;
}

int Report::ReadStyle(PStream& stream) {
  if (settings.Kind() == kReportLabels) {
    auto style = std::make_unique<LabelStyle>();
    if (streamVersion_ < kFirstStyledVersion) {
      uint8_t old[LabelStyle::kOldLayoutSize];
      if (!stream.ReadBytes(old, sizeof old)) return stream.Status();
      style->FromOldLayout(old);
      style->SetSheet(settings.PageWidth(), settings.PageHeight(), settings.LeftMargin(),
                      settings.TopMargin());
    } else {
      const int status = style->Read(stream);
      if (status != kStreamOk) return status;
    }
    labelStyle_ = std::move(style);
  } else if (settings.Kind() == kReportEnvelopes) {
    auto style = std::make_unique<EnvelopeStyle>();
    const int status = style->Read(stream);
    if (status != kStreamOk) return status;
    envelopeStyle_ = std::move(style);
  }
  return kStreamOk;
}

int Report::Write(PStream& stream) {
  const uint32_t start = stream.Tell();
  int barCode = 0;
  for (int i = 0; i < GetElementCount(); ++i)
    if (elements_[i]->def.ElementClass() == kElementBarCode) barCode = i + 1;
  settings.SetBarCodeElement(barCode);
  if (regions_.size() > kMaxReportRegions || elements_.size() > kMaxReportElements) return -1;

  bool ok = stream.WriteBytes(settings.bytes, ReportSettings::kSize) && WriteView(stream) &&
            WriteTabStops(stream, commonTabs_) && stream.WriteWord(static_cast<uint16_t>(regions_.size()));
  for (const auto& region : regions_) ok = ok && stream.WriteBytes(region->def.bytes, ReportRegion::kSize);
  ok = ok && stream.WriteWord(static_cast<uint16_t>(elements_.size()));
  for (const auto& element : elements_) ok = ok && element->Write(stream);
  ok = ok && WriteFields(stream) && WriteEvents(stream);
  if (settings.Kind() == kReportLabels && labelStyle_) ok = ok && labelStyle_->Write(stream, nullptr) > 0;
  if (settings.Kind() == kReportEnvelopes && envelopeStyle_)
    ok = ok && envelopeStyle_->Write(stream, nullptr) > 0;
  if (settings.HasStartupDialog())
    ok = ok && startupDesign_.size() <= kMaxStartupDesign &&
         stream.WriteWord(static_cast<uint16_t>(startupDesign_.size())) &&
         stream.WriteBytes(startupDesign_.data(), startupDesign_.size());
  return ok ? static_cast<int>(stream.Tell() - start) : -1;
}

bool Report::WriteView(PStream& stream) const {
  ViewSpec spec;
  dataView_->WriteSpec(spec);
  uint8_t block[ViewSpec::kBlockSize];
  spec.WriteBlock(block);
  return stream.WriteBytes(block, sizeof block) && spec.WriteParts(stream) >= 0 &&
         WriteText(stream, dataView_->GetBreakList());
}

bool Report::WriteFields(PStream& stream) const {
  std::vector<const ViewField*> fields;
  for (int i = 0; i < dataView_->GetFieldCount(); ++i)
    if (dataView_->GetViewField(i)->kind != kViewFieldBuiltIn) fields.push_back(dataView_->GetViewField(i));
  bool ok = fields.size() <= 0x7FFF && stream.WriteWord(static_cast<uint16_t>(fields.size()));
  for (const ViewField* field : fields) {
    uint8_t record[kFieldRecordSize] = {};
    EncodeFixed16(record, static_cast<uint16_t>(field->kind));
    PutFixedText(record + 2, kRecordNameWidth, field->name.CStr());
    // A counter stores the field it counts there; the reader takes it back
    // from that text.
    const string& text = field->kind == kViewFieldCounter ? field->sourceField : field->expression;
    PutFixedText(record + 35, kSecondTextWidth, text.CStr());
    EncodeFixed16(record + 100, static_cast<uint16_t>(field->counterMode));
    EncodeFixed16(record + 102, static_cast<uint16_t>(field->event));
    std::memcpy(record + 104, field->def.bytes, FieldDef::kSize);
    ok = ok && stream.WriteBytes(record, sizeof record);
  }
  return ok;
}

bool Report::WriteEvents(PStream& stream) const {
  std::vector<const ReportViewEvent*> events;
  for (int i = 0; i < dataView_->GetEventCount(); ++i) {
    const ReportViewEvent* event = dataView_->GetEvent(i);
    if (event->type == kEventBreakHeader || event->type == kEventBreakFooter) events.push_back(event);
  }
  bool ok = stream.WriteWord(static_cast<uint16_t>(events.size()));
  for (const ReportViewEvent* event : events) {
    uint8_t record[kEventRecordSize] = {};
    EncodeFixed16(record, static_cast<uint16_t>(event->id));
    EncodeFixed16(record + 2, static_cast<uint16_t>(event->type));
    EncodeFixed16(record + 4, static_cast<uint16_t>(event->value));
    ok = ok && stream.WriteBytes(record, sizeof record) && WriteText(stream, event->breakField);
  }
  return ok;
}
