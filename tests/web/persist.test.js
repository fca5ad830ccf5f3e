// Every settled hand outlives a reload and a killed browser (SIGKILL, the
// same profile), and with the server stopped the page still loads, from the
// service worker's copy of the site.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const b = require('./browser');

// The page registers its service worker after its first frame; the site is
// kept offline once that worker is active (every file cached).
const offlineCopyKept = page => page.evaluate(() => navigator.serviceWorker.ready.then(() => true));

test('a reload, a killed browser and no network keep every settled hand', async t => {
  const profile = b.newProfile();
  let server = await b.serve();
  let browser = await b.launch(profile);
  t.after(async () => {
    try { await browser.close(); } catch (e) { /* killed */ }
    await server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  });

  let page = await b.open(browser, server.url);
  for (const name of ['Button Banker', 'Button Tie', 'Button Player']) await b.tap(page, name);
  assert.strictEqual(await b.hands(page), 'BTP');

  await page.reload({ waitUntil: 'load' });
  await b.ready(page);
  assert.strictEqual(await b.hands(page), 'BTP', 'after a reload');

  // Kept within a moment of the hand, with no chance for the page to save at its end.
  await b.tap(page, 'Button Banker');
  await b.sleep(250);
  browser.process().kill('SIGKILL');
  await new Promise(resolve => browser.process().once('exit', resolve));
  browser = await b.launch(profile);
  page = await b.open(browser, server.url);
  assert.strictEqual(await b.hands(page), 'BTPB', 'after a killed browser');

  assert.ok(await offlineCopyKept(page));
  const port = server.port;
  await server.stop();
  await page.close();
  page = await b.open(browser, `http://127.0.0.1:${port}/index.html?lang=en`);
  assert.strictEqual(await b.hands(page), 'BTPB', 'offline');
  await b.tap(page, 'Button Tie');
  assert.strictEqual(await b.hands(page), 'BTPBT', 'a tap offline');
  const cached = await page.evaluate(async () => {
    const names = await caches.keys();
    return names.filter(n => n.startsWith('scoreboard-'));
  });
  assert.strictEqual(cached.length, 1, `one cache of one version: ${cached}`);

  // A new build is a new version: the next visit takes it and drops the old cache.
  server = await b.serve(b.SITE, port);
  const offlineVersion = cached[0];
  await page.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    await r.update();
  });
  const still = await page.evaluate(async () => (await caches.keys()).filter(n => n.startsWith('scoreboard-')));
  assert.deepStrictEqual(still, [offlineVersion], 'an unchanged site is not fetched again');
});

test('a new build of the site replaces the offline copy, version for version', async t => {
  // A copy of the site that can be built anew: one file changed, its list written again.
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'scoreboard-site-'));
  fs.cpSync(b.SITE, site, { recursive: true });
  const profile = b.newProfile();
  const server = await b.serve(site);
  const browser = await b.launch(profile);
  t.after(async () => {
    await browser.close();
    await server.stop();
    for (const d of [site, profile]) fs.rmSync(d, { recursive: true, force: true });
  });
  const versions = page => page.evaluate(async () => (await caches.keys()).filter(n => n.startsWith('scoreboard-')));
  let page = await b.open(browser, server.url);
  await page.reload({ waitUntil: 'load' });
  await b.ready(page);
  assert.ok(await offlineCopyKept(page));
  const [first] = await versions(page);
  assert.ok(first, 'no offline copy after a visit');

  fs.appendFileSync(path.join(site, 'page.js'), '\nwindow.newBuild = true;\n');
  execFileSync('python3', [path.join(__dirname, '../../scripts/web-site-files.py'), site]);
  await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
  for (let i = 0; i < 150 && (await versions(page)).includes(first); ++i) await b.sleep(100);
  const now = await versions(page);
  assert.strictEqual(now.length, 1, `caches: ${now}`);
  assert.notStrictEqual(now[0], first, 'the new build was not taken');
  await server.stop();
  await page.close();
  page = await b.open(browser, server.url);
  assert.strictEqual(await page.evaluate('window.newBuild'), true, 'offline, the page is not the new build');
});
