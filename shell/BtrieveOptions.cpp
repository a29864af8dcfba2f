/*
 * Builds the record manager's start options; for example, "/p:4096" with the transaction file
 * "C:\T.TRN" gives "/p:4096 /t:C:\T.TRN".
 */
#include "shell/BtrieveOptions.h"

std::string BtrieveOptionString(int useDefault, const std::string& options, const std::string& transfile) {
  if (useDefault != 0) return std::string();
  std::string result = options.empty() ? kDefaultBtrieveOptions : options;
  if (!transfile.empty() && result.find("/t:") == std::string::npos) result += " /t:" + transfile;
  return result;
}
