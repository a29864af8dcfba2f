#include "forms/datawindow/CloseTest.h"

#include "services/messages/MessageBoxes.h"

bool CanCloseDataWindow(const CloseState& state, CloseSteps& steps) {
  if (steps.IsPrintingRecord()) {
    if (steps.AskAbortPrint()) steps.AbortPrint();
    return false;
  }
  if (steps.HasOpenReport()) steps.CloseReport();
  if (!steps.QuerySaveRecord()) return false;
  if ((!state.designMode && !state.designChanged) || state.ownedPopup || state.owned) return true;
  switch (steps.AskSaveDesign()) {
    case kAnswerYes:
      // The design of this window, not whichever child is active; a design
      // that could not be stored keeps its window so that nothing is lost.
      return steps.SaveOwnDesign();
    case kAnswerNo:
      return true;
    default:
      return false;
  }
}
