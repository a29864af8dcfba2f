// The caption of a data window: what it is, what it is busy with, which
// window it is linked to, and whether it shows a new record.
#pragma once

#include <string>

// What a data window does besides showing records.
constexpr int kProcessNone = 0;
constexpr int kProcessSorting = 1;
constexpr int kProcessImporting = 2;
constexpr int kProcessExporting = 3;

struct CaptionState {
  bool designMode = false;
  std::string description;
  int processMode = kProcessNone;
  bool ownedPopup = false;
  bool linked = false;
  std::string parentDescription;
  bool newRecord = false;
};

std::string DataWindowCaption(const CaptionState& state);
