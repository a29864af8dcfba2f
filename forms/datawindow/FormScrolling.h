// The scroll arithmetic of a form, one axis at a time: the range that shows
// every control, and the position that brings a control into view. Positions
// count whole scroll units (the data font's "M" width across, its line
// height down); extents and edges are pixels of the unscrolled form.
#pragma once

// Units a scroll bar needs so that the far edge `extent` can be reached in a
// window `size` pixels long: (extent - size) / unit + 1, or 0 when
// everything fits. REQUIRES: unit > 0.
int ScrollRange(int extent, int size, int unit);

// The position (units) after bringing [low, high) into a window `size`
// pixels long now at `position`: scrolled by whole units, rounding away from
// zero, when the control is cut; when it shows already and would still show
// from the start of the form, back to 0. REQUIRES: unit > 0.
int ScrollToShow(int low, int high, int position, int unit, int size);
