/*
 * Clicks OK, pumps the input, and only then collects the messages shown.
 */
#include "tests/reportdesign/OkMessages.h"

#include "tests/services/DialogTestMain.h"
#include "tests/services/InputScript.h"

std::vector<std::string> Ok(HWND dialog) {
  ClickControl(Item(dialog, IDOK));
  PumpInput();
  return TakeShownMessages();
}
