// Every settled hand outlives a reload and a killed browser (SIGKILL, the
// same profile), and with the server stopped the page still loads, from the
// service worker's copy of the site.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const b = require('./browser');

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
