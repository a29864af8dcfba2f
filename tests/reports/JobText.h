// Reading a print job of the test printer back: its DSC comments and
// ghostscript's text of its pages.
#pragma once

#include <string>

// The value of the last DSC comment of that name ("%%Pages:" stands in the
// trailer too), or "" without one.
std::string Dsc(const std::string& job, const std::string& comment);
// What a shell command writes to its output.
std::string RunCommand(const std::string& command);
// Ghostscript options that show the job's pages as they were laid out. The
// driver turns a landscape page a quarter round onto its paper standing
// upright (the test printers' PPDs say Plus90); these turn it back onto the
// paper lying, so that text reads across and places are the layout's.
// Empty for a portrait job.
std::string LaidOutOptions(const std::string& file);
// Ghostscript's text of one page of the job file, as laid out.
std::string PageText(const std::string& file, int page);
