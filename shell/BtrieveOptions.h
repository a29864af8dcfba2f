// The option string the record manager is started with, from the [Btrieve]
// keys of the initialisation file: "default", "options" and "transfile".
#pragma once

#include <string>

// The options used when [Btrieve] "options" is empty.
constexpr const char* kDefaultBtrieveOptions = "/m:48 /p:4096 /f:125 /l:20 /n:12";

// A non-zero useDefault gives the empty string whatever the other keys say.
// Otherwise the options (the built-in ones when empty), followed by " /t:"
// and the transaction file when one is named and the options hold no "/t:"
// of their own.
std::string BtrieveOptionString(int useDefault, const std::string& options, const std::string& transfile);
