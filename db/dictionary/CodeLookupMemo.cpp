#include "db/dictionary/CodeLookupMemo.h"

#include <cstring>

void CodeLookupMemo::Release() {
  if (holds_ > 0 && --holds_ == 0) answers_.clear();
}

int CodeLookupMemo::Answer(char kind, const char* tableId, const char* fieldId, const char* code,
                           char* buffer, int size, int* caseFlag, const std::function<int()>& read) {
  if (holds_ == 0) return read();
  std::string key(1, kind);
  for (const char* part : {tableId, fieldId, code}) {
    key += part ? part : "";
    key += '\0';
  }
  key += std::to_string(buffer ? size : -1);
  auto found = answers_.find(key);
  if (found == answers_.end()) {
    Kept kept;
    kept.status = read();
    if (buffer && size > 0) {
      kept.text.assign(buffer, strnlen(buffer, static_cast<size_t>(size)));
      kept.hasText = kept.text.size() < static_cast<size_t>(size);
    }
    if (caseFlag) kept.caseFlag = *caseFlag;
    found = answers_.emplace(std::move(key), std::move(kept)).first;
    return found->second.status;
  }
  const Kept& kept = found->second;
  if (buffer && size > 0) {
    std::memcpy(buffer, kept.text.data(), kept.text.size());
    if (kept.hasText) buffer[kept.text.size()] = '\0';
  }
  if (caseFlag) *caseFlag = kept.caseFlag;
  return kept.status;
}
