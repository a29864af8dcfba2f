/*
 * Turns styles into stored bodies and style files into lists of entries. ReadStyleFile walks the
 * file with one offset, decoding a header, checking its tag against its category and letting
 * ReadStyleBody parse the body that follows. A body's length is known only once it is parsed, so
 * the byte count from the parser is what finds the next header.
 */
#include "reports/model/StyleFile.h"

#include "base/MemoryStream.h"
#include "resources/ResourceIds.h"

namespace {

// Larger than any style body.
constexpr size_t kStyleBodyCapacity = 15000;

}  // namespace

std::unique_ptr<ReportStyle> ReadStyleBody(int category, const uint8_t* data, size_t size, size_t* used) {
  std::unique_ptr<ReportStyle> style;
  if (category == kStyleLabel)
    style = std::make_unique<LabelStyle>();
  else if (category == kStyleEnvelope)
    style = std::make_unique<EnvelopeStyle>();
  else
    return nullptr;
  MemoryStream stream(data, size);
  // Read overwrites the category with the stored one, so a body that names another category is
  // caught here.
  if (style->Read(stream) != 0 || style->Category() != category) return nullptr;
  if (used) *used = stream.Tell();
  return style;
}

std::vector<uint8_t> StyleBody(const ReportStyle& style) {
  MemoryStream stream(kStyleBodyCapacity);
  const int written = style.Write(stream, nullptr);
  // A refused write may leave bytes in the stream; a count of 0 drops them.
  return std::vector<uint8_t>(stream.Data(), stream.Data() + (written > 0 ? written : 0));
}

int ReadStyleFile(const uint8_t* data, size_t size, std::vector<StyleFileEntry>& out) {
  size_t at = 0;
  while (at < size) {
    if (size - at < static_cast<size_t>(kStyleHeaderSize)) return IDS_NOT_A_STYLE_FILE;
    StyleFileEntry entry;
    entry.header.Decode(data + at);
    const char* tag = StyleTagOf(entry.header.category);
    if (!tag || entry.header.tag != tag) return IDS_NOT_A_STYLE_FILE;
    at += kStyleHeaderSize;
    size_t used = 0;
    entry.style = ReadStyleBody(entry.header.category, data + at, size - at, &used);
    if (!entry.style) return IDS_NOT_A_STYLE_FILE;
    at += used;
    // Ownership of the style moves into the list, which keeps what it held before the call.
    out.push_back(std::move(entry));
  }
  return 0;
}

void AppendStyleEntry(std::vector<uint8_t>& file, const uint8_t* header, const uint8_t* body,
                      size_t bodySize) {
  file.insert(file.end(), header, header + kStyleHeaderSize);
  file.insert(file.end(), body, body + bodySize);
}
