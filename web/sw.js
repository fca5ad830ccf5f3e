// The service worker: keeps every file of the site in a cache of its own
// version, so that a second visit loads with no network at all.
// site-files.js, written when the site is built (scripts/web-site-files.py),
// names the files and the version (a digest of their bytes); a new build
// changes it, which makes the browser install this worker again, fill a new
// cache and drop the old one. Files it does not name (none, in a built site)
// are cached the first time they are fetched.
'use strict';
self.SITE_FILES = ['index.html', 'page.js', 'history.js', 'scoreboard.js', 'scoreboard.wasm', 'scoreboard.data',
                   'manifest.webmanifest'];
self.SITE_VERSION = 'unbuilt';
try {
  importScripts('site-files.js');
} catch (e) {
  // A site copied by hand, without the list: the names above, and what is fetched.
}
var PREFIX = 'scoreboard-';
var CACHE = PREFIX + self.SITE_VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Past the browser's own HTTP cache, so that the new version is what is kept.
    return cache.addAll(self.SITE_FILES.map(function (f) {
      return new Request(f, { cache: 'reload' });
    }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) {
      return n.indexOf(PREFIX) === 0 && n !== CACHE;
    }).map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// The page's address with its parameters (?lang=, ?play=) and the bare
// folder are the one index.html.
function cacheKey(request) {
  var url = new URL(request.url);
  if (request.mode === 'navigate' && (url.pathname.endsWith('/') || url.pathname === ''))
    url.pathname += 'index.html';
  url.search = '';
  url.hash = '';
  return url.href;
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  var key = cacheKey(request);
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(key).then(function (hit) {
      if (hit) return hit;
      return fetch(request).then(function (response) {
        if (response.ok && response.type === 'basic') cache.put(key, response.clone());
        return response;
      });
    });
  }));
});
