#include "forms/datawindow/FormScrolling.h"

int ScrollRange(int extent, int size, int unit) { return extent > size ? (extent - size) / unit + 1 : 0; }

int ScrollToShow(int low, int high, int position, int unit, int size) {
  const int start = position * unit;
  const int end = start + size;
  if (low < start) return position - (start - low + unit - 1) / unit;
  if (high > end) return position + (high - end + unit - 1) / unit;
  // The offset fits in the free space beyond the control: the form's start
  // shows it too.
  if (start < end - high) return 0;
  return position;
}
