// Go To Date (dialog 1170): edits the calendar's shown date as text. It
// opens with a typed character and the caret behind it, or with the shown
// date selected; OK takes a text that is a date and closes, any other text
// beeps and keeps the dialog open.
#pragma once

#include "services/dialogs/AppDialog.h"
#include "controls/calendar/CalendarModel.h"
#include "controls/calendar/DateEdit.h"

class GoToDateDialog : public AppDialog {
 public:
  // typed: the character that opened the dialog, 0 for none. The model's
  // shown date changes only on OK.
  GoToDateDialog(owl::Window* calendar, CalendarModel& model, char typed);

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;

 private:
  CalendarModel& model_;
  char typed_;
  DateEdit* edit_;
};
