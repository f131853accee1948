#pragma once
// Class paths of the host's classes, as the native interface writes them.
namespace hostclass {
inline constexpr const char* kAppActivity = "org/vanto2dx/cpp/AppActivity";
inline constexpr const char* kPromotion = "org/vanto2dx/lib/QELActivity";
inline constexpr const char* kBridge = "com/quillfen/vanto2dx/jni/AndroidJNI";
inline constexpr const char* kMediaManager = "org/vanto2dx/cpp/MediaManager";
inline constexpr const char* kSurfaceView = "org/vanto2dx/lib/Vanto2dxGLSurfaceView";
inline constexpr const char* kAnalytics = "org/vanto2dx/lib/Vanto2dxGoogleAnalytics";
inline constexpr const char* kEngineActivity = "org/vanto2dx/lib/Vanto2dxActivity";
}  // namespace hostclass
