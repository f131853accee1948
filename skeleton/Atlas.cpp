/*
 * Turns atlas text into a list of pages and a list of regions. Both public create functions go
 * through Atlas::parse, which makes the object and lets an AtlasParser fill it line by line. A
 * line without a colon opens a page or a region, and the property lines below it go to whichever
 * was opened last. The first bad line stops the parser; its message travels back up to be logged
 * and the half-filled atlas is released.
 */
#include "skeleton/Atlas.h"

#include <charconv>
#include <new>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace vx::skel {

namespace {

// The result is a view into the same text, so it is valid as long as that text is. Dropping '\r'
// lets files with Windows line ends parse alike.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The result has at least one element, which the filter key relies on: empty text gives one empty
// part, and "1, 2," gives "1", "2" and an empty one.
std::vector<std::string_view> splitValues(std::string_view s) {
    std::vector<std::string_view> out;
    while (true) {
        size_t comma = s.find(',');
        out.push_back(trim(s.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        s.remove_prefix(comma + 1);
    }
    return out;
}

// Folds just the ASCII letters, so the outcome does not depend on the locale.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

// Works on references to the atlas and the folder, so it must not outlive either; Atlas::parse
// keeps it on the stack for one run.
struct AtlasParser {
    Atlas& atlas;
    const std::string& folder;
    std::string error;
    int lineNumber = 0;

    // Returns false so that a caller can record the message and leave in one statement.
    bool fail(const std::string& message) {
        error = "line " + std::to_string(lineNumber) + ": " + message;
        return false;
    }

    // The list must have exactly count parts, and out needs room for that many. Earlier elements
    // may already be written when a later part fails, so callers use out just after success.
    bool ints(std::string_view key, std::string_view value, size_t count, int* out) {
        auto parts = splitValues(value);
        if (parts.size() != count)
            return fail(std::string(key) + " needs " + std::to_string(count) + " numbers");
        for (size_t i = 0; i < count; ++i) {
            std::string_view p = parts[i];
            // The whole part has to be consumed: "12px" and "1.5" stop early, an empty part has no
            // digits, and a number too big for int reports an error. "-3" passes, so range checks
            // are up to the callers.
            auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), out[i]);
            if (ec != std::errc() || end != p.data() + p.size())
                return fail(std::string(key) + ": not a whole number: '" + std::string(p) + "'");
        }
        return true;
    }

    bool pageKey(AtlasPage& page, std::string_view key, std::string_view value) {
        if (key == "size") {
            int v[2];
            if (!ints(key, value, 2, v)) return false;
            if (v[0] < 0 || v[1] < 0) return fail("negative page size");
            page.width = v[0];
            page.height = v[1];
        } else if (key == "format") {
            page.format = std::string(value);
        } else if (key == "filter") {
            auto parts = splitValues(value);
            // A single filter name serves for both minifying and magnifying.
            page.minFilter = std::string(parts[0]);
            page.magFilter = std::string(parts.size() > 1 ? parts[1] : parts[0]);
        } else if (key == "repeat") {
            // Looks for the letters anywhere in the value: "xy" repeats both ways, "x" one way and
            // "none" neither.
            page.repeatX = value.find('x') != std::string_view::npos;
            page.repeatY = value.find('y') != std::string_view::npos;
        } else if (key == "pma") {
            page.premultipliedAlpha = equalsIgnoreCase(value, "true");
        }
        // Other page keys (scale, ...) do not change how we draw.
        return true;
    }

    // The rectangle and the stripped border can each come as two keys or as one combined key.
    // "bounds: 2, 4, 30, 40" sets the same fields as "xy: 2, 4" with "size: 30, 40"; if both forms
    // appear, the later line wins.
    bool regionKey(AtlasRegion& r, std::string_view key, std::string_view value) {
        int v[4];
        if (key == "xy") {
            if (!ints(key, value, 2, v)) return false;
            r.x = v[0];
            r.y = v[1];
        } else if (key == "size") {
            if (!ints(key, value, 2, v)) return false;
            r.width = v[0];
            r.height = v[1];
        } else if (key == "bounds") {
            if (!ints(key, value, 4, v)) return false;
            r.x = v[0];
            r.y = v[1];
            r.width = v[2];
            r.height = v[3];
        } else if (key == "offset") {
            if (!ints(key, value, 2, v)) return false;
            r.offsetX = v[0];
            r.offsetY = v[1];
        } else if (key == "orig") {
            if (!ints(key, value, 2, v)) return false;
            r.originalWidth = v[0];
            r.originalHeight = v[1];
        } else if (key == "offsets") {
            if (!ints(key, value, 4, v)) return false;
            r.offsetX = v[0];
            r.offsetY = v[1];
            r.originalWidth = v[2];
            r.originalHeight = v[3];
        } else if (key == "rotate") {
            if (equalsIgnoreCase(value, "true")) {
                r.degrees = 90;
            } else if (equalsIgnoreCase(value, "false")) {
                r.degrees = 0;
            } else {
                if (!ints(key, value, 1, v)) return false;
                if (v[0] % 90 != 0) return fail("rotate must be a multiple of 90");
                // Brings any multiple of 90 into 0 to 270: 450 becomes 90, and -90 becomes -90 +
                // 360 = 270. The second remainder turns 360 back into 0.
                r.degrees = ((v[0] % 360) + 360) % 360;
            }
        } else if (key == "index") {
            if (!ints(key, value, 1, v)) return false;
            r.index = v[0];
        }
        // split, pad and unknown keys: nine-patch data we do not draw.
        return true;
    }

    // Runs when the next name line or the end of the text shows that the region has all its
    // properties, so their order does not matter.
    bool finishRegion(AtlasRegion& r) {
        if (r.width < 0 || r.height < 0 || r.x < 0 || r.y < 0)
            return fail("region '" + r.name + "': negative rectangle");
        // A region without an original size was not stripped, so its packed size is the original
        // one.
        if (r.originalWidth == 0 && r.originalHeight == 0) {
            r.originalWidth = r.width;
            r.originalHeight = r.height;
        }
        return true;
    }

    // A name line is a page at the start and after a blank line, and otherwise a region of the
    // latest page. In "a.png", "size: 64, 64", "hero", the first line opens the page, the second
    // describes it and "hero" opens a region.
    bool parse(std::string_view text) {
        bool expectPage = true;  // at the start and after a blank line
        AtlasRegion* region = nullptr;
        size_t pos = 0;
        while (pos < text.size()) {
            ++lineNumber;
            size_t nl = text.find('\n', pos);
            if (nl == std::string_view::npos) nl = text.size();
            std::string_view line = trim(text.substr(pos, nl - pos));
            // For a last line without a line break this moves past the end of the text, which ends
            // the loop.
            pos = nl + 1;
            if (line.empty()) {
                expectPage = true;
                continue;
            }
            // The first colon decides, so a name containing one would be read as a property, while
            // a value may hold further colons.
            size_t colon = line.find(':');
            if (colon == std::string_view::npos) {
                if (region && !finishRegion(*region)) return false;
                region = nullptr;
                if (expectPage) {
                    AtlasPage page;
                    page.name = std::string(line);
                    page.path = folder + page.name;
                    atlas._pages.push_back(std::move(page));
                    expectPage = false;
                } else {
                    atlas._regions.emplace_back();
                    // Adding a region can move the vector's elements, so the pointer is taken
                    // afresh after each insertion and is not kept across one.
                    region = &atlas._regions.back();
                    region->name = std::string(line);
                    region->page = static_cast<int>(atlas._pages.size()) - 1;
                }
                continue;
            }
            // A blank line closes the page and its region; a property right after it belongs to
            // nothing and fails.
            if (atlas._pages.empty() || expectPage) return fail("a property before any page name");
            std::string_view key = trim(line.substr(0, colon));
            std::string_view value = trim(line.substr(colon + 1));
            bool ok = region ? regionKey(*region, key, value) : pageKey(atlas._pages.back(), key, value);
            if (!ok) return false;
        }
        // No name line follows the last region, so it is finished here.
        if (region && !finishRegion(*region)) return false;
        if (atlas._pages.empty()) {
            lineNumber = 0;
            return fail("no page");
        }
        return true;
    }
};

Atlas* Atlas::parse(std::string_view text, const std::string& folder, std::string& error) {
    Atlas* atlas = new (std::nothrow) Atlas();
    if (!atlas) return nullptr;
    AtlasParser parser{*atlas, folder, {}};
    if (!parser.parse(text)) {
        error = parser.error;
        atlas->release();
        return nullptr;
    }
    // The caller gets no reference of its own and must retain the atlas to keep it beyond the
    // release pool's next drain.
    atlas->autorelease();
    return atlas;
}

Atlas* Atlas::createFromText(std::string_view text, const std::string& folder, std::string* error) {
    // Kept locally so that the reason can be logged even when the caller passes no error string.
    std::string message;
    Atlas* atlas = parse(text, folder, message);
    if (!atlas) {
        logTag("skeleton", "atlas is not readable: %s", message.c_str());
        if (error) *error = message;
    }
    return atlas;
}

Atlas* Atlas::createFromFile(const std::string& file) {
    std::string text;
    if (!FileUtils::getInstance()->readFile(file, text)) {
        logTag("skeleton", "atlas '%s': cannot read the file", file.c_str());
        return nullptr;
    }
    size_t slash = file.rfind('/');
    // The slash stays in the folder: "ui/hero.atlas" gives "ui/", and a page "hero.png" gets the
    // path "ui/hero.png".
    std::string folder = slash == std::string::npos ? "" : file.substr(0, slash + 1);
    std::string error;
    Atlas* atlas = parse(text, folder, error);
    if (!atlas) logTag("skeleton", "atlas '%s' is not readable: %s", file.c_str(), error.c_str());
    return atlas;
}

// A linear, case-sensitive search. The pointer aims into the atlas's own list, so it is good while
// the atlas lives.
const AtlasRegion* Atlas::findRegion(std::string_view name) const {
    for (const auto& r : _regions)
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace vx::skel
