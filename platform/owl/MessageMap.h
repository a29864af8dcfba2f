// The table of one window class that maps message numbers, menu command ids
// and child-control ids to member handlers. A class's table names its base
// class's table; a number missing from both falls through to the window's
// defaults (DefWndProc, DefCommandProc, DefChildProc).
//
// A window class declares its table so:
//
//   class Frame : public owl::MdiFrame {
//    public:
//     static const owl::MessageMap& ClassMap();
//     const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
//    private:
//     void WMSize(owl::Message& msg);
//     void CmOpen(owl::Message& msg);
//   };
//
//   const owl::MessageMap& Frame::ClassMap() {
//     static const owl::MessageMap map(&MdiFrame::ClassMap(), {
//         owl::OnMessage(WM_SIZE, &Frame::WMSize),
//         owl::OnCommand(102, &Frame::CmOpen),
//     });
//     return map;
//   }
#pragma once

#include <windows.h>

#include <initializer_list>
#include <vector>

#include "platform/owl/Message.h"

namespace owl {

class Window;

using Handler = void (Window::*)(Message&);

enum class EntryKind {
  kMessage,  // a window message, by number
  kCommand,  // a menu or accelerator command, by id
  kChild,    // a notification or scroll message of a child control, by its id
};

struct MapEntry {
  EntryKind kind;
  UINT number;
  Handler handler;
};

template <class W>
MapEntry OnMessage(UINT message, void (W::*handler)(Message&)) {
  return MapEntry{EntryKind::kMessage, message, static_cast<Handler>(handler)};
}

template <class W>
MapEntry OnCommand(UINT id, void (W::*handler)(Message&)) {
  return MapEntry{EntryKind::kCommand, id, static_cast<Handler>(handler)};
}

template <class W>
MapEntry OnChild(UINT id, void (W::*handler)(Message&)) {
  return MapEntry{EntryKind::kChild, id, static_cast<Handler>(handler)};
}

class MessageMap {
 public:
  MessageMap(const MessageMap* base, std::initializer_list<MapEntry> entries);

  // The entry of this table for the number, else that of the base tables.
  const MapEntry* Find(EntryKind kind, UINT number) const;

 private:
  const MessageMap* base_;
  std::vector<MapEntry> entries_;
};

}  // namespace owl
