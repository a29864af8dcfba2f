/*
 * Copies a stored region record whole, then forces a zero into the name's last byte so that an
 * unterminated name cannot run on.
 */
#include "reports/ReportRegion.h"

#include <cstring>

void ReportRegion::Decode(const uint8_t* in) {
  std::memcpy(bytes, in, sizeof bytes);
  bytes[2 + kNameWidth - 1] = 0;
}
