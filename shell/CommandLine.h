// The database named on the program's command line: the whole command line,
// which may be a path with blanks, or a path in double quotes as the shell
// and file managers pass one.
#pragma once

#include <string>

// The command line without surrounding blanks and, when it starts with a
// double quote, the text up to the closing quote (or the end).
std::string DatabaseArgument(const std::string& commandLine);
