// The 16-byte header at the start of every stored form, list and desktop,
// and the version rules that a design's readers follow.
//
//   0   5  magic: "FORM", "SCRF" or "DESK" and a NUL, compared exactly
//   5   2  version: forms and lists are written with 200, desktops with 100
//   7   9  id of the database the design was made for, NUL-terminated
#pragma once

#include <cstdint>
#include <string>

class MsgMgr;
class PStream;

// Kinds of stored designs: the _FORMS FORMTYPE and the header's answer.
constexpr int kDesignForm = 1;
constexpr int kDesignList = 3;
constexpr int kDesignDesktop = 4;

constexpr int kDesignVersion = 200;
constexpr int kDesktopVersion = 100;
// Below it every form body carries a data exchange template section; from
// it only a body whose definition enables data exchange.
constexpr int kVersionOptionalExchange = 120;
// From it every control record ends with its lookup part; below it the
// form registers every data control for lookups.
constexpr int kVersionLookupParts = 200;

struct DesignHeader {
  static constexpr int kSize = 16;

  char magic[5] = {};
  int16_t version = 0;
  std::string databaseId;

  // The header a design of the kind is written with, for the database.
  static DesignHeader For(int kind, const char* databaseId);

  // kDesignForm, kDesignList, kDesignDesktop, or kDesignDamaged for any
  // other magic.
  int Kind() const;
  // REQUIRES: `out` holds kSize bytes.
  void Encode(uint8_t* out) const;
  // The database id's terminator is forced.
  // REQUIRES: `in` holds kSize bytes.
  void Decode(const uint8_t* in);
};

// Reads a header: the kind (kDesignDamaged for a cut header or another
// magic, after message 4031) and its version. A header of another
// database (ids compared without regard to case) shows warning 4030 and
// is read all the same. `msg` may be null: then nothing is shown.
int ReadTemplateHeader(PStream& stream, int* version, const char* databaseId, MsgMgr* msg);
