/*
 * Holds label and envelope layouts in memory and moves them to and from their stream form.
 * ReportStyle::Read and Write handle the shared part (name, category, type, flags) and then call
 * the virtual ReadOwn or WriteOwn, so the derived part follows the base part. Numbers travel as
 * 16-bit words, and a failed read or write ends the chain at once. Envelope elements are placed
 * and sized from the current paper, and changing the paper does not move them.
 */
#include "reports/model/ReportStyle.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/Coding.h"
#include "base/PStream.h"
#include "base/AnsiCase.h"
#include "db/fields/FixedText.h"

namespace {

constexpr int kBaseVersion = 1;
constexpr int kLabelVersion = 1;
constexpr int kEnvelopeVersion = 2;
// Flags that describe the copy in memory only.
constexpr int kUnstoredFlags = kStyleChanged | kStyleNew;

const char* const kEnvelopeNames[kEnvelopeKinds] = {"Return Address", "Delivery Address", "Message",
                                                    "POSTNET", "FIM"};

// Each word is sign-extended. On failure the words already read stay in the array, so callers read
// into a local one and use it only after success.
bool ReadWords(PStream& stream, int* words, int count) {
  for (int i = 0; i < count; ++i) {
    int16_t word;
    if (!stream.ReadWord(word)) return false;
    words[i] = word;
  }
  return true;
}

bool WriteWords(PStream& stream, const int* words, int count) {
  for (int i = 0; i < count; ++i)
    if (!stream.WriteWord(static_cast<uint16_t>(words[i]))) return false;
  return true;
}

// MulDiv's rounding for the positive values of a placement.
int Scale(int value, int numerator, int denominator) {
  // Adding half the denominator rounds to nearest: a third of 9500 is (9500 + 1) / 3 = 3167. The
  // 64-bit product keeps the multiplication from overflowing.
  return static_cast<int>((static_cast<int64_t>(value) * numerator + denominator / 2) / denominator);
}

}  // namespace

void ReportStyle::SetName(const std::string& name) {
  // find gives npos when there is no NUL, and the minimum then leaves the 32-character limit to
  // cut the name.
  name_ = name.substr(0, std::min(name.find('\0'), kStyleNameKept));
}

void ReportStyle::SetFlags(int bits, int on) { flags_ = on ? flags_ | bits : flags_ & ~bits; }

void ReportStyle::AssignBase(const ReportStyle& other) {
  name_ = other.name_;
  category_ = other.category_;
  type_ = other.type_;
  flags_ = other.flags_;
}

// Flags count too, so a style marked changed differs from an otherwise identical unmarked one.
bool ReportStyle::BaseEqual(const ReportStyle& other) const {
  return AnsiEqualNoCase(name_, other.name_) && category_ == other.category_ && type_ == other.type_ &&
         flags_ == other.flags_;
}

bool ReportStyle::IsEqual(const ReportStyle& other) const { return BaseEqual(other); }

int ReportStyle::Read(PStream& stream) {
  int16_t version;
  int16_t nameLength;
  if (!stream.ReadWord(version) || !stream.ReadWord(nameLength)) return stream.Status();
  if (nameLength < 0) return kStreamBadData;
  std::vector<char> name(static_cast<size_t>(nameLength));
  if (!name.empty() && !stream.ReadBytes(name.data(), name.size())) return stream.Status();
  int base[3];
  if (!ReadWords(stream, base, 3)) return stream.Status();
  // The base fields are set only once all of them have been read, but before ReadOwn: if that
  // fails, the style holds the new base with its old layout.
  SetName(std::string(name.data(), name.size()));
  category_ = base[0];
  type_ = base[1];
  flags_ = base[2];
  return ReadOwn(stream);
}

int ReportStyle::Write(PStream& stream, StyleHeader* header) const {
  const uint32_t start = stream.Tell();
  // A style with flags 7 is stored with 1, so it reads back as neither changed nor new; flags_
  // itself is untouched.
  const int stored[3] = {category_, type_, flags_ & ~kUnstoredFlags};
  // The && chain fixes the stream order and stops at the first failure. The length counts the NUL,
  // so "Plain" is stored with 6.
  const bool ok =
      stream.WriteWord(kBaseVersion) && stream.WriteWord(static_cast<uint16_t>(name_.size() + 1)) &&
      stream.WriteBytes(name_.c_str(), name_.size() + 1) && WriteWords(stream, stored, 3) && WriteOwn(stream);
  if (!ok || !stream.Good()) return 0;
  // Filled only after a complete write, so a failure leaves the caller's header as it was.
  if (header) {
    header->tag = Tag();
    header->name = name_;
    header->category = category_;
    header->type = type_;
  }
  return static_cast<int>(stream.Tell() - start);
}

LabelStyle::LabelStyle() : ReportStyle(kStyleLabel, kLabelSheet) { SetDefaults(); }

void LabelStyle::SetDefaults() {
  SetName("");
  SetType(kLabelSheet);
  SetSheet(8500, 11000, 0, 0);
  SetLabels(1, 1, 1000, 1000, 1000, 1000);
}

void LabelStyle::Assign(const LabelStyle& other) {
  AssignBase(other);
  std::copy(other.words_, other.words_ + kWords, words_);
}

bool LabelStyle::IsEqual(const ReportStyle& other) const {
  const auto* label = dynamic_cast<const LabelStyle*>(&other);
  return label && BaseEqual(other) && std::equal(words_, words_ + kWords, label->words_);
}

void LabelStyle::FromOldLayout(const uint8_t* old) {
  // The old layout: a 48-byte name, the type word (0 sheet, 1 pin feed), and
  // across, down, horizontal and vertical pitch, label width and height.
  constexpr size_t kOldNameWidth = 48;
  // The old layout has no sheet size or margins; these stay at the defaults, 8500 by 11000 with no
  // margins.
  SetDefaults();
  SetName(FixedText(old, kOldNameWidth));
  // Old 0 and 1 become kLabelSheet (1) and kLabelPinFeed (2).
  SetType(DecodeSigned16(old + 48) + 1);
  SetLabels(DecodeSigned16(old + 50), DecodeSigned16(old + 52), DecodeSigned16(old + 54),
            DecodeSigned16(old + 56), DecodeSigned16(old + 58), DecodeSigned16(old + 60));
}

void LabelStyle::SetSheet(int width, int height, int left, int top) {
  words_[0] = width;
  words_[1] = height;
  words_[2] = left;
  words_[3] = top;
}

void LabelStyle::SetLabels(int across, int down, int horizontalPitch, int verticalPitch, int width,
                           int height) {
  words_[4] = across;
  words_[5] = down;
  words_[6] = horizontalPitch;
  words_[7] = verticalPitch;
  words_[8] = width;
  words_[9] = height;
}

int LabelStyle::ReadOwn(PStream& stream) {
  int16_t version;
  int words[kWords];
  if (!stream.ReadWord(version) || !ReadWords(stream, words, kWords)) return stream.Status();
  std::copy(words, words + kWords, words_);
  return kStreamOk;
}

bool LabelStyle::WriteOwn(PStream& stream) const {
  return stream.WriteWord(kLabelVersion) && WriteWords(stream, words_, kWords);
}

const char* EnvelopeElementName(int kind) {
  return kind >= 0 && kind < kEnvelopeKinds ? kEnvelopeNames[kind] : nullptr;
}

EnvelopeStyle::EnvelopeStyle() : ReportStyle(kStyleEnvelope, 0) { SetDefaults(); }

void EnvelopeStyle::SetDefaults() {
  SetName("");
  SetType(0);
  // Must come before the loop, since PlaceElement works from width_ and height_.
  SetPaper(0, 9500, 4125);
  for (int kind = 0; kind < kEnvelopeKinds; ++kind) {
    items_[kind] = EnvelopeItem();
    items_[kind].enabled = kind == kEnvelopeReturn || kind == kEnvelopeDelivery;
    PlaceElement(kind);
  }
}

void EnvelopeStyle::Assign(const EnvelopeStyle& other) {
  AssignBase(other);
  paperCode_ = other.paperCode_;
  width_ = other.width_;
  height_ = other.height_;
  std::copy(other.items_, other.items_ + kEnvelopeKinds, items_);
}

bool EnvelopeStyle::IsEqual(const ReportStyle& other) const {
  const auto* envelope = dynamic_cast<const EnvelopeStyle*>(&other);
  return envelope && BaseEqual(other) && paperCode_ == envelope->paperCode_ && width_ == envelope->width_ &&
         height_ == envelope->height_ && std::equal(items_, items_ + kEnvelopeKinds, envelope->items_);
}

void EnvelopeStyle::SetPaper(int code, int width, int height) {
  paperCode_ = code;
  width_ = width;
  height_ = height;
}

int EnvelopeStyle::ReadOwn(PStream& stream) {
  int16_t version;
  int words[3 + 5 * kEnvelopeKinds];
  if (!stream.ReadWord(version) || !ReadWords(stream, words, 3 + 5 * kEnvelopeKinds)) return stream.Status();
  SetPaper(words[0], words[1], words[2]);
  for (int kind = 0; kind < kEnvelopeKinds; ++kind) {
    // After three paper words come five per element, so element 2 starts at word 3 + 10 = 13.
    const int* w = words + 3 + 5 * kind;
    items_[kind] = {w[0], w[1], w[2], w[3], w[4]};
  }
  // The first version stored the delivery address first.
  if (version < kEnvelopeVersion) std::swap(items_[kEnvelopeReturn], items_[kEnvelopeDelivery]);
  return kStreamOk;
}

bool EnvelopeStyle::WriteOwn(PStream& stream) const {
  const int paper[3] = {paperCode_, width_, height_};
  bool ok = stream.WriteWord(kEnvelopeVersion) && WriteWords(stream, paper, 3);
  for (const EnvelopeItem& item : items_) {
    const int words[5] = {item.enabled, item.x, item.y, item.width, item.height};
    ok = ok && WriteWords(stream, words, 5);
  }
  return ok;
}

// With the default 9500 by 4125 paper, the delivery address lands at 3167, 2750, the message at
// 4750, 2000, POSTNET at 3167, 2500 and FIM at 7000, 0.
void EnvelopeStyle::PlaceElement(int kind) {
  const int w = width_;
  const int h = height_;
  EnvelopeItem& item = items_[kind];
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
  FitElement(kind);
}

void EnvelopeStyle::FitElement(int kind) {
  EnvelopeItem& item = items_[kind];
  // An element at x 3167 on 9500 paper gets width 6333; one past the edge gets 0 instead of a
  // negative size.
  item.width = std::max(0, width_ - item.x);
  item.height = std::max(0, height_ - item.y);
}
