// Paths of the dictionary file and of its tables' files. The core works
// with host paths ('/' between parts); a "." or an extension belongs to the
// file-name part only, so a directory with a dot in its name is no
// extension. "$" as a table's directory stands for the program directory.
#pragma once

#include <string>

// Index of the first character of the file-name part (behind the last '/'
// or '\').
size_t FileNameStart(const std::string& path);

// Whether the file-name part holds a '.'.
bool HasExtension(const std::string& path);

// The path cut at the first '.' of its file-name part.
std::string WithoutExtension(const std::string& path);

// The first 8 characters of the file-name part up to its first '.'.
std::string BaseNameId(const std::string& path);

// The path completed against the current directory.
std::string AbsolutePath(const std::string& path);

// Everything before the last separator ("" when there is none; "/" for a
// file in the root).
std::string DirectoryOf(const std::string& path);

// The full path of a table's directory: "$" the program directory, "" the
// current directory, one with a drive ("C:\DATA") through the drive mapping
// (base/PathMapping.h), anything else completed against the current one;
// trailing separators are dropped. False when nothing remains.
bool MakeFullPathName(const std::string& directory, const std::string& programDirectory, std::string& out);

// Whether a normal file (no directory) exists at the path; it is not opened.
bool FileExists(const std::string& path);

// Makes the directory the current one: true on success.
bool ChangeDirectory(const std::string& directory);
