// The layers of ARCHITECTURE.md as the build holds them: one library per folder of src/, each
// compiling only the includes of the folders it declares (src/CMakeLists.txt). The compiler sees
// only what a build compiles, so this reads the build's own table of folders and what each may
// include (layers.tsv, written at configure time) and checks every include of every file under
// src/ against it: headers that no source of their own folder includes and folders this build
// does not compile (another platform's) among them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Layer {
  std::string library;
  bool built = false;
  std::set<std::string> folders;    // itself and every dependency, direct or not
  std::set<std::string> libraries;  // the outside libraries its headers may come from
};
using LayerTable = std::map<std::string, Layer>;

std::set<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::set<std::string> out;
  for (std::string word; in >> word;) out.insert(word);
  return out;
}

// folder, library, built, folders, libraries (then what it declares, unread here):
// tab-separated; "#" starts a comment line.
LayerTable parseTable(std::istream& in) {
  LayerTable table;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream row(line);
    for (std::string field; std::getline(row, field, '\t');) fields.push_back(field);
    fields.resize(5);
    table[fields[0]] = {fields[1], fields[2] == "1", words(fields[3]), words(fields[4])};
  }
  return table;
}

// The outside libraries whose headers the layers keep to their own folders, by the spelling
// of the include: the first entry that the include starts with names it.
struct OutsideHeader {
  std::string_view prefix;
  std::string_view library;
};
constexpr OutsideHeader kOutsideHeaders[] = {
    {"SDL_ttf.h", "PkgConfig::SDL2_ttf"},
    {"SDL_image.h", "PkgConfig::SDL2_image"},
    {"SDL_mixer.h", "PkgConfig::SDL2_mixer"},
    {"SDL", "PkgConfig::SDL2"},
    {"sqlite3", "SQLite::SQLite3"},
    {"curl/", "CURL::libcurl"},
    {"simdjson", "simdjson::simdjson"},
    {"fontconfig/", "PkgConfig::Fontconfig"},
    {"glm/", "glm::glm"},
};

const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");

bool isSource(const fs::path& path) {
  return path.extension() == ".h" || path.extension() == ".cpp";
}

std::string folderOf(const fs::path& file, const fs::path& root) {
  return file.parent_path().lexically_relative(root).generic_string();
}

// "path:line: why" for every include under `root` that the table does not allow.
std::vector<std::string> layerFaults(const fs::path& root, const LayerTable& table) {
  std::vector<std::string> faults;
  std::set<std::string> unknown;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || !isSource(entry.path())) continue;
    const fs::path& file = entry.path();
    const std::string folder = folderOf(file, root);
    const auto layer = table.find(folder);
    if (layer == table.end()) {
      if (unknown.insert(folder).second)
        faults.push_back(folder + ": a folder of sources that no library declares");
      continue;
    }
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch match;
      if (!std::regex_search(line, match, kInclude)) continue;
      const std::string name = match[2];
      const std::string where = file.lexically_relative(root).generic_string() + ":" +
                                std::to_string(number) + ": " + name + ": ";
      if (match[1] == "<") {
        for (const auto& outside : kOutsideHeaders) {
          if (!name.starts_with(outside.prefix)) continue;
          if (!layer->second.libraries.contains(std::string(outside.library)))
            faults.push_back(where + "a header of " + std::string(outside.library) + ", which " +
                             folder + "'s library does not link");
          break;
        }
        continue;
      }
      const fs::path included(name);
      if (included.is_absolute() || name.find("..") != std::string::npos) {
        faults.push_back(where + "spelled as a path out of its folder");
        continue;
      }
      if (!fs::is_regular_file(root / included)) {
        faults.push_back(where + "names no file of src/ from its root");
        continue;
      }
      // The compiler looks beside the including file before the include folders.
      if (file.parent_path() != root && fs::exists(file.parent_path() / included)) {
        faults.push_back(where + "found beside the including file, around the include folders");
        continue;
      }
      const std::string target = included.parent_path().generic_string();
      if (!layer->second.folders.contains(target))
        faults.push_back(where + target + " is no dependency of " + folder);
    }
  }
  return faults;
}

// Arrows that the table points both ways, or towards the backends from outside app/.
std::vector<std::string> directionFaults(const LayerTable& table) {
  std::vector<std::string> faults;
  for (const auto& [folder, layer] : table) {
    for (const auto& dep : layer.folders) {
      if (dep == folder) continue;
      const auto other = table.find(dep);
      if (other == table.end()) {
        faults.push_back(folder + " depends on " + dep + ", which is no layer");
        continue;
      }
      if (other->second.folders.contains(folder))
        faults.push_back(folder + " and " + dep + " depend on each other");
      const bool backend = dep.starts_with("platform/");
      if (backend && folder != "app" && !folder.starts_with("platform/"))
        faults.push_back(folder + " depends on the backend " + dep + "; only app/ wires them in");
    }
    if (folder == "engine" && layer.folders.size() != 1)
      faults.push_back("engine depends on another folder of src/");
  }
  return faults;
}

LayerTable buildTable() {
  std::ifstream in(SCOREBOARD_LAYER_TABLE);
  return parseTable(in);
}

TEST(LayerTest, TheBuildDeclaresEveryFolderOfSrc) {
  const fs::path root = SCOREBOARD_SOURCE_DIR;
  const LayerTable table = buildTable();
  ASSERT_GE(table.size(), 20u) << SCOREBOARD_LAYER_TABLE;
  for (const auto& [folder, layer] : table) {
    EXPECT_TRUE(fs::is_directory(root / folder)) << folder;
    EXPECT_EQ(layer.library, "scoreboard_" + std::regex_replace(folder, std::regex("/"), "_"));
  }
  // The sub-folders are layers of their own, not part of their parent's.
  for (const char* folder : {"frame", "frame/Popup", "frame/Settings", "frame/DefineManager",
                             "platform/sdl", "platform/desktop", "vocabulary"})
    EXPECT_TRUE(table.contains(folder)) << folder;
}

TEST(LayerTest, EveryIncludeOfSrcIsOneTheBuildAllows) {
  for (const auto& fault : layerFaults(SCOREBOARD_SOURCE_DIR, buildTable())) ADD_FAILURE() << fault;
}

TEST(LayerTest, TheDeclaredDependenciesPointOneWay) {
  for (const auto& fault : directionFaults(buildTable())) ADD_FAILURE() << fault;
}

// The checks on a tree of their own, so that each kind of fault is seen to be found.
class LayerCheckTest : public testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("layers-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root);
    write("engine/Object.h", "#pragma once\n#include <vector>\n");
    write("roads/Mark.h", "#pragma once\n#include \"engine/Object.h\"\n");
    write("scenes/Scene.h", "#pragma once\n#include \"roads/Mark.h\"\n");
  }
  void TearDown() override { fs::remove_all(root); }

  void write(const std::string& path, const std::string& text) {
    fs::create_directories((root / path).parent_path());
    std::ofstream(root / path) << text;
  }
  std::vector<std::string> faults() {
    std::istringstream in(
        "# folder\tlibrary\tbuilt\tfolders\tlibraries\n"
        "engine\tscoreboard_engine\t1\tengine\tglm::glm\n"
        "roads\tscoreboard_roads\t1\tengine roads\tglm::glm\n"
        "scenes\tscoreboard_scenes\t1\tengine roads scenes\tglm::glm\n");
    return layerFaults(root, parseTable(in));
  }

  fs::path root;
};

TEST_F(LayerCheckTest, AllowedIncludesPass) {
  write("roads/Mark.cpp", "#include \"roads/Mark.h\"\n#include <glm/vec2.hpp>\n#include <map>\n");
  EXPECT_TRUE(faults().empty()) << testing::PrintToString(faults());
}

TEST_F(LayerCheckTest, EachKindOfFaultIsFound) {
  const struct {
    const char* file;
    const char* text;
    const char* why;
  } cases[] = {
      {"roads/Up.h", "#include \"scenes/Scene.h\"\n", "scenes is no dependency of roads"},
      {"roads/Up.cpp", "  #  include \"scenes/Scene.h\" // spaced\n", "no dependency of roads"},
      {"scenes/Back.cpp", "#include \"../engine/Object.h\"\n", "a path out of its folder"},
      {"roads/Beside.cpp", "#include \"Mark.h\"\n", "names no file of src/"},
      {"roads/Sdl.cpp", "#include <SDL.h>\n", "PkgConfig::SDL2"},
      {"roads/Db.cpp", "#include <sqlite3.h>\n", "SQLite::SQLite3"},
      {"table/Hub.h", "#pragma once\n", "no library declares"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    write(c.file, c.text);
    const auto found = faults();
    ASSERT_EQ(found.size(), 1u) << testing::PrintToString(found);
    EXPECT_NE(found[0].find(c.why), std::string::npos) << found[0];
    fs::remove(root / c.file);
  }
}

TEST_F(LayerCheckTest, IncludesAroundTheIncludeFoldersAreFound) {
  // src/roads/roads/Mark.h would be found beside src/roads/Card.cpp before any include folder.
  write("roads/roads/Mark.h", "#pragma once\n");
  write("roads/Card.cpp", "#include \"roads/Mark.h\"\n");
  const auto found = faults();
  const bool beside = std::any_of(found.begin(), found.end(), [](const std::string& fault) {
    return fault.find("roads/Card.cpp:1:") == 0 && fault.find("beside") != std::string::npos;
  });
  EXPECT_TRUE(beside) << testing::PrintToString(found);
}

TEST(LayerDirectionTest, LoopsAndBackendsOutsideAppAreFound) {
  std::istringstream in(
      "engine\tscoreboard_engine\t1\tengine\t\n"
      "platform/sdl\tscoreboard_platform_sdl\t1\tengine platform/sdl\t\n"
      "frame\tscoreboard_frame\t1\tengine frame frame/Popup\t\n"
      "frame/Popup\tscoreboard_frame_Popup\t1\tengine frame frame/Popup\t\n"
      "roads\tscoreboard_roads\t1\tengine roads platform/sdl\t\n"
      "app\tscoreboard_app\t1\tapp engine platform/sdl\t\n");
  const auto found = directionFaults(parseTable(in));
  const std::vector<std::string> expected = {
      "frame and frame/Popup depend on each other",
      "frame/Popup and frame depend on each other",
      "roads depends on the backend platform/sdl; only app/ wires them in",
  };
  EXPECT_EQ(found, expected);
}

}  // namespace
