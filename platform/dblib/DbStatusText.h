// The detailed text that the DB library shows for a record-manager or
// engine status and the operation that answered it. No window code.
#pragma once

#include <string>

// What the status means, as a sentence without its full stop; an unknown
// status gets a text that says so.
std::string DbStatusMeaning(int status);
// The operation's name; a lock bias (100, 200, 300, 400) added to the code
// is named after it. An unknown code is named by its number.
std::string DbOperationName(int operation);
// The whole message: the status, its meaning and, for an operation of 0 or
// more, the operation.
std::string DbStatusMessage(int status, int operation);
