#pragma once
// The jewellery series' shared state.
extern int JewelleryNo;  // 1 crown, 2 necklace, 3 bracelet
extern int var_phase_select;
extern int Pendent_selected;  // loaded from the stored int "b" at start-up
extern int Homecrown;
extern int Homeneckless;
extern int Homebreslet;
extern int is_crown;
extern int is_necklash;
extern int is_breslate;
