#include "reports/model/ReportStyle.h"

#include <algorithm>
#include <cstring>

#include "db/fields/FixedText.h"
#include "base/Coding.h"
#include "base/PStream.h"

namespace {

constexpr int kBaseVersion = 1;
constexpr int kLabelVersion = 1;
constexpr int kEnvelopeVersion = 2;
constexpr int kLabelWords = 10;
constexpr int kEnvelopeWords = 3 + 5 * kEnvelopeKinds;
constexpr size_t kNameKept = 32;

const char* const kEnvelopeNames[kEnvelopeKinds] = {"Return Address", "Delivery Address", "Message",
                                                    "POSTNET", "FIM"};

void PutWord(std::vector<uint8_t>& bytes, int value) {
  uint8_t word[2];
  EncodeFixed16(word, static_cast<uint16_t>(value));
  bytes.insert(bytes.end(), word, word + 2);
}

// MulDiv's rounding for the positive values of a placement.
int Scale(int value, int numerator, int denominator) {
  return static_cast<int>((static_cast<int64_t>(value) * numerator + denominator / 2) / denominator);
}

}  // namespace

int ReportStyle::Read(PStream& stream) {
  uint8_t head[4];
  if (!stream.ReadBytes(head, sizeof head)) return stream.Status();
  const int nameLength = DecodeSigned16(head + 2);
  if (nameLength < 0) return kStreamBadData;
  const size_t size = sizeof head + static_cast<size_t>(nameLength) + 6 + 2 + 2 * ownWords_;
  std::vector<uint8_t> bytes(size);
  std::memcpy(bytes.data(), head, sizeof head);
  if (!stream.ReadBytes(bytes.data() + sizeof head, size - sizeof head)) return stream.Status();
  bytes_ = std::move(bytes);
  return kStreamOk;
}

bool ReportStyle::Write(PStream& stream) const { return stream.WriteBytes(bytes_.data(), bytes_.size()); }

int ReportStyle::NameLength() const { return DecodeSigned16(bytes_.data() + 2); }

std::string ReportStyle::Name() const {
  const size_t length = static_cast<size_t>(NameLength());
  return FixedText(bytes_.data() + 4, std::min(length, kNameKept));
}

int ReportStyle::BaseWord(int i) const { return DecodeSigned16(bytes_.data() + 4 + NameLength() + 2 * i); }

int ReportStyle::OwnVersion() const { return BaseWord(3); }

int ReportStyle::Word(int i) const { return BaseWord(4 + i); }

void ReportStyle::SetWord(int i, int value) {
  EncodeFixed16(bytes_.data() + 4 + NameLength() + 2 * (4 + i), static_cast<uint16_t>(value));
}

void ReportStyle::Build(const char* name, int category, int type, int ownVersion,
                        const std::vector<int>& words) {
  const std::string text = std::string(name ? name : "").substr(0, kNameKept);
  std::vector<uint8_t> bytes;
  PutWord(bytes, kBaseVersion);
  PutWord(bytes, static_cast<int>(text.size()) + 1);
  bytes.insert(bytes.end(), text.begin(), text.end());
  bytes.push_back(0);
  PutWord(bytes, category);
  PutWord(bytes, type);
  PutWord(bytes, 0);
  PutWord(bytes, ownVersion);
  for (int word : words) PutWord(bytes, word);
  bytes_ = std::move(bytes);
}

LabelStyle::LabelStyle() : ReportStyle(kLabelWords) { SetDefaults(); }

void LabelStyle::SetDefaults() {
  Build("", kStyleLabel, kLabelSheet, kLabelVersion, {8500, 11000, 0, 0, 1, 1, 1000, 1000, 1000, 1000});
}

void LabelStyle::FromOldLayout(const uint8_t* old) {
  // The old layout: a 48-byte name, the type word (0 sheet, 1 pin feed), and
  // across, down, horizontal and vertical pitch, label width and height.
  constexpr size_t kOldNameWidth = 48;
  const std::string name = FixedText(old, kOldNameWidth);
  Build(name.c_str(), kStyleLabel, DecodeSigned16(old + 48) + 1, kLabelVersion,
        {8500, 11000, 0, 0, DecodeSigned16(old + 50), DecodeSigned16(old + 52), DecodeSigned16(old + 54),
         DecodeSigned16(old + 56), DecodeSigned16(old + 58), DecodeSigned16(old + 60)});
}

void LabelStyle::SetSheet(int width, int height, int left, int top) {
  SetWord(0, width);
  SetWord(1, height);
  SetWord(2, left);
  SetWord(3, top);
}

void LabelStyle::SetLabels(int across, int down, int horizontalPitch, int verticalPitch, int width,
                           int height) {
  SetWord(4, across);
  SetWord(5, down);
  SetWord(6, horizontalPitch);
  SetWord(7, verticalPitch);
  SetWord(8, width);
  SetWord(9, height);
}

const char* EnvelopeElementName(int kind) {
  return kind >= 0 && kind < kEnvelopeKinds ? kEnvelopeNames[kind] : nullptr;
}

EnvelopeStyle::EnvelopeStyle() : ReportStyle(kEnvelopeWords) { SetDefaults(); }

void EnvelopeStyle::SetDefaults() {
  std::vector<int> words(kEnvelopeWords, 0);
  words[1] = 9500;
  words[2] = 4125;
  Build("", kStyleEnvelope, 0, kEnvelopeVersion, words);
  for (int kind = 0; kind < kEnvelopeKinds; ++kind) {
    EnvelopeItem item;
    item.enabled = kind == kEnvelopeReturn || kind == kEnvelopeDelivery;
    SetItem(kind, item);
    PlaceElement(kind);
  }
}

void EnvelopeStyle::SetPaper(int code, int width, int height) {
  SetWord(0, code);
  SetWord(1, width);
  SetWord(2, height);
}

int EnvelopeStyle::Slot(int kind) const {
  if (OwnVersion() < kEnvelopeVersion && kind <= kEnvelopeDelivery) return 1 - kind;
  return kind;
}

EnvelopeItem EnvelopeStyle::Item(int kind) const {
  const int at = 3 + 5 * Slot(kind);
  return {Word(at), Word(at + 1), Word(at + 2), Word(at + 3), Word(at + 4)};
}

void EnvelopeStyle::SetItem(int kind, const EnvelopeItem& item) {
  const int at = 3 + 5 * Slot(kind);
  SetWord(at, item.enabled);
  SetWord(at + 1, item.x);
  SetWord(at + 2, item.y);
  SetWord(at + 3, item.width);
  SetWord(at + 4, item.height);
}

void EnvelopeStyle::PlaceElement(int kind) {
  const int w = Width();
  const int h = Height();
  EnvelopeItem item = Item(kind);
  switch (kind) {
    case kEnvelopeReturn:
      item.x = 250;
      item.y = 250;
      break;
    case kEnvelopeDelivery:
      item.x = Scale(w, 1, 3);
      item.y = Scale(h, 2, 3);
      break;
    case kEnvelopeMessage:
      item.x = w / 2;
      item.y = Scale(h, 2, 3) - 750;
      break;
    case kEnvelopePostnet:
      item.x = Scale(w, 1, 3);
      item.y = Scale(h, 2, 3) - 250;
      break;
    default:
      item.x = w - 2500;
      item.y = 0;
      break;
  }
  SetItem(kind, item);
  FitElement(kind);
}

void EnvelopeStyle::FitElement(int kind) {
  EnvelopeItem item = Item(kind);
  item.width = std::max(0, Width() - item.x);
  item.height = std::max(0, Height() - item.y);
  SetItem(kind, item);
}
