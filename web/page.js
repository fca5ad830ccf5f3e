// The page around the app (index.html, before scoreboard.js loads):
// - sets up the app's Module from the page's address: ?lang=TAG and
//   ?server=URL become the command line's --lang and --server; ?play=STEPS
//   runs the --play steps once the first frame is drawn;
// - makes the browser's back gesture the app's back key;
// - registers the service worker that keeps the site for offline use;
// - offers window.scoreboard, the script interface for checks and embedding:
//     ready        a promise, resolved once the first frame is drawn
//     play(steps)  a promise of {ok, error}: --play steps, resolved once they
//                  have settled (as a `settle` step waits)
//     store(key)   the stored text or number under key, or null
//     rect(name)   the CSS-pixel box {x, y, w, h} of the topmost shown object
//                  of that name or path ending, or null
//     framesDrawn  frames drawn so far
//     firstFrameMs when the first frame was drawn (performance.now())
// The app's side (src/app/WebInterface.cpp) puts Module.scoreboardApp in
// place when its scene is up and calls Module.scoreboardPage back.
(function () {
  'use strict';
  var params = new URLSearchParams(window.location.search);
  var canvas = document.getElementById('canvas');
  var status = document.getElementById('status');

  // Until the first frame, in the page's language (the app's own tables take over then).
  var tag = (params.get('lang') || (navigator.languages || [navigator.language])[0] || '').toLowerCase();
  if (/^zh-(tw|hk|mo|hant)/.test(tag)) status.textContent = '載入中…';
  else if (/^zh/.test(tag)) status.textContent = '加载中…';

  var args = [];
  if (params.get('lang')) args.push('--lang', params.get('lang'));
  if (params.get('server')) args.push('--server', params.get('server'));

  // --- what the app calls back ----------------------------------------------

  var framesDrawn = 0;
  var markReady;
  var ready = new Promise(function (resolve) { markReady = resolve; });
  var plays = new Map();    // play id -> its promise's resolve
  var settled = new Map();  // play id -> its result, when it came before the promise

  var page = {
    drew: function () {
      if (++framesDrawn === 1) {
        window.scoreboard.firstFrameMs = performance.now();
        status.textContent = '';
        markReady(true);  // truthy: waitForFunction(() => scoreboard.ready) polls on its value
      }
    },
    played: function (id, ok, error) {
      var result = { ok: !!ok, error: ok ? null : String(error) };
      var resolve = plays.get(id);
      plays.delete(id);
      if (resolve) resolve(result);
      else settled.set(id, result);
    },
  };

  function app() {
    return window.Module && window.Module.scoreboardApp;
  }

  // The box the app gives in its screen's pixels, in the page's CSS pixels.
  function toPage(box) {
    var screen = app().screenSize();
    var r = canvas.getBoundingClientRect();
    var sx = screen[0] > 0 ? r.width / screen[0] : 1;
    var sy = screen[1] > 0 ? r.height / screen[1] : 1;
    return { x: r.left + box[0] * sx, y: r.top + box[1] * sy, w: box[2] * sx, h: box[3] * sy };
  }

  // --- window.scoreboard ------------------------------------------------------

  window.scoreboard = {
    ready: ready,
    get framesDrawn() { return framesDrawn; },
    play: function (steps) {
      return ready.then(function () {
        return new Promise(function (resolve) {
          var id = app().play(String(steps));
          if (settled.has(id)) {
            resolve(settled.get(id));  // steps that do not parse
            settled.delete(id);
            return;
          }
          plays.set(id, resolve);
          app().wake();
        });
      });
    },
    store: function (key) {
      return app() ? app().store(String(key)) : null;
    },
    rect: function (name) {
      var box = app() ? app().rect(String(name)) : null;
      return box ? toPage(box) : null;
    },
  };

  // --- the back gesture -----------------------------------------------------

  // One entry of the page's own stands before the app's: going back to it is
  // the back key, and the entry is put back at once. Browsers skip entries a
  // page adds before the user has touched it, so it is added at the first
  // touch, click or key.
  var guarded = false;
  function guardBack() {
    if (guarded) return;
    guarded = true;
    history.pushState({ scoreboard: 'app' }, '');
  }
  ['pointerdown', 'touchstart', 'keydown'].forEach(function (type) {
    window.addEventListener(type, guardBack, { capture: true, passive: true });
  });
  window.addEventListener('popstate', function () {
    if (!guarded) return;
    history.pushState({ scoreboard: 'app' }, '');
    if (app()) {
      app().back();
      app().wake();
    }
  });

  // --- the app's Module -------------------------------------------------------

  // The store's database is opened now, while the app's code downloads: the
  // app's loader (WebPreload.js) takes the request over and reads the records.
  var opening = null;
  try {
    opening = indexedDB.open('scoreboard', 1);
    opening.onupgradeneeded = function () { opening.result.createObjectStore('kv'); };
    opening.onsuccess = function () { opening.scoreboardEnded = 'opened'; };
    opening.onerror = function () { opening.scoreboardEnded = 'failed'; };
    opening.onblocked = function () { opening.scoreboardEnded = 'blocked'; };
  } catch (e) {
    opening = null;  // the loader opens it again and reports why it cannot
  }

  window.Module = {
    canvas: canvas,
    scoreboardOpening: opening,
    arguments: args,
    scoreboardPage: page,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    onAbort: function (what) {
      status.textContent = 'The scoreboard stopped: ' + what;
    },
  };
  // The app's code is compiled while it downloads, beside its script rather
  // than after it; where the browser cannot (a host that serves .wasm under
  // another type), the app's own loader does it.
  if (WebAssembly.compileStreaming) {
    var compiled = WebAssembly.compileStreaming(fetch('scoreboard.wasm', { credentials: 'same-origin' }));
    compiled.catch(function () {});
    window.Module.instantiateWasm = function (imports, receive) {
      compiled.then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) {
          receive(instance, module);
        });
      }, function () {
        return fetch('scoreboard.wasm', { credentials: 'same-origin' })
          .then(function (r) { return r.arrayBuffer(); })
          .then(function (bytes) { return WebAssembly.instantiate(bytes, imports); })
          .then(function (result) { receive(result.instance, result.module); });
      }).catch(function (e) {
        status.textContent = 'The scoreboard could not start: ' + e;
      });
      return {};  // the exports come through receive()
    };
  }
  // WebGL contexts may be lost (a phone short of memory); the page starts again.
  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();
    window.location.reload();
  });

  var steps = params.get('play');
  if (steps !== null) {
    window.scoreboard.startPlay = window.scoreboard.play(steps).then(function (result) {
      if (!result.ok) console.error('--play ' + result.error);
      return result;
    });
  }

  // --- offline ---------------------------------------------------------------

  // After the first frame: the worker's copy of the site is fetched once the
  // app is up, not while it starts.
  if ('serviceWorker' in navigator) {
    ready.then(function () {
      navigator.serviceWorker.register('sw.js').catch(function (e) {
        console.warn('no offline copy of the site: ' + e);
      });
    });
  }
})();
