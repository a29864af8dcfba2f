/*
 * Passes notices between processes through a ring in a named shared mapping. The constructor maps
 * the ring and either lays it out or checks it; without a usable one the view stays null, and
 * sending and receiving both fail quietly. Broadcast fills a slot before it posts the sequence
 * number, because receivers handle the message later and on their own. Receive turns that number
 * back into a notice, and IsSender lets an object recognise its own.
 */
#include "db/notices/DbChangeNotifier.h"

#include <cstring>

#include "services/settings/SettingsStore.h"
#include "db/notices/NoticeRing.h"

namespace {

const char kMappingName[] = "Tavrin.DBChangeNotices";
// Held while the first copy lays out the slots, so that no other copy
// uses them half made.
const char kSetupMutexName[] = "Tavrin.DBChangeNotices.Setup";

}  // namespace

DbChangeNotifier::DbChangeNotifier(const SettingsStore* settings) : settings_(settings) {
  DbChangeMessage();
  HANDLE setup = CreateMutexA(nullptr, FALSE, kSetupMutexName);
  if (setup) WaitForSingleObject(setup, INFINITE);
  mapping_ = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                static_cast<DWORD>(NoticeRing::kRegionSize), kMappingName);
  // Must directly follow CreateFileMappingA: an existing mapping also returns a good handle, and
  // only the last error, which later calls may overwrite, tells the two cases apart.
  bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
  if (mapping_) {
    view_ =
        static_cast<uint8_t*>(MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, NoticeRing::kRegionSize));
  }
  if (view_) {
    // The mapped size is asked for, not assumed. VirtualQuery counts whole pages, so the 12304
    // bytes of a ring show up as at least that many; a failed query gives 0, which the ring
    // refuses.
    MEMORY_BASIC_INFORMATION info = {};
    size_t size = VirtualQuery(view_, &info, sizeof info) ? info.RegionSize : 0;
    NoticeRing ring(view_, size);
    bool usable = existed ? ring.IsValid() : ring.Initialise();
    // An existing region of another layout is given up, not laid out afresh, since other copies
    // may be using it.
    if (!usable) {
      UnmapViewOfFile(view_);
      view_ = nullptr;
    }
  }
  if (setup) {
    ReleaseMutex(setup);
    CloseHandle(setup);
  }
}

DbChangeNotifier::~DbChangeNotifier() {
  if (view_) UnmapViewOfFile(view_);
  if (mapping_) CloseHandle(mapping_);
}

void DbChangeNotifier::SetDatabaseId(const char* id) {
  databaseId_ = id ? std::string(id).substr(0, 8) : std::string();
}

uint32_t DbChangeNotifier::SenderNumber(const void* sender) {
  if (!sender) return 0;
  auto found = senders_.find(sender);
  if (found != senders_.end()) return found->second;
  // Numbers start at 1 because 0 means no sender. Entries are not removed, so the map's size plus
  // one is always unused.
  uint32_t number = static_cast<uint32_t>(senders_.size()) + 1;
  senders_.emplace(sender, number);
  return number;
}

int DbChangeNotifier::Broadcast(const void* sender, int scope, int kind, const char* tableId,
                                uint32_t position, const char* secondId) {
  if (!view_ || (settings_ && settings_->GetInt(kSendDBChanges) == 0)) return 0;
  ChangeNotice notice;
  notice.databaseId = databaseId_;
  notice.scope = scope;
  notice.kind = kind;
  notice.tableId = tableId ? tableId : "";
  notice.position = position;
  notice.secondId = secondId ? secondId : "";
  notice.sender = SenderNumber(sender);
  uint8_t block[kChangeNoticeSize];
  EncodeChangeNotice(notice, block);
  NoticeRing ring(view_, NoticeRing::kRegionSize);
  uint32_t sequence = ring.Write(GetCurrentProcessId(), block);
  if (sequence == 0) return 0;
  return PostMessageA(HWND_BROADCAST, DbChangeMessage(), 0, static_cast<LPARAM>(sequence));
}

bool DbChangeNotifier::Receive(LPARAM lParam, ChangeNotice& out) const {
  // Refused before the cast below, which would cut 0x100000001 down to 1, a number that may well
  // be in use.
  if (!view_ || lParam <= 0 || static_cast<unsigned long long>(lParam) > 0xFFFFFFFFull) return false;
  NoticeRing ring(view_, NoticeRing::kRegionSize);
  uint32_t process = 0;
  uint8_t block[kChangeNoticeSize];
  if (!ring.Read(static_cast<uint32_t>(lParam), process, block)) {
    // Fallen too far behind to read what changed: every table may have.
    if (!ring.Overrun(static_cast<uint32_t>(lParam))) return false;
    ChangeNotice everything;
    // This copy's own id makes IsFor accept the notice, and the sender stays 0, so no object takes
    // it for its own and ignores it.
    everything.databaseId = databaseId_;
    everything.scope = kNoticeEveryTable;
    everything.kind = kNoticeUpdate;
    out = everything;
    return true;
  }
  ChangeNotice notice;
  if (!DecodeChangeNotice(block, sizeof block, notice)) return false;
  notice.senderProcess = process;
  out = notice;
  return true;
}

bool DbChangeNotifier::IsSender(const ChangeNotice& notice, const void* object) const {
  // Each process counts its senders from 1, so the number means something only together with the
  // process id.
  if (!object || notice.sender == 0 || notice.senderProcess != GetCurrentProcessId()) return false;
  auto found = senders_.find(object);
  return found != senders_.end() && found->second == notice.sender;
}
