#include "reports/model/StyleFile.h"

#include <cstring>

#include "base/Coding.h"
#include "base/MemoryStream.h"
#include "db/fields/FixedText.h"
#include "resources/ResourceIds.h"

const char* StyleTagOf(int category) {
  if (category == kStyleLabel) return "LABEL";
  if (category == kStyleEnvelope) return "ENVEL";
  return nullptr;
}

StyleHeader StyleHeader::Of(const ReportStyle& style) {
  StyleHeader header;
  const char* tag = StyleTagOf(style.Category());
  header.tag = tag ? tag : "";
  header.name = style.Name();
  header.category = style.Category();
  header.type = style.Type();
  return header;
}

void StyleHeader::Encode(uint8_t* out) const {
  std::memset(out, 0, kStyleHeaderSize);
  PutFixedText(out, kStyleTagSize, tag.c_str());
  PutFixedText(out + kStyleTagSize, kStyleNameSize, name.c_str());
  EncodeFixed16(out + 39, static_cast<uint16_t>(category));
  EncodeFixed16(out + 41, static_cast<uint16_t>(type));
}

void StyleHeader::Decode(const uint8_t* in) {
  tag = FixedText(in, kStyleTagSize);
  name = FixedText(in + kStyleTagSize, kStyleNameSize);
  category = static_cast<int16_t>(DecodeFixed16(in + 39));
  type = static_cast<int16_t>(DecodeFixed16(in + 41));
}

std::unique_ptr<ReportStyle> ReadStyleBody(int category, const uint8_t* data, size_t size) {
  std::unique_ptr<ReportStyle> style;
  if (category == kStyleLabel)
    style = std::make_unique<LabelStyle>();
  else if (category == kStyleEnvelope)
    style = std::make_unique<EnvelopeStyle>();
  else
    return nullptr;
  MemoryStream stream(data, size);
  if (style->Read(stream) != 0 || style->Category() != category) return nullptr;
  return style;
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
    entry.style = ReadStyleBody(entry.header.category, data + at, size - at);
    if (!entry.style) return IDS_NOT_A_STYLE_FILE;
    at += entry.style->Bytes().size();
    out.push_back(std::move(entry));
  }
  return 0;
}

void AppendStyleEntry(std::vector<uint8_t>& file, const uint8_t* header, const uint8_t* body,
                      size_t bodySize) {
  file.insert(file.end(), header, header + kStyleHeaderSize);
  file.insert(file.end(), body, body + bodySize);
}
