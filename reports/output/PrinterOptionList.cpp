/*
 * Builds the choices for one kind of printer option and converts between a choice's position and
 * its code. PrinterOptionEntries makes the list, PrinterOptionIndex finds the position for a code,
 * and PrinterOptionCode turns a position back into a code. Both conversions need the kind the list
 * was built with, because the kind decides where the fallback entry stands and which code answers
 * for no selection.
 */
#include "reports/output/PrinterOptionList.h"

namespace {

// Device-mode field bits.
constexpr unsigned kFieldOrientation = 0x00000001;
constexpr unsigned kFieldPaperSize = 0x00000002;
constexpr unsigned kFieldDefaultSource = 0x00000200;
// Papers taller than this many thousandths of an inch are not offered.
constexpr int kTallestPaper = 30000;

bool ValidKind(int kind) { return kind >= kOptionOrientation && kind <= kOptionTrayPosition; }

bool TooTall(int code) {
  int width, height;
  PaperTable::PaperSize(code, kUnitThousandthsInch, &width, &height);
  return height > kTallestPaper;
}

}  // namespace

int PrinterOptionExtraCode(int kind) {
  switch (kind) {
    case kOptionOrientation:
    case kOptionFeedOrientation:
      return 1;
    case kOptionPaperSize:
    case kOptionEnvelopeSize:
      // kUserPaper stays inside the list: PrinterOptionCode turns it into 0 before answering.
      return kUserPaper;
    default:
      return 0;
  }
}

bool PrinterOptionExtraFirst(int kind) { return kind != kOptionPaperSize && kind != kOptionEnvelopeSize; }

const char* PrinterOptionKindName(int kind) {
  // Indexed by kind, so the names must stay in the order of the kOption constants.
  static const char* const kNames[] = {"Orientation", "Orientation",   "Paper Source",
                                       "Paper Size",  "Envelope Size", "Position in Tray"};
  return ValidKind(kind) ? kNames[kind] : "";
}

unsigned PrinterOptionKindField(int kind) {
  switch (kind) {
    case kOptionOrientation:
    case kOptionFeedOrientation:
      return kFieldOrientation;
    case kOptionPaperSource:
      return kFieldDefaultSource;
    case kOptionPaperSize:
    case kOptionEnvelopeSize:
      return kFieldPaperSize;
    default:
      return 0;
  }
}

std::vector<PrinterOption> PrinterOptionEntries(int kind, const DriverOptions* driver) {
  std::vector<PrinterOption> entries;
  switch (kind) {
    case kOptionOrientation:
      entries = {{"Portrait", 1}, {"Landscape", 2}};
      break;
    case kOptionFeedOrientation:
      entries = {{"Top First", 1}, {"End First", 2}};
      break;
    case kOptionTrayPosition:
      entries = {{"Default", 0}, {"Left Side", 1}, {"Centered", 2}, {"Right Side", 3}};
      break;
    case kOptionPaperSource:
      entries.push_back({"Default", 0});
      if (driver) {
        // When there are fewer names than codes, the surplus entries keep their codes and get an
        // empty name.
        for (size_t i = 0; i < driver->binCodes.size(); ++i)
          entries.push_back(
              {i < driver->binNames.size() ? driver->binNames[i] : std::string(), driver->binCodes[i]});
      } else {
        for (int code = 1; code <= PaperTable::BinCount(); ++code)
          entries.push_back({PaperTable::BinName(code), code});
      }
      break;
    case kOptionPaperSize:
    case kOptionEnvelopeSize: {
      const bool envelopes = kind == kOptionEnvelopeSize;
      if (driver) {
        for (size_t i = 0; i < driver->papers.size(); ++i) {
          const int code = driver->papers[i].code;
          // The envelope list drops other papers, but the paper list keeps envelopes. Height is
          // judged by the built-in table's size for the code, even for a paper the driver lists.
          if ((envelopes && !PaperTable::IsEnvelope(code)) || TooTall(code)) continue;
          entries.push_back({i < driver->paperNames.size() ? driver->paperNames[i] : std::string(), code});
        }
      } else {
        for (int code = 1; code <= PaperTable::PaperCount(); ++code) {
          if ((envelopes && !PaperTable::IsEnvelope(code)) || TooTall(code)) continue;
          entries.push_back({PaperTable::PaperName(code), code});
        }
      }
      // The user-size entry must stay last, because PrinterOptionIndex falls back to the last
      // position for these two kinds.
      entries.push_back({PaperTable::PaperName(0), kUserPaper});
      break;
    }
    default:
      break;
  }
  return entries;
}

int PrinterOptionIndex(const std::vector<PrinterOption>& entries, int kind, int code) {
  if (entries.empty()) return -1;
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].code == code) return static_cast<int>(i);
  // With paper codes 1, 5, 9 and the user entry, an unlisted 40 selects index 3; an unlisted
  // orientation selects index 0.
  return PrinterOptionExtraFirst(kind) ? 0 : static_cast<int>(entries.size()) - 1;
}

int PrinterOptionCode(const std::vector<PrinterOption>& entries, int kind, int index) {
  const int code = index >= 0 && static_cast<size_t>(index) < entries.size() ? entries[index].code
                                                                             : PrinterOptionExtraCode(kind);
  // A user size is reported as 0. Handed back to PrinterOptionIndex, 0 matches no built-in paper,
  // whose codes start at 1, and so selects the last entry, the user size again.
  return code == kUserPaper ? 0 : code;
}
