// Finds a resource in the bytes of a compiled resource file (.res), as the
// resource compiler writes it, for tests that read our compiled templates.
#pragma once

#include <string>

// The bytes of the resource of numeric type and id; false when the file
// holds none or is malformed.
bool FindResourceData(const std::string& res, int type, int id, std::string* data);
std::string ReadBinaryFile(const std::string& path);
