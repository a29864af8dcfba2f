// Resource ids of the window tests' own resources.
#ifndef TAVRIN_TESTS_APP_APPWINTESTS_H
#define TAVRIN_TESTS_APP_APPWINTESTS_H

#define IDD_TWO_BUTTONS 100
#define IDC_OTHER_BUTTON 101

#endif
