/*
 * Answers questions about a window's option bits and builds its recent-forms entry.
 */
#include "designs/CreateInfo.h"

bool IsOwnedPopup(uint16_t options) { return (options & kOptOwned) && (options & kOptPopup); }

int DesktopKindOf(uint16_t options, int kind) {
  // An owned window can still be a desktop object: options 17 (1 + 16) give kind, but 19, with the
  // popup bit added, gives 0.
  if (!(options & kOptTopLevel) || IsOwnedPopup(options) || (options & kOptEmbedded)) return 0;
  return kind;
}

bool UsesSharedMenu(uint16_t options) { return (options & (kOptTopLevel | kOptPopup)) != 0; }

bool JoinsRecentForms(uint16_t options, bool hasDatabase, bool newDesign) {
  return (options & kOptTopLevel) && !(options & kOptOwned) && hasDatabase && !newDesign;
}

std::string RecentFormEntry(const std::string& id, const std::string& description) {
  return id + ";" + description;
}
