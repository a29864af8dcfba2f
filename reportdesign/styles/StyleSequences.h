// The steps the label and envelope style dialogs share around _STYLES:
// saving an edited style (a name asked for a new one, a question before an
// existing one is replaced), deleting one, the question of OK about a
// changed named style, and the "(untitled)" entry of the style list.
// Each runs over the dialog that asks; the list is filled again for the
// dialog's category and type with "(untitled)" first.
#pragma once

class AppDialog;
class ReportManager;
class ReportStyle;
class StyleComboBox;

// Whether setting "AddLabels" is on: system styles may then be edited.
bool SystemStylesEditable();
// A system style is read-only while "AddLabels" is off.
bool StyleEditable(const ReportStyle& style);

struct StyleListPlace {
  AppDialog* dialog;
  ReportManager* reports;
  StyleComboBox* list;
  int category;
  int type;  // -1: any
};

// Stores a changed style: true when it was stored (or had no change).
// REQUIRES: the dialog's values were read into `style` and checked.
bool SaveEditedStyle(const StyleListPlace& place, ReportStyle* style);
// Deletes the style after its question; true when it went.
bool DeleteEditedStyle(const StyleListPlace& place, ReportStyle* style);
// OK's question about a changed style that has a name: saved to _STYLES,
// or kept with the report only (made untitled). False keeps the dialog.
bool SettleChangedStyle(const StyleListPlace& place, ReportStyle* style);
// The list's first entry chosen: the style becomes an untitled new one.
void MakeStyleUntitled(ReportStyle* style);
