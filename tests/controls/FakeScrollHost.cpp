/*
 * Plays the owner behind the row engine: each data request is counted, logged and answered from
 * the key's place in `keys`, while notices, invalidated areas and scrolls are only recorded. A
 * test fills `keys`, drives the engine and then reads the log or the recorded areas. Lookups use a
 * binary search, so `keys` must stay in ascending order.
 */
#include "tests/controls/FakeScrollHost.h"

#include <algorithm>

namespace {

const char* RequestName(int message) {
  switch (message) {
    case SWM_GETFIRST:
      return "GETFIRST";
    case SWM_GETLAST:
      return "GETLAST";
    case SWM_GETNEXT:
      return "GETNEXT";
    case SWM_GETPREV:
      return "GETPREV";
    case SWM_GETKEY:
      return "GETKEY";
    default:
      return "?";
  }
}

const char* NoticeName(int code) {
  switch (code) {
    case SWN_SELCHANGE:
      return "SELCHANGE";
    case SWN_DBLCLK:
      return "DBLCLK";
    case SWN_SETFOCUS:
      return "SETFOCUS";
    case SWN_KILLFOCUS:
      return "KILLFOCUS";
    case SWN_TABSCHANGED:
      return "TABSCHANGED";
    case SWN_FETCHBEGIN:
      return "FETCHBEGIN";
    case SWN_FETCHEND:
      return "FETCHEND";
    default:
      return "?";
  }
}

}  // namespace

void FakeScrollHost::Ordinals(int n) {
  keys.clear();
  for (int i = 0; i < n; ++i) keys.push_back(i);
}

std::vector<std::string> FakeScrollHost::Take() {
  std::vector<std::string> taken;
  taken.swap(log);
  return taken;
}

// The lower bound may be a larger key, so it is compared: with keys 0, 2, 4 a search for 3 lands
// on 4 and gives -1.
int FakeScrollHost::Find(int32_t key) const {
  auto it = std::lower_bound(keys.begin(), keys.end(), key);
  return it != keys.end() && *it == key ? static_cast<int>(it - keys.begin()) : -1;
}

long FakeScrollHost::Request(int message, ScrollRow& row) {
  ++requests;
  std::string entry = RequestName(message);
  // Logged before the answer overwrites row.key.
  if (message != SWM_GETFIRST && message != SWM_GETLAST) entry += " " + std::to_string(row.key);
  log.push_back(entry);
  int at = -1;
  int i = Find(row.key);
  switch (message) {
    case SWM_GETFIRST:
      at = keys.empty() ? -1 : 0;
      break;
    case SWM_GETLAST:
      at = static_cast<int>(keys.size()) - 1;
      break;
    case SWM_GETNEXT:
      // The test for i < 0 matters: an unknown key gives -1, and -1 + 1 would answer the first
      // row.
      at = i < 0 || i + 1 >= static_cast<int>(keys.size()) ? -1 : i + 1;
      break;
    case SWM_GETPREV:
      at = i <= 0 ? -1 : i - 1;
      break;
    case SWM_GETKEY:
      at = i;
      break;
  }
  if (at < 0) {
    row.key = kNoKey;
    return 0;
  }
  row.key = keys[at];
  text_ = "Row\t" + std::to_string(keys[at]);
  // Points into a member, so the text holds until the next answered request changes it.
  row.text = text_.c_str();
  row.colour = 0x123456;
  return 1;
}

void FakeScrollHost::Notify(int code) { log.push_back(NoticeName(code)); }

void FakeScrollHost::Invalidate(const Rect& area) {
  invalidated.push_back(area);
  pending = true;
}

void FakeScrollHost::InvalidateAll() { Invalidate(client); }

void FakeScrollHost::ScrollPixels(int, int dy, const Rect& area) {
  scrolls.push_back(area);
  scrollDys.push_back(dy);
}

void FakeScrollHost::CursorPos(int& x, int& y) const {
  x = cursorX;
  y = cursorY;
}
