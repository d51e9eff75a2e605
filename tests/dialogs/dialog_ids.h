// Control identifiers of the test templates (dialogs.rc).
#pragma once

#define IDC_NAME 101
#define IDC_SMALL 201
#define IDC_MEDIUM 202
#define IDC_LARGE 203
#define IDC_BOLD 301
#define IDC_HELP 401
#define IDC_FIRST 501
#define IDC_SECOND 502
#define IDI_QUESTION_ICON 1
