// What the table definition dialogs share: the message and settings
// services, reading a control's text up to a limit, and showing a refused
// check with the focus on its control.
#pragma once

#include <windows.h>

#include <string>

class AppDialog;
class MsgMgr;
struct DefCheck;

MsgMgr* DefMessages();
// Whether the integer setting is not 0 (false without settings).
bool SettingOn(int setting);
// At most `limit` characters of the control's text.
std::string DlgText(HWND dialog, int id, int limit);
// Shows the check's message and moves the focus to its control with the
// text selected.
void ShowRefusal(AppDialog& dialog, const DefCheck& check);
