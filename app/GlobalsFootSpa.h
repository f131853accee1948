#pragma once
// The foot spa's shared state.
extern int PageNO;
extern int RunningPhase;  // never written
extern int RunningLevel;
extern int CurrentView;
extern int fingureColorValue;  // skin tone 1..4
extern int fingureNailShapeValue;
extern int fingureNailGlowValue;
extern int LeftNail;
extern int RightNail;
extern int CommonLegNo;  // never written
extern int isPlayarea_finger_1;
extern int WhichHand;
extern bool isApplyRenderTexture;
extern bool isPlayarea;
extern bool isApplyToAll;
extern int IsPlayArea1;
extern bool Photo_Capture;
extern int count_slipper;
extern int big_nil_work;
extern int manage_phser3;
extern bool isMultiLanguagePopupOpen;  // the foot-spa pop-ups' modal flag
extern int temp;                       // running number of injury care's touch-end log line
