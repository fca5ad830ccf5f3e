// The page at a phone's size, with touch: taps through real touch events
// enter hands, every control stays on screen across a rotation, the browser's
// back gesture is the app's back key, and ?play= runs steps at start.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const http = require('http');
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

// Each test on a page of its own, with an empty store.
async function freshPage(t, query = '', viewport = b.PHONE) {
  const context = await browser.createBrowserContext();
  t.after(() => context.close());
  return b.open(context, server.url + query, viewport);
}

async function allOnScreen(page) {
  const off = [];
  for (const name of b.CONTROLS) {
    const box = await b.rect(page, name);
    if (!box || !b.inside(box, page.viewport())) off.push(`${name} at ${JSON.stringify(box)}`);
  }
  return off;
}

// The layout after a size change: the Banker button moves once the scene is
// laid out again (the size must hold a moment first), then holds still.
async function relaidOut(page, before) {
  let last = null, same = 0;
  for (let i = 0; i < 100; ++i) {
    await b.sleep(100);
    const now = JSON.stringify(await b.rect(page, 'Button Banker'));
    same = now === last ? same + 1 : 0;
    last = now;
    if (now !== JSON.stringify(before) && now !== 'null' && same >= 3) {
      await b.settle(page);
      return JSON.parse(now);
    }
  }
  throw new Error('the scene was not laid out again after the size changed');
}

test('touch taps at a phone size enter hands, toggles first', async t => {
  const page = await freshPage(t);
  for (const name of ['Button Banker', 'Button Player', 'Button Banker', 'Button Tie', 'Button BPair',
                      'Button Banker'])
    await b.tap(page, name);
  assert.strictEqual(await b.hands(page), 'BPBTB');
  const shoe = JSON.parse(await b.store(page, 'LiveHistory'));
  const last = shoe.Results[shoe.Results.length - 1];
  assert.deepStrictEqual([last.BankerPair, last.PlayerPair], [true, false]);
  assert.deepStrictEqual(page.errors, []);
});

// The voice of the first result after a start sounds, though its clip is
// only read and decoded at that tap: it starts once decoded.
test('the first result tap after a start sounds its voice', async t => {
  const page = await freshPage(t);
  await page.evaluate(() => {
    window.voicesStarted = [];
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...args) {
      window.voicesStarted.push(this.buffer ? this.buffer.duration : 0);
      return start.apply(this, args);
    };
  });
  await b.tap(page, 'Button Banker');
  await page.waitForFunction('window.voicesStarted.length > 0', { timeout: 5000 });
  assert.ok((await page.evaluate('window.voicesStarted[0]')) > 0);
  assert.deepStrictEqual(page.errors, []);
});

test('one finger at a time: a second finger down with the first is not a tap', async t => {
  const page = await freshPage(t);
  const centre = box => ({ x: box.x + box.w / 2, y: box.y + box.h / 2 });
  const banker = centre(await b.rect(page, 'Button Banker'));
  const player = centre(await b.rect(page, 'Button Player'));
  const cdp = await page.createCDPSession();
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...banker, id: 1 }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart',
                                               touchPoints: [{ ...banker, id: 1 }, { ...player, id: 2 }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [{ ...banker, id: 1 }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await b.sleep(150);
  await b.settle(page);
  assert.strictEqual(await b.hands(page), 'B');
});

test('on a laptop, mouse clicks and keys enter hands too', async t => {
  const page = await freshPage(t, '', { width: 1280, height: 800, deviceScaleFactor: 1 });
  const box = await b.rect(page, 'Button Tie');
  await page.mouse.click(box.x + box.w / 2, box.y + box.h / 2);
  await b.settle(page);
  await page.keyboard.press('b');
  await page.keyboard.press('p');
  await page.keyboard.press('u');
  await b.settle(page);
  assert.strictEqual(await b.hands(page), 'TB');
});

test('a rotation lays the screen out again with every control on it', async t => {
  const page = await freshPage(t);
  assert.deepStrictEqual(await allOnScreen(page), []);
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return [c.width, c.height];
  });
  assert.deepStrictEqual(canvas, [390 * 3, 844 * 3], 'the canvas is drawn at the device pixel ratio');
  const portrait = await b.rect(page, 'Button Banker');
  await page.setViewport(b.PHONE_LANDSCAPE);
  await relaidOut(page, portrait);
  assert.deepStrictEqual(await allOnScreen(page), []);
  await b.tap(page, 'Button Player');
  await page.setViewport(b.PHONE);
  await relaidOut(page, await b.rect(page, 'Button Banker'));
  assert.deepStrictEqual(await allOnScreen(page), []);
  await b.tap(page, 'Button Banker');
  assert.strictEqual(await b.hands(page), 'PB');
});

test("the browser's back gesture is the app's back key", async t => {
  const page = await freshPage(t);
  await b.tap(page, 'Button Player');  // a page the user has touched keeps its back entry
  const question = 'PopupAlert(Clone)';
  assert.strictEqual(await b.rect(page, question), null);
  // On the bare screen, back asks whether to quit; back again closes the question.
  await page.evaluate(() => history.back());
  await b.sleep(300);
  await b.settle(page);
  assert.notStrictEqual(await b.rect(page, question), null, 'back opened no question');
  await page.evaluate(() => history.back());
  await b.sleep(300);
  await b.settle(page);
  assert.strictEqual(await b.rect(page, question), null, 'back again left the question open');
  assert.strictEqual(await b.hands(page), 'P');
  assert.ok(page.url().endsWith('/index.html'), `the page left for ${page.url()}`);
});

test('?play= runs the steps at start; steps that do not parse are refused as --play refuses them', async t => {
  const page = await freshPage(t, '?play=' + encodeURIComponent('B; Pp; settle'));
  const started = await page.evaluate('window.scoreboard.startPlay');
  assert.deepStrictEqual(started, { ok: true, error: null });
  assert.strictEqual(await b.hands(page), 'BP');
  const refused = await b.play(page, 'B; Q');
  assert.strictEqual(refused.ok, false);
  assert.match(refused.error, /^step 2 "Q": unknown step/);
  const failed = await b.play(page, 'tap No Such Thing');
  assert.strictEqual(failed.ok, false);
  assert.match(failed.error, /^step 1 "tap No Such Thing": missing/);
  assert.strictEqual(await b.store(page, 'No Such Key'), null);
  assert.strictEqual(await b.rect(page, 'No Such Thing'), null);
});

test('the page is installable: its manifest names the app, standalone, with icons that load', async t => {
  const page = await freshPage(t);
  const found = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const manifest = await (await fetch(link.href)).json();
    const icons = [];
    for (const icon of manifest.icons) {
      const img = new Image();
      img.src = new URL(icon.src, link.href).href;
      await img.decode();
      icons.push(`${icon.sizes} ${img.naturalWidth}x${img.naturalHeight}`);
    }
    return { name: manifest.name, display: manifest.display, orientation: manifest.orientation,
             start: new URL(manifest.start_url, link.href).pathname, icons };
  });
  assert.deepStrictEqual(found, {
    name: 'Baccarat Scoreboard', display: 'standalone', orientation: 'any', start: '/index.html',
    icons: ['192x192 192x192', '512x512 512x512'],
  });
});

test('?server= is where the version check goes', async t => {
  const asked = [];
  const versions = http.createServer((req, res) => {
    asked.push(req.url);
    res.writeHead(404, { 'Access-Control-Allow-Origin': '*' });
    res.end();
  });
  await new Promise(resolve => versions.listen(0, '127.0.0.1', resolve));
  t.after(() => new Promise(resolve => versions.close(resolve)));
  const page = await freshPage(t, '?server=' + encodeURIComponent(`http://127.0.0.1:${versions.address().port}/`));
  await b.settle(page);
  for (let i = 0; i < 30 && asked.length === 0; ++i) await b.sleep(100);
  assert.strictEqual(asked.length, 1, `asked: ${asked}`);
  assert.match(asked[0], /^\/get_version\.asp\?.*version=/);
});

test("the language is the browser's own unless ?lang= names one", async t => {
  // The Banker button as drawn: its label is the language's.
  async function banker(query, languages) {
    const context = await browser.createBrowserContext();
    t.after(() => context.close());
    const page = await context.newPage();
    if (languages)
      await page.evaluateOnNewDocument(l => Object.defineProperty(navigator, 'languages', { get: () => l }), languages);
    await page.setViewport(b.PHONE);
    await page.goto(server.url + query, { waitUntil: 'load' });
    await b.ready(page);
    await b.settle(page);
    const r = await b.rect(page, 'Button Banker');
    return (await page.screenshot({ clip: { x: r.x, y: r.y, width: r.w, height: r.h }, encoding: 'base64' }));
  }
  const chinese = await banker('?lang=zh-TW');
  assert.strictEqual(await banker('', ['zh-TW', 'en']), chinese, 'navigator.languages zh-TW is not Traditional Chinese');
  assert.notStrictEqual(await banker('?lang=en', ['zh-TW', 'en']), chinese, '?lang=en did not win');
});
