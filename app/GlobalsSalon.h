#pragma once
// The fourth series' look record.
extern int Menage_ALl_Item[30];  // item per slot, 50 = none
extern float Color_Piker[30];    // hue per slot, radians
extern bool isToolDone[50];
extern int ToolDone[30];
extern bool isphotoviewopen;
