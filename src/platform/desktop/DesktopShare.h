#pragma once

#include <sys/types.h>

#include <optional>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Platform.h"
#include "engine/ShareService.h"

namespace platform {

// The public share pages, values percent-encoded.
std::string facebookSharePage(std::string_view link);
std::string twitterSharePage(std::string_view text, std::string_view link);

// Facebook or Twitter without their SDK: no login is needed, and a post
// opens the network's share page in the browser for the user to finish.
// The answer names the page opened; nothing is posted by the app.
class DesktopSocialNetwork final : public engine::SocialNetwork {
 public:
  enum class Kind { Facebook, Twitter };
  explicit DesktopSocialNetwork(Kind kind) : _kind(kind) {}

  bool hasAccessToken() const override { return true; }
  void login(std::function<void(bool)> done) override;
  void post(const std::string& caption, const std::string& link, const std::string& imagePath,
            std::function<void(engine::SocialPostAnswer)> done) override;

 private:
  Kind _kind;
};

// XDG_PICTURES_DIR of a user-dirs.dirs text, "$HOME/..." expanded; empty
// when it is missing, malformed, relative or the home folder itself (which
// means "not set").
std::string picturesDirFromUserDirs(std::string_view userDirs, std::string_view home);

// The user's Pictures folder: $XDG_PICTURES_DIR when absolute, else the
// one in $XDG_CONFIG_HOME (or ~/.config)/user-dirs.dirs, else ~/Pictures.
std::string picturesFolder();

// The full path of an executable on PATH; empty when there is none.
std::string findOnPath(std::string_view program);

// Without waiting: nullopt while the child runs; once it has ended, why it
// failed ("" when it exited with status 0). The child is reaped.
std::optional<std::string> childEnded(pid_t pid);

// Starts the program with exactly these arguments (no shell), its output
// dropped, and waits for it at most `wait`: false when it could not start or ended in failure
// within that time (the desktop's openers end at once, non-zero, when
// nothing can open what they are given); true when it succeeded or still runs.
// A child still running then goes to *pid when given (the caller reaps it),
// which is 0 otherwise.
bool launchProgram(const std::string& path, const std::vector<std::string>& args,
                   std::chrono::milliseconds wait, pid_t* pid = nullptr);
// How long the desktop's openers (xdg-open, xdg-email) are waited for: they
// fail within a tenth of a second, and a browser they start may keep them.
inline constexpr std::chrono::milliseconds kOpenerWait{500};

// "mailto:?subject=...&body=..." with no recipient, values percent-encoded,
// the subject on one line and the body's line breaks as CRLF.
std::string mailtoWithoutRecipient(std::string_view subject, std::string_view body);

// The desktop's sharing: the gallery is the Pictures folder, mail goes
// through xdg-email (which can attach the picture) or else a mailto: link
// opened with `mailOpener` (the picture then must be attached by hand),
// there is no text-message composer, and Facebook and Twitter are their
// share pages.
class DesktopShareService final : public engine::ShareService {
 public:
  explicit DesktopShareService(engine::UrlOpener& mailOpener) : _mailOpener(mailOpener) {}

  bool saveToGallery(const std::string& imagePath, const std::string& title,
                     std::string* error) override;
  MailResult composeMail(const std::string& subject, const std::string& body,
                         const std::string& attachmentPath) override;
  // The xdg-email child, checked without waiting: a non-zero exit (no mail
  // program, one that refused the mail) is a failure.
  std::optional<MailFailure> takeMailFailure() override;
  bool canComposeText() const override { return false; }
  bool composeText(const std::string&) override { return false; }
  engine::SocialNetwork& facebook() override { return _facebook; }
  engine::SocialNetwork& twitter() override { return _twitter; }

 private:
  engine::UrlOpener& _mailOpener;
  // The xdg-email children not yet ended, each with the file its mail carries.
  std::vector<std::pair<pid_t, std::string>> _mailChildren;
  DesktopSocialNetwork _facebook{DesktopSocialNetwork::Kind::Facebook};
  DesktopSocialNetwork _twitter{DesktopSocialNetwork::Kind::Twitter};
};

}  // namespace platform
