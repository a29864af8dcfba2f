#include "reports/run/StartupValues.h"

#include <memory>

#include "base/Coding.h"
#include "base/MemoryStream.h"
#include "db/fields/FieldList.h"
#include "designs/DesignHeader.h"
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
// Old designs place their controls this many units further in.
constexpr int kOldDesignShift = 10;

}  // namespace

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
    if (desc.right) desc.right = static_cast<int16_t>(desc.right + kOldDesignShift);
    if (desc.bottom) desc.bottom = static_cast<int16_t>(desc.bottom + kOldDesignShift);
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

}  // namespace

const char kStartupTable[] = "BUFFERTL";

int ReadStartupDesign(const std::vector<uint8_t>& bytes, int version, MsgMgr* msg, FormDesign* form) {
  if (bytes.empty()) {
    *form = FormDesign();
    return kDesignOk;
  }
  if (version >= kFirstFormDesignVersion) {
    // The design travels inside its report: whichever database its header
    // names, it is the report's own.
    DesignHeader header;
    if (bytes.size() >= static_cast<size_t>(DesignHeader::kSize)) header.Decode(bytes.data());
    std::unique_ptr<DesignBody> body;
    const int kind = DecodeDesign(bytes.data(), bytes.size(), header.databaseId.c_str(), msg, body, nullptr);
    if (kind == kDesignDamaged) return kDesignDamaged;
    if (kind != kDesignForm) {
      if (msg) msg->Notify(DesignMessageId(kDesignDamaged));
      return kDesignDamaged;
    }
    *form = std::move(static_cast<FormDesign&>(*body));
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

bool ReadStartupControls(const std::vector<uint8_t>& bytes, int version, std::vector<ControlDesc>* controls) {
  controls->clear();
  FormDesign form;
  if (ReadStartupDesign(bytes, version, nullptr, &form) != kDesignOk) return false;
  for (const ControlDesign& control : form.controls) controls->push_back(control.desc);
  return true;
}

std::vector<uint8_t> WriteStartupDesign(const FormDesign& form, const char* databaseId) {
  std::vector<uint8_t> bytes;
  if (EncodeDesign(form, databaseId, nullptr, bytes) != kDesignOk) return {};
  uint8_t links[4];
  EncodeFixed16(links, kLinksVersion);
  EncodeFixed16(links + 2, 0);
  bytes.insert(bytes.end(), links, links + sizeof links);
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

StartupChoices CurrentStartupChoices(const Report& report, const PrinterSpec* spec) {
  StartupChoices choices;
  choices.orientation = spec && spec->orientation == kLandscape ? kLandscape : kPortrait;
  choices.bin = spec ? spec->bin : 0;
  choices.applyAdjustments = (report.settings.Flags() & kReportFlagPrintAdjust) ? 1 : 0;
  return choices;
}
