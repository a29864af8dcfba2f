/*
 * Writes and reads the body of a form design as a run of parts without offsets, so both directions
 * must visit the parts in exactly the same order and decide alike which optional ones are present.
 * Forms and lists nest: a control can hold a lookup list, a list can hold an edit form, and each
 * calls the other's WriteBody or ReadBody. Success is carried along in one flag, and after the
 * first failure the remaining parts are skipped.
 */
#include "designs/FormDesign.h"

#include "designs/DesignHeader.h"
#include "designs/DesignInput.h"
#include "designs/DesignStatus.h"
#include "designs/StoredParts.h"
#include "base/PStream.h"

namespace {

// The fewest bytes of a link filter part: its two count words.
constexpr size_t kMinFilterSize = 4;

// The lookup part's flag byte.
constexpr uint8_t kNoLookupWindow = 0;
constexpr uint8_t kLookupWindow = 1;

// Nothing but the descriptor tells the reader whether a style follows, so both sides must ask
// HasOwnStyle of the same stored descriptor.
bool WriteControl(const ControlDesign& control, PStream& stream) {
  uint8_t desc[ControlDesc::kSize];
  control.desc.Encode(desc);
  bool written = stream.WriteBytes(desc, sizeof desc);
  if (written && control.desc.HasOwnStyle()) {
    uint8_t style[ControlStyle::kSize];
    control.style.Encode(style);
    written = stream.WriteBytes(style, sizeof style);
  }
  return written && WriteLookupPart(control.lookupWindow.get(), stream);
}

bool ReadControl(ControlDesign& control, DesignInput& in) {
  uint8_t desc[ControlDesc::kSize];
  if (!in.Read(desc, sizeof desc)) return false;
  control.desc.Decode(desc);
  // Without this a reused control would keep its earlier style when the descriptor announces none.
  control.style.Clear();
  if (control.desc.HasOwnStyle()) {
    uint8_t style[ControlStyle::kSize];
    if (!in.Read(style, sizeof style)) return false;
    control.style.Decode(style);
  }
  // Older designs have no flag byte here; reading one would swallow the first byte of the next
  // control.
  if (in.Version() < kVersionLookupParts) return true;
  return ReadLookupPart(control.lookupWindow, in);
}

}  // namespace

bool WriteLookupPart(const ListDesign* window, PStream& stream) {
  if (!window) return stream.WriteByte(kNoLookupWindow);
  return stream.WriteByte(kLookupWindow) && window->WriteBody(stream) >= 0;
}

bool ReadLookupPart(std::unique_ptr<ListDesign>& window, DesignInput& in) {
  window.reset();
  uint8_t flag = 0;
  if (!in.Read(&flag, 1)) return false;
  if (flag == kNoLookupWindow) return true;
  if (flag != kLookupWindow) return false;
  window = std::make_unique<ListDesign>();
  return window->ReadBody(in) == kDesignOk;
}

// 111 bytes, or 112 with the lookup flag byte. ReadBody hands this to ReadCount so that a damaged
// count is refused before the vector is sized: 1000 bytes left can hold at most 8 controls of 112.
size_t FormDesign::MinControlSize(int version) {
  return ControlDesc::kSize + (version >= kVersionLookupParts ? 1 : 0);
}

FormDesign::FormDesign() { def.objectType = kDesignForm; }

// The declared destructor suppresses the implicit moves, so they are defaulted explicitly; the
// unique_ptr members rule out copying.
FormDesign::FormDesign(FormDesign&& other) noexcept = default;

FormDesign& FormDesign::operator=(FormDesign&& other) noexcept = default;

FormDesign::~FormDesign() = default;

int FormDesign::Kind() const { return kDesignForm; }

int FormDesign::WriteBody(PStream& stream) const {
  if (controls.size() > 0x7FFF || embeddedLists.size() > 0x7FFF) return -1;
  const uint32_t start = stream.Tell();
  // The flag is corrected in a copy because the design is const here. Once it is cleared for a
  // missing window, a set flag guarantees that searchWindow can be dereferenced at the end.
  FormDef stored = def;
  if (!searchWindow) stored.hasSearchWindow = 0;
  bool written = WriteHead(stream, stored);
  const DxTemplate blankTemplate;
  if (written && stored.dxEnabled) written = (exchange ? *exchange : blankTemplate).Write(stream) >= 0;
  written = written && WriteRect(stream) && stream.WriteWord(static_cast<uint16_t>(controls.size()));
  for (const ControlDesign& control : controls) written = written && WriteControl(control, stream);
  written = written && stream.WriteWord(static_cast<uint16_t>(embeddedLists.size()));
  const ListDesign blankList;
  for (const EmbeddedList& embedded : embeddedLists)
    written = written && (embedded.list ? *embedded.list : blankList).WriteBody(stream) >= 0;
  // A second pass, since the links follow all the list bodies; merging the loops would change the
  // stored order.
  for (const EmbeddedList& embedded : embeddedLists)
    written = written && WriteFilterDef(embedded.link, stream) >= 0;
  if (written && stored.hasSearchWindow) written = searchWindow->WriteBody(stream) >= 0;
  return written ? static_cast<int>(stream.Tell() - start) : -1;
}

int FormDesign::ReadBody(DesignInput& in) {
  // A refused Enter returns without Leave. After a successful one there is no early return, so
  // Leave runs on failure too.
  if (!in.Enter()) return kDesignDamaged;
  exchange.reset();
  controls.clear();
  embeddedLists.clear();
  searchWindow.reset();
  bool read = ReadHead(in);
  // Old designs store the template whatever dxEnabled says, so it has to be read to reach the
  // rectangle behind it.
  if (read && (def.dxEnabled || in.Version() < kVersionOptionalExchange)) {
    exchange = std::make_unique<DxTemplate>();
    read = exchange->Read(in);
  }
  int16_t count = 0;
  read = read && ReadRect(in) && in.ReadCount(count, MinControlSize(in.Version()));
  if (read) controls.resize(static_cast<size_t>(count));
  for (ControlDesign& control : controls) read = read && ReadControl(control, in);
  read = read && in.ReadCount(count, ListDesign::kMinBodySize + kMinFilterSize);
  if (read) embeddedLists.resize(static_cast<size_t>(count));
  for (EmbeddedList& embedded : embeddedLists) {
    embedded.list = std::make_unique<ListDesign>();
    read = read && embedded.list->ReadBody(in) == kDesignOk;
  }
  for (EmbeddedList& embedded : embeddedLists) read = read && ReadFilterDef(embedded.link, in);
  if (read && def.hasSearchWindow) {
    searchWindow = std::make_unique<ListDesign>();
    read = searchWindow->ReadBody(in) == kDesignOk;
  }
  in.Leave();
  return read ? kDesignOk : kDesignDamaged;
}
