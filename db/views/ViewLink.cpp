/*
 * Keeps a link's segment names in step with its definition, whose key count decides how many names
 * are valid.
 */
#include "db/views/ViewLink.h"

ViewLink::ViewLink(const LinkDef& linkDef) { Assign(linkDef); }

ViewLink& ViewLink::operator=(const ViewLink& other) {
  if (this == &other) return *this;
  def = other.def;
  const int count = SegmentCount();
  // Slots past the count keep their earlier text, so readers must stop at SegmentCount.
  for (int i = 0; i < count; ++i) fields[i] = other.fields[i];
  return *this;
}

void ViewLink::Assign(const LinkDef& linkDef) {
  def = linkDef;
  const int count = SegmentCount();
  for (int i = 0; i < kMaxSegments; ++i) fields[i] = i < count ? string(def.KeyField(i).c_str()) : string();
}

int ViewLink::SegmentCount() const {
  const int count = def.KeyCount();
  return count < kMaxSegments ? count : kMaxSegments;
}
