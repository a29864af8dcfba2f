// One link of a data view definition: the dictionary's link and, for each
// of its key segments, the name of the view field that supplies the value.
#pragma once

#include "base/RtString.h"
#include "db/dictionary/DictRecords.h"

struct ViewLink {
  ViewLink() = default;
  // The segment names start as the link's foreign-key field ids.
  explicit ViewLink(const LinkDef& def);
  ViewLink(const ViewLink& other) = default;
  // Copies the definition and the names of the segments it has.
  ViewLink& operator=(const ViewLink& other);

  // Replaces the definition; segments below its count take its field ids,
  // the others are emptied.
  void Assign(const LinkDef& def);
  // The link's segment count, within the eight names kept.
  int SegmentCount() const;

  LinkDef def;
  string fields[kMaxSegments];
};
