// The status-bar help line of the highlighted menu item, which also makes the
// item the help context of F1 in menus: the string-table entry numbered like
// the item, or a text by command range for the recent-item commands.
#pragma once

#include "platform/owl/Message.h"

// The WM_MENUSELECT handler of the frame and of every desktop object window.
void ShowMenuHelp(const owl::Message& msg);

// The text of a recent-item command (130 to 175), or null for any other.
const char* MenuRangeHelpText(unsigned command);
