/*
 * Edits an element's stored text and its field-reference list in step, so that a token's id keeps
 * leading to its own entry. Typing, field insertion and paste share one path: Fits can refuse
 * before anything is removed, DeleteSelection clears the range, the new bytes go in, and Finish
 * collapses the selection and refreshes the line pointers when the flags report a line break.
 * Cursor moves set the buffer's position first and then let SetSelection read it. Prune brings
 * text and list into agreement, which the editing methods rely on.
 */
#include "reportdesign/texteditor/ElementText.h"

#include <algorithm>

#include "db/views/DataView.h"
#include "reportdesign/texteditor/EditorClipboard.h"

namespace {

constexpr size_t kMaxFieldName = kFieldRefNameWidth - 1;

bool IsDelimiter(char c) { return c == kTokenStart || c == kTokenEnd; }

}  // namespace

// Text, list and modified flag are held by reference or pointer and must outlive this object.
ElementText::ElementText(TokenBuffer& text, std::vector<FieldRef>& refs, const DataView* view, int* modified)
    : text_(text), refs_(refs), view_(view), modified_(modified) {}

// The order matters: stray delimiters go first so that the later steps meet whole tokens, then
// tokens without an entry, then entries without a token. The modified flag is not set here; the
// caller learns of a change from the answer.
bool ElementText::Prune() {
  bool changed = false;
  // Delimiters that start or end no whole token would make the cursor
  // step over text as if it were a token.
  const int cursor = text_.GetPos();
  int i = 0;
  while (i < text_.GetTail()) {
    char* data = text_.PData();
    const bool whole = data[i] == kTokenStart && i + 3 < text_.GetTail() && data[i + 3] == kTokenEnd &&
                       !IsDelimiter(data[i + 1]) && !IsDelimiter(data[i + 2]);
    if (whole) {
      i += kTokenSize;
    } else if (IsDelimiter(data[i])) {
      text_.SetPos(static_cast<unsigned short>(i));
      text_.Delete(1);
      changed = true;
    } else {
      ++i;
    }
  }
  text_.SetPos(static_cast<unsigned short>(std::min<int>(cursor, text_.GetTail())));
  if (refs_.size() > static_cast<size_t>(kMaxFieldRefs)) {
    refs_.resize(kMaxFieldRefs);
    changed = true;
  }
  // Ids are one byte: with every id in use no token lies beyond the list.
  if (refs_.size() < static_cast<size_t>(kMaxFieldRefs)) {
    const int before = text_.GetTail();
    // With 3 entries the limit is 35, so ids 32 to 34 stay. A full list of 224 would give 256,
    // which wraps to 0 in a byte.
    text_.RemoveInvalidTokens(static_cast<unsigned char>(kFirstFieldId + refs_.size()));
    changed = changed || text_.GetTail() != before;
  }
  // Runs from the last entry down because DeleteToken renumbers the higher ids: the entries still
  // to be checked keep theirs.
  for (int n = static_cast<int>(refs_.size()) - 1; n >= 0; --n) {
    const auto id = static_cast<unsigned char>(kFirstFieldId + n);
    if (text_.GetTokenPos(id) >= 0) continue;
    refs_.erase(refs_.begin() + n);
    text_.DeleteToken(id);
    changed = true;
  }
  selStart_ = selEnd_ = anchor_ = PlaceCursor(text_.GetPos());
  return changed;
}

void ElementText::MarkModified() {
  if (modified_) *modified_ = 1;
}

// Selected bytes count as freed, the references of selected fields do not. Typing one character
// over a 4-byte token gives a growth of 1 - 4 = -3, which passes with room 0 but not with room
// -10.
bool ElementText::Fits(size_t bytes, size_t newRefs) const {
  const long long selected = selEnd_ - selStart_;
  const long long length = text_.GetTail() - selected + static_cast<long long>(bytes);
  const long long growth =
      static_cast<long long>(bytes) - selected + static_cast<long long>(newRefs) * kFieldRefSize;
  return length <= kMaxElementText && growth <= room_;
}

bool ElementText::IsViewField(const std::string& name) const {
  return view_ && view_->FindField(string(name.c_str(), name.size())) >= 0;
}

int ElementText::LineOf(int offset) const {
  int line = 0;
  while (line + 1 < text_.NumLines() && text_.LineHead(line + 1) <= offset) ++line;
  return line;
}

// Walks item by item from the line's head, so the cursor cannot land inside a token. With a token
// at offsets 2 to 5, asking for 4 goes 0, 1, 2, sees 6 as too far and answers 2.
int ElementText::PlaceCursor(int offset) {
  offset = std::max(0, std::min<int>(offset, text_.GetTail()));
  int p = text_.LineHead(LineOf(offset));
  text_.SetPos(static_cast<unsigned short>(p));
  while (p < offset && text_.Next()) {
    if (text_.GetPos() > offset) break;
    p = text_.GetPos();
  }
  text_.SetPos(static_cast<unsigned short>(p));
  return p;
}

// Expects the cursor to have moved already while selEnd_ still holds the old end, which becomes
// the anchor. Shift+Right from 3 selects 3 to 4; moving on to 2 with Shift still down gives 2 to
// 3, since the anchor stays at 3.
void ElementText::SetSelection(int a, int b, int flags, bool shiftDown) {
  if (a < 0) a = text_.GetPos();
  if (b == -2) b = a;
  if (shiftExtending_ && !shiftDown) shiftExtending_ = false;
  if (shiftDown && (flags & kSelShift) && !dragging_ && !shiftExtending_) {
    shiftExtending_ = true;
    anchor_ = selEnd_;
  }
  if (dragging_ || shiftExtending_) b = anchor_;
  const int tail = text_.GetTail();
  selStart_ = std::max(0, std::min({a, b, tail}));
  selEnd_ = std::min(std::max(a, b), tail);
}

// The anchor is the buffer's cursor, so the cursor has to be placed before the drag begins.
void ElementText::BeginDrag() {
  dragging_ = true;
  shiftExtending_ = false;
  anchor_ = text_.GetPos();
}

void ElementText::Finish(int flags) {
  MarkModified();
  // An anchor from before the edit may lie beyond the text now: Shift
  // held on starts a new selection.
  shiftExtending_ = false;
  selStart_ = selEnd_ = text_.GetPos();
  if (flags & kEditLines) text_.UpdatePointers();
}

EditResult ElementText::Type(unsigned char c) {
  MarkModified();
  if (c == '\b') return Backspace();
  EditResult result;
  if ((c < 32 && c != '\t' && c != '\r') || c == 127) return result;
  // Tested while the selection still exists, so a refused character leaves it in place.
  if (!Fits(1, 0)) {
    result.beep = true;
    return result;
  }
  if (HasSelection()) result.flags = DeleteSelection(true);
  if (text_.Insert(static_cast<char>(c)))
    result.flags |= c == '\r' ? kEditInserted | kEditLines : kEditInserted;
  else
    result.beep = true;
  if (result.flags) Finish(result.flags);
  return result;
}

EditResult ElementText::Backspace() {
  EditResult result;
  if (HasSelection()) {
    result.flags = DeleteSelection(false);
    return result;
  }
  const int end = text_.GetPos();
  if (!text_.Prev()) {
    result.beep = true;
    return result;
  }
  // Prev has stepped over a whole item, so a field token goes with one keystroke.
  result.flags = DeleteRange(text_.GetPos(), end);
  Finish(result.flags);
  return result;
}

EditResult ElementText::DeleteKey() {
  EditResult result;
  if (HasSelection()) {
    result.flags = DeleteSelection(false);
    return result;
  }
  const int from = text_.GetPos();
  if (!text_.Next()) return result;
  result.flags = DeleteRange(from, text_.GetPos());
  Finish(result.flags);
  return result;
}

bool ElementText::MoveHome(bool shiftDown) {
  MoveTo(0, shiftDown);
  return true;
}

bool ElementText::MoveEnd(bool shiftDown) {
  MoveTo(text_.GetTail(), shiftDown);
  return true;
}

bool ElementText::MoveLeft(bool shiftDown) {
  if (!text_.Prev()) return false;
  SetSelection(-1, -2, kSelShift | kEditLines, shiftDown);
  return true;
}

bool ElementText::MoveRight(bool shiftDown) {
  if (!text_.Next()) return false;
  SetSelection(-1, -2, kSelShift | kEditLines, shiftDown);
  return true;
}

void ElementText::MoveTo(int offset, bool shiftDown) {
  PlaceCursor(offset);
  SetSelection(-1, -2, kSelShift | kEditLines, shiftDown);
}

// Works backwards by items: a field token goes through DeleteField, which also drops its entry and
// renumbers, while other bytes are gathered into a run and deleted together.
int ElementText::DeleteRange(int from, int to) {
  int flags = kEditChanged;
  int end = to;
  while (end > from) {
    text_.SetPos(static_cast<unsigned short>(end));
    text_.Prev();
    const unsigned char id = text_.IsToken();
    if (id >= kFirstFieldId) {
      DeleteField(id);
      end = text_.GetPos();
      continue;
    }
    // A run of bytes that are no field token goes at once.
    int start = text_.GetPos();
    while (start > from) {
      text_.SetPos(static_cast<unsigned short>(start));
      if (!text_.Prev() || text_.GetPos() < from || text_.IsToken() >= kFirstFieldId) break;
      start = text_.GetPos();
    }
    const char* data = text_.PData();
    // Has to look before the bytes are gone: a removed line break means the line pointers need
    // refreshing.
    if (std::find(data + start, data + end, '\r') != data + end) flags |= kEditChanged | kEditLines;
    // The search above may have moved the cursor past the run's start, so it is set back before
    // deleting.
    text_.SetPos(static_cast<unsigned short>(start));
    text_.Delete(static_cast<unsigned short>(end - start));
    end = start;
  }
  text_.SetPos(static_cast<unsigned short>(from));
  return flags;
}

// An edit that replaces the selection passes noFinish and calls Finish once itself, with the flags
// of both steps combined.
int ElementText::DeleteSelection(bool noFinish) {
  if (!HasSelection()) return 0;
  const int flags = DeleteRange(selStart_, selEnd_);
  selStart_ = selEnd_ = text_.GetPos();
  if (!noFinish) Finish(flags);
  return flags;
}

// The entry goes along with the token, as DeleteToken shifts the higher ids down to match the
// shortened list. Finish is left to the caller.
int ElementText::DeleteField(unsigned char id) {
  const size_t index = id - kFirstFieldId;
  if (id >= kFirstFieldId && index < refs_.size()) refs_.erase(refs_.begin() + static_cast<long>(index));
  MarkModified();
  text_.DeleteToken(id);
  return kEditChanged;
}

EditResult ElementText::InsertField(const std::string& name) {
  MarkModified();
  EditResult result;
  // A token's id is one byte and a reference holds 36 characters: a field
  // that fits neither is refused, never cut or wrapped.
  int freed = 0;
  // Fields inside the selection give their entries back, so with all 224 in use, replacing one
  // selected field still works: 224 - 1 is below the limit.
  for (int i = selStart_; i + 2 < selEnd_; ++i)
    if (text_.PData()[i] == kTokenStart && static_cast<unsigned char>(text_.PData()[i + 2]) >= kFirstFieldId)
      ++freed;
  const bool full = static_cast<int>(refs_.size()) - freed >= kMaxFieldRefs;
  if (name.empty() || name.size() > kMaxFieldName || full || !Fits(kTokenSize, 1)) {
    result.beep = true;
    return result;
  }
  result.flags = DeleteSelection(true);
  FieldRef ref;
  ref.name = name;
  refs_.push_back(ref);
  // The entry is added first, so the id follows from the new size: the first field gets 32 + 1 - 1
  // = 32. If the token cannot go in, the entry is taken back.
  if (text_.InsertToken(kTokenField, static_cast<unsigned char>(kFirstFieldId + refs_.size() - 1))) {
    result.flags |= kEditInserted;
  } else {
    refs_.pop_back();
    result.beep = true;
  }
  if (result.flags) Finish(result.flags);
  return result;
}

std::string ElementText::CopyBytes() const {
  std::string out;
  if (!HasSelection()) return out;
  const char* data = const_cast<TokenBuffer&>(text_).PData();
  for (int i = selStart_; i < selEnd_;) {
    if (data[i] != kTokenStart) {
      out += data[i++];
      continue;
    }
    if (i + 2 < selEnd_ && static_cast<unsigned char>(data[i + 1]) == kTokenField) {
      const size_t index = static_cast<unsigned char>(data[i + 2]) - kFirstFieldId;
      if (index < refs_.size()) {
        const std::string& name = refs_[index].name;
        // A field unknown to the view is copied as "{Name?}", which pastes back as plain text
        // unless the view has a field of exactly that name.
        out += '{' + name + (IsViewField(name) ? "" : "?") + '}';
      }
    }
    i = std::min(i + kTokenSize, selEnd_);
  }
  out += '\0';
  return out;
}

int ElementText::ConvertFieldNames(std::string& text, bool* refused) {
  int first = -1;
  size_t i = 0;
  while ((i = text.find('{', i)) != std::string::npos) {
    const size_t close = text.find('}', i + 1);
    if (close == std::string::npos) break;
    const std::string name = text.substr(i + 1, close - i - 1);
    if (!IsViewField(name)) {
      // Moves on by one character only, so that an inner brace gets its turn: in "{a{Name}" the
      // first try is "a{Name", the second "Name".
      ++i;
      continue;
    }
    if (name.size() > kMaxFieldName || refs_.size() >= static_cast<size_t>(kMaxFieldRefs)) {
      *refused = true;
      ++i;
      continue;
    }
    FieldRef ref;
    ref.name = name;
    refs_.push_back(ref);
    if (first < 0) first = static_cast<int>(refs_.size()) - 1;
    const char token[kTokenSize] = {kTokenStart, static_cast<char>(kTokenField),
                                    static_cast<char>(kFirstFieldId + refs_.size() - 1), kTokenEnd};
    text.replace(i, close - i + 1, token, kTokenSize);
    i += kTokenSize;
  }
  return first;
}

EditResult ElementText::Paste(ClipKind kind, const std::string& bytes) {
  EditResult result;
  std::string text = kind == ClipKind::kNone ? std::string() : CleanPastedText(bytes);
  if (text.empty()) return result;
  // Each {name} may grow by one byte into a token and bring a reference; a
  // paste that might not fit is refused before the selection goes.
  const size_t braces = static_cast<size_t>(std::count(text.begin(), text.end(), '{'));
  const size_t fields = kind == ClipKind::kEditorFormat ? braces : 0;
  if (!Fits(text.size() + fields, fields)) {
    result.beep = true;
    return result;
  }
  // The selection has to go before the names are converted: its deletion renumbers the entries,
  // and the new tokens' ids are taken from the list's size.
  result.flags = DeleteSelection(true);
  const int added = text.find('\r') != std::string::npos ? kEditInserted | kEditLines : kEditInserted;
  int first = -1;
  if (kind == ClipKind::kEditorFormat) first = ConvertFieldNames(text, &result.beep);
  if (text_.Insert(text.data(), static_cast<unsigned short>(text.size()))) {
    result.flags |= added;
  } else {
    // The new entries are all at the end of the list, so cutting from the first one restores it.
    if (first >= 0) refs_.erase(refs_.begin() + first, refs_.end());
    result.beep = true;
  }
  if (result.flags) Finish(result.flags);
  return result;
}
