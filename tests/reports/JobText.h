// Reading a print job of the test printer back: its DSC comments and
// ghostscript's text of its pages.
#pragma once

#include <string>

// The value of the last DSC comment of that name ("%%Pages:" stands in the
// trailer too), or "" without one.
std::string Dsc(const std::string& job, const std::string& comment);
// What a shell command writes to its output.
std::string RunCommand(const std::string& command);
// Ghostscript's text of one page of the job file.
std::string PageText(const std::string& file, int page);
