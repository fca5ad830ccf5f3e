// The language chosen from the device, texts by key, the table files and
// what they report, the label binder, the text manager, and the shipped
// tables against every key the code asks for.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/EnumName.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/Localization/LocalizationManager.h"
#include "frame/Localization/LocalizationService.h"
#include "frame/Localization/LocalizationTable.h"
#include "frame/Localization/TextManager.h"
#include "frame/Localization/UIMarkLocalization.h"
#include "frame/Sound/SoundManager.h"
#include "platform/TempDir.h"

using frame::LocalizationManager;
using frame::LocalizationTable;
using frame::TextManager;
using testing::HasSubstr;

namespace {

// The tag can be changed at any time, but a manager that has already chosen its language keeps it,
// so tests set it before they make the world.
class FakeDevice final : public engine::DeviceInfo {
 public:
  std::string preferredLanguage() const override { return tag; }
  engine::ScreenInfo screen() const override { return {}; }
  std::string tag = "en";
};

// Collects log lines for the life of the object.
struct LogCapture {
  // The sink holds a pointer to this object, so it must stay where it was made. The lines are
  // declared before the earlier sink and so exist before the new one is installed; swapping the
  // two members would let a message arrive at a list not yet built.
  LogCapture()
      : previous(engine::Log::setSink(
            [this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); })) {}
  // Puts the earlier sink back, so captures have to end in the reverse order of their start, as
  // scopes do.
  ~LogCapture() { engine::Log::setSink(previous); }
  std::vector<std::string> lines;
  engine::Log::Sink previous;
};

// Shared by the tests that append rows of their own; a row needs as many tab-separated cells as
// there are columns here.
const char* const kHeader = "Key\tEnglish\tChinese (China)\tChinese (Taiwan)\n";

// One term or more for each section the lookups use. STR_ONLY_ENGLISH leaves both Chinese cells
// empty, to bring about the fallback to English.
const std::string kFixture = std::string(kHeader) +
                             "00.Main/STR_OK\tOK\t确定\t確定\n"
                             "00.Main/STR_ONLY_ENGLISH\tEnglish only\t\t\n"
                             "03.URL/HELP_URL\thttps://example.com/en\thttps://example.com/cn\t"
                             "https://example.com/tw\n"
                             "04.Sprite/LOGO\tlogo_en\tlogo_cn\tlogo_tw\n";

class LocalizationTest : public ::testing::Test {
 protected:
  LocalizationTest() {
    table.read(kFixture, "fixture.tsv");
    // The shared table is a plain pointer to this fixture's member; the destructor clears it
    // before the member goes.
    LocalizationTable::setShared(&table);
    engine::Services::setDeviceInfo(&device);
  }
  ~LocalizationTest() override {
    engine::Services::setDeviceInfo(nullptr);
    LocalizationTable::setShared(nullptr);
  }

  LocalizationTable table;
  FakeDevice device;
};

}  // namespace

TEST_F(LocalizationTest, TheDeviceTagChoosesTheRunLanguageAndItsTable) {
  struct Case {
    const char* device;
    const char* tag;
    const char* ok;
  };
  // The match is exact, letter case included: "zh-tw" and a bare "zh" end up as en-US. "ja"
  // becomes ja-JP, but as the table has no Japanese column, its texts are the English ones.
  const Case cases[] = {
      {"zh-TW", "zh-TW", "確定"},  {"zh-Hant", "zh-TW", "確定"}, {"zh-CN", "zh-CN", "确定"},
      {"zh-CHS", "zh-CN", "确定"}, {"zh-Hans", "zh-CN", "确定"}, {"ja", "ja-JP", "OK"},
      {"ja-JP", "ja-JP", "OK"},    {"ko-KR", "en-US", "OK"},     {"fr", "en-US", "OK"},
      {"", "en-US", "OK"},         {"zh-tw", "en-US", "OK"},     {"zh", "en-US", "OK"},
  };
  for (const Case& c : cases) {
    device.tag = c.device;
    engine::World world;  // a fresh scene: a fresh manager, a fresh detection
    LocalizationManager* manager = LocalizationManager::instance();
    EXPECT_EQ(manager->currentLanguage(), c.tag) << c.device;
    EXPECT_EQ(manager->localizedString("STR_OK"), c.ok) << c.device;
    EXPECT_EQ(manager->gameObject().name(), "LocalizationManager");
  }
}

TEST_F(LocalizationTest, EachSectionHasItsOwnLookupAndChangeLanguageSwitchesNothing) {
  device.tag = "zh-TW";
  engine::World world;
  LocalizationManager* manager = LocalizationManager::instance();
  // Callers pass the bare key and each method adds its section, so this one finds 03.URL/HELP_URL.
  EXPECT_EQ(manager->localizedURLString("HELP_URL"), "https://example.com/tw");
  EXPECT_EQ(manager->localizedSpriteString("LOGO"), "logo_tw");
  // The service names the language by its column heading, not by the tag.
  EXPECT_EQ(frame::LocalizationService::instance()->GetCurrentTableLanguage(), "Chinese (Taiwan)");

  // The call leaves both the language and the texts as they were; the language comes from the
  // device when the manager is made.
  manager->changeLanguage("zh-CN");
  EXPECT_EQ(manager->currentLanguage(), "zh-TW");
  EXPECT_EQ(manager->localizedString("STR_OK"), "確定");
}

TEST_F(LocalizationTest, AMissingTextFallsBackToEnglishAndAMissingTermToItsKeyLoggedOnce) {
  device.tag = "zh-CN";
  engine::World world;
  LocalizationManager* manager = LocalizationManager::instance();
  // Starts after the manager exists, so only messages from the lookups are counted.
  LogCapture log;
  EXPECT_EQ(manager->localizedString("STR_ONLY_ENGLISH"), "English only");
  // Falling back to English is not reported; only a term that does not exist is.
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(manager->localizedString("STR_NOWHERE"), "STR_NOWHERE");
  // Asked for a second time on purpose: the key comes back again, but the log must still hold one
  // line.
  EXPECT_EQ(manager->localizedString("STR_NOWHERE"), "STR_NOWHERE");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_THAT(log.lines[0], HasSubstr("00.Main/STR_NOWHERE"));
}

TEST_F(LocalizationTest, TheLabelBinderSkipsAMissingLabel) {
  engine::World world;
  engine::GameObject* panel = world.createObject("Panel");
  std::vector<ui::UILabel*> labels;
  for (const char* name : {"A", "B", "C"})
    labels.push_back(world.createObject(name, &panel->transform())->addComponent<ui::UILabel>());
  auto* binder = panel->addComponent<frame::UIMarkLocalization>();
  // The two lists are paired by index. The empty place has to use up its key, or label C would get
  // "English only" instead of "OK".
  binder->_lbLabelList = {labels[0], nullptr, labels[2]};
  binder->_strStringKeyList = {"STR_OK", "STR_ONLY_ENGLISH", "STR_OK"};
  // The labels are read after one frame, which gives the binder its chance to run.
  world.step(0.016f);
  EXPECT_EQ(labels[0]->text, "OK");
  // Label B is not in the list and so stays empty.
  EXPECT_EQ(labels[1]->text, "");
  EXPECT_EQ(labels[2]->text, "OK");
}

TEST_F(LocalizationTest, TextsAreResolvedOnceAndSurviveASceneLoad) {
  LogCapture quiet;  // the fixture lacks most of the manager's keys
  device.tag = "zh-TW";
  engine::World world;
  TextManager* texts = TextManager::Instance();
  EXPECT_EQ(texts->_strOK, "確定");
  EXPECT_EQ(texts->_strSettingSounds[0], "STR_SETTING_VOICE") << "a term these tables lack";

  // From here on a new manager would choose English. The scene load brings one, as the next lookup
  // shows, while the text manager stays the same object and keeps the texts it took at first.
  device.tag = "en";
  world.loadScene([](engine::World&) {});
  world.step(0.016f);
  EXPECT_EQ(LocalizationManager::instance()->localizedString("STR_OK"), "OK");
  EXPECT_EQ(TextManager::Instance(), texts);
  EXPECT_EQ(texts->_strOK, "確定");
}

TEST(LocalizationTableFile, EachBadLineIsReportedWithFileAndLineAndTheRestIsRead) {
  struct Case {
    std::string content;
    int line;  // of the one message; 0: none
    std::string message;
    std::string readable;  // a term that is still read
  };
  const std::string h = kHeader;
  // Lines are counted from 1 with the header as the first, so a fault in the row right after it is
  // expected at 2 and in the next one at 3. Each content holds at most one fault, so that one
  // message is the whole log. The last case also puts the columns in another order, which shows
  // that they are found by name.
  const Case cases[] = {
      {"Key\tEnglish\tChinese (China)\n00.Main/A\ta\tä\n", 1, "no \"Chinese (Taiwan)\" column",
       "00.Main/A"},
      {h + "00.Main/A\ta\ta\ta\n99.Other/B\tb\tb\tb\n", 3, "not <section>/<key>", "00.Main/A"},
      {h + "STR_NO_SECTION\tb\tb\tb\n00.Main/A\ta\ta\ta\n", 2, "not <section>/<key>", "00.Main/A"},
      {h + "00.Main/B\tonly two\n00.Main/A\ta\ta\ta\n", 2, "2 cells where the header has 4",
       "00.Main/A"},
      {h + "00.Main/B\t\xff\tb\tb\n00.Main/A\ta\ta\ta\n", 2, "not UTF-8", "00.Main/A"},
      // An overlong "/" and an encoded surrogate are no UTF-8 either.
      {h + "00.Main/B\t\xC0\xAF\tb\tb\n00.Main/A\ta\ta\ta\n", 2, "not UTF-8", "00.Main/A"},
      {h + "00.Main/B\t\xED\xA0\x80\tb\tb\n00.Main/A\ta\ta\ta\n", 2, "not UTF-8", "00.Main/A"},
      {h + "00.Main/A\ta\ta\ta\n00.Main/A\tb\tb\tb\n", 3, "already defined at", "00.Main/A"},
      {h + "01.Sound/X\t../../etc/passwd\tx.wav\tx.wav\n00.Main/A\ta\ta\ta\n", 2,
       "not a file name inside the assets folder", "00.Main/A"},
      {h + "03.URL/X\tjavascript:alert(1)\thttps://a.b\thttps://a.b\n00.Main/A\ta\ta\ta\n", 2,
       "not an http or https address", "00.Main/A"},
      {"00.Main/A\ta\ta\ta\n", 1, "must be the header", ""},
      // A spreadsheet's export: byte-order mark, CRLF, comments, an escaped line break.
      {"\xEF\xBB\xBF# texts\r\n" +
           std::string("Key\tChinese (Taiwan)\tEnglish\tChinese (China)\r\n") +
           "\r\n00.Main/A\t\tone\\ntwo\t\r\n",
       0, "", "00.Main/A"},
  };
  testing_support::TempDir dir;
  const std::string path = dir.file("table.tsv");
  // The same file is written anew for each case. The braces around the stream close it, so the
  // whole content is on disk before the table reads it.
  for (const Case& c : cases) {
    { std::ofstream(path, std::ios::binary) << c.content; }
    LocalizationTable table;
    LogCapture log;
    // A bad line does not make the read fail; it is only left out and reported.
    ASSERT_TRUE(table.readFile(path));
    if (c.line == 0) {
      // The streamed part is evaluated only when the check fails, and then there is a first line
      // to show.
      EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    } else {
      ASSERT_EQ(log.lines.size(), 1u) << c.content;
      EXPECT_THAT(log.lines[0], HasSubstr(path + ":" + std::to_string(c.line) + ": "));
      EXPECT_THAT(log.lines[0], HasSubstr(c.message));
    }
    // One term at most, so a bad row leaves nothing behind and a repeated term is not stored
    // twice. Without a header nothing is read at all.
    EXPECT_EQ(table.terms().size(), c.readable.empty() ? 0u : 1u) << c.content;
    if (!c.readable.empty()) {
      EXPECT_TRUE(table.translate(c.readable)) << c.content;
    }
  }
}

TEST(LocalizationTableFile, AMissingColumnAndAnEmptyCellFallBackToEnglish) {
  LocalizationTable table;
  // The missing column is reported on reading; the capture keeps that out of the test's output.
  LogCapture quiet;
  table.read("Key\tEnglish\tChinese (China)\n00.Main/A\tone\\ntwo\t壹\n00.Main/B\tb\t\n", "t.tsv");
  table.setCurrentLanguage("Chinese (Taiwan)");
  // There is no Taiwan column, so the English cell is used, with its written \n turned into a real
  // line break.
  EXPECT_EQ(table.translate("00.Main/A"), "one\ntwo");
  table.setCurrentLanguage("Chinese (China)");
  EXPECT_EQ(table.translate("00.Main/A"), "壹");
  // Here the column exists but the cell is empty, which leads to English as well.
  EXPECT_EQ(table.translate("00.Main/B"), "b");
}

TEST(ShippedTables, LoadWithoutAMessageAndHoldEveryKeyTheCodeAsksForInEveryLanguage) {
  LocalizationTable shipped;
  {
    LogCapture log;
    shipped.readFolder(engine::assetPath("localization"));
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  }
  for (const std::string& term : shipped.terms())
    for (std::string_view language : LocalizationTable::kLanguages) {
      // Looks at the cell itself, because translate() would hide a gap by falling back to English.
      const std::string cell = shipped.cell(term, language);
      EXPECT_FALSE(cell.empty()) << term << " in " << language;
      // Cells of this section name files inside the assets folder, and each must be there for
      // every language.
      if (term.starts_with("01.Sound/")) {
        EXPECT_TRUE(std::filesystem::is_regular_file(engine::assetPath(cell))) << cell;
      }
    }
  // The term is made from the enumerator's own name, so renaming a sound in the code means
  // renaming its row in the table. Values below SD_BUTTON are not asked for.
  for (int kind = static_cast<int>(frame::SOUND_KIND::SD_BUTTON);
       kind < static_cast<int>(frame::SOUND_KIND::MAX); ++kind) {
    const auto name = engine::enumName(static_cast<frame::SOUND_KIND>(kind));
    EXPECT_TRUE(shipped.translate("01.Sound/" + std::string(name))) << name;
  }

  // Every lookup of the code finds its term: a missing one would be logged.
  LocalizationTable::setShared(&shipped);
  FakeDevice device;
  engine::Services::setDeviceInfo(&device);
  for (const char* tag : {"en-US", "zh-CN", "zh-TW"}) {
    device.tag = tag;
    // A new world for each tag, so that the managers choose the language and fetch the texts
    // again.
    engine::World world;
    LogCapture log;
    // Fetches its texts when it is made, so this call alone tries each of its keys.
    TextManager* texts = TextManager::Instance();
    LocalizationManager* manager = LocalizationManager::instance();
    // Keys that are looked up apart from the text manager. The results are dropped, since a
    // missing term shows up in the log.
    for (const char* key :
         {"STR_AD", "STR_ADS_MESSAGE", "LOW_PROTOCOL_VERSION_MSG", "LAST_APP_VERSION_MSG"})
      manager->localizedString(key);
    EXPECT_TRUE(engine::isWebUrl(manager->localizedURLString("HELP_URL")));
    EXPECT_TRUE(log.lines.empty()) << tag << ": " << log.lines.front();
    EXPECT_EQ(texts->_strOK, std::string(tag) == "en-US"   ? "OK"
                             : std::string(tag) == "zh-CN" ? "确定"
                                                           : "確定");
  }
  // No fixture cleans up here, and both pointers lead to locals of this test, so they are cleared
  // before it returns.
  engine::Services::setDeviceInfo(nullptr);
  LocalizationTable::setShared(nullptr);
}

TEST(LocalizationTableFile, LfCrlfAndALoneCrAllEndLines) {
  for (const char* end : {"\n", "\r\n", "\r"}) {
    // The doubled ending makes an empty line, which must pass without a message, and the last row
    // has no ending at all and must still be read.
    const std::string text = std::string("Key\tEnglish\tChinese (China)\tChinese (Taiwan)") + end +
                             "00.Main/A\ta\ta\ta" + end + end + "00.Main/B\tb\tb\tb" + end +
                             "00.Main/C\tc\tc\tc";
    LocalizationTable table;
    LogCapture log;
    table.read(text, "t.tsv");
    // Printed in escaped form, as a bare line ending would be invisible in the message.
    EXPECT_TRUE(log.lines.empty()) << testing::PrintToString(end) << ": " << log.lines.front();
    EXPECT_EQ(table.terms(), (std::vector<std::string>{"00.Main/A", "00.Main/B", "00.Main/C"}))
        << testing::PrintToString(end);
    EXPECT_EQ(table.translate("00.Main/C"), "c");
  }
}

TEST(LocalizationTableFile, AMillionBadRowsPrintAFewLinesAndACount) {
  std::string text = kHeader;
  for (int i = 0; i < 1000000; ++i) text += "bad\n";
  text += "00.Main/A\ta\ta\ta\n";
  LocalizationTable table;
  LogCapture log;
  table.read(text, "t.tsv");
  // Twenty messages and one line with the count of the rest: 1000000 - 20 = 999980. The limit
  // holds for the messages only, since the good last row has to be read.
  ASSERT_EQ(log.lines.size(), 21u);
  EXPECT_THAT(log.lines[0], HasSubstr("t.tsv:2: "));
  EXPECT_THAT(log.lines.back(), HasSubstr("999980 more"));
  EXPECT_TRUE(table.translate("00.Main/A")) << "the good row is still read";
}

TEST(LocalizationTableFile, OnlyRegularFilesOfATablesSizeAreRead) {
  testing_support::TempDir dir;
  // The numbers at the front of the file names set the order in which the files are expected to be
  // read, and so both the order of the messages and which file defines a repeated term first.
  const std::filesystem::path folder = dir.path();
  { std::ofstream(folder / "00-good.tsv") << kHeader << "00.Main/A\ta\ta\ta\n"; }
  ASSERT_EQ(::mkfifo((folder / "10-fifo.tsv").c_str(), 0600), 0);        // no writer: would block
  std::filesystem::create_symlink("/dev/zero", folder / "20-zero.tsv");  // would never end
  {
    std::ofstream big(folder / "30-big.tsv", std::ios::binary);
    // The padding alone is 4 << 20 = 4194304 bytes, exactly 4 MiB, so the header and the row push
    // the file over the limit. The row itself is good: if 00.Main/B turned up among the terms, the
    // file would have been read after all.
    big << kHeader << "00.Main/B\tb\tb\tb\n" << std::string(4 << 20, '#');
  }
  // A link to a regular file is followed and read. It repeats the first file's term, and that is
  // the reason for the fourth message.
  std::filesystem::create_symlink(folder / "00-good.tsv", folder / "40-link.tsv");
  LocalizationTable table;
  LogCapture log;
  table.readFolder(folder.string());
  EXPECT_EQ(table.terms(), std::vector<std::string>{"00.Main/A"});
  ASSERT_EQ(log.lines.size(), 4u) << "one line for each file refused, and the repeated term";
  EXPECT_THAT(log.lines[0], HasSubstr("10-fifo.tsv: it is not a regular file"));
  EXPECT_THAT(log.lines[1], HasSubstr("20-zero.tsv: it is not a regular file"));
  EXPECT_THAT(log.lines[2], HasSubstr("30-big.tsv: it is larger than 4 MiB"));
  EXPECT_THAT(log.lines[3], HasSubstr("40-link.tsv:2: \"00.Main/A\" is already defined"));
}
