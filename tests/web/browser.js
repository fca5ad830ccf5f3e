// What the browser tests share: the built site served from 127.0.0.1, Debian's
// chromium driven headless by puppeteer-core, a phone-sized page with touch,
// and the page's script interface (window.scoreboard) to find controls and
// read the store. Taps go through real touch events at an object's box.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const net = require('net');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const SITE = path.resolve(process.env.SCOREBOARD_SITE || path.join(__dirname, '../../build-web/site'));

function chromiumPath() {
  const candidates = [process.env.CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser'];
  return candidates.find(p => p && fs.existsSync(p));
}

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.once('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

function answers(url) {
  return new Promise(resolve => {
    http.get(url, res => { res.resume(); resolve(res.statusCode === 200); }).on('error', () => resolve(false));
  });
}

// A static server of the site (as any web host would be); stop() ends it.
async function serve(site = SITE, port) {
  port = port || await freePort();
  const child = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', site],
                      { stdio: 'ignore' });
  const url = `http://127.0.0.1:${port}/index.html`;
  for (let i = 0; i < 100 && !(await answers(url)); ++i) await sleep(50);
  return {
    port, url,
    stop: () => new Promise(resolve => {
      if (child.exitCode !== null || child.signalCode !== null) return resolve();
      child.once('exit', resolve);
      child.kill();
    }),
  };
}

function sleep(ms) { return new Promise(r => setTimeout(r, ms)); }

function newProfile() { return fs.mkdtempSync(path.join(os.tmpdir(), 'scoreboard-web-')); }

// Chromium as the checks start it; the sandbox is off only for root, which it refuses.
function launch(profile) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--autoplay-policy=no-user-gesture-required', '--disable-background-networking',
                '--disable-component-update', '--no-first-run', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
  return puppeteer.launch({ executablePath: chromiumPath(), userDataDir: profile, headless: 'new', args });
}

const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const PHONE_LANDSCAPE = { ...PHONE, width: 844, height: 390 };

// A page at `viewport`, loaded and past its first frame; console errors are kept in page.errors.
async function open(browser, url, viewport = PHONE) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', e => page.errors.push(String(e)));
  page.on('console', m => { if (m.type() === 'error') page.errors.push(m.text()); });
  await page.setViewport(viewport);
  await page.goto(url, { waitUntil: 'load', timeout: 60000 });
  await ready(page);
  return page;
}

async function ready(page) {
  await page.waitForFunction('window.scoreboard && window.scoreboard.ready', { timeout: 60000 });
  await page.evaluate('window.scoreboard.ready');
}

async function rect(page, name) {
  return page.evaluate(n => window.scoreboard.rect(n), name);
}

// Whether the whole box is inside the viewport (a pixel of rounding allowed).
function inside(box, viewport) {
  return box.x >= -1 && box.y >= -1 && box.x + box.w <= viewport.width + 1 &&
         box.y + box.h <= viewport.height + 1 && box.w > 0 && box.h > 0;
}

// A finger's tap at the centre of the named object, which must be on screen.
async function tap(page, name) {
  const box = await rect(page, name);
  if (!box) throw new Error(`no object named ${name} is shown`);
  if (!inside(box, page.viewport())) throw new Error(`${name} is off screen at ${JSON.stringify(box)}`);
  await page.touchscreen.tap(box.x + box.w / 2, box.y + box.h / 2);
  await settle(page);
}

async function play(page, steps) {
  return page.evaluate(s => window.scoreboard.play(s), steps);
}

async function settle(page) {
  const r = await play(page, 'settle');
  if (!r.ok) throw new Error(`settle: ${r.error}`);
}

async function store(page, key) {
  return page.evaluate(k => window.scoreboard.store(k), key);
}

// The live shoe's hands as letters (B, P, T).
async function hands(page) {
  const text = await store(page, 'LiveHistory');
  if (!text) return '';
  const shoe = JSON.parse(text);
  return (Array.isArray(shoe) ? shoe[shoe.length - 1] : shoe).Results.map(r => 'PBT'[r.MarkType]).join('');
}

// The entry controls of the scoreboard screen.
const CONTROLS = ['Button Banker', 'Button Player', 'Button Tie', 'Button BPair', 'Button PPair',
                  'Button Natural', 'Button Win', 'Button Undo', 'Button Menu'];

// Whether the test can run here: a browser, a built site, the driver.
function missing() {
  if (!chromiumPath()) return 'no chromium';
  if (!fs.existsSync(path.join(SITE, 'index.html'))) return `no site in ${SITE} (bash scripts/web.sh)`;
  return null;
}

// Records put in the page's database ("scoreboard", object store "kv", binary
// keys) before the app opens it, from a page of the same origin that does not
// run the app: text, or a number (an integer record). `target` is a browser
// or a browser context.
async function seed(target, siteUrl, records) {
  const page = await target.newPage();
  await page.goto(siteUrl.replace('index.html', 'manifest.webmanifest'));
  await page.evaluate(records => new Promise((resolve, reject) => {
    const open = indexedDB.open('scoreboard', 1);
    open.onupgradeneeded = () => open.result.createObjectStore('kv');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const tx = open.result.transaction('kv', 'readwrite');
      for (const [key, value] of Object.entries(records)) {
        const record = typeof value === 'number' ? { t: 0, v: String(value) }
                                                 : { t: 2, v: new TextEncoder().encode(value) };
        tx.objectStore('kv').put(record, new TextEncoder().encode(key));
      }
      tx.oncomplete = () => { open.result.close(); resolve(); };
      tx.onabort = () => reject(tx.error);
    };
  }), records);
  await page.close();
}

// For evaluateOnNewDocument: the browser's database refuses every write, as a
// full quota does (QuotaExceededError), from the moment window.storeFull is set.
function fillStoreOnDemand() {
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (...args) {
    if (window.storeFull) throw new DOMException('the quota is full', 'QuotaExceededError');
    return put.apply(this, args);
  };
}

module.exports = {
  SITE, PHONE, PHONE_LANDSCAPE, CONTROLS, serve, launch, newProfile, open, ready, rect, inside, tap,
  play, settle, store, hands, sleep, missing, chromiumPath, seed, fillStoreOnDemand,
};
