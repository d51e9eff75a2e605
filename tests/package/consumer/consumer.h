/* Numbers the string resource that holds the program's own name. */
#define IDS_NAME 3401
