// Named label and envelope layouts: the style a label or envelope report
// carries in its stream, and the records of _STYLES and style files.
//
// Stream form (little-endian):
//   base      2  version (written 1; any value is read)
//             2  name length n, NUL counted
//             n  name (the first 32 characters are kept)
//             2  category (1 label, 2 envelope)
//             2  type (label: 1 sheet, 2 pin feed; envelope 0)
//             2  flags, with 2 (changed) and 4 (new) cleared
//   label     2  version (1)
//            20  sheet width, sheet height, left margin, top margin,
//                across, down, horizontal and vertical pitch, label
//                width and height
//   envelope  2  version (2; below 2 the first two placements are swapped)
//             6  paper code, width, height
//            50  five placements of enabled, x, y, width, height
#pragma once

#include <cstdint>
#include <string>

#include "reports/model/StyleHeader.h"

class PStream;

constexpr int kStyleLabel = 1;
constexpr int kStyleEnvelope = 2;
constexpr int kLabelSheet = 1;
constexpr int kLabelPinFeed = 2;

// Style flags.
constexpr int kStyleSystem = 1;   // editable only while "AddLabels" is on
constexpr int kStyleChanged = 2;  // edited since loaded or saved
constexpr int kStyleNew = 4;      // not yet stored in _STYLES

constexpr size_t kStyleNameKept = 32;

class ReportStyle {
 public:
  virtual ~ReportStyle() = default;

  // Reads the base part, then the class's own: 0, or a stream status
  // (kStreamBadData for a negative name length; a length past the end of
  // the stream fails the read).
  int Read(PStream& stream);
  // Writes the stream form and, given a header, fills it: the bytes
  // written, or 0 when the stream refused them. The style's own flags stay.
  virtual int Write(PStream& stream, StyleHeader* header) const;
  virtual int TestFlags(int bits) const { return flags_ & bits; }
  virtual void SetFlags(int bits, int on);
  // Names equal without regard to case, every other field equal.
  virtual bool IsEqual(const ReportStyle& other) const;

  const std::string& Name() const { return name_; }
  // Keeps the first 32 characters.
  void SetName(const std::string& name);
  int Category() const { return category_; }
  int Type() const { return type_; }
  void SetType(int type) { type_ = type; }
  int Flags() const { return flags_; }

 protected:
  ReportStyle(int category, int type) : category_(category), type_(type) {}
  void AssignBase(const ReportStyle& other);
  bool BaseEqual(const ReportStyle& other) const;
  virtual int ReadOwn(PStream& stream) = 0;
  virtual bool WriteOwn(PStream& stream) const = 0;
  virtual const char* Tag() const = 0;

 private:
  std::string name_;
  int category_;
  int type_;
  int flags_ = kStyleNew;
};

class LabelStyle : public ReportStyle {
 public:
  static constexpr int kOldLayoutSize = 62;

  // The default sheet style.
  LabelStyle();
  void SetDefaults();
  void Assign(const LabelStyle& other);
  bool IsEqual(const ReportStyle& other) const override;
  // From the label layout of a report stored before version 120.
  // REQUIRES: `old` holds kOldLayoutSize bytes.
  void FromOldLayout(const uint8_t* old);

  int SheetWidth() const { return words_[0]; }
  int SheetHeight() const { return words_[1]; }
  int LeftMargin() const { return words_[2]; }
  int TopMargin() const { return words_[3]; }
  int Across() const { return words_[4]; }
  int Down() const { return words_[5]; }
  int HorizontalPitch() const { return words_[6]; }
  int VerticalPitch() const { return words_[7]; }
  int LabelWidth() const { return words_[8]; }
  int LabelHeight() const { return words_[9]; }
  void SetSheet(int width, int height, int left, int top);
  void SetLabels(int across, int down, int horizontalPitch, int verticalPitch, int width, int height);

 protected:
  int ReadOwn(PStream& stream) override;
  bool WriteOwn(PStream& stream) const override;
  const char* Tag() const override { return "LABEL"; }

 private:
  static constexpr int kWords = 10;
  int words_[kWords] = {};
};

// Envelope element kinds.
constexpr int kEnvelopeReturn = 0;
constexpr int kEnvelopeDelivery = 1;
constexpr int kEnvelopeMessage = 2;
constexpr int kEnvelopePostnet = 3;
constexpr int kEnvelopeFim = 4;
constexpr int kEnvelopeKinds = 5;

// "Return Address" ... "FIM"; null for any other kind.
const char* EnvelopeElementName(int kind);

struct EnvelopeItem {
  int enabled = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const EnvelopeItem& o) const {
    return enabled == o.enabled && x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

class EnvelopeStyle : public ReportStyle {
 public:
  // The default envelope: 9500 by 4125, both addresses on.
  EnvelopeStyle();
  void SetDefaults();
  void Assign(const EnvelopeStyle& other);
  bool IsEqual(const ReportStyle& other) const override;

  int PaperCode() const { return paperCode_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetPaper(int code, int width, int height);
  // REQUIRES: 0 <= kind < kEnvelopeKinds, for these four.
  EnvelopeItem Item(int kind) const { return items_[kind]; }
  void SetItem(int kind, const EnvelopeItem& item) { items_[kind] = item; }
  // The default position of an element, then FitElement.
  void PlaceElement(int kind);
  // A size that reaches to the envelope's right and bottom edges.
  void FitElement(int kind);

 protected:
  int ReadOwn(PStream& stream) override;
  bool WriteOwn(PStream& stream) const override;
  const char* Tag() const override { return "ENVEL"; }

 private:
  int paperCode_ = 0;
  int width_ = 0;
  int height_ = 0;
  EnvelopeItem items_[kEnvelopeKinds];
};
