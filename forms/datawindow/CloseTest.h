// The close test of a data window, in its order:
//   1. while a record print runs the window stays open; the user may abort
//      the print job;
//   2. an open attached report is closed;
//   3. a changed record is offered for saving (the window's QuerySaveRecord);
//   4. a changed design of a window that asks about its design is offered
//      for saving: Cancel keeps the window, No closes it, Yes stores the
//      window's own design and closes only when that succeeded.
// The window supplies the questions and the work through CloseSteps.
#pragma once

class CloseSteps {
 public:
  virtual ~CloseSteps() = default;
  virtual bool IsPrintingRecord() = 0;
  // Message 4047 with the description; true for Yes.
  virtual bool AskAbortPrint() = 0;
  virtual void AbortPrint() = 0;
  virtual bool HasOpenReport() = 0;
  virtual void CloseReport() = 0;
  // 0 keeps the window open.
  virtual int QuerySaveRecord() = 0;
  // Message 2501 with Yes, No and Cancel: kAnswerYes, kAnswerNo or
  // kAnswerCancel.
  virtual int AskSaveDesign() = 0;
  // Stores this window's design: true when it was stored.
  virtual bool SaveOwnDesign() = 0;
};

struct CloseState {
  bool designMode = false;
  bool designChanged = false;
  // Owned popups and owned windows never ask about their design.
  bool ownedPopup = false;
  bool owned = false;
};

bool CanCloseDataWindow(const CloseState& state, CloseSteps& steps);
