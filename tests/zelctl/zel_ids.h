// Identifiers of the test templates' items.
#pragma once

#define IDC_CANVAS 201
#define IDC_LINE 202
#define IDC_LABEL 203
#define IDC_ENGRAVED 204
#define IDC_PICTURE 205
#define IDC_REAL_STATIC 206
#define IDC_FIRST_IMAGE 301 // 301 to 306: bitmap statics showing the check-box images
