// ElementText: the editing of one report element's text without a window:
// typing, Backspace and Delete, the cursor keys, the selection, inserting
// and deleting fields, and the text that Copy puts on the clipboard and
// Paste takes from it. The text is a TokenBuffer of characters, carriage
// returns (one a line break) and field tokens 0x01, 32, 32 + n, 2; token
// 32 + n names entry n of the field-reference list.
//
// Invariant after every operation: entry n exists exactly when a token
// with id 32 + n is in the text; removing a token removes its entry and
// renumbers the higher ids down by one. The text holds no 0x01 or 0x02 byte
// outside a whole token, since typed and pasted text loses every control
// byte but tab and the line end. Refusals (an end of the text, a text
// longer than an element record or the stored report holds, a 225th
// reference, a field name longer than a reference holds) change nothing
// and answer `beep`.
//
// Selection states, moved by SetSelection:
//   collapsed --Shift held, kSelShift--> shift-extending (anchor = old end)
//   shift-extending --a call that sees Shift up--> collapsed or plain range
//   collapsed --BeginDrag--> dragging (anchor = cursor) --EndDrag--> range
// While dragging or extending the selection runs from the anchor to the
// new cursor, in order.
#pragma once

#include <string>
#include <vector>

#include "base/TokenBuffer.h"
#include "reports/model/ElementDef.h"

class DataView;

// Change flags of an edit.
constexpr int kEditChanged = 1;
constexpr int kEditInserted = 2;
constexpr int kEditLines = 4;
// SetSelection: Shift may start or extend a selection.
constexpr int kSelShift = 16;

// The longest text an element keeps: what its stored record holds.
constexpr int kMaxElementText = kMaxStoredElementText;
// No limit on the room of the stored report.
constexpr int kUnlimitedRoom = 0x7FFFFFFF;

struct EditResult {
  int flags = 0;      // kEdit... bits
  bool beep = false;  // refused
};

// What Paste finds on the clipboard.
enum class ClipKind {
  kNone,
  kEditorFormat,  // "RepEditorCBFormat": fields as {name}
  kPlainText,     // CF_TEXT: taken as it stands
};

class ElementText {
 public:
  // Edits `text` and `refs` in place; `view` (may be null) tells which
  // names are fields; `*modified` is set by every change.
  ElementText(TokenBuffer& text, std::vector<FieldRef>& refs, const DataView* view, int* modified);

  // Brings tokens and references in step: tokens whose id has no entry go,
  // then entries whose token is missing (renumbering), and bytes 0x01 and
  // 0x02 that belong to no whole token. Whether anything changed.
  bool Prune();

  // How many bytes the stored report may still grow by: each typed or
  // pasted byte takes one, each new field reference kFieldRefSize more.
  // An edit that would take more is refused; deleting always works.
  void SetRoom(int bytes) { room_ = bytes; }

  TokenBuffer& Text() { return text_; }
  const std::vector<FieldRef>& Refs() const { return refs_; }
  void SetView(const DataView* view) { view_ = view; }
  const DataView* View() const { return view_; }

  int Cursor() const { return text_.GetPos(); }
  int SelStart() const { return selStart_; }
  int SelEnd() const { return selEnd_; }
  bool HasSelection() const { return selStart_ < selEnd_; }
  bool Dragging() const { return dragging_; }
  bool ShiftExtending() const { return shiftExtending_; }

  // a < 0: the cursor; b == -2: b = a. With kSelShift and Shift down a
  // shift selection starts (anchor at the old end) or goes on; while
  // dragging or extending the range runs from the anchor to a.
  void SetSelection(int a, int b, int flags, bool shiftDown);
  // Places the cursor (snapped to an item start) and answers it.
  int PlaceCursor(int offset);
  void BeginDrag();
  void EndDrag() { dragging_ = false; }

  // WM_CHAR: Backspace (8), or a character to insert.
  EditResult Type(unsigned char c);
  EditResult Backspace();
  // The Delete key: the selection, or the item after the cursor.
  EditResult DeleteKey();
  // Cursor keys; false (nothing moved) at an end of the text.
  bool MoveHome(bool shiftDown);
  bool MoveEnd(bool shiftDown);
  bool MoveLeft(bool shiftDown);
  bool MoveRight(bool shiftDown);
  // Moves the cursor to `offset` as a cursor key does.
  void MoveTo(int offset, bool shiftDown);

  // Removes the selection (tokens with their entries); the flags, 0 when
  // it was empty. Unless `noFinish` the edit is finished.
  int DeleteSelection(bool noFinish);
  // Replaces the selection by a field token with an entry of its own.
  EditResult InsertField(const std::string& name);
  // Removes entry id - 32 and every token with that id.
  int DeleteField(unsigned char id);

  // The "RepEditorCBFormat" bytes of the selection, NUL included; empty
  // when nothing is selected.
  std::string CopyBytes() const;
  // Replaces the selection by the clipboard's text. Nothing on the
  // clipboard changes nothing.
  EditResult Paste(ClipKind kind, const std::string& bytes);

  // Ends an edit: marks the report modified and collapses the selection
  // to the cursor.
  void Finish(int flags);

  // Line of a text offset.
  int LineOf(int offset) const;
  // Whether the name is a field of the view.
  bool IsViewField(const std::string& name) const;

 private:
  // Deletes [from, to) going back from `to`; the flags.
  int DeleteRange(int from, int to);
  // Replaces every {name} that names a field of the view by a token with a
  // new entry. The index of the first new entry, or -1; `*refused` when a
  // field could not get an entry.
  int ConvertFieldNames(std::string& text, bool* refused);
  void MarkModified();
  // Whether replacing the selection by `bytes` of text and `newRefs`
  // references fits the element's record and the report's room.
  bool Fits(size_t bytes, size_t newRefs) const;

  TokenBuffer& text_;
  std::vector<FieldRef>& refs_;
  const DataView* view_;
  int* modified_;
  int room_ = kUnlimitedRoom;
  int selStart_ = 0;
  int selEnd_ = 0;
  int anchor_ = 0;
  bool dragging_ = false;
  bool shiftExtending_ = false;
};
