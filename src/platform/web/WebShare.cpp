/*
 * Passes pictures and text to the browser's share sheet, with a download or a mailto: link as the
 * other way out, and encodes PNG files through a canvas. The C++ methods check input and choose
 * file names, while the EM_JS functions do the browser work and answer with small numbers.
 * Pictures pass between the two halves as paths in the memory file system, where sb_write_png puts
 * them and sb_share_file reads them.
 */
#include "platform/web/WebShare.h"

#include <emscripten.h>

#include <filesystem>

#include "engine/Log.h"
#include "engine/Services.h"

// The picture at `path` (in the memory file system) as a File, for sharing.
// share: 1 shares it (with title and text) through the share sheet when the
// browser can; otherwise, or with share 0, it is downloaded. Returns 2 when
// shared, 1 when downloaded, 0 when neither could be started.
EM_JS(int, sb_share_file, (const char* path, const char* name, const char* title, const char* text,
                           int share), {
  let bytes;
  try {
    bytes = FS.readFile(UTF8ToString(path));
  } catch (e) {
    // readFile throws when the file does not exist, so a wrong path ends here as 0.
    return 0;
  }
  const fileName = UTF8ToString(name);
  const file = new File([bytes], fileName, { type: 'image/png' });
  const data = { files: [file], title: UTF8ToString(title), text: UTF8ToString(text) };
  if (share && navigator.canShare && navigator.canShare({ files: [file] })) {
    // The promise is not waited for: 2 means the sheet was asked for, and a user who cancels it
    // shows up only in the console.
    navigator.share(data).catch((e) => console.warn('share: ' + (e && e.name || e)));
    return 2;
  }
  try {
    // A script starts a download by clicking a link that has a download name. The link is in the
    // document just for that click.
    const link = document.createElement('a');
    link.href = URL.createObjectURL(file);
    link.download = fileName;
    document.body.appendChild(link);
    link.click();
    link.remove();
    // The object URL keeps the file in memory until it is revoked. The 60 seconds leave the
    // browser time to read it, as the download can still be running after click() returns.
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    return 1;
  } catch (e) {
    return 0;
  }
});

// Text needs only navigator.share. Files also need canShare, which sb_share_file asks for itself.
EM_JS(int, sb_can_share_text, (), { return navigator.share ? 1 : 0; });

EM_JS(int, sb_share_text, (const char* text), {
  if (!navigator.share) return 0;
  navigator.share({ text: UTF8ToString(text) }).catch((e) => console.warn('share: ' + (e && e.name || e)));
  return 1;
});

// Encodes straight-alpha RGBA through a canvas and writes the PNG file.
EM_JS(int, sb_write_png, (const uint8_t* rgba, int width, int height, const char* path), {
  try {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext('2d');
    // ImageData accepts only an array of exactly width * height * 4 bytes, which writePng() has
    // checked. The clamped array is a copy, so the image's own pixels are not touched.
    const pixels = new ImageData(new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4)),
                                 width, height);
    context.putImageData(pixels, 0, 0);
    const url = canvas.toDataURL('image/png');
    // The data URL has a header up to its comma and base64 after it. atob turns that into one
    // character per byte, which the loop below stores as numbers.
    const text = atob(url.substring(url.indexOf(',') + 1));
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    const target = UTF8ToString(path);
    // Whole or not at all: written beside, then renamed over.
    FS.writeFile(target + '.part', bytes);
    FS.rename(target + '.part', target);
    return 1;
  } catch (e) {
    console.warn('png: ' + e);
    return 0;
  }
});

namespace platform {

namespace {

// Keeps the last part of a path and makes sure it ends in .png: "games/Final" gives "Final.png",
// while "" and "games/" give "scoreboard.png". The length test must come first, as size() - 4
// would wrap around for a shorter name and substr would throw.
std::string fileName(const std::string& title) {
  std::string name = std::filesystem::path(title).filename().string();
  if (name.empty()) name = "scoreboard.png";
  if (name.size() < 4 || name.substr(name.size() - 4) != ".png") name += ".png";
  return name;
}

}  // namespace

bool WebShareService::saveToGallery(const std::string& imagePath, const std::string& title,
                                    std::string* error) {
  // A share and a download both count as saved; only 0 is an error. The title serves as the
  // sheet's title and, through fileName(), as the file's name.
  if (sb_share_file(imagePath.c_str(), fileName(title).c_str(), title.c_str(), "", 1) != 0)
    return true;
  if (error) *error = "the browser could neither share nor download the picture";
  return false;
}

// With an empty attachmentPath the share sheet is not tried, and the mail goes straight to a
// mailto: link opened by the engine's URL opener.
engine::ShareService::MailResult WebShareService::composeMail(const std::string& subject,
                                                              const std::string& body,
                                                              const std::string& attachmentPath) {
  // The share sheet offers the phone's mail app with the picture attached.
  if (!attachmentPath.empty() &&
      sb_share_file(attachmentPath.c_str(), fileName(attachmentPath).c_str(), subject.c_str(),
                    body.c_str(), 1) == 2)
    return MailResult::OpenedWithAttachment;
  if (!engine::Services::urlOpener().openUrl(mailtoWithoutRecipient(subject, body)))
    return MailResult::NotOpened;
  // The picture is downloaded for the user to attach.
  if (!attachmentPath.empty())
    sb_share_file(attachmentPath.c_str(), fileName(attachmentPath).c_str(), "", "", 0);
  return MailResult::OpenedWithoutAttachment;
}

bool WebShareService::canComposeText() const { return sb_can_share_text() != 0; }

bool WebShareService::composeText(const std::string& body) {
  return sb_share_text(body.c_str()) != 0;
}

bool WebPngCodec::writePng(const engine::Image& image, const std::string& path,
                           std::string* error) {
  // The buffer must match the size exactly, so a 2 by 3 image needs 24 bytes. The script reads
  // that many from the pointer without knowing the buffer's real length.
  if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    if (error) *error = "the image is malformed";
    return false;
  }
  // A path that ends in a slash, such as "/data/", names a folder and has an empty filename.
  if (path.empty() || std::filesystem::path(path).filename().empty()) {
    if (error) *error = "not a usable file name: " + path;
    return false;
  }
  // An exception in the script, for instance from a missing folder, comes back as 0, with its
  // details in the console.
  if (!sb_write_png(image.rgba.data(), image.width, image.height, path.c_str())) {
    if (error) *error = "the browser could not write the picture " + path;
    return false;
  }
  return true;
}

std::optional<engine::Image> WebPngCodec::readPng(const std::string& path, std::string* error) {
  if (error) *error = "reading pictures is not available on the page: " + path;
  return std::nullopt;
}

}  // namespace platform
