// The data view definition for window code: windows.h names a function of
// its event log ReportEvent, a macro that would rename the view's event
// class, so window code includes the view through this header.
#pragma once

#include <windows.h>
#undef ReportEvent

#include "db/views/DataView.h"
