// The desktop's store faults, on the page: a damaged live shoe in the
// browser's database is kept whole under a backup key and the user is told;
// a full store (every write refused as a full quota refuses it) reaches the
// user as an alert, and nothing stored before it is lost.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const b = require('./browser');

let server, browser, profile;
test.before(async () => {
  server = await b.serve();
  profile = b.newProfile();
  browser = await b.launch(profile);
});
test.after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

test('a damaged live shoe is kept under a backup key, the user is told, and play goes on', async t => {
  const context = await browser.createBrowserContext();
  t.after(() => context.close());
  const damaged = '{"Title":1}';
  await b.seed(context, server.url, { LiveHistory: damaged, 'LiveHistory.damaged': 'an older one' });
  const page = await b.open(context, server.url);
  assert.notStrictEqual(await b.rect(page, 'ButtonOK'), null, 'no alert about the damaged history');
  await b.tap(page, 'ButtonOK');
  assert.strictEqual(await b.store(page, 'LiveHistory.damaged'), 'an older one');
  assert.strictEqual(await b.store(page, 'LiveHistory.damaged.2'), damaged);
  await b.tap(page, 'Button Banker');
  assert.strictEqual(await b.hands(page), 'B');
  await page.reload({ waitUntil: 'load' });
  await b.ready(page);
  assert.strictEqual(await b.store(page, 'LiveHistory.damaged.2'), damaged, 'the backup is on disk');
  assert.strictEqual(await b.hands(page), 'B');
  assert.strictEqual(await b.rect(page, 'ButtonOK'), null, 'told once, not at every start');
});

test('a full store is an alert, and what was stored before it stays', async t => {
  const context = await browser.createBrowserContext();
  t.after(() => context.close());
  let page = await context.newPage();
  await page.evaluateOnNewDocument(b.fillStoreOnDemand);
  await page.setViewport(b.PHONE);
  await page.goto(server.url, { waitUntil: 'load' });
  await b.ready(page);
  for (const name of ['Button Banker', 'Button Player', 'Button Tie']) await b.tap(page, name);
  await b.sleep(300);
  await page.evaluate(() => { window.storeFull = true; });
  await b.tap(page, 'Button Banker');
  await b.sleep(300);
  await b.settle(page);
  assert.notStrictEqual(await b.rect(page, 'PopupAlert(Clone)'), null, 'no alert when the store was full');
  await page.close();
  page = await b.open(context, server.url);
  assert.strictEqual(await b.hands(page), 'BPT', 'the hands stored before the store was full are kept');
  await b.tap(page, 'Button Player');
  assert.strictEqual(await b.hands(page), 'BPTP', 'with room again, hands are stored');
});
