// What a ScrollWindow list control and its owner say to each other: the
// style bits, the data requests the control sends its owner, the messages the
// owner sends the control, the notification codes, and ScrollRow, the record
// that travels with every data request. Plain numbers, so that portable code
// (the row engine, record sources) needs no windows.h.
#pragma once

#include <cstdint>

// Style bits (low word of the window style).
constexpr uint32_t SWS_MULTISELECT = 0x0001;    // a set of selected keys
constexpr uint32_t SWS_TRACKTHUMB = 0x0002;     // the list follows the dragged thumb
constexpr uint32_t SWS_GRIDLINES = 0x0004;      // a black line under every row
constexpr uint32_t SWS_WANTCHARS = 0x0020;      // dialogs pass typed characters
constexpr uint32_t kStyleHScroll = 0x00100000;  // WS_HSCROLL

// Requests and notices to the owner: SendMessage(owner, message, id, row).
constexpr int SWM_NOTIFYCREATE = 1375;
constexpr int SWM_NOTIFYDESTROY = 1376;
constexpr int SWM_GETFIRST = 1377;
constexpr int SWM_GETLAST = 1378;
constexpr int SWM_GETNEXT = 1379;
constexpr int SWM_GETPREV = 1380;
constexpr int SWM_GETKEY = 1381;
constexpr int SWM_CHAR = 1383;

// Messages to the control (WM_USER + 400 to WM_USER + 423; 1427 is none).
constexpr int SWM_SETHEADERFONT = 1424;
constexpr int SWM_SETROWFONT = 1425;
constexpr int SWM_SETHEADER = 1426;
constexpr int SWM_SETCOUNT = 1428;
constexpr int SWM_SELECTMULTI = 1429;
constexpr int SWM_SELECT = 1430;
constexpr int SWM_GETCOUNT = 1431;
constexpr int SWM_GETCURKEY = 1432;
constexpr int SWM_GETSELCOUNT = 1433;
constexpr int SWM_GETSELKEYS = 1434;
constexpr int SWM_ISSELECTED = 1435;
constexpr int SWM_SHOWRULER = 1436;
constexpr int SWM_SETTABS = 1437;
constexpr int SWM_GETTABCOUNT = 1438;
constexpr int SWM_GETTABS = 1439;
constexpr int SWM_SETROWWIDTH = 1440;
constexpr int SWM_REFRESH = 1441;
constexpr int SWM_RELOAD = 1442;
constexpr int SWM_SETSTYLE = 1443;
constexpr int SWM_GETTOPKEY = 1444;
constexpr int SWM_REFRESHKEY = 1445;
constexpr int SWM_HITTEST = 1446;
constexpr int SWM_FINDKEY = 1447;

// WM_COMMAND notification codes (high word of wParam under Win32).
constexpr int SWN_ERRSPACE = -2;
constexpr int SWN_SELCHANGE = 1;
constexpr int SWN_DBLCLK = 2;
constexpr int SWN_SETFOCUS = 4;
constexpr int SWN_KILLFOCUS = 5;
constexpr int SWN_TABSCHANGED = 6;
constexpr int SWN_FETCHBEGIN = 7;
constexpr int SWN_FETCHEND = 8;

// Reload modes of SWM_REFRESH (wParam & 7) and its flag.
constexpr int kReloadAfterRow = 1;  // lParam: the row index to reload after
constexpr int kReloadAtKey = 2;     // lParam: the key shown in row 0
constexpr int kReloadFirst = 3;
constexpr int kReloadLast = 4;
constexpr int kReloadAtKeyEnd = 5;  // lParam: the key shown in the bottom row
constexpr int kReloadModeMask = 7;
constexpr int kReloadKeepCurrent = 0x100;  // current key and selection stay

// Zones answered by SWM_HITTEST.
constexpr int kHitOutside = 0;
constexpr int kHitRows = 1;
constexpr int kHitRuler = 2;
constexpr int kHitHeader = 3;

// Scroll bar codes, numbered as Win32 numbers them.
constexpr int kSbLineUp = 0;
constexpr int kSbLineDown = 1;
constexpr int kSbPageUp = 2;
constexpr int kSbPageDown = 3;
constexpr int kSbThumbPosition = 4;
constexpr int kSbThumbTrack = 5;
constexpr int kSbTop = 6;
constexpr int kSbBottom = 7;

// Commands of the ruler's alignment menu: kRulerMenuLeft + alignment.
constexpr int kRulerMenuLeft = 190;
constexpr int kRulerMenuDecimal = 193;

// The key of no record.
constexpr int32_t kNoKey = -1;

// One row, as a data request carries it. The control fills key with the
// reference key and the rest with zeros; the owner answers key, text, colour
// and font. The text stays the owner's: the control copies it at once.
struct ScrollRow {
  int32_t key = kNoKey;
  const char* text = nullptr;  // columns separated by tabs; null: an empty row
  uint32_t colour = 0;         // COLORREF of the row when it is not selected
  void* font = nullptr;        // HFONT of the row; null: the control's row font
  uint16_t reserved = 0;       // copied with the row, never interpreted
};
