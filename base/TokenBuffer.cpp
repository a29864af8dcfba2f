/*
 * Finds and edits field tokens by scanning the text's bytes; no index of them is kept, so each
 * lookup by id or number starts again at the front. TokenAt decides whether a token starts at an
 * offset, TokenEndAfter where it stops. Deletion works at the inherited cursor, so it moves pos_.
 */
#include "base/TokenBuffer.h"

TokenBuffer::TokenBuffer(int size, int delta) : TextBuffer(size, delta) {}

bool TokenBuffer::TokenAt(int offset) const {
  return valid_ && offset + 2 < tail_ && data_[offset] == kTokenStart;
}

int TokenBuffer::TokenEndAfter(int offset) const {
  int i = offset + 1;
  while (i < tail_ && data_[i] != kTokenEnd) ++i;
  return i < tail_ ? i + 1 : tail_;
}

int TokenBuffer::DeleteTokenAt(int offset) {
  pos_ = static_cast<unsigned short>(offset);
  int length = TokenEndAfter(offset) - offset;
  Delete(static_cast<unsigned short>(length));
  return length;
}

int TokenBuffer::Next() {
  if (!valid_ || pos_ >= tail_) return 0;
  if (data_[pos_] == kTokenStart)
    pos_ = static_cast<unsigned short>(TokenEndAfter(pos_));
  else
    ++pos_;
  return 1;
}

int TokenBuffer::Prev() {
  if (!valid_ || pos_ == 0) return 0;
  --pos_;
  // An end byte means a token lies just behind: with one at 5 to 8, a cursor at 9 drops to 8 and
  // runs back to 5.
  if (data_[pos_] == kTokenEnd)
    while (pos_ > 0 && data_[pos_] != kTokenStart) --pos_;
  return 1;
}

unsigned short TokenBuffer::SetPos(unsigned short p) {
  Buffer::SetPos(p);
  if (!valid_) return pos_;
  // Only the answer moves, not pos_: with a token at 10 and the cursor at 12, the answer is 10.
  for (int i = pos_; i >= 0 && i >= pos_ - 9; --i)
    if (data_[i] == kTokenStart) return static_cast<unsigned short>(i);
  return pos_;
}

int TokenBuffer::InsertToken(unsigned char kind, unsigned char id) {
  const char token[kTokenSize] = {kTokenStart, static_cast<char>(kind), static_cast<char>(id), kTokenEnd};
  return Insert(token, kTokenSize);
}

int TokenBuffer::DeleteToken(unsigned char id) {
  if (id < kFirstFieldId) return -1;
  int deleted = 0;
  int i = 0;
  while (i < tail_) {
    if (!TokenAt(i)) {
      ++i;
      continue;
    }
    auto tokenId = static_cast<unsigned char>(data_[i + 2]);
    if (tokenId == id) {
      const int cursor = pos_;
      const int length = DeleteTokenAt(i);
      // A cursor behind the token moves back with the text; one inside it
      // goes to where the token was.
      if (cursor >= i + length)
        pos_ = static_cast<unsigned short>(cursor - length);
      else
        pos_ = static_cast<unsigned short>(cursor > i ? i : cursor);
      ++deleted;
      continue;
    }
    // With ids 32, 33, 34, deleting 33 turns 34 into 33; the scan then steps past that token, so
    // its new id is not matched as well.
    if (tokenId > id) data_[i + 2] = static_cast<char>(tokenId - 1);
    i = TokenEndAfter(i);
  }
  return deleted;
}

int TokenBuffer::GetTokenPos(unsigned char id) const {
  int i = 0;
  while (i < tail_) {
    if (!TokenAt(i)) {
      ++i;
      continue;
    }
    if (static_cast<unsigned char>(data_[i + 2]) == id) return i;
    i = TokenEndAfter(i);
  }
  return -1;
}

int TokenBuffer::NumTokens() const {
  int count = 0;
  for (int i = 0; valid_ && i < tail_; ++i)
    if (data_[i] == kTokenStart) ++count;
  return count;
}

unsigned char TokenBuffer::GetTokenID(int i) const {
  if (i < 0) return 0;
  for (int offset = 0; valid_ && offset < tail_; ++offset) {
    if (data_[offset] != kTokenStart) continue;
    // Start bytes are counted as in NumTokens, so a token cut off before its id still takes a
    // number but answers 0.
    if (i-- == 0) return TokenAt(offset) ? static_cast<unsigned char>(data_[offset + 2]) : 0;
  }
  return 0;
}

void TokenBuffer::RemoveInvalidTokens(unsigned char limit) {
  int i = 0;
  while (i < tail_) {
    // After a deletion i stays, as the text behind has moved there and may begin with another
    // token.
    if (TokenAt(i) && static_cast<unsigned char>(data_[i + 2]) >= limit)
      DeleteTokenAt(i);
    else
      ++i;
  }
}

unsigned char TokenBuffer::IsToken() const {
  return TokenAt(pos_) ? static_cast<unsigned char>(data_[pos_ + 2]) : 0;
}

unsigned char* TokenBuffer::GetToken() {
  return TokenAt(pos_) ? reinterpret_cast<unsigned char*>(data_.get() + pos_ + 1) : nullptr;
}
