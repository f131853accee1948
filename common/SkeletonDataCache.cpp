/*
 * Shares skeleton data between nodes, so an atlas is read from its files once. install() routes
 * node creation through load(), where a flag in the settings leads to a slot and the slot must
 * really hold data to count as a hit. resetAtStartUp() belongs before the first load of a process,
 * since the settings outlive the table.
 */
#include "common/SkeletonDataCache.h"

#include "common/ServiceGlobals.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/SkeletonNode.h"

using namespace vx;
using vx::skel::SkeletonData;

namespace {

bool inTable(int slot) {
    return slot >= 1 && slot < kSkeletonDataSlots;
}

void keep(int slot, SkeletonData* data) {
    // Retaining before releasing keeps the object alive when the slot already holds this same
    // data.
    data->retain();
    if (SkeletonData* old = mydata[slot]) old->release();
    mydata[slot] = data;
}

}  // namespace

void SkeletonDataCache::install() {
    skel::SkeletonNode::setDataLoader(&SkeletonDataCache::load);
}

void SkeletonDataCache::uninstall() {
    skel::SkeletonNode::setDataLoader(nullptr);
}

SkeletonData* SkeletonDataCache::load(const std::string& jsonFile, const std::string& atlasFile,
                                      float scale) {
    UserDefault* store = UserDefault::getInstance();
    if (store->getBoolForKey(kFlagPrefix + atlasFile)) {
        const int slot = store->getIntegerForKey(kSlotPrefix + atlasFile);
        if (inTable(slot) && mydata[slot]) {
            log("%s Created From Cache Animations ", atlasFile.c_str());
            return mydata[slot];
        }
        // The store outlived the data it describes (no start-up reset ran).
        logTag("skeleton", "%s: cache slot %d holds nothing; loading from files", atlasFile.c_str(), slot);
    }

    SkeletonData* data = SkeletonData::createFromFiles(jsonFile, atlasFile, scale);
    if (!data) return nullptr;

    const int slot = store->getIntegerForKey(kNextSlotKey);
    // The last usable slot is 199. Filling it moves the counter to 200, and a new atlas is then
    // read from its files again at each load.
    if (!inTable(slot)) {
        logTag("skeleton", "%s: no free cache slot (%d); loaded without caching", atlasFile.c_str(), slot);
        return data;
    }
    store->setBoolForKey(kFlagPrefix + atlasFile, true);
    store->flush();
    keep(slot, data);
    store->setIntegerForKey(kSlotPrefix + atlasFile, slot);
    store->flush();
    log("%d Created From File index", slot);
    store->setIntegerForKey(kNextSlotKey, slot + 1);
    store->flush();
    // The numbered list is how resetAtStartUp() finds the flags to clear: the first atlas goes
    // under "1000" and the counter becomes 1001.
    const int nameKey = store->getIntegerForKey(kNextNameKey);
    store->setStringForKey(std::to_string(nameKey), atlasFile);
    store->flush();
    store->setIntegerForKey(kNextNameKey, nameKey + 1);
    store->flush();
    return data;
}

void SkeletonDataCache::resetAtStartUp() {
    UserDefault* store = UserDefault::getInstance();
    const int next = store->getIntegerForKey(kNextNameKey);
    if (next >= kFirstNameKey) {
        // With the counter at 1002 this clears the atlases listed under 1000 and 1001. Their slot
        // entries can stay, as load() ignores a slot while its flag is false.
        for (int key = kFirstNameKey; key < next; ++key) {
            store->setBoolForKey(kFlagPrefix + store->getStringForKey(std::to_string(key)), false);
            store->flush();
        }
    }
    store->setIntegerForKey(kNextSlotKey, 1);
    store->flush();
    store->setIntegerForKey(kNextNameKey, kFirstNameKey);
    store->flush();
}

void SkeletonDataCache::forgetProcessData() {
    // Taken by reference so that the table entry itself becomes null. The flags stay set, and
    // load() treats the empty slot as a miss.
    for (SkeletonData*& data : mydata) {
        if (data) data->release();
        data = nullptr;
    }
}
