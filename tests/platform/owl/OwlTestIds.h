// Resource ids of the class library's window tests.
#pragma once

// Distinct numbers: 100 to 110 for the dialog and its controls, 200 and 300 for the frame, 801 to
// 804 for commands.
#define IDD_TRANSFER 100
#define IDC_NAME 101
#define IDC_AGREE 102
#define IDC_FIRST_RADIO 103
#define IDC_SECOND_RADIO 104
#define IDC_COLORS 105
#define IDC_SIZE_LIST 106
#define IDC_LEVEL 107
#define IDC_GROUP 108
#define IDC_LABEL 109
#define IDC_SWATCH 110

#define IDM_FRAME 200
#define IDA_FRAME 300
#define CM_CHILD_ONLY 801
#define CM_BOTH 802
#define CM_FRAME_ONLY 803
#define CM_NOBODY 804
