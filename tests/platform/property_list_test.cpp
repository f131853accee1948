/*
 * Checks that property lists keep values, types and key order when written and read back, and how
 * damaged or unusual input is handled. Builder functions supply whole value maps, and tables
 * supply single odd entries and malformed lists; parameterised and looping tests feed them through
 * the file and string functions. A fixture points the shared FileUtils at a packaged folder and a
 * writable one, because the same malformed list is moved aside in the writable folder and left
 * alone in the packaged one. Many tests also check the folder's file names, so a stray or renamed
 * file fails them.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <limits>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "tests/platform/TempFolder.h"

using namespace vx;
using vx::testing::TempFolder;

namespace {

// FileUtils is a shared instance, so the fixture sets its paths before each test and clears them
// after it; otherwise one test's folders would leak into the next.
class PropertyListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FileUtils::getInstance()->setSearchPaths({assets.path()});
        FileUtils::getInstance()->setWritablePath(writable.path());
    }
    // Runs before the fixture's members are destroyed, so FileUtils stops pointing at the folders
    // while they still exist.
    void TearDown() override {
        FileUtils::getInstance()->setSearchPaths({});
        FileUtils::getInstance()->setWritablePath("");
    }

    // Kept as two folders so that a test can tell packaged files from writable ones by where they
    // lie.
    TempFolder assets, writable;
};

// Text in many scripts under one key, and a second key that itself holds markup characters. The
// value of a single space is there because a reader that trims text would turn it into an empty
// string.
ValueMap languageTable() {
    ValueVector texts;
    const char* samples[] = {"Play",   "Jouer",  "Spielen", "Jugar", "Giocare", "Jogar",
                             "Играть", "プレイ", "플레이",  "玩",    "العب",    "Oyna",
                             "Graj",   "Spela",  "Speel",   "Játék", "Грати"};
    for (const char* s : samples) texts.emplace_back(s);
    ValueMap m;
    m["Play"] = texts;
    m["Back & <Home>"] = ValueVector{Value("Retour \"à\" l'accueil"), Value(" ")};
    return m;
}

ValueMap toeRecord() {
    ValueMap record;
    // Counts down so that insertion order (image3, image2, image1) differs from sorted order,
    // which lets the round trip notice a map or writer that sorts.
    for (int image = 3; image >= 1; --image) {
        ValueMap strings;
        // Runs to 11 because sorting as text would put key10 and key11 before key2. The values are
        // numbers held as strings: image 2 with k 11 gives 2 * 100 + 11, so "211.123456".
        for (int k = 1; k <= 11; ++k)
            strings["key" + std::to_string(k)] = std::to_string(image * 100 + k) + ".123456";
        record["image" + std::to_string(image)] = strings;
    }
    return record;
}

// One entry for each scalar kind, with values at the edges of their ranges. "zeta" goes in first
// so that a sorted result would be noticed.
ValueMap scalars() {
    ValueMap m;
    m["zeta"] = "last letter first";
    m["empty"] = "";
    m["spaces"] = "  two leading, one trailing ";
    // XML line-end handling turns a literal CR LF into a lone LF, so this value compares equal
    // only if the carriage return itself is carried through.
    m["lines"] = "a\nb\r\nc\td";
    // Must come back as these exact characters: the "&amp;" is literal text here and may not be
    // decoded to a bare ampersand on the way.
    m["markup"] = "<dict>&amp;</dict> ]]>";
    m["int"] = 42;
    m["negative"] = -7;
    m["big"] = std::numeric_limits<int64_t>::max();
    m["small"] = std::numeric_limits<int64_t>::min();
    // 0.1 has no exact binary form, so it reads back equal only if enough digits are written.
    m["tenth"] = 0.1;
    // A real without a fraction; it has to stay a real and not come back as the integer 2.
    m["whole real"] = 2.0;
    // The smallest positive double, a subnormal, which a reader that rounds underflow to zero
    // would lose. The next entry is the lowest finite double.
    m["tiny"] = 5e-324;
    m["huge"] = -1.7976931348623157e308;
    m["yes"] = true;
    m["no"] = false;
    return m;
}

// Containers inside containers, with empty arrays and dictionaries both at the top level and
// inside a list, where they could be dropped or mistaken for each other.
ValueMap nested() {
    ValueMap inner;
    inner["list"] =
        ValueVector{Value(1), Value(ValueVector{}), Value(ValueMap{}), Value(ValueVector{Value("x")})};
    ValueMap m;
    m["ptm_ratio"] = 32;
    m["bodies"] = ValueMap{{"body", inner}};
    m["empty dict"] = ValueMap{};
    m["empty array"] = ValueVector{};
    return m;
}

// Holds a function and not a finished map, so the map is built when the test body runs and not
// when the cases are registered.
struct Shape {
    const char* name;
    ValueMap (*make)();
};
// Names the case in test output (the default prints raw bytes).
inline void PrintTo(const Shape& c, std::ostream* os) {
    *os << c.name;
}

class PropertyListRoundTrip : public PropertyListTest, public ::testing::WithParamInterface<Shape> {};

// Writes a shape, reads it, then writes the result to the same path again. The second write
// catches differences that value equality might not count, such as a changed number format.
TEST_P(PropertyListRoundTrip, ReadWriteReadLosesNothing) {
    const ValueMap original = GetParam().make();
    const std::string path = writable / "NailPaintData1.plist";
    ASSERT_TRUE(writeValueMapToFile(original, path));
    const ValueMap read = valueMapFromFile(path);
    EXPECT_EQ(read, original);

    // File order is kept: keys come back in the order they were written.
    std::vector<std::string> keysWritten, keysRead;
    // Order is compared through separate key lists, so the check does not depend on whether map
    // equality takes order into account. Only top-level keys are listed.
    for (const auto& [k, v] : original) keysWritten.push_back(k);
    for (const auto& [k, v] : read) keysRead.push_back(k);
    EXPECT_EQ(keysRead, keysWritten);

    // Writing what was read gives the same bytes.
    const std::string first = writable.read("NailPaintData1.plist");
    ASSERT_TRUE(writeValueMapToFile(read, path));
    EXPECT_EQ(writable.read("NailPaintData1.plist"), first);
    // Exactly one name may remain: no temporary file from the writer and no copy set aside by the
    // reader.
    EXPECT_EQ(writable.names(), std::set<std::string>{"NailPaintData1.plist"});
}

// The last case covers a map with no entries. The lambda at the end names each test after its
// shape; gtest accepts only letters, digits and underscores there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(Shapes, PropertyListRoundTrip,
                         ::testing::Values(Shape{"languageTable", languageTable},
                                           Shape{"toeRecord", toeRecord}, Shape{"scalars", scalars},
                                           Shape{"nested", nested},
                                           Shape{"empty", [] { return ValueMap{}; }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks the type of each value as well as its content, since a value could compare well and still
// have changed kind. An empty string must stay a string and not become a null.
TEST_F(PropertyListTest, TypesAreKeptApart) {
    const ValueMap m = valueMapFromString(valueMapToString(scalars()));
    EXPECT_EQ(m.at("int").getType(), Value::Type::INTEGER);
    EXPECT_EQ(m.at("whole real").getType(), Value::Type::REAL);
    EXPECT_EQ(m.at("yes").getType(), Value::Type::BOOLEAN);
    EXPECT_EQ(m.at("empty").getType(), Value::Type::STRING);
    // Numbers written as text stay the exact text.
    const ValueMap record = valueMapFromString(valueMapToString(toeRecord()));
    EXPECT_EQ(record.at("image2").asValueMap().at("key11").asString(), "211.123456");
    EXPECT_EQ(record.at("image2").asValueMap().size(), 11u);
}

// rfind with start position 0 can match only at the very beginning, so this is a prefix test:
// nothing, not even a blank, may come before the XML declaration.
TEST_F(PropertyListTest, WritesTheStandardHeader) {
    const std::string text = valueMapToString({{"a", 1}});
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC ", 0), 0u);
    EXPECT_NE(text.find("<plist version=\"1.0\">"), std::string::npos);
}

// Covers forms a person might type: a comment, a CDATA section, blanks around a number, an
// exponent and a self-closed string. The list is found once by bare name through the search path
// and once by full path, and both must give the same map.
TEST_F(PropertyListTest, ReadsHandWrittenListsFromPackagedAndFullPaths) {
    assets.put("MultiLanguage.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<!-- comment -->
<dict>
	<key>b</key>
	<array>
		<string>one</string>
		<string><![CDATA[two & <three>]]></string>
	</array>
	<key>a</key>
	<dict>
		<key>n</key><integer> 12 </integer>
		<key>r</key><real>-1.5e3</real>
		<key>t</key><true/>
		<key>f</key><false/>
		<key>e</key><string/>
	</dict>
</dict>
</plist>
)");
    const ValueMap m = valueMapFromFile("MultiLanguage.plist");
    ASSERT_EQ(m.size(), 2u);
    // "b" stands before "a" in the file, so a sorted map would fail here.
    EXPECT_EQ(m.begin()->first, "b");
    EXPECT_EQ(m.at("b"), Value(ValueVector{Value("one"), Value("two & <three>")}));
    const ValueMap& a = m.at("a").asValueMap();
    EXPECT_EQ(a.at("n"), Value(12));
    EXPECT_EQ(a.at("r"), Value(-1500.0));
    EXPECT_EQ(a.at("t"), Value(true));
    EXPECT_EQ(a.at("f"), Value(false));
    EXPECT_EQ(a.at("e"), Value(""));
    EXPECT_EQ(valueMapFromFile(assets / "MultiLanguage.plist"), m);

    // The element name decides the type: the second number has no decimal point, yet it is
    // expected as the real 2.0.
    assets.put("list.plist",
               "<plist version=\"1.0\"><array><integer>1</integer><real>2</real></array></plist>");
    EXPECT_EQ(valueVectorFromFile("list.plist"), (ValueVector{Value(1), Value(2.0)}));
}

// Each of these must read as an empty map, with nothing kept from the part before the error. The
// writable and the packaged test both loop over the table, so a new entry is tested in both
// places.
const char* const kBadLists[] = {
    "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><string>x</str",  // truncated
    "<plist><dict><key>a</key></dict></plist>",                                        // key without value
    "<plist><dict><string>x</string></dict></plist>",                                  // value without key
    "<plist><dict><key>a</key><colour>red</colour></dict></plist>",                    // unknown type
    "<plist><dict><key>a</key><string><b>x</b></string></dict></plist>",               // element in text
    "<plist><dict>stray text</dict></plist>",                                          // text in container
    "<plist><dict/><dict/></plist>",                                                   // two roots
    "\xff\xfe\x00garbage",
};

// Entries other tools write, or that a file picks up: each is read, written and
// read again beside good entries, in the writable folder, and nothing is set aside.
struct OddEntry {
    const char* name;
    const char* xml;  // the value element as the file holds it
    Value read;       // what it reads as
    // A piece of text the rewritten file must contain. It differs from xml where the value is
    // normalised, as when hexadecimal 0x1F is written as decimal 31.
    const char* written;
};
inline void PrintTo(const OddEntry& c, std::ostream* os) {
    *os << c.name;
}

class PropertyListOddEntry : public PropertyListTest, public ::testing::WithParamInterface<OddEntry> {};

// The odd entry sits between two good ones, so the test shows that entries before and after it
// survive. After the first read the value is in its normal form, and writing and reading it again
// must change nothing.
TEST_P(PropertyListOddEntry, ReadsWritesAndReadsAgainWithTheRestOfTheFile) {
    const OddEntry& c = GetParam();
    writable.put("NailPaintData2.plist", std::string("<plist version=\"1.0\"><dict>"
                                                     "<key>before</key><integer>7</integer>"
                                                     "<key>odd</key>") +
                                             c.xml +
                                             "<key>after</key><string>kept</string>"
                                             "</dict></plist>");
    const std::string path = writable / "NailPaintData2.plist";
    LogCapture log;
    const ValueMap first = valueMapFromFile(path);
    EXPECT_EQ(writable.names(), std::set<std::string>{"NailPaintData2.plist"});
    EXPECT_EQ(first.at("before"), Value(7));
    EXPECT_EQ(first.at("after"), Value("kept"));
    EXPECT_EQ(first.at("odd"), c.read);
    // The type is compared apart from the value, so that text kept from a bad number cannot pass
    // as a number.
    EXPECT_EQ(first.at("odd").getType(), c.read.getType());

    ASSERT_TRUE(writeValueMapToFile(first, path));
    const std::string text = writable.read("NailPaintData2.plist");
    EXPECT_NE(text.find(c.written), std::string::npos) << text;
    // A copy goes to makeXmlText, and the test takes a result of zero to mean that the writer left
    // nothing to mend.
    std::string check = text;
    EXPECT_EQ(makeXmlText(check), 0u) << "the file written is not well-formed XML text";
    EXPECT_EQ(valueMapFromFile(path), first);
    EXPECT_EQ(writable.names(), std::set<std::string>{"NailPaintData2.plist"});
    EXPECT_FALSE(log.contains("malformed"));
}

// The integers sit on both sides of each limit: 2^64 - 1 is still a number, while 2^64 becomes a
// string. In invalidUtf8, ff and fe give one U+FFFD each and the cut-off e2 82 gives one together,
// while c3 a9 is a good character and stays. The encoded surrogate gives three, since ed cannot be
// followed by a0 and each byte counts alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyListOddEntry,
    ::testing::Values(
        OddEntry{"largestUnsigned", "<integer>18446744073709551615</integer>", Value(UINT64_MAX),
                 "<integer>18446744073709551615</integer>"},
        OddEntry{"justPastSigned", "<integer>9223372036854775808</integer>", Value(uint64_t{1} << 63),
                 "<integer>9223372036854775808</integer>"},
        OddEntry{"largestSigned", "<integer>9223372036854775807</integer>", Value(INT64_MAX),
                 "<integer>9223372036854775807</integer>"},
        OddEntry{"smallestSigned", "<integer>-9223372036854775808</integer>", Value(INT64_MIN),
                 "<integer>-9223372036854775808</integer>"},
        OddEntry{"hex", "<integer>0x1F</integer>", Value(31), "<integer>31</integer>"},
        OddEntry{"hexLowerCaseNegative", "<integer> -0xff </integer>", Value(-255),
                 "<integer>-255</integer>"},
        OddEntry{"hexLargest", "<integer>0xFFFFFFFFFFFFFFFF</integer>", Value(UINT64_MAX),
                 "<integer>18446744073709551615</integer>"},
        // A number that is not one is kept as its text, not thrown away with the file.
        OddEntry{"pastUnsigned", "<integer>18446744073709551616</integer>", Value("18446744073709551616"),
                 "<string>18446744073709551616</string>"},
        OddEntry{"belowSigned", "<integer>-9223372036854775809</integer>", Value("-9223372036854775809"),
                 "<string>-9223372036854775809</string>"},
        OddEntry{"fractionAsInteger", "<integer>1.5</integer>", Value("1.5"), "<string>1.5</string>"},
        OddEntry{"bareHexPrefix", "<integer>0x</integer>", Value("0x"), "<string>0x</string>"},
        OddEntry{"wordAsReal", "<real>fast</real>", Value("fast"), "<string>fast</string>"},
        // Each bad sequence becomes one U+FFFD; good characters around it stay.
        OddEntry{"invalidUtf8",
                 "<string>a\xff\xfe"
                 "b\xc3\xa9\xe2\x82</string>",
                 Value("a\uFFFD\uFFFDb\u00E9\uFFFD"), "<string>a\uFFFD\uFFFDb\u00E9\uFFFD</string>"},
        OddEntry{"encodedSurrogate", "<string>\xed\xa0\x80!</string>", Value("\uFFFD\uFFFD\uFFFD!"),
                 "<string>\uFFFD\uFFFD\uFFFD!</string>"},
        OddEntry{"controlCharacter", "<string>bell&#7;</string>", Value("bell\uFFFD"),
                 "<string>bell\uFFFD</string>"}),
    [](const auto& info) { return std::string(info.param.name); });

// The counts add up over the whole file: one bad byte in the first string and two in the second
// make 3, and the integers x and y make 2. Each kind of repair gives one message, and all four
// elements are kept.
TEST_F(PropertyListTest, RepairsAreLoggedOncePerFile) {
    writable.put("NailPaintData5.plist",
                 "<plist><array><string>\xff</string><string>\xfe\xfe</string><integer>x</integer>"
                 "<integer>y</integer></array></plist>");
    LogCapture log;
    EXPECT_EQ(valueVectorFromFile(writable / "NailPaintData5.plist").size(), 4u);
    EXPECT_EQ(log.count("U+FFFD"), 1u);
    EXPECT_TRUE(log.contains("3 invalid UTF-8"));
    EXPECT_EQ(log.count("kept as strings"), 1u);
    EXPECT_TRUE(log.contains("2 value(s)"));
}

// Repairs also happen on the way out, for keys as well as values: the entry must afterwards be
// looked up under its mended key. In the value, the control character 01 and the stray byte c0
// each become one U+FFFD.
TEST_F(PropertyListTest, TheWriterMendsTextTheGameGaveIt) {
    ValueMap m;
    m["name\xff"] = "x\x01y\xc0";
    m["large"] = Value(UINT64_MAX);
    const std::string text = valueMapToString(m);
    std::string check = text;
    EXPECT_EQ(makeXmlText(check), 0u);
    const ValueMap back = valueMapFromString(text);
    EXPECT_EQ(back.at("name\uFFFD"), Value("x\uFFFDy\uFFFD"));
    EXPECT_EQ(back.at("large").asUint64(), UINT64_MAX);
}

// Each pass reuses one file name, so the file set aside must also replace the .bad file left by
// the pass before. Its bytes must equal the input exactly, so that nothing is lost by the move.
TEST_F(PropertyListTest, MalformedListsInTheWritableFolderAreMovedAside) {
    for (const char* bytes : kBadLists) {
        SCOPED_TRACE(bytes);
        writable.put("NailPaintData3.plist", bytes);
        LogCapture log;
        EXPECT_TRUE(valueMapFromFile(writable / "NailPaintData3.plist").empty());
        EXPECT_TRUE(log.contains("NailPaintData3.plist"));
        EXPECT_FALSE(writable.has("NailPaintData3.plist"));
        EXPECT_EQ(writable.read("NailPaintData3.plist.bad"), bytes);
        EXPECT_TRUE(valueMapFromString(bytes).empty());
    }
}

// The list is read by bare name and by full path, because giving a full path must not make a
// packaged file count as a writable one.
TEST_F(PropertyListTest, MalformedPackagedListsAreNeverRenamed) {
    for (const char* bytes : kBadLists) {
        SCOPED_TRACE(bytes);
        assets.put("Particle.plist", bytes);
        LogCapture log;
        EXPECT_TRUE(valueMapFromFile("Particle.plist").empty());
        EXPECT_TRUE(valueMapFromFile(assets / "Particle.plist").empty());
        EXPECT_EQ(assets.names(), std::set<std::string>{"Particle.plist"});
    }
}

// Separates "nothing usable here" from "malformed": a missing file, a blank one, a list without a
// root value and a root of the other kind all read as empty, and the file keeps its name.
TEST_F(PropertyListTest, MissingEmptyAndOtherKindGiveEmptyWithoutRenaming) {
    LogCapture log;
    EXPECT_TRUE(valueMapFromFile("MultiLanguage.plist").empty());
    EXPECT_TRUE(valueMapFromFile(writable / "missing.plist").empty());
    const char* harmless[] = {"", "  \n", "<plist version=\"1.0\"></plist>",
                              "<plist><array><string>a</string></array></plist>"};
    for (const char* bytes : harmless) {
        SCOPED_TRACE(bytes);
        writable.put("record.plist", bytes);
        EXPECT_TRUE(valueMapFromFile(writable / "record.plist").empty());
        EXPECT_EQ(writable.names(), std::set<std::string>{"record.plist"});
    }
    EXPECT_TRUE(valueVectorFromString("<plist><dict/></plist>").empty());
}

// The first input never closes its arrays; the second is well formed with 5000 levels, so it can
// only be refused for its depth. Fifty levels must still be read, which puts the accepted limit
// somewhere from 50 up to below 5000.
TEST_F(PropertyListTest, DeepNestingIsRefusedNotFollowed) {
    std::string deep = "<plist>";
    for (int i = 0; i < 100000; ++i) deep += "<array>";
    LogCapture log;
    EXPECT_TRUE(valueVectorFromString(deep).empty());
    std::string closed = "<plist>";
    for (int i = 0; i < 5000; ++i) closed += "<array>";
    for (int i = 0; i < 5000; ++i) closed += "</array>";
    closed += "</plist>";
    EXPECT_TRUE(valueVectorFromString(closed).empty());
    EXPECT_TRUE(log.contains("malformed"));

    std::string fine = "<plist>";
    for (int i = 0; i < 50; ++i) fine += "<array>";
    for (int i = 0; i < 50; ++i) fine += "</array>";
    fine += "</plist>";
    // The outermost array is the returned vector itself, and its single element holds the other 49
    // levels.
    EXPECT_EQ(valueVectorFromString(fine).size(), 1u);
}

TEST_F(PropertyListTest, NullValuesAreLeftOut) {
    ValueMap m;
    m["kept"] = 1;
    // Indexing alone creates the key with a null value. The writer must skip the key as well as
    // the value, since a key without a value makes a list malformed.
    m["null"];
    EXPECT_EQ(valueMapFromString(valueMapToString(m)), (ValueMap{{"kept", 1}}));
}

}  // namespace
