package vxtest;

// A stand-in host: every static method notes what it received, with the code
// points of each text so a mangled character shows on the Java side.
public final class Host {
    private static final StringBuilder log = new StringBuilder();

    private Host() {}

    private static synchronized void note(String line) {
        if (log.length() > 0) log.append('\n');
        log.append(line);
    }

    static String show(String s) {
        if (s == null) return "null";
        java.util.StringJoiner j = new java.util.StringJoiner(" ", s + " [", "]");
        s.codePoints().forEach(c -> j.add(Integer.toHexString(c)));
        return j.toString();
    }

    public static synchronized String takeLog() {
        String s = log.toString();
        log.setLength(0);
        return s;
    }

    public static void ping() { note("ping"); }
    public static boolean isReady() { note("isReady"); return true; }
    public static void text(String s) { note("text " + show(s)); }
    public static void textInt(String s, int i) { note("textInt " + show(s) + " " + i); }
    public static float measure(String s) {
        note("measure " + show(s));
        return s.codePointCount(0, s.length()) * 1.5f;
    }
    public static void flag(boolean b) { note("flag " + b); }
    public static void number(int i) { note("number " + i); }
    public static void intText(int i, String s) { note("intText " + i + " " + show(s)); }
    public static void event(String a, String b, String c, int v) {
        note("event " + show(a) + " " + show(b) + " " + show(c) + " " + v);
    }
    public static String echo(String s) { return s; }
    public static String nothing() { return null; }
    public static void fail() { throw new IllegalStateException("host failure"); }
    public static boolean failQuery() { throw new IllegalStateException("host failure"); }

    // Callbacks into the game.
    static native void onText(String s);
    static native void onFlag(boolean b);
    static native void onTexts(String[] a, String[] b);
    static native void onInts(int[] v);
    static native void onNothing();

    public static void fireCallbacks() {
        onText("caf\u00e9 \uD83D\uDE00");
        onText(null);
        onFlag(true);
        onFlag(false);
        onTexts(new String[] {"a", "\uD83D\uDE00", ""}, new String[] {});
        onTexts(null, new String[] {null});
        onInts(new int[] {3, -1, Integer.MAX_VALUE, Integer.MIN_VALUE});
        onInts(null);
        onNothing();
    }
}
