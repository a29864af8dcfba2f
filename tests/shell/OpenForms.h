// Stored forms opened on the frame's desktop as a user opens them, and the
// record cycle's view of them for the window tests: the box of a field, its
// text, the status bar's message, the customers of the sample database.
#pragma once

#include <windows.h>

#include <string>

class Database;
class FMgrMain;
class Form;
class FormControl;

// Opens the stored form by id and answers its window, or null.
Form* OpenStoredForm(FMgrMain* frame, const char* id);
// The form's control for the view field, or null.
FormControl* ControlFor(Form* form, const char* field);
HWND BoxFor(Form* form, const char* field);
std::string WindowText(HWND window);
// Replaces a box's text keystroke by keystroke, as typing over it does.
void TypeInto(HWND box, const std::string& text);
// The status bar's message area.
std::string StatusMessage();
// The stored NAME of the customer with the number; "(none)" without one.
std::string StoredCustomerName(Database* database, int number);
