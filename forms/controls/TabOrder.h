// The order of a form's controls, which is also their tab order: frames
// stay at the end, so that tabbing never stops on a frame and frames lie
// behind the controls they surround.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Where a new control goes among controls of the given kinds: before the
// trailing run of frames, else at the end.
size_t TabInsertIndex(const std::vector<int16_t>& kinds);

// One control as the initial-focus choice sees it.
struct FocusCandidate {
  int16_t kind = 0;
  bool displayOnly = false;
  bool hasWindow = true;
};

// The control that gets the focus when a form opens: the remembered one
// (`remembered`, -1 for none) when its window exists and it is not display
// only, else the first edit box, text box, combo box, check box or button
// that is not display only; -1 when there is none.
int InitialFocusIndex(const std::vector<FocusCandidate>& controls, int remembered);
