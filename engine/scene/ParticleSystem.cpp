/*
 * Turns a particle property list, or built-in settings, into a node that emits, ages and draws
 * textured quads. All the factories end in initWithSettings, which bounds the particle count,
 * clears the running state and supplies a dot texture when none was chosen before it. Once the
 * node is on stage, update first adds the particles that are due and then moves, fades and drops
 * the living ones in the shared _particles vector. draw only reads that vector and rebuilds _quads
 * from it, so simulation and rendering meet nowhere else. Each particle stores its own start
 * values and per-second rates at birth, so most settings act only on particles born later.
 */
#include "engine/scene/ParticleSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <zlib.h>

namespace vx {

namespace {

// Common end of the factories. A failed init releases the object here, so callers get either an
// autoreleased system they need not release or null; a failed allocation arrives as null and
// passes straight through.
ParticleSystem* finish(ParticleSystem* system, bool ok) {
    if (system && ok) {
        system->autorelease();
        return system;
    }
    if (system) system->release();
    return nullptr;
}

float minus1to1() {
    return rng().range(-1.0f, 1.0f);
}

// NaN (a hostile list's arithmetic can make one) counts as 0.
float clamp01(float v) {
    return v > 0 ? (v < 1 ? v : 1) : 0;
}

// --- embedded texture data ----------------------------------------------------

std::vector<uint8_t> decodeBase64(const std::string& text) {
    // Accepts both the standard and the URL-safe alphabet, since '-' and '_' map to the same
    // values as '+' and '/'. Everything else gives -1 and is skipped by the loop.
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+' || c == '-') return 62;
        if (c == '/' || c == '_') return 63;
        return -1;
    };
    std::vector<uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        if (c == '=') break;
        int v = value(c);
        if (v < 0) continue;  // line breaks and blanks inside the plist text
        // Each character adds six bits at the low end, so four of them make 24 bits, which leave
        // as three bytes, highest first.
        bits = (bits << 6) | static_cast<uint32_t>(v);
        if (++count == 4) {
            out.push_back(static_cast<uint8_t>(bits >> 16));
            out.push_back(static_cast<uint8_t>(bits >> 8));
            out.push_back(static_cast<uint8_t>(bits));
            bits = 0;
            count = 0;
        }
    }
    // Leftovers after the last full group: two characters hold 12 bits, of which the top 8 are
    // data, and three hold 18, of which the top 16 are. Values 19, 22, 4 give 79236, hence the
    // bytes 77 and 97. A single leftover character holds too few bits for a byte and is dropped.
    if (count == 2) out.push_back(static_cast<uint8_t>(bits >> 4));
    if (count == 3) {
        out.push_back(static_cast<uint8_t>(bits >> 10));
        out.push_back(static_cast<uint8_t>(bits >> 2));
    }
    return out;
}

// Tells a packed picture from a plain one by its first two bytes. A zlib header has 8 (deflate) in
// its low four bits and is, read as a big-endian number, a multiple of 31: 0x789c is 30876, or 31
// * 996. A PNG starts with 0x89, whose low four bits are 9, so it is not mistaken for one.
bool looksCompressed(const std::vector<uint8_t>& data) {
    if (data.size() < 2) return false;
    const bool gzip = data[0] == 0x1f && data[1] == 0x8b;
    const bool zlib = (data[0] & 0x0f) == 8 && ((data[0] << 8) | data[1]) % 31 == 0;
    return gzip || zlib;
}

// gzip or zlib stream to bytes; false when it cannot be inflated here.
bool inflateData(const std::vector<uint8_t>& in, std::vector<uint8_t>& out) {
    z_stream stream;
    // Zeroed allocator fields make zlib use its own allocation functions, and zeroed input fields
    // are valid until the real ones are set below.
    std::memset(&stream, 0, sizeof stream);
    // 15 is the largest window, and adding 32 makes zlib detect a gzip or zlib header by itself,
    // so both kinds share this path.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    out.clear();
    uint8_t buffer[16384];
    int status = Z_OK;
    // Pictures in particle lists are small; a limit keeps a hostile file from eating memory.
    constexpr std::size_t kLimit = 64u << 20;
    while (status == Z_OK) {
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        out.insert(out.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
        // Tested after each block is appended, so the output can pass the limit by at most one
        // buffer before the loop gives up.
        if (out.size() > kLimit) {
            status = Z_MEM_ERROR;
            break;
        }
        // With the input used up and room left in the buffer, zlib has nothing more to hand out,
        // yet the end of the stream was not seen. Without this test the loop would call inflate
        // again with no input. A completely full buffer is different: output may still be pending,
        // so the loop goes on.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            status = Z_DATA_ERROR;  // truncated
            break;
        }
    }
    // Every way out of the loop comes through here, so zlib's state is freed on failure too. Only
    // a stream that reached its end counts as success; out may hold partial data otherwise.
    inflateEnd(&stream);
    return status == Z_STREAM_END;
}

// Runs the stages in order: base64, optional inflation, size check, decoding, upload. Any failure
// is logged under the list's name and returns null, which initWithDictionary answers with the dot
// texture.
Texture2D* textureFromEmbeddedData(const std::string& base64, const std::string& list) {
    std::vector<uint8_t> bytes = decodeBase64(base64);
    if (looksCompressed(bytes)) {
        std::vector<uint8_t> inflated;
        if (!inflateData(bytes, inflated)) {
            logTag("particle", "%s: cannot inflate the embedded picture", list.c_str());
            return nullptr;
        }
        bytes.swap(inflated);
    }
    int width = 0, height = 0;
    if (!readImageSize(bytes.data(), bytes.size(), width, height)) {
        logTag("particle", "%s: the embedded picture is of no kind we read", list.c_str());
        return nullptr;
    }
    // Checked before decoding: a few bytes can name a picture of gigabytes.
    if (width > ParticleSystem::kMaxEmbeddedSide || height > ParticleSystem::kMaxEmbeddedSide) {
        logTag("particle", "%s: the embedded picture is %dx%d, larger than %dx%d", list.c_str(), width,
               height, ParticleSystem::kMaxEmbeddedSide, ParticleSystem::kMaxEmbeddedSide);
        return nullptr;
    }
    Image image;
    // The decoded size must equal the size read from the header, because the limit above was
    // checked against the header alone.
    if (!decodeImage(bytes.data(), bytes.size(), image) || image.width != width || image.height != height) {
        logTag("particle", "%s: the embedded picture cannot be decoded", list.c_str());
        return nullptr;
    }
    return Texture2D::createWithImage(image);
}

// Numbers of a list, read leniently (lists are written by hand and by
// tools) but never trusted: a number that is not finite, or too large for a
// float, is refused and the key's default used, with one line per list.
class ListReader {
  public:
    // Keeps references only, so the map and the list name must outlive the reader. Refused keys
    // gather in _refused and are logged together by the destructor, once all reads are done.
    ListReader(const ValueMap& d, const std::string& list) : _d(d), _list(list) {}
    ~ListReader() {
        if (!_refused.empty())
            logTag("particle", "%s: numbers that are not finite refused, defaults used: %s", _list.c_str(),
                   _refused.c_str());
    }

    float num(const char* key, float fallback = 0) {
        const Value* v = _d.find(key);
        if (!v || v->isNull()) return fallback;
        const double d = v->asDouble();
        // The range is tested while the value is still a double, since converting one that is
        // beyond a float's range is undefined.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
            _refused += _refused.empty() ? key : std::string(", ") + key;
            return fallback;
        }
        return static_cast<float>(d);
    }
    // A whole number in [lo, hi]: a fraction is cut towards zero and what
    // lies outside is brought to the nearest end, before any conversion.
    int whole(const char* key, int fallback, int lo, int hi) {
        // The value passes through a float, so whole numbers are exact only up to 16777216;
        // 16777217 comes back as 16777216. The fallback is held to [lo, hi] as well.
        const float f = num(key, static_cast<float>(fallback));
        if (f <= static_cast<float>(lo)) return lo;
        // For hi = INT_MAX the float bound rounds up to 2147483648. Using >= catches that value
        // too, and every float below it fits an int, so the cast is defined.
        if (f >= static_cast<float>(hi)) return hi;
        return static_cast<int>(f);
    }
    // Channels that are absent read as 0, alpha included, so a colour missing from the list is
    // fully transparent black.
    Color4F color(const char* prefix) {
        std::string p(prefix);
        return Color4F(num((p + "Red").c_str()), num((p + "Green").c_str()), num((p + "Blue").c_str()),
                       num((p + "Alpha").c_str()));
    }

  private:
    const ValueMap& _d;
    const std::string& _list;
    std::string _refused;
};

// Keeps the trailing slash so that a file name can be appended directly: "fx/star.plist" gives
// "fx/", and a bare name gives "".
std::string folderOf(const std::string& file) {
    std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? "" : file.substr(0, slash + 1);
}

}  // namespace

// --- defaults --------------------------------------------------------------------

ParticleSystem::Settings ParticleSystem::defaultSparkle() {
    // At 60 births a second and 0.6 s of average life, about 36 particles are alive at once, just
    // under the cap of 40, so emission stays even. An angle of 90 plus or minus 180 covers the
    // whole circle.
    Settings s;
    s.totalParticles = 40;
    s.duration = DURATION_INFINITY;
    s.life = 0.6f;
    s.lifeVar = 0.2f;
    s.emissionRate = 60;
    s.angle = 90;
    s.angleVar = 180;
    s.speed = 30;
    s.speedVar = 15;
    s.posVar = Vec2(6, 6);
    s.startColor = Color4F(1, 1, 1, 1);
    s.startColorVar = Color4F(0, 0, 0, 0);
    s.endColor = Color4F(1, 1, 1, 0);
    s.startSize = 10;
    s.startSizeVar = 4;
    s.endSize = 2;
    s.blend = BlendFunc::ALPHA_PREMULTIPLIED;
    return s;
}

ParticleSystem::Settings ParticleSystem::defaultBurst() {
    // Inherits the sparkle's colours, full-circle angle and end size, so changes there show here
    // too. 150 a second for 0.2 s gives about 30 particles, matching the cap, and the last die
    // within 0.35 s of birth.
    Settings s = defaultSparkle();
    s.totalParticles = 30;
    s.duration = 0.2f;
    s.emissionRate = 150;
    s.life = 0.3f;
    s.lifeVar = 0.05f;
    s.speed = 120;
    s.speedVar = 40;
    s.startSize = 14;
    return s;
}

Texture2D* ParticleSystem::makeDotTexture() {
    constexpr int kSize = 16;
    Image image;
    image.width = image.height = kSize;
    image.pixels.resize(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Samples at pixel centres and maps them to -1..1, which keeps the disc symmetric.
            // Alpha falls linearly from the centre to 0 at radius 1: pixel (7, 7) lies about 0.088
            // away and gets 232, while the corners lie beyond the radius and get 0.
            const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            const float a = clamp01(1 - std::sqrt(dx * dx + dy * dy));
            uint8_t* p = &image.pixels[static_cast<std::size_t>(y * kSize + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(a * 255));
        }
    }
    return Texture2D::createWithImage(image);
}

// --- creation --------------------------------------------------------------------

ParticleSystem* ParticleSystem::create() {
    auto* s = new (std::nothrow) ParticleSystem();
    return finish(s, s && s->init());
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* s = new (std::nothrow) ParticleSystem();
    return finish(s, s && s->initWithFile(plistFile));
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int count) {
    auto* s = new (std::nothrow) ParticleSystem();
    Settings settings = defaultSparkle();
    // Only the cap changes; the rate stays at 60 a second. As a particle lives at most 0.8 s,
    // about 48 are alive at the very most, however large the count.
    settings.totalParticles = std::max(0, count);
    return finish(s, s && s->initWithSettings(settings));
}

bool ParticleSystem::init() {
    return initWithSettings(defaultSparkle());
}

// Every init path ends here, and calling it again restarts the system with the new settings. A
// texture that is already set is kept, which is why initWithDictionary stores its picture before
// the call.
bool ParticleSystem::initWithSettings(const Settings& settings) {
    if (!Node::init()) return false;
    _settings = settings;
    if (_settings.totalParticles > kMaxParticles) {
        logTag("particle", "%s: %d particles asked for, kept to %d",
               _plistFile.empty() ? "a particle system" : _plistFile.c_str(), _settings.totalParticles,
               kMaxParticles);
        _settings.totalParticles = kMaxParticles;
    }
    // A negative count would become a huge size_t in the reserve below. With the count bounded on
    // both sides, the reserve covers everything update can add, because it stops at isFull.
    _settings.totalParticles = std::max(0, _settings.totalParticles);
    _particles.clear();
    _particles.reserve(static_cast<std::size_t>(_settings.totalParticles));
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    if (!_texture) _texture = makeDotTexture();
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    // Stored before anything else because the log messages of the later steps name the list
    // through it.
    _plistFile = plistFile;
    FileUtils* files = FileUtils::getInstance();
    ValueMap dictionary;
    if (files->isFileExist(plistFile)) dictionary = valueMapFromFile(plistFile);
    // An empty dictionary stands for a missing file, an unreadable one and a list without entries
    // alike; all of them fall through to the built-in defaults.
    if (!dictionary.empty()) return initWithDictionary(dictionary, folderOf(plistFile));

    _placeholder = true;
    const std::string rule = TextureCache::getInstance()->placeholderFor(plistFile).rule;
    const bool continuous = rule.find("continuous") != std::string::npos;
    logTag("particle", "%s is missing or unreadable: a default %s stands in", plistFile.c_str(),
           continuous ? "sparkle" : "burst");
    return initWithSettings(continuous ? defaultSparkle() : defaultBurst());
}

bool ParticleSystem::initWithDictionary(const ValueMap& d, const std::string& dirname) {
    ListReader r(d, _plistFile);
    Settings s;
    // Clamped here only to keep the conversion defined; initWithSettings
    // brings it down to kMaxParticles, saying so.
    s.totalParticles = r.whole("maxParticles", 0, 0, std::numeric_limits<int>::max());
    s.duration = r.num("duration", DURATION_INFINITY);
    // The range is one wider than the known values on both sides, so that clamping cannot turn an
    // unknown value into a known one: 7 becomes 2 and selects gravity, whereas a top of 1 would
    // have made it radius. The positionType range below works the same way, with unknown values
    // ending as FREE.
    s.mode = r.whole("emitterType", 0, -1, 2) == 1 ? Mode::RADIUS : Mode::GRAVITY;
    switch (r.whole("positionType", 0, -1, 3)) {
        case 1:
            s.positionType = PositionType::RELATIVE;
            break;
        case 2:
            s.positionType = PositionType::GROUPED;
            break;
        default:
            s.positionType = PositionType::FREE;
    }
    s.life = r.num("particleLifespan");
    s.lifeVar = r.num("particleLifespanVariance");
    s.angle = r.num("angle");
    s.angleVar = r.num("angleVariance");
    s.posVar = Vec2(r.num("sourcePositionVariancex"), r.num("sourcePositionVariancey"));
    s.startColor = r.color("startColor");
    s.startColorVar = r.color("startColorVariance");
    s.endColor = r.color("finishColor");
    s.endColorVar = r.color("finishColorVariance");
    s.startSize = r.num("startParticleSize");
    s.startSizeVar = r.num("startParticleSizeVariance");
    // An absent key gives the marker value, which makes addParticle hold the size constant. The
    // radius key minRadius below is treated likewise.
    s.endSize = r.num("finishParticleSize", START_SIZE_EQUAL_TO_END_SIZE);
    s.endSizeVar = r.num("finishParticleSizeVariance");
    s.startSpin = r.num("rotationStart");
    s.startSpinVar = r.num("rotationStartVariance");
    s.endSpin = r.num("rotationEnd");
    s.endSpinVar = r.num("rotationEndVariance");
    s.gravity = Vec2(r.num("gravityx"), r.num("gravityy"));
    s.speed = r.num("speed");
    s.speedVar = r.num("speedVariance");
    s.radialAccel = r.num("radialAcceleration");
    s.radialAccelVar = r.num("radialAccelVariance");
    s.tangentialAccel = r.num("tangentialAcceleration");
    s.tangentialAccelVar = r.num("tangentialAccelVariance");
    s.rotationIsDir = r.num("rotationIsDir") != 0;
    // maxRadius is where a particle starts and minRadius where it ends, but nothing orders the
    // two, so a list can also make particles move outwards.
    s.startRadius = r.num("maxRadius");
    s.startRadiusVar = r.num("maxRadiusVariance");
    s.endRadius = r.num("minRadius", START_RADIUS_EQUAL_TO_END_RADIUS);
    s.endRadiusVar = r.num("minRadiusVariance");
    s.rotatePerSecond = r.num("rotatePerSecond");
    s.rotatePerSecondVar = r.num("rotatePerSecondVariance");
    // Without an explicit rate, the one that just keeps the system full is derived: 200 particles
    // living 2 s need 100 a second. The count is cut to kMaxParticles here because
    // initWithSettings has not done so yet, and a life of 0 gives rate 0 instead of a division by
    // zero.
    s.emissionRate = d.contains("emissionRate") ? r.num("emissionRate")
                     : s.life > 0 ? static_cast<float>(std::min(s.totalParticles, kMaxParticles)) / s.life
                                  : 0;
    // GL's blend factors are all below 0x10000.
    s.blend =
        BlendFunc{static_cast<GLenum>(r.whole("blendFuncSource", GL_ONE, 0, 0xFFFF)),
                  static_cast<GLenum>(r.whole("blendFuncDestination", GL_ONE_MINUS_SRC_ALPHA, 0, 0xFFFF))};
    // Our pictures are premultiplied: the straight-alpha default becomes its premultiplied twin.
    if (s.blend == BlendFunc::ALPHA_NON_PREMULTIPLIED) s.blend = BlendFunc::ALPHA_PREMULTIPLIED;

    // Picture: a file that exists, else the embedded data, else the dot.
    Texture2D* texture = nullptr;
    const std::string name = d.at("textureFileName").asString();
    FileUtils* files = FileUtils::getInstance();
    if (!name.empty()) {
        // The list's own folder comes first, then the name alone. A candidate that exists but
        // yields no texture does not end the search.
        for (const std::string& candidate : {dirname + name, name}) {
            if (!candidate.empty() && files->isFileExist(candidate)) {
                texture = TextureCache::getInstance()->addImage(files->fullPathForFilename(candidate));
                if (texture) break;
            }
        }
    }
    const std::string data = d.at("textureImageData").asString();
    if (!texture && !data.empty()) texture = textureFromEmbeddedData(data, _plistFile);
    if (!texture) {
        if (!name.empty() || !data.empty())
            logTag("particle", "%s: picture \"%s\" not available; drawing dots", _plistFile.c_str(),
                   name.c_str());
        texture = makeDotTexture();
    }
    // Must come before initWithSettings, which would otherwise find no texture and build a dot
    // needlessly on a fresh system.
    _texture = texture;

    if (!initWithSettings(s)) return false;
    setPosition(Vec2(r.num("sourcePositionx"), r.num("sourcePositiony")));
    return true;
}

// --- running ---------------------------------------------------------------------

void ParticleSystem::setTexture(Texture2D* texture) {
    if (texture) _texture = texture;
}

void ParticleSystem::stopSystem() {
    _active = false;
    // For an endless system this makes the elapsed time -1, the DURATION_INFINITY marker. Only
    // resetSystem or another init switches emission on again.
    _elapsed = _settings.duration;
    _emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    _particles.clear();
}

void ParticleSystem::onEnter() {
    // Updates run only between onEnter and onExit, so the particles stand still while the node is
    // off stage and carry on from the same state when it returns.
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::addParticle(const AffineTransform& nodeToWorld) {
    const Settings& s = _settings;
    Particle p;
    // A variance larger than the life can give a negative result; it is cut to 0, and such a
    // particle is removed in the same update that made it.
    p.timeToLive = std::max(0.0f, s.life + s.lifeVar * minus1to1());
    p.pos = Vec2(s.posVar.x * minus1to1(), s.posVar.y * minus1to1());
    // Fixes the birth origin in the space the position type calls for. It is not converted later,
    // so setPositionType on a running system makes older particles' origins be read in the new
    // type's space. GROUPED needs no origin.
    if (s.positionType == PositionType::FREE) p.start = nodeToWorld.apply(Vec2());
    if (s.positionType == PositionType::RELATIVE) p.start = _position;

    auto channel = [](float base, float var) { return clamp01(base + var * minus1to1()); };
    Color4F start(channel(s.startColor.r, s.startColorVar.r), channel(s.startColor.g, s.startColorVar.g),
                  channel(s.startColor.b, s.startColorVar.b), channel(s.startColor.a, s.startColorVar.a));
    Color4F end(channel(s.endColor.r, s.endColorVar.r), channel(s.endColor.g, s.endColorVar.g),
                channel(s.endColor.b, s.endColorVar.b), channel(s.endColor.a, s.endColorVar.a));
    // Divisor for all the rates below; 1 replaces a zero life to avoid dividing by zero. The rates
    // are per second: alpha going from 1 to 0 over 0.5 s gives -2.
    const float life = p.timeToLive > 0 ? p.timeToLive : 1;
    p.color = start;
    p.deltaColor = Color4F((end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                           (end.a - start.a) / life);

    const float startSize = std::max(0.0f, s.startSize + s.startSizeVar * minus1to1());
    p.size = startSize;
    if (s.endSize != START_SIZE_EQUAL_TO_END_SIZE)
        p.deltaSize = (std::max(0.0f, s.endSize + s.endSizeVar * minus1to1()) - startSize) / life;

    const float startSpin = s.startSpin + s.startSpinVar * minus1to1();
    const float endSpin = s.endSpin + s.endSpinVar * minus1to1();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;

    const float angle = degreesToRadians(s.angle + s.angleVar * minus1to1());
    if (s.mode == Mode::GRAVITY) {
        const float speed = s.speed + s.speedVar * minus1to1();
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = s.radialAccel + s.radialAccelVar * minus1to1();
        p.tangentialAccel = s.tangentialAccel + s.tangentialAccelVar * minus1to1();
        // The direction's angle runs counter-clockwise while rotation is clockwise, hence the
        // minus sign; draw negates once more, so the picture's x axis points along the flight.
        // Only the direction at birth counts, and any spin rate still applies on top.
        if (s.rotationIsDir) p.rotation = -radiansToDegrees(p.dir.angle());
    } else {
        const float startRadius = s.startRadius + s.startRadiusVar * minus1to1();
        const float endRadius = s.endRadius == START_RADIUS_EQUAL_TO_END_RADIUS
                                    ? startRadius
                                    : s.endRadius + s.endRadiusVar * minus1to1();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / life;
        p.angle = angle;
        // Despite the field's name, the value is held in radians per second, to match p.angle,
        // which update adds it to.
        p.degreesPerSecond = degreesToRadians(s.rotatePerSecond + s.rotatePerSecondVar * minus1to1());
    }
    _particles.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (dt < 0) return;
    const Settings& s = _settings;
    if (_active && s.emissionRate > 0) {
        const float rate = 1.0f / s.emissionRate;
        // Taken once per call, so all the particles born in one frame share the same emitter
        // origin, even if the emitter moved far since the last one.
        const AffineTransform toWorld = getNodeToWorldTransform();
        // Time is not saved up while the system is full. Otherwise a backlog would build and
        // release a clump of particles as soon as places came free.
        if (!isFull()) _emitCounter += dt;
        // Emits one particle for each full interval and carries the rest over: at 60 a second a
        // frame of 0.04 s gives two and leaves about 0.0067 s for the next frame, so the average
        // rate does not depend on the frame rate.
        while (!isFull() && _emitCounter > rate) {
            addParticle(toWorld);
            _emitCounter -= rate;
        }
        _elapsed += dt;
        // Checked after emitting, so the frame that passes the duration still emits for its whole
        // dt.
        if (s.duration != DURATION_INFINITY && s.duration < _elapsed) stopSystem();
    }

    // Particles added above are aged by the full dt as well, in the same frame they are born.
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap, which makes removal cheap but changes the drawing
            // order. The index stays put so that the moved particle gets its own update in this
            // frame.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        if (s.mode == Mode::GRAVITY) {
            // A particle exactly at its anchor has no outward direction, so both accelerations are
            // 0 for it rather than coming from a zero vector being normalized. The tangential
            // direction is the radial one turned 90 degrees counter-clockwise: (1, 0) gives (0,
            // 1).
            Vec2 radial = p.pos == Vec2() ? Vec2() : p.pos.normalized();
            Vec2 tangential(-radial.y, radial.x);
            const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + s.gravity;
            // Velocity changes before position, so the new speed already acts in this step;
            // swapping the two lines would alter every path.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // The position is rebuilt from angle and radius in each step, so the source position
            // variance has no effect in this mode. Both signs are negative: angle 0 with radius 10
            // lies at (-10, 0).
            p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // Must stay the last statement, because removal can drop the final reference to this object
    // and no member may be touched after it.
    if (!_active && _particles.empty() && _autoRemoveOnFinish && _parent) removeFromParentAndCleanup(true);
}

// FREE origins are carried from world space back into the node's space: if the emitter has moved
// 10 to the right, an old origin comes out at -10 and the move cancels on screen. The particle's
// own offset is added in node space, so turning or scaling the node still affects it.
Vec2 ParticleSystem::anchorOf(const Particle& p, const AffineTransform& worldToNode,
                              const AffineTransform& parentToNode) const {
    switch (_settings.positionType) {
        case PositionType::FREE:
            return worldToNode.apply(p.start);
        case PositionType::RELATIVE:
            return parentToNode.apply(p.start);
        case PositionType::GROUPED:
            break;
    }
    return {};
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& m) {
    if (_particles.empty() || !_texture) return;
    const AffineTransform worldToNode = getWorldToNodeTransform();
    const AffineTransform parentToNode = getParentToNodeTransform();
    // With (ONE, ...) the colour must be premultiplied like the picture; with
    // SRC_ALPHA the blend multiplies by alpha itself.
    const bool premultiply = _settings.blend.src == GL_ONE;
    const float opacity = _displayedOpacity / 255.0f;
    const Color4F tint(_displayedColor);
    // Clearing keeps the capacity, so a steady system draws without allocating again.
    _quads.clear();
    for (const Particle& p : _particles) {
        const Vec2 centre = anchorOf(p, worldToNode, parentToNode) + p.pos;
        const float half = p.size / 2;
        // Rotation is in clockwise degrees, while the corner formula turns counter-clockwise, so
        // the sign flips.
        const float r = -degreesToRadians(p.rotation);
        const float c = std::cos(r), sn = std::sin(r);
        auto corner = [&](float x, float y) {
            // Turns the corner about the particle's centre in node space first, and only then
            // applies the node's transform; the other order would swing particles about the wrong
            // point under a scaled or rotated node.
            return m.apply(Vec2(centre.x + x * c - y * sn, centre.y + x * sn + y * c));
        };
        const float a = clamp01(p.color.a) * opacity;
        // For white at alpha 0.5 and full opacity, premultiplying writes 128 in all four channels;
        // otherwise the colour stays 255 and only alpha is 128. The node's opacity is already part
        // of a, so it fades the colour too when premultiplied.
        const float k = premultiply ? a : 1.0f;
        auto byte = [](float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255)); };
        const Color4B col(byte(clamp01(p.color.r) * tint.r * k), byte(clamp01(p.color.g) * tint.g * k),
                          byte(clamp01(p.color.b) * tint.b * k), byte(a));
        Quad q;
        // The texture's v runs downwards, 1 at the bottom corners and 0 at the top, the opposite
        // of the node's y.
        q.bl = {corner(-half, -half), col, {0, 1}};
        q.br = {corner(half, -half), col, {1, 1}};
        q.tl = {corner(-half, half), col, {0, 0}};
        q.tr = {corner(half, half), col, {1, 0}};
        _quads.push_back(q);
    }
    // One call hands over all the particles, so they share a single texture and blend function.
    renderer.addQuads(_texture.get(), _settings.blend, nullptr, _quads.data(), _quads.size());
}

}  // namespace vx
