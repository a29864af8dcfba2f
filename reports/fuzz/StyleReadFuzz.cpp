// Feeds arbitrary bytes to the style readers. The first byte picks what the
// rest is: a label style body, an envelope style body, or a style file. A
// style that is taken must be written again and read back to the same
// bytes; a style file's entries must each do the same.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "reports/model/StyleFile.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckRewrites(const ReportStyle& style) {
  const std::vector<uint8_t> written = StyleBody(style);
  Check(!written.empty());
  size_t used = 0;
  std::unique_ptr<ReportStyle> again = ReadStyleBody(style.Category(), written.data(), written.size(), &used);
  Check(again != nullptr);
  Check(used == written.size());
  Check(StyleBody(*again) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t* body = data + 1;
  const size_t length = size - 1;
  switch (data[0] % 3) {
    case 0:
    case 1: {
      size_t used = 0;
      std::unique_ptr<ReportStyle> style = ReadStyleBody(data[0] % 3 + 1, body, length, &used);
      if (!style) return 0;
      Check(used <= length);
      CheckRewrites(*style);
      break;
    }
    default: {
      std::vector<StyleFileEntry> entries;
      ReadStyleFile(body, length, entries);
      for (const StyleFileEntry& entry : entries) {
        Check(entry.style->Category() == entry.header.category);
        CheckRewrites(*entry.style);
      }
      break;
    }
  }
  return 0;
}
