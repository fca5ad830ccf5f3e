// The desktop's sharing backends: the Pictures folder, mail through
// xdg-email or a mailto: link, and Twitter's share page from the popup.

#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "ShareFixture.h"
#include "platform/ScopedEnv.h"
#include "platform/desktop/DesktopShare.h"

using namespace sharetest;
using platform::DesktopShareService;

namespace {

// Sets an environment variable for the test's length.
using testing_support::ScopedEnv;

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, which the callers
// see as a failed comparison.
std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// $HOME is replaced by the given home and a trailing slash is dropped, so "/srv/photos/" gives
// "/srv/photos". A relative path, a missing closing quote or no entry gives an empty string, which
// stands for not set.
TEST(PicturesFolder, ReadFromTheUserDirsFile) {
  const struct {
    const char* text;
    const char* dir;
  } cases[] = {
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       "/home/u/Bilder"},
      {"XDG_PICTURES_DIR=\"/srv/photos/\"\n", "/srv/photos"},
      {"XDG_PICTURES_DIR=\"$HOME/\"\n", ""},  // the home folder itself: not set
      {"XDG_PICTURES_DIR=\"photos\"\n", ""},
      {"XDG_PICTURES_DIR=\"$HOME/Pictures\n", ""},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::picturesDirFromUserDirs(c.text, "/home/u"), c.dir) << c.text;
}

TEST(PicturesFolder, EnvironmentFirstThenTheFileThenPictures) {
  TempFolder home;
  ScopedEnv h("HOME", home.path.string());
  // Empty values count as unset: the file is then looked for under $HOME/.config, and the pictures
  // variable does not answer by itself.
  ScopedEnv config("XDG_CONFIG_HOME", "");
  ScopedEnv direct("XDG_PICTURES_DIR", "");
  EXPECT_EQ(platform::picturesFolder(), (home.path / "Pictures").string());
  fs::create_directories(home.path / ".config");
  // The temporary stream closes at the end of the statement, so the file is complete before
  // picturesFolder() reads it.
  std::ofstream(home.path / ".config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
  EXPECT_EQ(platform::picturesFolder(), (home.path / "Fotos").string());
  // Overwrites the empty value set above; `direct` still puts the earlier environment back at the
  // end of the test.
  setenv("XDG_PICTURES_DIR", "/tmp/elsewhere", 1);
  EXPECT_EQ(platform::picturesFolder(), "/tmp/elsewhere");
}

TEST(DesktopGallery, CopiesWholeAndNeverReplaces) {
  TempFolder dir;
  ScopedEnv pictures("XDG_PICTURES_DIR", (dir.path / "Pictures").string());
  std::ofstream(dir.path / "a.png") << "first";
  std::ofstream(dir.path / "b.png") << "second";
  RecordingOpener opener;
  DesktopShareService share(opener);
  std::string error;
  // Both saves ask for the same name. The second must go to a new file and leave the first one's
  // content alone.
  ASSERT_TRUE(
      share.saveToGallery((dir.path / "a.png").string(), "01022021_010203_email.png", &error))
      << error;
  ASSERT_TRUE(
      share.saveToGallery((dir.path / "b.png").string(), "01022021_010203_email.png", &error))
      << error;
  EXPECT_EQ(readAll(dir.path / "Pictures/01022021_010203_email.png"), "first");
  // The gallery's number goes right before the extension, unlike unusedFileName(), which puts it
  // before the service's suffix.
  EXPECT_EQ(readAll(dir.path / "Pictures/01022021_010203_email-2.png"), "second");
  // A source that cannot be read is reported as a failure, and the .part file used while copying
  // must not stay behind.
  EXPECT_FALSE(share.saveToGallery((dir.path / "missing.png").string(), "x.png", &error));
  EXPECT_FALSE(fs::exists(dir.path / "Pictures/x.png.part"));
}

// A stand-in xdg-email that writes each argument on a line of its own.
class FakeXdgEmail {
 public:
  // `dir` is declared before `_path`, so the folder exists when PATH is pointed at it, and PATH is
  // restored before the folder is removed.
  FakeXdgEmail() : _path("PATH", bin().string()) {
    const fs::path script = bin() / "xdg-email";
    // The arguments go to args.part and are then renamed, so once `args` exists it is complete.
    // PATH holds only this folder, which is why mv is called by its full path.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > "
                          << (dir.path / "args.part").string() << " && /bin/mv "
                          << (dir.path / "args.part").string() << " " << args().string() << "\n";
    // The script needs the execute bit to be started as a program.
    chmod(script.c_str(), 0755);
  }
  fs::path bin() const { return dir.path; }
  fs::path args() const { return dir.path / "args"; }
  // The arguments once the program has run (it runs on its own).
  std::string waitForArgs() const {
    // Waits up to 500 times 10 ms, about 5 s. If the program never ran, the result is an empty
    // string and the caller's comparison fails.
    for (int i = 0; i < 500 && !fs::exists(args()); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return readAll(args());
  }

  TempFolder dir;

 private:
  ScopedEnv _path;
};

// A stand-in xdg-email that waits a little and exits with `status`, as one
// that finds no mail program does.
class EndingXdgEmail {
 public:
  // PATH holds only this folder, so the script calls sleep by its full path. The folder is
  // declared first and so outlives the PATH change.
  explicit EndingXdgEmail(int status) : _path("PATH", dir.path.string()) {
    const fs::path script = dir.path / "xdg-email";
    // It ends after the launch's own wait for a quick failure (kOpenerWait).
    std::ofstream(script) << "#!/bin/sh\n/bin/sleep 0.8\nexit " << status << "\n";
    chmod(script.c_str(), 0755);
  }
  TempFolder dir;

 private:
  ScopedEnv _path;
};

// Asked once a frame until the child has ended: each ask returns at once.
std::optional<engine::ShareService::MailFailure> pollMail(DesktopShareService& share, int& asks) {
  // At most 300 asks 10 ms apart, about 3 s, well over the script's 0.8 s. `asks` keeps the number
  // of the ask that got the answer.
  for (asks = 1; asks <= 300; ++asks) {
    if (auto failure = share.takeMailFailure()) return failure;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::nullopt;
}

TEST(DesktopMail, AnXdgEmailThatFailsAfterItStartedIsReportedOnceAndOneThatEndsWellIsNot) {
  TempFolder pictures;
  const fs::path picture = pictures.path / "01022021_010203_email.png";
  std::ofstream(picture) << "png";
  RecordingOpener opener;
  DesktopShareService share(opener);
  {
    // Each block has its own script and PATH, so the second mail cannot start the first block's
    // program.
    EndingXdgEmail xdg(3);
    // The child is still sleeping here, so the mail counts as opened. Its status 3 can only come
    // out later, through takeMailFailure().
    ASSERT_EQ(share.composeMail("S", "B", picture.string()),
              engine::ShareService::MailResult::OpenedWithAttachment);
    int asks = 0;
    const auto failure = pollMail(share, asks);
    ASSERT_TRUE(failure);
    EXPECT_GT(asks, 1) << "the first ask came while the child still ran: it did not wait";
    EXPECT_EQ(failure->reason, "xdg-email: it exited with status 3");
    EXPECT_EQ(failure->attachmentPath, picture.string());
    // Taking a failure removes it, so a caller that asks every frame raises one alert and not one
    // per frame.
    EXPECT_FALSE(share.takeMailFailure()) << "once";
  }
  {
    EndingXdgEmail xdg(0);
    ASSERT_EQ(share.composeMail("S", "B", ""),
              engine::ShareService::MailResult::OpenedWithoutAttachment);
    // Well after its 0.8 s: it has ended, and nothing is reported.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    EXPECT_FALSE(share.takeMailFailure());
    EXPECT_FALSE(share.takeMailFailure());
  }
  // A late failure does not fall back to a mailto link, because the mail had already been reported
  // as opened.
  EXPECT_TRUE(opener.opened.empty());
}

TEST(DesktopMail, XdgEmailGetsTheMailAndTheAttachmentAsArguments) {
  FakeXdgEmail xdg;
  TempFolder pictures;
  const fs::path picture = pictures.path / "01022021_010203_email.png";
  std::ofstream(picture) << "png";
  RecordingOpener opener;
  DesktopShareService share(opener);
  // Quotes, a semicolon and $(...) stay plain text: no shell reads them.
  const std::string body = "Roads \"1\"; $(touch pwned)\n[Google Play] https://x.example";
  // The line break in the subject becomes a space, since a subject is a single line, while the
  // body keeps its own.
  EXPECT_EQ(share.composeMail("Baccarat\nScoreboard", body, picture.string()),
            engine::ShareService::MailResult::OpenedWithAttachment);
  // The script ends each argument with a line break, so the two-line body takes up two lines of
  // the expected text.
  EXPECT_EQ(xdg.waitForArgs(), "--utf8\n--subject\nBaccarat Scoreboard\n--body\n" + body +
                                   "\n--attach\n" + picture.string() + "\n");
  EXPECT_TRUE(opener.opened.empty());
  // Had a shell read the body, $(touch pwned) would have left this file in the working directory.
  EXPECT_FALSE(fs::exists("pwned"));
}

TEST(DesktopMail, XdgEmailWithoutAPictureLeavesOutTheAttachment) {
  FakeXdgEmail xdg;
  RecordingOpener opener;
  DesktopShareService share(opener);
  // A picture that does not exist is left out along with its --attach option, and the result tells
  // the caller that the mail has no picture.
  EXPECT_EQ(share.composeMail("S", "B", "/nonexistent/x.png"),
            engine::ShareService::MailResult::OpenedWithoutAttachment);
  EXPECT_EQ(xdg.waitForArgs(), "--utf8\n--subject\nS\n--body\nB\n");
}

// xdg-email with no mail app for it ends at once in failure: the mail did not go.
TEST(DesktopMail, AnXdgEmailThatFailsFallsBackToTheMailtoLink) {
  TempFolder bin;
  ScopedEnv path("PATH", bin.path.string());
  const fs::path script = bin.path / "xdg-email";
  // Without a sleep this script ends while the launch still waits for a quick failure, so
  // composeMail() can go on to the link in the same call.
  std::ofstream(script) << "#!/bin/sh\nexit 3\n";
  chmod(script.c_str(), 0755);
  RecordingOpener opener;
  DesktopShareService share(opener);
  EXPECT_EQ(share.composeMail("S", "B", ""),
            engine::ShareService::MailResult::OpenedWithoutAttachment);
  EXPECT_EQ(opener.opened.size(), 1u);
  // With the program failing and the link refused, no way to send the mail is left.
  opener.opens = false;
  EXPECT_EQ(share.composeMail("S", "B", ""), engine::ShareService::MailResult::NotOpened);
}

TEST(DesktopMail, WithoutXdgEmailAMailtoLinkWithNoRecipient) {
  // An empty folder as PATH hides any xdg-email installed on the machine that runs the test.
  TempFolder empty;
  ScopedEnv path("PATH", empty.path.string());
  RecordingOpener opener;
  DesktopShareService share(opener);
  EXPECT_EQ(share.composeMail("Baccarat Scoreboard", "a & b\n[x]", "/tmp/x.png"),
            engine::ShareService::MailResult::OpenedWithoutAttachment);
  // Nothing stands between "mailto:" and "?", so the player fills in the recipient. The & becomes
  // %26, as a plain one would start a new field, and the line break becomes %0D%0A. The picture's
  // path is not in the link, hence the result without attachment.
  EXPECT_EQ(opener.opened,
            std::vector<std::string>{
                "mailto:?subject=Baccarat%20Scoreboard&body=a%20%26%20b%0D%0A%5Bx%5D"});
  opener.opens = false;
  EXPECT_EQ(share.composeMail("S", "B", ""), engine::ShareService::MailResult::NotOpened);
}

// The popup on the desktop backends: the picture written whole at the
// screen's size, its copy in Pictures, the share page opened, and an alert
// that says where the picture is (never that anything was posted).
class DesktopTwitterTest : public ShareFixture {
 protected:
  // `data` belongs to the base and already exists, so Pictures lies inside the temporary folder.
  // The base has installed its recording share service by now, and the body replaces it with the
  // desktop one.
  DesktopTwitterTest() : _pictures("XDG_PICTURES_DIR", (data.path / "Pictures").string()) {
    engine::Services::setUrlOpener(&browser);
    engine::Services::setShareService(&desktop);
  }
  // Separate openers for the share pages and for the mail link, so a test can tell which path was
  // taken.
  RecordingOpener browser;
  RecordingOpener mail;
  // Holds on to `mail`, which therefore has to be declared before it.
  DesktopShareService desktop{mail};

 private:
  ScopedEnv _pictures;
};

TEST_F(DesktopTwitterTest, OpensTheEncodedSharePageAndSaysWhereThePictureIs) {
  // Differs from the capture double's default of 320 by 200, so the files below show that the size
  // was taken from the screen.
  capture.width = 960, capture.height = 640;
  services::PopupShare& popup = open();
  ASSERT_TRUE(tap(popup, "ButtonTwitter"));
  // At 1/60 s a frame, 62 frames are about 1.03 s, just past the second that the Twitter flow
  // waits before its login.
  frames(62);
  frame();
  const fs::path picture = folder() / "02032021_010405_twitter.png";
  EXPECT_EQ(pngSize(picture), std::make_pair(960, 640));
  EXPECT_EQ(pngSize(data.path / "Pictures/02032021_010405_twitter.png"), std::make_pair(960, 640));
  ASSERT_EQ(browser.opened.size(), 1u);
  const std::string& page = browser.opened[0];
  EXPECT_EQ(page, platform::twitterSharePage(popup._strShareMessage,
                                             services::UrlList::Share_PlayStoreURL));
  // rfind with position 0 only matches at the start, so a result of 0 means the page begins with
  // this text.
  EXPECT_EQ(
      page.rfind("https://twitter.com/intent/tweet?text=My%20baccarat%20roads%2C%20kept%20with%20"
                 "Baccarat%20Scoreboard.%20%5BGoogle%20Play%5D%20https%3A%2F%2F",
                 0),
      0u)
      << page;
  EXPECT_NE(page.find("&url=https%3A%2F%2Fplay.google.com%2F"), std::string::npos) << page;
  auto shown = alert();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->first, "Twitter");
  EXPECT_NE(shown->second.find("The picture is saved at " + picture.string()), std::string::npos)
      << shown->second;
  EXPECT_EQ(shown->second.find("Posted"), std::string::npos);
  EXPECT_GE(linesWith("opened the share page https://twitter.com/intent/tweet?"), 1);
  EXPECT_TRUE(buttonsOn(popup));
  EXPECT_FALSE(indicatorShown());
}

// The popup hands the mail on and is done; the failure comes frames later.
TEST_F(DesktopTwitterTest, AMailProgramThatFailsLaterRaisesAnAlertNamingThePicture) {
  // Must be in place before the tap, since the mail program is looked up on PATH when the mail is
  // composed.
  EndingXdgEmail xdg(1);
  services::PopupShare& popup = open();
  ASSERT_TRUE(tap(popup, "ButtonEmail"));
  // These frames advance the world's clock without sleeping, so the child is still in its 0.8 s
  // wait when the alert is checked.
  frames(62);
  EXPECT_FALSE(alert()) << "the mail was handed on with its picture";
  // Here real time has to pass for the child to end: up to 300 sleeps of 5 ms, at least 1.5 s in
  // all.
  for (int i = 0; i < 300 && !alert(); ++i) {
    frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  auto shown = alert();
  ASSERT_TRUE(shown);
  const fs::path picture = folder() / "02032021_010405_email.png";
  EXPECT_EQ(shown->second,
            "The mail app could not take the mail. The picture is saved at " + picture.string());
  EXPECT_EQ(linesWith("the mail did not reach a mail program (xdg-email: it exited with status 1)"),
            1);
}

TEST_F(DesktopTwitterTest, FacebookWithoutABrowserIsAFailedPost) {
  // The desktop posts through the browser, so a refused page is the only failure to report: it was
  // asked for once, and the alert must say that the post failed.
  browser.opens = false;
  services::PopupShare& popup = open();
  ASSERT_TRUE(tap(popup, "ButtonFacebook"));
  frames(2);
  ASSERT_EQ(browser.opened.size(), 1u);
  EXPECT_EQ(browser.opened[0], platform::facebookSharePage(services::UrlList::Share_PlayStoreURL));
  EXPECT_EQ(alert(), std::make_pair(std::string("Facebook"),
                                    std::string("The post failed. Please try again.")));
}

}  // namespace
