/*
 * Fills the edit when the dialog opens and, on OK, has the model parse the text before GoTo
 * changes the shown date, so a rejected text leaves the calendar untouched.
 */
#include "controls/calendar/GoToDateDialog.h"

#include <string>

#include "resources/ResourceIds.h"

GoToDateDialog::GoToDateDialog(owl::Window* calendar, CalendarModel& model, char typed)
    : AppDialog(calendar, IDD_GOTO_DATE),
      model_(model),
      typed_(typed),
      edit_(new DateEdit(this, IDC_GOTO_DATE_TEXT)) {}

void GoToDateDialog::SetupWindow() {
  AppDialog::SetupWindow();
  CenterOver(Parent() ? Parent()->Handle() : nullptr);
  if (typed_ != 0) {
    const char text[2] = {typed_, '\0'};
    edit_->SetCaption(text);
    // An empty selection after the one character, so further typing adds to it; 0 to -1 below
    // selects the whole text, so typing replaces it.
    edit_->SetSelection(1, 1);
  } else {
    edit_->SetCaption(model_.GoToText().c_str());
    edit_->SetSelection(0, -1);
  }
}

void GoToDateDialog::Ok(owl::Message& msg) {
  Date date;
  if (!model_.ParseGoTo(edit_->GetCaption().c_str(), date)) {
    MessageBeep(MB_OK);
    SetFocus(edit_->Handle());
    return;
  }
  model_.GoTo(date);
  AppDialog::Ok(msg);
}
