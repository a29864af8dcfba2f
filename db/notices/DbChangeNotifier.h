// The program's one change notifier: broadcasts a change notice to every
// top-level window of every running copy with the registered message
// "DBChangeNotification", and reads the notices that arrive. A pointer
// means nothing in another process, so each notice goes into a slot of
// memory that all copies map (NoticeRing) and the message carries only
// the slot's sequence number in lParam (wParam 0).
//
// A receiver never trusts a message: Receive checks the number, the slot
// and the block before anything reads the notice, and the receiver then
// compares the database id with its own (ChangeNotice::IsFor).
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>

#include "db/notices/ChangeNotice.h"
#include "services/messages/ChangeMessage.h"

class SettingsStore;

class DbChangeNotifier {
 public:
  // `settings` (may be null: notices are then always sent) must outlive
  // the notifier; setting SendDBChanges switches broadcasting off.
  explicit DbChangeNotifier(const SettingsStore* settings);
  ~DbChangeNotifier();
  DbChangeNotifier(const DbChangeNotifier&) = delete;
  DbChangeNotifier& operator=(const DbChangeNotifier&) = delete;

  // The id that every notice carries; null empties it.
  void SetDatabaseId(const char* id);
  const std::string& DatabaseId() const { return databaseId_; }

  // Posts a notice to all top-level windows: the result of posting, or 0
  // when nothing was sent (broadcasting switched off, no shared slots).
  // Null ids give empty fields; longer ones are cut to 8 characters.
  int Broadcast(const void* sender, int scope, int kind, const char* tableId, uint32_t position,
                const char* secondId);

  // The notice of a "DBChangeNotification" message's lParam: false for
  // anything that is no sound notice still held in its slot. A notice whose
  // slot later notices refilled means this copy missed some: it reads as a
  // notice of every table of this copy's database (kNoticeEveryTable).
  bool Receive(LPARAM lParam, ChangeNotice& out) const;
  // Whether the object of this process sent the notice.
  bool IsSender(const ChangeNotice& notice, const void* object) const;

  // Whether the slots every copy shares could be mapped.
  bool IsShared() const { return view_ != nullptr; }

 private:
  uint32_t SenderNumber(const void* sender);

  const SettingsStore* settings_;
  HANDLE mapping_ = nullptr;
  uint8_t* view_ = nullptr;
  std::string databaseId_;
  std::map<const void*, uint32_t> senders_;
};
