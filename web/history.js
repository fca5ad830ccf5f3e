// The saved shoes to a file and back, on the page, as the desktop's
// `scoreboard history export FILE` and `history import FILE` do (the rules and
// the messages are the app's: src/app/WebHistory.cpp). Loaded after page.js;
// adds to window.scoreboard:
//   exportHistory()       a promise of {ok, error, message, shoes}: downloads
//                         the saved shoes as scoreboard-history.json, the
//                         stored bytes themselves
//   importHistory(text?)  a promise of {ok, error, message, shoes, saved,
//                         dropped}: adds the shoes of `text` (a JSON string),
//                         or, without it, of a file the user picks
// and a small menu in a corner of the page that offers both to the user.
(function () {
  'use strict';
  var FILE_NAME = 'scoreboard-history.json';
  var BUSY_WAIT_MS = 5000;  // a store write or a new shoe under way ends well before
  var POLL_MS = 25;

  function calls() {
    return window.Module && window.Module.scoreboardHistory;
  }

  function failure(error) {
    return { ok: false, error: error, message: error, shoes: 0, saved: 0, dropped: 0 };
  }

  function later(ms) {
    return new Promise(function (resolve) { setTimeout(resolve, ms); });
  }

  // --- export ------------------------------------------------------------------

  function download(bytes) {
    var url = URL.createObjectURL(new Blob([bytes], { type: 'application/json' }));
    var link = document.createElement('a');
    link.href = url;
    link.download = FILE_NAME;
    link.style.display = 'none';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  }

  function exportHistory() {
    return window.scoreboard.ready.then(function () {
      var answer = calls() && calls().exportShoes(FILE_NAME);
      if (!answer) return failure('the scoreboard is not running; nothing written');
      if (answer.ok) download(answer.bytes);
      return { ok: answer.ok, error: answer.error, message: answer.message, shoes: answer.shoes };
    });
  }

  // --- import ------------------------------------------------------------------

  // The picked file as {name, bytes}; null when the user chose none; a
  // result of its own when it cannot be read.
  function pickFile() {
    return new Promise(function (resolve) {
      var input = document.createElement('input');
      input.type = 'file';
      input.accept = '.json,application/json,text/plain';
      input.style.display = 'none';
      var done = false;
      function finish(value) {
        if (done) return;
        done = true;
        input.remove();
        resolve(value);
      }
      input.addEventListener('cancel', function () { finish(null); });
      input.addEventListener('change', function () {
        var file = input.files && input.files[0];
        if (!file) return finish(null);
        // Refused before it is read into memory, as the desktop refuses it.
        var tooBig = calls() ? calls().tooBig(file.name, file.size) : '';
        if (tooBig) return finish({ refused: tooBig });
        file.arrayBuffer().then(function (buffer) {
          finish({ name: file.name, bytes: new Uint8Array(buffer) });
        }, function (e) {
          finish({ refused: 'cannot read ' + file.name + ': ' + (e && e.message || e) });
        });
      });
      document.body.appendChild(input);
      input.click();
    });
  }

  function answerOf(a) {
    return { ok: a.ok, error: a.error, message: a.message, shoes: a.shoes, saved: a.saved,
             dropped: a.dropped };
  }

  // Until the store has committed the import or refused it.
  function settled(answer) {
    if (answer.state !== 'pending') return Promise.resolve(answerOf(answer));
    return later(POLL_MS).then(function () { return settled(calls().importState()); });
  }

  function importBytes(bytes, name) {
    var deadline = performance.now() + BUSY_WAIT_MS;
    var tooBig = calls() ? calls().tooBig(name, bytes.length) : '';
    if (tooBig) return Promise.resolve(failure(tooBig));
    function attempt() {
      var answer = calls() && calls().importShoes(bytes, name);
      if (!answer) return failure('the scoreboard is not running; nothing imported');
      if (answer.state !== 'busy') return settled(answer);
      if (performance.now() > deadline)
        return failure('the scoreboard is busy saving; import again in a moment (nothing imported)');
      return later(POLL_MS).then(attempt);
    }
    return attempt();
  }

  function importHistory(text) {
    var source = text === undefined
      ? pickFile()
      : Promise.resolve({ name: 'the given text', bytes: new TextEncoder().encode(String(text)) });
    return source.then(function (file) {
      if (!file) return failure('no file chosen; nothing imported');
      if (file.refused) return failure(file.refused);
      return window.scoreboard.ready.then(function () { return importBytes(file.bytes, file.name); });
    });
  }

  window.scoreboard.exportHistory = exportHistory;
  window.scoreboard.importHistory = importHistory;

  // --- the menu ------------------------------------------------------------------

  // A small button in a corner the scoreboard leaves free (below the controls
  // upright, beside the counts on its side); it opens two items and a line
  // that tells how the last one went.
  var style = document.createElement('style');
  style.textContent =
    '#history-menu { position: fixed; right: calc(2px + env(safe-area-inset-right)); z-index: 2;' +
    '  bottom: calc(2px + env(safe-area-inset-bottom)); font: 13px system-ui, sans-serif;' +
    '  display: flex; flex-direction: column-reverse; align-items: flex-end; }' +
    '@media (orientation: landscape) { #history-menu { bottom: auto; flex-direction: column;' +
    '  top: calc(2px + env(safe-area-inset-top)); } }' +
    '#history-menu button { font: inherit; color: #e8f0ea; background: #0c542c;' +
    '  border: 1px solid rgba(232,240,234,0.4); border-radius: 4px; padding: 4px 8px; margin: 1px 0; }' +
    '#history-menu #history-toggle { width: 20px; height: 20px; padding: 0; line-height: 16px;' +
    '  background: rgba(0,0,0,0.35); opacity: 0.6; }' +
    '#history-menu .history-items { display: none; flex-direction: column; align-items: stretch;' +
    '  max-width: 260px; }' +
    '#history-menu.open .history-items { display: flex; }' +
    '#history-menu .history-status { color: #e8f0ea; background: rgba(0,0,0,0.8); padding: 4px;' +
    '  border-radius: 4px; word-break: break-word; }' +
    '#history-menu .history-status:empty { display: none; }';
  document.head.appendChild(style);

  // The items in the page's language, chosen as the app chooses its own (?lang=, else the browser's).
  var LABELS = {
    en: ['Saved shoes: export and import', 'Export saved shoes', 'Import saved shoes\u2026'],
    'zh-CN': ['历史牌靴：导出与导入', '导出历史牌靴', '导入历史牌靴\u2026'],
    'zh-TW': ['歷史牌靴：匯出與匯入', '匯出歷史牌靴', '匯入歷史牌靴\u2026'],
  };
  var tag = (new URLSearchParams(window.location.search).get('lang') ||
             (navigator.languages || [navigator.language])[0] || '').toLowerCase();
  var labels = /^zh-(tw|hk|mo|hant)/.test(tag) ? LABELS['zh-TW'] : /^zh/.test(tag) ? LABELS['zh-CN'] : LABELS.en;

  var menu = document.createElement('div');
  menu.id = 'history-menu';
  menu.innerHTML =
    '<button type="button" id="history-toggle" aria-haspopup="true" aria-expanded="false">\u22EF</button>' +
    '<div class="history-items" role="menu">' +
    '<button type="button" id="history-export" role="menuitem"></button>' +
    '<button type="button" id="history-import" role="menuitem"></button>' +
    '<div class="history-status" role="status"></div></div>';
  menu.querySelector('#history-toggle').title = labels[0];
  menu.querySelector('#history-export').textContent = labels[1];
  menu.querySelector('#history-import').textContent = labels[2];
  var toggle = menu.querySelector('#history-toggle');
  var status = menu.querySelector('.history-status');

  function setOpen(open) {
    menu.classList.toggle('open', open);
    toggle.setAttribute('aria-expanded', String(open));
    if (!open) status.textContent = '';
  }
  function show(result) {
    status.textContent = result.message || result.error || '';
  }
  toggle.addEventListener('click', function () { setOpen(!menu.classList.contains('open')); });
  menu.querySelector('#history-export').addEventListener('click', function () {
    exportHistory().then(show);
  });
  menu.querySelector('#history-import').addEventListener('click', function () {
    importHistory().then(show);
  });
  // A touch elsewhere closes it; the touch still goes to the scoreboard.
  document.addEventListener('pointerdown', function (e) {
    if (!menu.contains(e.target)) setOpen(false);
  }, { capture: true, passive: true });
  // Shown once the scoreboard is: before that it has nothing to work on.
  window.scoreboard.ready.then(function () { document.body.appendChild(menu); });
})();
