// Ids of the templates that only the template reader's tests compile.
#ifndef TAVRIN_TESTS_FORMS_FORMSTEMPLATES_H
#define TAVRIN_TESTS_FORMS_FORMSTEMPLATES_H

#define IDD_TEST_EXTENDED 3900
#define IDD_TEST_PLAIN 3901
#define IDM_TEST_MENU 3902
#define IDI_TEST_ICON 3903
#define IDC_TEST_CUSTOM 10
#define IDC_TEST_DATA 11
#define IDC_TEST_ICON 12
#define IDC_TEST_LABEL 13

#endif
