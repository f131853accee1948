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
// The dress record: what the bride wears of the dress-up's ten categories,
// in memory only, for the life of the process (dress::putOn / takeOff write
// it). Entry n holds the 0-based shelf position of the item last chosen in
// category n; the picture number in file names is that value + 1.
//   0 necklace, 1 earrings, 2 hair pin, 3 hair decoration: only the last
//          choice on the shelf; what is worn is SelectedItem[10],
//          SelectedItem[9], choise_five_hair and choise_four_hair (0 none)
//   4 full dress, 5 top, 6 bottom, 8 shoes: 0..14, or 16 = nothing chosen,
//          shown by picture 16 (an unchosen top shows full-dress picture 16
//          when the bride is built)
//   7 gloves, 9 handbag: 0..15, or 16 = nothing chosen, shown by hiding the
//          picture (picture 16 is a real item)
//   10..19 unused, always 0
// Start-up sets entry 0 to 10, 4 and 6..9 to 16 and 5 to 0; the face spa sets
// entry 0 to 10 and 4..9 to 16 (bride::resetBrideLook). Entries 1..3 keep
// their values through both.
extern int SelectedItemDs[20];
// 0: the bride wears the full dress (entry 4); otherwise the top and bottom
// (entries 5 and 6). Only the dress-up writes it; nothing resets it.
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
