/*
 * Holds the table of push button commands and looks them up by position, by id or by the digits a
 * design stores. Parsing goes through the id lookup, so a number missing from the table is no
 * command.
 */
#include "designs/ButtonCommands.h"

#include "resources/ResourceIds.h"

namespace {

// The row order is the index order. A new row needs kButtonCommandCount raised as well; a count
// above the rows would leave entries with null texts.
const ButtonCommand kCommands[kButtonCommandCount] = {
    {CM_UPDATE_RECORD, "Update Record", "OK"},     {CM_CANCEL_RECORD, "Cancel Update", "Cancel"},
    {CM_NEXT_RECORD, "Next Record", "Next"},       {CM_PREVIOUS_RECORD, "Previous Record", "Prev"},
    {CM_DELETE_RECORD, "Delete Record", "Delete"}, {CM_NEW_RECORD, "New Record", "Add"},
    {CM_FIRST_RECORD, "First Record", "First"},    {CM_LAST_RECORD, "Last Record", "Last"},
    {CM_SEARCH_RECORD, "Search Record", "Search"}, {CM_LOOKUP, "Lookup", "Lookup"},
    {CM_PRINT_RECORD, "Print Record", "Print"},    {CM_NEW_PAGE, "New Page", "Page"},
};

}  // namespace

const ButtonCommand& ButtonCommandAt(int index) { return kCommands[index]; }

int ButtonCommandIndex(int id) {
  for (int i = 0; i < kButtonCommandCount; ++i)
    if (kCommands[i].id == id) return i;
  return -1;
}

int ParseButtonCommand(const std::string& text) {
  // Five digits hold every id; more can only be a damaged design.
  if (text.empty() || text.size() > 5) return 0;
  // At most 99999, so the sum cannot overflow an int.
  int number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return ButtonCommandIndex(number) >= 0 ? number : 0;
}
