// TokenBuffer: a TextBuffer whose text may carry 4-byte field tokens
// (0x01, kind, id, 0x02); the cursor steps over a token as one unit. Report
// elements keep their text in one: a field reference has kind 32 and id 32 +
// its index in the element's field list. The bytes 0x01 and 0x02 occur only
// as token delimiters; a token cut short by the end of the text ends there.
#pragma once

#include "base/TextBuffer.h"

constexpr char kTokenStart = 0x01;
constexpr char kTokenEnd = 0x02;
constexpr unsigned char kTokenField = 32;  // kind of a field reference
constexpr unsigned char kFirstFieldId = 32;
constexpr int kTokenSize = 4;

class TokenBuffer : public TextBuffer {
 public:
  TokenBuffer(int size, int delta);

  // Over a whole token, or one byte.
  int Next() override;
  int Prev() override;
  // Places the cursor as Buffer does, then answers the offset of the nearest
  // token start among the cursor's byte and the nine before it, or the
  // cursor when there is none.
  unsigned short SetPos(unsigned short p) override;

  // Inserts the token at the cursor: 1, or 0 when the buffer cannot grow.
  virtual int InsertToken(unsigned char kind, unsigned char id);
  // Deletes every token with the id and renumbers those above it down by
  // one, so ids stay dense when a field is removed. Answers the number
  // deleted, or -1 for an id below 32.
  virtual int DeleteToken(unsigned char id);

  // Offset of the first token with the id, or -1.
  int GetTokenPos(unsigned char id) const;
  int NumTokens() const;
  // Id of token i counted from 0, or 0.
  unsigned char GetTokenID(int i) const;
  // Deletes every token whose id is at or above `limit`.
  void RemoveInvalidTokens(unsigned char limit);
  // Id of the token that starts at the cursor, or 0.
  unsigned char IsToken() const;
  // The kind byte of the token that starts at the cursor (its id follows),
  // or null.
  unsigned char* GetToken();

 private:
  // Whether a token starts at the offset and its id byte lies in the text.
  bool TokenAt(int offset) const;
  // Offset behind the token starting at the offset (behind its 0x02, or the
  // tail when the text ends first).
  int TokenEndAfter(int offset) const;
  // Deletes the token starting at the offset with the cursor placed there.
  int DeleteTokenAt(int offset);
};
