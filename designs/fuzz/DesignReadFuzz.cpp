// Feeds arbitrary bytes to the design reader as a stored value. The first
// byte picks what follows it: a whole design with its header, or a bare
// form or list body at version 110, 150 or 200 (so that the old layouts
// are reached without a header to guess). A design it takes must be
// written again and read back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "designs/DesignInput.h"
#include "designs/DesignStatus.h"
#include "designs/FormDesign.h"
#include "designs/ListDesign.h"
#include "designs/StoredDesign.h"
#include "base/MemoryStream.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Written, read back and written again: the same bytes both times.
void CheckRewrite(const DesignBody& body) {
  std::vector<uint8_t> first;
  if (EncodeDesign(body, "FUZZ", nullptr, first) != kDesignOk) return;
  std::unique_ptr<DesignBody> again;
  Check(DecodeDesign(first.data(), first.size(), "FUZZ", nullptr, again, nullptr) == body.Kind());
  std::vector<uint8_t> second;
  Check(EncodeDesign(*again, "FUZZ", nullptr, second) == kDesignOk);
  Check(first == second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t pick = data[0] % 7;
  ++data;
  --size;
  if (pick == 0) {
    std::unique_ptr<DesignBody> body;
    const int kind = DecodeDesign(data, size, "FUZZ", nullptr, body, nullptr);
    if (body) CheckRewrite(*body);
    Check(body != nullptr || kind == kDesignDamaged || kind == 4);
    return 0;
  }
  static const int kVersions[] = {110, 150, 200};
  MemoryStream stream(data, size);
  DesignInput in(stream, kVersions[(pick - 1) % 3]);
  std::unique_ptr<DesignBody> body;
  if (pick <= 3)
    body = std::make_unique<FormDesign>();
  else
    body = std::make_unique<ListDesign>();
  if (body->ReadBody(in) == kDesignOk) CheckRewrite(*body);
  return 0;
}
