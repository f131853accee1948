package com.quillfen.vanto2dx.jni;

// A stand-in for the host's bridge class: the game's native callbacks, the
// bridge methods the game calls (each noted), and ways to fire the callbacks
// from Java, on the calling thread or on a thread of its own.
public final class AndroidJNI {
    private static final StringBuilder log = new StringBuilder();

    private AndroidJNI() {}

    private static synchronized void note(String line) {
        if (log.length() > 0) log.append('\n');
        log.append(line);
    }

    public static synchronized String takeLog() {
        String s = log.toString();
        log.setLength(0);
        return s;
    }

    // Called by the game.
    public static void deleteFile(String name) { note("deleteFile " + name); }
    public static void rateThisApp() { note("rateThisApp"); }
    public static void taskbarRemoveCallback() { note("taskbarRemoveCallback"); }

    // The game's callbacks.
    public static native void getMorePath(String path);
    public static native void isMoreAppShowFromService(boolean value);
    public static native void isshowFullAdAtLevelScreenFromService(boolean value);
    public static native void PauseView();
    public static native void ResumeView();
    public static native void FullAdClosedCallback(boolean value);
    public static native void getMoreAppImgPath(String[] paths, String[] urls);
    public static native void getMoreAppBtnImgPath(String[] paths, String[] urls);
    public static native void getMoreAppExtras(int[] values);
    public static native void InternetTrueCallback();
    public static native void InternetFalseCallback();
    public static native void SignInSuccessfully();
    public static native void SignOutSuccessfully();
    public static native void ScaleMyView(String number);

    public static void fireAll() {
        getMorePath("/data/more/caf\u00e9 \uD83D\uDE00.png");
        isMoreAppShowFromService(true);
        isshowFullAdAtLevelScreenFromService(true);
        PauseView();
        FullAdClosedCallback(true);
        getMoreAppImgPath(new String[] {"/p/1.png", "/p/2.png"}, new String[] {"http://u/1"});
        getMoreAppBtnImgPath(new String[] {"/b/1.png"}, new String[] {"http://b/1", "http://b/2"});
        getMoreAppExtras(new int[] {7, 8});
        InternetTrueCallback();
        InternetFalseCallback();
        SignInSuccessfully();
        SignOutSuccessfully();
        ScaleMyView("90");
    }

    public static void fireResume() { ResumeView(); }

    public static void fireFromThread() throws InterruptedException {
        Thread t = new Thread(() -> {
            getMorePath("/from/thread.png");
            getMoreAppImgPath(new String[] {"/t.png"}, new String[] {});
            PauseView();
        });
        t.start();
        t.join();
    }
}
