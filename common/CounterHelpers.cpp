/*
 * Changes stored counters through addToItem(), which reads, adds and writes back. A null key
 * changes nothing and reads as 0; decrementing a counter at 0 gives -1.
 */
#include "common/CounterHelpers.h"

#include "engine/platform/UserDefault.h"

using vx::UserDefault;

namespace {
void addToItem(const char* key, int delta) {
    if (!key) return;
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey(key, store->getIntegerForKey(key) + delta);
    store->flush();
}
}  // namespace

void IncrementItem(const char* key) {
    addToItem(key, 1);
}

void DecrementItem(const char* key) {
    addToItem(key, -1);
}

int GetValueForKey(const char* key) {
    return key ? UserDefault::getInstance()->getIntegerForKey(key) : 0;
}
