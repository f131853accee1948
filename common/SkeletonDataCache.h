#pragma once
// Skeleton data read once per atlas and process: the first skeleton of an
// atlas loads its JSON and atlas files, and every later skeleton of that atlas
// (whatever JSON or scale it names) is built from the data kept in `mydata`.
//
// The bookkeeping lives in the settings store, keyed by the atlas name as the
// caller wrote it (each write flushed):
//   "SpineDataFlag_<atlas>"        the atlas's data is held in this process
//   "SpineDataIndexNumber_<atlas>" its slot in `mydata`
//   "SpineIndex"                   the next free slot (1 after start-up)
//   "SpineResetData"               the next free name key (1000 after start-up)
//   "1000", "1001", ...            the atlases cached in this process, in order
// Start-up clears it (resetAtStartUp), because the data itself does not
// outlive the process.
#include <string>

namespace vx::skel {
class SkeletonData;
}

class SkeletonDataCache {
  public:
    // Makes skeleton nodes created from files (SkeletonNode::create(json,
    // atlas, scale)) take their data from this cache.
    static void install();
    // Hands the node creation back to plain loading from files.
    static void uninstall();

    // The data for a node of (json, atlas, scale): the kept data of the atlas
    // on a hit, else read from the files and kept (null when they cannot be
    // read; nothing is recorded then, so a later load tries again). A slot the
    // store names that lies outside the table, or holds nothing, counts as a
    // miss; past the table's last slot the data is loaded without being kept.
    static vx::skel::SkeletonData* load(const std::string& jsonFile, const std::string& atlasFile,
                                        float scale);

    // Start-up: every atlas cached in the last run is marked absent, then
    // "SpineIndex" = 1 and "SpineResetData" = 1000.
    static void resetAtStartUp();

    // Releases every kept data object, as the end of the process does (tests
    // simulate a restart with it).
    static void forgetProcessData();

    static constexpr const char* kFlagPrefix = "SpineDataFlag_";
    static constexpr const char* kSlotPrefix = "SpineDataIndexNumber_";
    static constexpr const char* kNextSlotKey = "SpineIndex";
    static constexpr const char* kNextNameKey = "SpineResetData";
    static constexpr int kFirstNameKey = 1000;
};
