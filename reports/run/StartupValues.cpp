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

bool ReadStartupControls(const std::vector<uint8_t>& bytes, int version, std::vector<ControlDesc>* controls) {
  controls->clear();
  if (bytes.empty()) return true;
  if (version >= kFirstFormDesignVersion) {
    std::unique_ptr<DesignBody> body;
    if (DecodeDesign(bytes.data(), bytes.size(), "", nullptr, body, nullptr) != kDesignForm) return false;
    for (const ControlDesign& control : static_cast<FormDesign&>(*body).controls)
      controls->push_back(control.desc);
    return true;
  }
  if (bytes.size() < kOldHeaderSize + 2) return false;
  const int count = DecodeSigned16(bytes.data() + kOldHeaderSize);
  const size_t start = kOldHeaderSize + 2;
  if (count < 0 || bytes.size() - start < static_cast<size_t>(count) * ControlDesc::kSize) return false;
  for (int i = 0; i < count; ++i) {
    ControlDesc desc;
    desc.Decode(bytes.data() + start + static_cast<size_t>(i) * ControlDesc::kSize);
    desc.left = static_cast<int16_t>(desc.left + kOldDesignShift);
    desc.top = static_cast<int16_t>(desc.top + kOldDesignShift);
    if (desc.right) desc.right = static_cast<int16_t>(desc.right + kOldDesignShift);
    if (desc.bottom) desc.bottom = static_cast<int16_t>(desc.bottom + kOldDesignShift);
    controls->push_back(desc);
  }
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
