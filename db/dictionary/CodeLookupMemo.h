// CodeLookupMemo: the answers of the dictionary's validation lookups (a
// code, a range bound, a set of characters), kept while a run that asks the
// same questions for every record holds them (an import), so that each is
// read from the code table once. Writing codes forgets them, and so does
// the last release.
#pragma once

#include <map>
#include <string>

class CodeLookupMemo {
 public:
  void Hold() { ++holds_; }
  void Release();
  void Forget() { answers_.clear(); }
  bool Held() const { return holds_ > 0; }

  // The status `read` answers for the question; while held, from memory
  // after the first time, with the text that `read` left in `buffer` (up to
  // its terminating zero) and the case flag given back as `read` set them.
  // A template, so that a question answered from memory costs no call
  // through a function object (an import asks one for every field of every
  // line).
  template <class Read>
  int Answer(char kind, const char* tableId, const char* fieldId, const char* code, char* buffer, int size,
             int* caseFlag, const Read& read) {
    if (holds_ == 0) return read();
    const Kept* kept = Find(kind, tableId, fieldId, code, buffer ? size : -1);
    if (kept == nullptr) return Keep(read(), buffer, size, caseFlag);
    return Give(*kept, buffer, size, caseFlag);
  }

 private:
  struct Kept {
    int status = 0;
    std::string text;
    bool hasText = false;
    int caseFlag = 0;
  };
  // The kept answer of the question, or null; the question's key stays in
  // key_ for Keep.
  const Kept* Find(char kind, const char* tableId, const char* fieldId, const char* code, int size);
  int Keep(int status, const char* buffer, int size, const int* caseFlag);
  static int Give(const Kept& kept, char* buffer, int size, int* caseFlag);

  int holds_ = 0;
  std::map<std::string, Kept, std::less<>> answers_;
  std::string key_;
};
