// Buffer: editable text in one growable block with a cursor; the base of
// the line-keeping TextBuffer and the token-keeping TokenBuffer that report
// elements hold. The byte at GetTail() is always a NUL; the block never
// shrinks and never grows past 65530 bytes.
#pragma once

#include <memory>

class Buffer {
 public:
  // Allocates `size` bytes (at least 1) holding an empty text; `delta` is
  // the least step the block grows by. IsValid() is 0 when that failed.
  Buffer(unsigned short size, unsigned short delta);
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;
  virtual ~Buffer();

  virtual int IsValid() const { return valid_; }
  virtual void Clear();
  virtual int Insert(char c);
  // Inserts n bytes at the cursor and moves the cursor behind them: 1, or 0
  // (text unchanged) when the block cannot grow.
  // REQUIRES: `text` does not point into this buffer.
  virtual int Insert(const char* text, unsigned short n);
  // Deletes up to n bytes at the cursor; answers how many went.
  virtual int Delete(unsigned short n);
  virtual int Next();
  virtual int Prev();
  virtual char* PPos();
  // Null for an offset outside the block.
  virtual char* PAt(unsigned short index);
  virtual char* PData();
  virtual unsigned short GetPos() const { return pos_; }
  // Places the cursor when p lies in the text, else keeps it; answers it.
  virtual unsigned short SetPos(unsigned short p);
  virtual unsigned short GetHead() const { return 0; }
  // Cuts or extends the text to t bytes when t fits the block (1), else 0.
  // Used after raw text was written into the block through PData().
  virtual int SetTail(unsigned short t);
  virtual unsigned short GetTail() const { return tail_; }
  // Called after the block moved.
  virtual void UpdatePointers();

 protected:
  std::unique_ptr<char[]> data_;
  int valid_ = 0;
  unsigned short tail_ = 0;
  unsigned short pos_ = 0;
  unsigned short size_ = 0;
  unsigned short delta_ = 0;
};
