// The answers of the design readers and writers, the record limit every
// stored design keeps to, and the messages the user sees for them.
#pragma once

#include <cstddef>

constexpr int kDesignOk = 0;
// Not a design, or one whose bytes do not hold together (message 4031).
constexpr int kDesignDamaged = -2;
// Longer than a stored design may be (message 4039); nothing was written.
constexpr int kDesignTooLarge = -3;

// A stored design (header and body) is streamed through a buffer of this
// many bytes, and the record's value is at most that long.
constexpr size_t kDesignLimit = 15000;

// The string-table number to show for a status, 0 for kDesignOk and for
// statuses of other layers.
int DesignMessageId(int status);
