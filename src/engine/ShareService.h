#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

// What a social network's plug-in answers a post with.
struct SocialPostAnswer {
  // Empty when the plug-in reported no error.
  std::string error;
  // The plug-in's result came back. Only an answer with a result and no
  // error is a success.
  bool hasResult = false;
  // Set when nothing was posted by the app: this page was opened for the
  // user to finish the post there (a desktop without the network's SDK).
  std::string openedPage;
};

// A social network's plug-in: login, then a post of a caption with an
// optional picture. Answers may come at once or on a later frame, always on
// the main thread.
class SocialNetwork {
 public:
  virtual ~SocialNetwork() = default;
  // Whether the plug-in holds an access token yet (the login waits for one).
  virtual bool hasAccessToken() const = 0;
  virtual void login(std::function<void(bool loggedIn)> done) = 0;
  // `imagePath` empty: a text-only post. `link` is the page the post points at.
  virtual void post(const std::string& caption, const std::string& link,
                    const std::string& imagePath, std::function<void(SocialPostAnswer)> done) = 0;
};

// The device's sharing plug-ins: the photo gallery, the mail and text
// composers, Facebook and Twitter.
class ShareService {
 public:
  virtual ~ShareService() = default;

  // Copies the picture file into the user's gallery under `title`; false
  // (with `error` filled) when it could not be stored.
  virtual bool saveToGallery(const std::string& imagePath, const std::string& title,
                             std::string* error) = 0;

  enum class MailResult {
    NotOpened,                // no mail composer could be opened
    OpenedWithAttachment,     // the composer holds the mail and the file
    OpenedWithoutAttachment,  // the composer holds the mail; the file must be added by hand
  };
  // A mail with no recipient, a one-line subject and a plain-text body;
  // `attachmentPath` empty for none.
  virtual MailResult composeMail(const std::string& subject, const std::string& body,
                                 const std::string& attachmentPath) = 0;

  // A mail composer that was opened and then ended in failure (the desktop's
  // mail helper exits on its own once the mail program has it): what went
  // wrong and the file the mail was to carry, once. Asked once a frame, so
  // it never waits.
  struct MailFailure {
    std::string reason;
    std::string attachmentPath;
  };
  virtual std::optional<MailFailure> takeMailFailure() { return std::nullopt; }

  // Whether a text-message composer exists, and opening it on a body.
  virtual bool canComposeText() const = 0;
  virtual bool composeText(const std::string& body) = 0;

  virtual SocialNetwork& facebook() = 0;
  virtual SocialNetwork& twitter() = 0;
};

}  // namespace engine
