/*
 * Keeps a report element as designed, which is a text with field tokens, the references they
 * index, tab stops and a filter, and stores these in one fixed record order. For a run, BindFields
 * and BindFilter tie the element to the run's field list; ExpandLine and PassesFilter then work
 * through those ties until the Unbind methods drop them. Reading collects the whole record in
 * locals first and changes the element at the end, so a failed read leaves it as it was.
 */
#include "reports/model/ReportElement.h"

#include <algorithm>
#include <cctype>

#include "db/fields/Field.h"
#include "db/fields/FieldList.h"
#include "db/filters/Filter.h"
#include "base/Coding.h"
#include "base/PStream.h"
#include "reports/model/Report.h"

namespace {

constexpr int kTextSize = 80;
constexpr int kTextGrowth = 20;

// Moves the start past leading blanks, then the end back over trailing ones; a text of blanks
// alone gives an empty string. The casts matter because isspace is undefined for negative char
// values.
std::string Trimmed(const char* text) {
  const char* begin = text;
  while (*begin && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
  const char* end = begin + std::char_traits<char>::length(begin);
  while (end > begin && std::isspace(static_cast<unsigned char>(end[-1]))) --end;
  return std::string(begin, end);
}

// The value of a bound field as text, or the unbound text. A date shows in
// the element's format: the run field is shared by every element that
// names it, so the format is given at each expansion.
std::string FieldText(const FieldRef* ref, int dateFormat) {
  if (!ref || !ref->field) return kUnboundFieldText;
  ref->field->SetDateFormat(dateFormat);
  // A date's longest format is longer than the size its field declares.
  constexpr size_t kDateText = 64;
  std::vector<char> buffer(std::max(static_cast<size_t>(ref->field->GetTextLength()), kDateText) + 1);
  // A value that cannot be converted shows as nothing, unlike an unbound field, which shows
  // kUnboundFieldText.
  if (ref->field->GetText(buffer.data(), static_cast<int>(buffer.size())) != 0) return std::string();
  return Trimmed(buffer.data());
}

}  // namespace

bool WriteTabStops(PStream& stream, const std::vector<TabStop>& tabs) {
  // The limit is that of a signed word, because ReadTabStops reads the count as one: 32768 would
  // come back as -32768 and be refused.
  if (tabs.size() > 0x7FFF || !stream.WriteWord(static_cast<uint16_t>(tabs.size()))) return false;
  for (const TabStop& tab : tabs)
    if (!stream.WriteWord(static_cast<uint16_t>(tab.position)) ||
        !stream.WriteWord(static_cast<uint16_t>(tab.kind)))
      return false;
  return true;
}

int ReadTabStops(PStream& stream, std::vector<TabStop>& tabs) {
  int16_t count;
  if (!stream.ReadWord(count)) return stream.Status();
  if (count < 0) return kStreamBadData;
  std::vector<TabStop> read;
  for (int i = 0; i < count; ++i) {
    int16_t position;
    int16_t kind;
    if (!stream.ReadWord(position) || !stream.ReadWord(kind)) return stream.Status();
    read.push_back({position, kind});
  }
  tabs = std::move(read);
  return kStreamOk;
}

ReportElement::ReportElement(Report* report, const ElementDef& definition)
    : report_(report), text_(std::make_unique<TokenBuffer>(kTextSize, kTextGrowth)) {
  // During construction this reaches ReportElement's own SetDefinition and AttachRegion, not the
  // override of a derived class.
  SetDefinition(definition);
}

ReportElement::~ReportElement() = default;

void ReportElement::SetDefinition(const ElementDef& definition) {
  def = definition;
  AttachRegion();
}

void ReportElement::AttachRegion() {
  placement_ = report_->GetRegion(def.RegionId());
  // sharedTabs_ remembers how the element stood at the last attach, so the copy of the common
  // stops is made just once, on the change from shared to own. An element that already had its own
  // stops takes neither branch and keeps them.
  if (def.CommonTabs()) {
    ownTabs_.clear();
    sharedTabs_ = true;
  } else if (sharedTabs_) {
    ownTabs_ = report_->CommonTabs();
    sharedTabs_ = false;
  }
}

const std::vector<TabStop>& ReportElement::GetTabStops() const {
  return def.CommonTabs() ? report_->CommonTabs() : ownTabs_;
}

void ReportElement::SetFilter(const FilterDef& filter) {
  if (filter.RuleCount() > 0)
    filter_ = std::make_unique<FilterDef>(filter);
  else
    filter_.reset();
}

void ReportElement::BindFilter(FieldList* runFields) {
  // The old binding goes first. If the rules cannot be added, the element is left without a run
  // filter, and PassesFilter then answers 1.
  runFilter_.reset();
  if (!filter_ || !runFields) return;
  auto filter = std::make_unique<Filter>(runFields);
  if (filter->AddRules(filter_.get(), runFields) >= 0) runFilter_ = std::move(filter);
}

void ReportElement::UnbindFilter() { runFilter_.reset(); }

int ReportElement::PassesFilter() { return !runFilter_ || runFilter_->Matches() ? 1 : 0; }

int ReportElement::GetFilterDef(FilterDef& out) const {
  if (!filter_) return 0;
  out = *filter_;
  return 1;
}

bool ReportElement::SetText(const char* bytes, size_t length) {
  // What no element record could hold is never taken.
  if (length > static_cast<size_t>(kMaxStoredElementText)) return false;
  // Leaves room for a NUL: 10 bytes get the usual 80, 200 bytes get 201. The new buffer is filled
  // before it replaces text_, so a failure keeps the old text.
  const int size = std::max(kTextSize, static_cast<int>(length) + 1);
  auto text = std::make_unique<TokenBuffer>(size, kTextGrowth);
  if (!text->IsValid()) return false;
  if (length > 0 && !text->Insert(bytes, static_cast<unsigned short>(length))) return false;
  text->SetPos(0);
  text_ = std::move(text);
  return true;
}

std::string ReportElement::GetText() const { return std::string(text_->PData(), text_->GetTail()); }

const FieldRef* ReportElement::RefForToken(unsigned char id) const {
  // Ids count up from kFirstFieldId: with ids 32 + n, id 34 is reference 2, and gives null if
  // there are fewer than three references.
  if (id < kFirstFieldId) return nullptr;
  const size_t index = id - kFirstFieldId;
  return index < fieldRefs_.size() ? &fieldRefs_[index] : nullptr;
}

std::string ReportElement::ExpandLine(int line) const {
  std::string out;
  if (line < 0 || line >= text_->NumLines()) return out;
  const char* data = text_->PData();
  const int end = text_->LineTail(line);
  for (int i = text_->LineHead(line); i < end;) {
    // Plain characters are copied one by one. At a token the third byte picks the reference, and
    // the scan then moves past the end mark: "Total " followed by 1, 32, 34, 2 gives "Total " and
    // the value of reference 2.
    if (data[i] != kTokenStart) {
      out += data[i++];
      continue;
    }
    // A token cut short by the end of the line ends there.
    if (i + 2 < end && static_cast<unsigned char>(data[i + 1]) == kTokenField)
      out += FieldText(RefForToken(static_cast<unsigned char>(data[i + 2])), def.ShownDateFormat());
    while (i < end && data[i] != kTokenEnd) ++i;
    if (i < end) ++i;
  }
  return out;
}

bool ReportElement::Write(PStream& stream) {
  // The version is stamped before writing because ReadAfterDefinition looks for the filter byte
  // only in a record of this version.
  def.SetVersion(kElementVersion);
  if (text_->GetTail() > kMaxStoredElementText || fieldRefs_.size() > kMaxFieldRefs) return false;
  // Counts the closing NUL, so "AB" is stored with length 3; the reader takes the one off again.
  const int textLength = text_->GetTail() + 1;
  bool ok = stream.WriteBytes(def.bytes, ElementDef::kSize) &&
            stream.WriteWord(static_cast<uint16_t>(textLength)) &&
            stream.WriteBytes(text_->PData(), static_cast<size_t>(textLength)) &&
            stream.WriteWord(static_cast<uint16_t>(fieldRefs_.size()));
  for (const FieldRef& ref : fieldRefs_) {
    uint8_t bytes[kFieldRefSize];
    ref.Encode(bytes);
    ok = ok && stream.WriteBytes(bytes, sizeof bytes);
  }
  // Both sides decide by the definition's common-tabs flag whether a list follows, so the flag and
  // the written list must agree.
  if (!def.CommonTabs()) ok = ok && WriteTabStops(stream, ownTabs_);
  ok = ok && stream.WriteByte(filter_ ? 1 : 0);
  if (filter_) ok = ok && filter_->Write(stream);
  return ok;
}

int ReportElement::Read(PStream& stream, bool* downgraded) {
  uint8_t bytes[ElementDef::kSize];
  if (!stream.ReadBytes(bytes, sizeof bytes)) return stream.Status();
  return ReadAfterDefinition(bytes, stream, downgraded);
}

int ReportElement::ReadNew(Report* report, PStream& stream, bool* downgraded,
                           std::unique_ptr<ReportElement>* out) {
  uint8_t bytes[ElementDef::kSize];
  if (!stream.ReadBytes(bytes, sizeof bytes)) return stream.Status();
  ElementDef def;
  def.Decode(bytes);
  // The definition has to be decoded before the element exists, to pick its class. The stream is
  // past those bytes by then, so they are handed on for the rest of the read.
  std::unique_ptr<ReportElement> element = MakeReportElement(report, def);
  const int status = element->ReadAfterDefinition(bytes, stream, downgraded);
  if (status == kStreamOk) *out = std::move(element);
  return status;
}

void ReportElement::BindFields(FieldList& runFields) {
  for (FieldRef& ref : fieldRefs_) ref.field = runFields.FindByName(string(ref.name.c_str()));
}

void ReportElement::UnbindFields() {
  // With a null field the token shows as kUnboundFieldText instead of following a pointer into a
  // finished run.
  for (FieldRef& ref : fieldRefs_) ref.field = nullptr;
}

int ReportElement::ReadAfterDefinition(const uint8_t* bytes, PStream& stream, bool* downgraded) {
  ElementDef read;
  read.Decode(bytes);
  if (read.Version() > kElementVersion) {
    read.SetVersion(100);
    if (downgraded) *downgraded = true;
  }
  int16_t textLength;
  if (!stream.ReadWord(textLength)) return stream.Status();
  if (textLength < 0) return kStreamBadData;
  std::vector<char> text(static_cast<size_t>(textLength));
  if (textLength > 0 && !stream.ReadBytes(text.data(), text.size())) return stream.Status();
  int16_t refCount;
  if (!stream.ReadWord(refCount)) return stream.Status();
  if (refCount < 0 || refCount > kMaxFieldRefs) return kStreamBadData;
  std::vector<FieldRef> refs(static_cast<size_t>(refCount));
  for (FieldRef& ref : refs) {
    uint8_t refBytes[kFieldRefSize];
    if (!stream.ReadBytes(refBytes, sizeof refBytes)) return stream.Status();
    ref.Decode(refBytes);
  }
  std::vector<TabStop> tabs;
  if (!read.CommonTabs()) {
    const int status = ReadTabStops(stream, tabs);
    if (status != kStreamOk) return status;
  }
  std::unique_ptr<FilterDef> filter;
  // A record of an older version ends with its tab stops and has no filter byte to read.
  if (read.Version() == kElementVersion) {
    uint8_t hasFilter;
    if (!stream.ReadByte(hasFilter)) return stream.Status();
    if (hasFilter) {
      filter = std::make_unique<FilterDef>();
      // If the stream itself is still good, it was the filter's content that could not be read.
      if (!filter->Read(stream)) return stream.Good() ? kStreamBadData : stream.Status();
    }
  }
  // The stored length counts the NUL; a text is at most what the buffer holds.
  if (!SetText(text.data(), textLength > 0 ? static_cast<size_t>(textLength) - 1 : 0)) return kStreamBadData;
  fieldRefs_ = std::move(refs);
  ownTabs_ = std::move(tabs);
  // Must be cleared before SetDefinition: if the element shared its tabs until now, AttachRegion
  // would otherwise overwrite the stops just read with a copy of the common ones.
  sharedTabs_ = false;
  // A filter without rules is dropped, as SetFilter does, so GetFilterDef answers 0 for it.
  filter_ = filter && filter->RuleCount() > 0 ? std::move(filter) : nullptr;
  SetDefinition(read);
  return kStreamOk;
}
