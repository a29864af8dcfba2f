// The two names of a file: the Windows path the program's windows, its
// command line and its initialisation file use, and the host path the
// portable core (dictionary, record manager) opens. Core code changes the
// host's current directory; SyncCurrentDirectory makes the Windows one
// follow it.
#pragma once

#include <string>

// The host path of a Windows path, completed against the Windows current
// directory; empty when it has none.
std::string HostPath(const char* windowsPath);
// The Windows path of a host path; empty when it has none.
std::string WindowsPath(const std::string& hostPath);
// Makes the Windows current directory the host's current directory.
void SyncCurrentDirectory();
// Installs Wine's drive mapping as the core's path mapping
// (base/PathMapping.h): table directories with a drive resolve through it
// and paths are shown in their drive form.
void UseWinePathMapping();
