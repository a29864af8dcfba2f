// TextBuffer: a Buffer that keeps a table of line starts. A carriage return
// (13) ends a line and the next one starts behind it; line feeds mean
// nothing. The table follows inserts and deletes that touch no carriage
// return; anything else rebuilds it.
#pragma once

#include <vector>

#include "base/Buffer.h"
#include "base/RtString.h"

class TextBuffer : public Buffer {
 public:
  TextBuffer(int size, int delta);

  using Buffer::Insert;
  void Clear() override;
  int Insert(const char* text, unsigned short n) override;
  // 1 when bytes were deleted, 0 when none were.
  int Delete(unsigned short n) override;
  void UpdatePointers() override;

  int NumLines() const { return static_cast<int>(lines_.size()); }
  // The last line that starts at or before the cursor.
  int CurLine() const;
  // Offset of the line's first byte; 0 for a line out of range.
  unsigned short LineHead(int line) const;
  // Offset of the carriage return that ends the line, or the tail for the
  // last line; 0 for a line out of range.
  unsigned short LineTail(int line) const;
  // The line's first byte; null for a line out of range.
  char* PLine(int line);
  virtual int Insert(const string& s);
  virtual void CompLines();

 private:
  std::vector<unsigned short> lines_;
};
