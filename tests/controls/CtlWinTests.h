// Resource ids of the controls' window tests.
#pragma once

#define IDB_TEST_PAD_STRIP 9001
#define IDB_TEST_CHECKS 9002
#define IDD_TEST_LISTS 9100
#define IDC_TEST_LIST_A 201
#define IDC_TEST_LIST_B 202
#define IDC_TEST_LIST_SORTED 203
