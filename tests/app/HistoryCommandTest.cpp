// `scoreboard history export|import`: files and stores on disk, through the
// command function, and once through the built binary.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/HistoryCommand.h"
#include "frame/DefineManager/PrefsKey.h"
#include "history/VaroHistoryCodec.h"
#include "platform/sqlite/SqliteKeyValueStore.h"

using DefineManager::PrefsKey;

namespace fs = std::filesystem;
using history::VaroHistory;
using history::VaroHistoryData;
using history::VaroHistoryMarkType;
using testing::HasSubstr;

namespace {

constexpr const char* kList = PrefsKey::VaroHistory;
constexpr const char* kNumber = PrefsKey::HistoryNumber;

// What a key holds on disk: its kind and value, or nothing.
struct Stored {
  // No value means that the key is absent, which is not the same as a key holding an empty text or
  // 0.
  std::optional<std::string> list;
  std::optional<std::int64_t> number;
  // Compares both members, so a single check shows that neither the list nor the number changed.
  bool operator==(const Stored&) const = default;
};

// The same arguments give equal shoes each time, so a test can build a list, store it and later
// compare what it reads back with its own copy.
std::vector<VaroHistory> shoes(int count, const std::string& prefix, int hands = 3) {
  std::vector<VaroHistory> list;
  for (int i = 0; i < count; ++i) {
    VaroHistory shoe;
    shoe.setTitle(prefix + " " + std::to_string(i + 1));
    // Every second shoe has a memo with multi-byte characters, quotes and a line break, so a list
    // of two or more also tests the escaping. The others have an empty memo.
    shoe.setMemo(i % 2 ? "\xe7\x89\x8c\xe9\x9d\xb4 \"quoted\"\n" : "");
    // The remainders keep the day within 1 to 28 and the second below 60 however long the list is:
    // shoe index 30 gets day 3 and second 30.
    EXPECT_TRUE(shoe.setCreationTime({2019, 3, 1 + i % 28, 21, 5, i % 60}));
    // The marks go round the three kinds, starting one further on for each shoe: index 1 with
    // three hands gets 1, 2, 0. With no hands asked for, the results stay empty.
    for (int h = 0; h < hands; ++h)
      shoe.Results().push_back({h % 2 == 0, h % 3 == 0, i % 2 == 0, h % 5 == 0,
                                static_cast<VaroHistoryMarkType>((h + i) % 3)});
    list.push_back(std::move(shoe));
  }
  return list;
}

class HistoryCommand : public ::testing::Test {
 protected:
  // The process id and the test's name keep tests that run side by side apart, and removing the
  // folder first clears what a broken-off run left. The data folder is only named here, not made,
  // so a test that does not seed it starts without a store.
  HistoryCommand() {
    root = fs::temp_directory_path() /
           ("scoreboard-history-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
    data = root / "data";
  }
  ~HistoryCommand() override { fs::remove_all(root); }

  // Takes the arguments by value because it adds the folder option to them. Both streams are
  // emptied first, so a check after a call sees the output of that call alone.
  int run(std::vector<std::string> args, const fs::path& folder) {
    args.push_back("--data-dir");
    args.push_back(folder.string());
    out.str({});
    err.str({});
    return app::runHistoryCommand(args, nullptr, out, err);
  }
  int exportTo(const fs::path& file, const fs::path& folder) {
    return run({"export", file.string()}, folder);
  }
  int importFrom(const fs::path& file, const fs::path& folder) {
    return run({"import", file.string()}, folder);
  }

  // An absent value leaves its key unwritten. The ASSERT macros need a function that returns void,
  // and they leave only this function, so a test goes on after a failed seed.
  static void seed(const fs::path& folder, const std::optional<std::string>& list,
                   std::optional<std::int64_t> number) {
    fs::create_directories(folder);
    auto store = platform::SqliteKeyValueStore::open((folder / "scoreboard.db").string(), nullptr);
    ASSERT_TRUE(store);
    if (list) {
      ASSERT_TRUE(store->setString(kList, *list));
    }
    if (number) {
      ASSERT_TRUE(store->setInt(kNumber, *number));
    }
  }
  // A store that does not open gives the same empty result as one without the two keys, so tests
  // about a missing or broken store look at the file itself instead.
  static Stored stored(const fs::path& folder) {
    auto store = platform::SqliteKeyValueStore::open((folder / "scoreboard.db").string(), nullptr);
    Stored s;
    if (!store) return s;
    if (store->hasKey(kList)) s.list = store->getString(kList);
    if (store->hasKey(kNumber)) s.number = store->getInt(kNumber);
    return s;
  }
  static std::vector<VaroHistory> storedShoes(const fs::path& folder) {
    std::vector<VaroHistory> list;
    std::string error;
    EXPECT_TRUE(history::readHistories(stored(folder).list.value_or(""), list, &error)) << error;
    return list;
  }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the command opens the file. Binary mode keeps every byte as given.
  static void write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }
  // A file that cannot be opened reads as an empty text, not as a failure.
  static std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The data folder lies inside root, so removing root clears the store along with the files
  // exported and imported.
  fs::path root, data;
  std::ostringstream out, err;
};

TEST_F(HistoryCommand, ExportThenImportIntoAnEmptyFolderGivesTheSameStoredBytes) {
  const std::string list = history::writeHistories(shoes(3, "No."));
  seed(data, list, 3);
  const fs::path file = root / "shoes.json";
  ASSERT_EQ(exportTo(file, data), 0) << err.str();
  EXPECT_EQ(read(file), list);
  EXPECT_THAT(out.str(), HasSubstr("exported 3 shoes"));

  // This folder does not exist yet: the import has to make both it and the store. With no number
  // to start from, three shoes bring the number to 3.
  const fs::path other = root / "other";
  ASSERT_EQ(importFrom(file, other), 0) << err.str();
  EXPECT_EQ(stored(other), (Stored{list, 3}));
  EXPECT_THAT(out.str(), HasSubstr("imported 3 shoes"));
  EXPECT_THAT(out.str(), HasSubstr("3 shoes saved"));
}

// A stored list that reads is copied as it is, not written anew.
TEST_F(HistoryCommand, ExportCopiesTheStoredTextItself) {
  std::string spaced = history::writeHistories(shoes(1, "No."));
  // Puts white space right after the opening bracket. The list still reads, but writing it anew
  // would lose the spaces, so equal bytes show that the text was copied.
  spaced.insert(1, " \n ");
  seed(data, spaced, 1);
  ASSERT_EQ(exportTo(root / "shoes.json", data), 0) << err.str();
  EXPECT_EQ(read(root / "shoes.json"), spaced);
}

TEST_F(HistoryCommand, ExportOfAStoreWithoutShoesWritesAnEmptyList) {
  const fs::path file = root / "none.json";
  // Nothing was seeded, so this also covers a data folder that does not exist: that counts as no
  // shoes, not as an error.
  ASSERT_EQ(exportTo(file, data), 0) << err.str();
  EXPECT_EQ(read(file), "[]");
  EXPECT_THAT(out.str(), HasSubstr("exported 0 shoes"));
}

TEST_F(HistoryCommand, ExportReplacesAnOldFileWholeAndLeavesNoTemporaryFile) {
  seed(data, history::writeHistories(shoes(2, "No.")), 2);
  const fs::path file = root / "shoes.json";
  // Far longer than the new list, so writing over the start of the old file would leave a tail of
  // x behind.
  write(file, std::string(100000, 'x'));
  ASSERT_EQ(exportTo(file, data), 0) << err.str();
  EXPECT_EQ(read(file), *stored(data).list);
  std::vector<std::string> names;
  // Looks at the folder the export was written to, where a leftover temporary file would show up
  // as a third name.
  for (const auto& entry : fs::directory_iterator(root)) names.push_back(entry.path().filename());
  EXPECT_THAT(names, testing::UnorderedElementsAre("data", "shoes.json"));
}

TEST_F(HistoryCommand, ExportToAFolderThatIsMissingFailsWithoutAFile) {
  seed(data, history::writeHistories(shoes(1, "No.")), 1);
  // A target that cannot be written gives 1, while a refused target or a list that does not read
  // gives 2.
  EXPECT_EQ(exportTo(root / "missing" / "shoes.json", data), 1);
  EXPECT_THAT(err.str(), HasSubstr("No such file or directory"));
  EXPECT_FALSE(fs::exists(root / "missing"));
}

// Exporting over the database would put its own copy in place of the saved shoes.
TEST_F(HistoryCommand, ExportOverTheStoreFileIsRefused) {
  seed(data, history::writeHistories(shoes(1, "No.")), 1);
  const Stored before = stored(data);
  EXPECT_EQ(exportTo(data / "scoreboard.db", data), 2);
  EXPECT_THAT(err.str(), HasSubstr("the store itself"));
  EXPECT_EQ(stored(data), before);
}

TEST_F(HistoryCommand, ImportAppendsAfterTheSavedShoesAndMovesTheNumberOn) {
  const std::vector<VaroHistory> saved = shoes(2, "Saved");
  const std::vector<VaroHistory> added = shoes(3, "Added", 99);
  struct Case {
    std::optional<std::int64_t> number;
    std::int64_t after;
  };
  // The number runs from 1 to 2147483646, then starts again at 1.
  const Case cases[] = {{std::nullopt, 3}, {7, 10}, {2147483645, 2}, {-5, 2147483644}};
  // The new number is the old one plus the shoes imported, wrapped over 2147483646 values. An
  // absent number counts as 0, so 3 shoes give 3. From 2147483645 the three steps give 2147483646,
  // 1 and 2. From -5 the sum is -2, which wraps up to 2147483644.
  for (const Case& c : cases) {
    // The case without a number writes no such key, so each case needs a new folder or it could
    // find the number of another one.
    fs::remove_all(data);
    seed(data, history::writeHistories(saved), c.number);
    const fs::path file = root / "added.json";
    write(file, history::writeHistories(added));
    ASSERT_EQ(importFrom(file, data), 0) << err.str();
    // The order matters: saved shoes stay in front and those from the file follow in the file's
    // own order.
    std::vector<VaroHistory> expected = saved;
    expected.insert(expected.end(), added.begin(), added.end());
    EXPECT_EQ(stored(data), (Stored{history::writeHistories(expected), c.after}))
        << c.number.value_or(-1);
    EXPECT_THAT(out.str(), HasSubstr("imported 3 shoes"));
    EXPECT_THAT(out.str(), HasSubstr("5 shoes saved"));
  }
}

// The reader takes other JSON spellings; what is kept is the app's own form.
TEST_F(HistoryCommand, ImportKeepsTextAsItIsAndStoresTheCompactForm) {
  // Long enough to show that the import does not shorten a title.
  const std::string longTitle(300, 'T');
  const std::string file_text =
      "[ {\"Results\": [ {\"MarkType\":1,\"Win\":false,\"PlayerPair\":false,"
      "\"BankerPair\":true,\"Natural\":false} ],\n \"Memo\": \"<color=red>\\u00e9</color>\","
      " \"CreationTime\": \"12/31/2020 23:59:59\", \"Title\": \"" +
      longTitle + "\" } ]";
  write(root / "spaced.json", file_text);
  ASSERT_EQ(importFrom(root / "spaced.json", data), 0) << err.str();
  const std::vector<VaroHistory> list = storedShoes(data);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Title(), longTitle);
  // The escape in the file comes back as the two UTF-8 bytes of its character, while the text that
  // looks like markup stays as it was.
  EXPECT_EQ(list[0].Memo(), "<color=red>\xc3\xa9</color>");
  EXPECT_EQ(list[0].CreationTime().format(), "12/31/2020 23:59:59");
  // Writing the shoes just read must give the stored bytes again, so neither the file's spaces nor
  // its member order, with Results first and Title last, is kept.
  EXPECT_EQ(*stored(data).list, history::writeHistories(list));
}

TEST_F(HistoryCommand, ImportBeyondTheCapDropsTheOldest) {
  const std::vector<VaroHistory> saved = shoes(999, "Saved", 1);
  const std::vector<VaroHistory> added = shoes(3, "Added", 1);
  seed(data, history::writeHistories(saved), 999);
  write(root / "added.json", history::writeHistories(added));
  ASSERT_EQ(importFrom(root / "added.json", data), 0) << err.str();
  const std::vector<VaroHistory> list = storedShoes(data);
  ASSERT_EQ(list.size(), 1000u);
  // 999 saved and 3 added make 1002, two over the cap of 1000. The first two saved shoes go, so
  // the third, at index 2, is now in front.
  EXPECT_EQ(list.front(), saved[2]);
  EXPECT_EQ(list.back(), added.back());
  // The number counts the shoes that came in, not those that are left: 999 plus 3 is 1002,
  // although only 1000 are stored.
  EXPECT_EQ(stored(data).number, 1002);
  EXPECT_THAT(out.str(), HasSubstr("the 2 oldest dropped"));
}

TEST_F(HistoryCommand, AFileWithoutShoesImportsNothingAndSaysSo) {
  seed(data, history::writeHistories(shoes(2, "No.")), 2);
  const Stored before = stored(data);
  write(root / "empty.json", "[]");
  EXPECT_EQ(importFrom(root / "empty.json", data), 0) << err.str();
  EXPECT_THAT(out.str(), HasSubstr("nothing imported"));
  EXPECT_EQ(stored(data), before);
}

TEST_F(HistoryCommand, ABadFileChangesNothingAndNamesTheFault) {
  const std::string good = history::writeHistories(shoes(2, "Good", 2));
  struct Case {
    const char* name;
    std::optional<std::string> text;  // none: no such file
    const char* says;
  };
  const Case cases[] = {
      {"missing.json", std::nullopt, "No such file or directory"},
      {"notjson.json", "Title,Memo\nNo. 1,memo\n", "at byte 0"},
      {"member.json",
       good.substr(0, good.find("\"Memo\"")) + "\"memo\"" + good.substr(good.find("\"Memo\"") + 6),
       "unknown member \"memo\""},
      {"truncated.json", good.substr(0, good.size() / 2), "at byte"},
      {"object.json", history::writeHistory(shoes(1, "One")[0]), "expected an array"},
      {"twomarks.json", "\xEF\xBB\xBF\xEF\xBB\xBF" + good, "at byte 0"},
  };
  // Seeded once for all the cases. The store is compared after each, so a change is reported with
  // the name of the file that caused it.
  seed(data, history::writeHistories(shoes(1, "Saved")), 1);
  const Stored before = stored(data);
  for (const Case& c : cases) {
    const fs::path file = root / c.name;
    // The case without a text writes no file, so its import meets a path that does not exist.
    if (c.text) write(file, *c.text);
    EXPECT_EQ(importFrom(file, data), 2) << c.name;
    EXPECT_THAT(err.str(), HasSubstr(c.says)) << c.name;
    EXPECT_EQ(out.str(), "") << c.name;
    EXPECT_EQ(stored(data), before) << c.name;
  }
  // The path given here is a folder, which is turned down before any reading as JSON.
  EXPECT_EQ(importFrom(root, data), 2);
  EXPECT_THAT(err.str(), HasSubstr("is not a file"));
  write(root / "huge.json", "[");
  // Sets the length to 65 MiB without writing the data, so the size alone has to get the file
  // refused.
  fs::resize_file(root / "huge.json", std::uintmax_t{65} << 20);  // sparse: no disk used
  EXPECT_EQ(importFrom(root / "huge.json", data), 2);
  EXPECT_THAT(err.str(), HasSubstr("too big"));
  EXPECT_EQ(stored(data), before);
}

// Shoes the app would not make itself (no hand; more than a shoe holds) may
// still be in a store that other software wrote: the app loads them, so an
// export of them imports too. So does a file an editor saved with a
// byte-order mark.
TEST_F(HistoryCommand, EveryExportImportsAndAByteOrderMarkIsSkipped) {
  // The three shoes have 0, 100 and 150 hands. The import must take each as it is, since the list
  // is compared byte for byte at the end.
  std::vector<VaroHistory> odd = shoes(3, "Odd", 0);
  odd[1] = shoes(1, "Long", 100)[0];
  odd[2] = shoes(1, "Longer", 150)[0];
  const std::string text = history::writeHistories(odd);
  seed(data, text, 3);
  const fs::path file = root / "export.json";
  ASSERT_EQ(exportTo(file, data), 0) << err.str();
  const fs::path other = root / "other";
  ASSERT_EQ(importFrom(file, other), 0) << err.str();
  EXPECT_EQ(stored(other).list, text);

  const fs::path marked = root / "marked.json";
  const std::string saved = history::writeHistories(shoes(2, "Marked"));
  // One mark in front is skipped and does not reach the store. A second one is a fault, as the
  // file with two marks in the test of bad files shows.
  write(marked, "\xEF\xBB\xBF" + saved);
  const fs::path third = root / "third";
  ASSERT_EQ(importFrom(marked, third), 0) << err.str();
  EXPECT_EQ(stored(third).list, saved);
}

// A FIFO has no end and, without a writer, blocks whoever opens it for reading.
TEST_F(HistoryCommand, AFifoIsRefusedWithoutWaiting) {
  const fs::path fifo = root / "pipe.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The import runs on a thread of its own so that the test can stop waiting after ten seconds.
  // The output streams belong to that thread until get() returns, so they are checked only after
  // it.
  auto result = std::async(std::launch::async, [&] { return importFrom(fifo, data); });
  if (result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    // Unblock the command so that the test ends, failing.
    std::ofstream(fifo) << "[]";
    ADD_FAILURE() << "import waited on the FIFO";
  }
  EXPECT_EQ(result.get(), 2);
  EXPECT_THAT(err.str(), HasSubstr("is not a file"));
  // The file is refused before the store is opened, so not even an empty database is made.
  EXPECT_FALSE(fs::exists(data / "scoreboard.db"));
}

TEST_F(HistoryCommand, DamagedSavedShoesAreNeitherExportedNorImportedInto) {
  const std::string damaged = "[{\"Title\":\"No. 1\",\"Memo\"";
  // The text breaks off inside the first shoe, so the list cannot be read, although the number
  // beside it is sound.
  seed(data, damaged, 4);
  const fs::path file = root / "shoes.json";
  write(file, "old");
  EXPECT_EQ(exportTo(file, data), 2);
  EXPECT_THAT(err.str(), HasSubstr("do not read"));
  // The saved list is checked before the target is replaced, so a failed export leaves the older
  // file in place.
  EXPECT_EQ(read(file), "old");

  // The file now holds a good list, so the refusal that follows can only be about the saved one.
  write(file, history::writeHistories(shoes(1, "Added")));
  EXPECT_EQ(importFrom(file, data), 2);
  EXPECT_THAT(err.str(), HasSubstr("do not read"));
  EXPECT_EQ(stored(data), (Stored{damaged, 4}));
}

TEST_F(HistoryCommand, AStoreThatIsNotADatabaseIsLeftAsItIsWithExitThree) {
  fs::create_directories(data);
  write(data / "scoreboard.db", "not a database");
  write(root / "shoes.json", history::writeHistories(shoes(1, "Added")));
  // Status 3 stands for a store that does not open, apart from the 2 for a bad file or saved shoes
  // that do not read.
  EXPECT_EQ(importFrom(root / "shoes.json", data), 3);
  EXPECT_EQ(exportTo(root / "out.json", data), 3);
  // This is the export's message alone, because each run empties the streams first.
  EXPECT_THAT(err.str(), HasSubstr("scoreboard.db"));
  EXPECT_EQ(read(data / "scoreboard.db"), "not a database");
  EXPECT_FALSE(fs::exists(root / "out.json"));
}

TEST_F(HistoryCommand, ABadCommandLineExitsTwo) {
  // Calls the command directly, since run() would add a folder option and change the lines under
  // test. They are: no action, no file, an unknown action, one file too many and an unknown
  // option. The streams therefore have to be emptied by hand.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{},
                                             {"export"},
                                             {"copy", "a.json"},
                                             {"import", "a.json", "b.json"},
                                             {"export", "a", "--x"}}) {
    out.str({});
    err.str({});
    EXPECT_EQ(app::runHistoryCommand(args, nullptr, out, err), 2);
    EXPECT_THAT(err.str(), HasSubstr("scoreboard history: "));
  }
}

// The binary dispatches the command and takes the folder from SCOREBOARD_DATA_DIR.
TEST_F(HistoryCommand, TheBinaryRoundTripsThroughTheEnvironmentsDataFolder) {
  seed(data, history::writeHistories(shoes(2, "No.")), 2);
  // The environment text goes in front of the command, so the shell sets the variable for that one
  // process only. The raw status has to be decoded to get the exit code; a run that did not exit
  // normally gives -1, which matches no expected status.
  auto runBinary = [](const std::string& args, const std::string& env = "") {
    const std::string command =
        env + "'" + SCOREBOARD_BIN + "' history " + args + " >/dev/null 2>&1";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  };
  const fs::path file = root / "shoes.json";
  const fs::path other = root / "other";
  EXPECT_EQ(runBinary("export '" + file.string() + "' --data-dir '" + data.string() + "'"), 0);
  // The space at the end separates the assignment from the command that follows it.
  const std::string env = "SCOREBOARD_DATA_DIR='" + other.string() + "' ";
  // No folder option is given here, so the shoes can reach the other folder only through the
  // variable.
  EXPECT_EQ(runBinary("import '" + file.string() + "'", env), 0);
  // The numbers agree as well: the new store starts without one and two imported shoes bring it to
  // 2, the number seeded in the first store.
  EXPECT_EQ(stored(other), stored(data));
  EXPECT_EQ(runBinary("--help"), 0);
}

}  // namespace
