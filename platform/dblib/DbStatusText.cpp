/*
 * Turns numeric status and operation codes into English by searching two constant tables.
 * DbStatusMessage builds the whole text from DbStatusMeaning and DbOperationName, which both go
 * through Find and supply their own wording for a code it does not have. Nothing is kept between
 * calls, so they can come in any order.
 */
#include "platform/dblib/DbStatusText.h"

#include <cstddef>

namespace {

// One code and its text. Status texts start in lower case and have no full stop, because
// DbStatusMessage adds the capital and the stop; a new entry should do the same.
struct Entry {
  int code;
  const char* text;
};

// Statuses of the record manager, then the engine's own.
const Entry kStatuses[] = {
    {0, "the operation succeeded"},
    {1, "the operation is not valid here"},
    {2, "a disk read or write failed"},
    {3, "the table file is not open"},
    {4, "no record has that key value"},
    {5, "a record with that key value already exists"},
    {6, "the index number is not valid"},
    {7, "the index number differs from the one of the current record"},
    {8, "there is no current record to move from"},
    {9, "the end of the table was reached"},
    {10, "a key that may not change was changed"},
    {11, "the file name is not valid"},
    {12, "the table file was not found"},
    {18, "the disk is full"},
    {20, "the record manager is not running"},
    {22, "the data buffer is too short for the record"},
    {25, "the table file could not be created"},
    {30, "the file is not a table file"},
    {35, "the directory was not found"},
    {36, "the transaction could not be started or ended"},
    {37, "a transaction is already in progress"},
    {39, "no transaction is in progress"},
    {40, "a transaction can change at most 11 table files"},
    {41, "the operation is not allowed inside a transaction"},
    {43, "the record position is not valid"},
    {46, "access to the table file is denied"},
    {48, "the alternate collating sequence is missing"},
    {49, "a key field has a type that cannot be indexed"},
    {59, "the table file already exists"},
    {64, "the record does not pass the filter"},
    {80, "another user changed the record since it was read"},
    {81, "the record could not be locked"},
    {84, "the record is in use by another user"},
    {85, "the table file is locked by another user"},
    {86, "too many table files are open"},
    {88, "the table file is open in an incompatible mode"},
    {120, "a table of the view could not be opened"},
    {500, "there is not enough memory"},
    {501, "the table is already open"},
    {502, "the record is longer than a table record may be"},
    {510, "the table is not in the data dictionary"},
    {511, "the field was not found"},
    {512, "the link was not found"},
    {513, "the index was not found"},
    {514, "the record cannot be inserted"},
    {515, "the record cannot be deleted"},
    {516, "the field is not in the view's primary table"},
};

// Holds plain codes below 100 only. DbOperationName tries the exact code first, so an entry from
// 100 to 499 would hide the lock-bias reading of that code.
const Entry kOperations[] = {
    {0, "Open"},
    {1, "Close"},
    {2, "Insert"},
    {3, "Update"},
    {4, "Delete"},
    {5, "Get Equal"},
    {6, "Get Next"},
    {7, "Get Previous"},
    {8, "Get Greater"},
    {9, "Get Greater or Equal"},
    {10, "Get Less"},
    {11, "Get Less or Equal"},
    {12, "Get First"},
    {13, "Get Last"},
    {14, "Create"},
    {15, "Stat"},
    {19, "Begin Transaction"},
    {20, "End Transaction"},
    {21, "Abort Transaction"},
    {22, "Get Position"},
    {23, "Get Direct"},
    {24, "Step Next"},
    {27, "Unlock"},
    {33, "Step First"},
    {34, "Step Last"},
    {35, "Step Previous"},
};

// Searches from the front, as the codes have gaps and cannot serve as indexes. The first match
// wins, so a second entry with the same code would never be seen. Null means the code is not in
// the table.
const char* Find(const Entry* entries, size_t count, int code) {
  for (size_t i = 0; i < count; ++i) {
    if (entries[i].code == code) return entries[i].text;
  }
  return nullptr;
}

}  // namespace

std::string DbStatusMeaning(int status) {
  const char* text = Find(kStatuses, sizeof kStatuses / sizeof kStatuses[0], status);
  return text ? text : "the status is not one the program knows";
}

std::string DbOperationName(int operation) {
  size_t count = sizeof kOperations / sizeof kOperations[0];
  if (const char* name = Find(kOperations, count, operation)) return name;
  // The hundreds are the lock bias and the rest is the operation: 215 gives 215 % 100 = 15 and 215
  // / 100 * 100 = 200, hence "Stat (lock bias 200)". When the rest is unknown, as in 117, the
  // result falls through to "operation 117".
  if (operation >= 100 && operation < 500) {
    if (const char* name = Find(kOperations, count, operation % 100))
      return std::string(name) + " (lock bias " + std::to_string(operation / 100 * 100) + ")";
  }
  return "operation " + std::to_string(operation);
}

std::string DbStatusMessage(int status, int operation) {
  std::string meaning = DbStatusMeaning(status);
  // Raises the first letter only when it is a to z; another character stays as it is.
  if (!meaning.empty())
    meaning[0] = static_cast<char>(meaning[0] - ('a' <= meaning[0] && meaning[0] <= 'z' ? 'a' - 'A' : 0));
  // Status 4 with operation 5 gives "Database status 4.", then "No record has that key value." on
  // the next line and, after a blank line, "Operation: Get Equal (5)."
  std::string text = "Database status " + std::to_string(status) + ".\r\n" + meaning + ".";
  // A negative operation means there is none to name, and the last paragraph is left out.
  if (operation >= 0)
    text += "\r\n\r\nOperation: " + DbOperationName(operation) + " (" + std::to_string(operation) + ").";
  return text;
}
