#pragma once
// The bride series' shared look and the globals its scenes keep their layers in.
class HintAnimation;
class ParticleSetup;
class Hairband_Popup;

// The makeup record: one small number per kind of makeup or jewellery, chosen
// in the makeup scene and read by every later scene that rebuilds the bride.
// It lives in memory only, for the life of the process. 0 means nothing
// chosen, except where said.
//   0      contact lens: the lens's place on the 9-lens shelf + 1 (1..9); 0 and
//          10 both mean no lens (the makeup scene writes 10 when the worn lens
//          is tapped again). Readers show the lens picture numbered v itself.
//          Counting from 1 keeps the first lens apart from "none", and the
//          makeup scene's set-up leaves the entry alone, so a lens chosen on an
//          earlier visit survives (bride::lensPicture() reads it).
//   1      eyeliner, first set: colour 1..8 on the colour shelf
//   2      eye shadow, first set: 1..8
//   3      eye shadow, second set: 1..8
//   4      eyelash style: 1..5
//   5      eyelash colour: 1..8; 0 = the style's own colour (the hair salon
//          turns 0 into 1). Read only together with entry 4: a colour without a
//          style shows nothing.
//   6      lower eyelashes: 1..8
//   7      blush, first set: 1..4
//   8      lips: 1..16 (1..8 first lipstick page, 9..16 the second)
//   9      earrings: 1..15 (the makeup scene and the dress-up)
//   10     necklace: 1..16 (the makeup scene and the dress-up)
//   11..14 blush, second set: overlays 1..4, each 1 shown / 0 hidden, any
//          number of them at once
//   15     eyeliner, second set: colour 1..8 on the shelf shared with entry 1
//   16..19 unused, always 0
// The face spa clears every entry each time it opens (bride::resetBrideLook).
extern int SelectedItem[20];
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
