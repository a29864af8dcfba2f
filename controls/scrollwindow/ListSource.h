// ListSource answers the data requests of a ScrollWindow from a keyed table
// or a database view, with the table's record positions as the keys, and
// adds type-ahead search: characters typed into the list move the
// selection to the record whose key starts with them. The window that owns
// the list keeps one (as a member or a base), passes it the list's request
// messages (1375 to 1381 and 1383) and its notifications; a derived class
// builds the row text in FormatRow.
//
// Every answer moves the table, so its current record is undefined between
// the list's SWN_FETCHBEGIN and SWN_FETCHEND; the owner repositions it at
// SWN_FETCHEND.
#pragma once

#include <windows.h>

#include <cstdint>

#include "base/String.h"
#include "controls/scrollwindow/ScrollProtocol.h"
#include "controls/scrollwindow/TypeAheadText.h"

class KeyedTable;
class SettingsStore;

// KeyNav values: type-ahead off, progressive search, single-key search, off
// with a beep for every printable character.
constexpr int kKeyNavOff = 0;
constexpr int kKeyNavProgressive = 1;
constexpr int kKeyNavSingleKey = 2;
constexpr int kKeyNavBeep = 9;

class ListSource {
 public:
  // `settings` gives KeyNav (read here, once) and KeyNavSpace (read when a
  // Space is typed); without it both are 1.
  explicit ListSource(KeyedTable* table = nullptr, HWND window = nullptr,
                      const SettingsStore* settings = nullptr);
  virtual ~ListSource();
  ListSource(const ListSource&) = delete;
  ListSource& operator=(const ListSource&) = delete;

  void SetTable(KeyedTable* table) { table_ = table; }
  void SetWindow(HWND window) { window_ = window; }
  // Sends the row width to the list; 1.
  int SetRowWidth(int characters);

  // Answers a request of the list (the row is the request's record; for
  // SWM_CHAR wParam is the character and no row comes).
  virtual LRESULT HandleRequest(UINT message, WPARAM wParam, ScrollRow* row);
  // Puts the text of the table's current record into the row; answers its
  // length. The base empties the row text and leaves the row as it is.
  virtual int FormatRow(ScrollRow* row);
  // 0 nothing changed, 1 the text changed and a search is due, 2 it was cut
  // back to its prefix.
  virtual int AddTypeAheadChar(int reset, int character);
  virtual void ClearTypeAhead();
  // The list's notifications: 1 for SWN_SELCHANGE, else 0.
  virtual int Notify(int code);
  // Selects in the list the record the text leads to.
  virtual void TypeAheadSearch(const char* text);

  int32_t Position() const { return position_; }
  const char* TypedText() const { return typed_.Text().c_str(); }
  // How much of the typed text is fixed (a link's key values).
  int TypeAheadPrefixLength() const { return typed_.PrefixLength(); }

 protected:
  void SetPrefixLength(int n) { typed_.SetPrefixLength(n); }
  // Typing starts after the text (a link's key values, "1001,").
  void SetTypeAheadPrefix(const char* text) { typed_.SetPrefix(text ? text : ""); }
  int KeyNav() const { return keyNav_; }

  KeyedTable* table_;
  int32_t position_ = kNoKey;  // the record the source last moved the table to
  String rowText_;             // derived classes build the row text here
  HWND window_;
  char separator_[4] = "\t";  // put between columns by derived classes

 private:
  void SearchProgressive(const char* text);
  void SearchSingleKey(const char* text);
  // The first key field's first character in upper case, 0 without one.
  int KeyInitial() const;
  void Select(int32_t position);

  const SettingsStore* settings_;
  int keyNav_;
  bool typeAheadOff_;
  TypeAheadText typed_;
  // Selection changes made by searches whose SWN_SELCHANGE has not come yet.
  int searchChanges_ = 0;
};
