#pragma once

#include <string>

#include "engine/AdService.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Http.h"
#include "engine/ImageCodec.h"
#include "engine/KeyValueStore.h"
#include "engine/Messaging.h"
#include "engine/Platform.h"
#include "engine/ScreenCapture.h"
#include "engine/ShareService.h"
#include "engine/TextRenderer.h"

namespace engine {

// The platform services the system reaches. The app installs the real
// backends; tests install in-memory stores and recording doubles. A service
// that was never installed falls back to a harmless default (an in-memory
// store, a URL opener that refuses, a quit that only records the request,
// an audio device that plays nothing, an ad service with no videos, a
// messaging SDK that reports itself missing, an HTTP client that refuses
// every request, so that no test reaches outside the machine; no screen to
// read back, no image codec and no sharing plug-in; no text renderer, so
// text measures nothing).
class Services {
 public:
  static KeyValueStore& keyValueStore();
  static UrlOpener& urlOpener();
  static AppControl& appControl();
  static DataFolder& dataFolder();
  static DeviceInfo& deviceInfo();
  static MailComposer& mailComposer();
  static AudioDevice& audioDevice();
  static AdService& adService();
  static MessagingService& messaging();
  static HttpClient& http();
  static ScreenCapture& screenCapture();
  static ImageCodec& imageCodec();
  static ShareService& share();
  // The renderer labels are drawn with, for layouts that fit their text.
  static TextRenderer& textRenderer();
  // The steady clock unless a test installs its own.
  static RealTime& realTime();

  // Each setter takes a service owned by the caller (nullptr: back to the default).
  static void setKeyValueStore(KeyValueStore* store);
  static void setUrlOpener(UrlOpener* opener);
  static void setAppControl(AppControl* control);
  static void setDataFolder(DataFolder* folder);
  static void setDeviceInfo(DeviceInfo* info);
  static void setMailComposer(MailComposer* composer);
  static void setAudioDevice(AudioDevice* device);
  static void setAdService(AdService* ads);
  static void setMessaging(MessagingService* messaging);
  static void setHttpClient(HttpClient* client);
  static void setScreenCapture(ScreenCapture* capture);
  static void setImageCodec(ImageCodec* codec);
  static void setShareService(ShareService* share);
  static void setTextRenderer(TextRenderer* text);
  static void setRealTime(RealTime* time);
  // Every service back to its default, before the backends a run installed
  // go: nothing reaches one of them after (the HTTP client's requests still
  // held end as shut down).
  static void uninstallAll();

  // Opens an http(s) URL; any other scheme, or a malformed URL, is refused
  // and logged. False when refused or when nothing could open it.
  static bool openUrl(const std::string& url);
  // Opens the mail composer on a mail to a plain address; any other address
  // is refused and logged. False when refused or when no mail app opened.
  static bool composeMail(const std::string& address, const std::string& subject,
                          const std::string& body);
};

}  // namespace engine
