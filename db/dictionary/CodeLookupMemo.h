// CodeLookupMemo: the answers of the dictionary's validation lookups (a
// code, a range bound, a set of characters), kept while a run that asks the
// same questions for every record holds them (an import), so that each is
// read from the code table once. Writing codes forgets them, and so does
// the last release.
#pragma once

#include <functional>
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
  int Answer(char kind, const char* tableId, const char* fieldId, const char* code, char* buffer, int size,
             int* caseFlag, const std::function<int()>& read);

 private:
  struct Kept {
    int status = 0;
    std::string text;
    bool hasText = false;
    int caseFlag = 0;
  };
  int holds_ = 0;
  std::map<std::string, Kept> answers_;
};
