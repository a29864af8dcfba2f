// The transfer slots of the controls that hold more than a text or a check
// state: what a dialog's caller fills before it runs and reads after OK.
#pragma once

#include <string>
#include <vector>

namespace owl {

struct ListBoxData {
  std::vector<std::string> strings;
  std::vector<int> selection;  // indexes of the selected strings
};

struct ComboBoxData {
  std::vector<std::string> strings;
  std::string selection;  // the edit text, or the selected string
};

struct ScrollBarData {
  int low = 0;
  int high = 100;
  int position = 0;
};

}  // namespace owl
