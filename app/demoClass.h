#pragma once
// The bridge to the host activity: static members only. A member that reaches
// the host looks its static method up by class, name and signature and calls
// it; a method the host lacks is skipped (a query then answers its default).
// Called on the engine thread.
#include <string>

class demoClass {
  public:
    demoClass() = delete;

    // --- reach the host -------------------------------------------------------
    static void getInstance();  // the main menu's back key: the host decides whether to leave
    static void QELPromotion_ShowMoreButton();
    static void QELPromotion_HideMoreButton();
    // mainScreenTrue when show, else mainScreenFalse.
    static void QELPromotion_ShowHomeScreenPopup(bool show);
    static void ShowFullScreenAd();
    static void Show_Banner();
    static void Hide_Banner();
    // The flag is not passed on.
    static void MoreAppBTNOnClickListener(bool flag);
    static void setMultiTouchOn(bool on);
    static bool isNewVersionOfAppInstalled();
    static float GetSoundDuration(const std::string& file);
    static void signIn();
    static void signOut();
    static void submitScore(int score, const std::string& board);
    static void showLeaderboard(const std::string& board);
    // The host answers later through the internet callbacks; always false.
    static bool CheckInternetConnection();
    static void rateThisApp();
    static void Show_Small_Ad();
    static void Hide_Small_Ad();

    // Wipes one painted toe (1..10; any other number does nothing): the
    // packaged empty "NailPaintData<toe>.plist" replaces the saved record,
    // "nailPaint<toe>" is stored as 0, and the host is asked to delete the
    // toe's three pictures. When the empty record cannot be written nothing
    // else changes (the failure is logged). True when the toe was wiped.
    static bool removeSticker(int toe);
    // Asks the host to delete the three pictures of every toe 1..10.
    static void removeTexcher();
    static void removeTexcher(int toe);  // empty

    // Anchors the running scene at its top edge ("Ad_Gravity_Bottom" set) or
    // its bottom edge, and squashes it to 0.91 (storing that ratio) when its
    // vertical scale differs from ScalePixels / 100.
    static void ScaleMyView_Global();

    // --- stay here --------------------------------------------------------------
    static void LoadQELPromotion() {}
    static void Initialize_AdmobBanner() {}
    static void My_LanguageCodeIs(int id) {}
    static void saveToGallry(const std::string& file) {}
    static void Open_Share_Sheet() {}
    static void StartAnimation() {}
    static void StopAnimation() {}
    static void OpenCamera() {}
    static void CloseCamera() {}
    static bool isSignInLeaderboard() { return true; }
    static bool isAdVisible() { return true; }
    static bool isGameAvailable(const std::string& name) { return true; }
    static std::string addPath() { return {}; }
};
