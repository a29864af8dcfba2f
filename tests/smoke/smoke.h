// Resource ids of the Winelib smoke program.
#pragma once
#define IDS_SMOKE_GREETING 1
#define IDD_SMOKE 100
#define IDC_SMOKE_TEXT 101
