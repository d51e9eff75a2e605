// The numbers of COMMDLG's texts; "%s" stands for the name concerned.
#pragma once

#define IDS_SAVE_TITLE 385
#define IDS_SAVE_TYPES 386
#define IDS_PATH_NOT_FOUND 387
#define IDS_FILE_NOT_FOUND 388
#define IDS_INVALID_NAME 389
#define IDS_REPLACE 390
#define IDS_CREATE 391
#define IDS_READ_ONLY 392
