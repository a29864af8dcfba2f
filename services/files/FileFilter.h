// File-type filters of the Open and Save As dialogs. The program writes a
// filter as one text of description and pattern pairs, each part ended by
// "|" ("Form Templates (*.frm)|*.frm|"); the common dialogs take the parts
// ended by zero bytes and the list by one more.
#pragma once

#include <string>

// The common dialogs' form of a "|" filter: every "|" becomes a zero byte,
// and the text ends in two zero bytes (a last part without its "|" is
// ended too). Null or "" gives the empty list.
std::string CommonDialogFilter(const char* pairs);
