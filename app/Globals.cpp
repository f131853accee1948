// One definition of every shared global. The scalar load-time values are
// listed once and used both for the definitions and for the restore.
#include "app/Globals.h"

#include <algorithm>
#include <iterator>

#include "common/ServiceGlobals.h"

// Each row gives type, name and load-time value, and X decides what a row turns into. A new scalar
// needs a row here and an extern line in its area's header; the definition and the restore then
// follow from the row. Notes between rows must be block comments, because a line comment would
// swallow every row joined on by the backslashes. The last row carries no backslash.
#define VELMORA_SCALAR_GLOBALS(X)                        \
    /* shell and screen */                               \
    X(int, music, 1)                                     \
    X(int, effects, 1)                                   \
    X(int, LanguageID, 13)                               \
    X(bool, isIphone5, false)                            \
    X(bool, isIphone6, false)                            \
    X(bool, isIphone, false)                             \
    X(int, I5_Height, 0)                                 \
    X(float, scaleY, 0.0f)                               \
    X(float, ScaleY, 1.0f)                               \
    X(bool, isFirstTimeScale, false)                     \
    X(bool, isMainScreen, false)                         \
    X(bool, isLevelScreen, false)                        \
    X(float, GlobalSizeX, 0.0f)                          \
    X(float, GlobalSizeY, 0.0f)                          \
    X(vx::ValueMap*, towerPositions, nullptr)            \
    /* host data */                                      \
    X(bool, isMoreAppShowFromService, false)             \
    X(bool, isshowFullAdAtLevelScreenFromService, false) \
    X(bool, FullAdClosed, false)                         \
    X(int, MoreInterstitialDisplayRate, 3)               \
    X(int, MoreInterstitialRefreshRate, 3)               \
    X(int, MoreBTNRefreshRate, 3)                        \
    X(float, ScalePixels, 100.0f)                        \
    X(bool, IsScaleWithAnimation, false)                 \
    /* bride */                                          \
    X(int, isDress, 0)                                   \
    X(int, choise_hair, 1)                               \
    X(int, choise_color_hair, 0)                         \
    X(int, choise_four_hair, 0)                          \
    X(int, choise_five_hair, 0)                          \
    X(int, SelectedBand, 0)                              \
    X(bool, temp_ex_work, false)                         \
    X(bool, SetBand, false)                              \
    X(bool, isCrownPopup, false)                         \
    X(int, WhichLevel, 0)                                \
    X(ParticleSetup*, prtcl_P2, nullptr)                 \
    X(ParticleSetup*, phase_4_inside_particl, nullptr)   \
    X(ParticleSetup*, phase_4_particl, nullptr)          \
    X(ParticleSetup*, prtcl_CrownMake, nullptr)          \
    X(ParticleSetup*, phase_6_parti, nullptr)            \
    X(Hairband_Popup*, HairBandPopup, nullptr)           \
    /* jewellery */                                      \
    X(int, JewelleryNo, 3)                               \
    X(int, var_phase_select, 1)                          \
    X(int, Pendent_selected, 0)                          \
    X(int, Homecrown, 0)                                 \
    X(int, Homeneckless, 0)                              \
    X(int, Homebreslet, 0)                               \
    X(int, is_crown, 0)                                  \
    X(int, is_necklash, 0)                               \
    X(int, is_breslate, 0)                               \
    /* foot spa */                                       \
    X(int, PageNO, 1)                                    \
    X(int, RunningPhase, 1)                              \
    X(int, RunningLevel, 1)                              \
    X(int, CurrentView, 1)                               \
    X(int, fingureColorValue, 1)                         \
    X(int, fingureNailShapeValue, 1)                     \
    X(int, fingureNailGlowValue, 1)                      \
    X(int, LeftNail, 1)                                  \
    X(int, RightNail, 1)                                 \
    X(int, CommonLegNo, 1)                               \
    X(int, isPlayarea_finger_1, 0)                       \
    X(int, WhichHand, 0)                                 \
    X(bool, isApplyRenderTexture, false)                 \
    X(bool, isPlayarea, false)                           \
    X(bool, isApplyToAll, false)                         \
    X(int, IsPlayArea1, 0)                               \
    X(bool, Photo_Capture, false)                        \
    X(int, count_slipper, 0)                             \
    X(int, big_nil_work, 0)                              \
    X(int, manage_phser3, 0)                             \
    X(bool, isMultiLanguagePopupOpen, false)             \
    X(int, temp, 1)                                      \
    /* fourth series */                                  \
    X(bool, isphotoviewopen, false)

// Turns the row for LanguageID into "int LanguageID = 13;".
#define VELMORA_DEFINE(type, name, value) type name = value;
// All the values are constants, so these variables hold them before any start-up code of the
// program runs.
VELMORA_SCALAR_GLOBALS(VELMORA_DEFINE)
#undef VELMORA_DEFINE

// Arrays (all zero at load unless noted).
int SelectedItem[20];
// Zero is a real shelf position here, the first item, and not "nothing chosen". Start-up writes 16
// into the entries that need that meaning.
int SelectedItemDs[20];
// The list fills the first ten entries and the language zeroes the other ninety.
// restoreLoadTimeGlobals() rebuilds the same pattern by hand, so change both together.
int Create_random_number1[100] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
bool vocal_fist[30];
// Plain pointers that own nothing here: the restore only sets them to null and deletes no object.
HintAnimation* hint[50];
HintAnimation* hint2[50];
// Zero at load, but start-up fills all 30 slots with 50, the mark for no item. After a restore the
// slots hold 0 until start-up runs again.
int Menage_ALl_Item[30];
float Color_Piker[30];
bool isToolDone[50];
int ToolDone[30];

std::string MoreAppPath;
// Filled together with MoreAppImgUrl by one host callback, each list in the order the host sent
// it.
std::vector<std::string> MoreAppImgPath;
std::vector<std::string> MoreAppImgUrl;
std::vector<std::string> MoreAppBTNImgPath;
std::vector<std::string> MoreAppBTNImgUrl;
// Holds the whole array from the host; its first three values are also copied into the three rate
// globals.
std::vector<int> MoreAppExtras;

// Goes back to the state before start-up, not after it: isIphone5 becomes false and towerPositions
// null until applicationDidFinishLaunching() sets them again. Nothing is locked, so it must not
// run while another thread uses these globals. The marked engine thread is not touched.
void restoreLoadTimeGlobals() {
// The type is ignored this time, so the row for LanguageID becomes the assignment "LanguageID =
// 13;".
#define VELMORA_RESTORE(type, name, value) name = value;
    VELMORA_SCALAR_GLOBALS(VELMORA_RESTORE)
#undef VELMORA_RESTORE
    auto zero = [](auto& array) {
        // The array comes in by reference, which keeps its length for std::begin and std::end.
        // Indexing yields a reference type, so the reference is stripped before an empty value is
        // made: 0, false, 0.0f or a null pointer, by element type.
        std::fill(std::begin(array), std::end(array), std::remove_reference_t<decltype(array[0])>{});
    };
    zero(SelectedItem);
    zero(SelectedItemDs);
    zero(Create_random_number1);
    // Must follow the zeroing above, which would otherwise wipe these ten values.
    for (int i = 0; i < 10; ++i) Create_random_number1[i] = i;
    zero(vocal_fist);
    zero(hint);
    zero(hint2);
    zero(Menage_ALl_Item);
    zero(Color_Piker);
    zero(isToolDone);
    zero(ToolDone);
    MoreAppPath.clear();
    MoreAppImgPath.clear();
    MoreAppImgUrl.clear();
    MoreAppBTNImgPath.clear();
    MoreAppBTNImgUrl.clear();
    MoreAppExtras.clear();
    restoreServiceGlobals();
}
