// Identifiers of the test module's resources, shared by its script and its tests.
#pragma once

#define IDS_HELLO 1
#define IDS_LONG 2
#define IDS_EMPTY 3
#define IDS_SECOND_BLOCK 40
#define IDD_ABOUT 100
#define IDC_NAME (IDD_ABOUT + 1)
