// What the program's settings file changes for one run: the envelope offsets
// of [Envelopes] and the fonts of [Fonts] for labels and the envelope
// elements. They are read at the start of every run and never stored with
// the report.
#include "reports/run/IniOverrides.h"

#include <cstdlib>

#include "reports/model/Report.h"
#include "reports/model/ReportStyle.h"
#include "services/settings/IniFile.h"

namespace {

// [Fonts] values are read as at most this many characters.
constexpr size_t kMaxFontText = 59;
// The envelope elements whose font [Fonts] may set: Return Address,
// Delivery Address and Message.
constexpr int kEnvelopeFontKinds = 3;

std::string Trim(const std::string& text) {
  const size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return std::string();
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// A whole decimal number; false for an empty or partly numeric text.
bool ParseNumber(const std::string& text, long& value) {
  const std::string digits = Trim(text);
  if (digits.empty()) return false;
  char* end = nullptr;
  value = std::strtol(digits.c_str(), &end, 10);
  return end && *end == '\0';
}

}  // namespace

bool ParseIniFont(const std::string& value, FontSpec& font) {
  const std::string text = value.substr(0, kMaxFontText);
  const size_t first = text.find(',');
  const std::string face = Trim(text.substr(0, first));
  if (face.empty() || face.size() >= FontSpec::kFaceSize) return false;
  FontSpec read;
  read.face = face;
  if (first != std::string::npos) {
    const size_t second = text.find(',', first + 1);
    long number = 0;
    // A part that is not a number keeps its default, as a missing one does.
    if (ParseNumber(
            text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1),
            number) &&
        number > 0 && number <= INT16_MAX)
      read.points = static_cast<int16_t>(number);
    if (second != std::string::npos && ParseNumber(text.substr(second + 1), number) && number >= 0)
      read.flags = static_cast<uint16_t>(number & (kFontBold | kFontItalic));
  }
  font = read;
  return true;
}

int Report::ReadIniFont(const char* key, FontSpec& font) const {
  if (!profileFile_) return 0;
  return ParseIniFont(profileFile_->Read("Fonts", key), font) ? 1 : 0;
}

void Report::ReadIniOverrides(int kind) {
  printOffsetX_ = printOffsetY_ = 0;
  if (kind == kReportEnvelopes) {
    if (profileFile_) {
      long number = 0;
      if (ParseNumber(profileFile_->Read("Envelopes", "Left Offset"), number))
        printOffsetX_ = static_cast<int>(number);
      if (ParseNumber(profileFile_->Read("Envelopes", "Top Offset"), number))
        printOffsetY_ = static_cast<int>(number);
    }
    for (int element = 0; element < kEnvelopeFontKinds; ++element) {
      const char* name = EnvelopeElementName(element);
      ReportElement* found = FindElement(name);
      FontSpec font = found ? found->def.Font() : FontSpec();
      if (found && ReadIniFont(name, font)) found->def.SetFont(font);
    }
  } else if (kind == kReportLabels && FindElement("Label")) {
    FontSpec font = settings.Font();
    if (ReadIniFont("Label", font)) settings.SetFont(font);
  }
}
