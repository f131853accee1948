#pragma once
// The bride series' shared look and the globals its scenes keep their layers in.
class HintAnimation;
class ParticleSetup;
class Hairband_Popup;

extern int SelectedItem[20];    // the makeup record
extern int SelectedItemDs[20];  // the dress record; 16 = nothing chosen
extern int isDress;
extern int choise_hair;
extern int choise_color_hair;
extern int choise_four_hair;
extern int choise_five_hair;
extern int SelectedBand;
extern bool temp_ex_work;
extern bool SetBand;
extern bool isCrownPopup;
extern int WhichLevel;
extern int Create_random_number1[100];  // 0..9, then zeros
extern bool vocal_fist[30];

// Held for the running scene only; each scene sets its own anew.
extern HintAnimation* hint[50];
extern HintAnimation* hint2[50];
extern ParticleSetup* prtcl_P2;
extern ParticleSetup* phase_4_inside_particl;
extern ParticleSetup* phase_4_particl;
extern ParticleSetup* prtcl_CrownMake;
extern ParticleSetup* phase_6_parti;
extern Hairband_Popup* HairBandPopup;
