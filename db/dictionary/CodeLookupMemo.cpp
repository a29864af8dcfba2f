/*
 * Remembers lookup answers under a key made of the whole question, and replays status, text and
 * case flag when it is asked again. Find leaves the key in key_ for Keep, so the read between them
 * must not ask the memo another question.
 */
#include "db/dictionary/CodeLookupMemo.h"

#include <cstring>

void CodeLookupMemo::Release() {
  // An extra Release at zero does nothing, so the count cannot go negative.
  if (holds_ > 0 && --holds_ == 0) answers_.clear();
}

const CodeLookupMemo::Kept* CodeLookupMemo::Find(char kind, const char* tableId, const char* fieldId,
                                                 const char* code, int size) {
  key_.assign(1, kind);
  for (const char* part : {tableId, fieldId, code}) {
    if (part) key_ += part;
    // The zero after each part keeps "AB", "C" apart from "A", "BC". A null part gives the same
    // key as an empty one.
    key_ += '\0';
  }
  // The size belongs to the question because a buffer that is too small gets a different answer.
  key_ += std::to_string(size);
  const auto found = answers_.find(key_);
  return found == answers_.end() ? nullptr : &found->second;
}

int CodeLookupMemo::Keep(int status, const char* buffer, int size, const int* caseFlag) {
  Kept kept;
  kept.status = status;
  if (buffer && size > 0) {
    kept.text.assign(buffer, strnlen(buffer, static_cast<size_t>(size)));
    // Text without a terminator inside the buffer is kept as such: four nonzero bytes in a buffer
    // of 4 are given back without adding a fifth.
    kept.hasText = kept.text.size() < static_cast<size_t>(size);
  }
  if (caseFlag) kept.caseFlag = *caseFlag;
  answers_.emplace(key_, std::move(kept));
  return status;
}

int CodeLookupMemo::Give(const Kept& kept, char* buffer, int size, int* caseFlag) {
  if (buffer && size > 0) {
    std::memcpy(buffer, kept.text.data(), kept.text.size());
    if (kept.hasText) buffer[kept.text.size()] = '\0';
  }
  if (caseFlag) *caseFlag = kept.caseFlag;
  return kept.status;
}
