// The toe record: "NailPaintData<toe>.plist" in the writable folder, one
// entry "image<id>" per sticker or print, eleven string values each.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <string>

#include "app/Globals.h"
#include "common/HelperFunctions.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "footspa/PlayArea1.h"

using namespace vx;
using namespace toe;

namespace {

// Each toe has its own file, so saving or removing for one toe leaves the others alone.
std::string recordPath(int toeNumber) {
    return FileUtils::getInstance()->getWritablePath() + getFormatedString(kRecordFile, toeNumber);
}

// Keys count from 1: the eleven values are "key1" to "key11".
std::string valueKey(int k) {
    return "key" + std::to_string(k);
}

// Writes six decimals, so 0.5 becomes "0.500000" and anything finer is rounded away. The largest
// float needs 39 digits, a sign, a point and six decimals, 47 characters in all, which fits the
// buffer.
std::string decimal(float v) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(v));
    return text;
}

// Whether `name` is `pattern` with each "%d" standing for a run of digits.
bool matchesPicture(const char* pattern, const std::string& name) {
    // `n` walks the name while `p` walks the pattern. With "a%d.png" and "a12.png", the 'a'
    // matches, the digits take n from 1 to 3, and ".png" matches the rest. "a.png" fails because
    // at least one digit is required.
    std::size_t n = 0;
    for (const char* p = pattern; *p; ++p) {
        if (p[0] == '%' && p[1] == 'd') {
            const std::size_t start = n;
            while (n < name.size() && std::isdigit(static_cast<unsigned char>(name[n]))) ++n;
            if (n == start) return false;
            // Steps over the '%'; the loop's own increment then steps over the 'd'.
            ++p;
        } else if (n >= name.size() || name[n++] != *p) {
            return false;
        }
    }
    // Text left over after the pattern ends is a mismatch, so "a12.png.bak" does not pass for
    // "a%d.png".
    return n == name.size();
}

bool isStickerPicture(const std::string& name) {
    return std::any_of(std::begin(kStickerPictures), std::end(kStickerPictures),
                       [&](const char* pattern) { return matchesPicture(pattern, name); });
}

// The whole text as a decimal integer.
bool wholeNumber(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    // from_chars skips no blanks and reports overflow as an error. "12x" stops before the end and
    // fails as well, so only a number that fills the whole text is taken.
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

std::uint8_t channel(const Value& v) {
    // Clamped before narrowing, because a plain cast would wrap: 300 becomes 255 here, not 44.
    return static_cast<std::uint8_t>(std::clamp(v.asInt(), 0, 255));
}

// Why an entry cannot be restored, or null when it can; `id` is its item id.
const char* rejection(const Value& value, int& id) {
    // The checks build on each other: the type is tested before the map is read, and the keys
    // before at() is called. restoreItem relies on this and reads its values without further
    // tests.
    if (value.getType() != Value::Type::MAP) return "not a dictionary";
    const ValueMap& entry = value.asValueMap();
    // Exactly eleven entries, together with the loop below finding "key1" to "key11", also rules
    // out extra keys.
    if (entry.size() != static_cast<std::size_t>(kRecordValues)) return "not eleven values";
    for (int k = 1; k <= kRecordValues; ++k) {
        const Value* v = entry.find(valueKey(k));
        if (!v || v->getType() == Value::Type::MAP || v->getType() == Value::Type::VECTOR)
            return "a value missing or not plain";
    }
    if (!wholeNumber(entry.at("key2").asString(), id)) return "no id";
    const std::string picture = entry.at("key1").asString();
    // The id decides the kind and the picture must fit that kind, so a sticker id with a print
    // picture is refused. Both ends of each range are included.
    if (id >= kFirstSticker && id <= kLastSticker)
        return isStickerPicture(picture) ? nullptr : "no sticker picture";
    if (id >= kFirstPrint && id <= kLastPrint)
        return matchesPicture(kPrintPicture, picture) ? nullptr : "no print picture";
    return "an id of no item";
}

}  // namespace

bool PlayArea1::setData(int toeNumber, const std::string& image, int id, const Vec2& position, int rotation,
                        float scale, int z, bool locked, int red, int green, int blue) {
    if (!isToe(toeNumber)) {
        log("setData: no toe %d", toeNumber);
        return false;
    }
    // The order fixes the meaning of the keys: "key1" is the picture, "key2" the id, and "key9" to
    // "key11" the colour. rejection and restoreItem read by these numbers, so a change here must
    // be made there too.
    const std::string values[kRecordValues] = {image,
                                               std::to_string(id),
                                               decimal(position.x),
                                               decimal(position.y),
                                               std::to_string(rotation),
                                               decimal(scale),
                                               std::to_string(z),
                                               locked ? "1" : "0",
                                               std::to_string(red),
                                               std::to_string(green),
                                               std::to_string(blue)};
    ValueMap entry;
    for (int k = 1; k <= kRecordValues; ++k) {
        entry[valueKey(k)] = values[k - 1];
        log("%s = %s", valueKey(k).c_str(), values[k - 1].c_str());
    }
    // An entry with the same id is replaced. The whole record is then written, so the file after
    // each call holds every entry gathered so far. If writing fails, the entry stays in toeRecord
    // and goes out with the next successful write.
    toeRecord[getFormatedString(kRecordEntry, id)] = std::move(entry);
    if (writeValueMapToFile(toeRecord, recordPath(toeNumber))) return true;
    log("toe %d: record not written", toeNumber);
    return false;
}

// Passes each placed item to setData and returns true only if every write succeeded. Items are
// found by tag, which is their id, and ids with no child are skipped.
bool PlayArea1::saveRecord(int toeNumber) {
    if (!isToe(toeNumber)) {
        log("saveRecord: no toe %d", toeNumber);
        return false;
    }
    // The picture and tint come from the item itself: the per-id settings are
    // rewritten by every visit, whichever toe it paints.
    auto recorded = [](Node* item) {
        // An item without a record object falls back to the picture name stored under its id, with
        // a black tint.
        auto* r = dynamic_cast<ToeItemRecord*>(item->getUserObject());
        const std::string fallback =
            UserDefault::getInstance()->getStringForKey(std::to_string(item->getTag()).c_str(), "");
        return std::make_pair(r ? r->picture : fallback, r ? r->tint : Color3B(0, 0, 0));
    };
    bool written = true;
    int entries = 0;
    // 1. Deleted stickers are scaled to 0.
    for (int id = kFirstSticker; id < nextStickerId && id <= kLastSticker; ++id) {
        Node* sticker = getChildByTag(id);
        // A scale of 0 marks a deleted sticker that is still a child, so finding the node is not
        // enough.
        if (!sticker || sticker->getScale() == 0) continue;
        const auto [picture, tint] = recorded(sticker);
        // &= does not short-circuit, so the remaining items are still saved after one has failed.
        // The rotation loses its fraction: 45.9 is stored as 45.
        written &=
            setData(toeNumber, picture, id, sticker->getPosition(), static_cast<int>(sticker->getRotation()),
                    sticker->getScale(), sticker->getLocalZOrder(),
                    stickerLocked[static_cast<std::size_t>(id)] != 0, 0, 0, 0);
        ++entries;
    }
    // 2. Erased prints (scale 0) are kept, so they come back invisible.
    for (int id = kFirstPrint; id < nextPrintId && id <= kLastPrint; ++id) {
        Node* print = getChildByTag(id);
        if (!print) continue;
        const auto [picture, tint] = recorded(print);
        written &=
            setData(toeNumber, picture, id, print->getPosition(), static_cast<int>(print->getRotation()),
                    print->getScale(), print->getLocalZOrder(), false, tint.r, tint.g, tint.b);
        ++entries;
    }
    // 3. A toe with nothing placed gets the empty record, so nothing of an
    // earlier painting comes back.
    if (entries == 0 && !writeValueMapToFile(toeRecord, recordPath(toeNumber))) {
        log("toe %d: record not written", toeNumber);
        written = false;
    }
    return written;
}

// Works on the file itself and leaves toeRecord as it is. An id with no entry is no error: the
// record is written back unchanged. False means the toe was invalid or the file could not be
// written.
bool PlayArea1::removeData(int toeNumber, int id) {
    if (!isToe(toeNumber)) {
        log("removeData: no toe %d", toeNumber);
        return false;
    }
    const std::string path = recordPath(toeNumber);
    ValueMap record = valueMapFromFile(path);
    record.erase(getFormatedString(kRecordEntry, id));
    if (!writeValueMapToFile(record, path)) {
        log("removeData: %s not written, item %d kept", path.c_str(), id);
        return false;
    }
    return true;
}

void PlayArea1::getData() {
    // 1. Pictures saved under names used before are read afresh.
    TextureCache::getInstance()->removeAllTextures();

    // 2.
    const int t = toe();
    // With no toe, no file or an empty record, the scene simply starts unpainted.
    if (t == 0) return;
    const std::string path = recordPath(t);
    if (!FileUtils::getInstance()->isFileExist(path)) return;
    const ValueMap record = valueMapFromFile(path);
    if (record.empty()) return;

    // 3. Ids index the lock flags and name the kind; pictures come from the
    // game's own names only.
    for (const auto& [key, value] : record) {
        int id = 0;
        if (const char* why = rejection(value, id)) {
            log("toe %d: entry %s not restored: %s", t, key.c_str(), why);
            continue;
        }
        // The id comes from the value and not from the entry's name, so two entries can carry the
        // same one. The first is restored and the second skipped, which keeps tags unique for
        // getChildByTag.
        if (getChildByTag(id)) {
            log("toe %d: entry %s not restored: id %d is there already", t, key.c_str(), id);
            continue;
        }
        restoreItem(id, value.asValueMap());
    }

    // 4, 5.
    if (highestPrint != 0 && getChildByTag(highestPrint)) nextPrintId = highestPrint + 1;
    Node* newest = highestSticker != 0 ? getChildByTag(highestSticker) : nullptr;
    // The controls show the sticker with the highest id. If no sticker was restored, they and the
    // brush mode stay as they were.
    if (auto* sticker = newest ? dynamic_cast<ToeItemRecord*>(newest->getUserObject()) : nullptr) {
        if (Sprite* preview = stickerControls[kPreview].get()) preview->setTexture(sticker->picture);
        const bool locked = stickerLocked[static_cast<std::size_t>(highestSticker)] != 0;
        if (Sprite* lock = stickerControls[kLock].get())
            lock->setTexture(getFormatedString(locked ? kLocked : kUnlocked, CurrentView));
        nextStickerId = highestSticker + 1;
        brushMode = 0;
        stickerPicking = 1;
    }
}

void PlayArea1::restoreItem(int id, const ValueMap& entry) {
    const std::string picture = entry.at("key1").asString();
    Sprite* item = Sprite::create(picture);
    if (!item) {
        log("toe item %d: no picture %s", id, picture.c_str());
        return;
    }
    const Color3B tint(channel(entry.at("key9")), channel(entry.at("key10")), channel(entry.at("key11")));
    // saveRecord reads picture and tint back from this object, so a restored item can be saved
    // again without the per-id settings.
    item->setUserObject(ToeItemRecord::create(picture, tint));
    addChild(item, entry.at("key7").asInt(), id);
    item->setScale(entry.at("key6").asFloat());
    item->setPosition(entry.at("key3").asFloat(), entry.at("key4").asFloat());
    // rejection has let only sticker and print ids through, so comparing with the first print id
    // is enough to tell the kinds apart. It also keeps the index into stickerLocked within the
    // sticker ids.
    if (id < kFirstPrint) {
        item->setRotation(static_cast<float>(entry.at("key5").asInt()));
        stickerLocked[static_cast<std::size_t>(id)] = entry.at("key8").asInt() != 0 ? 1 : 0;
        nextStickerId = id;
        selectedStickerId = id;
        ++stickerCount;
        highestSticker = std::max(highestSticker, id);
    } else {
        // Prints are not turned.
        item->setColor(tint);
        // Provisional, as entries may come in any order; getData sets the final value from
        // highestPrint.
        nextPrintId = id;
        ++printCount;
        highestPrint = std::max(highestPrint, id);
    }
}
