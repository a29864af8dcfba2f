// The owner-draw questions a dialog is asked for its drag lists: the
// height of their entries and the deletion of their items. The dialog
// manager sends them to the dialog, which passes them to the list.
#pragma once

#include <initializer_list>

#include "controls/fieldlists/DragListBox.h"

// Answers WM_MEASUREITEM or WM_DELETEITEM for whichever of the lists the
// message names; false when it names none of them.
bool AnswerListOwnerDraw(owl::Message& msg, std::initializer_list<DragListBox*> lists);
