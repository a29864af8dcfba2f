// The label and envelope style a label or envelope report carries in its
// stream. The style classes proper (editing, comparing, the style table and
// files) come with the report designer; the engine keeps a style as the
// block of bytes it was stored as and reads only the layout words it
// applies to its page, regions and elements.
//
// Stored form (little-endian):
//   base      2  version            label     2  version (1)
//             2  name length n, NUL counted   20  sheet width, sheet height,
//             n  name                            left margin, top margin,
//             2  category (1, 2)                  across, down, horizontal
//             2  type (label: 1 sheet,            and vertical pitch, label
//                2 pin feed; envelope 0)          width and height
//             2  flags (2 and 4 cleared)
//   envelope  2  version (2; below 2 the first two placements are swapped)
//             6  paper code, width, height
//            50  five placements of enabled, x, y, width, height
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class PStream;

constexpr int kStyleLabel = 1;
constexpr int kStyleEnvelope = 2;
constexpr int kLabelSheet = 1;
constexpr int kLabelPinFeed = 2;

class ReportStyle {
 public:
  virtual ~ReportStyle() = default;

  // Reads a style of the class's category by its stored sizes; 0, or a
  // stream status (kStreamBadData for a negative name length).
  int Read(PStream& stream);
  // Writes the bytes as they were read or built.
  bool Write(PStream& stream) const;
  void Assign(const ReportStyle& other) { bytes_ = other.bytes_; }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

  // The first 32 characters of the name.
  std::string Name() const;
  int Category() const { return BaseWord(0); }
  int Type() const { return BaseWord(1); }

 protected:
  // A style of one category: its own part's version and word count.
  ReportStyle(int ownWords) : ownWords_(ownWords) {}
  // Lays the bytes out anew.
  void Build(const char* name, int category, int type, int ownVersion, const std::vector<int>& words);
  int OwnVersion() const;
  // Word i of the own part after its version.
  int Word(int i) const;
  void SetWord(int i, int value);

 private:
  int NameLength() const;
  // Word i after the name: 0 category, 1 type, 2 flags.
  int BaseWord(int i) const;

  int ownWords_;
  std::vector<uint8_t> bytes_;
};

class LabelStyle : public ReportStyle {
 public:
  static constexpr int kOldLayoutSize = 62;

  // The default sheet style.
  LabelStyle();
  void SetDefaults();
  // From the label layout of a report stored before version 120.
  // REQUIRES: `old` holds kOldLayoutSize bytes.
  void FromOldLayout(const uint8_t* old);

  int SheetWidth() const { return Word(0); }
  int SheetHeight() const { return Word(1); }
  int LeftMargin() const { return Word(2); }
  int TopMargin() const { return Word(3); }
  int Across() const { return Word(4); }
  int Down() const { return Word(5); }
  int HorizontalPitch() const { return Word(6); }
  int VerticalPitch() const { return Word(7); }
  int LabelWidth() const { return Word(8); }
  int LabelHeight() const { return Word(9); }
  void SetSheet(int width, int height, int left, int top);
  void SetLabels(int across, int down, int horizontalPitch, int verticalPitch, int width, int height);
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
};

class EnvelopeStyle : public ReportStyle {
 public:
  // The default envelope: 9500 by 4125, both addresses on.
  EnvelopeStyle();
  void SetDefaults();

  int PaperCode() const { return Word(0); }
  int Width() const { return Word(1); }
  int Height() const { return Word(2); }
  void SetPaper(int code, int width, int height);
  // REQUIRES: 0 <= kind < kEnvelopeKinds, for these four.
  EnvelopeItem Item(int kind) const;
  void SetItem(int kind, const EnvelopeItem& item);
  // The default position of an element, and a size that reaches to the
  // envelope's right and bottom edges.
  void PlaceElement(int kind);
  void FitElement(int kind);

 private:
  // Where the kind's placement is stored (version 1 swapped the addresses).
  int Slot(int kind) const;
};
