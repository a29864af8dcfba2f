// Stored forms opened on the frame's desktop as a user opens them, and the
// record cycle's view of them for the window tests: the box of a field, its
// text, the status bar's message, the customers of the sample database.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class Database;
class FMgrMain;
class Form;
class FormControl;
class ScrollForm;

// The last form, and the last list, opened on the frame's desktop; null
// without one.
Form* LastForm(FMgrMain* frame);
ScrollForm* LastList(FMgrMain* frame);
// The form of the desktop's active window, or null.
Form* ActiveForm(FMgrMain* frame);
// Opens the stored form by id and answers its window, or null.
Form* OpenStoredForm(FMgrMain* frame, const char* id);
// Opens the stored list by id and answers its window, or null.
ScrollForm* OpenStoredList(FMgrMain* frame, const char* id);
// In the File Open (or Delete) dialog: picks the row of the stored design
// with the id and presses OK.
void ChooseStoredDesign(FMgrMain* frame, HWND dialog, const char* id);
// The text the list gives the row of the record; "(none)" without one.
std::string RowText(ScrollForm& list, int32_t key);
// The texts the list gives its rows from the grid's top row on, `most` at
// the most (read through the list's view, and so through its filter).
std::vector<std::string> RowTextsFromTop(ScrollForm& list, size_t most);
// Whether the record is among the rows the list's grid has loaded.
bool Loaded(ScrollForm& list, int32_t key);
// The record selected in the list's grid, -1 for none.
int32_t Selected(ScrollForm& list);
// Watches, while it lives, the rows a list window answers its grid (the
// grid's requests are sent to the list's window): the record read last and
// the text the grid was last given for each record. One at a time.
class RowAnswers {
 public:
  explicit RowAnswers(HWND list);
  ~RowAnswers();
  RowAnswers(const RowAnswers&) = delete;
  RowAnswers& operator=(const RowAnswers&) = delete;

  bool Watching() const { return hook_ != nullptr; }
  int32_t LastRead() const { return lastRead_; }
  // "(none)" for a record the grid was not given since the watch began.
  std::string Shown(int32_t key) const;

 private:
  static LRESULT CALLBACK See(int code, WPARAM wParam, LPARAM lParam);

  HWND list_;
  HHOOK hook_;
  int32_t lastRead_ = -1;
  std::map<int32_t, std::string> shown_;
};
// Dispatches messages through the application's loop until `done` holds
// or the time is up.
void PumpFor(DWORD milliseconds, const std::function<bool()>& done);
// The form's control for the view field, or null.
FormControl* ControlFor(Form* form, const char* field);
HWND BoxFor(Form* form, const char* field);
// A point of the form's client area away from every control and title.
POINT EmptyFormPoint(Form* form);
// The middle of the form's tool-strip button for the command, in the
// strip's client coordinates: false when the strip has no such button.
bool StripButtonPoint(Form* form, int command, POINT* at);
// The whole of a window's text.
std::string WindowText(HWND window);
// Replaces a box's text keystroke by keystroke, as typing over it does.
void TypeInto(HWND box, const std::string& text);
// The status bar's message area.
std::string StatusMessage();
// The stored NAME of the customer with the number; "(none)" without one.
std::string StoredCustomerName(Database* database, int number);
// The stored text of the field of that customer; "(none)" without one.
std::string StoredCustomerField(Database* database, int number, const char* field);
