#pragma once

#include <string>

#include "engine/ImageCodec.h"
#include "engine/ShareService.h"
#include "platform/desktop/DesktopShare.h"

namespace platform {

// Sharing on the page. Where the browser has the Web Share API with files
// (a phone's share sheet: Messages, mail, social apps), the picture goes
// there; elsewhere it is downloaded (the browser's own "save"), and a mail
// opens as a mailto: link without it. Facebook and Twitter are their share
// pages, as on the desktop. The share sheet answers later and only the user
// sees it; a call here reports whether it could be started.
class WebShareService final : public engine::ShareService {
 public:
  bool saveToGallery(const std::string& imagePath, const std::string& title,
                     std::string* error) override;
  MailResult composeMail(const std::string& subject, const std::string& body,
                         const std::string& attachmentPath) override;
  bool canComposeText() const override;
  bool composeText(const std::string& body) override;
  engine::SocialNetwork& facebook() override { return _facebook; }
  engine::SocialNetwork& twitter() override { return _twitter; }

 private:
  DesktopSocialNetwork _facebook{DesktopSocialNetwork::Kind::Facebook};
  DesktopSocialNetwork _twitter{DesktopSocialNetwork::Kind::Twitter};
};

// PNG files in the page's memory file system, encoded by the browser's
// canvas (toDataURL). Reading them back is not needed on the page and fails.
class WebPngCodec final : public engine::ImageCodec {
 public:
  bool writePng(const engine::Image& image, const std::string& path, std::string* error) override;
  std::optional<engine::Image> readPng(const std::string& path, std::string* error) override;
};

}  // namespace platform
