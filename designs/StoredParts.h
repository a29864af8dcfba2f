// The variable parts that designs store behind fixed blocks: a view's
// (behind its block inside FormDef) and a filter's (a link's or a saved
// desktop's filter, whose id is not stored).
//
// View part:   i16 length + field-list text, i16 length + sort-list text,
//              rule count (from the block) x 75-byte rules,
//              i16 value length + the value blob
// Filter part: i16 rule count, rules x 75 bytes, i16 value length, values
#pragma once

#include <cstdint>

class DesignInput;
class PStream;
class ViewSpec;
struct FilterDef;

// Each writer answers the bytes written, or -1 when the stream refused them.
int WriteViewSpec(const ViewSpec& spec, PStream& stream);
int WriteFilterDef(const FilterDef& filter, PStream& stream);

// Reads the view's part behind its block; the block's ids and the rules'
// field names get their terminators forced. False for a count or length that the bytes left
// cannot hold, a cut part or one that disagrees with the block; the view
// is then unchanged.
// REQUIRES: `block` holds ViewSpec::kBlockSize bytes.
bool ReadViewSpec(ViewSpec& spec, const uint8_t* block, DesignInput& in);
// Reads a filter's part into a filter with an empty id, the rules' field
// names with their terminators forced. False as above,
// and for a rule whose value lies outside the value blob.
bool ReadFilterDef(FilterDef& filter, DesignInput& in);
