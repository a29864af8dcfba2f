// What the report start-up dialog decides without a window: the request a
// report hands it, its caption and option bits, the prompt fields its
// controls edit (the run fields of the view's value and computed fields),
// the author's controls read from the stored design, and the print choices
// that OK puts into the report and its printer spec.
//
// Stored design (version 120 and later): a form design (16-byte "FORM"
// header, version 200, and the form body) followed by the data view's
// links: i16 version 200, i16 count and the links (StartupValues.cpp has
// their layout).
// Before version 120: a 44-byte header, i16 count and that many 111-byte
// control descriptors, shown 10 units right of and below where they sit;
// such a design is read as a form design over the buffer table whose field
// list names the controls' fields.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "designs/ControlDesc.h"

class Field;
class FormDesign;
class Report;
class MsgMgr;
class ReportOutput;
struct PrinterSpec;
struct ViewLink;

// Option bits of the request.
constexpr int kStartupDesignMode = 1;
constexpr int kStartupLabelReport = 2;
constexpr int kStartupLayoutOffered = 4;
constexpr int kStartupToPrinter = 8;

// Results.
constexpr int kStartupOk = 1;
constexpr int kStartupCancelled = 2;

struct StartupRequest {
  Report* report = nullptr;
  // Where the print choices go; null in design mode and for other outputs.
  PrinterSpec* spec = nullptr;
  int result = -1;
  int flags = 0;
  int changed = 0;
  // Design mode: takes the design on OK.
  std::vector<uint8_t>* design = nullptr;
  std::string caption;
};

// The request's option bits for a run to an output of that kind.
int StartupFlags(const Report& report, int outputKind, bool designMode);
// "Print: ", "Display: " or "Report: " and the report's name; the name
// alone in design mode or without an output.
std::string StartupCaption(const Report& report, const ReportOutput* output, bool designMode);

// The fields the dialog's controls edit: the run fields named after the
// view's value and computed fields, in view order.
std::vector<Field*> PromptFields(Report& report);

// The table the start-up dialog's own fields belong to.
extern const char kStartupTable[];  // "BUFFERTL"

// The stored design of that version as a form design. A design from before
// version 120 is converted: its controls move 10 units right and down, and
// the view (over kStartupTable) lists the controls' field names joined with
// commas. kDesignOk, or kDesignDamaged after message 4031 (when `msg` is
// given) with `form` untouched. No bytes give an empty form.
// `links` (when given) takes the data view's links stored after the body.
int ReadStartupDesign(const std::vector<uint8_t>& bytes, int version, MsgMgr* msg, FormDesign* form,
                      std::vector<ViewLink>* links = nullptr);
// The author's controls of a stored design of that version, placed in
// dialog units of the author's area. False for a damaged design (the
// controls read so far are dropped).
bool ReadStartupControls(const std::vector<uint8_t>& bytes, int version, std::vector<ControlDesc>* controls);
// A design holding `form`'s controls, as the dialog stores it; empty when it
// does not fit the stored limit.
std::vector<uint8_t> WriteStartupDesign(const FormDesign& form, const char* databaseId,
                                        const std::vector<ViewLink>& links = {});

// The print choices of the dialog on OK.
struct StartupChoices {
  int orientation = 1;
  int bin = 0;
  int applyAdjustments = 0;
};
// The printer settings (when given) take orientation and bin; the report's flags take
// "apply print adjustments", and without it the four print offsets are 0.
void ApplyStartupChoices(Report& report, PrinterSpec* spec, const StartupChoices& choices);
// The choices the dialog starts with.
StartupChoices CurrentStartupChoices(const Report& report, const PrinterSpec* spec);
