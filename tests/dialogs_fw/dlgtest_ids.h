// Identifiers of the framework dialog tests' templates.
#pragma once

#define IDD_MODAL 100
#define IDC_FIRST_BOX 101 // 101 to 105: check boxes
#define IDC_LAST_BOX 105
#define IDC_CANVAS 201
#define IDC_NAME 202
#define IDD_MISSING 999
#define IDD_CONTROLS 300
#define IDC_LIST 301
#define IDC_BAR 302
