// Ids of the dialogs that only the dialog and property-sheet tests use.
#ifndef TAVRIN_TESTS_APP_DIALOGWINTESTS_H
#define TAVRIN_TESTS_APP_DIALOGWINTESTS_H

#define IDD_TEST_SHEET 3800
#define IDD_TEST_SHEET_FIRST 3801
#define IDD_TEST_SHEET_EMPTY 3803
#define IDD_TEST_PLAIN 3810
#define IDC_TEST_LABEL 20
#define IDC_TEST_EDIT 21
#define IDC_TEST_CHECK 22
#define IDC_TEST_NOPREFIX 23
#define IDC_TEST_OTHER_EDIT 24

#endif
