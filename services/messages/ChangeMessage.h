// The registered message that carries a change notice to every top-level
// window of every running copy; desktop hosts pass it to what they hold.
#pragma once

#include <windows.h>

// The number of the registered message "DBChangeNotification", registered
// on the first call.
UINT DbChangeMessage();
