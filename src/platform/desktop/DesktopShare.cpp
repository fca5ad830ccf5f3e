/*
 * Shares pictures, links and mail by handing them to the desktop. Social posts become a page
 * address for engine::Services::openUrl, pictures are copied into the folder picturesFolder finds,
 * and mail goes to xdg-email through launchProgram, with a mailto: link as the fallback.
 * launchProgram polls a new child for a short while; one that outlasts this still has to be
 * reaped, either by a later start() through children() or by takeMailFailure through
 * _mailChildren. A mail reported as opened may therefore still fail, which only a later
 * takeMailFailure call tells.
 */
#include "platform/desktop/DesktopShare.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

#include "engine/FreeFileName.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "platform/desktop/MailtoLink.h"
#include "platform/desktop/WholeFile.h"

// Handed to posix_spawn, so that a child runs with this process's own environment.
extern char** environ;

namespace platform {

namespace fs = std::filesystem;

namespace {

// An unset variable and an empty one look the same to the callers.
std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// `name` in `folder`, or "stem-2.ext", "stem-3.ext", ... when taken.
fs::path freePath(const fs::path& folder, const std::string& name) {
  // The extension's size counts its dot, so for "shoe.png" the stem length passed on is 8 - 4 = 4.
  const std::size_t extension = fs::path(name).extension().string().size();
  return folder / engine::freeFileName(folder, name, name.size() - extension);
}

// Children still running that no caller took charge of; launchProgram adds them when it has no
// pidOut.
std::vector<pid_t>& children() {
  static std::vector<pid_t> pids;
  return pids;
}

void reapEnded() {
  auto& pids = children();
  std::erase_if(pids, [](pid_t pid) {
    int status = 0;
    // 0 means still running and keeps the pid. The pid itself (ended, now reaped) and -1 (nothing
    // left to wait for) both drop it.
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}

}  // namespace

std::string facebookSharePage(std::string_view link) {
  return "https://www.facebook.com/sharer/sharer.php?u=" + engine::percentEncode(link);
}

std::string twitterSharePage(std::string_view text, std::string_view link) {
  return "https://twitter.com/intent/tweet?text=" + engine::percentEncode(text) +
         "&url=" + engine::percentEncode(link);
}

void DesktopSocialNetwork::login(std::function<void(bool)> done) {
  // An empty std::function would throw when called, so a caller may leave the callback out.
  if (done) done(true);
}

void DesktopSocialNetwork::post(const std::string& caption, const std::string& link,
                                const std::string& /*imagePath*/,
                                std::function<void(engine::SocialPostAnswer)> done) {
  // The caption reaches only Twitter's page; Facebook's is given the link alone.
  const std::string page =
      _kind == Kind::Facebook ? facebookSharePage(link) : twitterSharePage(caption, link);
  engine::SocialPostAnswer answer;
  if (engine::Services::openUrl(page)) {
    engine::Log::info("opened " + page);
    answer.hasResult = true;
    answer.openedPage = page;
  } else {
    answer.error = "no browser could open the share page";
  }
  if (done) done(answer);
}

std::string picturesDirFromUserDirs(std::string_view userDirs, std::string_view home) {
  std::istringstream lines{std::string(userDirs)};
  std::string line;
  std::string found;
  // No early exit on a match: when the key is given more than once, the last line wins.
  while (std::getline(lines, line)) {
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
    if (line.rfind(kKey, 0) != 0) continue;
    const auto close = line.rfind('"');
    // With no closing quote, rfind finds the opening one at 17, below the key's 18 characters, and
    // the line counts as malformed.
    if (close < kKey.size()) return "";
    std::string value = line.substr(kKey.size(), close - kKey.size());
    // Dropping the 5 characters of "$HOME" keeps the slash: with home "/home/u", "$HOME/Pics"
    // becomes "/home/u/Pics".
    if (value.rfind("$HOME", 0) == 0)
      value = std::string(home) + value.substr(5);
    else if (value.empty() || value.front() != '/')
      return "";
    found = value;
  }
  while (found.size() > 1 && found.back() == '/') found.pop_back();
  // Both sides lose their trailing slashes before the comparison, so "$HOME/" is recognised as the
  // home folder too.
  std::string homeTrimmed(home);
  while (homeTrimmed.size() > 1 && homeTrimmed.back() == '/') homeTrimmed.pop_back();
  if (found == homeTrimmed) return "";
  return found;
}

std::string picturesFolder() {
  const std::string direct = env("XDG_PICTURES_DIR");
  if (!direct.empty() && direct.front() == '/') return direct;
  const std::string home = env("HOME");
  std::string config = env("XDG_CONFIG_HOME");
  if (config.empty() || config.front() != '/') config = home + "/.config";
  std::ifstream file(config + "/user-dirs.dirs");
  if (file) {
    std::stringstream text;
    text << file.rdbuf();
    const std::string dir = picturesDirFromUserDirs(text.str(), home);
    if (!dir.empty()) return dir;
  }
  return home + "/Pictures";
}

std::string findOnPath(std::string_view program) {
  // The view must point into the environment's own text; one taken from env()'s temporary string
  // would dangle after this line.
  std::string_view rest = env("PATH").empty() ? std::string_view() : std::getenv("PATH");
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    const std::string dir(rest.substr(0, colon));
    if (!dir.empty()) {
      const fs::path candidate = fs::path(dir) / program;
      std::error_code ec;
      // Folders usually carry the execute bit as well, so access() alone would accept a folder of
      // that name.
      if (fs::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0)
        return candidate.string();
    }
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return "";
}

namespace {

// The child's pid, or 0 (logged) when it could not start.
pid_t start(const std::string& path, const std::vector<std::string>& args) {
  // Each new start clears away earlier children that have ended, so they do not pile up as
  // zombies.
  reapEnded();
  std::vector<char*> argv;
  // argv[0] is the path by convention. The pointers refer to the caller's strings, which stay in
  // place until posix_spawn returns.
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The openers' own complaints are summed up in our log instead.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // posix_spawn returns the error number itself rather than setting errno, hence the message made
  // from `failed`.
  const int failed = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    engine::Log::warning("cannot start " + path + ": " +
                         std::error_code(failed, std::generic_category()).message());
    return 0;
  }
  return pid;
}

}  // namespace

bool launchProgram(const std::string& path, const std::vector<std::string>& args,
                   std::chrono::milliseconds wait, pid_t* pidOut) {
  if (pidOut) *pidOut = 0;
  const pid_t pid = start(path, args);
  if (pid == 0) return false;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  // Checks at least once, even with a zero wait, then about every 10 ms; the calling thread is
  // blocked meanwhile.
  do {
    int status = 0;
    // A match also reaps the child, so *pidOut stays 0 and nobody waits for this pid again.
    if (waitpid(pid, &status, WNOHANG) == pid) {
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
      engine::Log::warning(fs::path(path).filename().string() + " could not open it (exit status " +
                           std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")");
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  } while (std::chrono::steady_clock::now() < deadline);
  // Still at work: reaped by the caller, or on later calls.
  if (pidOut)
    *pidOut = pid;
  else
    children().push_back(pid);
  return true;
}

// Once this has returned a text the pid is spent and must not be asked about again: the system may
// give the number to another process.
std::optional<std::string> childEnded(pid_t pid) {
  int status = 0;
  const pid_t ended = waitpid(pid, &status, WNOHANG);
  if (ended == 0) return std::nullopt;
  // An unreadable end counts as a failure, not as still running; otherwise the caller would watch
  // this pid forever.
  if (ended < 0)
    return "its end could not be read: " +
           std::error_code(errno, std::generic_category()).message();
  if (WIFEXITED(status))
    return WEXITSTATUS(status) == 0
               ? ""
               : "it exited with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "it was stopped by signal " + std::to_string(WTERMSIG(status));
  return std::nullopt;
}

std::string mailtoWithoutRecipient(std::string_view subject, std::string_view body) {
  return mailtoUrlWithoutRecipient(subject, body);
}

// Copied whole, so that the gallery never lists half a picture; an existing
// picture is never replaced.
bool DesktopShareService::saveToGallery(const std::string& imagePath, const std::string& title,
                                        std::string* error) {
  const fs::path folder = picturesFolder();
  std::error_code ec;
  fs::create_directories(folder, ec);
  // A folder that already exists is no error here, so this covers only one that could not be made.
  if (ec) {
    if (error) *error = "cannot copy the picture to " + folder.string() + ": " + ec.message();
    return false;
  }
  // Only the last part of the title is used, "a/b.png" giving "b.png", so folders named in it do
  // not lead out of the gallery.
  const fs::path target = freePath(folder, fs::path(title).filename().string());
  std::string why;
  if (!copyWholeFile(imagePath, target.string(), &why)) {
    if (error) *error = "cannot copy the picture to " + folder.string() + ": " + why;
    return false;
  }
  engine::Log::info("the picture is in the gallery at " + target.string());
  return true;
}

// Reports at most one failure per call; children after it in the list are left for the next call.
// Those that ended well are dropped on the way.
std::optional<engine::ShareService::MailFailure> DesktopShareService::takeMailFailure() {
  for (auto it = _mailChildren.begin(); it != _mailChildren.end();) {
    const std::optional<std::string> why = childEnded(it->first);
    if (!why) {
      ++it;
      continue;
    }
    // Copied out first, because erase destroys the entry that holds it.
    const std::string attachment = it->second;
    it = _mailChildren.erase(it);
    if (why->empty()) continue;  // handed on to the mail program
    MailFailure failure{"xdg-email: " + *why, attachment};
    engine::Log::warning("the mail did not reach a mail program (" + failure.reason + ")");
    return failure;
  }
  return std::nullopt;
}

engine::ShareService::MailResult DesktopShareService::composeMail(
    const std::string& subject, const std::string& body, const std::string& attachmentPath) {
  std::error_code ec;
  // A missing file does not stop the mail: it goes out without the picture, and the result says
  // so.
  const bool attach = !attachmentPath.empty() && fs::is_regular_file(attachmentPath, ec);
  if (const std::string program = findOnPath("xdg-email"); !program.empty()) {
    std::vector<std::string> args = {"--utf8", "--subject", oneLineSubject(subject), "--body",
                                     body};
    if (attach) {
      args.push_back("--attach");
      args.push_back(attachmentPath);
    }
    // A mail program that fails at once falls back to the link; one that
    // fails later is watched for and reported (takeMailFailure).
    pid_t pid = 0;
    if (launchProgram(program, args, kOpenerWait, &pid)) {
      // A pid of 0 means xdg-email already ended with status 0, which leaves nothing to watch. The
      // attachment's path is kept so that a later failure can name it.
      if (pid != 0) _mailChildren.emplace_back(pid, attach ? attachmentPath : std::string());
      engine::Log::info("handed the mail to xdg-email");
      return attach ? MailResult::OpenedWithAttachment : MailResult::OpenedWithoutAttachment;
    }
  }
  // Reached when xdg-email is not on PATH, could not start or failed within kOpenerWait.
  const std::string link = mailtoWithoutRecipient(subject, body);
  if (_mailOpener.openUrl(link)) {
    engine::Log::info("opened a mailto: link (no attachment)");
    return MailResult::OpenedWithoutAttachment;
  }
  return MailResult::NotOpened;
}

}  // namespace platform
