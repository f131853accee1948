#include <gtest/gtest.h>

#include <ostream>

#include <limits>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "tests/platform/TempFolder.h"

using namespace vx;
using vx::testing::TempFolder;

namespace {

class PropertyListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FileUtils::getInstance()->setSearchPaths({assets.path()});
        FileUtils::getInstance()->setWritablePath(writable.path());
    }
    void TearDown() override {
        FileUtils::getInstance()->setSearchPaths({});
        FileUtils::getInstance()->setWritablePath("");
    }

    TempFolder assets, writable;
};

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
    for (int image = 3; image >= 1; --image) {
        ValueMap strings;
        for (int k = 1; k <= 11; ++k)
            strings["key" + std::to_string(k)] = std::to_string(image * 100 + k) + ".123456";
        record["image" + std::to_string(image)] = strings;
    }
    return record;
}

ValueMap scalars() {
    ValueMap m;
    m["zeta"] = "last letter first";
    m["empty"] = "";
    m["spaces"] = "  two leading, one trailing ";
    m["lines"] = "a\nb\r\nc\td";
    m["markup"] = "<dict>&amp;</dict> ]]>";
    m["int"] = 42;
    m["negative"] = -7;
    m["big"] = std::numeric_limits<int64_t>::max();
    m["small"] = std::numeric_limits<int64_t>::min();
    m["tenth"] = 0.1;
    m["whole real"] = 2.0;
    m["tiny"] = 5e-324;
    m["huge"] = -1.7976931348623157e308;
    m["yes"] = true;
    m["no"] = false;
    return m;
}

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

struct Shape {
    const char* name;
    ValueMap (*make)();
};
// Names the case in test output (the default prints raw bytes).
inline void PrintTo(const Shape& c, std::ostream* os) {
    *os << c.name;
}

class PropertyListRoundTrip : public PropertyListTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(PropertyListRoundTrip, ReadWriteReadLosesNothing) {
    const ValueMap original = GetParam().make();
    const std::string path = writable / "NailPaintData1.plist";
    ASSERT_TRUE(writeValueMapToFile(original, path));
    const ValueMap read = valueMapFromFile(path);
    EXPECT_EQ(read, original);

    // File order is kept: keys come back in the order they were written.
    std::vector<std::string> keysWritten, keysRead;
    for (const auto& [k, v] : original) keysWritten.push_back(k);
    for (const auto& [k, v] : read) keysRead.push_back(k);
    EXPECT_EQ(keysRead, keysWritten);

    // Writing what was read gives the same bytes.
    const std::string first = writable.read("NailPaintData1.plist");
    ASSERT_TRUE(writeValueMapToFile(read, path));
    EXPECT_EQ(writable.read("NailPaintData1.plist"), first);
    EXPECT_EQ(writable.names(), std::set<std::string>{"NailPaintData1.plist"});
}

INSTANTIATE_TEST_SUITE_P(Shapes, PropertyListRoundTrip,
                         ::testing::Values(Shape{"languageTable", languageTable},
                                           Shape{"toeRecord", toeRecord}, Shape{"scalars", scalars},
                                           Shape{"nested", nested},
                                           Shape{"empty", [] { return ValueMap{}; }}),
                         [](const auto& info) { return std::string(info.param.name); });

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

TEST_F(PropertyListTest, WritesTheStandardHeader) {
    const std::string text = valueMapToString({{"a", 1}});
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC ", 0), 0u);
    EXPECT_NE(text.find("<plist version=\"1.0\">"), std::string::npos);
}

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
    EXPECT_EQ(m.begin()->first, "b");
    EXPECT_EQ(m.at("b"), Value(ValueVector{Value("one"), Value("two & <three>")}));
    const ValueMap& a = m.at("a").asValueMap();
    EXPECT_EQ(a.at("n"), Value(12));
    EXPECT_EQ(a.at("r"), Value(-1500.0));
    EXPECT_EQ(a.at("t"), Value(true));
    EXPECT_EQ(a.at("f"), Value(false));
    EXPECT_EQ(a.at("e"), Value(""));
    EXPECT_EQ(valueMapFromFile(assets / "MultiLanguage.plist"), m);

    assets.put("list.plist",
               "<plist version=\"1.0\"><array><integer>1</integer><real>2</real></array></plist>");
    EXPECT_EQ(valueVectorFromFile("list.plist"), (ValueVector{Value(1), Value(2.0)}));
}

const char* const kBadLists[] = {
    "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><string>x</str",   // truncated
    "<plist><dict><key>a</key></dict></plist>",                                         // key without value
    "<plist><dict><string>x</string></dict></plist>",                                   // value without key
    "<plist><dict><key>a</key><integer>1.5</integer></dict></plist>",                   // bad integer
    "<plist><dict><key>a</key><integer>99999999999999999999</integer></dict></plist>",  // out of range
    "<plist><dict><key>a</key><real>fast</real></dict></plist>",                        // bad real
    "<plist><dict><key>a</key><colour>red</colour></dict></plist>",                     // unknown type
    "<plist><dict><key>a</key><string><b>x</b></string></dict></plist>",                // element in text
    "<plist><dict>stray text</dict></plist>",                                           // text in container
    "<plist><dict/><dict/></plist>",                                                    // two roots
    "\xff\xfe\x00garbage",
};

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
    EXPECT_EQ(valueVectorFromString(fine).size(), 1u);
}

TEST_F(PropertyListTest, NullValuesAreLeftOut) {
    ValueMap m;
    m["kept"] = 1;
    m["null"];
    EXPECT_EQ(valueMapFromString(valueMapToString(m)), (ValueMap{{"kept", 1}}));
}

}  // namespace
