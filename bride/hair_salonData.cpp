/*
 * Builds the lists of skeleton slot names by which the salon hides, fades and clears hair. Each
 * list is a function-local static, filled on the first call and then handed out by reference, so
 * the reference stays valid. styleSlots() is generated from the counts and name formats in the
 * bride data, and colourExtraSlots() filters the extra pieces against it, so a change to those
 * counts or formats carries through to both.
 */
#include "bride/hair_salonData.h"

#include <algorithm>

#include "bride/BrideCharacterData.h"

namespace hair_salon_data {

using bride::slotName;

const std::vector<std::string>& growSlots() {
    static const std::vector<std::string> slots = {"2_Hair_1", "2_Hair_2", "2_Hair_3", "2_Hair_4", "Hair_2_",
                                                   "Hair_1",   "Hair_2",   "Hair_3",   "Hair"};
    return slots;
}

const std::vector<std::string>& styleSlots() {
    static const std::vector<std::string> slots = [] {
        std::vector<std::string> list;
        auto add = [&list](std::string name) {
            // A repeated name keeps its first place, so the order stays that of the loops below.
            if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(std::move(name));
        };
        using namespace bride;
        for (int s = 1; s <= kStyleCount; ++s) {
            for (int p = 1; p <= kPinCount; ++p) add(slotName(kPinSlot, s, p));
            for (int d = 1; d <= kDecorationCount; ++d) add(slotName(kDecorationSlot, s, d));
            for (int c = 1; c <= kColourCount; ++c) add(slotName(kColouredStyleSlot, s, c));
            add(slotName(kStyleSlot, s));
        }
        // Styles count from 1 but the part tables from 0, hence s - 1.
        for (int s = 1; s <= kStyleCount; ++s)
            for (int k = 1; k <= kStylePartCount[s - 1]; ++k) add(slotName(kStylePartSlot[s - 1], k));
        for (int s = 1; s <= kStyleCount; ++s)
            for (int c = 1; c <= kColourCount; ++c)
                for (int k = 1; k <= kStylePartCount[s - 1]; ++k)
                    add(slotName(kColouredPartSlot[s - 1], c, k));
        return list;
    }();
    return slots;
}

bool isWholeStyleSlot(const std::string& slot) {
    for (int s = 1; s <= bride::kStyleCount; ++s)
        if (slot == slotName(bride::kStyleSlot, s)) return true;
    return false;
}

const std::vector<std::string>& colourExtraSlots() {
    static const std::vector<std::string> slots = [] {
        std::vector<std::string> list;
        const std::vector<std::string>& listed = styleSlots();
        for (int s = 1; s <= bride::kStyleCount; ++s)
            for (int c = 1; c <= bride::kColourCount; ++c) {
                std::string extra = bride::colourExtraSlot(s, c);
                // Skips pairs with no extra piece, names styleSlots() already holds, and names an
                // earlier pair has added.
                if (extra.empty() || std::find(listed.begin(), listed.end(), extra) != listed.end() ||
                    std::find(list.begin(), list.end(), extra) != list.end())
                    continue;
                list.push_back(std::move(extra));
            }
        return list;
    }();
    return slots;
}

}  // namespace hair_salon_data
