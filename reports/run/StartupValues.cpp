/*
 * Converts a stored start-up design to a form design with view links and back, and works out the
 * values the dialog starts from and returns. The version picks the reading route: newer bytes go
 * through a header, a body and an optional link section, older ones through fixed-size control
 * descriptors. Both routes build their result in locals and move it out only on success.
 * WriteStartupDesign produces the newer layout alone, and its link section must keep the order in
 * which ReadLinks takes the fields.
 */
#include "reports/run/StartupValues.h"

#include <cstring>
#include <memory>

#include "base/Coding.h"
#include "base/MemoryStream.h"
#include "db/fields/FieldList.h"
#include "db/views/ViewLink.h"
#include "designs/DesignHeader.h"
#include "designs/DesignInput.h"
#include "designs/DesignStatus.h"
#include "designs/FormDesign.h"
#include "designs/StoredDesign.h"
#include "reports/output/PrintOffsets.h"
#include "reports/model/Report.h"
#include "reports/output/ReportOutput.h"
#include "services/messages/MsgMgr.h"

namespace {

// The stored design's view links follow the form body.
constexpr int kLinksVersion = 200;
// Designs from this version on are form designs.
constexpr int kFirstFormDesignVersion = 120;
constexpr size_t kOldHeaderSize = 44;
// Ids in a stored link: 8 characters and the terminator.
constexpr size_t kLinkIdSize = 9;
// Old designs place their controls this many units further in.
constexpr int kOldDesignShift = 10;

}  // namespace

// Design mode outranks the printer, so a design run never carries the printer bit. A label report
// going to the printer gives 8 + 2 + 4 = 14 and envelopes give 8 + 4 = 12, unless editorCreated is
// set, which drops the label and layout bits.
int StartupFlags(const Report& report, int outputKind, bool designMode) {
  int flags = 0;
  if (designMode)
    flags |= kStartupDesignMode;
  else if (outputKind == kOutputPrinter)
    flags |= kStartupToPrinter;
  if (!report.editorCreated) {
    if (report.settings.Kind() == kReportLabels) flags |= kStartupLabelReport | kStartupLayoutOffered;
    if (report.settings.Kind() == kReportEnvelopes) flags |= kStartupLayoutOffered;
  }
  return flags;
}

std::string StartupCaption(const Report& report, const ReportOutput* output, bool designMode) {
  std::string caption;
  if (!designMode && output) {
    if (output->GetKind() == kOutputPrinter)
      caption = "Print: ";
    else if (output->GetKind() == kOutputWindow)
      caption = "Display: ";
    else
      caption = "Report: ";
  }
  return caption + report.settings.Name();
}

// The list borrows the run fields and does not own them. A view field without a run field of its
// name is skipped, so positions here need not match those in the view.
std::vector<Field*> PromptFields(Report& report) {
  std::vector<Field*> fields;
  const ReportDataView& view = report.GetDataView();
  for (int i = 0; i < view.GetFieldCount(); ++i) {
    const ViewField* field = view.GetViewField(i);
    if (field->kind != kViewFieldValue && field->kind != kViewFieldComputed) continue;
    if (Field* run = report.RunFields().FindByName(field->name)) fields.push_back(run);
  }
  return fields;
}

namespace {

// The form design of an old control list, or false when the bytes do not
// hold the count of descriptors they announce.
bool ConvertOldDesign(const std::vector<uint8_t>& bytes, FormDesign* form) {
  if (bytes.size() < kOldHeaderSize + 2) return false;
  const int count = DecodeSigned16(bytes.data() + kOldHeaderSize);
  const size_t start = kOldHeaderSize + 2;
  // A negative count has to be refused before the cast to size_t would make it huge. Two
  // descriptors of 111 bytes need 46 + 222 = 268 bytes in all; extra bytes are ignored.
  if (count < 0 || bytes.size() - start < static_cast<size_t>(count) * ControlDesc::kSize) return false;
  std::string fieldList;
  for (int i = 0; i < count; ++i) {
    ControlDesign control;
    ControlDesc& desc = control.desc;
    desc.Decode(bytes.data() + start + static_cast<size_t>(i) * ControlDesc::kSize);
    // No style follows an old descriptor: none is claimed for it.
    desc.flags &= ~(kControlOwnStyle | 0xFFFF0000u);
    desc.left = static_cast<int16_t>(desc.left + kOldDesignShift);
    desc.top = static_cast<int16_t>(desc.top + kOldDesignShift);
    // A zero right or bottom stays zero, while any other value moves with the corner: left 0
    // becomes 10 and right 50 becomes 60.
    if (desc.right) desc.right = static_cast<int16_t>(desc.right + kOldDesignShift);
    if (desc.bottom) desc.bottom = static_cast<int16_t>(desc.bottom + kOldDesignShift);
    // Buttons and controls without a field name stay in the form but add nothing to the field
    // list.
    if (!desc.fieldName.empty() && desc.type != kControlButton) {
      if (!fieldList.empty()) fieldList += ',';
      fieldList += desc.fieldName;
    }
    form->controls.push_back(std::move(control));
  }
  form->def.objectType = 1;
  form->def.viewSpec.SetTableId(kStartupTable);
  form->def.viewSpec.SetFieldList(fieldList.c_str());
  return true;
}

// The link section after the form body:
//   i16 version (200), i16 count, then per link:
//   9  link id            9  table id (holds the foreign key)
//   i16 n, n bytes        the link's name with its terminator
//   i16                   referential integrity rule
//   9  associated table   1  segment count k (at most 8)
//   k x 9                 the foreign-key field ids
//   k x (i16 n, n bytes)  the view fields that give the segments' values
class LinkReader {
 public:
  // The bytes are borrowed and must outlive the reader. at_ never passes size_, so size_ - at_
  // cannot wrap. A failed Counted may already have consumed its count, so the caller has to give
  // up at the first false.
  LinkReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Word(int* out) {
    if (size_ - at_ < 2) return false;
    *out = DecodeFixed16(data_ + at_);
    at_ += 2;
    return true;
  }
  bool Byte(int* out) {
    if (at_ >= size_) return false;
    *out = data_[at_++];
    return true;
  }
  // A fixed field of `width` bytes, read up to its terminator.
  bool Fixed(size_t width, std::string* out) {
    // The terminator must lie within the width, so a 9-byte field holds at most 8 characters. The
    // position moves by the full width however short the text is.
    if (size_ - at_ < width) return false;
    const uint8_t* start = data_ + at_;
    size_t length = 0;
    while (length < width && start[length]) ++length;
    if (length == width) return false;
    out->assign(reinterpret_cast<const char*>(start), length);
    at_ += width;
    return true;
  }
  // A counted text whose count includes its terminator.
  bool Counted(std::string* out) {
    // "SALE" is stored as the count 5 and five bytes. A count of 0 is refused, as there would be
    // no room for the terminator; an earlier zero shortens the text, but the whole count is still
    // skipped.
    int count = 0;
    if (!Word(&count) || count < 1 || size_ - at_ < static_cast<size_t>(count)) return false;
    if (data_[at_ + static_cast<size_t>(count) - 1] != 0) return false;
    out->assign(reinterpret_cast<const char*>(data_ + at_),
                strnlen(reinterpret_cast<const char*>(data_ + at_), static_cast<size_t>(count) - 1));
    at_ += static_cast<size_t>(count);
    return true;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// Links gather in a local list, so a section that breaks off midway leaves the caller's list as it
// was.
bool ReadLinks(const uint8_t* data, size_t size, std::vector<ViewLink>* links) {
  LinkReader in(data, size);
  int version = 0;
  int count = 0;
  if (!in.Word(&version) || !in.Word(&count) || count < 0) return false;
  std::vector<ViewLink> read;
  for (int i = 0; i < count; ++i) {
    std::string id, table, name, associated;
    int integrity = 0;
    int segments = 0;
    // The order of these calls is the stored layout. The segment count is checked before the loops
    // below use it to index the link's arrays.
    if (!in.Fixed(kLinkIdSize, &id) || !in.Fixed(kLinkIdSize, &table) || !in.Counted(&name) ||
        !in.Word(&integrity) || !in.Fixed(kLinkIdSize, &associated) || !in.Byte(&segments) ||
        segments > kMaxSegments)
      return false;
    ViewLink link;
    link.def.SetId(id.c_str());
    link.def.SetTableId(table.c_str());
    link.def.SetName(name.substr(0, 32).c_str());
    link.def.SetIntegrity(integrity);
    link.def.SetAssociatedTable(associated.c_str());
    link.def.SetKeyCount(segments);
    // All key fields are stored before the first value, so the two loops cannot be merged.
    for (int k = 0; k < segments; ++k) {
      std::string field;
      if (!in.Fixed(kLinkIdSize, &field)) return false;
      link.def.SetKeyField(k, field.c_str());
    }
    for (int k = 0; k < segments; ++k) {
      std::string value;
      if (!in.Counted(&value)) return false;
      link.fields[k] = value.c_str();
    }
    read.push_back(link);
  }
  *links = std::move(read);
  return true;
}

void PutWord(std::vector<uint8_t>& out, int value) {
  uint8_t word[2];
  EncodeFixed16(word, static_cast<uint16_t>(value));
  out.insert(out.end(), word, word + 2);
}

// The array starts zeroed and at most 8 characters are copied, so a terminator is always there for
// Fixed to find. "ORDERS" becomes six characters and three zeros.
void PutFixed(std::vector<uint8_t>& out, const std::string& text) {
  uint8_t field[kLinkIdSize] = {};
  text.copy(reinterpret_cast<char*>(field), kLinkIdSize - 1);
  out.insert(out.end(), field, field + kLinkIdSize);
}

// The count includes the terminator, as Counted expects; an empty text is written as count 1 and a
// single zero.
void PutCounted(std::vector<uint8_t>& out, const std::string& text) {
  PutWord(out, static_cast<int>(text.size() + 1));
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
}

}  // namespace

// The extern declaration in the header gives this const array external linkage; without it the
// name would be local to this source.
const char kStartupTable[] = "BUFFERTL";

int ReadStartupDesign(const std::vector<uint8_t>& bytes, int version, MsgMgr* msg, FormDesign* form,
                      std::vector<ViewLink>* links) {
  // Links are emptied first, so after a damaged design they are empty even though the form is
  // untouched.
  if (links) links->clear();
  if (bytes.empty()) {
    *form = FormDesign();
    return kDesignOk;
  }
  if (version >= kFirstFormDesignVersion) {
    // The design travels inside its report: whichever database its header
    // names, it is the report's own.
    DesignHeader header;
    // The header is decoded from the bytes and not from the stream, which must still stand at its
    // start for ReadTemplateHeader.
    if (bytes.size() >= static_cast<size_t>(DesignHeader::kSize)) header.Decode(bytes.data());
    MemoryStream stream(bytes.data(), bytes.size());
    int headerVersion = 0;
    const int kind = ReadTemplateHeader(stream, &headerVersion, header.databaseId.c_str(), msg);
    if (kind == kDesignDamaged) return kDesignDamaged;
    FormDesign read;
    DesignInput in(stream, headerVersion);
    std::vector<ViewLink> readLinks;
    // An end of 0 stands for a wrong kind or an unreadable body. Otherwise it is where the links
    // begin: a 600-byte design whose body ends at 540 leaves 60 bytes for ReadLinks.
    const size_t end = kind == kDesignForm && read.ReadBody(in) == kDesignOk ? stream.Tell() : 0;
    // The links follow the body; a design that ends with its body has none.
    if (end == 0 || (end < bytes.size() && !ReadLinks(bytes.data() + end, bytes.size() - end, &readLinks))) {
      if (msg) msg->Notify(DesignMessageId(kDesignDamaged));
      return kDesignDamaged;
    }
    *form = std::move(read);
    if (links) *links = std::move(readLinks);
    return kDesignOk;
  }
  FormDesign converted;
  if (!ConvertOldDesign(bytes, &converted)) {
    if (msg) msg->Notify(DesignMessageId(kDesignDamaged));
    return kDesignDamaged;
  }
  *form = std::move(converted);
  return kDesignOk;
}

// No message manager is passed on, so damage shows only in the answer. Empty bytes succeed with no
// controls.
bool ReadStartupControls(const std::vector<uint8_t>& bytes, int version, std::vector<ControlDesc>* controls) {
  controls->clear();
  FormDesign form;
  if (ReadStartupDesign(bytes, version, nullptr, &form) != kDesignOk) return false;
  for (const ControlDesign& control : form.controls) controls->push_back(control.desc);
  return true;
}

std::vector<uint8_t> WriteStartupDesign(const FormDesign& form, const char* databaseId,
                                        const std::vector<ViewLink>& links) {
  std::vector<uint8_t> bytes;
  if (EncodeDesign(form, databaseId, nullptr, bytes) != kDesignOk) return {};
  // The link section is written even without links, as a version and a count of 0, which ReadLinks
  // accepts.
  PutWord(bytes, kLinksVersion);
  PutWord(bytes, static_cast<int>(links.size()));
  for (const ViewLink& link : links) {
    PutFixed(bytes, link.def.Id());
    PutFixed(bytes, link.def.TableId());
    PutCounted(bytes, link.def.Name());
    PutWord(bytes, link.def.Integrity());
    PutFixed(bytes, link.def.AssociatedTable());
    const int segments = link.SegmentCount();
    bytes.push_back(static_cast<uint8_t>(segments));
    for (int k = 0; k < segments; ++k) PutFixed(bytes, link.def.KeyField(k));
    for (int k = 0; k < segments; ++k) PutCounted(bytes, link.fields[k].CStr());
  }
  // The limit covers the links too, so a form that fits alone can still be refused with them.
  if (bytes.size() > static_cast<size_t>(kMaxStartupDesign)) return {};
  return bytes;
}

void ApplyStartupChoices(Report& report, PrinterSpec* spec, const StartupChoices& choices) {
  if (spec) {
    spec->orientation = choices.orientation;
    spec->bin = choices.bin;
  }
  SetApplyPrintAdjustments(report.settings, choices.applyAdjustments != 0);
}

// Any orientation but landscape reads as portrait, and so does a missing spec, which also gives
// bin 0.
StartupChoices CurrentStartupChoices(const Report& report, const PrinterSpec* spec) {
  StartupChoices choices;
  choices.orientation = spec && spec->orientation == kLandscape ? kLandscape : kPortrait;
  choices.bin = spec ? spec->bin : 0;
  choices.applyAdjustments = (report.settings.Flags() & kReportFlagPrintAdjust) ? 1 : 0;
  return choices;
}
