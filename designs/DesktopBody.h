// A saved desktop as its _FORMS record stores it: the "DESK" header, one
// entry per open form or list with its window's place and state, and the
// links between them, each with its filter.
//
//   header 16 ("DESK", version 100, database id), n (i16), n entries of 37:
//     0 9 form id   9 2 x   11 2 y   13 2 w   15 2 h   17 4 zero
//     21 2 state (0 normal, 1 minimised, 2 maximised)   23 14 zero
//   m (i16, only when n > 0), m links: parent id (9), child id (9), filter
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "db/filters/FilterDef.h"

class MsgMgr;

struct DesktopEntry {
  static constexpr int kSize = 37;
  static constexpr int kNormal = 0;
  static constexpr int kMinimized = 1;
  static constexpr int kMaximized = 2;
  std::string formId;
  int x = 0, y = 0, w = 0, h = 0;
  int state = kNormal;
};

struct DesktopLink {
  static constexpr int kSize = 18;
  std::string parentId;
  std::string childId;
  FilterDef filter;
};

struct DesktopBody {
  std::vector<DesktopEntry> entries;
  std::vector<DesktopLink> links;
};

// The FORMID and FORMDESC of the desktop saved when a database closes.
constexpr char kLastDesktopId[] = "_LASTDT";
constexpr char kLastDesktopDescription[] = "Last saved desktop";

// Writes the header and the body: kDesignOk, or kDesignTooLarge (message
// 4039 when `msg` is given) when they pass the record limit; `bytes` is
// then empty.
int EncodeDesktop(const DesktopBody& body, const char* databaseId, MsgMgr* msg, std::vector<uint8_t>& bytes);

// Reads a stored desktop: kDesignDesktop with `body` filled, or
// kDesignDamaged (message 4031) for a cut or damaged one and for a design
// that is no desktop; `body` is then empty. Warning 4030 for a desktop of
// another database.
int DecodeDesktop(const uint8_t* data, size_t size, const char* databaseId, MsgMgr* msg, DesktopBody& body);
