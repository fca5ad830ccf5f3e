// The saved shoes' export and import on the page, through its menu and its
// script interface: the download holds the stored bytes (the same bytes the
// desktop's `history export` gives for them), the shoes deleted in the app
// come back from the picked file with their running number, a second import
// appends them again, a bad text or an open history list changes nothing,
// and what was imported outlives a reload.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const b = require('../web/browser');

const HAND = (win, pp, bp, nat, type) =>
  `{"Win":${win},"PlayerPair":${pp},"BankerPair":${bp},"Natural":${nat},"MarkType":${type}}`;
const SHOES = '[{"Title":"Shoe 1","Memo":"\u724c\u9774 \\"one\\"","CreationTime":"03/07/2019 21:05:09",' +
  `"Results":[${HAND(true, true, true, false, 2)}]},` +
  '{"Title":"Shoe 2","Memo":"Memo","CreationTime":"03/08/2019 10:00:00",' +
  `"Results":[${HAND(false, false, false, true, 1)},${HAND(false, false, false, false, 0)}]}]`;

let server, browser, profile, downloads;
test.before(async () => {
  server = await b.serve();
  profile = b.newProfile();
  downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'scoreboard-downloads-'));
  browser = await b.launch(profile);
});
test.after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
  for (const dir of [profile, downloads]) if (dir) fs.rmSync(dir, { recursive: true, force: true });
});

async function menuItem(page, id) {
  if (!(await page.$eval('#history-menu', m => m.classList.contains('open')))) await page.click('#history-toggle');
  return page.$(`#${id}`);
}

async function statusLine(page) {
  await page.waitForFunction(() => document.querySelector('#history-menu .history-status').textContent);
  return page.$eval('#history-menu .history-status', s => s.textContent);
}

async function downloaded(name) {
  const file = path.join(downloads, name);
  for (let i = 0; i < 200 && !fs.existsSync(file); ++i) await b.sleep(50);
  assert.ok(fs.existsSync(file), `no download ${name}`);
  return fs.readFileSync(file);
}

async function shown(page, name) {
  const box = await b.rect(page, name);
  return box && b.inside(box, page.viewport());
}

// Taps the object once it has slid in.
async function tapShown(page, name) {
  for (let i = 0; i < 100 && !(await shown(page, name)); ++i) await b.sleep(20);
  await b.tap(page, name);
}

// A row of the drawer that the Open button slides out.
async function openDrawerRow(page, name) {
  if (!(await shown(page, name))) await b.tap(page, '1.Open');
  await tapShown(page, name);
}

// The desktop's import of the file into an empty folder, then its export.
function desktopRoundTrip(file) {
  const bin = process.env.SCOREBOARD_BIN;
  if (!bin || !fs.existsSync(bin)) return null;
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'scoreboard-desktop-'));
  try {
    const env = { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' };
    execFileSync(bin, ['history', 'import', file, '--data-dir', data], { env });
    execFileSync(bin, ['history', 'export', path.join(data, 'out.json'), '--data-dir', data], { env });
    return fs.readFileSync(path.join(data, 'out.json'));
  } finally {
    fs.rmSync(data, { recursive: true, force: true });
  }
}

test('export, delete, import from the picked file, import again, and a reload', async () => {
  await b.seed(browser, server.url, { VaroHistory: SHOES, HistoryNumber: 7 });
  // Wide enough that the menu's drawer shows whole, as in the roads test.
  const page = await b.open(browser, server.url, { width: 1280, height: 800, deviceScaleFactor: 1 });
  assert.deepStrictEqual(page.errors, []);
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });

  await (await menuItem(page, 'history-export')).click();
  assert.strictEqual(await statusLine(page), 'exported 2 shoes to scoreboard-history.json');
  const file = await downloaded('scoreboard-history.json');
  assert.strictEqual(file.toString('utf8'), SHOES, 'the stored bytes');
  const desktop = desktopRoundTrip(path.join(downloads, 'scoreboard-history.json'));
  if (desktop) assert.ok(desktop.equals(file), "the desktop's export of the same shoes");

  // While the list is open, its copy of the shoes would be written back over an import.
  await openDrawerRow(page, '2.Open Button');
  const refused = await page.evaluate(s => window.scoreboard.importHistory(s), SHOES);
  assert.strictEqual(refused.ok, false);
  assert.match(refused.error, /close them, then import again \(nothing imported\)/);
  await tapShown(page, 'ButtonEdit');
  await tapShown(page, 'DeleteAllCell');
  await tapShown(page, 'ButtonPairOK');
  assert.strictEqual(await b.store(page, 'VaroHistory'), null, 'deleted in the app');
  await page.click('#history-toggle');  // closed, its line cleared
  await tapShown(page, 'ButtonCancel');
  for (let i = 0; i < 100 && (await b.rect(page, 'ButtonEdit')); ++i) await b.sleep(20);

  const [chooser] = await Promise.all([page.waitForFileChooser(),
                                       menuItem(page, 'history-import').then(item => item.click())]);
  await chooser.accept([path.join(downloads, 'scoreboard-history.json')]);
  assert.strictEqual(await statusLine(page),
                     'imported 2 shoes from scoreboard-history.json; 2 shoes saved');
  assert.strictEqual(await b.store(page, 'VaroHistory'), SHOES);
  assert.strictEqual(await b.store(page, 'HistoryNumber'), 9);

  // Appended again, unchanged; the number moves on by as many.
  const again = await page.evaluate(s => window.scoreboard.importHistory(s), SHOES);
  assert.deepStrictEqual(again, { ok: true, error: null, shoes: 2, saved: 4, dropped: 0,
                                  message: 'imported 2 shoes from the given text; 4 shoes saved' });
  const four = '[' + SHOES.slice(1, -1) + ',' + SHOES.slice(1, -1) + ']';
  assert.strictEqual(await b.store(page, 'VaroHistory'), four);
  assert.strictEqual(await b.store(page, 'HistoryNumber'), 11);

  for (const bad of ['Title,Memo', SHOES.slice(0, 40), '{"Title":"x"}']) {
    const r = await page.evaluate(s => window.scoreboard.importHistory(s), bad);
    assert.strictEqual(r.ok, false, bad);
    assert.match(r.error, /^the given text is not a history file: .*; nothing imported$/, bad);
  }
  const empty = await page.evaluate(() => window.scoreboard.importHistory('[]'));
  assert.strictEqual(empty.message, 'the given text holds no shoes; nothing imported, 4 shoes saved');
  assert.strictEqual(await b.store(page, 'VaroHistory'), four, 'nothing stored is lost');

  // The app's next new shoe goes after the imported ones.
  await b.tap(page, 'Button Banker');
  await openDrawerRow(page, '1.New Button');
  await tapShown(page, 'ButtonPairOK');
  await page.reload({ waitUntil: 'load' });
  await b.ready(page);
  const kept = JSON.parse(await b.store(page, 'VaroHistory'));
  assert.strictEqual(kept.length, 5, 'after a reload');
  assert.strictEqual(kept[4].Title, 'Shoe 12');
  assert.deepStrictEqual(page.errors, []);
});

test('an import the store cannot keep is reported, and the saved shoes stay as they were', async t => {
  const context = await browser.createBrowserContext();
  t.after(() => context.close());
  const page = await context.newPage();
  await page.evaluateOnNewDocument(b.fillStoreOnDemand);
  await page.setViewport({ width: 1280, height: 800, deviceScaleFactor: 1 });
  await page.goto(server.url, { waitUntil: 'load' });
  await b.ready(page);
  const first = await page.evaluate(s => window.scoreboard.importHistory(s), SHOES);
  assert.strictEqual(first.ok, true, first.error);

  await page.evaluate(() => { window.storeFull = true; });
  const refused = await page.evaluate(s => window.scoreboard.importHistory(s), SHOES);
  assert.deepStrictEqual(refused, { ok: false, error: 'the store refused the shoes; nothing imported',
                                    message: 'the store refused the shoes; nothing imported',
                                    shoes: 0, saved: 0, dropped: 0 });
  assert.strictEqual(await b.store(page, 'VaroHistory'), SHOES, 'read as before the import');
  assert.strictEqual(await b.store(page, 'HistoryNumber'), 2);

  await page.evaluate(() => { window.storeFull = false; });
  await page.reload({ waitUntil: 'load' });
  await b.ready(page);
  assert.strictEqual(await b.store(page, 'VaroHistory'), SHOES, 'on disk as before the import');
});
