// The identifiers of the common dialogs' templates and controls, for programs that give a dialog
// a template of their own (OFN_ENABLETEMPLATE): a control that keeps its identifier keeps its job.
#pragma once

#define FILEOPENORD 1536

#define psh1 0x0400
#define psh2 0x0401
#define psh3 0x0402
#define psh4 0x0403
#define pshHelp 0x040E
#define chx1 0x0410
#define chx2 0x0411
#define stc1 0x0440
#define stc2 0x0441
#define stc3 0x0442
#define stc4 0x0443
#define lst1 0x0460
#define lst2 0x0461
#define cmb1 0x0470
#define cmb2 0x0471
#define edt1 0x0480
